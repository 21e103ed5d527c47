#!/usr/bin/env bash
# Configures and builds one CMake preset (default: "default"). Extra arguments go to the build.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
preset="${1:-default}"
shift || true
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" "$@"
