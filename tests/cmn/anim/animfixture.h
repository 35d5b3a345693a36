// Test support for the sequence table: a motion world with analytic
// animations registered and tables built by the sequence-table writer.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "cmn/src/anim/animseq.h"
#include "core/calllog.h"
#include "tests/cmn/mo/mofixture.h"
#include "tools/lib/animlistwriter.h"

inline ANIMLISTANIM ANIMFIXTURE_anim(const char *name, int16_t first, int16_t last, int16_t offset = 0,
                                     int16_t blend = 0, float rate = 1.0f) {
    ANIMLISTANIM a;
    a.name = name, a.first = first, a.last = last, a.offset = offset, a.blend = blend, a.rate = rate;
    return a;
}

inline ANIMLISTSEQ ANIMFIXTURE_seq(const char *name, uint16_t type, std::vector<ANIMLISTANIM> anims,
                                   std::vector<ANIMLISTTAG> tags = {}, uint32_t flags = 0) {
    ANIMLISTSEQ s;
    s.name = name, s.type = type, s.flags = flags, s.anims = std::move(anims), s.tags = std::move(tags);
    return s;
}

class SequenceTableTest : public MotionWorld {
protected:
    void SetUp() override {
        MotionWorld::SetUp();
        CALLLOG_clear();
        SequenceTable = ANIMSEQUENCE_TABLE{};
        // Reference ids outlive ANIMSEQUENCE_free, so they are set back to -1 here; otherwise a
        // name bound by one test would still carry its id into the next.
        for (ANIMSEQUENCE_REFERENCE_ITEM *r = seqReferences; r < seqReferences + seqReferenceCount; r++) r->id = -1;
    }
    void TearDown() override {
        // The table goes first, because its sequences hold pointers to the animations of the
        // motion world that is torn down next.
        ANIMSEQUENCE_free();
        MotionWorld::TearDown();
    }
    static std::vector<uint8_t> bytes(const ANIMLIST &list) {
        std::vector<uint8_t> out;
        // EXPECT rather than ASSERT, since a fatal assertion cannot return from a function that
        // has a result.
        EXPECT_EQ(ANIMLISTWRITER_build(list, out), 1);
        return out;
    }
    static int32_t load(const std::vector<uint8_t> &image) {
        return ANIMSEQUENCE_loadImage(image.data(), static_cast<int32_t>(image.size()));
    }
    // The built bytes die at the end of this statement, so tests that read the table later rely on
    // the loader keeping nothing that points into them.
    static int32_t load(const ANIMLIST &list) { return load(bytes(list)); }
};
