#!/usr/bin/env bash
# Installs the Debian packages some work needs, only those that are missing.
# Safe to run again and again.
#
#   deps.sh game       build the game and its content tools, and play it
#   deps.sh headless   play a scripted run on a virtual screen (no display)
#   deps.sh test       build and run the tests, benchmarks and fuzz targets
#                      (the end-to-end suite needs the headless group too)
#   deps.sh            all of the above
set -euo pipefail

GAME_PACKAGES=(
  build-essential
  cmake
  pkg-config
  liballegro4-dev
  libtinyxml-dev
  libloadpng4-dev
  zlib1g-dev
  libpng-dev
  libzstd-dev
  libzip-dev
)

HEADLESS_PACKAGES=(
  xvfb
  xdotool
  x11-apps
  python3
)

TEST_PACKAGES=(
  libgtest-dev
  libbenchmark-dev
  clang
  dpkg-dev
  fakeroot
  desktop-file-utils
  appstream
  lintian
  man-db
  strace
  cmark-gfm
  xdg-utils
  shared-mime-info
  libglib2.0-bin
  tiled
  ccache
  clang-format
)

# apt's package lists are fetched once a run, before the first install.
updated=no

# Asks apt for whatever of the given packages is not installed yet.
install_missing() {
  local missing=() p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0

  echo "Installing missing packages: ${missing[*]}"
  local cmd=(apt-get install -y --no-install-recommends "${missing[@]}")
  export DEBIAN_FRONTEND=noninteractive
  if [ "$(id -u)" -eq 0 ]; then
    [ "$updated" = yes ] || apt-get update -qq
    updated=yes
    "${cmd[@]}"
  elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    [ "$updated" = yes ] || sudo apt-get update -qq
    updated=yes
    sudo DEBIAN_FRONTEND=noninteractive "${cmd[@]}"
  else
    echo "error: these packages are missing and I cannot install them without root:" >&2
    echo "  sudo apt-get update && sudo ${cmd[*]}" >&2
    echo "Run that command (as root), then try again." >&2
    exit 1
  fi
}

# libFuzzer's runtime is packaged per clang release: the one matching the
# clang installed (older releases shipped it with clang itself).
clang_fuzzing_runtime() {
  local major
  major=$(clang --version 2>/dev/null | sed -n 's/.*clang version \([0-9][0-9]*\).*/\1/p' | head -n 1)
  [ -n "$major" ] || return 0
  if apt-cache show "libclang-rt-$major-dev" >/dev/null 2>&1; then
    echo "libclang-rt-$major-dev"
  fi
}

groups=("$@")
[ ${#groups[@]} -gt 0 ] || groups=(game headless test)
for group in "${groups[@]}"; do
  case "$group" in
    game) install_missing "${GAME_PACKAGES[@]}" ;;
    headless) install_missing "${HEADLESS_PACKAGES[@]}" ;;
    test)
      install_missing "${TEST_PACKAGES[@]}"
      runtime=$(clang_fuzzing_runtime)
      [ -z "$runtime" ] || install_missing "$runtime"
      ;;
    *)
      echo "usage: deps.sh [game|headless|test]..." >&2
      exit 2
      ;;
  esac
done
