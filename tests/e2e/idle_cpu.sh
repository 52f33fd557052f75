#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Wardtune developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The window, shown with its symbol drawn and then left alone for 5 seconds, costs less
# than 2 % of one core: the program waits for events and does not keep repainting.
source "$(dirname "$0")/lib.sh"

seconds=5
"$MAKE_FIXTURE" version3 "$work/CWDN.PRC" --position 136 2

start_display
start_program
window=$(main_window)
find_picture "$window" 136 2 # the first repaint is done

ticks_per_second=$(getconf CLK_TCK)
start=$(cpu_ticks "$app_pid")
sleep "$seconds"
used=$(($(cpu_ticks "$app_pid") - start))
# used / (seconds * ticks_per_second) < 2 / 100
((used * 100 < 2 * seconds * ticks_per_second)) ||
  fail "idle for $seconds s the program used $used of $((seconds * ticks_per_second)) clock ticks, 2 % or more of a core"

press "$window" ctrl+q
expect_end "on Ctrl+Q"
echo "PASS: idle, $used clock ticks in $seconds s"
