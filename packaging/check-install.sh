#!/usr/bin/env bash
# Installs a build into a throw-away prefix and runs the installed program from there, far from
# the source and build trees, as a packaged copy runs: it must find its assets in
# share/slidestack and draw a frame without one missing resource.
#   packaging/check-install.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d /tmp/slidestack-install-XXXXXX)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix/usr" >/dev/null

fail() { echo "check-install: $*" >&2; exit 1; }
cd "$prefix"
for f in bin/slidestack share/applications/slidestack.desktop share/icons/hicolor/scalable/apps/slidestack.svg \
         share/slidestack/Images3/manifest.json share/slidestack/fonts/Comfortaa-Bold.ttf; do
  [ -e "usr/$f" ] || fail "usr/$f was not installed"
done
for size in 16 22 24 32 48 64 128 256 512; do
  [ -s "usr/share/icons/hicolor/${size}x${size}/apps/slidestack.png" ] || fail "no ${size}x${size} icon"
done

run() { env -i PATH=/usr/bin:/bin HOME="$prefix" SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy "$@"; }
run usr/bin/slidestack --version | grep -q '^slidestack [0-9]' || fail "--version printed no version"
run usr/bin/slidestack shot --out "$prefix/shot.png" 2>"$prefix/err" || fail "shot failed: $(cat "$prefix/err")"
[ -s "$prefix/shot.png" ] || fail "shot wrote no PNG"
if grep -q "not found\|assets:" "$prefix/err"; then fail "the installed program misses assets: $(head -3 "$prefix/err")"; fi
echo "check-install: the installed copy in $prefix/usr found its assets and drew a frame"
