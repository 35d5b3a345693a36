#!/bin/sh
# Builds the normal and the sanitizer configuration and runs every test in both.
set -e
cd "$(dirname "$0")/.."
./scripts/setup.sh
JOBS=$(nproc)
status=0
for cfg in build build-asan; do
    if [ "$cfg" = build-asan ]; then extra="-DQURO_SANITIZE=ON"; else extra=""; fi
    cmake -S . -B "$cfg" -G Ninja $extra >/dev/null
    cmake --build "$cfg" -j "$JOBS"
    echo "== tests: $cfg"
    ASAN_OPTIONS=detect_leaks=0:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
        ctest --test-dir "$cfg" -j "$JOBS" --output-on-failure || status=1
done
exit $status
