#!/usr/bin/env bash
# The install a packager takes: `cmake --install BUILD --prefix /usr` into a DESTDIR gives exactly
# the files of installed-tree.txt; its desktop entry and metadata validate, each manual page shows,
# and the server's unit verifies with its ExecStart in an installed tree. Then the tree, moved
# elsewhere, runs on a system whose fonts are hidden (in a mount namespace, with a fontconfig that
# knows no font): flipstep-film films the same frames as the build's own, text and all, and
# flipstep opens its window on a virtual display and plays. Skips (exit 77) when a tool it needs is
# missing or no namespace can be made.
# Usage: install_test.sh BUILD_FOLDER REPLAY WORK_FOLDER
set -uo pipefail
readonly skipped=77
build=$1
replay=$2
work=$3
here=$(dirname "$(readlink -f "$0")")
fail() {
  echo "FAILED: $*"
  exit 1
}

if [ "${INSTALL_TEST_HIDDEN:-}" != 1 ]; then
  for tool in desktop-file-validate appstreamcli man systemd-analyze Xvfb unshare; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed (scripts/deps installs it)"; exit $skipped; }
  done
  unshare --mount --map-root-user true 2>/dev/null ||
    { echo "skipped: no mount namespace can be made here (unshare --mount --map-root-user)"; exit $skipped; }
  rm -rf "$work" && mkdir -p "$work"
  DESTDIR="$work/dest" cmake --install "$build" --prefix /usr >"$work/install.log" || fail "the install: $(cat "$work/install.log")"
  (cd "$work/dest" && find . -type f -o -type l | sed 's|^\./||' | sort) >"$work/tree.txt"
  diff -u "$here/installed-tree.txt" "$work/tree.txt" || fail "the installed tree differs from installed-tree.txt"

  usr="$work/dest/usr"
  desktop-file-validate "$usr"/share/applications/*.desktop || fail "desktop-file-validate"
  appstreamcli validate --no-net --pedantic "$usr"/share/metainfo/*.metainfo.xml >"$work/appstream.log" ||
    fail "appstreamcli validate: $(cat "$work/appstream.log")"
  grep -q "<release version=\"$("$build/flipstep" --version | cut -d' ' -f2)\"" "$usr"/share/metainfo/*.metainfo.xml ||
    fail "the metadata has no release entry of this release"
  for page in "$usr"/share/man/man*/*; do
    MANPAGER=cat man -l "$page" 2>&1 | grep -q "^NAME" || fail "man -l $page shows no page"
  done

  # The unit names the program where the install put it, so it is checked in a tree installed by prefix.
  cmake --install "$build" --prefix "$work/prefixed" >/dev/null || fail "the install to a prefix"
  MANPATH="$work/prefixed/share/man" systemd-analyze verify "$work/prefixed/lib/systemd/system/flipstep-server.service" ||
    fail "systemd-analyze verify"
  rm -rf "$work/prefixed"

  "$build/flipstep-film" "$replay" --out "$work/built.png" --to 3 >/dev/null 2>"$work/built.err" ||
    fail "flipstep-film in the build tree: $(cat "$work/built.err")"
  mv "$usr" "$work/moved"
  exec unshare --mount --map-root-user env INSTALL_TEST_HIDDEN=1 "$0" "$@"
fi

moved="$work/moved"
# Xvfb opens its own fonts as it starts, before the system's are hidden.
Xvfb -displayfd 3 -screen 0 720x1280x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait 2>/dev/null' EXIT
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "skipped: Xvfb did not start"; exit $skipped; }
mount -t tmpfs none /usr/share/fonts || fail "cannot hide /usr/share/fonts"
: >"$work/empty-fonts.conf"
export FONTCONFIG_FILE="$work/empty-fonts.conf" SDL_AUDIODRIVER=dummy HOME="$work/home" FLIPSTEP_DATA_DIR="$work/data"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

SDL_VIDEODRIVER=dummy "$moved/bin/flipstep-film" "$replay" --out "$work/moved.png" --to 3 >/dev/null 2>"$work/film.err" ||
  fail "the moved flipstep-film: $(cat "$work/film.err")"
cmp -s "$work/built.png" "$work/moved.png" || fail "the moved flipstep-film draws other frames than the build's"
# The game plays until it is closed; still running after three seconds, it found its font and started.
DISPLAY=":$(cat "$work/display")" timeout 3 "$moved/bin/flipstep" --seed 1 >/dev/null 2>"$work/game.err"
code=$?
[ $code -eq 124 ] || fail "the moved flipstep: exit $code: $(grep -v ALSA "$work/game.err")"
echo "passed"
