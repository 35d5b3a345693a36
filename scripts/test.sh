#!/bin/sh
# Builds the normal and the sanitizer configuration and runs every test in
# both (the sanitizer tree's include the fuzz targets' replay of their seeds;
# scripts/fuzz.sh fuzzes); checks the demonstration match optimised for
# release and unoptimised.
# A configuration's tests run while the next one builds (their output is
# kept in a log and shown once they end), so the cores stay busy.
set -e
cd "$(dirname "$0")/.."
./scripts/setup.sh
JOBS=$(nproc)
logs=build-logs
rm -rf "$logs"
mkdir -p "$logs"

# Runs the tests of a build folder in the background; its status goes to
# $logs/<folder>.rc.
start_tests() {
    (
        if ASAN_OPTIONS=detect_leaks=0:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
            ctest --test-dir "$1" -j "$JOBS" --output-on-failure >"$logs/$1.log" 2>&1; then
            echo 0 >"$logs/$1.rc"
        else
            echo 1 >"$logs/$1.rc"
        fi
    ) &
}
# Waits for the tests of a build folder and shows their output.
finish_tests() {
    while [ ! -f "$logs/$1.rc" ]; do sleep 2; done
    echo "== tests: $1"
    cat "$logs/$1.log"
    [ "$(cat "$logs/$1.rc")" = 0 ]
}

status=0
# What each part took and how it ended, printed last (the end of the output is
# what a CI log shows first).
began=$(date +%s)
summary=""
note() {
    summary="$summary
== $1: $2 at $(($(date +%s) - began)) s"
    [ "$2" = ok ] || status=1
}
# Line tables are all the debug information a test run needs (a failure's
# stack shows files and lines): with full debug information the two build
# trees took tens of gigabytes, every test linking the libraries whole.
lines="-O2 -g1 -DNDEBUG"
for cfg in build build-asan; do
    if [ "$cfg" = build-asan ]; then extra="-DQURO_SANITIZE=ON"; else extra="-DQURO_BENCH_IN_ALL=OFF"; fi
    cmake -S . -B "$cfg" -G Ninja $extra -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$lines" \
        -DCMAKE_C_FLAGS_RELWITHDEBINFO="$lines" >/dev/null
    echo "== build: $cfg"
    cmake --build "$cfg" -j "$JOBS"
    note "build $cfg" ok
    start_tests "$cfg"
    # The benchmark (built, not run) links beside the normal tree's tests.
    if [ "$cfg" = build ]; then
        (
            if ! grep -q "quro_bench" build/build.ninja || cmake --build build -j "$JOBS" --target quro_bench; then
                echo 0 >"$logs/bench.rc"
            else
                echo 1 >"$logs/bench.rc"
            fi
        ) >"$logs/bench.log" 2>&1 &
    fi
done

# While the sanitizer's tests run: an optimised Release build (-O3, the
# game's link-time optimisation) of the demonstration match test alone, in
# the background; then an unoptimised build of the same test.  Both check
# the same golden digests: the match does not depend on the optimisation
# level.
(
    if cmake -S . -B build-O3 -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null &&
        cmake --build build-O3 -j "$JOBS" --target cmn_ai_api_demomatch_test &&
        ctest --test-dir build-O3 -R '/demomatch_test$' --output-on-failure; then
        echo 0 >"$logs/build-O3.rc"
    else
        echo 1 >"$logs/build-O3.rc"
    fi
) >"$logs/build-O3.log" 2>&1 &
cmake -S . -B build-O0 -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g1" \
    -DCMAKE_C_FLAGS_DEBUG="-O0 -g1" >/dev/null
cmake --build build-O0 -j "$JOBS" --target cmn_ai_api_demomatch_test
echo "== tests: build-O0 (the demonstration match only)"
if ctest --test-dir build-O0 -R '/demomatch_test$' --output-on-failure; then
    note "tests build-O0" ok
else
    note "tests build-O0" FAILED
fi

while [ ! -f "$logs/bench.rc" ]; do sleep 2; done
if [ "$(cat "$logs/bench.rc")" = 0 ]; then
    note "build the benchmark" ok
else
    cat "$logs/bench.log"
    note "build the benchmark" FAILED
fi
for cfg in build-O3 build build-asan; do
    if finish_tests "$cfg"; then note "tests $cfg" ok; else note "tests $cfg" FAILED; fi
done
echo "$summary"
exit $status
