#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Wardtune developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Started from the desktop's menu, in a folder without any hack file: the not-found box's
# "Open a hack file..." (Alt+O) opens Qt's own file dialog, the path of a hack file kept
# elsewhere is typed into it and Enter pressed; the caption names that file, a preset is
# chosen and Ctrl+X patches exactly that file, as the fixture builder makes it with the
# preset's values, and the file is remembered.
source "$(dirname "$0")/lib.sh"

mkdir "$scratch/elsewhere"
file="$scratch/elsewhere/CWDN_v3.prc"
"$MAKE_FIXTURE" version3 "$file" --position 136 2
listed=$(resources "$file")
"$MAKE_FIXTURE" version3 "$scratch/expected.prc" --preset 4 --position 136 2

start_display
# Qt's own dialog, whatever desktop the test runs on.
unset QT_QPA_PLATFORMTHEME
start_program

box=$(wait_window 'NO CWDN\.PRC OR CWDN_REG\.PRC FOUND$')
press "$box" alt+o
dialog=$(wait_window 'Open a hack file$')
# The file name field has the keyboard when the dialog opens.
xdotool windowfocus --sync "$dialog"
xdotool type --delay 20 "$file"
xdotool key --clearmodifiers Return
wait_for 300 no_window 'Open a hack file$' || fail "the file dialog did not close on Return"

window=$(main_window)
expect_title "$window" "Cellwarden Patch-Board - v3.0 --- Version 3.x  CWDN_v3.prc file found"
choose_preset "$window" 4
press "$window" ctrl+x
close_message "Ready"
expect_end "after the Ready box"

expect_bytes "$file" "$scratch/expected.prc"
expect_resources "$file" "$listed"
[ -z "$(ls -A "$work")" ] || fail "files left in the start folder: $(ls -A "$work")"
[ "$(ls -A "$scratch/elsewhere")" = "CWDN_v3.prc" ] || fail "files left beside the hack file: $(ls -A "$scratch/elsewhere")"
grep -q "CWDN_v3.prc" "$XDG_CONFIG_HOME/Wardtune/Wardtune.conf" || fail "the file opened was not remembered"
echo "PASS: opened through Qt's file dialog and patched"
