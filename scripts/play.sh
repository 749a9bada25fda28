#!/usr/bin/env bash
# Installs what is missing, builds the game and its content tools (build/tools/maptool, the
# generators) and starts it from data/ at its title screen (the front end, as
# the desktop menu starts it).
# With no usable display it plays a short scripted run on a virtual screen
# instead and prints the folder its screenshots went to.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/deps.sh game
# A new build folder is a player's: the game alone, without the test stack.
# One already there (a developer's) is built as it was configured.
if [ -f build/CMakeCache.txt ]; then
  cmake -S . -B build
else
  cmake -S . -B build -DBUILD_TESTING=OFF
fi
# The content tools too: docs/modding.md's course-making commands use them from build/.
cmake --build build -j "$(nproc)" --target canyon-run maptool gen_content gen_icons

game="$root/build/src/game/canyon-run"

# A display is taken as usable when xdotool (if there) can reach it.
if [ -n "${DISPLAY:-}" ] &&
   { ! command -v xdotool >/dev/null 2>&1 || xdotool getdisplaygeometry >/dev/null 2>&1; }; then
  cd data
  exec "$game" --menu
fi

echo "No usable display: playing a short scripted run instead."
bash scripts/deps.sh headless
# Debian's interpreter: the scripted run needs nothing beyond its library.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
exec "$python" -B tests/e2e/play_demo.py "$game" "$root/data" "$root/out"
