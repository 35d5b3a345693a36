#include "vexo/include/cmn/vexo/anim/deltaq.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "tests/vexo/cmn/anim/deltaqref.h"
#include "tests/vexo/cmn/anim/deltawalk.h"
#include "tests/vexo/cmn/support/vexoenv.h"
#include "tools/lib/deltaqfastwriter.h"
#include "tools/lib/deltaqwriter.h"
#include "vexo/include/cmn/vexo/anim/deltaqfast.h"
#include "vexo/include/cmn/vexo/anim/animsystem.h"
#include "vexo/include/cmn/vexo/anim/skeleton.h"

namespace {
using namespace VEXOAnim;
using deltawalk::Placed;
using deltawalk::randomSource;
using deltawalk::unit;

struct DeltaQTest : deltawalk::ChannelTest {
    static FnDeltaQ *make(Placed &p) { return Make<FnDeltaQ>(p, AnimTypeId::FnDeltaQ); }
    // The pose after one evaluation; floats not written stay 7.
    static std::vector<float> pose(FnDeltaQ *anim, float t, const BoneMask *mask = nullptr) {
        std::vector<float> out(12 * 64, 7.0f);
        anim->EvalSQT(t, out.data(), mask);
        return out;
    }
    static COORD4 rotation(const std::vector<float> &pose, int bone) {
        COORD4 q;
        memcpy(&q, &pose[12 * bone + 4], 16);
        return q;
    }
};

// The channel keeps in its buffer what the w rebuild made of every sample it
// stepped through, and going back with the switch on it subtracts rows.  A
// decode afresh from the group's full sample agrees bit for bit when neither
// can matter: the switch off and rotations whose x, y, z never sum above
// unit length (w kept well away from 0).  Otherwise x, y, z scaled to unit
// length stay in the buffer and the w rebuild magnifies them near w = 0:
// over 360,000 bone evaluations of walks like these the largest difference
// of a pose float was 0.015 (other seeds have shown up to 0.04), and the
// walks are held to 0.05.
constexpr float BOUND = 0.05f;

TEST_F(DeltaQTest, RandomWalksMatchAFreshDecode) {
    for (bool upright : {true, false}) {
        std::mt19937 rng(upright ? 1234 : 4321);
        for (int record = 0; record < 40; ++record) {
            DELTAQSOURCE source = randomSource(rng);
            if (upright)
                for (auto &sample : source.samples)
                    for (DELTAQUAT &q : sample) q = unit(q.x, q.y, q.z, std::fabs(q.w) + 1.5f);
            Placed placed(DELTAQWRITER_encode(source));
            FnDeltaQ *anim = make(placed);
            const deltaqref::DeltaQ ref(placed.bytes());
            ASSERT_TRUE(FnDeltaQ::CheckRecord(placed.map(), 64, placed.bytes(), placed.end()));
            SCOPED_TRACE(testing::Message() << "upright " << upright << " record " << record << " " << deltawalk::shape(source));
            deltawalk::WalkOptions o;
            o.toggleSwitch = !upright;
            o.bound = upright ? 0 : BOUND;
            deltawalk::Walk(anim, ref, rng, o);
            if (HasFatalFailure()) return;
            MemoryPoolManager::ReleaseFnAnim(anim);
        }
    }
}

TEST_F(DeltaQTest, LastGroupIsUnalignedAndConstantsFollowIt) {
    std::mt19937 rng(7);
    Placed placed(DELTAQWRITER_encode(randomSource(rng, 3, 2, 2, 10, false)));
    auto *record = reinterpret_cast<const DeltaQ *>(placed.bytes());
    EXPECT_EQ(record->SampleData() - placed.bytes(), 18 + 36);
    EXPECT_EQ(record->GetConstBoneIdx() - placed.bytes(), 173);
    EXPECT_EQ(reinterpret_cast<const uint8_t *>(record->GetConstPhysical()) - placed.bytes(), 176);
    EXPECT_EQ(record->Extent(), 176u + 12);
    EXPECT_EQ(placed.image.recordBytes, 188u);
}

TEST_F(DeltaQTest, SamplesInterpolationAndClamping) {
    std::mt19937 rng(99);
    Placed placed(DELTAQWRITER_encode(randomSource(rng, 2, 1, 2, 10, false)));
    FnDeltaQ *anim = make(placed);
    deltaqref::DeltaQ ref(placed.bytes());
    // On a full sample: exactly its unquantised value, and the constant bone.
    COORD4 q = rotation(pose(anim, 4), 1), f = ref.full[1][0];
    EXPECT_EQ(memcmp(&q, &f, 16), 0);
    COORD4 c = rotation(pose(anim, 4), 0);
    EXPECT_EQ(memcmp(&c, &ref.constValues[0], 16), 0);
    // 2.5: the normalised midpoint of samples 2 and 3.
    COORD4 a = rotation(pose(anim, 2), 1), b = rotation(pose(anim, 3), 1), mid = rotation(pose(anim, 2.5f), 1);
    COORD4 m{(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2, (a.w + b.w) / 2};
    float r = std::sqrt(m.x * m.x + m.y * m.y + m.z * m.z + m.w * m.w);
    EXPECT_NEAR(mid.x, m.x / r, 1e-6f);
    EXPECT_NEAR(mid.w, m.w / r, 1e-6f);
    // Just before a group boundary: toward the next group's full sample.
    COORD4 near = rotation(pose(anim, 3.5f), 1), next = ref.full[1][0], three = rotation(pose(anim, 3), 1);
    COORD4 h{(three.x + next.x) / 2, (three.y + next.y) / 2, (three.z + next.z) / 2, (three.w + next.w) / 2};
    r = std::sqrt(h.x * h.x + h.y * h.y + h.z * h.z + h.w * h.w);
    EXPECT_NEAR(near.y, h.y / r, 1e-6f);
    // Past the end: the last sample even with a fraction.
    COORD4 last = rotation(pose(anim, 9), 1), past = rotation(pose(anim, 12.5f), 1);
    EXPECT_EQ(memcmp(&last, &past, 16), 0);
    // Before 0: extrapolates from sample 0 away from sample 1.
    COORD4 s0 = rotation(pose(anim, 0), 3), s1 = rotation(pose(anim, 1), 3), before = rotation(pose(anim, -0.5f), 3);
    EXPECT_LT((before.x - s0.x) * (s1.x - s0.x) + (before.y - s0.y) * (s1.y - s0.y), 0.0f);
    MemoryPoolManager::ReleaseFnAnim(anim);
}

TEST_F(DeltaQTest, StepsBackBySubtractingOrByRestartingWithTheSwitchOff) {
    std::mt19937 rng(5);
    Placed placed(DELTAQWRITER_encode(randomSource(rng, 1, 0, 3, 16, false)));
    deltaqref::DeltaQ ref(placed.bytes());
    COORD4 fromFull = ref.full[1][0];
    fromFull.x += ref.deltas[ref.rowsOf[1]][0].x;
    fromFull.y += ref.deltas[ref.rowsOf[1]][0].y;
    fromFull.z += ref.deltas[ref.rowsOf[1]][0].z;
    deltaqref::rebuild(fromFull, ref.deltas[ref.rowsOf[1]][0].negative);
    for (bool on : {true, false}) {
        FnAnim::SetReverseDeltaSumEnabled(on);
        FnDeltaQ *anim = make(placed);
        pose(anim, 10);
        COORD4 back = rotation(pose(anim, 9), 1);
        COORD4 expect = fromFull;
        if (on) {  // sample 2 minus row 1, w rebuilt with row 0's sign
            COORD4 two = ref.full[1][0];
            for (int j = 0; j < 2; ++j) {
                const auto &e = ref.deltas[ref.rowsOf[1] + j][0];
                two.x += e.x, two.y += e.y, two.z += e.z;
            }
            const auto &e = ref.deltas[ref.rowsOf[1] + 1][0];
            expect = COORD4{two.x - e.x, two.y - e.y, two.z - e.z, 0};
            deltaqref::rebuild(expect, ref.deltas[ref.rowsOf[1]][0].negative);
        }
        EXPECT_EQ(memcmp(&back, &expect, 16), 0) << on;
        MemoryPoolManager::ReleaseFnAnim(anim);
    }
}

TEST_F(DeltaQTest, MaskedEvaluationWritesOnlyMaskedBonesAndRestartsTheNext) {
    std::mt19937 rng(3);
    Placed placed(DELTAQWRITER_encode(randomSource(rng, 3, 2, 2, 8, false)));
    FnDeltaQ *anim = make(placed);
    BoneMask mask(false);
    mask.SetBone(3, true);
    mask.SetBone(0, true);
    std::vector<float> masked = pose(anim, 5, &mask);
    for (int b = 0; b < 64; ++b)
        for (int e = 0; e < 12; ++e)
            EXPECT_EQ(masked[12 * b + e] != 7.0f, (b == 3 || b == 0) && e >= 4 && e < 8) << b << " " << e;
    // The bones outside the mask were not stepped: the next call restarts.
    deltaqref::DeltaQ ref(placed.bytes());
    std::vector<float> want(12 * 64, 7.0f);
    ref.Eval(5, nullptr, true, want.data());
    std::vector<float> got = pose(anim, 5);
    EXPECT_EQ(memcmp(got.data(), want.data(), 4 * got.size()), 0);
    MemoryPoolManager::ReleaseFnAnim(anim);
}

TEST_F(DeltaQTest, OnlyConstantsWithoutAnimatedBonesAndUnitXyzAboveOne) {
    DELTAQSOURCE s;
    s.samples.assign(3, {});
    s.constBones = {4};
    s.constValues = {unit(0, 0, 0, 1)};
    Placed placed(DELTAQWRITER_encode(s));
    FnDeltaQ *anim = make(placed);
    size_t blocks = vexoenv::live().size();
    int used = GetMemoryUsage();
    std::vector<float> out = pose(anim, 1);
    EXPECT_EQ(GetMemoryUsage(), used);  // no buffer
    EXPECT_EQ(vexoenv::live().size(), blocks);
    EXPECT_EQ(rotation(out, 4).w, 1.0f);
    for (int b = 0; b < 64; ++b)
        if (b != 4) { EXPECT_EQ(out[12 * b + 4], 7.0f); }
    MemoryPoolManager::ReleaseFnAnim(anim);

    COORD4 q;
    DeltaQPhysical{0xFFFF, 0xFFFF, 0x8000}.UnQuantize(q);  // x = y = 1: squares sum to 2
    EXPECT_NEAR(q.x, std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(q.y, std::sqrt(0.5f), 1e-6f);
    EXPECT_EQ(q.w, 0.0f);
    DeltaQPhysical{0x8000, 0x8000, 0x8000}.UnQuantize(q);  // sign bit 0
    EXPECT_NEAR(q.w, 1.0f, 1e-4f);
    DeltaQPhysical{0x8001, 0x8000, 0x8000}.UnQuantize(q);
    EXPECT_NEAR(q.w, -1.0f, 1e-4f);
}

TEST_F(DeltaQTest, CheckRefusesRecordsThatWouldReadOrWriteOutOfBounds) {
    std::mt19937 rng(11);
    struct Case {
        const char *what;
        void (*spoil)(uint8_t *record, DELTAQIMAGE &image);
        int bones;
    } cases[] = {
        {"sound", [](uint8_t *, DELTAQIMAGE &) {}, 16},
        {"animated bone beyond the skeleton", [](uint8_t *, DELTAQIMAGE &) {}, 5},
        {"constant bone beyond the skeleton", [](uint8_t *r, DELTAQIMAGE &) { r[173] = 40; }, 16},
        {"no samples", [](uint8_t *r, DELTAQIMAGE &) { r[4] = r[5] = 0; }, 16},
        {"more samples than stored", [](uint8_t *r, DELTAQIMAGE &) { r[4] = 200; }, 16},
        {"group shift of 32", [](uint8_t *r, DELTAQIMAGE &) { r[16] = 32; }, 16},
        {"bone list outside the object",
         [](uint8_t *r, DELTAQIMAGE &) {
             uint32_t at = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(r)) + 4096;
             memcpy(r + 12, &at, 4);
         },
         16},
        {"key table outside the object",
         [](uint8_t *r, DELTAQIMAGE &) {
             uint32_t at = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(r)) - 64;
             memcpy(r + 8, &at, 4);
         },
         16},
        {"group shift past the data", [](uint8_t *r, DELTAQIMAGE &) { r[16] = 1; }, 16},
    };
    for (const Case &c : cases) {
        Placed placed(DELTAQWRITER_encode(randomSource(rng, 3, 2, 2, 10, false)));
        c.spoil(placed.bytes(), placed.image);
        FnDeltaQ *anim = make(placed);
        EXPECT_EQ(FnDeltaQ::CheckRecord(placed.map(), c.bones, placed.bytes(), placed.end()), c.what == std::string("sound")) << c.what;
        MemoryPoolManager::ReleaseFnAnim(anim);
    }
    struct Keys {
        std::vector<uint16_t> times;
        int n;
        bool good;
    } tables[] = {{{1, 2, 4}, 4, true}, {{1, 1, 4}, 4, false}, {{0, 2, 4}, 4, false}, {{3, 2, 4}, 4, false}, {{}, 1, true}};
    for (const Keys &k : tables) {
        DELTAQSOURCE s = randomSource(rng, 2, 0, 1, k.n, false);
        s.keyTimes = k.times;
        Placed placed(DELTAQWRITER_encode(s));
        FnDeltaQ *anim = make(placed);
        EXPECT_EQ(FnDeltaQ::CheckRecord(placed.map(), 64, placed.bytes(), placed.end()), k.good) << k.times.size();
        MemoryPoolManager::ReleaseFnAnim(anim);
    }
    // A lone sample with a key table has no time to stand on.
    DELTAQSOURCE lone = randomSource(rng, 1, 0, 0, 1, false);
    lone.keyTimes = {};
    Placed placed(DELTAQWRITER_encode(lone));
    reinterpret_cast<uint32_t *>(placed.bytes())[2] = reinterpret_cast<uintptr_t>(placed.bytes() + 12);
    FnDeltaQ *anim = make(placed);
    EXPECT_FALSE(FnDeltaQ::CheckRecord(placed.map(), 64, placed.bytes(), placed.end()));
    MemoryPoolManager::ReleaseFnAnim(anim);
}
// With the pool used up, a channel that cannot take its decode buffers
// evaluates to nothing (false, the pose untouched) instead of writing through
// a missing buffer.
TEST_F(DeltaQTest, AnExhaustedPoolLeavesThePoseUntouched) {
    std::mt19937 rng(5);
    const DELTAQSOURCE source = randomSource(rng, 4, 1, 1, 6, false);
    Placed q(DELTAQWRITER_encode(source)), fast(DELTAQFASTWRITER_encode(source));
    auto *deltaq = static_cast<FnDeltaQ *>(MemoryPoolManager::NewFnAnim(AnimTypeId::FnDeltaQ));
    auto *deltafast = static_cast<FnDeltaQFast *>(MemoryPoolManager::NewFnAnim(AnimTypeId::FnDeltaQFast));
    ASSERT_NE(deltaq, nullptr);
    ASSERT_NE(deltafast, nullptr);
    while (MemoryPoolManager::NewBlock(16)) {
    }
    deltaq->SetAnimMemoryMap(q.map());
    deltafast->SetAnimMemoryMap(fast.map());  // takes its buffers when bound
    for (FnAnim *anim : {static_cast<FnAnim *>(deltaq), static_cast<FnAnim *>(deltafast)}) {
        std::vector<float> out(12 * 64, 7.0f);
        EXPECT_FALSE(anim->EvalSQT(1.5f, out.data(), nullptr));
        EXPECT_EQ(out, std::vector<float>(12 * 64, 7.0f));
    }
}

}  // namespace
