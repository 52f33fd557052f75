#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Wardtune developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# A version 1.x ZELK_V2.PRC: the version-1 message shows before the window does. The user
# then chooses preset 9 (levels and flags that such a file has no place for), drags the
# symbol and patches. Only the two position words and the 32 threshold bytes may change:
# the hide byte after the thresholds keeps its value, 02, although preset 9 ticks the
# other box. The file still reads as the same Palm resource database.
source "$(dirname "$0")/lib.sh"

file="$work/ZELK_V2.PRC"
"$MAKE_FIXTURE" version1 "$file" --position 136 2 --hide-byte 0x02 --layout "$scratch/layout"
source "$scratch/layout" # calibPos, posPos1, posPos2
cp "$file" "$scratch/original.prc"
listed=$(resources "$file")
# Relative point 92, 77 is a half step of the grid, which snaps up: position 88, 65.
"$MAKE_FIXTURE" version1 "$scratch/expected.prc" --preset 9 --position 88 65 --hide-byte 0x02

start_display
start_program
wait_window 'GET MORE FROM CELLWARDEN$' >/dev/null
visible_window 'Cellwarden Patch-Board' && fail "the main window is shown before the version-1 message is closed"
close_message "GET MORE FROM CELLWARDEN"

window=$(main_window)
expect_title "$window" "Cellwarden Patch-Board - v3.0 --- Version 1.x  ZELK_V2.PRC file found"
find_picture "$window" 136 2
choose_preset "$window" 9
drag_on_screen "$window" 140 8 92 77
wait_for 300 symbol_at "$window" 88 65 || fail "after the drag the symbol is drawn at $(symbol_box "$window")"

press "$window" ctrl+x
close_message "Ready"
expect_end "after the Ready box"

# cmp counts offsets from 1; the layout's offsets count from 0.
allowed() {
  local at=$(($1 - 1))
  ((at == posPos1 || at == posPos1 + 1 || at == posPos2 || at == posPos2 + 1 ||
    (at >= calibPos && at < calibPos + 32)))
}
while read -r offset _; do
  allowed "$offset" || fail "byte $((offset - 1)) changed, which a version 1.x patch must leave alone"
done < <(cmp -l "$scratch/original.prc" "$file" 2>/dev/null || true)
expect_bytes "$file" "$scratch/expected.prc"
expect_resources "$file" "$listed"
[ "$(ls -A "$work")" = "ZELK_V2.PRC" ] || fail "files left behind: $(ls -A "$work")"
echo "PASS: version 1.x file patched in its allowed bytes only"
