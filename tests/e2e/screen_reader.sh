#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Wardtune developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The window as a screen reader meets it: a private session bus, on which the
# accessibility bus starts as a desktop starts it, and screen_reader.py walking the running
# window there. The table it read goes to $2.
#   screen_reader.sh <sample CWDN.PRC> <table out>
source "$(dirname "$0")/lib.sh"

if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] || [ -z "${WARDTUNE_PRIVATE_BUS:-}" ]; then
  # Once more inside a session bus of its own, which ends with it.
  export WARDTUNE_PRIVATE_BUS=1
  exec dbus-run-session -- bash "${BASH_SOURCE[0]}" "$@"
fi

cp "$1" "$work/CWDN.PRC"
start_display
# Qt offers its accessibility to the bus only when a screen reader asks for it, or with this.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_program
window=$(main_window)
# Debian's python3-pyatspi is for Debian's own Python.
/usr/bin/python3 "$e2e_dir/screen_reader.py" "$window" "$2" || fail "the screen reader's view differs"
press "$window" ctrl+q
expect_end "on Ctrl+Q"
echo "PASS: what a screen reader gets"
