#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Wardtune developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The window as a screen reader meets it: a session bus of the test's own, on which the
# accessibility bus starts as a desktop starts it, and screen_reader.py walking the running
# window there. The table it read goes to $2.
#   screen_reader.sh <sample CWDN.PRC> <table out>
source "$(dirname "$0")/lib.sh"
reader_pid= bus_pid=
end_bus() {
  [ -z "$reader_pid" ] || kill "$reader_pid" 2>/dev/null || true
  # The accessibility bus ends with the session bus that started it.
  if [ -n "$bus_pid" ]; then kill "$bus_pid" 2>/dev/null || true; wait "$bus_pid" 2>/dev/null || true; fi
  cleanup
}
trap end_bus EXIT

cp "$1" "$work/CWDN.PRC"
start_display
# The session bus starts once the display and the runtime folder are this test's, so that
# the accessibility bus it starts on demand gets them too: its socket in this runtime
# folder, its address on this display. Started before them, it had the caller's (none, in
# CI) and two tests at once met on one accessibility bus.
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$scratch/bus" 2>"$scratch/bus.log" &
bus_pid=$!
wait_for 100 test -s "$scratch/bus" || fail "no session bus: $(cat "$scratch/bus.log")"
DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$scratch/bus")
export DBUS_SESSION_BUS_ADDRESS
unset AT_SPI_BUS_ADDRESS
# Qt offers its accessibility to the bus only when a screen reader asks for it, or with this.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# The reader listens before the program starts; it is told the window once shown.
reader() {
  rm -f "$scratch/window" "$scratch/window.ready"
  /usr/bin/python3 "$e2e_dir/screen_reader.py" "$@" "$scratch/window" "$scratch/table.md" &
  reader_pid=$!
  wait_for 300 test -e "$scratch/window.ready" || fail "the screen reader did not start"
}
# Debian's python3-pyatspi is for Debian's own Python.
reader
start_program
window=$(main_window)
echo "$window" >"$scratch/window"
wait "$reader_pid" || { reader_pid=; fail "the screen reader's view differs"; }
reader_pid=
cp "$scratch/table.md" "$2"
press "$window" ctrl+q
expect_end "on Ctrl+Q"

# The not-found message box, in a folder without a hack file.
rm "$work/CWDN.PRC"
reader --message
start_program
box=$(wait_window 'NO CWDN\.PRC OR CWDN_REG\.PRC FOUND$')
echo "$box" >"$scratch/window"
wait "$reader_pid" || { reader_pid=; fail "the screen reader's view of the message box differs"; }
reader_pid=
tail -n +3 "$scratch/table.md" >>"$2"
close_message "NO CWDN.PRC OR CWDN_REG.PRC FOUND"
press "$(main_window)" ctrl+q
expect_end "on Ctrl+Q"
echo "PASS: what a screen reader gets"
