#!/bin/sh
# Installs what is missing, builds Wendrake and runs every test.
# Usage: scripts/test.sh [preset]   (default: "default"; CI uses "ci")
set -eu
here=$(dirname "$0")
preset=${1:-default}
"$here/install-dependencies.sh" test
"$here/build.sh" "$preset"
cd "$here/.."
ctest --preset "$preset"
