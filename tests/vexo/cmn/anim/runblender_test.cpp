/*
 * Checks a run blender, which plays one neighbouring pair out of a row of walk and run cycles and
 * blends the two by a weight. The tests build cycle, phase and velocity records in memory, hand
 * SetAnims raw pointers to them, pick the pair with SetWeight or SetSpeed and evaluate at chosen
 * times. GetAnims hands those same pointers back, so the records must outlive the blender.
 * SetAnims has to succeed before a weight or an evaluation takes effect.
 */
#include "vexo/include/cmn/vexo/anim/runblender.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/vexo/cmn/anim/animenv.h"
#include "tests/vexo/cmn/anim/poses.h"
#include "tools/lib/animchannels.h"
#include "tools/lib/locomotion.h"
#include "vexo/include/cmn/vexo/anim/phasechan.h"

namespace {
using namespace VEXOAnim;
using poses::BONES;
typedef std::vector<uint8_t> Bytes;

// The records of a set as the arrays SetAnims takes.
struct Records {
    // The pointers are taken from the member after the move, not from the parameter, so they point
    // at bytes this object owns.
    explicit Records(LOCOMOTIONSET s) : set(std::move(s)) {
        for (size_t i = 0; i < set.cycles.size(); ++i) {
            cycles.push_back(reinterpret_cast<AnimMemoryMap *>(set.cycles[i].data()));
            phases.push_back(reinterpret_cast<AnimMemoryMap *>(set.phases[i].data()));
            velocities.push_back(reinterpret_cast<AnimMemoryMap *>(set.velocities[i].data()));
        }
    }
    int n() const { return static_cast<int>(cycles.size()); }
    // Owns the bytes that the three pointer arrays refer to; a copied Records would still point
    // into the object it was copied from.
    LOCOMOTIONSET set;
    std::vector<const AnimMemoryMap *> cycles, phases, velocities;
};

// The callers give one frame more than the two steps together, 31 = 14 + 16 + 1, and a cycle of 31
// frames repeats after 30.
LOCOCYCLE cycle(uint16_t frames, uint8_t step0, uint8_t step1, float speed, float drift = 0) {
    LOCOCYCLE c;
    c.frames = frames, c.steps[0] = step0, c.steps[1] = step1, c.speed = speed, c.drift = drift;
    return c;
}

// Step lengths 15, 10 and 8, speeds 1, 2 and 4.
Records walkJogRun() { return Records(LOCOMOTION_set({cycle(31, 14, 16, 1), cycle(21, 10, 10, 2), cycle(17, 8, 8, 4)})); }

struct RunBlenderTest : AnimTest {
    FnRunBlender *blender(Records &r, bool velocities = true) {
        auto *b = make<FnRunBlender>(AnimTypeId::FnRunBlender);
        EXPECT_TRUE(b->SetAnims(&skel.skeleton, r.n(), r.cycles.data(), r.phases.data(),
                                velocities ? r.velocities.data() : nullptr));
        return b;
    }
    // The root's translation x (the lower cycle's frame when f = 0) and z.
    float pose[12 * BONES];
    bool eval(FnRunBlender *b, float t) { return b->EvalSQT(t, pose, nullptr); }
    poses::Skeleton3 skel;
};

TEST_F(RunBlenderTest, TheWeightPicksAPairAndMovingOneStepKeepsTheSharedCycle) {
    Records r = walkJogRun();
    FnRunBlender *b = blender(r);
    EXPECT_EQ(b->GetPair(), -100);
    // The pair is the whole part of the weight held to 0..1, as three cycles make two pairs, and f
    // is what remains. f is not clamped: 7 gives pair 1 and f = 6, and -0.5 gives pair 0 and f =
    // -0.5.
    struct Case {
        float w;
        int pair;
        float f;
    } cases[] = {{2, 1, 1}, {-0.5f, 0, -0.5f}, {1.25f, 1, 0.25f}, {0.5f, 0, 0.5f}, {7, 1, 6}};
    for (const Case &c : cases) {
        b->SetWeight(c.w);
        EXPECT_EQ(b->GetPair(), c.pair) << c.w;
        EXPECT_EQ(b->GetWeight(), c.f) << c.w;
    }
    b->SetWeight(0.5f);
    FnAnim *upper = b->GetCycleAnim(1);
    // Taken while two cycle animations are alive, so the later count matches only if each move
    // released the one it dropped.
    int used = GetMemoryUsage();
    b->SetWeight(1.5f);
    EXPECT_EQ(b->GetCycleAnim(0), upper);  // the old upper cycle is the new lower one
    EXPECT_NE(b->GetCycleAnim(1), nullptr);
    b->SetWeight(0.25f);
    EXPECT_EQ(b->GetCycleAnim(1), upper);
    b->SetWeight(0);
    ASSERT_TRUE(eval(b, 3));
    EXPECT_EQ(pose[10], 0.0f);  // the new lower animation plays cycle 0
    EXPECT_EQ(GetMemoryUsage(), used);  // dropped animations went back to their free list
    int n;
    AnimMemoryMap **cycles, **velocities;
    const PhaseChan **phases;
    b->GetAnims(n, cycles, phases, velocities);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(phases[2], reinterpret_cast<const PhaseChan *>(r.phases[2]));
    EXPECT_EQ(cycles[1], r.cycles[1]);
    MemoryPoolManager::ReleaseFnAnim(b);
    EXPECT_EQ(ScratchBuffer::GetScratchBuffer(0).mBuffer, nullptr);
}

TEST_F(RunBlenderTest, BothCyclesStepAtOneFrequencyAndTheOffsetKeepsThePosition) {
    Records r = walkJogRun();
    FnRunBlender *b = blender(r);
    // Frequencies blend, not step lengths: the plain mean of 15 and 10 would give 12.5 frames a
    // step, the blend of 1/15 and 1/10 gives 12.
    b->SetWeight(0.5f);
    EXPECT_FLOAT_EQ(b->GetFrequency(), 1.0f / 12);  // 0.5 / 10 + 0.5 / 15
    EXPECT_EQ(b->GetOffset(), 0.0f);
    ASSERT_TRUE(eval(b, 20));  // lower at 15/12 x 20 = 25, upper at 10/12 x 20
    EXPECT_FLOAT_EQ(pose[8], 0.5f * 25 + 0.5f * (10.0f / 12 * 20));
    EXPECT_FLOAT_EQ(pose[10], 0.5f);  // halfway between cycles 0 and 1
    // The evaluation at 20 has to come first, since the offset depends on the last evaluated time.
    // The lower cycle stood at 25, but its own rate would put it at 20, so the offset becomes 5.
    b->SetWeight(0);
    EXPECT_FLOAT_EQ(b->GetFrequency(), 1.0f / 15);
    EXPECT_FLOAT_EQ(b->GetOffset(), 15.0f / 12 * 20 - 20);
    ASSERT_TRUE(eval(b, 20));
    EXPECT_FLOAT_EQ(pose[8], 25);  // the lower cycle alone, where it was
    EXPECT_EQ(pose[10], 0.0f);
    ASSERT_TRUE(eval(b, 26));
    EXPECT_FLOAT_EQ(pose[8], 1);  // 31 wraps to 1 in a loop of 30
}

TEST_F(RunBlenderTest, SpeedsComeFromTheVelocityRecords) {
    Records r = walkJogRun();
    FnRunBlender *b = blender(r);
    float min, max;
    b->GetMinMaxSpeed(min, max);
    EXPECT_EQ(min, 1.0f);
    EXPECT_EQ(max, 4.0f);
    // A speed is placed between the two cycle speeds around it: 3 lies halfway from 2 to 4, so
    // pair 1 with f = 0.5. Unlike a weight, a speed outside 1..4 is clamped, so 9 gives f = 1.
    struct Case {
        float speed;
        int pair;
        float f;
    } cases[] = {{0.5f, 0, 0}, {1.5f, 0, 0.5f}, {3, 1, 0.5f}, {2, 1, 0}, {9, 1, 1}};
    for (const Case &c : cases) {
        b->SetSpeed(c.speed);
        EXPECT_EQ(b->GetPair(), c.pair) << c.speed;
        EXPECT_FLOAT_EQ(b->GetWeight(), c.f) << c.speed;
    }
    b->SetWeight(0);
    float v[2];
    ASSERT_TRUE(b->EvalVel2D(3, v));
    EXPECT_EQ(v[0], 0.0f);
    EXPECT_EQ(v[1], 1.0f);  // f = 0: the lower velocity unchanged
    MemoryPoolManager::ReleaseFnAnim(b);

    FnRunBlender *bare = blender(r, false);
    bare->GetMinMaxSpeed(min, max);
    EXPECT_EQ(min, 9999999.0f);
    EXPECT_EQ(max, -9999999.0f);
    EXPECT_FALSE(bare->EvalVel2D(0, v));
    bare->SetSpeed(2);  // no speed table: nothing happens
    EXPECT_EQ(bare->GetPair(), -100);
    // Poses need no velocities, and no SetWeight call beforehand either.
    EXPECT_TRUE(eval(bare, 1));
}

TEST_F(RunBlenderTest, VelocitiesBlendToTheBlendedLength) {
    Records r = walkJogRun();
    // The direction comes from the linear blend, the length from the blend of the two lengths. (1,
    // 0) and (0, 1) average to (0.5, 0.5), 0.707 long, which is stretched to length 1. Opposite
    // vectors average to zero, which has no direction to scale.
    struct Case {
        float a[2], b[2], out[2];
    } cases[] = {
        {{1, 0}, {0, 1}, {0.70710678f, 0.70710678f}},
        {{0, 2}, {0, -2}, {0, 0}},  // opposite: zero, left unscaled
        {{0, 1}, {0, 3}, {0, 2}},
        {{3, 0}, {0, 1}, {1.8973666f, 0.6324555f}},  // (1.5, 0.5) scaled to length 2
    };
    for (const Case &c : cases) {
        Bytes va = ANIMCHANNELS_deltaFloat(1, 0, 0, 0, 0, {}, {}, {0, 1}, {c.a[0], c.a[1]});
        Bytes vb = ANIMCHANNELS_deltaFloat(1, 0, 0, 0, 0, {}, {}, {0, 1}, {c.b[0], c.b[1]});
        // Weight 0.5 uses pair 0, so replacing the first two records is enough. The blender is
        // released inside the loop, before va and vb go away.
        r.velocities[0] = reinterpret_cast<AnimMemoryMap *>(va.data());
        r.velocities[1] = reinterpret_cast<AnimMemoryMap *>(vb.data());
        FnRunBlender *b = blender(r);
        b->SetWeight(0.5f);
        float v[2];
        ASSERT_TRUE(b->EvalVel2D(0, v));
        EXPECT_NEAR(v[0], c.out[0], 1e-6f);
        EXPECT_NEAR(v[1], c.out[1], 1e-6f);
        MemoryPoolManager::ReleaseFnAnim(b);
    }
}

TEST_F(RunBlenderTest, EachNewLoopTurnsTheAlignmentByTheLoopsDrift) {
    Records r(LOCOMOTION_set({cycle(31, 15, 15, 1, 30), cycle(21, 10, 10, 2, 30)}));
    FnRunBlender *b = blender(r);
    auto expectTurn = [&](float degrees) {
        COORD4 want = poses::yTurn(degrees), q = b->GetAlignQ();
        EXPECT_NEAR(q.x, want.x, 1e-5f);
        EXPECT_NEAR(q.y, want.y, 1e-5f);
        EXPECT_NEAR(q.z, want.z, 1e-5f);
        EXPECT_NEAR(q.w, want.w, 1e-5f);
    };
    ASSERT_TRUE(eval(b, 0));
    expectTurn(0);  // the first evaluation only initialises
    ASSERT_TRUE(eval(b, 1));
    expectTurn(30);  // loop 0 differs from the initial -1
    ASSERT_TRUE(eval(b, 2));
    expectTurn(30);
    ASSERT_TRUE(eval(b, 31));  // loop 1
    expectTurn(60);
    float facing[2];
    Locomotion::Facing(COORD4{pose[4], pose[5], pose[6], pose[7]}, facing);
    EXPECT_NEAR(facing[0], sinf(3.14159265f * 61 / 180), 1e-5f);  // 60 plus one frame of drift
    // The lower velocity (0, 1) turned by the alignment of 60 degrees gives (sin 60, cos 60).
    float v[2];
    ASSERT_TRUE(b->EvalVel2D(31, v));
    EXPECT_NEAR(v[0], sinf(3.14159265f / 3), 1e-5f);
    EXPECT_NEAR(v[1], cosf(3.14159265f / 3), 1e-5f);
    ASSERT_TRUE(eval(b, 95));  // loop 3: a jump of two loops is one turn
    expectTurn(90);
    ASSERT_TRUE(eval(b, 70));  // back one loop: the turn is undone
    expectTurn(60);
}

TEST_F(RunBlenderTest, AMatchTimeIsFoundOnlyForAPhaseOfZero) {
    Records r = walkJogRun();
    FnRunBlender *b = blender(r);
    b->SetWeight(0.5f);
    float time = -1;
    EXPECT_TRUE(b->FindMatchTime(MatchPhaseInput{0, 1, 0}, time));
    EXPECT_EQ(time, 0.5f);
    EXPECT_TRUE(b->FindMatchTime(MatchPhaseInput{30, 1, 0}, time));
    EXPECT_EQ(time, 0.0f);
    PhaseValue v{5};
    // A run blender gives no phase of its own and leaves the caller's value alone.
    EXPECT_FALSE(b->EvalPhase(0, v));
    EXPECT_EQ(v.phase, 5.0f);
}

TEST_F(RunBlenderTest, SetAnimsRefusesWhatItCannotPlay) {
    Records r = walkJogRun();
    auto *b = make<FnRunBlender>(AnimTypeId::FnRunBlender);
    // One cycle makes no pair.
    EXPECT_FALSE(b->SetAnims(&skel.skeleton, 1, r.cycles.data(), r.phases.data(), nullptr));
    std::vector<const AnimMemoryMap *> notPhases = r.cycles;
    // Cycle records in the place of phase records are told apart and refused.
    EXPECT_FALSE(b->SetAnims(&skel.skeleton, 3, r.cycles.data(), notPhases.data(), r.velocities.data()));
    EXPECT_EQ(ScratchBuffer::GetScratchBuffer(0).mUsers, 0);
    EXPECT_FALSE(eval(b, 0));
    b->SetWeight(1);
    EXPECT_EQ(b->GetPair(), -100);
    // The refusals left the blender unbound, so a proper call still succeeds.
    EXPECT_TRUE(b->SetAnims(&skel.skeleton, 3, r.cycles.data(), r.phases.data(), nullptr));
    EXPECT_FALSE(b->SetAnims(&skel.skeleton, 3, r.cycles.data(), r.phases.data(), nullptr));  // once only
    MemoryPoolManager::ReleaseFnAnim(b);
}
}  // namespace
