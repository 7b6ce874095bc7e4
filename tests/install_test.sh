#!/bin/bash
# Installs into a temporary prefix, checks what lands there, validates the
# desktop entry and the AppStream data, and starts the installed program as
# an ordinary user, whose settings must land in a per-user copy.
# Usage: install_test.sh <build folder>   (exit 77, skipped, when not root)
set -eu
[ "$(id -u)" -eq 0 ] || { echo "needs root to start the program as another user"; exit 77; }
build=$1
umask 022
prefix=$(mktemp -d -p /tmp)
home=$(mktemp -d -p /tmp)
program=""
trap 'if [ -n "$program" ]; then kill -9 "$program" 2>/dev/null || true; fi; rm -rf "$prefix" "$home"' EXIT
chmod 755 "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

expected="bin/wendrake
lib/wendrake/Languages/Chinese-Simp.lng
lib/wendrake/Languages/Chinese-Trad.lng
lib/wendrake/Languages/English.lng
lib/wendrake/Languages/Korean.lng
lib/wendrake/OrbelinSys.DLL
lib/wendrake/aero.she
lib/wendrake/per-user-settings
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
    echo "installed files differ from the expected ones:"
    diff -u <(echo "$expected") <(echo "$found") || true
    exit 1
fi
[ -x "$prefix/bin/wendrake" ] && [ -x "$prefix/lib/wendrake/wendrake" ]
for size in 16 32 48 64 128 256; do
    file "$prefix/share/icons/hicolor/${size}x${size}/apps/com.example.Wendrake.png" | grep -q "$size x $size"
done
desktop-file-validate "$prefix/share/applications/com.example.Wendrake.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/com.example.Wendrake.metainfo.xml" >/dev/null
zcat "$prefix/share/man/man1/wendrake.1.gz" | grep -q '^\.TH WENDRAKE 1'

# The installed program, as user nobody: its first start writes the display
# language, which must land in the per-user copy.
chown 65534:65534 "$home"
settings="$home/.config/wendrake/Wendrake.ini"
setpriv --reuid=65534 --regid=65534 --clear-groups \
    env -i HOME="$home" LANG=C QT_QPA_PLATFORM=offscreen PATH=/usr/bin:/bin \
    "$prefix/bin/wendrake" >/dev/null 2>&1 &
program=$!
for _ in $(seq 600); do
    [ -s "$settings" ] && break
    kill -0 "$program" 2>/dev/null || { echo "the installed program ended by itself"; exit 1; }
    sleep 0.1
done
kill "$program"
grep -qx 'DisplayLanguage=English' "$settings"
[ ! -e "$prefix/lib/wendrake/Wendrake.ini" ]
echo "installed and started as a user: settings in the per-user copy"
