#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Wardtune developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The program started on a hack file or a folder named on its command line, as a file
# manager's "Open With" or a terminal starts it, from a current folder that holds a hack
# file of its own: the caption names the file given, and the patch replaces that file
# while the one in the current folder stays as it was.
#   file:   wardtune /absolute/path/CWDN_v3.prc (a name the lookup would never choose)
#   folder: wardtune ../elsewhere, relative to the current folder
#
#   open_given.sh file|folder <sample CWDN.PRC>
source "$(dirname "$0")/lib.sh"

mode=$1
sample=$(realpath "$2")

mkdir "$scratch/elsewhere"
"$MAKE_FIXTURE" version1 "$work/CWDN.PRC" --preset 4
cp "$work/CWDN.PRC" "$scratch/own.prc"
own_inode=$(stat -c %i "$work/CWDN.PRC")

case $mode in
file)
  given="$scratch/elsewhere/CWDN_v3.prc"
  target=$given
  ;;
folder)
  given=../elsewhere
  target="$scratch/elsewhere/CWDN.PRC"
  ;;
*)
  fail "unknown mode $mode"
  ;;
esac
cp "$sample" "$target"
inode_before=$(stat -c %i "$target")

start_display
start_program "$given"
window=$(main_window)
expect_title "$window" "Cellwarden Patch-Board - v3.0 --- Version 3.x  $(basename "$target") file found"

press "$window" ctrl+x
close_message "Ready"
expect_end "after the Ready box"

[ "$(stat -c %i "$target")" != "$inode_before" ] || fail "$target was not written by the patch"
expect_bytes "$target" "$sample"
[ "$(ls -A "$scratch/elsewhere")" = "$(basename "$target")" ] || fail "files left behind: $(ls -A "$scratch/elsewhere")"
[ "$(stat -c %i "$work/CWDN.PRC")" = "$own_inode" ] || fail "the current folder's CWDN.PRC was replaced"
expect_bytes "$work/CWDN.PRC" "$scratch/own.prc"
[ "$(ls -A "$work")" = "CWDN.PRC" ] || fail "files left behind in the current folder: $(ls -A "$work")"
echo "PASS ($mode)"
