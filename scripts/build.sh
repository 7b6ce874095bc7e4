#!/bin/sh
# Configures and builds Wendrake into build/ (program in build/bin).
# Usage: scripts/build.sh [preset]   (default: "default")
set -eu
cd "$(dirname "$0")/.."
preset=${1:-default}
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
