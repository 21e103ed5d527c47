#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds the game and runs every test.
#   bash scripts/test.sh            # Release build with tests
#   bash scripts/test.sh asan       # the same under address and undefined-behaviour sanitizers
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
preset="${1:-default}"
bash scripts/install-deps.sh
bash scripts/build.sh "$preset"
ctest --preset "$preset" -j "$(nproc)"
