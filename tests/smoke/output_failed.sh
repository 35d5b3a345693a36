#!/bin/sh
# A run whose results cannot be written (here a full disc) says so once,
# naming the file, and ends with status 1, not the demo's 0: the call log,
# the sound file and the standard output, each in a short run of its own
# (the frame files' failures are the display's tests).
#   output_failed.sh mkdemodata qurodemo
set -u
mkdemodata="$1"
game="$2"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() {
    echo "smoke: $1"
    exit 1
}
. "$(dirname "$0")/demodata.sh"
demo_data "$mkdemodata" "$dir/data" || exit 1
cd "$dir/data" || exit 1
short="-h AUDIO=1 DEMO_MAX_HALVES=1 OPTIONS/HALF_MINUTES=1"
play() { QURO_UNPACED=1 QURO_HOST_ROOT="$dir/data" "$game" $short; }
for output in calllog wav stdout; do
    out="$dir/$output.txt"
    case $output in
    calllog) message="cannot write the call log /dev/full: No space left on device" ;;
    wav) message="audio: cannot write /dev/full (No space left on device): no more sound written" ;;
    stdout) message="cannot write the standard output" ;;
    esac
    case $output in
    calllog) QURO_CALLLOG=/dev/full play >"$out" 2>&1 ;;
    wav) QURO_WAV=/dev/full play >"$out" 2>&1 ;;
    stdout) play 2>"$out" >/dev/full ;;
    esac
    rc=$?
    [ "$rc" -eq 1 ] || { cat "$out"; fail "$output: a run that could not write it ended with status $rc, not 1"; }
    [ "$(grep -cxF "$message" "$out")" -eq 1 ] || { cat "$out"; fail "$output: not told once: \"$message\""; }
    [ "$output" = stdout ] || grep -q "Ending Demo" "$out" || { cat "$out"; fail "$output: the run did not play on"; }
done
exit 0
