#!/bin/sh
# layers.sh <source dir> <nm> <lib dir>: the areas under the game depend only
# downward.  platform lies under core, core under the graphics library (vexo)
# and the sound library, both of those under the render layer (lib), and the
# game (cmn, ps2, one library) over all.  Fails, naming each fault, when a
# source of an area includes a header of an area above it, or when an area's
# library refers to a symbol that only an area above it defines.
src=$1 nm=$2 libs=$3
above() {
    case $1 in
    platform) echo core vexo sound lib game tools ;;
    core) echo vexo sound lib game tools ;;
    vexo) echo sound lib game tools ;;
    sound) echo vexo lib game tools ;;
    lib) echo game tools ;;
    esac
}
library() { [ "$1" = game ] && echo "$libs/cmn/libgame.a" || echo "$libs/$1/lib$1.a"; }
tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT
faults=0
for area in platform core vexo sound lib; do
    up=$(above $area | sed 's/game/cmn ps2/' | tr ' ' '|')
    # Includes: "<area>/..." or <area>/..., also reached through ../
    hits=$(grep -rnE --include='*.h' --include='*.hpp' --include='*.c' --include='*.cpp' \
        "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"](\.\./)*($up)/" "$src/$area")
    if [ -n "$hits" ]; then
        echo "$hits" | sed "s|^$src/||; s|\$|   (above $area/)|"
        faults=$((faults + $(echo "$hits" | wc -l)))
    fi
    # Symbols: what the area's library leaves undefined and an area above defines.
    lower=$(library $area)
    [ -f "$lower" ] || { echo "no library $lower"; exit 1; }
    "$nm" -g --undefined-only "$lower" 2>/dev/null | awk '{print $NF}' | sort -u >"$tmp/undef"
    for a in $(above $area); do
        l=$(library $a)
        [ -f "$l" ] || continue
        "$nm" -g --defined-only "$l" 2>/dev/null | awk 'NF >= 3 && $2 !~ /^[WVuw]$/ {print $3}' | sort -u >"$tmp/def"
        comm -12 "$tmp/undef" "$tmp/def" >"$tmp/up"
        if [ -s "$tmp/up" ]; then
            sed "s|^|$area/ refers to |; s|\$|, defined in $a/|" "$tmp/up" | head -20
            faults=$((faults + $(wc -l <"$tmp/up")))
        fi
    done
done
if [ $faults -gt 0 ]; then
    echo "$faults dependencies point up the tree"
    exit 1
fi
echo "platform/, core/, vexo/, sound/ and lib/ depend only downward"
