#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Wardtune developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Makes the ZIP package of a Windows build, unpacks it into a scratch folder and starts
# wardtune.exe from there under Wine, on a copy of the sample, with no DLL folder given:
# the window must open on the file, and Ctrl+Q must end the program well. The ZIP must
# stay within 12 MB, every binary in it stripped, with the licences of what it ships.
#
#   zip_starts.sh <build folder> <sample CWDN.PRC>
#   (WINE_RUN: scripts/wine-run; STRIP_CHECK: the cross objdump; WARDTUNE_VERSION: the project's)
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
top=$(dirname "${programs[0]}")

size=$(stat -c %s "${zips[0]}")
[ "$size" -le $((12 * 1024 * 1024)) ] || fail "the ZIP is $size bytes, more than 12 MB"
binaries=0
while IFS= read -r -d '' binary; do
  binaries=$((binaries + 1))
  if "$STRIP_CHECK" -h "$binary" | grep -q -E '\.debug_|\.stab'; then
    fail "${binary#"$top"/} keeps debug information"
  fi
  # Symbols tell whether strip ran: a stripped PE has none.
  if "$STRIP_CHECK" -t "$binary" 2>/dev/null | grep -q -E '^\[ *[0-9]+\]'; then
    fail "${binary#"$top"/} keeps its symbol table"
  fi
done < <(find "$top" \( -iname '*.exe' -o -iname '*.com' -o -iname '*.dll' \) -print0)
[ "$binaries" -eq 11 ] || fail "the ZIP holds $binaries programs and DLLs, not 11: $(cd "$top" && find . -type f)"

# Each licence and what it must say, and the note that names Qt's Debian source.
expect_text() {
  [ -f "$top/licenses/$1" ] || fail "the ZIP has no licenses/$1"
  grep -q -F -- "$2" "$top/licenses/$1" || fail "licenses/$1 does not say '$2'"
}
expect_text GPL-3.0-or-later.txt "GNU GENERAL PUBLIC LICENSE"
expect_text LGPL-3.0.txt "GNU LESSER GENERAL PUBLIC LICENSE"
expect_text Qt.copyright.txt "qtbase"
expect_text GCC-runtime.copyright.txt "GCC RUNTIME LIBRARY EXCEPTION"
expect_text winpthreads.copyright.txt "mingw-w64-libraries/winpthreads"
expect_text QT-SOURCE.txt "source package: qt6-base"
grep -q -E "^    version: +[0-9]" "$top/licenses/QT-SOURCE.txt" || fail "QT-SOURCE.txt names no version"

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
expect_title "$window" "Cellwarden Patch-Board - v$WARDTUNE_VERSION --- Version 3.x  CWDN.PRC file found"
press "$window" ctrl+q
expect_end "on Ctrl+Q"
echo "PASS: the unpacked package ($size bytes, $binaries stripped binaries, its licences) starts and ends"
