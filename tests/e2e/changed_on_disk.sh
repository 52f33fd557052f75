#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Wardtune developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# CWDN.PRC is rewritten in place by another program while the window is open. Ctrl+X
# then refuses to patch and offers to patch the file as it is now: "Leave it" (Return)
# keeps the other program's bytes and the window open; on the next Ctrl+X, "Patch the
# file as it is now" (Alt+P) reads the file again and writes the window's settings into it.
source "$(dirname "$0")/lib.sh"

file="$work/CWDN.PRC"
"$MAKE_FIXTURE" version3 "$file" --position 136 2
cp "$file" "$scratch/mine.prc"
# The other program's version: the same shape, other values and position.
"$MAKE_FIXTURE" version3 "$scratch/other.prc" --preset 3 --position 8 1
listed=$(resources "$scratch/other.prc")

start_display
start_program
window=$(main_window)
expect_title "$window" "Cellwarden Patch-Board - v3.0 --- Version 3.x  CWDN.PRC file found"
find_picture "$window" 136 2

cat "$scratch/other.prc" >"$file" # in place: same inode, same length
press "$window" ctrl+x
close_message "PATCH NOT DONE" # Return: "Leave it"
ended && fail "the program ended after the refused patch"
expect_bytes "$file" "$scratch/other.prc"
visible_window 'Cellwarden Patch-Board' || fail "the window closed after the refused patch"

press "$window" ctrl+x
box=$(wait_window 'PATCH NOT DONE$')
press "$box" alt+p
close_message "Ready"
expect_end "after the patch of the file as it is now"
# The window's settings (those read at start-up) now stand in the other program's file.
expect_bytes "$file" "$scratch/mine.prc"
expect_resources "$file" "$listed"
[ "$(ls -A "$work")" = "CWDN.PRC" ] || fail "files left behind: $(ls -A "$work")"
echo "PASS: a file changed on disk is left alone, or patched as it is now"
