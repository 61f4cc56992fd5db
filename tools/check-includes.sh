#!/usr/bin/env bash
# The folder rules, checked: every `#include "folder/..."` in a source folder names a
# folder that the folder's README.md allows on its `Includes:` line, and the libraries the
# engine wraps (SDL, GL, Bullet, ImGui, curl, libjpeg-turbo) are included only by engine
# files: by engine .cpp files, or by engine headers that say "Engine-private" near the
# top, which in turn only engine .cpp files include. Prints every break and exits 1 when
# there is one. Run by ctest (FolderRules.IncludesFollowTheReadmes) and so by tools/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

SOURCE_DIRS="engine platform core race vehicle world ads missions air menus content app"
LIBS='SDL|GL/|epoxy/|bullet/|btBullet|LinearMath/|BulletCollision/|BulletDynamics/|imgui|backends/imgui|curl/|turbojpeg'
breaks=0
report() {
    echo "$1" >&2
    breaks=$((breaks + 1))
}

for dir in $SOURCE_DIRS; do
    readme="$dir/README.md"
    rule=$(grep -m1 '^Includes:' "$readme" 2>/dev/null || true)
    if [ -z "$rule" ]; then
        report "$readme: no 'Includes:' line saying which folders $dir/ may include"
        continue
    fi
    allowed=" $dir/ ${rule#Includes:} "
    out=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z_]+/' "$dir" --include='*.h' --include='*.cpp' |
        awk -v allowed="$allowed" -v dir="$dir" -v readme="$readme" -v rule="$rule" '{
            split($0, p, ":"); text = substr($0, length(p[1]) + length(p[2]) + 3)
            match(text, /"[a-z_]+\//); target = substr(text, RSTART + 1, RLENGTH - 2)
            if (index(allowed, " " target "/ ") == 0 && system("test -d " target) == 0)
                printf "%s:%s: %s/ may not include %s/ (%s: %s)\n", p[1], p[2], dir, target, readme, rule
        }' || true)
    if [ -n "$out" ]; then
        echo "$out" >&2
        breaks=$((breaks + $(wc -l <<<"$out")))
    fi
done

# The wrapped libraries stay inside the engine.
while IFS= read -r hit; do
    file=${hit%%:*}
    case "$file" in
        engine/*.cpp | tests/engine/*) continue ;;
        engine/*.h) head -5 "$file" | grep -q 'Engine-private' && continue ;;
    esac
    report "$hit: only engine .cpp files and Engine-private engine headers include this library"
done < <(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*<($LIBS)" $SOURCE_DIRS bench --include='*.h' --include='*.cpp' || true)

# Engine-private headers are for engine .cpp files.
for private in $(grep -rlE 'Engine-private' engine --include='*.h' || true); do
    while IFS= read -r hit; do
        file=${hit%%:*}
        case "$file" in
            engine/*.cpp | tests/engine/*) ;;
            *) report "$hit: $private is engine-private" ;;
        esac
    done < <(grep -rnF "#include \"$private\"" $SOURCE_DIRS bench tests --include='*.h' --include='*.cpp' || true)
done

if [ "$breaks" -gt 0 ]; then
    echo "check-includes: $breaks break(s) of the folder rules" >&2
    exit 1
fi
echo "check-includes: every include follows the folder rules"
