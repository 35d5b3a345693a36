#!/bin/sh
# Boots the game on a demo data set without its database file and checks
# that it stops with the message naming the file and status 1.
set -u
mkdemodata="$1"
game="$2"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$mkdemodata" "$dir/data" || exit 1
rm "$dir/data/qurodemo/data/cmn/fe/vzdb.dbi" || exit 1
cd "$dir/data" || exit 1
QURO_UNPACED=1 QURO_HOST_ROOT="$dir/data" "$game" -h >"$dir/out.txt" 2>&1
rc=$?
cat "$dir/out.txt"
[ "$rc" -eq 1 ] || { echo "smoke: exit status $rc without the database, not 1"; exit 1; }
grep -q "Cannot load vzdb.dbi" "$dir/out.txt" || { echo "smoke: no message naming vzdb.dbi"; exit 1; }
if grep -q "Ending Demo" "$dir/out.txt"; then echo "smoke: the demo ran without its database"; exit 1; fi
exit 0
