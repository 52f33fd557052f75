# SPDX-FileCopyrightText: 2026 The Wardtune developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Shared by the end-to-end scripts: a private X display, the program started in a
# scratch folder as a user starts it, and the means to drive it with keys and the mouse
# and to watch its windows, its process and its hack file.
#
# A script sources this file and then calls start_display and start_program. It needs,
# from the environment (tests/e2e/CMakeLists.txt sets them):
#   WARDTUNE      the program
#   MAKE_FIXTURE  tools/make_fixture, for hack files of chosen values
#   SCREEN_PROBE  tests/e2e/screen_probe, for the pixels of a window
# and, under Wine only (scripts/windows sets it):
#   WARDTUNE_E2E_DISPLAY  the display to use instead of a private one: Wine draws every
#                         program in one virtual desktop, on the display it was made on
set -euo pipefail

e2e_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$e2e_dir/../../scripts/helpers.sh"
scratch=$(mktemp -d -t wardtune-e2e.XXXXXX)
work="$scratch/work" # the program's current folder
mkdir "$work"
# The file the program remembers goes to the scratch folder, not the user's settings.
export XDG_CONFIG_HOME="$scratch/config"
xvfb_pid=
app_pid=

cleanup() {
  if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then kill "$app_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT
# A time-out ends a script with TERM: leave through the EXIT trap all the same.
trap 'exit 143' TERM INT
# A command that fails unchecked ends the script: say which one.
set -o errtrace
trap 'echo "FAIL: ${BASH_SOURCE[0]##*/} line $LINENO: $BASH_COMMAND" >&2' ERR

fail() {
  echo "FAIL: $*" >&2
  if [ -s "$scratch/program.log" ]; then
    echo "--- program output:" >&2
    cat "$scratch/program.log" >&2
  fi
  exit 1
}

# Waits up to $1 tenths of a second for the command after it to succeed.
wait_for() {
  local tenths=$1 i
  shift
  for ((i = 0; i < tenths; i++)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# A private display, on a free number that Xvfb picks itself.
start_display() {
  if [ -n "${WARDTUNE_E2E_DISPLAY:-}" ]; then
    export DISPLAY=$WARDTUNE_E2E_DISPLAY
  else
    start_xvfb "$scratch" || fail "no X display"
  fi
  # Qt here talks to the real display, and keeps its runtime files in the scratch folder.
  unset QT_QPA_PLATFORM
  export XDG_RUNTIME_DIR="$scratch/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
}

# Starts the program in $work with the arguments given, in the background; app_pid is
# its process.
start_program() {
  (
    cd "$work"
    # Qt's own allocations that live until exit are not this program's leaks.
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" exec "$WARDTUNE" "$@"
  ) >"$scratch/program.log" 2>&1 &
  app_pid=$!
}

ended() { ! kill -0 "$app_pid" 2>/dev/null; }

# Waits for the program to end by itself and checks that it ended well.
expect_end() {
  wait_for 300 ended || fail "the program did not end $1"
  local status=0
  wait "$app_pid" || status=$?
  app_pid=
  [ "$status" -eq 0 ] || fail "the program ended with status $status $1"
}

# The ids of the visible top-level windows whose titles start with $1, an extended
# regular expression that xdotool matches without regard to case.
visible_windows() { xdotool search --onlyvisible --name "^$1" 2>/dev/null; }
visible_window() { [ -n "$(visible_windows "$1")" ]; }

# Prints the id of the first window titled as $1 (as for visible_windows), waiting up to
# 30 s for it; fails at once if the program ends meanwhile.
wait_window() {
  local tenths id
  for ((tenths = 0; tenths < 300; tenths++)); do
    id=$(visible_windows "$1" | head -n1) || true
    [ -n "$id" ] && echo "$id" && return 0
    ended && fail "the program ended while a window titled '$1' was awaited"
    sleep 0.1
  done
  fail "no window titled '$1' appeared"
}
no_window() { ! visible_window "$1"; }

expect_title() {
  local title
  title=$(xdotool getwindowname "$1")
  [ "$title" = "$2" ] || fail "window title is '$title', expected '$2'"
}

# No window manager here: give a window the keyboard, then press the keys.
press() {
  local window=$1
  shift
  xdotool windowfocus --sync "$window"
  xdotool key --clearmodifiers "$@"
}

main_window() { wait_window 'Cellwarden Patch-Board'; }

# Waits for the message box titled exactly $1 and closes it with Return, as its OK
# button has the focus; then waits until it has gone.
close_message() {
  local pattern box
  pattern="$(printf '%s' "$1" | sed 's/[][\.*^$()+?{}|]/\\&/g')\$"
  box=$(wait_window "$pattern")
  expect_title "$box" "$1"
  press "$box" Return
  wait_for 300 no_window "$pattern" || fail "the box '$1' did not close on Return"
}

# The preset entries follow "&Open a hack file...", "&Do the patch and EXIT" and a
# separator in the menu, which the keyboard opens on its first entry.
choose_preset() {
  local keys=(alt+t) i
  for ((i = 0; i <= $2 + 1; i++)); do keys+=(Down); done
  press "$1" "${keys[@]}" Return
}

# The drawn battery symbol in a window: its green field, RGB(0, 192, 0), which nothing
# else in the window shows. Prints "left top right bottom" in window pixels.
symbol_box() { "$SCREEN_PROBE" find "$1" 00c000 2>/dev/null; }

# Where the device picture's pixel 0, 0 lies in the window, from the symbol drawn at the
# position x $2, y $3 of the handheld's screen (whose pixel 0, 0 is the picture's 34, 34).
# Sets picture_x and picture_y.
find_picture() {
  local box
  wait_for 300 symbol_box "$1" >/dev/null || fail "no battery symbol is drawn in the window"
  read -r -a box < <(symbol_box "$1")
  [ $((box[2] - box[0])) -eq 7 ] && [ $((box[3] - box[1])) -eq 12 ] ||
    fail "the battery symbol covers ${box[*]}, not 8 x 13 pixels"
  picture_x=$((box[0] - 34 - $2))
  picture_y=$((box[1] - 34 - $3))
}

# True once the symbol is drawn at the position x $2, y $3 of the handheld's screen.
symbol_at() {
  [ "$(symbol_box "$1")" = "$((picture_x + 34 + $2)) $((picture_y + 34 + $3)) $((picture_x + 41 + $2)) $((picture_y + 46 + $3))" ]
}

# Drags with the left button on the window from point $2,$3 to $4,$5, both relative to
# the handheld's screen in the picture, by way of the middle between them.
drag_on_screen() {
  local geometry x0 y0
  geometry=$(xdotool getwindowgeometry --shell "$1")
  x0=$(sed -n 's/^X=//p' <<<"$geometry")
  y0=$(sed -n 's/^Y=//p' <<<"$geometry")
  x0=$((x0 + picture_x + 34))
  y0=$((y0 + picture_y + 34))
  xdotool mousemove "$((x0 + $2))" "$((y0 + $3))" mousedown 1 \
    mousemove "$((x0 + ($2 + $4) / 2))" "$((y0 + ($3 + $5) / 2))" \
    mousemove "$((x0 + $4))" "$((y0 + $5))" mouseup 1
}

screenshot() { "$SCREEN_PROBE" save "$1" "$2" || fail "cannot take a screenshot into $2"; }

# Type, id and length of every resource, as Perl's Palm::PDB reads the database.
resources() { perl "$e2e_dir/list_resources.pl" "$1" || fail "Palm::PDB cannot read $1"; }

# Fails unless $1 reads as a Palm resource database with the resources listed in $2.
expect_resources() {
  local now
  now=$(resources "$1")
  [ "$now" = "$2" ] || fail "the resources of $1 changed:
--- before:
$2
--- after:
$now"
}

# Fails unless file $1 holds exactly the bytes of file $2; lists the bytes that differ.
expect_bytes() {
  cmp -s "$1" "$2" && return 0
  fail "$(basename "$1") does not hold the expected bytes; offset (from 1), octal byte held, octal byte expected:
$(cmp -l "$1" "$2" 2>&1 | head -n 40)"
}

# CPU time of a process so far, user and system, in clock ticks.
cpu_ticks() {
  local stat fields
  stat=$(cat "/proc/$1/stat") || fail "process $1 has gone"
  # The command name, in parentheses, may hold blanks: the fields after it are fixed.
  read -r -a fields <<<"${stat##*) }"
  echo $((fields[11] + fields[12]))
}
