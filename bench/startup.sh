#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Wardtune developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What Wardtune's runs cost against the least a Qt program does for the same, in one run
# of alternating pairs under Xvfb, each program in a scratch folder with a fresh copy of
# the sample hack file:
#   the window: the time from starting the program until its window is mapped, against
#     minimal_window (a fixed-size main window with a menu of one entry and a label);
#   `wardtune --print CWDN.PRC` until it ends, against `command_floor print` (Qt Core: reads the
#     file, prints 20 lines);
#   `wardtune --preset 6 CWDN.PRC` until it ends, against `command_floor patch` (Qt Core: reads the
#     file, writes its bytes back through a temporary file, flushed and renamed).
# Peak memory is the largest resident set while a program ran (GNU time). The medians and
# the ratios are printed at the end. With WARDTUNE_BEFORE naming another build of
# wardtune, that build's window is measured in the same rounds too, and its ratio shown:
# a change's before and after, under the same load.
#
#   startup.sh <wardtune> <minimal_window> <command_floor> <sample CWDN.PRC> [runs, default 10]
set -euo pipefail
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/../scripts/helpers.sh"

if [ $# -lt 4 ] || [ $# -gt 5 ]; then
  echo "usage: $0 <wardtune> <minimal_window> <command_floor> <sample CWDN.PRC> [runs]" >&2
  exit 2
fi
# Absolute, since each program runs in a scratch folder of its own.
program=$(realpath "$1")
minimal=$(realpath "$2")
watch="$(dirname "$minimal")/map_watch"
command_floor=$(realpath "$3")
sample=$(realpath "$4")
runs=${5:-10}
before=
if [ -n "${WARDTUNE_BEFORE:-}" ]; then before=$(realpath "$WARDTUNE_BEFORE"); fi
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "runs must be a positive number" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "GNU time (/usr/bin/time) is missing: apt-get install time" >&2; exit 2; }
[ -x "$watch" ] || { echo "no map_watch beside $minimal: it is built with the benchmarks" >&2; exit 2; }

