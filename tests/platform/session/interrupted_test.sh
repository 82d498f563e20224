#!/usr/bin/env bash
# Interrupts both programs mid-session with SIGINT, SIGTERM and SIGHUP, and takes the runner's
# reader away (SIGPIPE). Each must end by that signal, and
# only after removing its throwaway data folder and closing its files whole: the runner's trace
# ends with a complete line, the game's recording is written and plays back.
# Usage: interrupted_test.sh FLIPSTEP_SIM FLIPSTEP WORK_FOLDER
set -uo pipefail
sim=$1
game=$2
work=$3
rm -rf "$work" && mkdir -p "$work"
export HOME="$work/player" FLIPSTEP_DATA_DIR="$work/player" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

fail() {
  echo "FAILED: $*"
  exit 1
}

# Starts "$@" with a temporary folder of its own, waits for its session folder and for `ready` to
# hold, sends the signal, and checks how it ended.
interrupt() {
  local signal=$1 ready=$2
  shift 2
  local tmp="$work/tmp-$signal"
  mkdir -p "$tmp"
  TMPDIR="$tmp" "$@" >"$work/out" 2>"$work/err" &
  local pid=$!
  for _ in $(seq 100); do
    compgen -G "$tmp/flipstep-session-*" >/dev/null && eval "$ready" && break
    sleep 0.05
  done
  compgen -G "$tmp/flipstep-session-*" >/dev/null || fail "$1: no session folder within 5 s"
  kill -s "$signal" "$pid"
  wait "$pid"
  local status=$?
  local expected=$((128 + $(kill -l "$signal")))
  [ "$status" -eq "$expected" ] || fail "$1 after SIG$signal: exit status $status, expected $expected; $(cat "$work/err")"
  [ -z "$(ls -A "$tmp")" ] || fail "$1 after SIG$signal left $(ls "$tmp")"
  [ ! -e "$work/player" ] || fail "$1 touched the player's data"
}

for signal in INT TERM HUP; do
  interrupt "$signal" '[ -s "$work/trace" ]' \
    "$sim" play --bot --runs 1000000 --max-frames 100000000 --trace "$work/trace"
  [ "$(tail -c 1 "$work/trace" | od -An -c | tr -d ' ')" = '\n' ] || fail "the trace ends mid-line after SIG$signal"
  python3 -c 'import json, sys; [json.loads(l) for l in open(sys.argv[1])]' "$work/trace" ||
    fail "the trace after SIG$signal is not whole"

  rm -f "$work/session.json"
  interrupt "$signal" 'grep -q "^Seed" "$work/err"' "$game" --ads never --seed 3 --record "$work/session.json"
  [ -s "$work/session.json" ] || fail "no recording after SIG$signal"
  "$sim" replay "$work/session.json" >/dev/null || fail "the recording made before SIG$signal does not play"
done
# A reader that goes away (`| head`) ends the runner by SIGPIPE, as cleanly.
mkdir -p "$work/tmp-PIPE"
TMPDIR="$work/tmp-PIPE" "$sim" play --runs 1000000 --max-frames 100000000 2>"$work/err" | head -n 1 >/dev/null
status=${PIPESTATUS[0]}
[ "$status" -eq $((128 + $(kill -l PIPE))) ] || fail "flipstep-sim after its reader left: exit status $status"
[ -z "$(ls -A "$work/tmp-PIPE")" ] || fail "flipstep-sim after its reader left left $(ls "$work/tmp-PIPE")"
echo "both programs end cleanly on SIGINT, SIGTERM and SIGHUP, the runner on SIGPIPE too"
