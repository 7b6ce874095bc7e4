#!/bin/sh
# Builds the Debian package and inspects it: contents, dependencies, lintian.
# Usage: package_test.sh <build folder>
set -eu
build=$(cd "$1" && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
(cd "$out" && cpack -G DEB --config "$build/CPackConfig.cmake" >/dev/null)
deb=$(ls "$out"/wendrake_*_*.deb)
contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
for path in ./usr/bin/wendrake ./usr/lib/wendrake/wendrake ./usr/lib/wendrake/OrbelinSys.DLL \
            ./usr/lib/wendrake/aero.she ./usr/lib/wendrake/Languages/English.lng \
            ./usr/share/applications/com.example.Wendrake.desktop ./usr/share/metainfo/com.example.Wendrake.metainfo.xml \
            ./usr/share/man/man1/wendrake.1.gz ./usr/share/doc/wendrake/copyright; do
    echo "$contents" | grep -qx "$path" || { echo "missing from the package: $path"; exit 1; }
done
depends=$(dpkg-deb --field "$deb" Depends)
for needed in "fonts-nanum | fonts-noto-cjk" libcurl4 ca-certificates libqt6widgets6 libuchardet0; do
    echo "$depends" | grep -qF "$needed" || { echo "Depends lacks $needed: $depends"; exit 1; }
done
report=$(lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v 'root privileges' || true)
echo "$report"
if echo "$report" | grep -q '^E:'; then
    exit 1
fi
echo "$(basename "$deb"): contents, dependencies and lintian checked"
