// Fuzz target of the dribbling code's reads of the sequence table: the
// input is a sequence-table image; once loaded, the branch table is built
// from it and every dribble sequence's touch searches, branch candidates
// and unbent warp path are walked from a few ticks.  Seeds: a small table
// with looping and empty dribble sequences, and the demo's.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/ptask/attack/dribble.h"
#include "cmn/src/ai/ptask/attack/dribblebranch.h"
#include "cmn/src/ai/ptask/attack/dribblestate.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/mo/moworld.h"
#include "core/mem.h"
#include "fuzz/support/fuzzenv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    [[maybe_unused]] static const bool ready = FUZZ_setup(MEM_initsize(16 << 20) > 0, "memory class 0");
    if (size > (1u << 20)) return 0;
    static bool world = false;
    if (!world) {
        MO_init(0, 4, 0);
        FUZZ_setup(pMo && pMo->anims, "the motion world");
        world = true;
    }
    std::vector<uint8_t> image(data, data + size);
    if (!ANIMSEQUENCE_loadImage(image.data(), static_cast<int32_t>(image.size()))) return 0;
    DRIBBLE_init();
    PLAYER &p = MEM_Players[0];
    std::memset(p.taskLocal, 0, sizeof p.taskLocal);
    DRIBBLESTATE *s = DRIBBLE_state(&p);
    volatile int32_t sum = 0;
    const int32_t at[3] = {0, 0, 0};
    for (int32_t id = 0; id < SequenceTable.count; id++) {
        ANIMSEQUENCE *q = ANIMSEQUENCE_getSequence(id);
        if (q->type != 12) continue;
        const int32_t length = ANIMSEQUENCE_getSequenceTime(q);
        for (int32_t from : {-1, 0, length / 2, length}) {
            for (int32_t skip : {0, 3}) {
                int32_t offset = 0, tick = 0, point[3], pos[3], facing = 0;
                sum = sum + REALDRIBBLE_setupNextTouch(nullptr, q, from, at, 0, skip, skip & 1, &offset, &tick, point,
                                                       pos, &facing);
            }
            int32_t d = 0, a = 0;
            sum = sum + DRIBBLE_getDistAngleToNextTouch(q, from, 0, &d, &a);
            ANIMSEQUENCE *result = nullptr;
            int32_t blend = -1;
            sum = sum + DRIBBLE_findBestBranchAnim(q, 0x2, 0, 0, 0, from, 8, 100, 0, &result, &blend, 1, 0, 0);
        }
        s->warp.sequence = q;
        s->warp.duration = 1000;
        s->warp.startTick = length;
        float out[3];
        int32_t facing = 0;
        DRIBBLE_pathWarpFunction(out, &s->warp, &facing, 1.0f);
        sum = sum + facing;
    }
    DRIBBLE_purge();
    ANIMSEQUENCE_free();
    return 0;
}
