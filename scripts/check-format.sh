#!/bin/sh
# Fails when a C++ file that git tracks differs from what .clang-format asks.
# The tree is formatted with clang-format 14 (Debian 12's package); other
# versions may disagree on details, so version 14 is taken when present.
set -e
cd "$(dirname "$0")/.."

if command -v clang-format-14 >/dev/null 2>&1; then
    CLANG_FORMAT=clang-format-14
elif command -v clang-format >/dev/null 2>&1; then
    CLANG_FORMAT=clang-format
else
    echo "check-format: clang-format is not installed (scripts/install-deps.sh installs it)" >&2
    exit 1
fi

# Without a git checkout (an unpacked archive) every C++ file below the top is checked.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    files=$(git ls-files '*.cpp' '*.h' '*.cc' '*.hpp')
else
    files=$(find . -path ./build -prune -o -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.cc' -o -name '*.hpp' \) -print)
fi

# shellcheck disable=SC2086
if ! $CLANG_FORMAT --dry-run --Werror $files; then
    echo "check-format: the files above are not formatted; run: $CLANG_FORMAT -i <file>" >&2
    exit 1
fi
echo "check-format: $(echo "$files" | wc -l) files formatted as .clang-format asks"
