#!/usr/bin/env bash
# A version 3.x CWDN.PRC patched with a preset alone: choose it through the keyboard menu,
# Ctrl+X, close "Ready". The program ends, and the file holds exactly what a file made
# with the preset's values at the same position holds, and still reads as the same Palm
# resource database, with nothing left beside it.
#
#   patch_preset.sh <preset>
source "$(dirname "$0")/lib.sh"

preset=$1
file="$work/CWDN.PRC"
"$MAKE_FIXTURE" version3 "$file" --position 136 2
listed=$(resources "$file")
"$MAKE_FIXTURE" version3 "$scratch/expected.prc" --preset "$preset" --position 136 2
cmp -s "$file" "$scratch/expected.prc" && fail "preset $preset leaves the fixture as it is: choose another"

start_display
start_program
window=$(main_window)
expect_title "$window" "Cellwarden Patch-Board - v3.0 --- Version 3.x  CWDN.PRC file found"
choose_preset "$window" "$preset"
press "$window" ctrl+x
close_message "Ready"
expect_end "after the Ready box"

expect_bytes "$file" "$scratch/expected.prc"
expect_resources "$file" "$listed"
[ "$(ls -A "$work")" = "CWDN.PRC" ] || fail "files left behind: $(ls -A "$work")"
echo "PASS: preset $preset patched"
