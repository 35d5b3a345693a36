#!/bin/sh
# The soak road (front end, attract match) played unpaced twice, in the window
# on a virtual X server and headless (where nothing is drawn): the game's
# output is the same, and so is its count of pictures.  Skipped (status 77,
# with the reason) only where no X server can start.
set -u
mkdemodata="$1"
game="$2"
command -v xvfb-run >/dev/null 2>&1 || { echo "skipped: xvfb-run is not installed (scripts/setup.sh)"; exit 77; }
xvfb-run -a -s "-screen 0 800x600x24" true >/dev/null 2>&1 || { echo "skipped: no X server can start here"; exit 77; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() {
    echo "smoke: $1"
    exit 1
}
. "$(dirname "$0")/demodata.sh"
demo_data "$mkdemodata" "$dir/data" >/dev/null || exit 1
cp -R "$dir/data" "$dir/data2"
(cd "$dir/data" && QURO_MEMCARD_ROOT="$dir/cards" QURO_UNPACED=1 QURO_HOST_ROOT="$dir/data" \
    "$game" -h SUPER_SOAK=1 >"$dir/headless.txt" 2>"$dir/headless.err") || fail "the headless run failed"
(cd "$dir/data2" && QURO_MEMCARD_ROOT="$dir/cards2" QURO_UNPACED=1 QURO_WINDOW=1 QURO_HOST_ROOT="$dir/data2" \
    xvfb-run -a -s "-screen 0 800x600x24" "$game" -h SUPER_SOAK=1 >"$dir/window.txt" 2>"$dir/window.err") ||
    fail "the run in the window failed"
grep -q "QURO_WINDOW" "$dir/window.err" && { cat "$dir/window.err"; fail "no window opened"; }
grep -q "Ending Demo" "$dir/headless.txt" || { cat "$dir/headless.txt"; fail "the headless run did not end the demo"; }
diff "$dir/headless.txt" "$dir/window.txt" || fail "the run in the window printed other output than the headless one"
a=$(grep '^FRAMES flipped' "$dir/headless.err")
b=$(grep '^FRAMES flipped' "$dir/window.err")
[ -n "$a" ] && [ "$a" = "$b" ] || fail "the pictures counted differ: \"$a\" headless, \"$b\" in the window"
exit 0
