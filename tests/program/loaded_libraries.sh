#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Wardtune developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The command line's runs load no window library: each run below, traced by the dynamic
# loader (LD_DEBUG=libs), maps Qt Core and none of Widgets, Gui, DBus, the display's
# libraries (xcb, X11, EGL, GLX, xkbcommon), fontconfig, freetype, harfbuzz, nor the
# window's own module; a window wanted without a display says so without loading it. The
# window, opened offscreen, maps them: the trace would show them where they were loaded.
#
#   loaded_libraries.sh <wardtune> <a version 3.x hack file>
set -euo pipefail
program=$(realpath "$1")
scratch=$(mktemp -d -t wardtune-libraries.XXXXXX)
window_pid=
cleanup() {
  if [ -n "$window_pid" ]; then kill "$window_pid" 2>/dev/null || true; wait "$window_pid" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
cp "$2" "$scratch/CWDN.PRC"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
window_libraries='(wardtune-window|libQt6Widgets|libQt6Gui|libQt6DBus|libdbus-1|libxcb|libX11|libEGL|libGLX|libOpenGL|libxkbcommon|libfontconfig|libfreetype|libharfbuzz)\.so'

# Every object the loader looked for by name (a program's or a library's needs, or
# dlopen) or started (by path too), once each.
mapped() {
  sed -n -E -e 's/^ *[0-9]+:[[:space:]]+find library=([^ ]+) .*/\1/p' \
    -e 's/^ *[0-9]+:[[:space:]]+calling init: (.+)$/\1/p' "$1".* | sort -u
}

runs=0
# check <name> <expected status> <environment and arguments...>
check() {
  local name=$1 expected=$2 status=0 trace="$scratch/trace-$runs"
  shift 2
  runs=$((runs + 1))
  (cd "$scratch" && env "$@" LD_DEBUG=libs LD_DEBUG_OUTPUT="$trace" "$program" "${args[@]}") \
    >"$scratch/out" 2>"$scratch/err" || status=$?
  [ "$status" -eq "$expected" ] || fail "$name ended with status $status, not $expected: $(cat "$scratch/err")"
  local libraries
  libraries=$(mapped "$trace")
  grep -q -E 'libQt6Core\.so' <<<"$libraries" || fail "$name: the trace shows no Qt Core: $libraries"
  if grep -E "$window_libraries" <<<"$libraries" >"$scratch/found"; then
    fail "$name maps window libraries: $(tr '\n' ' ' <"$scratch/found")"
  fi
  echo "$name: $(grep -c "^/" <<<"$libraries") objects started, none of the window's"
}

args=(--print CWDN.PRC); check "--print" 0 DISPLAY=:0
args=(--print --preset 6 CWDN.PRC); check "--print --preset" 0 DISPLAY=:0
args=(--preset 6 CWDN.PRC); check "--preset 6" 0 DISPLAY=:0
args=(--set nosuch=1 CWDN.PRC); check "a refused --set" 2 DISPLAY=:0
args=(--help); check "--help" 0 DISPLAY=:0
args=(--version); check "--version" 0 DISPLAY=:0
args=(--print nosuch.prc); check "a path that does not exist" 2 DISPLAY=:0
args=(); check "the window without a display" 2 -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM
grep -q -F 'cannot open the window: no DISPLAY' "$scratch/err" ||
  fail "the window without a display did not say so: $(cat "$scratch/err")"

# The window itself, offscreen, until its module and Widgets are mapped.
(cd "$scratch" && QT_QPA_PLATFORM=offscreen LD_DEBUG=libs LD_DEBUG_OUTPUT="$scratch/window" exec "$program") \
  >"$scratch/window.log" 2>&1 &
window_pid=$!
for ((tenths = 0; tenths < 300; tenths++)); do
  if mapped "$scratch/window" 2>/dev/null | grep -q -E 'libQt6Widgets\.so' &&
    mapped "$scratch/window" | grep -q -E 'wardtune-window\.so'; then
    echo "the window: $(mapped "$scratch/window" | grep -c -E "$window_libraries") window libraries, its module among them"
    echo "PASS: $runs command-line runs map no window library"
    exit 0
  fi
  kill -0 "$window_pid" 2>/dev/null || fail "the window ended at once: $(cat "$scratch/window.log")"
  sleep 0.1
done
fail "the window mapped no Widgets and no module in 30 s: $(mapped "$scratch/window" | tr '\n' ' ')"
