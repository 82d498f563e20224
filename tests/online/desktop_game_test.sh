#!/usr/bin/env bash
# The desktop game against a real score server: plays one run in a real X window on a virtual
# display with --server, after typing a new name into the title's name field, and passes when the
# run's score is on the server's global board under that name and the outbox is empty. Skips (exit 77) when a tool it needs is missing.
# Usage: desktop_game_test.sh FLIPSTEP FLIPSTEP_SERVER SOURCE_DIR
set -uo pipefail
readonly skipped=77
game=$1
server_program=$2
source_dir=$3
for tool in Xvfb xdotool curl python3; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed (scripts/deps installs it)"; exit $skipped; }
done
work=$(mktemp -d)
chmod 755 "$work"
free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  "$source_dir/scripts/test-postgres" stop "$work/pg" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAILED: $*"
  cat "$work/game.log" "$work/server.log" 2>/dev/null | grep -v '^ALSA'
  exit 1
}

url=$("$source_dir/scripts/test-postgres" start "$work/pg" "$(free_port)") || fail "PostgreSQL did not start"
port=$(free_port)
"$server_program" --listen "127.0.0.1:$port" --database "$url" --replay-budget 300 >"$work/server.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do curl -sf "http://127.0.0.1:$port/healthz" >/dev/null && break; sleep 0.1; done

Xvfb -displayfd 3 -screen 0 720x1280x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "skipped: Xvfb did not start"; exit $skipped; }
export DISPLAY=":$(cat "$work/display")"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# No seed and no advertisement mode of its own: a ranked run, on a ticket the game takes at launch.
FLIPSTEP_DATA_DIR="$work/data" SDL_AUDIODRIVER=dummy "$game" \
  --server "http://127.0.0.1:$port" --name Desk >"$work/game.log" 2>&1 &
pids+=($!)
window=$(timeout 10 xdotool search --sync --name '^Flipstep$' | head -1)
[ -n "$window" ] || fail "no Flipstep window within 10 s"
eval "$(xdotool getwindowgeometry --shell "$window")"
at() {
  awk -v w="$WIDTH" -v h="$HEIGHT" -v x="$1" -v y="$2" 'BEGIN {
    s = w / 1080 < h / 1920 ? w / 1080 : h / 1920
    printf "%d %d", (w - 1080 * s) / 2 + x * s, (h - 1920 * s) / 2 + y * s }'
}
for _ in $(seq 100); do grep -q '"ticket"' "$work/data/tickets.json" 2>/dev/null && break; sleep 0.1; done
grep -q '"ticket"' "$work/data/tickets.json" 2>/dev/null || fail "no ticket at hand within 10 s"
sleep 1
# The name on the title, typed anew through the window: "Desk" becomes "Zed".
xdotool mousemove --window "$window" $(at 540 1804) click 1
sleep 0.3
xdotool key --delay 50 BackSpace BackSpace BackSpace BackSpace
xdotool type --delay 80 Zed
xdotool key Return
sleep 0.5
xdotool mousemove --window "$window" $(at 540 1170) click 1  # play
sleep 2.5
xdotool mousemove --window "$window" $(at 540 1180) click 1  # start; left alone, the figure runs into a gap

# The second chance is offered when the figure falls: declined (NO THANKS), the run is over.
for _ in $(seq 40); do
  grep -q '^Run: ' "$work/game.log" && break
  sleep 1
  xdotool mousemove --window "$window" $(at 540 1280) click 1
done
# Then its arrival on the board.
for _ in $(seq 300); do
  board=$(curl -sf "http://127.0.0.1:$port/v1/boards/leaderboard")
  [[ "$board" == *'"name":"Zed"'* ]] && break
  sleep 0.1
done
score=$(grep -m1 '^Run: ' "$work/game.log" | sed 's/.*"score":\([0-9]*\).*/\1/')
[ -n "$score" ] || fail "no run reached its game over"
[[ "$board" == *"\"name\":\"Zed\",\"player\":1,\"rank\":1,\"score\":$score"* ]] || fail "the board has no verified $score for Zed (the name typed on the title): $board"
[ -z "$(ls -A "$work/data/outbox" 2>/dev/null)" ] || fail "the run is still in the outbox"
echo "on the board: $board"
exit 0
