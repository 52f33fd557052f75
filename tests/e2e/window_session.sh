#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Wardtune developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs the built program as a user would, in a real X window, on a copy of a sample
# version 3.x hack file; the window must open with the caption that says so.
#   exit:  Ctrl+Q ends the program, and the file is byte for byte as it was.
#   patch: Ctrl+X shows the "Ready" box, Return closes it, the program ends, and the file
#          has been replaced by one with the same bytes (nothing was changed in the window).
#
#   window_session.sh exit|patch <sample CWDN.PRC>
source "$(dirname "$0")/lib.sh"

mode=$1
sample=$(realpath "$2")

copy="$work/CWDN.PRC"
cp "$sample" "$copy"
inode_before=$(stat -c %i "$copy")

start_display
start_program
window=$(main_window)
expect_title "$window" "Cellwarden Patch-Board - v3.0 --- Version 3.x  CWDN.PRC file found"

case $mode in
exit)
  press "$window" ctrl+q
  expect_end "on Ctrl+Q"
  ;;
patch)
  press "$window" ctrl+x
  wait_window 'Ready$' >/dev/null
  ended && fail "the program ended before the Ready box was closed"
  close_message "Ready"
  expect_end "after the Ready box"
  ;;
*)
  fail "unknown mode $mode"
  ;;
esac

expect_bytes "$copy" "$sample"
[ "$(ls -A "$work")" = "CWDN.PRC" ] || fail "files left behind: $(ls -A "$work")"
inode_after=$(stat -c %i "$copy")
if [ "$mode" = exit ]; then
  [ "$inode_after" = "$inode_before" ] || fail "CWDN.PRC was replaced although nothing was patched"
else
  [ "$inode_after" != "$inode_before" ] || fail "CWDN.PRC was not written by the patch"
fi
echo "PASS ($mode)"
