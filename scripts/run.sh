#!/bin/sh
# Installs what is missing, builds Wendrake and starts it.
set -eu
here=$(dirname "$0")
"$here/install-dependencies.sh"
"$here/build.sh"
exec "$here/../build/bin/wendrake"
