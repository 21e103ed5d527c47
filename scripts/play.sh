#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds the game and starts it: in a window when there is a
# display, otherwise a headless demo ride. Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/install-deps.sh
bash scripts/build.sh default --target crankset
game=build/default/src/crankset
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$game" "$@"
fi
echo "No display found: the riding bot rides Career level 1 headless instead of the window."
exec "$game" --headless --autoplay --mode 1 --level 1 --bike 0 "$@"
