#!/bin/sh
# The soak run: short demonstration matches of two computer sides (ten
# seconds a half, as the "SUPER_SOAK" setting plays them) one after the
# other, each after the first restarted in place on the running match
# system as that setting's restart does, under the address and
# undefined-behaviour sanitizers.  After every match the heap must validate
# and every memory class be as free at each match's start as at the first's;
# any sanitizer report stops the run.  The first argument is the
# number of matches (20 by default).  Builds only the test it runs, in
# build-asan/.  CI runs the same test with eight matches
# (the ctest entry cmn_ai_api/demomatch_soak of the sanitizer tree).
set -e
cd "$(dirname "$0")/.."
matches="${1:-20}"
./scripts/setup.sh
cmake -S . -B build-asan -G Ninja -DQURO_SANITIZE=ON >/dev/null
cmake --build build-asan -j 4 --target cmn_ai_api_demomatch_test
QURO_SOAK_MATCHES="$matches" ASAN_OPTIONS=detect_leaks=0:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
    ./build-asan/tests/cmn_ai_api_demomatch_test --gtest_filter='DemoMatch.Soak*'
echo "soak: $matches matches, heap valid and memory classes restored after each"
