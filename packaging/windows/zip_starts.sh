#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Wardtune developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Makes the ZIP package of a Windows build, unpacks it into a scratch folder and starts
# wardtune.exe from there under Wine, on a copy of the sample, with no DLL folder given:
# the window must open on the file, and Ctrl+Q must end the program well.
#
#   zip_starts.sh <build folder> <sample CWDN.PRC>     (WINE_RUN: scripts/wine-run)
source "$(dirname "$0")/../../tests/e2e/lib.sh"

build=$1
cp "$2" "$work/CWDN.PRC"
(cd "$scratch" && cpack -G ZIP --config "$build/CPackConfig.cmake" -B "$scratch/package") >"$scratch/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$scratch/cpack.log")"
zips=("$scratch"/package/wardtune-*-windows-x86_64.zip)
[ -f "${zips[0]}" ] || fail "cpack made no ZIP: $(ls "$scratch/package")"
mkdir "$scratch/unpacked"
unzip -q "${zips[0]}" -d "$scratch/unpacked"
programs=("$scratch"/unpacked/*/wardtune.exe)
[ -f "${programs[0]}" ] || fail "no wardtune.exe at the package's top: $(unzip -l "${zips[0]}")"

# Nothing but the package's own folder to find DLLs in.
cat >"$scratch/wardtune" <<LAUNCH
#!/bin/sh
WARDTUNE_WINE_DLLS= exec "$WINE_RUN" "${programs[0]}"
LAUNCH
chmod +x "$scratch/wardtune"
export WARDTUNE="$scratch/wardtune"

start_display
start_program
window=$(main_window)
expect_title "$window" "Cellwarden Patch-Board - v3.0 --- Version 3.x  CWDN.PRC file found"
press "$window" ctrl+q
expect_end "on Ctrl+Q"
echo "PASS: the unpacked package starts and ends"
