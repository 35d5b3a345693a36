#!/bin/sh
# Boots the game on a demo data set without one of its files and checks
# that it stops with the message naming the file and status 1.
#   file_missing.sh mkdemodata qurodemo <path in the game folder> <message>
set -u
mkdemodata="$1"
game="$2"
file="$3"
message="$4"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
. "$(dirname "$0")/demodata.sh"
demo_data "$mkdemodata" "$dir/data" || exit 1
rm "$dir/data/qurodemo/$file" || exit 1
cd "$dir/data" || exit 1
QURO_UNPACED=1 QURO_HOST_ROOT="$dir/data" "$game" -h >"$dir/out.txt" 2>&1
rc=$?
cat "$dir/out.txt"
[ "$rc" -eq 1 ] || { echo "smoke: exit status $rc without $file, not 1"; exit 1; }
grep -qF "$message" "$dir/out.txt" || { echo "smoke: no message \"$message\""; exit 1; }
if grep -q "Ending Demo" "$dir/out.txt"; then echo "smoke: the demo ran without $file"; exit 1; fi
exit 0
