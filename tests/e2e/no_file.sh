#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Wardtune developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# A folder without any of the hack file's names, though it holds a hack file under another
# name and a note: the not-found message shows before the window does, the caption says
# so, Ctrl+X does nothing (the program goes on, and no "Ready" box appears), the controls
# still work, and Ctrl+Q leaves the folder exactly as it was.
source "$(dirname "$0")/lib.sh"

"$MAKE_FIXTURE" version3 "$work/CWDN_OLD.PRC" --position 136 2
printf 'HotSync on Friday\r\n' >"$work/NOTES.TXT"
# Names, sizes, times, inodes and contents.
folder() { (cd "$work" && find . -printf '%p %s %T@ %i\n' | sort && sha256sum -- *); }
before=$(folder)

start_display
start_program
wait_window 'NO CWDN\.PRC OR CWDN_REG\.PRC FOUND$' >/dev/null
visible_window 'Cellwarden Patch-Board' && fail "the main window is shown before the not-found message is closed"
close_message "NO CWDN.PRC OR CWDN_REG.PRC FOUND"

window=$(main_window)
expect_title "$window" "Cellwarden Patch-Board - v3.0 --- NO PATCHABLE CWDN.PRC OR CWDN_REG.PRC FILE FOUND"
find_picture "$window" 0 0

press "$window" ctrl+x
# Events after Ctrl+X are still handled: relative point 60, 40 snaps to 64, position 56, 28.
drag_on_screen "$window" 4 12 60 40
wait_for 300 symbol_at "$window" 56 28 ||
  fail "the program took no drag after Ctrl+X; symbol at $(symbol_box "$window")"
ended && fail "Ctrl+X ended the program, though there is nothing to patch"
visible_window 'Ready$' && fail "Ctrl+X showed a Ready box, though there is nothing to patch"

press "$window" ctrl+q
expect_end "on Ctrl+Q"
after=$(folder)
[ "$after" = "$before" ] || fail "the folder changed:
--- before:
$before
--- after:
$after"
echo "PASS: no hack file, nothing patched"
