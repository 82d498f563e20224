#!/usr/bin/env bash
# The desktop game against a real score server: plays one run in a real X window on a virtual
# display with --server, after typing a new name into the title's name field, and passes when the
# run's score is on the server's global board under that name and the outbox is empty. Then the
# game starts again on the same data and watches that run from the leaderboard's first row: it
# ends with the board's score, is saved as a file flipstep-sim plays to that score, and the
# player's saves are the same bytes after. Skips (exit 77) when a tool it needs is missing.
# Usage: desktop_game_test.sh FLIPSTEP FLIPSTEP_SERVER SOURCE_DIR FLIPSTEP_SIM
set -uo pipefail
readonly skipped=77
game=$1
server_program=$2
source_dir=$3
sim=$4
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
  cat "$work/game.log" "$work/watch.log" "$work/server.log" 2>/dev/null | grep -v '^ALSA'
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
first_game=$!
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

# The game's own saves, not the online client's account, tickets and outbox.
saves() { (cd "$work/data" && find . -type f ! -name online.json ! -name tickets.json ! -path './outbox/*' -print0 |
  sort -z | xargs -0 sha256sum); }
kill "$first_game"
wait "$first_game" 2>/dev/null
before=$(saves)
mkdir -p "$work/home"
HOME="$work/home" FLIPSTEP_DATA_DIR="$work/data" SDL_AUDIODRIVER=dummy "$game" \
  --server "http://127.0.0.1:$port" >"$work/watch.log" 2>&1 &
pids+=($!)
window=$(timeout 10 xdotool search --sync --name '^Flipstep$' | head -1)
[ -n "$window" ] || fail "no Flipstep window for watching within 10 s"
sleep 1.5
xdotool mousemove --window "$window" $(at 420 1630) click 1  # TOP
sleep 1
xdotool mousemove --window "$window" $(at 325 553) click 1  # the all-time board's first row
for _ in $(seq 50); do grep -q 'Watching the run' "$work/watch.log" && break; sleep 0.1; done
grep -q 'Watching the run' "$work/watch.log" || fail "the first row's run did not play"
xdotool key 2  # twice the speed
for _ in $(seq 60); do grep -q '^Watched: ' "$work/watch.log" && break; sleep 1; done
watched=$(grep -m1 '^Watched: ' "$work/watch.log" | sed 's/.*"score":\([0-9]*\).*/\1/')
[ "$watched" = "$score" ] || fail "the watched run ended with '$watched', the board shows $score"
xdotool key s
sleep 0.5
file=$(ls "$work/home"/flipstep-run-*.json 2>/dev/null | head -1)
[ -n "$file" ] || fail "the watched run was not saved"
"$sim" replay "$file" --expect-score "$score" >/dev/null || fail "the saved run does not play to $score"
xdotool mousemove --window "$window" $(at 930 1825) click 1  # LEAVE
sleep 0.5
grep -q 'Left the watched run' "$work/watch.log" || fail "LEAVE did not leave the watched run"
xdotool windowclose "$window" 2>/dev/null || xdotool key --window "$window" alt+F4
sleep 1
[ "$(saves)" = "$before" ] || fail "watching changed the player's saves"
echo "watched to $score; the saves are unchanged"
exit 0
