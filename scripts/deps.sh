#!/usr/bin/env bash
# Installs every Debian package the build, the game and the test suite need,
# and only those that are missing. Safe to run again and again.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config
  liballegro4-dev libtinyxml-dev
  googletest libgtest-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xdotool x11-apps imagemagick python3
  alsa-utils sox libasound2-plugins
  zlib1g-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
cmd=(apt-get install -y --no-install-recommends "${missing[@]}")
export DEBIAN_FRONTEND=noninteractive
if [ "$(id -u)" -eq 0 ]; then
  apt-get update -qq
  "${cmd[@]}"
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  sudo apt-get update -qq
  sudo DEBIAN_FRONTEND=noninteractive "${cmd[@]}"
else
  echo "error: these packages are missing and I cannot install them without root:" >&2
  echo "  sudo apt-get update && sudo ${cmd[*]}" >&2
  echo "Run that command (as root), then try again." >&2
  exit 1
fi
