#!/usr/bin/env bash
# Installs the Debian 12 packages a task needs, only when something is missing, so a second
# run costs a dpkg query and nothing more. Installing needs root or sudo (apt-get).
#   tools/ensure-deps.sh [play|test|package|clang|assets]...
#     play     building and running the game: compiler, CMake, the libraries it links, and a
#              virtual X server (xvfb-run) for a window without a screen       (./play)
#     test     play + the test and benchmark libraries, the JDK for the Java bridge and
#              its tests, and what packaging uses                              (./test, the default)
#     package  play + what `cpack -G DEB` uses (dpkg-shlibdeps, file)
#     clang    clang 14 and its libFuzzer runtime, for the clang and fuzz presets (fuzz/run)
#     assets   the generators of the art, sounds and font subsets in tools/
# Each package here is one that a find_package/pkg_check_modules of the build, or a script,
# uses; keep the lists and the CMake files in step.
set -euo pipefail

play=(
  g++ cmake ninja-build pkg-config ccache
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libsqlite3-dev nlohmann-json3-dev libcurl4-openssl-dev libspdlog-dev libfmt-dev libcli11-dev
  xvfb xauth
)
package=(
  "${play[@]}"
  dpkg-dev file
)
test=(
  "${package[@]}"
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  openjdk-17-jdk-headless default-jdk-headless
)
clang=(
  clang-14 libclang-rt-14-dev
)
assets=(
  python3 sox libsox-fmt-base fonts-wqy-microhei fonts-comfortaa
)

[ $# -eq 0 ] && set -- test
packages=()
for task in "$@"; do
  case "$task" in
    play) packages+=("${play[@]}") ;;
    test) packages+=("${test[@]}") ;;
    package) packages+=("${package[@]}") ;;
    clang) packages+=("${clang[@]}") ;;
    assets) packages+=("${assets[@]}") ;;
    *) echo "ensure-deps: unknown task '$task' (play, test, package, clang or assets)" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    [[ " ${missing[*]} " == *" $p "* ]] || missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
