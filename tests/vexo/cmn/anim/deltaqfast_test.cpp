#include "vexo/include/cmn/vexo/anim/deltaqfast.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "tests/vexo/cmn/anim/deltaqfastref.h"
#include "tests/vexo/cmn/anim/deltawalk.h"
#include "tools/lib/deltaqfastwriter.h"
#include "tools/lib/deltaqwriter.h"
#include "vexo/include/cmn/vexo/anim/deltaq.h"
#include "vexo/include/cmn/vexo/anim/skeleton.h"

namespace {
using namespace VEXOAnim;
using deltawalk::Placed;
using deltawalk::randomSource;

struct DeltaQFastTest : deltawalk::ChannelTest {
    static FnDeltaQFast *make(Placed &p) { return Make<FnDeltaQFast>(p, AnimTypeId::FnDeltaQFast); }
    static COORD4 rotation(FnAnim *anim, float t, int bone, const BoneMask *mask = nullptr) {
        std::vector<float> pose(12 * 64, 7.0f);
        anim->EvalSQT(t, pose.data(), mask);
        COORD4 q;
        memcpy(&q, &pose[12 * bone + 4], 16);
        return q;
    }
};

// With the switch off every sample the channel holds is its group's full
// sample with the rows up to it summed in order, exactly as a decode afresh
// sums them, so the two agree bit for bit.  With the switch on, rows
// subtracted going back leave rounding behind: over 360,000 bone
// evaluations the largest difference of a pose float was 1.2e-7 (one step
// of a float near 1), and the walks are held to 1e-6.
constexpr float BOUND = 1e-6f;

TEST_F(DeltaQFastTest, RandomWalksMatchAFreshDecode) {
    for (bool toggle : {false, true}) {
        std::mt19937 rng(toggle ? 4321 : 8765);
        for (int record = 0; record < 40; ++record) {
            const DELTAQSOURCE source = randomSource(rng);
            Placed placed(DELTAQFASTWRITER_encode(source));
            FnDeltaQFast *anim = make(placed);
            const deltaqfastref::DeltaQFast ref(placed.bytes());
            ASSERT_TRUE(FnDeltaQFast::CheckRecord(placed.map(), 64, placed.bytes(), placed.end()));
            SCOPED_TRACE(testing::Message() << "toggle " << toggle << " record " << record << " " << deltawalk::shape(source));
            deltawalk::WalkOptions o;
            o.toggleSwitch = toggle;
            o.bound = toggle ? BOUND : 0;
            deltawalk::Walk(anim, ref, rng, o);
            if (HasFatalFailure()) return;
            MemoryPoolManager::ReleaseFnAnim(anim);
        }
    }
}

TEST_F(DeltaQFastTest, FullAndDeltaSamplesUnquantiseEveryComponent) {
    COORD4 q;
    DeltaQFastPhysical{0x1234, 0x8000, 0xfff0}.UnQuantize(q);
    const float c12 = 2.0f / 4095;
    EXPECT_FLOAT_EQ(q.x, 291 * c12 - 1);
    EXPECT_FLOAT_EQ(q.y, 2048 * c12 - 1);
    EXPECT_FLOAT_EQ(q.z, 1.0f);
    EXPECT_FLOAT_EQ(q.w, 1024 * c12 - 1);
    DeltaQFastPhysical{0, 0, 0}.UnQuantize(q);
    EXPECT_EQ(q.x, -1.0f);
    EXPECT_EQ(q.w, -1.0f);

    // One delta row 0x81, 0x42, 0xff on a bone whose minima are -1 and ranges 2.
    std::mt19937 rng(1);
    Placed placed(DELTAQFASTWRITER_encode(randomSource(rng, 1, 0, 1, 2, false)));
    uint8_t *r = placed.bytes();
    for (int c = 0; c < 4; ++c) memcpy(r + 18 + 2 * c, "\x00\x00", 2), memcpy(r + 26 + 2 * c, "\xff\xff", 2);
    memcpy(r + 34, "\x00\x00\x00\x00\x00\x00\x81\x42\xff", 9);  // full sample all -1, then the row
    FnDeltaQFast *anim = make(placed);
    COORD4 next = rotation(anim, 1, 1);
    const float c16 = 2.0f / 65535, c6 = 1.0f / 63;
    EXPECT_NEAR(next.x, -1 + (-1 + 65535 * c16 * (32 * c6)), 1e-5f);
    EXPECT_NEAR(next.y, -1 + (-1 + 65535 * c16 * (16 * c6)), 1e-5f);
    EXPECT_NEAR(next.z, -1 + (-1 + 65535 * c16 * (63 * c6)), 1e-5f);
    EXPECT_NEAR(next.w, -1 + (-1 + 65535 * c16 * (27 * c6)), 1e-5f);
    MemoryPoolManager::ReleaseFnAnim(anim);
}

TEST_F(DeltaQFastTest, ForwardPlayExchangesTheBuffersAndStepsBackByCopy) {
    std::mt19937 rng(2);
    Placed placed(DELTAQFASTWRITER_encode(randomSource(rng, 2, 0, 3, 16, false)));
    FnDeltaQFast *anim = make(placed);
    deltaqfastref::DeltaQFast ref(placed.bytes());
    rotation(anim, 0, 1);
    COORD4 half = rotation(anim, 0.5f, 1);  // B decoded as sample 1
    COORD4 one = rotation(anim, 1, 1);       // A and B exchanged, nothing summed
    COORD4 expect = ref.full[0][0];
    const COORD4 &d = ref.deltas[0][0];
    expect = COORD4{expect.x + d.x, expect.y + d.y, expect.z + d.z, expect.w + d.w};
    EXPECT_EQ(memcmp(&one, &expect, 16), 0);
    EXPECT_NEAR(half.x, (ref.full[0][0].x + expect.x) / 2, 1e-6f);  // not renormalised
    rotation(anim, 1.5f, 1);
    // From sample 6 back to 5: B gets sample 6 by copy, so 5.5 blends 5 with it.
    COORD4 six = rotation(anim, 6, 1), five = rotation(anim, 5, 1), mid = rotation(anim, 5.5f, 1);
    EXPECT_EQ(mid.x, five.x + (six.x - five.x) * 0.5f);
    MemoryPoolManager::ReleaseFnAnim(anim);
}

// Going back one sample after an exchange exchanges the buffers again: 5
// after 6 is the sample decoded for 5.5, not 6 with a row taken off, so with
// the switch on the whole walk is bit for bit a decode afresh.
TEST_F(DeltaQFastTest, ExchangedBuffersKeepBothSamples) {
    std::mt19937 rng(6);
    Placed placed(DELTAQFASTWRITER_encode(randomSource(rng, 6, 0, 3, 16, false)));
    FnDeltaQFast *anim = make(placed);
    const deltaqfastref::DeltaQFast ref(placed.bytes());
    for (float t : {2.0f, 3.0f, 4.0f, 5.5f, 6.0f, 5.0f, 6.0f, 5.0f}) {
        std::vector<float> want(12 * 64, 7.0f), got(12 * 64, 7.0f);
        ref.Eval(t, nullptr, true, want.data());
        anim->EvalSQT(t, got.data(), nullptr);
        EXPECT_EQ(memcmp(got.data(), want.data(), 4 * got.size()), 0) << t;
    }
    MemoryPoolManager::ReleaseFnAnim(anim);
}

// The min/range array takes 32 bytes a bone from one pool block, and pool
// blocks stop below 4,096 bytes: 127 animated bones play, 128 are refused by
// the check (the general channel plays them).
TEST_F(DeltaQFastTest, AtMost127AnimatedBonesPlay) {
    for (int nb : {127, 128}) {
        std::mt19937 rng(static_cast<unsigned>(nb));
        const DELTAQSOURCE source = randomSource(rng, nb, 0, 1, 4, false);  // bones up to 2 nb - 1
        Placed fast(DELTAQFASTWRITER_encode(source)), general(DELTAQWRITER_encode(source));
        EXPECT_EQ(FnDeltaQFast::CheckRecord(fast.map(), 256, fast.bytes(), fast.end()), nb <= 127) << nb;
        EXPECT_TRUE(FnDeltaQ::CheckRecord(general.map(), 256, general.bytes(), general.end())) << nb;
        auto *playsFast = make(fast);
        auto *playsGeneral = Make<FnDeltaQ>(general, AnimTypeId::FnDeltaQ);
        for (FnAnim *anim : {static_cast<FnAnim *>(playsFast), static_cast<FnAnim *>(playsGeneral)}) {
            std::vector<float> pose(12 * 256, 7.0f);
            bool played = anim->EvalSQT(1.5f, pose.data(), nullptr);
            int written = 0;
            for (float v : pose) written += v != 7.0f;
            bool expect = anim == playsGeneral || nb <= 127;
            EXPECT_EQ(played, expect) << nb;
            EXPECT_EQ(written, expect ? 4 * nb : 0) << nb;
            MemoryPoolManager::ReleaseFnAnim(anim);
        }
    }
}

TEST_F(DeltaQFastTest, HalfwayBetweenRotationsNinetyDegreesApartIsShorter) {
    DELTAQSOURCE s;
    s.bones = {0};
    float h = std::sqrt(0.5f);
    s.samples = {{DELTAQUAT{0, 0, 0, 1}}, {DELTAQUAT{h, 0, 0, h}}};
    Placed placed(DELTAQFASTWRITER_encode(s));
    FnDeltaQFast *anim = make(placed);
    COORD4 q = rotation(anim, 0.5f, 0);
    EXPECT_NEAR(std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w), 0.924f, 0.01f);
    MemoryPoolManager::ReleaseFnAnim(anim);
}

