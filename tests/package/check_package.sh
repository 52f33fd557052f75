#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Wardtune developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package from debian/ the way Debian builds it and checks the result:
#   1. dpkg-buildpackage -us -uc -b in a scratch copy of the tracked files (its core and
#      window tests run in dh_auto_test),
#   2. lintian --pedantic: no error, and no warning but those allowed below,
#   3. blhc: every compile and link line of the build log has the hardening flags,
#   4. autopkgtest with the null runner: installs the package on this machine and runs
#      debian/tests against it,
#   5. hardening-check on the installed program,
#   6. piuparts: install, remove and purge in a fresh Debian base system, where one can be
#      made (debootstrap from Debian's registry; the base is kept in
#      $WARDTUNE_PIUPARTS_CACHE, by default /var/cache/wardtune-piuparts).
# Ends non-zero on any failure; prints the time each step takes. A package that was not
# installed before is purged again at the end. Steps 4 and 6 need root: a user runs them
# through sudo.
#
#   check_package.sh <the project's folder> <a scratch folder outside its tracked files>
set -euo pipefail
root=$1 out=$2
cache=${WARDTUNE_PIUPARTS_CACHE:-/var/cache/wardtune-piuparts}
fail() { echo "FAIL: $*" >&2; exit 1; }
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
# What a step run through sudo wrote goes back to the user, so the next run can clear it.
give_back() { [ ${#as_root[@]} -eq 0 ] || sudo chown -R "$(id -u):$(id -g)" "$@"; }
step_start=$SECONDS
step_time() { echo "package check: $1 took $((SECONDS - step_start)) s"; step_start=$SECONDS; }

# The warnings lintian may give, each with why.
allowed_warnings=(
  initial-upload-closes-no-bugs # the package is not in Debian's archive: there is no ITP bug to close
)

version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
source_dir="$out/wardtune-${version%-*}"
rm -rf "$out"
mkdir -p "$source_dir"
git -C "$root" ls-files -z | (cd "$root" && tar --null -T - -cf -) | tar -C "$source_dir" -xf -

echo "dpkg-buildpackage -us -uc -b (log: $out/build.log)"
if ! (cd "$source_dir" && DEB_BUILD_OPTIONS="parallel=$(nproc)" dpkg-buildpackage -us -uc -b) >"$out/build.log" 2>&1; then
  tail -n 60 "$out/build.log"
  fail "dpkg-buildpackage failed"
fi
grep -E '^[0-9]+% tests passed' "$out/build.log" || fail "dh_auto_test ran no tests"
deb="$out/wardtune_${version}_${arch}.deb"
changes="$out/wardtune_${version}_${arch}.changes"
[ -f "$deb" ] && [ -f "$out/wardtune-dbgsym_${version}_${arch}.deb" ] || fail "no package or no -dbgsym package"
step_time "dpkg-buildpackage"

echo "lintian --pedantic $(basename "$changes"):"
lint_status=0
report=$(lintian --pedantic --display-info --fail-on none "$changes" 2>&1) || lint_status=$?
report=$(grep -v 'running with root privileges' <<<"$report" || true)
echo "$report"
[ "$lint_status" -eq 0 ] || fail "lintian could not check the package (status $lint_status)"
grep -E '^E: ' <<<"$report" && fail "lintian found an error"
allowed=$(IFS='|'; echo "${allowed_warnings[*]}")
grep -E '^W: ' <<<"$report" | grep -v -E "^W: [^ ]+ ($allowed) " && fail "lintian gave a warning not allowed"
step_time "lintian"

# --bindnow: -z now on the link lines too. PIE is the compiler's own default, so no line
# names it.
echo "blhc --bindnow $(basename "$out/build.log"):"
blhc --bindnow "$out/build.log" || fail "blhc: a line of the build lacks hardening flags"
step_time "blhc"

installed_before=no
dpkg-query -W -f='${Status}' wardtune 2>/dev/null | grep -q "install ok installed" && installed_before=yes
cleanup() {
  if [ "$installed_before" = no ] && dpkg-query -W -f='${Status}' wardtune 2>/dev/null | grep -q "install ok installed"; then
    "${as_root[@]}" apt-get purge -y -q -o DPkg::Lock::Timeout=900 wardtune >/dev/null || true
  fi
}
trap cleanup EXIT

# The hack file's type, where shared-mime-info's dpkg trigger rebuilds the database on
# install, and the type the desktop entry opens.
rm -rf "$out/root"
dpkg-deb -x "$deb" "$out/root"
types="$out/root/usr/share/mime/packages/palm-hack.xml"
[ -f "$types" ] || fail "no usr/share/mime/packages/palm-hack.xml in the package"
grep -q 'mime-type type="application/x-palm-hack"' "$types" || fail "palm-hack.xml does not declare application/x-palm-hack"
grep -qx 'MimeType=application/x-palm-hack;' "$out/root/usr/share/applications/wardtune.desktop" ||
  fail "the desktop entry does not open application/x-palm-hack alone"
if [ -f /var/lib/dpkg/info/shared-mime-info.triggers ]; then
  grep -qx 'interest-noawait /usr/share/mime/packages' /var/lib/dpkg/info/shared-mime-info.triggers ||
    fail "shared-mime-info no longer watches /usr/share/mime/packages"
fi

# Its apt-get waits for another installation on this machine instead of failing at once.
echo 'DPkg::Lock::Timeout "900";' >"$out/apt.conf"
echo "autopkgtest (null runner):"
"${as_root[@]}" env APT_CONFIG="$out/apt.conf" autopkgtest --output-dir "$out/autopkgtest" --summary-file "$out/autopkgtest.summary" \
  "$deb" "$source_dir" -- null >"$out/autopkgtest.log" 2>&1 || {
  give_back "$out"
  tail -n 60 "$out/autopkgtest.log"
  fail "autopkgtest failed"
}
give_back "$out"
cat "$out/autopkgtest.summary"
step_time "autopkgtest"

# Two lines are shown but not required. Fortify Source: the program has no call whose
# buffer size the compiler knows, so _FORTIFY_SOURCE (on every compile line, as blhc
# shows) has nothing to replace. Control flow integrity: bookworm's C start files carry
# no IBT or SHSTK mark, so no program linked here gets one (/usr/bin/ls has none either).
echo "hardening-check /usr/bin/wardtune:"
hardening-check /usr/bin/wardtune || true
hardening-check --nofortify --nocfprotection --quiet /usr/bin/wardtune ||
  fail "hardening-check found a protection missing"
step_time "hardening-check"

# piuparts needs a base system from Debian's registry.
base="$cache/bookworm-base.tar.gz"
piuparts_args=(-d bookworm -m http://deb.debian.org/debian --no-upgrade-test -l "$out/piuparts.log")
if [ -s "$base" ]; then
  "${as_root[@]}" piuparts "${piuparts_args[@]}" -b "$base" "$deb" >/dev/null 2>&1 || {
    tail -n 40 "$out/piuparts.log"
    fail "piuparts failed"
  }
  grep -E 'PASS:' "$out/piuparts.log"
else
  "${as_root[@]}" mkdir -p "$cache"
  "${as_root[@]}" rm -f "$base.new"
  if "${as_root[@]}" piuparts "${piuparts_args[@]}" -s "$base.new" "$deb" >/dev/null 2>&1; then
    "${as_root[@]}" mv "$base.new" "$base"
    grep -E 'PASS:' "$out/piuparts.log"
  elif [ -s "$base.new" ]; then
    tail -n 40 "$out/piuparts.log"
    fail "piuparts failed"
  else
    echo "piuparts skipped: no Debian base system could be made here (see $out/piuparts.log)"
  fi
fi
give_back "$out"
step_time "piuparts"
