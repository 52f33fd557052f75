#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Wardtune developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# with_display.sh PROGRAM [ARG...]: runs PROGRAM with an X display of its own (Xvfb),
# for a test that draws offscreen but loads something that opens a display as it starts
# (GTK's platform theme), and ends the display after it. Without Xvfb it says so and exits
# 77, which ctest counts as a skip.
set -uo pipefail
if ! command -v Xvfb >/dev/null; then
  echo "SKIP: Xvfb is not installed (Debian package xvfb): no X display for $*"
  exit 77
fi
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/helpers.sh"
scratch=$(mktemp -d -t wardtune-display.XXXXXX)
xvfb_pid=
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; fi
  rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 143' TERM INT
start_xvfb "$scratch" || exit 1
export XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
"$@"
