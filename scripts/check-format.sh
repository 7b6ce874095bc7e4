#!/bin/sh
# Fails when a C++ source file the project tracks is not formatted as
# .clang-format says; lists the files to run clang-format-14 -i on.
set -eu
cd "$(dirname "$0")/.."
unformatted=""
for file in $(git ls-files '*.cpp' '*.h' '*.h.in'); do
    clang-format-14 --dry-run --Werror "$file" >/dev/null 2>&1 || unformatted="$unformatted $file"
done
if [ -n "$unformatted" ]; then
    echo "Not formatted (clang-format-14 -i <file>):$unformatted" >&2
    exit 1
fi
