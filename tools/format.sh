#!/usr/bin/env bash
# Formats the C++ sources with clang-format (Debian's clang-format) and the .clang-format at the
# root. `--check` changes nothing: it lists the files that are not formatted and exits 1 when
# there is one.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "format: clang-format is missing (apt-get install clang-format)" >&2; exit 2; }
mapfile -t files < <(git ls-files '*.cpp' '*.h' | grep -v '^tests/engine/nrbf/dotnet/')
if [ "${1:-}" = "--check" ]; then
    # --dry-run --Werror reports every line clang-format would change and fails on the first file
    # with one; run in parallel, the whole tree takes a few seconds.
    if ! printf '%s\0' "${files[@]}" | xargs -0 -n 25 -P "$(nproc 2>/dev/null || echo 2)" \
            clang-format --style=file --dry-run --Werror 2>/tmp/format-check.$$; then
        grep -o '^[^:]*:[0-9]*:[0-9]*: error' /tmp/format-check.$$ | cut -d: -f1 | sort -u | sed 's/^/not formatted: /' >&2
        rm -f /tmp/format-check.$$
        echo "format: files to format (bash tools/format.sh)" >&2
        exit 1
    fi
    rm -f /tmp/format-check.$$
    echo "format: every file is formatted"
else
    clang-format --style=file -i "${files[@]}"
fi
