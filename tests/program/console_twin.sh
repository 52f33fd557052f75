#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Wardtune developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The console twin on Windows, as a user at a prompt meets it under Wine: wardtune.exe is
# a windowed program and wardtune.com a console one (the subsystem in each file's PE
# header). Typed as "wardtune" into an interactive cmd, the .com is found first: the
# prompt waits for it, its lines come before the next command's, and %ERRORLEVEL% is its
# exit status; the patch it makes is the one expected. For the window it starts
# wardtune.exe on the same arguments and returns at once, and the window opens on the
# file named.
#
#   console_twin.sh <wardtune.exe> <wardtune.com>
#   (WINE_RUN: scripts/wine-run; MAKE_FIXTURE: the fixture maker; WARDTUNE_VERSION: the project's)
source "$(dirname "$0")/../e2e/lib.sh"

exe=$1 com=$2
[ "$(dirname "$exe")" = "$(dirname "$com")" ] || fail "$com is not beside $exe"

# IMAGE_OPTIONAL_HEADER.Subsystem: 2 a windowed program, 3 a console one.
subsystem() {
  perl -e '
    open my $f, "<:raw", $ARGV[0] or die "$ARGV[0]: $!\n";
    local $/; my $d = <$f>;
    die "no MZ header\n" unless substr($d, 0, 2) eq "MZ";
    my $pe = unpack "V", substr $d, 0x3c, 4;
    die "no PE signature\n" unless substr($d, $pe, 4) eq "PE\0\0";
    die "not PE32+\n" unless unpack("v", substr $d, $pe + 24, 2) == 0x20b;
    print unpack("v", substr $d, $pe + 24 + 68, 2), "\n";' "$1"
}
[ "$(subsystem "$exe")" = 2 ] || fail "$(basename "$exe") has subsystem $(subsystem "$exe"), not 2 (windowed)"
[ "$(subsystem "$com")" = 3 ] || fail "$(basename "$com") has subsystem $(subsystem "$com"), not 3 (console)"

"$MAKE_FIXTURE" version3 "$work/CWDN.PRC" --position 136 2
"$MAKE_FIXTURE" version3 "$scratch/expected.prc" --preset 6 --position 136 2
"$MAKE_FIXTURE" version3 "$work/Twin test.prc" --position 136 2

start_display
# The lines a user types, each followed by its status; the program's folder on the PATH,
# as the installer can put it there. cmd reads them from its input as typed at its prompt.
# cmd takes its input line by line from a file, as typed at its prompt (from a pipe,
# Wine's cmd reads all that is there and runs the first line alone).
session() {
  local line
  for line in "$@"; do printf '%s\r\necho status %%ERRORLEVEL%%\r\n' "$line"; done
  printf 'exit\r\n'
}
session 'wardtune --set nosuch=1 CWDN.PRC' 'wardtune --preset 6 CWDN.PRC' 'wardtune --print CWDN.PRC' \
  'wardtune "Twin test.prc"' >"$scratch/typed"
(cd "$work" && WARDTUNE_WINE_DLLS="$(dirname "$com"):${WARDTUNE_WINE_DLLS:-}" "$WINE_RUN" cmd <"$scratch/typed") \
  >"$scratch/program.log" 2>&1 || fail "cmd ended with status $?"
# Each line without the prompt before it.
tr -d '\r' <"$scratch/program.log" | sed -E 's/^[A-Z]:\\[^>]*>//' >"$scratch/session"
echo "--- the session in cmd, without its prompts:"
cat "$scratch/session"

# The statuses in order, and the lines before each.
mapfile -t statuses < <(sed -n -E 's/^status (.*)$/\1/p' "$scratch/session")
[ "${statuses[*]}" = "2 0 0 0" ] || fail "cmd saw the statuses ${statuses[*]}, not 2 0 0 0"
# What came between one status line and the one before it.
between() { awk -v n="$1" '/^status /{ k++; next } k == n' "$scratch/session"; }
between 0 | grep -q -E "^wardtune: .*'?nosuch" || fail "the refusal did not come before its status"
between 1 | grep -q -E "^alkaline\.|^Patched|->" || fail "the patch's report did not come before its status"
between 2 | grep -q -F 'Kind: 2, version 3.x' || fail "--print's lines did not come before its status"
expect_bytes "$work/CWDN.PRC" "$scratch/expected.prc"

# cmd has ended; the window it started is open on the file named (the program is no
# child of this script).
found_window() { window=$(visible_windows "Cellwarden Patch-Board" | head -n1) && [ -n "$window" ]; }
window=
wait_for 300 found_window || fail "no window opened after cmd ended"
expect_title "$window" "Cellwarden Patch-Board - v$WARDTUNE_VERSION --- Version 3.x  Twin test.prc file found"
press "$window" ctrl+q
wait_for 300 no_window "Cellwarden Patch-Board" || fail "the window did not close on Ctrl+Q"
echo "PASS: wardtune.com waits, writes in order and returns its status in cmd; the window starts from it"
