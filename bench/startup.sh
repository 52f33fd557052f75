#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Wardtune developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Start-up time and peak memory of Wardtune against a minimal Qt Widgets window, under
# Xvfb. Start-up is the time from starting a program until its window is mapped; peak
# memory is the largest resident set while it ran (GNU time). The two programs take
# turns, each in a scratch folder holding the sample hack file; the medians and the
# ratios are printed at the end.
#
#   startup.sh <wardtune> <minimal_window> <sample CWDN.PRC> [runs, default 10]
set -euo pipefail
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/../scripts/helpers.sh"

if [ $# -lt 3 ] || [ $# -gt 4 ]; then
  echo "usage: $0 <wardtune> <minimal_window> <sample CWDN.PRC> [runs]" >&2
  exit 2
fi
# Absolute, since each program runs in a scratch folder of its own.
program=$(realpath "$1")
minimal=$(realpath "$2")
sample=$(realpath "$3")
runs=${4:-10}
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "runs must be a positive number" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "GNU time (/usr/bin/time) is missing: apt-get install time" >&2; exit 2; }

scratch=$(mktemp -d -t wardtune-startup.XXXXXX)
xvfb_pid=
time_pid=
cleanup() {
  if [ -n "$time_pid" ]; then stop_program; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Ends the measured program (GNU time's child), then lets GNU time write its report.
stop_program() {
  local child
  child=$(pgrep -P "$time_pid" || true)
  if [ -n "$child" ]; then kill "$child" 2>/dev/null || true; fi
  wait "$time_pid" 2>/dev/null || true
  time_pid=
}

# Without -noreset the server resets whenever its last client leaves, which delays the
# next connection by tens of milliseconds and would be counted as start-up.
start_xvfb "$scratch" -noreset || fail "no X display"
unset QT_QPA_PLATFORM
# A sanitizer build ends by a signal here; its leak report would only be noise.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# One run: appends "<milliseconds until mapped> <peak kB>" to the file given.
measure() {
  local binary=$1 title=$2 out=$3 work="$scratch/work" report="$scratch/time.txt" start now
  rm -rf "$work" "$report"
  mkdir "$work"
  cp "$sample" "$work/CWDN.PRC"
  start=${EPOCHREALTIME/./} # microseconds, without starting a process
  (cd "$work" && exec /usr/bin/time -v -o "$report" "$binary") >"$scratch/program.log" 2>&1 &
  time_pid=$!
  # Each look costs about 3 ms; the window is found by its title.
  while ! xdotool search --onlyvisible --name "$title" >/dev/null 2>&1; do
    now=${EPOCHREALTIME/./}
    ((now - start < 30000000)) || fail "no window '$title' within 30 s; output: $(cat "$scratch/program.log")"
    kill -0 "$time_pid" 2>/dev/null || fail "$binary ended before its window showed: $(cat "$scratch/program.log")"
  done
  now=${EPOCHREALTIME/./}
  # The first paint follows the map; let it happen, so that its memory counts too.
  sleep 0.5
  stop_program
  local peak
  peak=$(sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): \([0-9]*\)$/\1/p' "$report")
  [ -n "$peak" ] || fail "GNU time gave no peak memory: $(cat "$report")"
  local us=$((now - start))
  printf '%d.%d %s\n' $((us / 1000)) $((us % 1000 / 100)) "$peak" >>"$out"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

# Other work on the machine slows both programs, but not always alike: say how busy it was.
echo "load average at start: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) processors"

app_title='^Cellwarden Patch-Board'
floor_title='^Minimal window$'

# One unmeasured round first: the first start of any program fills the caches.
measure "$program" "$app_title" /dev/null
measure "$minimal" "$floor_title" /dev/null

app="$scratch/app.txt"
floor="$scratch/floor.txt"
: >"$app"
: >"$floor"
printf '%6s %12s %12s %12s %12s\n' run wardtune_ms wardtune_kB minimal_ms minimal_kB
for ((r = 1; r <= runs; r++)); do
  # Alternate who goes first, so that neither always follows the other.
  if ((r % 2)); then
    measure "$program" "$app_title" "$app"
    measure "$minimal" "$floor_title" "$floor"
  else
    measure "$minimal" "$floor_title" "$floor"
    measure "$program" "$app_title" "$app"
  fi
  printf '%6d %12s %12s %12s %12s\n' "$r" $(tail -n1 "$app") $(tail -n1 "$floor")
done

app_ms=$(cut -d' ' -f1 "$app" | median)
app_kb=$(cut -d' ' -f2 "$app" | median)
floor_ms=$(cut -d' ' -f1 "$floor" | median)
floor_kb=$(cut -d' ' -f2 "$floor" | median)
printf '%6s %12s %12s %12s %12s\n' median "$app_ms" "$app_kb" "$floor_ms" "$floor_kb"
awk -v am="$app_ms" -v fm="$floor_ms" -v ak="$app_kb" -v fk="$floor_kb" 'BEGIN {
  t = am / fm; m = ak / fk
  printf "start-up ratio %.2f (goal 1.2: %s), peak memory ratio %.2f (goal 1.1: %s)\n",
         t, (t <= 1.2 ? "met" : "MISSED"), m, (m <= 1.1 ? "met" : "MISSED")
}'
