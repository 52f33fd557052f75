#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Wardtune developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# A hack file on a memory card, spelled in lower case as the card's last writer left it:
# a FAT32 or exFAT image ($1) mounted through FUSE as the program's current folder. The
# window's caption names cwdn_reg.prc, the patch goes into it, and the card lists it so
# still after it is mounted again (the boxes' words: tst_carddisk). Needs root, /dev/fuse and the FUSE
# drivers (scripts/packages.sh): else skipped, saying why. $2: where the Ready box's
# screenshot goes.
source "$(dirname "$0")/lib.sh"

kind=$1
shot=${2:-}
skip() {
  echo "SKIP: $kind cannot be mounted through FUSE here: $*"
  exit 77
}
[ "$(id -u)" -eq 0 ] || skip "mounting needs root"
[ -w /dev/fuse ] || skip "no /dev/fuse"
PATH=$PATH:/usr/sbin:/sbin
case $kind in
FAT32) tools=(mkfs.fat fusefat) ;;
exFAT) tools=(mkfs.exfat mount.exfat-fuse losetup) ;;
esac
for tool in "${tools[@]}"; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done

image="$scratch/card.img"
loop=
mounted() { [ "$(stat -c %d "$work")" != "$(stat -c %d "$scratch")" ]; }
mount_card() {
  if [ "$kind" = FAT32 ]; then
    fusefat -o rw+ "$image" "$work" >/dev/null 2>&1 || return 1
  else
    mount.exfat-fuse "$loop" "$work" 2>/dev/null || return 1
  fi
  wait_for 50 mounted
}
unmount_card() {
  local i
  for ((i = 0; i < 50; i++)); do
    mounted || return 0
    umount "$work" 2>/dev/null || sleep 0.1
  done
  ! mounted
}
# The card goes before the scratch folder does, whatever ended the script: the program
# first, which may hold it.
leave() {
  if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; wait "$app_pid" 2>/dev/null || true; fi
  app_pid=
  unmount_card || umount -l "$work" || true
  [ -z "$loop" ] || losetup -d "$loop" || true
  cleanup
}
trap leave EXIT

truncate -s 64M "$image"
if [ "$kind" = FAT32 ]; then
  mkfs.fat -F 32 "$image" >/dev/null || skip "mkfs.fat failed"
else
  mkfs.exfat "$image" >/dev/null || skip "mkfs.exfat failed"
  loop=$(losetup --find --show "$image") || skip "no loop device"
fi
mount_card || skip "the mount did not appear"

"$MAKE_FIXTURE" version3 "$scratch/original.prc"
cp "$scratch/original.prc" "$work/cwdn_reg.prc"
[ "$(ls -A "$work")" = cwdn_reg.prc ] || fail "the card lists $(ls -A "$work")"
printed=$(cd "$work" && "$WARDTUNE" --print | head -n1)
[ "$printed" = "File: ./cwdn_reg.prc" ] || fail "--print says '$printed'"

start_display
start_program
window=$(main_window)
expect_title "$window" "Cellwarden Patch-Board - v3.0 --- Version 3.x  cwdn_reg.prc file found"
choose_preset "$window" 6
press "$window" ctrl+x
box=$(wait_window 'Ready$')
[ -z "$shot" ] || screenshot "$box" "$shot"
close_message "Ready"
expect_end "after the Ready box"

[ "$(ls -A "$work")" = cwdn_reg.prc ] || fail "after the patch the card lists $(ls -A "$work")"
cp "$work/cwdn_reg.prc" "$scratch/patched.prc"
cmp -s "$scratch/original.prc" "$scratch/patched.prc" && fail "the file was not patched"
# What the card holds, not what the mount remembers.
unmount_card || fail "the card cannot be unmounted"
mount_card || fail "the card cannot be mounted again"
[ "$(ls -A "$work")" = cwdn_reg.prc ] || fail "mounted again, the card lists $(ls -A "$work")"
expect_bytes "$work/cwdn_reg.prc" "$scratch/patched.prc"
echo "PASS: $kind: cwdn_reg.prc shown, patched and listed as the card spells it"
