#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Wardtune developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Makes the installer, runs it silently in a scratch copy of the Wine prefix, on a display
# of its own, and checks what a user gets: the files in Program Files\Wardtune, the
# Start-menu entry that starts the program in the user's Documents, the uninstall entry,
# and .prc files opening in Wardtune, which patches them. The silent uninstaller must
# leave nothing of it behind, and leave the .prc default to a program that took it since.
# A second round checks that the installer leaves that default to the other program too.
# The program's folder goes on the user's PATH only when asked (/ADDTOPATH in a silent
# install, which shows no page and no box), so that a prompt then finds "wardtune" (the
# console twin); the uninstaller takes it off again.
#
#   installer_installs.sh <build folder> <sample CWDN.PRC>
#   (WINE_RUN: scripts/wine-run; MAKE_FIXTURE: the fixture maker; WINEPREFIX: the prefix to copy;
#   WARDTUNE_VERSION: the project's)
unset WARDTUNE_E2E_DISPLAY # a display of its own: the scratch prefix makes its own desktop
source "$(dirname "$0")/../../tests/e2e/lib.sh"

build=$1
(cd "$scratch" && cpack -G NSIS --config "$build/CPackConfig.cmake" -B "$scratch/package") >"$scratch/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$scratch/cpack.log")"
installers=("$scratch"/package/wardtune-*-windows-x86_64-setup.exe)
[ -f "${installers[0]}" ] || fail "cpack made no installer: $(ls "$scratch/package")"
installer=${installers[0]}
# The pages as the script cpack wrote gives them: the program's licence, and the question
# before an upgrade naming the version installed.
script=$(find "$scratch/package" -name project.nsi | head -1)
grep -q '^ *!insertmacro MUI_PAGE_LICENSE ".*/GPL-3.0-or-later.txt"$' "$script" ||
  fail "the licence page does not show GPL-3.0-or-later: $(grep -n MUI_PAGE_LICENSE "$script")"
grep -q '^ *Name "Wardtune [0-9.]*"$' "$script" || fail "the pages do not name the version: $(grep -n '^ *Name ' "$script")"
# shellcheck disable=SC2016 # NSIS's $1, not the shell's
if ! grep -q 'ReadRegStr $1 HKLM ".*\\Uninstall\\Wardtune" "DisplayVersion"' "$script" ||
  ! grep -q '"Wardtune $1 is already installed\.' "$script"; then
  fail "the question before an upgrade does not name the installed version: $(grep -n -B1 'already installed' "$script")"
fi

cp -a "$WINEPREFIX" "$scratch/prefix"
export WINEPREFIX="$scratch/prefix"
rm -f "$WINEPREFIX/.complete"
trap '/usr/lib/wine/wineserver -k 2>/dev/null || true; cleanup' EXIT
# The user's own Documents, not the Unix home Wine links it to.
documents="$WINEPREFIX/drive_c/users/$(id -un)/Documents"
rm -f "$documents"
mkdir "$documents"
cp "$2" "$documents/CWDN.PRC"
mkdir "$scratch/files"
hack="$scratch/files/My hack.prc" # a blank in the name, for the open command's quotes
"$MAKE_FIXTURE" version3 "$hack" --position 136 2
"$MAKE_FIXTURE" version3 "$scratch/expected.prc" --preset 6 --position 136 2
listed=$(resources "$hack")

program_files="$WINEPREFIX/drive_c/Program Files/Wardtune"
start_menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Wardtune"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Wardtune'
progid=Wardtune.HackFile
wine() { WARDTUNE_WINE_DLLS= "$WINE_RUN" "$@"; }

# Prints the data of value $2 of key $1 ("" for the default); fails if there is none.
reg_value() {
  local list
  if [ -z "$2" ]; then list=$(wine reg query "$1" /ve 2>/dev/null); else list=$(wine reg query "$1" /v "$2" 2>/dev/null); fi
  list=$(tr -d '\r' <<<"$list" | sed -n -E "s/^ +(${2:-\\(Default\\)}) +REG_[A-Z_]+ *(.*)$/=\\2/p")
  [ -n "$list" ] && echo "${list#=}"
}
expect_value() {
  local data
  data=$(reg_value "$1" "$2") || fail "no value '$2' under $1: $(wine reg query "$1" 2>&1 | tr -d '\r')"
  [ "$data" = "$3" ] || fail "$1 '$2' is '$data', not '$3'"
}
no_key() { ! wine reg query "$1" >/dev/null 2>&1; }
expect_no_key() { no_key "$1" || fail "$1 is still there: $(wine reg query "$1" /s | tr -d '\r')"; }

start_display
wine cmd /c exit # the scratch prefix's server and desktop up before anything is timed

install() {
  echo "Installing $* (${FUNCNAME[1]:-main}, line ${BASH_LINENO[0]})"
  wine "$installer" /S "$@" || fail "the installer ended with status $?"
}
# The uninstaller runs from a copy in the temp folder and returns at once: wait until
# the folder and the uninstall entry are gone.
uninstall() {
  wine "$program_files/Uninstall.exe" /S || fail "the uninstaller ended with status $?"
  wait_for 600 eval '[ ! -e "$program_files" ] && no_key "$uninstall_key"' ||
    fail "the uninstaller left $(ls -R "$program_files" 2>/dev/null) $(wine reg query "$uninstall_key" 2>/dev/null | tr -d '\r')"
  /usr/lib/wine/wineserver --wait
}

# The user's own PATH, as the installer may add to it, and what a prompt elsewhere runs
# when the user types "wardtune".
user_path() { reg_value 'HKCU\Environment' PATH || true; }
typed_version() { (cd "$scratch/files" && wine cmd /c 'wardtune --version' 2>&1 | tr -d '\r') || true; }
path_before=$(user_path)

