/*
 * Exercises a turn blender, which blends a neighbouring pair of run blenders much as a run blender
 * blends a pair of cycles. Three run blenders with two cycles each are set up first, then joined
 * by SetAnims; the tests change weights, evaluate poses or velocities at chosen times, and read
 * back the text that an evaluation prints. The run blenders belong to the fixture and stay alive
 * until the turn blender has been released.
 */
#include "vexo/include/cmn/vexo/anim/turnblender.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "tests/vexo/cmn/anim/animenv.h"
#include "tests/vexo/cmn/anim/poses.h"
#include "tools/lib/locomotion.h"
#include "vexo/include/cmn/vexo/anim/phasechan.h"
#include "vexo/include/cmn/vexo/anim/runblender.h"

namespace {
using namespace VEXOAnim;
using poses::BONES;

// A run blender that counts its pose evaluations.
struct CountingRun : FnRunBlender {
    // Counts, then forwards to the real evaluation, so a test can tell which run blenders a pose
    // asked for.
    bool EvalSQT(float t, float *out, const BoneMask *mask) override {
        ++poses;
        return FnRunBlender::EvalSQT(t, out, mask);
    }
    int poses = 0;
};

LOCOCYCLE cycle(uint16_t frames, uint8_t step, float speed) {
    LOCOCYCLE c;
    c.frames = frames, c.steps[0] = c.steps[1] = step, c.speed = speed, c.drift = 30;
    return c;
}

size_t count(const std::string &text, const std::string &what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

struct TurnBlenderTest : AnimTest {
    void SetUp() override {
        AnimTest::SetUp();
        // Run blender i: a cycle of step length 15 - 5i, then one of 8.
        for (int i = 0; i < 3; ++i) {
            uint8_t step = static_cast<uint8_t>(15 - 5 * i);
            sets.push_back(LOCOMOTION_set({cycle(static_cast<uint16_t>(2 * step + 1), step, 1), cycle(17, 8, 2)}));
        }
        // A second loop, so that pointers into the sets are taken once the vector has stopped
        // growing.
        for (int i = 0; i < 3; ++i) {
            runs[i].emplace();
            std::vector<const AnimMemoryMap *> c, p, v;
            for (int k = 0; k < 2; ++k) {
                c.push_back(reinterpret_cast<AnimMemoryMap *>(sets[i].cycles[k].data()));
                p.push_back(reinterpret_cast<AnimMemoryMap *>(sets[i].phases[k].data()));
                v.push_back(reinterpret_cast<AnimMemoryMap *>(sets[i].velocities[k].data()));
            }
            ASSERT_TRUE(runs[i]->SetAnims(&skel.skeleton, 2, c.data(), p.data(), v.data()));
            // Weight 0 makes each run blender play its first cycle alone, giving the periods of
            // 15, 10 and 5 that the tests below count on.
            runs[i]->SetWeight(0);
            table[i] = &*runs[i];
        }
        turn = make<FnTurnBlender>(AnimTypeId::FnTurnBlender);
        ASSERT_TRUE(turn->SetAnims(&skel.skeleton, 3, table));
    }
    void TearDown() override {
        // The turn blender goes first, since it refers to the run blenders; scratch buffer 1 must
        // then be free. The environment comes down last.
        MemoryPoolManager::ReleaseFnAnim(turn);
        EXPECT_EQ(ScratchBuffer::GetScratchBuffer(1).mBuffer, nullptr);
        for (auto &r : runs) r.reset();
        AnimTest::TearDown();
    }
    poses::Skeleton3 skel;
    std::vector<LOCOMOTIONSET> sets;
    std::optional<CountingRun> runs[3];  // made once the allocation hooks are in place
    FnAnim *table[3];
    FnTurnBlender *turn = nullptr;
    float pose[12 * BONES];
};

TEST_F(TurnBlenderTest, TheWeightPicksAPairOfRunBlendersWithoutTouchingThem) {
    struct Case {
        float w;
        int pair;
        float f;
    } cases[] = {{2, 1, 1}, {-0.5f, 0, -0.5f}, {1.25f, 1, 0.25f}};
    for (const Case &c : cases) {
        turn->SetWeight(c.w);
        EXPECT_EQ(turn->GetPair(), c.pair) << c.w;
        EXPECT_EQ(turn->GetWeight(), c.f) << c.w;
    }
    turn->SetWeight(0.5f);
    EXPECT_EQ(turn->GetRunBlender(1), &*runs[1]);
    turn->SetWeight(1.5f);
    EXPECT_EQ(turn->GetRunBlender(0), &*runs[1]);  // the old upper is the new lower
    EXPECT_EQ(turn->GetRunBlender(1), &*runs[2]);
    turn->SetWeight(0.5f);
    EXPECT_EQ(turn->GetRunBlender(1), &*runs[1]);
    // Still as SetUp left them: the turn weight is not passed down.
    for (auto &r : runs) {
        EXPECT_EQ(r->GetPair(), 0);
        EXPECT_EQ(r->GetWeight(), 0.0f);
    }
    // f = 0 evaluates the lower run blender only.
    turn->SetWeight(0);
    ASSERT_TRUE(turn->EvalSQT(3, pose, nullptr));
    EXPECT_EQ(runs[0]->poses, 1);
    EXPECT_EQ(runs[1]->poses, 0);
    turn->SetWeight(0.5f);
    ASSERT_TRUE(turn->EvalSQT(4, pose, nullptr));
    EXPECT_EQ(runs[0]->poses, 2);
    EXPECT_EQ(runs[1]->poses, 1);
}

TEST_F(TurnBlenderTest, PeriodsAndOffsetsFollowTheRunBlenders) {
    turn->SetWeight(0.5f);
    EXPECT_FLOAT_EQ(turn->GetFrequency(), 1.0f / 12);  // periods 15 and 10
    // At 20 the lower run blender stands at 15/12 x 20 = 25. When the weight drops to 0 its own
    // rate would put it at 20, so an offset of 5 keeps it in place, and both numbers show in the
    // printed line.
    ASSERT_TRUE(turn->EvalSQT(20, pose, nullptr));
    turn->SetWeight(0);
    EXPECT_FLOAT_EQ(turn->GetFrequency(), 1.0f / 15);
    clearPrinted();
    float v[2];
    ASSERT_TRUE(turn->EvalVel2D(20, v));
    EXPECT_EQ(printed().substr(0, printed().find('\n')), "currTime: 25  offset: 5   cycle: 15");
    // The run weight goes to both run blenders of the pair; their new
    // frequencies set the turn blender's.
    turn->SetWeight(0.5f);
    // The argument is passed on as a weight: the cycles run at speeds 1 and 2, so a speed of 1
    // would have meant weight 0. Both run blenders then play their cycle of step 8, and the
    // blended frequency is 1/8.
    turn->SetSpeed(1);
    EXPECT_EQ(runs[0]->GetWeight(), 1.0f);
    EXPECT_EQ(runs[1]->GetWeight(), 1.0f);
    EXPECT_EQ(runs[2]->GetWeight(), 0.0f);
    EXPECT_FLOAT_EQ(turn->GetFrequency(), 0.5f * runs[1]->GetFrequency() + 0.5f * runs[0]->GetFrequency());
    EXPECT_FLOAT_EQ(runs[0]->GetFrequency(), 1.0f / 8);
}

TEST_F(TurnBlenderTest, VelocityEvaluationPrintsItsStateAndEachLoopChangeOneTurn) {
    turn->SetWeight(0);
    float v[2];
    ASSERT_TRUE(turn->EvalVel2D(0, v));
    EXPECT_EQ(printed(),
              "currTime: 0  offset: 0   cycle: 15\n"
              "offset0: 0  offset1: 0\n"
              "cycle0: 15  cycle1: 10\n"
              "before offset t0: 0  t1: 0\n");
    EXPECT_EQ(v[0], 0.0f);
    EXPECT_EQ(v[1], 1.0f);  // the lower velocity, not yet turned
    // The lower loop is 30 frames. Time 0 only initialises, 1 enters loop 0, 2 stays there, 31
    // enters loop 1 and 32 stays, hence two turns of 30 degrees, 60 in all.
    for (float t : {1.0f, 2.0f, 31.0f, 32.0f}) ASSERT_TRUE(turn->EvalVel2D(t, v));
    EXPECT_EQ(count(printed(), "currTime: "), 5u);
    EXPECT_EQ(count(printed(), "before offset t0: "), 5u);
    EXPECT_EQ(count(printed(), "turn align["), 2u);  // loops 0 (after -1) and 1
    EXPECT_EQ(count(printed(), "Facing: "), 4u);
    // Other tests may already have raised the count in brackets, so only the difference of one is
    // checked.
    size_t first = printed().find("turn align["), second = printed().find("turn align[", first + 1);
    int a = -1, b = -1;
    sscanf(printed().c_str() + first, "turn align[%d]", &a);
    sscanf(printed().c_str() + second, "turn align[%d]", &b);
    EXPECT_EQ(b, a + 1);  // one count over all turn blenders
    COORD4 want = poses::yTurn(60), q = turn->GetAlignQ();
    EXPECT_NEAR(q.y, want.y, 1e-5f);
    EXPECT_NEAR(q.w, want.w, 1e-5f);
    float printedQ[4];
    // %*d reads the count without storing it, so four values are expected, not five.
    ASSERT_EQ(sscanf(printed().c_str() + second, "turn align[%*d] Q: %g %g %g %g", &printedQ[0], &printedQ[1],
                     &printedQ[2], &printedQ[3]),
              4);
    EXPECT_NEAR(printedQ[1], q.y, 1e-5f);
    EXPECT_NEAR(printedQ[3], q.w, 1e-5f);
    EXPECT_EQ(printed().substr(printed().find('\n', second), 2), "\n\n");
    clearPrinted();
    ASSERT_TRUE(turn->EvalSQT(33, pose, nullptr));
    EXPECT_EQ(printed(), "");  // poses print nothing while the loop stays
    PhaseValue phase{3};
    // No phase is given, and the value passed in stays as it was.
    EXPECT_FALSE(turn->EvalPhase(0, phase));
    EXPECT_EQ(phase.phase, 3.0f);
}
}  // namespace
