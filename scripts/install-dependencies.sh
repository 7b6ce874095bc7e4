#!/bin/sh
# Installs the Debian packages Wendrake needs to build and run ("run", the
# default) or to build and test ("test"), when any is missing. Safe to run
# again: it does nothing once all are there.
set -eu

packages="cmake g++ make qt6-base-dev qt6-base-dev-tools libcurl4-openssl-dev fonts-nanum"
# The tests show every shipped display language, Chinese included.
[ "${1:-run}" = "test" ] && packages="$packages fonts-noto-cjk"

missing=""
for package in $packages; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
as_root=""
[ "$(id -u)" -eq 0 ] || as_root="sudo"
export DEBIAN_FRONTEND=noninteractive
# shellcheck disable=SC2086
$as_root apt-get update -qq
# shellcheck disable=SC2086
$as_root apt-get install -y -qq --no-install-recommends $missing
