#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Wardtune developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# A user's whole session on a version 3.x CWDN.PRC with the symbol at 136, 2: choose a
# preset through the keyboard menu, drag the symbol on the handheld's picture, patch with
# Ctrl+X and close "Ready". The program ends, and the file holds exactly what a file
# made with the preset's values at the dragged position holds, every other byte as it was,
# and still reads as the same Palm resource database.
#
#   patch_version3.sh <preset> <from x> <from y> <to x> <to y> <expected x> <expected y> [<screenshot.png>]
#   patch_version3.sh <preset>          (no drag: the symbol stays at 136, 2)
#
# The points are mouse points relative to the handheld's screen; the expected position
# is the symbol's left column and top row after the drag. The drag needs SCREEN_PROBE,
# which reads the window's pixels from the X server (not those of a program under Wine).
source "$(dirname "$0")/lib.sh"

preset=$1
drag=$(($# > 1))
if ((drag)); then
  from=("$2" "$3")
  to=("$4" "$5")
  expected=("$6" "$7")
else
  expected=(136 2)
fi
shot=${8:-}

file="$work/CWDN.PRC"
"$MAKE_FIXTURE" version3 "$file" --position 136 2
listed=$(resources "$file")
"$MAKE_FIXTURE" version3 "$scratch/expected.prc" --preset "$preset" --position "${expected[@]}"

start_display
start_program
window=$(main_window)
expect_title "$window" "Cellwarden Patch-Board - v3.0 --- Version 3.x  CWDN.PRC file found"
if ((drag)); then find_picture "$window" 136 2; fi

choose_preset "$window" "$preset"
if ((drag)); then
  drag_on_screen "$window" "${from[@]}" "${to[@]}"
  wait_for 300 symbol_at "$window" "${expected[@]}" ||
    fail "after the drag the symbol is drawn at $(symbol_box "$window"), not at position ${expected[*]}"
  [ -z "$shot" ] || screenshot "$window" "$shot"
fi

press "$window" ctrl+x
close_message "Ready"
expect_end "after the Ready box"

expect_bytes "$file" "$scratch/expected.prc"
expect_resources "$file" "$listed"
[ "$(ls -A "$work")" = "CWDN.PRC" ] || fail "files left behind: $(ls -A "$work")"
echo "PASS: preset $preset, symbol at ${expected[*]}, CWDN.PRC patched"
