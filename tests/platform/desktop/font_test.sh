#!/usr/bin/env bash
# The programs on a system without the game's font: in a mount namespace of their own, with
# /usr/share/fonts emptied and a fontconfig that knows no font, flipstep-film and flipstep from the
# build tree draw with the font the build put beside them, and copies of them without it say that
# there is no font and exit with 2 instead of crashing. Skips (exit 77) where no namespace can be made.
# Usage: font_test.sh FLIPSTEP_FILM FLIPSTEP REPLAY WORK_FOLDER
set -uo pipefail
readonly skipped=77
film=$1
game=$2
replay=$3
work=$4
if [ "${FONT_TEST_HIDDEN:-}" != 1 ]; then
  if ! unshare --mount --map-root-user true 2>/dev/null; then
    echo "skipped: no mount namespace can be made here (unshare --mount --map-root-user)"
    exit $skipped
  fi
  rm -rf "$work" && mkdir -p "$work/alone"
  cp "$film" "$game" "$work/alone/"
  exec unshare --mount --map-root-user env FONT_TEST_HIDDEN=1 "$0" "$@"
fi

mount -t tmpfs none /usr/share/fonts || { echo "FAILED: cannot hide /usr/share/fonts"; exit 1; }
printf '<?xml version="1.0"?>\n<fontconfig></fontconfig>\n' >"$work/no-fonts.conf"
export FONTCONFIG_FILE="$work/no-fonts.conf" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy HOME="$work/home"
export FLIPSTEP_DATA_DIR="$work/data"
status=0
fail() {
  echo "FAILED: $*"
  status=1
}

"$film" "$replay" --out "$work/shipped.png" --to 3 >/dev/null 2>"$work/film.err" ||
  fail "flipstep-film with its font beside it: exit $?: $(cat "$work/film.err")"
# The game plays until it is closed; still running after two seconds, it started.
timeout 2 "$game" --seed 1 >/dev/null 2>"$work/game.err"
code=$?
[ $code -eq 124 ] || fail "flipstep with its font beside it: exit $code: $(grep -v ALSA "$work/game.err")"

# A program that cannot draw its text says so and exits with 2.
no_font() {
  local program=$1 code=$2 said=$3
  [ "$code" -eq 2 ] || fail "$program without a font: exit $code, expected 2"
  grep -q "no font to draw the game's text with" "$said" || fail "$program without a font does not say so: $(cat "$said")"
}
"$work/alone/flipstep-film" "$replay" --out "$work/alone.png" >/dev/null 2>"$work/film-alone.err"
no_font flipstep-film $? "$work/film-alone.err"
timeout 5 "$work/alone/flipstep" --seed 1 >/dev/null 2>"$work/game-alone.err"
no_font flipstep $? "$work/game-alone.err"
[ $status -eq 0 ] && echo "passed"
exit $status
