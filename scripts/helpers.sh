# SPDX-FileCopyrightText: 2026 The Wardtune developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Shell helpers shared by scripts/test, scripts/windows, the end-to-end tests and the
# start-up benchmark; each sources this file.
# shellcheck shell=bash

# start_xvfb FOLDER [Xvfb option...]: starts Xvfb, 1280x1024 in 24-bit colour, on a display
# it picks itself and writes to the file descriptor given (-displayfd), with that number and
# its log in FOLDER. Sets xvfb_pid (the caller ends it) and exports DISPLAY. Waits up to
# 10 s; when Xvfb has not started by then, says so with its log and returns 1.
start_xvfb() {
  local folder=$1 display i
  shift
  Xvfb -displayfd 3 "$@" -screen 0 1280x1024x24 -nolisten tcp 3>"$folder/display" 2>"$folder/xvfb.log" &
  # shellcheck disable=SC2034 # the caller's, to end the server
  xvfb_pid=$!
  for ((i = 0; i < 100; i++)); do
    [ -s "$folder/display" ] && break
    sleep 0.1
  done
  if [ ! -s "$folder/display" ]; then
    echo "Xvfb did not start: $(cat "$folder/xvfb.log")" >&2
    return 1
  fi
  display=$(head -n1 "$folder/display")
  export DISPLAY=":$display"
}

# ctest_summary LOG: "<passed> passed, <failed> failed" from the summary line ctest wrote
# into LOG ("97% tests passed, 3 tests failed out of 100"); returns 1 when LOG has none.
ctest_summary() {
  local failed total
  read -r failed total < <(sed -n -E 's/^[0-9]+% tests passed, ([0-9]+) tests? failed out of ([0-9]+)$/\1 \2/p' "$1") ||
    { echo "no ctest summary in $1" >&2; return 1; }
  echo "$((total - failed)) passed, $failed failed"
}
