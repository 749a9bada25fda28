#!/usr/bin/env bash
# Runs a command on a private virtual X display: the library's timer and
# keyboard need its X system driver, even where no window is opened.
set -euo pipefail
exec 3< <(Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null)
xvfb_pid=$!
read -r -t 20 display <&3 || { echo "Xvfb did not start" >&2; exit 1; }
trap 'kill $xvfb_pid 2>/dev/null || true' EXIT
DISPLAY=":$display" "$@"