# --- Round one: a prefix where nothing holds .prc.
no_key 'HKCR\.prc' || fail "the fresh prefix has .prc already: $(wine reg query 'HKCR\.prc' /s | tr -d '\r')"
install
[ "$(user_path)" = "$path_before" ] || fail "the install changed the user's PATH unasked: '$(user_path)'"
[ "$(typed_version)" != "wardtune $WARDTUNE_VERSION" ] || fail "a prompt finds wardtune with no PATH given"

(cd "$program_files" && find . -type f | sort) >"$scratch/installed"
(cd "$scratch/package/_CPack_Packages/win64/NSIS"/wardtune-*-setup && find . -type f; echo ./Uninstall.exe) | sort >"$scratch/packaged"
cmp -s "$scratch/installed" "$scratch/packaged" ||
  fail "Program Files\\Wardtune holds other files than the package: $(diff "$scratch/packaged" "$scratch/installed")"
[ -f "$start_menu/Wardtune.lnk" ] || fail "no Start-menu entry: $(ls -R "$start_menu/.." | head -20)"

expect_value "$uninstall_key" DisplayName Wardtune
expect_value "$uninstall_key" DisplayVersion "$WARDTUNE_VERSION"
expect_value "$uninstall_key" Publisher "The Wardtune developers"
expect_value "$uninstall_key" DisplayIcon 'C:\Program Files\Wardtune\wardtune.exe'
expect_value "$uninstall_key" UninstallString '"C:\Program Files\Wardtune\Uninstall.exe"'

expect_value 'HKLM\Software\Classes\.prc\OpenWithProgids' "$progid" ""
expect_value 'HKCR\.prc' "" "$progid"
expect_value "HKCR\\$progid\\shell\\open\\command" "" '"C:\Program Files\Wardtune\wardtune.exe" "%1"'
expect_value "HKCR\\$progid\\DefaultIcon" "" '"C:\Program Files\Wardtune\wardtune.exe",0'

# Started as Explorer starts it, the program is no child of this script: app_pid is its
# Wine process in the scratch prefix, and its exit status is out of reach.
program_pid() {
  local p
  for p in /proc/[0-9]*; do
    grep -q -z -x -F "WINEPREFIX=$WINEPREFIX" "$p/environ" 2>/dev/null &&
      tr '\0' ' ' <"$p/cmdline" 2>/dev/null | grep -q -i 'wardtune\.exe' &&
      echo "${p#/proc/}" && return 0
  done
  return 1
}
open_in_shell() {
  wine start /unix "$1" >"$scratch/program.log" 2>&1 || fail "start $1 ended with status $?"
  wait_for 300 program_pid >/dev/null || fail "no wardtune.exe runs after start $1"
  app_pid=$(program_pid)
}
expect_gone() {
  wait_for 300 ended || fail "the program did not end $1"
  app_pid=
}

# From the Start menu: the program looks in the user's Documents.
open_in_shell "$start_menu/Wardtune.lnk"
window=$(main_window)
expect_title "$window" "Cellwarden Patch-Board - v$WARDTUNE_VERSION --- Version 3.x  CWDN.PRC file found"
press "$window" ctrl+q
expect_gone "on Ctrl+Q from the Start menu's entry"

# A .prc file opened as Explorer opens it: in Wardtune, which patches it.
open_in_shell "$hack"
window=$(main_window)
expect_title "$window" "Cellwarden Patch-Board - v$WARDTUNE_VERSION --- Version 3.x  My hack.prc file found"
choose_preset "$window" 6
press "$window" ctrl+x
close_message "Ready"
expect_gone "after the Ready box"
expect_bytes "$hack" "$scratch/expected.prc"
expect_resources "$hack" "$listed"

uninstall
[ ! -e "$start_menu" ] || fail "the Start-menu folder is still there: $(ls -A "$start_menu")"
expect_no_key "HKCR\\$progid"
expect_no_key 'HKLM\Software\Classes\.prc'
expect_no_key 'HKLM\Software\The Wardtune developers'

# --- Round two: another program takes the .prc default after the install; the program's
# folder goes on the user's PATH, as asked.
install /ADDTOPATH
expect_value 'HKCR\.prc' "" "$progid"
grep -q -i -F ';C:\Program Files\Wardtune;' <<<";$(user_path);" ||
  fail "/ADDTOPATH put no C:\\Program Files\\Wardtune on the user's PATH: '$(user_path)'"
said=$(typed_version)
[ "$said" = "wardtune $WARDTUNE_VERSION" ] || fail "typed at a prompt elsewhere, 'wardtune --version' said: $said"
wine reg add 'HKLM\Software\Classes\Test.EBook' /ve /d "Test e-book" /f >/dev/null
wine reg add 'HKLM\Software\Classes\.prc' /ve /d Test.EBook /f >/dev/null
uninstall
[ "$(user_path)" = "$path_before" ] || fail "the uninstaller left the user's PATH '$(user_path)', not '$path_before'"
expect_value 'HKCR\.prc' "" Test.EBook
expect_value 'HKCR\Test.EBook' "" "Test e-book"
expect_no_key 'HKLM\Software\Classes\.prc\OpenWithProgids'
expect_no_key "HKCR\\$progid"

# --- And an install where that program holds it: Wardtune is only offered.
install
expect_value 'HKCR\.prc' "" Test.EBook
expect_value 'HKLM\Software\Classes\.prc\OpenWithProgids' "$progid" ""
uninstall
expect_value 'HKCR\.prc' "" Test.EBook
expect_no_key 'HKLM\Software\Classes\.prc\OpenWithProgids'
echo "PASS: installed, started from the Start menu and on a .prc file, patched, on the user's PATH when asked, uninstalled three times"
