#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Wardtune developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Installs the build into a scratch prefix, updates the MIME database and the desktop
# entries' cache there as the package's triggers do, and checks with the system's own
# tools that a hack file is application/x-palm-hack, opened by wardtune.desktop, while a
# Mobipocket e-book of the same .prc name stays an e-book that Wardtune is not offered for.
#
#   check_mime.sh <build dir> <make_fixture> <mime_probe>
set -euo pipefail
build=$1
make_fixture=$2
mime_probe=$3

scratch=$(mktemp -d -t wardtune-mime.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The system's types without this package's, whether or not it is installed here: every
# other package's file, in a database of their own.
system="$scratch/system/share"
mkdir -p "$system/mime/packages"
find /usr/share/mime/packages -maxdepth 1 -name '*.xml' ! -name palm-hack.xml -exec cp -t "$system/mime/packages" {} +
update-mime-database "$system/mime" 2>/dev/null

prefix="$scratch/usr"
cmake --install "$build" --prefix "$prefix" >/dev/null
[ -f "$prefix/share/mime/packages/palm-hack.xml" ] || fail "palm-hack.xml was not installed"
# On an installed system the database is built from every package's file at once, the
# system's own among them, into one cache: so it is here. (A second, separate cache holding
# this type alone, as an install under /usr/local makes, has Qt take every .prc for a hack.)
cp "$system"/mime/packages/*.xml "$prefix/share/mime/packages/"
update-mime-database "$prefix/share/mime" 2>/dev/null
update-desktop-database "$prefix/share/applications"

mkdir "$scratch/files"
"$make_fixture" version3 "$scratch/files/CWDN.PRC"
"$make_fixture" version1 "$scratch/files/zelk_v2.prc"
"$make_fixture" mobipocket "$scratch/files/book.prc"
"$make_fixture" mobipocket "$scratch/files/book.mobi"

gio_type() { gio info -a standard::content-type "$1" | sed -n 's/^ *standard::content-type: //p'; }

# Without the package the system's types alone decide: every .prc is an e-book. This shows
# that what follows comes from the installed type, not from the system.
export XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_DIRS="$system"
unset XDG_CURRENT_DESKTOP
[ "$(gio_type "$scratch/files/CWDN.PRC")" = application/x-mobipocket-ebook ] ||
  fail "without the package a hack file is $(gio_type "$scratch/files/CWDN.PRC"), not the e-book type"

# The staged prefix alone, so that what is installed on this machine (another Wardtune
# among it) has no say.
export XDG_DATA_DIRS="$prefix/share"
check() {
  local file=$1 type=$2 by_gio by_qt
  by_gio=$(gio_type "$scratch/files/$file")
  [ "$by_gio" = "$type" ] || fail "gio names $file $by_gio, not $type"
  by_qt=$("$mime_probe" "$scratch/files/$file")
  [ "$by_qt" = "$type palm" ] || fail "QMimeDatabase names $file '$by_qt', not '$type palm' (a kind of application/vnd.palm)"
  echo "$file: $type"
}
check CWDN.PRC application/x-palm-hack
check zelk_v2.prc application/x-palm-hack
check book.prc application/x-mobipocket-ebook
check book.mobi application/x-mobipocket-ebook

default=$(xdg-mime query default application/x-palm-hack)
[ "$default" = wardtune.desktop ] || fail "xdg-mime gives '$default' for application/x-palm-hack, not wardtune.desktop"
for other in application/x-mobipocket-ebook application/vnd.palm application/x-aportisdoc; do
  default=$(xdg-mime query default "$other")
  [ "$default" != wardtune.desktop ] || fail "wardtune.desktop is the default for $other"
done
echo "PASS: application/x-palm-hack opens with wardtune.desktop; e-books stay e-books"
