#!/bin/sh
# Runs the unpaced demo twice on the same data and command line: the two runs
# print the same output, the match's seed among it, and record the same calls,
# with sound off and with sound on.
# A clock named in QURO_CLOCK is taken; one that is not a date stops the start.
set -u
mkdemodata="$1"
game="$2"
# The parts run as tests of their own, side by side: "silent" (two whole
# runs), "sound" (two halves with sound) and the clock's checks with it;
# "all" or none runs both.
part="${3:-all}"
want() { [ "$part" = all ] || [ "$part" = "$1" ]; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() {
    echo "smoke: $1"
    exit 1
}
. "$(dirname "$0")/demodata.sh"
demo_data "$mkdemodata" "$dir/data" || exit 1
cd "$dir/data" || exit 1
if want silent; then
# Both with halves of two minutes (the data set's are four), to keep them
# short.  The second run also writes its displayed frames (every 500th): that changes
# nothing it computes or prints.  The two runs go side by side, each on its
# own copy of the data set.
cp -R "$dir/data" "$dir/data2"
for run in 1 2; do
    frames=""
    root="$dir/data"
    [ "$run" -eq 2 ] && frames="$dir/frames" && root="$dir/data2"
    (cd "$root" && QURO_FRAMES="$frames" QURO_FRAMES_EVERY=500 QURO_CALLLOG="$dir/calls$run.txt" QURO_UNPACED=1 \
        QURO_HOST_ROOT="$root" "$game" -h OPTIONS/HALF_MINUTES=2 >"$dir/out$run.txt" 2>&1; echo $? >"$dir/rc$run") &
done
wait
for run in 1 2; do
    rc=$(cat "$dir/rc$run")
    [ "$rc" -eq 0 ] || { cat "$dir/out$run.txt"; fail "run $run ended with status $rc"; }
done
grep -q '^MATCH SEED [0-9]*$' "$dir/out1.txt" || { cat "$dir/out1.txt"; fail "the run printed no seed"; }
grep -q '^FINAL SCORE ' "$dir/out1.txt" || { cat "$dir/out1.txt"; fail "the run printed no final score"; }
diff "$dir/out1.txt" "$dir/out2.txt" || fail "two unpaced runs printed different output"
cmp -s "$dir/calls1.txt" "$dir/calls2.txt" || fail "two unpaced runs recorded different calls"
[ -s "$dir/frames/frame_000001.png" ] || fail "the second run wrote no frames"

fi
if want sound; then
# With sound on (the driver thread answering the driver's frames) as well,
# for one half, which keeps the sanitizer run short.
for run in 1 2; do
    QURO_CALLLOG="$dir/sound$run.txt" QURO_UNPACED=1 QURO_HOST_ROOT="$dir/data" "$game" -h AUDIO=1 DEMO_MAX_HALVES=1 OPTIONS/HALF_MINUTES=2 >"$dir/soundout$run.txt" 2>&1
    rc=$?
    [ "$rc" -eq 0 ] || { cat "$dir/soundout$run.txt"; fail "run $run with sound ended with status $rc"; }
done
diff "$dir/soundout1.txt" "$dir/soundout2.txt" || fail "two unpaced runs with sound printed different output"
cmp -s "$dir/sound1.txt" "$dir/sound2.txt" || fail "two unpaced runs with sound recorded different calls"

# A date is taken and the start goes on (here only as far as the refusal of a
# game speed of 0, which keeps the check short).
QURO_CLOCK="2004-02-29 23:59:59" QURO_UNPACED=1 QURO_HOST_ROOT="$dir/data" "$game" -h GAME_SPEED=0 >"$dir/clock.txt" 2>&1
grep -q 'ERROR: "GAME_SPEED"' "$dir/clock.txt" || { cat "$dir/clock.txt"; fail "QURO_CLOCK with a date stopped the start"; }
for clock in "2003-02-29 12:00:00" "2004-1-01 12:00:00" "yesterday"; do
    QURO_CLOCK="$clock" QURO_UNPACED=1 QURO_HOST_ROOT="$dir/data" "$game" -h >"$dir/bad.txt" 2>&1
    rc=$?
    [ "$rc" -eq 1 ] || { cat "$dir/bad.txt"; fail "QURO_CLOCK=\"$clock\" ended with status $rc, not 1"; }
    grep -q "^QURO_CLOCK=\"$clock\" is not a date and time of the form YYYY-MM-DD hh:mm:ss" "$dir/bad.txt" ||
        { cat "$dir/bad.txt"; fail "no message for QURO_CLOCK=\"$clock\""; }
    if grep -q "Trying " "$dir/bad.txt"; then fail "QURO_CLOCK=\"$clock\" started the game"; fi
done
fi
exit 0
