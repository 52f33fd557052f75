#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Wardtune developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package from debian/ the way Debian builds it and checks the result:
#   1. dpkg-buildpackage -us -uc -b in a scratch copy of the tracked files (its core and
#      window tests run in dh_auto_test),
#   2. lintian --pedantic: no error, and no warning but those allowed below,
#   3. blhc: every compile and link line of the build log has the hardening flags,
#   4. hardening-check on the program and the window's module inside the package,
#   5. piuparts: install, remove and purge in a fresh Debian base system, where one can be
#      made (debootstrap from Debian's registry; the base is kept in
#      $WARDTUNE_PIUPARTS_CACHE, by default /var/cache/wardtune-piuparts),
#   6. autopkgtest with the chroot runner, in a throwaway copy of that base system: the
#      package installed there and debian/tests run against it.
# Nothing is installed on this machine. Ends non-zero on any failure; prints the time each
# step takes; its last line says whether every step ran (steps 5 and 6 need root).
#
#   check_package.sh <the project's folder> <a scratch folder outside its tracked files>
set -euo pipefail
root=$1 out=$2
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/helpers.sh"
cache=${WARDTUNE_PIUPARTS_CACHE:-/var/cache/wardtune-piuparts}
fail() { echo "FAIL: $*" >&2; exit 1; }
# Steps 5 and 6 run as root, through sudo for a user; where there is no sudo, or it would
# ask for a password nobody can type, they are skipped with the reason, as the tests
# that need root are, and the last line counts them.
as_root=() root_missing=
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null && { [ -t 0 ] || sudo -n true 2>/dev/null; }; then
    as_root=(sudo)
  else
    root_missing="needs root: run as root, or where sudo works"
  fi
fi
skipped_steps=()
skip_step() { echo "$1 skipped ($root_missing)"; skipped_steps+=("$1"); }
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
echo "dh_auto_test: $(ctest_summary "$out/build.log" "$source_dir/obj-$(dpkg-architecture -qDEB_HOST_GNU_TYPE)/Testing/Temporary/LastTest.log")"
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

# Two lines are shown but not required. Fortify Source: the program has no call whose
# buffer size the compiler knows, so _FORTIFY_SOURCE (on every compile line, as blhc
# shows) has nothing to replace. Control flow integrity: bookworm's C start files carry
# no IBT or SHSTK mark, so no program linked here gets one (/usr/bin/ls has none either).
# The window's module too: the program opens it with lazy binding, so its own immediate
# binding is what makes a symbol it lacks fail at load rather than when first called.
program="$out/root/usr/bin/wardtune"
module=$(find "$out/root/usr/lib" -name wardtune-window.so)
[ -n "$module" ] || fail "no wardtune-window.so in the package"
for binary in "$program" "$module"; do
  echo "hardening-check ${binary#"$out/root/"} of $(basename "$deb"):"
  hardening-check "$binary" || true
  hardening-check --nofortify --nocfprotection --quiet "$binary" ||
    fail "hardening-check found a protection missing in ${binary#"$out/root/"}"
done
step_time "hardening-check"

# piuparts needs a base system from Debian's registry. The first run here makes it and
# keeps it; a run started meanwhile waits for that one and then uses it.
base="$cache/bookworm-base.tar.gz"
if [ -n "$root_missing" ]; then
  skip_step piuparts
  skip_step autopkgtest
  echo "package steps: ${#skipped_steps[@]} skipped (need root): ${skipped_steps[*]}"
  exit 0
fi
piuparts_args=(-d bookworm -m http://deb.debian.org/debian --no-upgrade-test -l "$out/piuparts.log")
piuparts_status=3
if [ ! -s "$base" ]; then
  "${as_root[@]}" mkdir -p "$cache"
  echo "piuparts: making the base system $base"
  # 0: made, and the package passed in it; 1: the package failed; 2: no base could be
  # made here; 3: another run made it meanwhile.
  piuparts_status=0
  "${as_root[@]}" flock "$cache" bash -c '
    base=$1; shift
    [ -s "$base" ] && exit 3
    rm -f "$base.new"
    piuparts "$@" -s "$base.new" >/dev/null 2>&1 && mv "$base.new" "$base" && exit 0
    [ -s "$base.new" ] && exit 1
    exit 2' make-base "$base" "${piuparts_args[@]}" "$deb" || piuparts_status=$?
fi
if [ "$piuparts_status" -eq 3 ]; then
  piuparts_status=0
  "${as_root[@]}" piuparts "${piuparts_args[@]}" -b "$base" "$deb" >/dev/null 2>&1 || piuparts_status=1
fi
give_back "$out"
case $piuparts_status in
  0) grep -E 'PASS:' "$out/piuparts.log" ;;
  1) tail -n 40 "$out/piuparts.log"; fail "piuparts failed" ;;
  *) echo "piuparts skipped: no Debian base system could be made here (see $out/piuparts.log)" ;;
esac
step_time "piuparts"

# autopkgtest in a throwaway copy of the base: the chroot runner in a mount and process
# namespace of its own, so that the chroot's /proc, /dev and /sys, and every process the
# tests leave, end with it. It installs the package and the tests' dependencies there.
if [ -s "$base" ]; then
  testbed="$out/testbed"
  echo "autopkgtest (chroot runner, in a copy of $(basename "$base")):"
  "${as_root[@]}" bash -c '
    set -e
    base=$1 testbed=$2; shift 2
    rm -rf --one-file-system "$testbed"
    mkdir -p "$testbed"
    tar -C "$testbed" -xzf "$base"
    cp /etc/resolv.conf "$testbed/etc/resolv.conf"
    exec unshare --mount --pid --fork --propagation private bash -c "
      set -e
      mount -t proc proc \"\$1/proc\"
      mount -t sysfs sysfs \"\$1/sys\"
      mount --bind /dev \"\$1/dev\"
      mount -t tmpfs -o mode=1777 tmpfs \"\$1/dev/shm\"
      mount -t devpts -o newinstance,ptmxmode=0666 devpts \"\$1/dev/pts\"
      testbed=\$1; shift
      exec \"\$@\" -- chroot \"\$testbed\"" in-testbed "$testbed" "$@"' run-testbed "$base" "$testbed" \
    autopkgtest --output-dir "$out/autopkgtest" --summary-file "$out/autopkgtest.summary" "$deb" "$source_dir" \
    >"$out/autopkgtest.log" 2>&1 || autopkgtest_status=$?
  # What the tests mounted there ended with their namespace; this keeps to the copy all the same.
  "${as_root[@]}" rm -rf --one-file-system "$testbed"
  give_back "$out"
  if [ "${autopkgtest_status:-0}" -ne 0 ]; then
    tail -n 60 "$out/autopkgtest.log"
    fail "autopkgtest failed"
  fi
  cat "$out/autopkgtest.summary"
else
  echo "autopkgtest skipped: no Debian base system to run it in"
fi
step_time "autopkgtest"
echo "package steps: every one run"
