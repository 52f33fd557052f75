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

# ctest_summary LOG [TESTLOG]: what ctest ran, from the summary it wrote into LOG ("97% tests
# passed, 3 tests failed out of 100", in which a skipped test counts as passed) and the list
# of tests that did not run, with why each skipped test skipped from the output of every
# test that ctest keeps in TESTLOG (by default Testing/Temporary/LastTest.log beside LOG):
#   100 run: 90 passed, 2 failed, 8 skipped (need root)
# Every skip whose reason begins "needs root" counts as "need root"; other reasons are
# named as the test gave them. Returns 1 when LOG has no summary.
ctest_summary() {
  local log=$1 testlog=${2:-$(dirname "$1")/Testing/Temporary/LastTest.log} failed total skipped reasons
  read -r failed total < <(sed -n -E 's/^[0-9]+% tests passed, ([0-9]+) tests? failed out of ([0-9]+)$/\1 \2/p' "$log") ||
    { echo "no ctest summary in $log" >&2; return 1; }
  skipped=$(grep -c -E '^[[:space:]]+[0-9]+ - .* \(Skipped\)$' "$log" || true)
  local line="$total run: $((total - failed - skipped)) passed"
  [ "$failed" -eq 0 ] || line+=", $failed failed"
  if [ "$skipped" -gt 0 ]; then
    # A test's block in TESTLOG: "N/M Testing: NAME" ... its output ... the verdict. GoogleTest
    # puts the reason on the line after "...: Skipped".
    reasons=$(awk '
      / Testing: / { reason = ""; skip = 0; after = 0; next }
      after { reason = $0; after = 0 }
      /: Skipped$/ && reason == "" { after = 1 }
      /^Skip regular expression found in output/ || /^Test Skipped/ { skip = 1 }
      /" time elapsed: / && skip {
        if (reason ~ /^needs root/) reason = "need root"
        else if (reason == "") reason = "reason not given"
        print reason; skip = 0
      }' "$testlog" 2>/dev/null | sort | uniq -c | sort -rn)
    local known=0 count reason
    while read -r count reason; do
      [ -n "$count" ] || continue
      line+=", $count skipped ($reason)"
      known=$((known + count))
    done <<<"$reasons"
    [ "$known" -eq "$skipped" ] || line+=", $((skipped - known)) skipped (see $testlog)"
  fi
  echo "$line"
}
