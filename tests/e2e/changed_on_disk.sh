#!/usr/bin/env bash
# CWDN.PRC is rewritten in place by another program while the window is open. Ctrl+X
# then refuses to patch with the "PATCH NOT DONE" box; the window stays open, and the
# file keeps the other program's bytes, also after a second try and Ctrl+Q.
source "$(dirname "$0")/lib.sh"

file="$work/CWDN.PRC"
"$MAKE_FIXTURE" version3 "$file" --position 136 2
# The other program's version: the same shape, other values and position.
"$MAKE_FIXTURE" version3 "$scratch/other.prc" --preset 3 --position 8 1
listed=$(resources "$scratch/other.prc")

start_display
start_program
window=$(main_window)
expect_title "$window" "Cellwarden Patch-Board - v3.0 --- Version 3.x  CWDN.PRC file found"
find_picture "$window" 136 2

cat "$scratch/other.prc" >"$file" # in place: same inode, same length
for try in 1 2; do
  press "$window" ctrl+x
  close_message "PATCH NOT DONE"
  ended && fail "the program ended after the refused patch (try $try)"
  expect_bytes "$file" "$scratch/other.prc"
done
visible_window 'Cellwarden Patch-Board' || fail "the window closed after the refused patch"

press "$window" ctrl+q
expect_end "on Ctrl+Q"
expect_bytes "$file" "$scratch/other.prc"
expect_resources "$file" "$listed"
[ "$(ls -A "$work")" = "CWDN.PRC" ] || fail "files left behind: $(ls -A "$work")"
echo "PASS: a file changed on disk is not patched"
