#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Wardtune developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Reads the resources of wardtune.exe or wardtune.com back with icoutils' wrestool, which shares no code
# with windres that built them: the icon group and its sizes, the version (the fixed part
# and the strings), and the one manifest with what it declares.
#
#   exe_resources.sh <wardtune.exe or wardtune.com> <version, e.g. 3.0>
set -euo pipefail
exe=$1
version=$2
scratch=$(mktemp -d -t wardtune-resources.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

wrestool -l "$exe" >"$scratch/list" || fail "wrestool cannot read $exe"
count() { grep -c -- "--type=$1 " "$scratch/list" || true; }
[ "$(count 14)" -eq 1 ] || fail "not one icon group: $(cat "$scratch/list")"
[ "$(count 16)" -eq 1 ] || fail "not one version resource: $(cat "$scratch/list")"
[ "$(count 24)" -eq 1 ] || fail "not one manifest: $(cat "$scratch/list")"

# The icon group as an .ico: its directory lists width and height per image, 0 for 256.
wrestool -x --type=14 "$exe" >"$scratch/icon.ico"
sizes=$(perl -e '
  local $/; my $d = <STDIN>;
  my ($reserved, $type, $n) = unpack "v3", $d;
  die "not an icon directory\n" unless $reserved == 0 && $type == 1;
  my @s;
  for my $i (0 .. $n - 1) {
    my ($w, $h, $colours, $r, $planes, $bits) = unpack "C4 v2", substr $d, 6 + 16 * $i, 16;
    push @s, ($w || 256) . "x" . ($h || 256) . "x$bits";
  }
  print join(" ", @s), "\n";' <"$scratch/icon.ico") || fail "the icon group does not read as an icon"
[ "$sizes" = "16x16x32 24x24x32 32x32x32 48x48x32 256x256x32" ] ||
  fail "the icon holds $sizes, not 16, 24, 32, 48 and 256 pixels in 32 bits"

# The version: VS_FIXEDFILEINFO after its signature, then the strings in UTF-16.
wrestool -x --raw --type=16 "$exe" >"$scratch/version"
fixed=$(perl -e '
  local $/; my $d = <STDIN>;
  my $at = index $d, pack("V", 0xFEEF04BD);
  die "no fixed version\n" if $at < 0;
  my (undef, undef, $fms, $fls, $pms, $pls) = unpack "V6", substr $d, $at, 24;
  printf "%d.%d.%d.%d %d.%d.%d.%d\n", $fms >> 16, $fms & 0xffff, $fls >> 16, $fls & 0xffff,
    $pms >> 16, $pms & 0xffff, $pls >> 16, $pls & 0xffff;' <"$scratch/version") ||
  fail "the version resource has no fixed part"
[ "$fixed" = "$version.0.0 $version.0.0" ] || fail "file and product version are $fixed, not $version.0.0"
# Each string of the table: its key, NULs to the next 32-bit boundary, its value.
perl -e '
  local $/; my $d = <STDIN>;
  my $text = join "", map { chr } unpack "v*", $d;
  while ($text =~ /([A-Za-z]+)\0+([\x20-\x7e]+)\0/g) { print "$1=$2\n"; }' <"$scratch/version" >"$scratch/strings"
expect_string() {
  grep -q -x -F -- "$1=$2" "$scratch/strings" ||
    fail "version string $1 is not '$2': $(tr '\n' '|' <"$scratch/strings")"
}
expect_string ProductName "Wardtune"
expect_string FileDescription "Cellwarden Patch-Board"
expect_string FileVersion "$version"
expect_string ProductVersion "$version"
# REUSE-IgnoreStart (the string is the exe's, not this file's copyright)
expect_string LegalCopyright "Copyright 2026 The Wardtune developers"
# REUSE-IgnoreEnd
expect_string OriginalFilename "$(basename "$exe")"

# The manifest, resource 1 as Windows looks for it in a program.
wrestool -x --raw --type=24 --name=1 "$exe" >"$scratch/manifest" || fail "no manifest of id 1"
manifest=$(tr -s ' \r\n\t' ' ' <"$scratch/manifest")
expect_in_manifest() {
  grep -q -F -- "$1" <<<"$manifest" || fail "the manifest lacks $1: $manifest"
}
expect_in_manifest '<dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">PerMonitorV2</dpiAwareness>'
expect_in_manifest '<longPathAware xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">true</longPathAware>'
expect_in_manifest 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"'
expect_in_manifest '<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>'
echo "PASS: icon $sizes, version $fixed, manifest"
