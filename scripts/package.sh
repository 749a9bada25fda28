#!/usr/bin/env bash
# Builds the Debian package of the game with CPack and prints the path of the
# .deb as its last line (everything else goes to stderr).
#
#   scripts/package.sh              a Release build of its own in build-package/,
#                                   with Debian's hardening flags (dpkg-buildflags)
#   scripts/package.sh BUILD_DIR    packages a configured build folder as it is
#
# Install the result with  sudo apt install ./canyon-run_<version>_<arch>.deb
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)

if [ $# -gt 1 ]; then
  echo "usage: scripts/package.sh [BUILD_DIR]" >&2
  exit 2
fi
if [ $# -eq 1 ]; then
  build=$(cd "$1" && pwd)
else
  build=$root/build-package
  for flags in CPPFLAGS CXXFLAGS CFLAGS LDFLAGS; do
    export "$flags=$(dpkg-buildflags --get "$flags")"
  done
  # dpkg-buildflags keeps the preprocessor's flags apart; CMake reads them with the compiler's.
  export CXXFLAGS="$CPPFLAGS $CXXFLAGS" CFLAGS="$CPPFLAGS $CFLAGS"
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DVORN_BENCH=OFF >&2
fi

cmake --build "$build" -j2 --target canyon-run >&2
rm -rf "$build/package"
(cd "$build" && cpack -G DEB) >&2
deb=$(find "$build/package" -maxdepth 1 -name 'canyon-run_*.deb' -print -quit)
if [ -z "$deb" ]; then
  echo "package.sh: CPack made no canyon-run package" >&2
  exit 1
fi
echo "$deb"
