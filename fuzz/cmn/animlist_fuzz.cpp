// Fuzz target of the sequence-table loader: the input is the file image,
// loaded over an empty motion world (the key-frame reads have their own
// target); every loaded sequence is then walked through its animations,
// secondary entries, tags, next sequence and the strings its tags point at,
// and the move-branch table is built over it and walked source by source.
// Seeds: small writer-made tables and the demo's.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "cmn/src/actor/aimove.h"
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
    std::vector<uint8_t> image(data, data + size);  // a block of its own, as a loaded file
    if (!ANIMSEQUENCE_loadImage(image.data(), static_cast<int32_t>(image.size()))) return 0;
    volatile int32_t sum = 0;
    for (int32_t id = 0; id < SequenceTable.count; id++) {
        const ANIMSEQUENCE *s = ANIMSEQUENCE_getSequence(id);
        for (int32_t i = 0; i < s->animCount; i++) sum = sum + s->anims[i].last + (s->anims[i].anim != nullptr);
        for (int32_t i = 0; i < s->secondaryCount; i++) sum = sum + s->secondaries[i].index;
        for (int32_t i = 0; i < s->tagCount; i++) {
            const ANIMSEQUENCE_TAG *t = s->tags[i];
            sum = sum + static_cast<int32_t>(t->id) + t->tick;
            if (t->kind == 5 || t->kind == 13) sum = sum + static_cast<int32_t>(std::strlen(t->s[0]));
        }
        if (s->next != ANIMSEQ_NONE) sum = sum + ANIMSEQUENCE_getSequence(s->next)->animCount;
        sum = sum + ANIMSEQUENCE_getSequenceTime(s) + s->contactHeight;
    }
    for (int32_t t = 0; t < SequenceTable.typeCount; t++)
        if (SequenceTable.types[t] != 0xFFFFFFFFu) sum = sum + ANIMSEQUENCE_getSequence(static_cast<int32_t>(SequenceTable.types[t]))->type;
    AIMOVE_init();
    for (int32_t id = 0; id < SequenceTable.count; id++)
        for (const MOVEBRANCH *r = MOVE_findFirstBranch(id); r; r = MOVE_findNextBranch(id))
            sum = sum + r->branchTick + r->dist + ANIMSEQUENCE_getSequence(r->branch)->animCount;
    AIMOVE_purge();
    ANIMSEQUENCE_free();
    return 0;
}
