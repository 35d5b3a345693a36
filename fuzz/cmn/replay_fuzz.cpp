// Fuzz target of saved replay blocks: the input is a block (i32 delta count,
// the newest frame, the delta frames) played back as the replay menu plays
// one.  A block is either refused (nothing plays, the ring is empty) or
// plays, and stepping through all of it to the oldest frame and back stays
// inside the ring.  Seeds: a block of one unchanged-tick delta, and short
// blocks.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "cmn/src/rep/replay.h"
#include "fuzz/support/fuzzenv.h"

namespace {

bool setUp() {
    FUZZENV_start();
    return REPLAY_init(3 * REPLAY_FRAMEBYTES + 64 * REPLAY_MAXDELTABYTES, 0) == 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const bool ready = FUZZ_setup(setUp(), "replay recorder");
    (void)ready;
    if (size < REPLAY_BLOCKDELTAS) return 0;
    int32_t count;
    std::memcpy(&count, data, 4);
    REPLAY_FRAME newest;
    std::memcpy(&newest, data + 4, sizeof newest);
    const int32_t n = REPLAY_loadBuffer(&newest, data + REPLAY_BLOCKDELTAS,
                                        static_cast<int32_t>(size - REPLAY_BLOCKDELTAS), count)
                          ? REPLAY_startPlayback(nullptr, -1, 0)
                          : 0;
    if (n == 0) {
        FUZZ_check(REPLAY_playbackActive() == 0, "a refused block plays");
        return 0;
    }
    FUZZ_check(n == count + 1, "frames held differ from the block's count");
    int32_t steps = 0;
    while (!REPLAY_changeFrames(-0x10000)) FUZZ_check(++steps <= n, "stepping back does not end");
    while (!REPLAY_changeFrames(0x10000)) FUZZ_check(--steps >= -n, "stepping forward does not end");
    FUZZ_check(REPLAY_endPlayback(-1) == 1, "playback does not end");
    return 0;
}
