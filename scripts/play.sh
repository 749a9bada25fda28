#!/usr/bin/env bash
# Installs what is missing, builds the game and plays it from data/.
# With no usable display it plays a short scripted run on a virtual screen
# instead and prints the folder its screenshots went to.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/deps.sh
cmake -S . -B build
cmake --build build -j "$(nproc)" --target canyon-run

game="$root/build/src/game/canyon-run"

if [ -n "${DISPLAY:-}" ] && xdotool getdisplaygeometry >/dev/null 2>&1; then
  cd data
  exec "$game"
fi

echo "No usable display: playing a short scripted run instead."
# Debian's interpreter: the scripted run needs nothing beyond its library.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
exec "$python" -B tests/e2e/play_demo.py "$game" "$root/data" "$root/out"
