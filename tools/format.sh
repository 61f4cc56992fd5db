#!/usr/bin/env bash
# Formats the C++ sources with clang-format (Debian's clang-format) and the .clang-format at the
# root. `--check` changes nothing: it lists the files that are not formatted and exits 1 when
# there is one.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "format: clang-format is missing (apt-get install clang-format)" >&2; exit 2; }
mapfile -t files < <(git ls-files '*.cpp' '*.h' | grep -v '^tests/engine/nrbf/dotnet/')
if [ "${1:-}" = "--check" ]; then
    bad=0
    for f in "${files[@]}"; do
        if ! clang-format --style=file "$f" | cmp -s - "$f"; then
            echo "not formatted: $f" >&2
            bad=$((bad + 1))
        fi
    done
    [ "$bad" -eq 0 ] || { echo "format: $bad file(s) to format (bash tools/format.sh)" >&2; exit 1; }
    echo "format: every file is formatted"
else
    clang-format --style=file -i "${files[@]}"
fi
