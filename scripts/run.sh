#!/bin/sh
# Builds the game, makes the demo data set with the writers in tools/ and runs
# the game on it in host mode (the data folder is the host's root; the memory
# cards live in demo-memcard).  Extra arguments go to the game's command line.
# What the preparation prints goes to the error stream, so that the standard
# output is the game's alone.
set -e
cd "$(dirname "$0")/.."
{
    ./scripts/setup.sh
    # The same configuration as the test command's normal tree, so that the
    # two share one build; only the game and the data writers are built here.
    lines="-O2 -g1 -DNDEBUG"
    cmake -S . -B build -G Ninja -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$lines" \
        -DCMAKE_C_FLAGS_RELWITHDEBINFO="$lines" >/dev/null
    cmake --build build -j "$(nproc)" --target qurodemo mkdemodata
    # The synthesised clips are kept between runs (and shared with the
    # test command's data sets), so that only the first start speaks them.
    QURO_CLIP_CACHE="$(pwd)/build-clips" ./build/tools/mkdemodata demo-data
} >&2
mkdir -p demo-memcard
# The memory cards are folders beside the demo data set, so that a save
# survives from one run to the next.
QURO_MEMCARD_ROOT="$(pwd)/demo-memcard"
export QURO_MEMCARD_ROOT
cd demo-data
QURO_HOST_ROOT="$(pwd)" exec ../build/ps2/qurodemo -h "$@"
