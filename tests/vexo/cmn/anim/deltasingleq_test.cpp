/*
 * Plays encoded single-axis rotation records through FnDeltaSingleQ and compares the poses with a
 * reference decoder, with hand-worked quaternions or with a second channel. A test builds a
 * source, encodes it, places it in memory and binds a pool channel to it; where exact codes
 * matter, the placed bytes are patched before the first evaluation. The placed record has to
 * outlive the channel and the reference, as both work on its memory. Channels go back to the pool
 * before the fixture shuts the animation system down.
 */
#include "vexo/include/cmn/vexo/anim/deltasingleq.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "tests/vexo/cmn/anim/deltasingleqref.h"
#include "tests/vexo/cmn/anim/deltawalk.h"
#include "tests/vexo/cmn/support/vexoenv.h"
#include "tools/lib/deltasingleqwriter.h"
#include "vexo/include/cmn/vexo/anim/animsystem.h"

namespace {
using namespace VEXOAnim;

using deltawalk::Placed;

// Bones get the odd numbers 1, 3, 5 and so on, so even slots in the pose should stay untouched.
// The same generator state and arguments give the same source.
DELTASINGLEQSOURCE randomSource(std::mt19937 &rng, int nb, int k, int n, bool keyed) {
    std::uniform_real_distribution<float> any(-3, 3), step(-0.1f, 0.1f);
    DELTASINGLEQSOURCE s;
    s.groupShift = static_cast<uint8_t>(k);
    std::vector<float> angles;
    for (int i = 0; i < nb; ++i) {
        // Axis codes run from 0 to 3, so the out-of-range 3 is covered too. Braces fix the order
        // of the random draws from left to right.
        s.bones.push_back(DELTASINGLEQBONE{static_cast<uint8_t>(2 * i + 1), static_cast<uint16_t>(rng() % 4), any(rng),
                                           any(rng)});
        angles.push_back(any(rng));
    }
    for (int j = 0; j < n; ++j) {
        // Stored before stepping, so sample 0 holds the starting angles; later samples move by at
        // most about 0.1 radian each.
        s.angles.push_back(angles);
        for (float &a : angles) a += step(rng);
    }
    uint16_t t = 0;
    // Times rise by 1 to 3 and start at 1 or more, so no two are equal and the weight between
    // samples never divides by zero. Sample 0 gets no entry: n samples have n - 1 key times.
    for (int j = 1; keyed && j < n; ++j) s.keyTimes.push_back(t = static_cast<uint16_t>(t + 1 + rng() % 3));
    return s;
}

struct DeltaSingleQTest : deltawalk::ChannelTest {
    static FnDeltaSingleQ *make(Placed &p) { return Make<FnDeltaSingleQ>(p, AnimTypeId::FnDeltaSingleQ); }
    // Evaluates the whole pose without a mask and picks out the bone's four rotation floats, which
    // start at float 4 of its 12.
    static COORD4 rotation(FnAnim *anim, float t, int bone) {
        std::vector<float> pose(12 * 64, 7.0f);
        anim->EvalSQT(t, pose.data(), nullptr);
        COORD4 q;
        memcpy(&q, &pose[12 * bone + 4], 16);
        return q;
    }
};

TEST_F(DeltaSingleQTest, RandomWalksMatchTheReferenceBitForBit) {
    std::mt19937 rng(77);
    for (int record = 0; record < 40; ++record) {
        // k = 0 makes groups of a single sample with no deltas, and n is often no multiple of the
        // group size, which leaves a short last group. Key times need at least two samples.
        int nb = 1 + static_cast<int>(rng() % 6), k = static_cast<int>(rng() % 4), n = 1 + static_cast<int>(rng() % 30);
        bool keyed = n >= 2 && rng() % 2;
        Placed placed(DELTASINGLEQWRITER_encode(randomSource(rng, nb, k, n, keyed)));
        FnDeltaSingleQ *anim = make(placed);
        deltasingleqref::DeltaSingleQ ref(placed.bytes());
        ASSERT_TRUE(FnDeltaSingleQ::CheckRecord(placed.map(), 64, placed.bytes(), placed.end()));
        SCOPED_TRACE(testing::Message() << "record " << record << " nb " << nb << " k " << k << " n " << n);
        deltawalk::Walk(anim, ref, rng);
        // A failed ASSERT inside Walk returns from Walk only, so the loop has to stop here itself.
        if (HasFatalFailure()) return;
        MemoryPoolManager::ReleaseFnAnim(anim);
    }
}

TEST_F(DeltaSingleQTest, FixedAnglesSpanMinusPiToPi) {
    // One code step is 2 pi / 65535, and no code is exactly 0: 32767 and 32768 lie half a step, pi
    // / 65535, on either side of it.
    struct Case {
        uint16_t q;
        double radians;
    } cases[] = {{0, -M_PI}, {65535, M_PI}, {32767, -M_PI / 65535}, {32768, M_PI / 65535}};
    for (const Case &c : cases) {
        std::mt19937 rng(1);
        // A single sample in a group of one: no delta or key time can affect the result.
        DELTASINGLEQSOURCE s = randomSource(rng, 1, 0, 1, false);
        s.bones[0].axis = 2;
        s.angles = {{0.0f}};
        Placed placed(DELTASINGLEQWRITER_encode(s));
        memcpy(placed.bytes() + 16, &c.q, 2);                     // A about x
        memcpy(placed.bytes() + 18, "\x00\x80", 2);               // B about y, just above 0
        // The bone entry is 14 bytes, so the full sample follows it. Byte 255 decodes to 255 * 2 /
        // 255 - 1 = 1 for both z and w, giving a quaternion of length sqrt(2) that must come
        // through unscaled.
        placed.bytes()[16 + 14] = 255, placed.bytes()[16 + 15] = 255;  // q = (0, 0, 1, 1)
        FnDeltaSingleQ *anim = make(placed);
        COORD4 got = rotation(anim, 0, 1);
        COORD4 pre = QuatEuler(static_cast<float>(c.radians), static_cast<float>(M_PI / 65535), 0), want;
        QuatMultQxZ(pre, COORD4{0, 0, 1, 1}, want);
        EXPECT_NEAR(got.x, want.x, 1e-6) << c.q;
        EXPECT_NEAR(got.w, want.w, 1e-6) << c.q;
        MemoryPoolManager::ReleaseFnAnim(anim);
    }
}

TEST_F(DeltaSingleQTest, FullBytesAndANibbleDeltaOnAYBone) {
    std::mt19937 rng(2);
    DELTASINGLEQSOURCE s = randomSource(rng, 1, 1, 2, false);
    s.bones[0] = DELTASINGLEQBONE{1, 1, 0, 0};
    Placed placed(DELTASINGLEQWRITER_encode(s));
    // With one bone and k = 1 the group is two bytes of full sample, axis then w, and one delta
    // byte.
    uint8_t *e = placed.bytes() + 16, *group = e + 14;
    memcpy(e, "\x00\x80\x00\x80", 4);  // both fixed angles just above 0
    // The full sample becomes y = 1, w = -1. In the delta byte the high nibble 15 adds the minimum
    // and the whole range to y, and the low nibble 0 adds just the minimum to w.
    group[0] = 255, group[1] = 0, group[2] = 0xf0;
    FnDeltaSingleQ *anim = make(placed);
    COORD4 full = rotation(anim, 0, 1);
    EXPECT_NEAR(full.x, 0.0f, 1e-4f);
    EXPECT_NEAR(full.y, 1.0f, 1e-4f);
    EXPECT_NEAR(full.z, 0.0f, 1e-4f);
    EXPECT_NEAR(full.w, -1.0f, 1e-4f);  // not renormalised
    const float c16 = 2.0f / 65535;
    uint16_t minAxis, minW, rangeAxis;
    // The writer chose these bounds, so the expected sums are built from what the record holds.
    memcpy(&minAxis, e + 4, 2), memcpy(&minW, e + 6, 2), memcpy(&rangeAxis, e + 8, 2);
    COORD4 next = rotation(anim, 1, 1);
    EXPECT_NEAR(next.y, 1.0f + (minAxis * c16 - 1) + rangeAxis * c16, 1e-4f);
    EXPECT_NEAR(next.w, -1.0f + (minW * c16 - 1), 1e-4f);
    MemoryPoolManager::ReleaseFnAnim(anim);
}

TEST_F(DeltaSingleQTest, AxisThreeActsAsZAndGoingBackRestarts) {
    std::mt19937 rng(3);
    // Eight samples with k = 3 form one group, so all the times below are reached through its
    // delta rows.
    DELTASINGLEQSOURCE s = randomSource(rng, 2, 3, 8, false);
    s.bones[0].axis = 2;
    Placed z(DELTASINGLEQWRITER_encode(s)), three(DELTASINGLEQWRITER_encode(s));
    // Byte 12 of the first bone's entry is its axis code. The two records come from the same
    // source, so their rotations may differ only through this byte.
    three.bytes()[16 + 12] = 3;
    FnDeltaSingleQ *a = make(z), *b = make(three), *fresh = make(z);
    for (float t : {0.0f, 2.5f, 5.0f, 4.0f, 7.25f}) {
        COORD4 qa = rotation(a, t, 1), qb = rotation(b, t, 1);
        EXPECT_EQ(memcmp(&qa, &qb, 16), 0) << t;
    }
    COORD4 back = rotation(a, 4, 1), direct = rotation(fresh, 4, 1);  // a was last at 4 too
    // Stepping on to 5 makes the next evaluation at 4 a move back by one sample. It must equal,
    // bit for bit, the channel that was evaluated once and directly at 4.
    rotation(a, 5, 1);
    back = rotation(a, 4, 1);
    EXPECT_EQ(memcmp(&back, &direct, 16), 0);
    for (FnAnim *anim : {a, b, fresh}) MemoryPoolManager::ReleaseFnAnim(anim);
}

TEST_F(DeltaSingleQTest, WithoutAnimatedBonesNothingIsWritten) {
    DELTASINGLEQSOURCE s;
    // Three samples without any angles: the record has a length but no bone to write. The
    // evaluation still reports success, and the 7.0 fill would reveal a stray write.
    s.angles.assign(3, {});
    Placed placed(DELTASINGLEQWRITER_encode(s));
    FnDeltaSingleQ *anim = make(placed);
    std::vector<float> pose(12 * 64, 7.0f);
    EXPECT_TRUE(anim->EvalSQT(1, pose.data(), nullptr));
    for (float v : pose) EXPECT_EQ(v, 7.0f);
    MemoryPoolManager::ReleaseFnAnim(anim);
}

TEST_F(DeltaSingleQTest, CompositionOfTheThreeAxesIsTheEulerRotation) {
    float ax = 0.7f, ay = -1.3f, az = 2.1f;
    COORD4 out;
    // Each factor is a half-angle quaternion about one axis. The angles differ in size and sign so
    // that a swapped axis or order shows, and components are compared directly, so q and -q don't
    // count as equal.
    QuatMultXxYxZ(COORD4{sinf(ax / 2), 0, 0, cosf(ax / 2)}, COORD4{0, sinf(ay / 2), 0, cosf(ay / 2)},
                  COORD4{0, 0, sinf(az / 2), cosf(az / 2)}, out);
    COORD4 e = QuatEuler(ax, ay, az);
    for (int c = 0; c < 4; ++c) EXPECT_NEAR((&out.x)[c], (&e.x)[c], 1e-6f);
}

TEST_F(DeltaSingleQTest, CheckRefusesBadRecords) {
    // Each case overwrites one byte. The first two write the same value, so only the skeleton size
    // separates them: the bones are 1 and 3, and 3 doesn't fit a skeleton of 3 bones. Offset 4 is
    // the low byte of the sample count and offset 7 the group shift.
    struct Case {
        const char *what;
        int offset;
        uint8_t value;
        int bones;
        bool good;
    } cases[] = {
        {"sound", 0, 17 + 2, 64, true},
        {"bone beyond the skeleton", 0, 19, 3, false},
        {"no samples", 4, 0, 64, false},
        {"samples beyond the record", 4, 99, 64, false},
        {"group shift of 40", 7, 40, 64, false},
    };
    for (const Case &c : cases) {
        // Seeded anew for each case, so they all start from the same record.
        std::mt19937 rng(4);
        Placed placed(DELTASINGLEQWRITER_encode(randomSource(rng, 2, 2, 9, false)));
        placed.bytes()[c.offset] = c.value;
        FnDeltaSingleQ *anim = make(placed);
        EXPECT_EQ(FnDeltaSingleQ::CheckRecord(placed.map(), c.bones, placed.bytes(), placed.end()), c.good) << c.what;
        MemoryPoolManager::ReleaseFnAnim(anim);
    }
}
}  // namespace
