#!/usr/bin/env bash
# Checks the Debian package without installing it: lintian finds no error in it, and the
# program extracted from it (dpkg-deb -x into a scratch folder) runs with the libraries its
# Depends names, tells its version, and prints a hack file's settings exactly as the
# tested build does. No display is used.
#
#   check_package.sh <wardtune_*.deb> <the tested build's wardtune> <a version 3.x hack file>
set -euo pipefail
deb=$1 tested=$2 hack=$3
scratch=$(mktemp -d -t wardtune-package.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

# Warnings and notes are shown for the record; an error fails.
echo "lintian $(basename "$deb"):"
lint_status=0
report=$(lintian --fail-on error --display-info --pedantic "$deb" 2>&1) || lint_status=$?
grep -v 'running with root privileges' <<<"$report" || true
[ "$lint_status" -eq 0 ] || fail "lintian found an error (status $lint_status)"

version=$(dpkg-deb -f "$deb" Version)
depends=$(dpkg-deb -f "$deb" Depends)
[ "$(dpkg-deb -f "$deb" Section)" = otherosfs ] || fail "section is not otherosfs"
[[ $depends == *libqt6widgets6* && $depends == *libc6* ]] || fail "Depends lacks the libraries: $depends"

dpkg-deb -x "$deb" "$scratch/root"
program="$scratch/root/usr/bin/wardtune"
[ -x "$program" ] || fail "no usr/bin/wardtune in the package"
readelf -S "$program" | grep -q '\.symtab' && fail "usr/bin/wardtune is not stripped"
ldd "$program" | grep 'not found' && fail "libraries missing"

# The hack file's type, where shared-mime-info's dpkg trigger rebuilds the database on
# install, and the type the desktop entry opens.
types="$scratch/root/usr/share/mime/packages/palm-hack.xml"
[ -f "$types" ] || fail "no usr/share/mime/packages/palm-hack.xml in the package"
grep -q 'mime-type type="application/x-palm-hack"' "$types" || fail "palm-hack.xml does not declare application/x-palm-hack"
grep -qx 'MimeType=application/x-palm-hack;' "$scratch/root/usr/share/applications/wardtune.desktop" ||
  fail "the desktop entry does not open application/x-palm-hack alone"
if [ -f /var/lib/dpkg/info/shared-mime-info.triggers ]; then
  grep -qx 'interest-noawait /usr/share/mime/packages' /var/lib/dpkg/info/shared-mime-info.triggers ||
    fail "shared-mime-info no longer watches /usr/share/mime/packages"
fi

said=$("$program" --version)
[ "$said" = "wardtune ${version%-*}" ] || fail "--version says '$said', the package is $version"

status=0
printed=$("$program" --print "$hack") || status=$?
[ "$status" -eq 0 ] || fail "--print ended with $status: $printed"
grep -qx 'Kind: 2, version 3.x' <<<"$printed" || fail "--print did not decode a version 3.x file: $printed"
expected=$("$tested" --print "$hack")
[ "$printed" = "$expected" ] || fail "the packaged program prints otherwise than the tested one:
$(diff <(echo "$expected") <(echo "$printed"))"
echo "package $(basename "$deb"): version $version, --print decodes $(basename "$hack") as the tested build does"
