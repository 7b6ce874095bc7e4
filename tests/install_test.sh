#!/bin/bash
# Installs into a temporary prefix, checks what lands there, validates the
# desktop entry and the AppStream data, and starts the installed program as
# an ordinary user, whose settings must land in a per-user copy.
# Usage: install_test.sh <build folder>
set -eu
build=$1
prefix=$(mktemp -d)
home=$(mktemp -d)
trap 'rm -rf "$prefix" "$home"' EXIT
chmod 755 "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

expected="bin/wendrake
lib/wendrake/Languages/Chinese-Simp.lng
lib/wendrake/Languages/Chinese-Trad.lng
lib/wendrake/Languages/English.lng
lib/wendrake/Languages/Korean.lng
lib/wendrake/OrbelinSys.DLL
lib/wendrake/aero.she
lib/wendrake/wendrake
share/applications/com.example.Wendrake.desktop
share/doc/wendrake/changelog.gz
share/doc/wendrake/copyright
share/icons/hicolor/128x128/apps/com.example.Wendrake.png
share/icons/hicolor/16x16/apps/com.example.Wendrake.png
share/icons/hicolor/256x256/apps/com.example.Wendrake.png
share/icons/hicolor/32x32/apps/com.example.Wendrake.png
share/icons/hicolor/48x48/apps/com.example.Wendrake.png
share/icons/hicolor/64x64/apps/com.example.Wendrake.png
share/icons/hicolor/scalable/apps/com.example.Wendrake.svg
share/man/man1/wendrake.1.gz
share/metainfo/com.example.Wendrake.metainfo.xml"
found=$(cd "$prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
if [ "$found" != "$expected" ]; then
    echo "installed files differ from the expected ones:"; diff -u <(echo "$expected") <(echo "$found") || true
    exit 1
fi
[ -x "$prefix/bin/wendrake" ] && [ -x "$prefix/lib/wendrake/wendrake" ]
for size in 16 32 48 64 128 256; do
    file "$prefix/share/icons/hicolor/${size}x${size}/apps/com.example.Wendrake.png" | grep -q "$size x $size"
done
desktop-file-validate "$prefix/share/applications/com.example.Wendrake.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/com.example.Wendrake.metainfo.xml" >/dev/null
zcat "$prefix/share/man/man1/wendrake.1.gz" | grep -q '^\.TH WENDRAKE 1'

# The installed program, as user nobody: the program folder is not theirs.
chown 65534:65534 "$home"
status=0
timeout -s TERM 5 setpriv --reuid=65534 --regid=65534 --clear-groups \
    env -i HOME="$home" LANG=C QT_QPA_PLATFORM=offscreen PATH=/usr/bin:/bin \
    "$prefix/bin/wendrake" >/dev/null 2>&1 || status=$?
[ "$status" -eq 124 ] || { echo "the installed program ended by itself (status $status)"; exit 1; }
grep -qx 'DisplayLanguage=English' "$home/.config/wendrake/Wendrake.ini"
[ ! -e "$prefix/lib/wendrake/Wendrake.ini" ]
echo "installed and started as a user: settings in the per-user copy"
