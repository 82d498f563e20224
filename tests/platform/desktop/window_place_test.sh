#!/usr/bin/env bash
# The game's window on a 1366 x 768 virtual display: the first one fits on the screen; moved and
# resized, it comes back there after a restart; full screen comes back full screen, and --windowed
# then opens the window where it was. Skips
# (exit 77) when a tool it needs is missing.
# Usage: window_place_test.sh FLIPSTEP WORK_FOLDER
set -uo pipefail
readonly skipped=77
game=$1
work=$2
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed (scripts/deps installs it)"; exit $skipped; }
done
rm -rf "$work" && mkdir -p "$work"
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
game_pid=
trap '[ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null; kill $xvfb 2>/dev/null; wait 2>/dev/null' EXIT
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "skipped: Xvfb did not start"; exit $skipped; }
export DISPLAY=":$(cat "$work/display")" FLIPSTEP_DATA_DIR="$work/data" SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
fail() {
  echo "FAILED: $*"
  grep -v '^ALSA' "$work/game.log"
  exit 1
}

# Starts the game and sets WINDOW, X, Y, WIDTH and HEIGHT from its window.
start() {
  "$game" --seed 1 "$@" >"$work/game.log" 2>&1 &
  game_pid=$!
  # Asked again every half second: on a loaded machine the game, or the X server's first answer,
  # may be slow to come.
  WINDOW=
  for _ in $(seq 120); do
    WINDOW=$(xdotool search --name '^Flipstep$' 2>/dev/null | head -1) || true
    [ -n "$WINDOW" ] && break
    sleep 0.5
  done
  [ -n "$WINDOW" ] || fail "no Flipstep window within 60 s"
  sleep 0.5
  eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
}
# SIGTERM ends the game's session as closing its window does, keeping the window's place on the way
# out; the game then leaves by the signal.
stop() {
  kill -TERM "$game_pid"
  wait "$game_pid"
  local code=$?
  game_pid=
  [ $code -eq 143 ] || fail "the game exited with $code on SIGTERM"
}

start
[ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le 1366 ] && [ $((Y + HEIGHT)) -le 768 ] ||
  fail "the first window ${WIDTH}x${HEIGHT}+$X+$Y does not fit on the 1366 x 768 screen"
[ "$HEIGHT" -le 653 ] || fail "the first window is $HEIGHT high, more than 85 % of the screen's 768"
xdotool windowsize "$WINDOW" 300 560 windowmove "$WINDOW" 120 90
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
moved="${WIDTH}x${HEIGHT}+$X+$Y"
stop

start
[ "${WIDTH}x${HEIGHT}+$X+$Y" = "$moved" ] || fail "after a restart the window is ${WIDTH}x${HEIGHT}+$X+$Y, not $moved"
xdotool mousemove --window "$WINDOW" 10 10 key F11
sleep 0.5
stop
# Without a window manager X leaves a full-screen window at its size, so full screen shows in what
# the game keeps: a restart that did not open full screen would keep a window.
full() { grep -q '"WindowFullscreen": 1' "$work/data/settings.json"; }
full || fail "full screen was not kept"
start
stop
full || fail "full screen did not come back after a restart"
start --windowed
[ "${WIDTH}x${HEIGHT}+$X+$Y" = "$moved" ] || fail "--windowed opens ${WIDTH}x${HEIGHT}+$X+$Y, not the kept $moved"
stop
echo "passed"
