#!/bin/sh
# Builds the fuzz targets with clang's libFuzzer (32-bit, under the address
# and undefined-behaviour sanitizers) and runs each for a bounded time.
#
#   scripts/fuzz.sh [seconds-per-target] [target...]
#
# Targets are the names after "fuzz_" (refpack, big, cdvd, ...); all by
# default.  Seconds default to 60; 0 only replays the seeds and the kept
# corpus once.  Seeds come from the data-file writers through mkfuzzcorpus;
# the growing corpus stays in build-fuzz/corpus/<target>, inputs that fail
# are written to build-fuzz/crashes/<target>/ and each run's output to
# build-fuzz/logs/<target>.log; a failing run makes the script exit 1.
# QURO_FUZZ_NOSETUP=1 installs nothing; QURO_FUZZ_OPTIONAL=1 exits 0 when no
# fuzzing compiler is found; QURO_FUZZ_FLAGS adds libFuzzer options.
set -e
cd "$(dirname "$0")/.."
seconds=${1:-60}
[ $# -gt 0 ] && shift
[ -z "$QURO_FUZZ_NOSETUP" ] && ./scripts/setup.sh fuzz

cc=clang-14
cxx=clang++-14
command -v "$cxx" >/dev/null 2>&1 || { cc=clang; cxx=clang++; }
if ! command -v "$cxx" >/dev/null 2>&1; then
    echo "fuzz: no clang found"
    [ -n "$QURO_FUZZ_OPTIONAL" ] && exit 0
    exit 1
fi
dir=build-fuzz
# A build folder configured with another compiler starts afresh.
if [ -f "$dir/CMakeCache.txt" ] && ! grep -q "^CMAKE_CXX_COMPILER:[A-Z]*=$(command -v "$cxx")\$" "$dir/CMakeCache.txt"; then
    rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
fi
mkdir -p "$dir"
# Line tables only: a crash's stack still shows files and lines, and the
# targets, each linking the libraries whole, stay small.
cmake -S . -B "$dir" -G Ninja -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" -DQURO_FUZZ=ON \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
    >"$dir/configure.log" 2>&1 ||
    { cat "$dir/configure.log"; exit 1; }
if ! grep -q "^QURO_HAVE_LIBFUZZER:INTERNAL=1" "$dir/CMakeCache.txt"; then
    echo "fuzz: $cxx cannot link 32-bit libFuzzer programs (see $dir/configure.log)"
    [ -n "$QURO_FUZZ_OPTIONAL" ] && exit 0
    exit 1
fi
# QURO_FUZZ_JOBS sets the build's parallel jobs (at most 4 by default, as
# the fuzz build shares a developer's machine).
jobs=$(nproc)
[ "$jobs" -gt 4 ] && jobs=4
[ -n "$QURO_FUZZ_JOBS" ] && jobs=$QURO_FUZZ_JOBS
cmake --build "$dir" -j "$jobs" --target fuzz

rm -rf "$dir/seeds"
"$dir/fuzz/mkfuzzcorpus" "$dir/seeds"
if [ $# -eq 0 ]; then
    set -- $(cd "$dir/fuzz" && ls fuzz_* | sed 's/^fuzz_//')
fi

# The sanitizer's quarantine would look like growing memory to libFuzzer.
export ASAN_OPTIONS=quarantine_size_mb=0:detect_leaks=0:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1
# One process runs for at most a minute: the kernel stand-in's virtual clock
# stops a process after six virtual hours, which the disc target's drive
# delays reach within minutes.  Later runs start from the grown corpus.
SLICE=60
failed=""
for t in "$@"; do
    exe="$dir/fuzz/fuzz_$t"
    [ -x "$exe" ] || { echo "fuzz: no target $t"; failed="$failed $t"; continue; }
    mkdir -p "$dir/corpus/$t" "$dir/crashes/$t" "$dir/logs" "$dir/seeds/$t"
    # Disc images need room for a volume; other inputs stay small.
    case "$t" in cdvd) maxlen=262144 ;; *) maxlen=65536 ;; esac
    log="$dir/logs/$t.log"
    : >"$log"
    echo "== fuzz_$t"
    left=$seconds
    while :; do
        # Replaying (0 seconds) reads the kept corpus; fuzzing adds to it.
        if [ "$seconds" -eq 0 ]; then run="-runs=0"; else
            slice=$left
            [ "$slice" -gt $SLICE ] && slice=$SLICE
            run="-max_total_time=$slice"
            left=$((left - slice))
        fi
        # The game's messages (standard output) are dropped; failures are
        # reported on standard error.
        if ! "$exe" -timeout=20 -max_len=$maxlen -close_fd_mask=1 -print_final_stats=1 -artifact_prefix="$dir/crashes/$t/" \
            $QURO_FUZZ_FLAGS "$run" "$dir/corpus/$t" "$dir/seeds/$t" >>"$log" 2>&1; then
            failed="$failed $t"
            tail -40 "$log"
            break
        fi
        [ "$left" -le 0 ] && break
    done
    awk -F: '/^stat::number_of_executed_units/ { n += $4 } /^stat::new_units_added/ { u += $4 }
             END { printf "inputs run: %d, new in the corpus: %d\n", n, u }' "$log"
done
if [ -n "$failed" ]; then
    echo "fuzz: failures in:$failed (inputs in $dir/crashes/)"
    exit 1
fi
echo "fuzz: no failures"
