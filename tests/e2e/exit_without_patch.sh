#!/usr/bin/env bash
# Runs the built program as a user would, in a real X window: it opens on a sample
# version 3.x hack file with the caption that says so, Ctrl+Q ends it, and the file is
# byte for byte as it was.
#
#   exit_without_patch.sh <wardtune> <sample CWDN.PRC>
set -euo pipefail

program=$(realpath "$1")
sample=$(realpath "$2")
expected_title="Cellwarden Patch-Board - v3.0 --- Version 3.x  CWDN.PRC file found"

scratch=$(mktemp -d -t wardtune-e2e.XXXXXX)
xvfb_pid=
app_pid=
cleanup() {
  if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then kill "$app_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Waits up to $1 tenths of a second for the command after it to succeed.
wait_for() {
  local tenths=$1
  shift
  for ((i = 0; i < tenths; i++)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# Xvfb picks a free display and writes its number to the file descriptor given.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb_pid=$!
wait_for 100 test -s "$scratch/display" || fail "Xvfb did not start: $(cat "$scratch/xvfb.log")"
export DISPLAY=":$(head -n1 "$scratch/display")"

mkdir "$scratch/work"
cp "$sample" "$scratch/work/CWDN.PRC"
(
  cd "$scratch/work"
  unset QT_QPA_PLATFORM
  # Qt's own allocations that live until exit are not this program's leaks.
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" exec "$program"
) >"$scratch/program.log" 2>&1 &
app_pid=$!

find_window() { window=$(xdotool search --onlyvisible --name '^Cellwarden Patch-Board' 2>/dev/null | head -n1) && [ -n "$window" ]; }
window=
wait_for 300 find_window || fail "no window appeared; program output: $(cat "$scratch/program.log")"

title=$(xdotool getwindowname "$window")
[ "$title" = "$expected_title" ] || fail "caption is '$title', expected '$expected_title'"

# No window manager here: give the window the keyboard, then press the keys.
xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers ctrl+q

ended() { ! kill -0 "$app_pid" 2>/dev/null; }
wait_for 100 ended || fail "the program did not end on Ctrl+Q"
status=0
wait "$app_pid" || status=$?
app_pid=
[ "$status" -eq 0 ] || fail "the program ended with status $status; output: $(cat "$scratch/program.log")"

cmp -s "$sample" "$scratch/work/CWDN.PRC" || fail "CWDN.PRC changed although nothing was patched"
[ "$(ls -A "$scratch/work")" = "CWDN.PRC" ] || fail "the program left files behind: $(ls -A "$scratch/work")"
echo "PASS: window '$title' opened and Ctrl+Q left CWDN.PRC unchanged"
