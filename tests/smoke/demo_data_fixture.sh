#!/bin/sh
# The test run's shared demo data set.  "make <mkdemodata> <folder>" makes it
# afresh and notes every file's checksum beside it; "check <folder>", run
# after every test that reads it, fails when a test wrote into it (tests
# change copies only).
set -u
what="$1"
case "$what" in
make)
    dir="$3"
    rm -rf "$dir" "$dir.sums"
    "$2" "$dir" >/dev/null || exit 1
    ;;
check)
    dir="$2"
    ;;
*)
    echo "usage: $0 make <mkdemodata> <folder> | check <folder>"
    exit 2
    ;;
esac
sums() { (cd "$dir" && find . ! -type f -print | LC_ALL=C sort &&
    find . -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum); }
if [ "$what" = make ]; then
    sums >"$dir.sums" || exit 1
    exit 0
fi
sums >"$dir.now" || exit 1
if ! diff "$dir.sums" "$dir.now" >"$dir.diff"; then
    echo "the shared demo data set was changed by a test:"
    head -20 "$dir.diff"
    exit 1
fi
rm -f "$dir.now" "$dir.diff"
