#!/usr/bin/env bash
# Runs the built program as a user would, in a real X window, on a copy of a sample
# version 3.x hack file; the window must open with the caption that says so.
#   exit:  Ctrl+Q ends the program, and the file is byte for byte as it was.
#   patch: Ctrl+X shows the "Ready" box, Return closes it, the program ends, and the file
#          has been replaced by one with the same bytes (nothing was changed in the window).
#
#   window_session.sh exit|patch <wardtune> <sample CWDN.PRC>
set -euo pipefail

mode=$1
program=$(realpath "$2")
sample=$(realpath "$3")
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

# No window manager here: give a window the keyboard, then press the keys.
press() {
  xdotool windowfocus --sync "$1"
  xdotool key --clearmodifiers "$2"
}
ended() { ! kill -0 "$app_pid" 2>/dev/null; }
copy="$scratch/work/CWDN.PRC"
inode_before=$(stat -c %i "$copy")

case $mode in
exit)
  press "$window" ctrl+q
  wait_for 100 ended || fail "the program did not end on Ctrl+Q"
  ;;
patch)
  press "$window" ctrl+x
  find_ready() { ready=$(xdotool search --onlyvisible --name '^Ready$' 2>/dev/null | head -n1) && [ -n "$ready" ]; }
  ready=
  wait_for 100 find_ready || fail "no Ready box after Ctrl+X"
  ended && fail "the program ended before the Ready box was closed"
  press "$ready" Return
  wait_for 100 ended || fail "the program did not end after the Ready box"
  ;;
*)
  fail "unknown mode $mode"
  ;;
esac

status=0
wait "$app_pid" || status=$?
app_pid=
[ "$status" -eq 0 ] || fail "the program ended with status $status; output: $(cat "$scratch/program.log")"

cmp -s "$sample" "$copy" || fail "CWDN.PRC does not hold the bytes it was started with"
[ "$(ls -A "$scratch/work")" = "CWDN.PRC" ] || fail "files left behind: $(ls -A "$scratch/work")"
inode_after=$(stat -c %i "$copy")
if [ "$mode" = exit ]; then
  [ "$inode_after" = "$inode_before" ] || fail "CWDN.PRC was replaced although nothing was patched"
else
  [ "$inode_after" != "$inode_before" ] || fail "CWDN.PRC was not written by the patch"
fi
echo "PASS ($mode): window '$title'"
