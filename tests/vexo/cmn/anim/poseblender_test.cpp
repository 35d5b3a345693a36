/*
 * Plays two fixed poses through a pose blender and checks when it switches between them, which
 * floats it writes and how it aligns the second pose to the first; its static helpers are checked
 * on plain arrays. A bone takes 12 floats of a pose: scale at 0 to 2, quaternion at 4 to 7,
 * translation at 8 to 10. Outputs are filled with known values before a call, so that a float left
 * alone can be told from one that was written. Expected blended quaternions come from
 * VU0_fastqslerp, which allows them to be compared bit for bit.
 */
#include "vexo/include/cmn/vexo/anim/poseblender.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/vexo/cmn/anim/animenv.h"
#include "tests/vexo/cmn/anim/poses.h"
#include "vexo/include/cmn/vexo/vu0math.h"

namespace {
using namespace VEXOAnim;
using poses::BONES;
using poses::FixedPose;
using poses::yDegrees;
using poses::yTurn;

COORD4 slerped(const float *a, const float *b, float w) {
    COORD4 r;
    VEXO::VU0_fastqslerp(COORD4{a[0], a[1], a[2], a[3]}, COORD4{b[0], b[1], b[2], b[3]}, r, w);
    return r;
}

struct PoseBlenderTest : AnimTest {
    void SetUp() override {
        AnimTest::SetUp();
        blender = make<FnPoseBlender>(AnimTypeId::FnPoseBlender);
        blender->Init(&skel.skeleton, buffer0, buffer1);
        for (int b = 0; b < BONES; ++b) {
            // The poses move along different axes, a by k in x and second by 10k in z, so a result
            // shows the share of each. Bone 2, for example, has x = 3 in a and z = 30 in second.
            float k = static_cast<float>(b + 1);
            a.Set(b, yTurn(b == 1 ? 40.0f : 0.0f), k, 0, 0);
            second.Set(b, yTurn(90), 0, 0, 10 * k);
        }
    }
    // Undoes SetUp in reverse: the blender was made after the base was set up, so it is released
    // before the base is torn down.
    void TearDown() override {
        MemoryPoolManager::ReleaseFnAnim(blender);
        AnimTest::TearDown();
    }
    // A pose of -1s but for unit scales, evaluated at t.
    bool eval(float t, float *out, const BoneMask *mask = nullptr) {
        for (int i = 0; i < 12 * BONES; ++i) out[i] = i % 12 < 3 ? 1.0f : -1.0f;
        return blender->EvalSQT(t, out, mask);
    }
    poses::Skeleton3 skel;
    float buffer0[12 * BONES], buffer1[12 * BONES];
    FnPoseBlender *blender = nullptr;
    FixedPose a, second;
};

TEST_F(PoseBlenderTest, PlaysTheFirstThenBlendsThenPlaysTheSecond) {
    EXPECT_EQ(blender->GetAlignBone(), -1);
    // Each animation has its own time offset, which is subtracted from the time played: at 10 the
    // first is asked for 10 - 1 = 9, at 14 the second for 14 - 3 = 11. The blend runs from 10 to
    // 10 + 4 = 14.
    blender->Set(&a, 1, &second, 3, 10, 4);
    EXPECT_EQ(blender->GetEndTransTime(), 14.0f);
    float out[12 * BONES];
    for (float t : {10.0f, 14.0f}) {
        a.times.clear(), second.times.clear();
        ASSERT_TRUE(eval(t, out));
        const FixedPose &only = t == 10 ? a : second;
        // Compares 28 bytes, the seven floats of quaternion and translation, starting after the
        // scale and its spare float.
        for (int b = 0; b < BONES; ++b) EXPECT_EQ(memcmp(out + 12 * b + 4, only.entry[b], 28), 0) << t;
        EXPECT_EQ(only.times, std::vector<float>{t == 10 ? 9.0f : 11.0f});
        // At either end of the blend the other animation isn't evaluated at all, so no time is
        // recorded for it.
        EXPECT_TRUE((t == 10 ? second : a).times.empty());
    }
    // The weight is (12 - 10) / 4 = 0.5.
    ASSERT_TRUE(eval(12, out));
    for (int b = 0; b < BONES; ++b) {
        COORD4 q = slerped(a.entry[b], second.entry[b], 0.5f);
        EXPECT_EQ(memcmp(out + 12 * b + 4, &q, 16), 0) << b;
        for (int i : {0, 1, 2, 3, 11}) EXPECT_EQ(out[12 * b + i], i < 3 ? 1.0f : -1.0f);  // scales are the caller's
    }
    // The root goes from x = 1, z = 0 in a to x = 0, z = 10 in second, so halfway it is at 0.5 and
    // 5.
    EXPECT_FLOAT_EQ(out[8], 0.5f);  // only the root's translation is blended
    EXPECT_FLOAT_EQ(out[10], 5);
    EXPECT_EQ(out[12 + 8], -1.0f);
    float viaEval[12 * BONES];
    // Starts from a copy of the earlier result, so that floats the blender leaves alone compare
    // equal too.
    memcpy(viaEval, out, sizeof out);
    blender->Eval(11, 12, viaEval);
    EXPECT_EQ(memcmp(viaEval, out, sizeof out), 0);

    // A zero duration switches at the start.
    blender->Set(&a, 0, &second, 0, 10, 0);
    // The start time itself still belongs to the first animation, even with no blend; the second
    // takes over just after it.
    ASSERT_TRUE(eval(10, out));
    EXPECT_EQ(out[8], 1.0f);
    ASSERT_TRUE(eval(10.001f, out));
    EXPECT_EQ(out[10], 10.0f);

    // A failing animation fails the evaluation wherever it is played.
    blender->Set(&a, 0, &second, 0, 10, 4);
    second.answer = false;
    // Succeeds because second isn't evaluated at the start time, so its failure can't show yet.
    EXPECT_TRUE(eval(10, out));
    EXPECT_FALSE(eval(12, out));
    EXPECT_FALSE(eval(14, out));
}

TEST_F(PoseBlenderTest, ResetBuffersStartEachBlendFromTheRestPose) {
    blender->Set(&a, 0, &second, 0, 10, 4);
    float out[12 * BONES];
    eval(12, out);  // buffer 0 now holds a's bone 1 turn
    // Writes bone 0 only, so bone 1 of the first pose is whatever buffer 0 held before the call.
    FixedPose rootOnly;
    rootOnly.Set(0, yTurn(0), 0, 0, 0);
    blender->Set(&rootOnly, 0, &second, 0, 10, 4);
    // The run without a reset has to come first: a reset puts the rest pose into buffer 0 and a's
    // 40 degree turn would be gone.
    for (bool reset : {false, true}) {
        blender->SetResetBuffers(0, reset);
        EXPECT_EQ(blender->GetResetBuffers(0), reset);
        eval(12, out);
        float rest[4] = {0, 0, 0, 1};
        COORD4 q = slerped(reset ? rest : a.entry[1], second.entry[1], 0.5f);
        EXPECT_EQ(memcmp(out + 12 + 4, &q, 16), 0) << reset;
    }
}

TEST_F(PoseBlenderTest, AlignmentCarriesTheSecondRootOntoTheFirstInBothSenses) {
    // The first root faces 30 degrees, so these need a correction of -90, +90 and 0 degrees.
    for (float facing : {120.0f, -60.0f, 30.0f}) {
        SCOPED_TRACE(facing);
        a.Set(0, yTurn(30), 2, 0, 3);
        second.Set(0, yTurn(facing), 0, 1, 0);
        blender->Set(&a, 0, &second, 0, 0, 9, 10, 4);
        EXPECT_EQ(blender->GetAlignBone(), 0);
        float out[12 * BONES];
        ASSERT_TRUE(eval(14, out));
        EXPECT_NEAR(yDegrees(out + 4), 30, 1e-3f);
        EXPECT_NEAR(out[8], 2, 1e-5f);
        // Alignment takes the turn and the ground position (2, 3) from a, but the height stays
        // second's own 1.
        EXPECT_NEAR(out[9], 1, 1e-5f);
        EXPECT_NEAR(out[10], 3, 1e-5f);
        EXPECT_EQ(memcmp(out + 12 + 4, second.entry[1], 28), 0);  // only the alignment bone moves
        ASSERT_TRUE(eval(12, out));
        EXPECT_NEAR(yDegrees(out + 4), 30, 1e-3f);
        // Halfway between a's height of 0 and second's 1. The turn is 30 degrees at both ends, so
        // it stays 30 during the blend.
        EXPECT_NEAR(out[9], 0.5f, 1e-5f);
        EXPECT_EQ(out[12 + 8], -1.0f);  // no other translation is blended
        BoneMask noRoot(true);
        noRoot.SetBone(0, false);
        ASSERT_TRUE(eval(14, out, &noRoot));
        // With the root masked out, even the aligned bone is not written.
        EXPECT_EQ(out[4], -1.0f);
    }
    // A given transform is used as it is.
    VEXO::Transform shift;
    shift.BuildTranslate(5, 0, 0);
    blender->Set(&a, 0, &second, 0, shift, 2, 10, 4);
    float out[12 * BONES];
    ASSERT_TRUE(eval(14, out));
    // The shift applies to bone 2, the bone given with it: second has it at (0, 0, 30), which
    // becomes (5, 0, 30).
    EXPECT_FLOAT_EQ(out[24 + 8], 5);
    EXPECT_FLOAT_EQ(out[24 + 10], 30);
}

TEST_F(PoseBlenderTest, ProjectionAxisIsTheLongestGroundRowLowerFirst) {
    // Only x and z count toward a row's length. In the third case the y of 9 is ignored, and row 2
    // still wins with about 0.85 against 0.5 for row 1.
    struct Case {
        float rows[3][3];
        int row;
    } cases[] = {
        {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, 0},  // identity: rows 0 and 2 tie
        {{{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}, 1},  // rows 1 and 2 tie
        {{{0, 1, 0}, {0, 0, 0.5f}, {0.6f, 9, 0.6f}}, 2},
        {{{0, 0, 0}, {0.1f, 0, 0}, {0, 0, 0}}, 1},
    };
    for (const Case &c : cases) {
        VEXO::Transform t;
        t.BuildIdentity();
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k) t.at(r, k) = c.rows[r][k];
        COORD4 axis;
        int row = -1;
        FnPoseBlender::GetMaxXZProjectAxis(t, axis, row);
        EXPECT_EQ(row, c.row);
        // The row is returned at its own length, not normalised, with y cleared and w set to 1.
        EXPECT_EQ(axis.x, c.rows[c.row][0]);
        EXPECT_EQ(axis.y, 0.0f);
        EXPECT_EQ(axis.z, c.rows[c.row][2]);
        EXPECT_EQ(axis.w, 1.0f);
    }
}

TEST_F(PoseBlenderTest, BlendOperationsKeepWhatTheirMasksLeaveOut) {
    float A[12 * BONES], B[12 * BONES];
    // B is 100 above A in each float, so a linear blend at 0.25 adds 25: float 8 becomes 33. The
    // quaternions are overwritten below with real turns.
    for (int i = 0; i < 12 * BONES; ++i) A[i] = static_cast<float>(i % 12), B[i] = 100.0f + static_cast<float>(i % 12);
    const COORD4 qa = yTurn(10), qb = yTurn(70);
    for (int b = 0; b < BONES; ++b) {
        memcpy(A + 12 * b + 4, &qa, 16);
        memcpy(B + 12 * b + 4, &qb, 16);
    }
    auto blended = [&](int b, int i, bool all) {  // float i of bone b, blended at 0.25
        COORD4 q = slerped(A + 12 * b + 4, B + 12 * b + 4, 0.25f);
        if (i >= 4 && i < 8) return (&q.x)[i - 4];
        bool linear = (i >= 8 && i < 11) || (all && i < 3);
        return linear ? A[12 * b + i] + 0.25f * (B[12 * b + i] - A[12 * b + i]) : -1.0f;
    };
    // Bone 0 is in both masks and gets blended; bone 1 is only in maskA and bone 2 only in maskB,
    // so they are copied from that side.
    BoneMask maskA(false), maskB(false), one(false);
    maskA.SetBone(0, true), maskA.SetBone(1, true), maskB.SetBone(0, true), maskB.SetBone(2, true);
    one.SetBone(1, true);
    // Per bone: 'b' blended, 'A' or 'B' copied, '-' untouched.
    struct Case {
        const char *what;
        const char *bones;
        bool quatOnly, all;
    } cases[] = {{"Blend, no mask", "bbb", false, false}, {"Blend, mask", "-b-", false, false},
                 {"Blend, two masks", "bAB", false, false}, {"BlendQ, no mask", "bbb", true, false},
                 {"BlendQ, two masks", "bAB", true, false}, {"BlendAll", "bbb", false, true}};
    // The switch pairs call k with cases[k], so a new case has to be added at the same position in
    // both.
    for (int k = 0; k < 6; ++k) {
        const Case &c = cases[k];
        float O[12 * BONES];
        for (float &v : O) v = -1;
        switch (k) {
        case 0: FnPoseBlender::Blend(BONES, 0.25f, A, B, O, nullptr); break;
        case 1: FnPoseBlender::Blend(BONES, 0.25f, A, B, O, &one); break;
        case 2: FnPoseBlender::Blend(BONES, 0.25f, A, maskA, B, maskB, O); break;
        case 3: FnPoseBlender::BlendQ(BONES, 0.25f, A, B, O, nullptr); break;
        case 4: FnPoseBlender::BlendQ(BONES, 0.25f, A, maskA, B, maskB, O); break;
        default: FnPoseBlender::BlendAll(BONES, 0.25f, A, B, O); break;
        }
        for (int b = 0; b < BONES; ++b) {
            // A quaternion-only blend stops before float 8 and leaves the translation alone. Float
            // 11 is not written in either mode.
            int last = c.quatOnly ? 8 : 11;
            for (int i = 0; i < 12; ++i) {
                float want = -1;
                char how = c.bones[b];
                if (how == 'b' && (i < last || (c.all && i < 3))) want = blended(b, i, c.all);
                if ((how == 'A' || how == 'B') && i >= 4 && i < last) want = (how == 'A' ? A : B)[12 * b + i];
                EXPECT_EQ(O[12 * b + i], want) << c.what << " bone " << b << " float " << i;
            }
        }
    }
    float out[4] = {-1, -1, -1, -1};
    // The two flags say which inputs take part: with neither the output is kept, with one that
    // input is copied, with both they are blended, here (8 + 108) / 2 = 58.
    FnPoseBlender::LinearBlendF3(0.5f, false, A + 8, false, B + 8, out);
    EXPECT_EQ(out[0], -1.0f);
    FnPoseBlender::LinearBlendF3(0.5f, false, A + 8, true, B + 8, out);
    EXPECT_EQ(out[0], B[8]);
    FnPoseBlender::LinearBlendF3(0.5f, true, A + 8, true, B + 8, out);
    EXPECT_EQ(out[0], 58.0f);
    FnPoseBlender::QuatBlendF4(0.5f, true, A + 4, false, B + 4, out);
    EXPECT_EQ(memcmp(out, A + 4, 16), 0);
    FnPoseBlender::QuatBlendF4(0.5f, true, A + 4, true, B + 4, out);
    COORD4 half = slerped(A + 4, B + 4, 0.5f);
    EXPECT_EQ(memcmp(out, &half, 16), 0);
}
}  // namespace
