#!/bin/sh
# Builds the normal and the sanitizer configuration and runs every test in both.
set -e
cd "$(dirname "$0")/.."
./scripts/setup.sh
JOBS=$(nproc)
status=0
# With a fuzzing compiler installed, the fuzz targets are built and their
# seeds and kept corpus replayed once (no fuzzing here: see scripts/fuzz.sh).
if command -v clang++-14 >/dev/null 2>&1 || command -v clang++ >/dev/null 2>&1; then
    echo "== fuzz targets: replay"
    QURO_FUZZ_NOSETUP=1 QURO_FUZZ_OPTIONAL=1 ./scripts/fuzz.sh 0 || status=1
fi
for cfg in build build-asan; do
    if [ "$cfg" = build-asan ]; then extra="-DQURO_SANITIZE=ON"; else extra=""; fi
    cmake -S . -B "$cfg" -G Ninja $extra >/dev/null
    cmake --build "$cfg" -j "$JOBS"
    echo "== tests: $cfg"
    ASAN_OPTIONS=detect_leaks=0:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
        ctest --test-dir "$cfg" -j "$JOBS" --output-on-failure || status=1
done
# Determinism across optimisation levels: an unoptimised build of the
# demonstration match test alone, checked against the same golden digest.
cmake -S . -B build-O0 -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-O0 -j "$JOBS" --target cmn_ai_api_demomatch_test
echo "== tests: build-O0 (the demonstration match only)"
ctest --test-dir build-O0 -R '/demomatch_test$' --output-on-failure || status=1
exit $status
