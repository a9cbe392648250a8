#!/usr/bin/env bash
# Checks that every tracked C++ source is formatted as the root .clang-format says, without
# changing any file.
set -euo pipefail
cd "$(dirname "$0")/.."
format="${CLANG_FORMAT:-clang-format}"
if ! command -v "$format" >/dev/null; then
    echo "check-format: $format is missing (scripts/install-deps.sh installs it)" >&2
    exit 1
fi
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ ${#files[@]} -eq 0 ]; then
    echo "check-format: no tracked sources found" >&2
    exit 1
fi
if ! "$format" --style=file --dry-run --Werror "${files[@]}"; then
    echo "check-format: the files above differ from .clang-format; run: clang-format -i FILE" >&2
    exit 1
fi
echo "check-format: ${#files[@]} files formatted as .clang-format says"
