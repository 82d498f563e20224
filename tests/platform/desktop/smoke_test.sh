#!/usr/bin/env bash
# Plays the game in a real X window on a virtual display: waits for the window, clicks play and
# the start, swipes and taps, takes a screenshot, pauses with Escape and resumes with a key, takes
# a screenshot of the countdown and closes the window as a window manager would. Passes when the
# game exits with 0, the screenshot is not blank, the countdown's digit is drawn in its dial and
# the recorded session plays back headless to the same runs. Skips (exit 77) when a tool it needs
# is missing.
# Usage: smoke_test.sh FLIPSTEP FLIPSTEP_SIM WORK_FOLDER
set -uo pipefail
readonly skipped=77

game=$1
sim=$2
work=$3
for tool in Xvfb xdotool import convert python3; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed (scripts/deps installs it)"
    exit $skipped
  fi
done
rm -rf "$work" && mkdir -p "$work"

fail() {
  echo "FAILED: $*"
  echo "--- the game's log:"
  grep -v '^ALSA' "$work/game.log"
  exit 1
}

# Xvfb picks a free display itself and says which.
Xvfb -displayfd 3 -screen 0 720x1280x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
game_pid=
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "skipped: Xvfb did not start"; exit $skipped; }
export DISPLAY=":$(cat "$work/display")"

# Under the address sanitizer, the X, D-Bus and GL libraries keep a little memory to the end; the
# game's own leaks are looked for by its unit tests, which run the same shell off-screen.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# A data folder of its own, so the player's saved game is never touched, and no sound card needed.
FLIPSTEP_DATA_DIR="$work/data" SDL_AUDIODRIVER=dummy "$game" --ads never --seed 12 --stats --record "$work/session.json" >"$work/game.log" 2>&1 &
game_pid=$!
window=$(timeout 10 xdotool search --sync --name '^Flipstep$' | head -1)
[ -n "$window" ] || fail "no Flipstep window within 10 s"

# Places on the 1080 x 1920 reference screen, letterboxed into the window as the game does: x y
# and optionally width height, in window pixels.
on_window() {
  awk -v W="$WIDTH" -v H="$HEIGHT" -v x="$1" -v y="$2" -v w="${3:-0}" -v h="${4:-0}" 'BEGIN {
    s = W / 1080 < H / 1920 ? W / 1080 : H / 1920
    printf "%d %d %d %d", (W - 1080 * s) / 2 + x * s, (H - 1920 * s) / 2 + y * s, w * s, h * s }'
}
eval "$(xdotool getwindowgeometry --shell "$window")"
at() { on_window "$1" "$2" | cut -d' ' -f1,2; }
click() { xdotool mousemove --window "$window" $(at "$1" "$2") click 1; }
# The share of a reference rectangle's pixels within 10% of a colour, in a screenshot.
share() {
  local x y w h
  read -r x y w h < <(on_window "$3" "$4" "$5" "$6")
  convert "$1" -crop "${w}x${h}+${x}+${y}" +repage -fuzz 10% -fill black +opaque "$2" -fill white -opaque "$2" \
    -colorspace gray -format '%[fx:mean]' info:
}
readonly play="540 1170" start="540 1180" middle="540 1056"

sleep 1
click $play
sleep 2.5
click $start
sleep 0.8
# A swipe: press, drag across in a few moves, release.
xdotool mousemove --window "$window" $(at $middle) mousedown 1
for x in 640 740 840; do
  sleep 0.03
  xdotool mousemove --window "$window" $(at "$x" 1056)
done
xdotool mouseup 1
sleep 0.5
click $middle
sleep 1
import -window "$window" "$work/screen.png" || fail "no screenshot"
grep -q '^Paused' "$work/game.log" && fail "the game paused by itself"

# Escape pauses; any key starts the 3-2-1 back, drawn over the dimmed game in its dial.
xdotool key Escape
sleep 0.5
grep -q '^Paused' "$work/game.log" || fail "Escape did not pause the game"
xdotool key a
sleep 0.4
import -window "$window" "$work/countdown.png" || fail "no screenshot of the countdown"
# The digit is white in the middle of its dial: some of the box, never all of it.
digit=$(share "$work/countdown.png" '#FFFFFF' 490 1010 100 200)
awk -v g="$digit" 'BEGIN { exit !(g > 0.1 && g < 0.6) }' || fail "no countdown digit drawn ($digit of its box is white)"

# The close button's message (WM_DELETE_WINDOW), sent as a window manager sends it.
python3 - "$window" <<'EOF' || fail "could not ask the window to close"
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XFlush.argtypes = [ctypes.c_void_p]
x.XCloseDisplay.argtypes = [ctypes.c_void_p]

class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(Event)]
display = x.XOpenDisplay(None)
window = int(sys.argv[1])
event = Event()
event.xclient.type = 33  # ClientMessage
event.xclient.window = window
event.xclient.message_type = x.XInternAtom(display, b"WM_PROTOCOLS", 0)
event.xclient.format = 32
event.xclient.data[0] = x.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
x.XSendEvent(display, window, 0, 0, ctypes.byref(event))
x.XFlush(display)
x.XCloseDisplay(display)
EOF

for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not exit after its window was closed"
wait "$game_pid"
code=$?
game_pid=
[ "$code" -eq 0 ] || fail "the game exited with $code"
[ "$(grep -c '^Paused' "$work/game.log")" -eq 1 ] || fail "the game paused by itself"

colours=$(identify -format '%k' "$work/screen.png")
[ "$colours" -gt 16 ] || fail "the screenshot is blank ($colours colours)"

grep '^Run: ' "$work/game.log" | sed 's/^Run: //' >"$work/played.jsonl"
[ -s "$work/played.jsonl" ] || fail "no run was played"
"$sim" replay "$work/session.json" >"$work/replayed.jsonl" || fail "the replay was refused"
diff "$work/played.jsonl" "$work/replayed.jsonl" || fail "the replay did not play the same runs"

echo "played and replayed: $(cat "$work/played.jsonl")"
grep '^Frame rate over the session' "$work/game.log"
exit 0
