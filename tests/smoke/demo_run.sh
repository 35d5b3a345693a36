#!/bin/sh
# Boots the game on a freshly made demo data set, unpaced, and checks that it
# runs the front-end pass and the match to its end and exits with status 0.
set -u
mkdemodata="$1"
game="$2"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$mkdemodata" "$dir/data" || exit 1
cd "$dir/data" || exit 1
QURO_UNPACED=1 QURO_HOST_ROOT="$dir/data" "$game" -h >"$dir/out.txt" 2>&1
rc=$?
cat "$dir/out.txt"
[ "$rc" -eq 0 ] || { echo "smoke: exit status $rc"; exit 1; }
grep -q "Ending Demo" "$dir/out.txt" || { echo "smoke: no \"Ending Demo\""; exit 1; }
grep -q "Trying host0:" "$dir/out.txt" || { echo "smoke: no module loads"; exit 1; }
if grep -q "Trying cdrom0:" "$dir/out.txt"; then echo "smoke: host mode tried the disc"; exit 1; fi
exit 0