TEST_F(DeltaQFastTest, TheSameMaskKeepsTheDecodeStateAnotherRestarts) {
    std::mt19937 rng(3);
    Placed placed(DELTAQFASTWRITER_encode(randomSource(rng, 3, 1, 3, 8, false)));
    FnDeltaQFast *anim = make(placed);
    deltaqfastref::DeltaQFast ref(placed.bytes());
    BoneMask one(true), two(true);
    // Bits of a kept mask object changed between uses: the bone that was
    // outside is decoded from a buffer that was never stepped.
    one.SetBone(3, false);
    rotation(anim, 0, 3, &one);
    rotation(anim, 3, 3, &one);
    one.SetBone(3, true);
    COORD4 stale = rotation(anim, 4, 3, &one);
    COORD4 fresh = rotation(anim, 4, 3, &two);  // another object: restarts
    std::vector<float> want(12 * 64, 7.0f);
    ref.Eval(4, nullptr, true, want.data());
    EXPECT_EQ(memcmp(&fresh, &want[12 * 3 + 4], 16), 0);
    EXPECT_NE(memcmp(&stale, &fresh, 16), 0);
    MemoryPoolManager::ReleaseFnAnim(anim);
}

TEST_F(DeltaQFastTest, CheckRefusesBadRecords) {
    struct Case {
        const char *what;
        int offset;
        uint8_t value;
        int bones;
        bool good;
    } cases[] = {
        {"sound", 0, 18, 64, true},
        {"bone beyond the skeleton", 0, 18, 5, false},
        {"no samples", 4, 0, 64, false},
        {"samples beyond the record", 4, 99, 64, false},
        {"group shift of 32", 16, 32, 64, false},
        // Sample data at 18 + 3 x 16, two groups of 46 bytes and a last one
        // of 18: the constant bone's index at 176.
        {"constant bone beyond the skeleton", 176, 64, 64, false},
    };
    for (const Case &c : cases) {
        std::mt19937 rng(4);
        Placed placed(DELTAQFASTWRITER_encode(randomSource(rng, 3, 1, 2, 9, false)));
        placed.bytes()[c.offset] = c.value;
        FnDeltaQFast *anim = make(placed);
        EXPECT_EQ(FnDeltaQFast::CheckRecord(placed.map(), c.bones, placed.bytes(), placed.end()), c.good) << c.what;
        MemoryPoolManager::ReleaseFnAnim(anim);
    }
}
}  // namespace
