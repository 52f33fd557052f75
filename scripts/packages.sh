# SPDX-FileCopyrightText: 2026 The Wardtune developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Shared by scripts/run and scripts/test: installs the Debian packages the project
# needs, only those that are missing, so a machine that has them all skips apt-get.

wardtune_packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  fonts-dejavu-core fonts-dejavu-extra # stand-ins for the design's face, condensed ones among them
)

# What only the tests need; scripts/test passes these to ensure_packages.
test_packages=(
  googletest libgtest-dev
  clang-14 libfuzzer-14-dev
  xvfb xauth xdotool
  libbenchmark-dev libxcb1-dev desktop-file-utils time # the benchmarks and the desktop entry's check
  libpalm-pdb-perl # an independent reader of Palm databases for the end-to-end tests
  appstream mandoc groff-base # the checks of the metainfo and the manual page
  build-essential debhelper dpkg-dev fakeroot lintian blhc devscripts # the Debian package and its checks
  autopkgtest piuparts debootstrap reuse python3-debian # (devscripts: hardening-check)
  acl attr libcap2-bin # setfacl, setfattr and setcap, for the write tests that keep ACL, attributes, capabilities
  shared-mime-info libglib2.0-bin xdg-utils # the file type against the real MIME database: gio, xdg-mime
  dbus-daemon at-spi2-core python3-pyatspi # the screen reader's view, over a private accessibility bus
  fuse3 fusefat exfat-fuse dosfstools exfatprogs # memory cards: FAT32 and exFAT images mounted through FUSE
  qt6-gtk-platformtheme adwaita-qt6 qt6ct # the styles and platform themes the theme test runs under
  qt6-translations-l10n # Qt's own words in the user's language, which the translations test loads
)

ensure_packages() {
  local missing=() pkg
  for pkg in "${wardtune_packages[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}" </dev/null
}

# What scripts/windows needs besides the test packages (dpkg-dev among them, for apt-get
# source): the cross compiler, Wine to run the results, what unpacks the Qt source and
# the ZIP, the installer's maker, and icoutils to make the program's .ico and read it back.
windows_packages=(
  g++-mingw-w64-x86-64-posix wine64 xz-utils unzip nsis icoutils
)
