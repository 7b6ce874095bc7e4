#!/bin/sh
# Installs the Debian packages Wendrake needs, when any is missing:
# "run" (the default) to build and run, "test" to build and test, "fuzz" to
# build the fuzz targets. Safe to run again: it does nothing once all are there.
set -eu

packages="cmake g++ make qt6-base-dev qt6-base-dev-tools libcurl4-openssl-dev ca-certificates libssl-dev libuchardet-dev pkgconf fonts-nanum"
case "${1:-run}" in
    # The tests show every shipped display language, Chinese included.
    # ... and check the installed files and the Debian package, and the format.
    test) packages="$packages clang-format-14 fonts-noto-cjk desktop-file-utils appstream lintian dpkg-dev file" ;;
    fuzz) packages="$packages clang-14 libfuzzer-14-dev libclang-rt-14-dev" ;;
esac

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
# shellcheck disable=SC2086
$as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
# shellcheck disable=SC2086
$as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
