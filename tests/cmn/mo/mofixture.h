// Test support for the motion system: a motion world over console memory
// and motion images built by the motion writer.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "cmn/src/mo/moworld.h"
#include "core/mem.h"
#include "tests/support/ramclass.h"
#include "tools/lib/motionwriter.h"

// A frame of a whole-body animation: root at (x, y, z), every value v.
inline MOTIONFRAME MOFIXTURE_frame(const MOTIONANIM &a, int16_t x, int16_t y, int16_t z, int16_t v) {
    MOTIONFRAME f;
    f.root[0] = x, f.root[1] = y, f.root[2] = z;
    f.values.assign(static_cast<size_t>(MOTIONWRITER_maskValues(a)), v);
    return f;
}

// An animation of n frames whose root moves dz a key along z; facing, phase
// and AI flags count the keys.
inline MOTIONANIM MOFIXTURE_walk(const char *name, int32_t n, int16_t dz, uint32_t tmask = 0x1, uint32_t rmask = 0x3) {
    MOTIONANIM a;
    a.name = name;
    a.transMask = tmask;
    a.rotMask = rmask;
    for (int32_t i = 0; i < n; i++) {
        MOTIONFRAME f = MOFIXTURE_frame(a, 0, 32, static_cast<int16_t>(i * dz), static_cast<int16_t>(100 * i));
        f.facing = static_cast<int16_t>(i), f.phase = static_cast<int16_t>(i), f.aiFlags = static_cast<int16_t>(i);
        a.frames.push_back(f);
    }
    return a;
}

class MotionWorld : public ::testing::Test {
protected:
    std::vector<void *> images;

    void SetUp() override {
        TESTRAM_init();
        Mo = MOWORLD{};
        pMo = &Mo;
        MO_init(0, 75, 0);
    }
    void TearDown() override {
        for (void *p : images) MEM_free(p);
        MO_purge();
    }
    // The image in a memory block of its own (registered images are blocks).
    void *image(const std::vector<MOTIONANIM> &anims, const std::vector<BIGMEMBER> &others = {}) {
        std::vector<uint8_t> bytes;
        EXPECT_EQ(MOTIONWRITER_build(anims, others, bytes), 1);
        return block(bytes);
    }
    void *block(const std::vector<uint8_t> &bytes) {
        void *p = MEM_alloc("moimage", static_cast<int32_t>(bytes.size()), 0);
        std::memcpy(p, bytes.data(), bytes.size());
        images.push_back(p);
        return p;
    }
    MOANIM *add(const MOTIONANIM &a) {
        MO_addAnimList(image({a}));
        return MO_locateAnim(a.name.c_str());
    }
};