scratch=$(mktemp -d -t wardtune-startup.XXXXXX)
xvfb_pid=
time_pid=
watch_pid=
cleanup() {
  if [ -n "$watch_pid" ]; then kill "$watch_pid" 2>/dev/null || true; fi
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
# The window remembers the file it opened: here, not in the user's settings. Every start
# after the first finds the same file remembered, as a user's usual start does.
export XDG_CONFIG_HOME="$scratch/config"
# A sanitizer build ends by a signal here; its leak report would only be noise.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# One window's run, into the file given: the time until mapped, the peak memory and the
# processor time until mapped. map_watch (built beside minimal_window) is listening before
# the program starts and says when the X server mapped the window: no look is made while
# the program runs, which would slow it (a new xdotool every 3 ms made both windows start
# about 40% slower and moved the medians apart from run to run).
measure_window() {
  local binary=$1 title=$2 out=$3 work="$scratch/work" report="$scratch/time.txt" start now line heard
  rm -rf "$work" "$report"
  mkdir "$work"
  cp "$sample" "$work/CWDN.PRC"
  coproc WATCH { exec "$watch" "$title" 2>"$scratch/watch.log"; }
  watch_pid=$WATCH_PID
  # A descriptor of our own: bash closes the coprocess's when it reaps it, which may be
  # before its last line is read.
  exec {heard}<&"${WATCH[0]}"
  read -r -t 10 line <&"$heard" && [ "$line" = ready ] ||
    fail "map_watch did not start: $(cat "$scratch/watch.log")"
  start=${EPOCHREALTIME/./} # microseconds, without starting a process
  (cd "$work" && exec /usr/bin/time -v -o "$report" "$binary") >"$scratch/program.log" 2>&1 &
  time_pid=$!
  until read -r -t 0.5 now <&"$heard"; do
    ((${EPOCHREALTIME/./} - start < 30000000)) || fail "no window '$title' within 30 s; output: $(cat "$scratch/program.log")"
    kill -0 "$time_pid" 2>/dev/null || fail "$binary ended before its window showed: $(cat "$scratch/program.log")"
    kill -0 "$watch_pid" 2>/dev/null || fail "map_watch ended: $(cat "$scratch/watch.log")"
  done
  exec {heard}<&-
  wait "$watch_pid" 2>/dev/null || true
  watch_pid=
  [[ $now =~ ^[0-9]+$ ]] || fail "map_watch said '$now'"
  # The processor time its threads have had so far (nanoseconds, the scheduler's own
  # count): it leaves out the waits for other programs, though on a virtual machine the
  # time the host gives to others still counts as the program's own.
  local child cpu=0 run _
  child=$(pgrep -P "$time_pid" || true)
  for task in /proc/"$child"/task/*/schedstat; do
    read -r run _ <"$task" 2>/dev/null || continue
    cpu=$((cpu + run))
  done
  # The first paint follows the map; let it happen, so that its memory counts too.
  sleep 0.5
  stop_program
  local peak
  peak=$(sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): \([0-9]*\)$/\1/p' "$report")
  [ -n "$peak" ] || fail "GNU time gave no peak memory: $(cat "$report")"
  record $((now - start)) "$peak" "$out" $((cpu / 1000))
}

# One command-line run in the same way, until the program ends; its output is dropped.
measure_command() {
  local out=$1 work="$scratch/work" report="$scratch/time.txt" start now peak status=0
  shift
  rm -rf "$work" "$report"
  mkdir "$work"
  cp "$sample" "$work/CWDN.PRC"
  start=${EPOCHREALTIME/./}
  (cd "$work" && exec /usr/bin/time -v -o "$report" "$@") >/dev/null 2>"$scratch/program.log" || status=$?
  now=${EPOCHREALTIME/./}
  ((status == 0)) || fail "$* ended with $status: $(cat "$scratch/program.log")"
  peak=$(sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): \([0-9]*\)$/\1/p' "$report")
  [ -n "$peak" ] || fail "GNU time gave no peak memory: $(cat "$report")"
  record $((now - start)) "$peak" "$out"
}

# Appends "<milliseconds> <peak kB> <processor milliseconds, 0 when not taken>" to a file.
record() {
  local us=$1 peak=$2 out=$3 cpu=${4:-0}
  printf '%d.%d %s %d.%d\n' $((us / 1000)) $((us % 1000 / 100)) "$peak" $((cpu / 1000)) $((cpu % 1000 / 100)) >>"$out"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

# Other work on the machine slows both programs, but not always alike: say how busy it was.
echo "load average at start: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) processors"

# The titles' beginnings, as map_watch matches them.
app_title='Cellwarden Patch-Board'
floor_title='Minimal window'

# The pairs, each "name: how to run it"; a round runs every pair, each pair in turns.
window_app() { measure_window "$program" "$app_title" "$1"; }
window_before() { measure_window "$before" "$app_title" "$1"; }
window_floor() { measure_window "$minimal" "$floor_title" "$1"; }
print_app() { measure_command "$1" "$program" --print CWDN.PRC; }
print_floor() { measure_command "$1" "$command_floor" print CWDN.PRC; }
patch_app() { measure_command "$1" "$program" --preset 6 CWDN.PRC; }
patch_floor() { measure_command "$1" "$command_floor" patch CWDN.PRC; }
pairs=(window print patch)

# One unmeasured round first: the first start of any program fills the caches.
for pair in "${pairs[@]}"; do
  "${pair}_app" /dev/null
  "${pair}_floor" /dev/null
done
if [ -n "$before" ]; then window_before /dev/null; fi

for name in "${pairs[@]}" before; do
  : >"$scratch/$name.app"
  : >"$scratch/$name.floor"
done
printf '%6s' run
for pair in "${pairs[@]}"; do printf ' %9s %9s' "${pair}_ms" floor_ms; done
if [ -n "$before" ]; then printf ' %9s' before_ms; fi
printf '\n'
for ((r = 1; r <= runs; r++)); do
  # Alternate who goes first, so that neither always follows the other; the build before
  # a change goes second, after the one or the other.
  for pair in "${pairs[@]}"; do
    if ((r % 2)); then
      "${pair}_app" "$scratch/$pair.app"
      if [ "$pair" = window ] && [ -n "$before" ]; then window_before "$scratch/before.app"; fi
      "${pair}_floor" "$scratch/$pair.floor"
    else
      "${pair}_floor" "$scratch/$pair.floor"
      if [ "$pair" = window ] && [ -n "$before" ]; then window_before "$scratch/before.app"; fi
      "${pair}_app" "$scratch/$pair.app"
    fi
  done
  printf '%6d' "$r"
  for pair in "${pairs[@]}"; do
    printf ' %9s %9s' "$(tail -n1 "$scratch/$pair.app" | cut -d' ' -f1)" "$(tail -n1 "$scratch/$pair.floor" | cut -d' ' -f1)"
  done
  if [ -n "$before" ]; then printf ' %9s' "$(tail -n1 "$scratch/before.app" | cut -d' ' -f1)"; fi
  printf '\n'
done

# The median of a column: 1 milliseconds, 2 kB, 3 processor milliseconds.
med() { cut -d' ' -f"$2" "$1" | median; }
report() {
  local label=$1 app=$2 floor=$3 goal=$4
  awk -v label="$label" -v goal="$goal" -v am="$(med "$app" 1)" -v fm="$(med "$floor" 1)" \
    -v ak="$(med "$app" 2)" -v fk="$(med "$floor" 2)" -v ac="$(med "$app" 3)" -v fc="$(med "$floor" 3)" 'BEGIN {
    t = am / fm; m = ak / fk
    verdict = goal == "" ? "" : sprintf(" (goal %.1f: %s)", goal, (t <= goal ? "met" : "MISSED"))
    printf "%-22s %7.1f ms / %6.1f ms = %.2f%s, peak %6d kB / %6d kB = %.2f", label, am, fm, t, verdict, ak, fk, m
    if (fc > 0) printf ", processor %.1f ms / %.1f ms = %.2f", ac, fc, ac / fc
    printf "\n"
  }'
}
echo "medians of $runs rounds:"
report "window start-up" "$scratch/window.app" "$scratch/window.floor" 1.1
if [ -n "$before" ]; then
  report "  the build before" "$scratch/before.app" "$scratch/window.floor" 1.1
  report "  after / before" "$scratch/window.app" "$scratch/before.app" ""
fi
report "--print CWDN.PRC" "$scratch/print.app" "$scratch/print.floor" 1.3
report "--preset 6 CWDN.PRC" "$scratch/patch.app" "$scratch/patch.floor" 1.3
