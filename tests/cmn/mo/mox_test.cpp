/*
 * Drives the animation bridge through its C-style calls. A context holds a skeleton and an
 * animation bank, a track holds the requests inserted into it, MOX_evalSnapshot turns a track and
 * a time into a small snapshot, and MOX_trackEvalSQT turns that snapshot into a pose. An insertion
 * moves the track's time axis so that the new request's origin becomes 0, which is why evaluation
 * times count from the last insertion. Contexts and tracks come from pools of fixed size, so what
 * a test creates it must also delete.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "cmn/src/mo/mox.h"
#include "tests/cmn/mo/facefixture.h"
#include "tools/lib/animwriter.h"
#include "tools/lib/elfwriter.h"

namespace {
using MO::Request;

// Fixture with pools of two contexts and three tracks, of which it keeps one each. In its bank,
// animation 0 is 10 long and animation 1 is 4 long; index 2 is the last.
class BridgeTest : public FaceTest {
protected:
    void SetUp() override {
        FaceTest::SetUp();
        MOX_sysInit(2, 3);
        ctx = MOX_sysCreateContext();
        ASSERT_NE(ctx, nullptr);
        skel = DEMOFACES_skeleton();
        bank = DEMOFACES_bank(FACEFIXTURE_anims());
        ASSERT_TRUE(MOX_contextLoadSkel(ctx, skel.data(), static_cast<int32_t>(skel.size()), "skeleton"));
        ASSERT_TRUE(MOX_contextLoadAnimBank(ctx, bank.data(), static_cast<int32_t>(bank.size()), "bank"));
        track = MOX_sysCreateTrack();
        ASSERT_NE(track, nullptr);
    }
    void TearDown() override {
        MOX_sysDeleteTrack(track);
        MOX_sysDeleteContext(ctx);
        MOX_sysPurge();
        FaceTest::TearDown();
    }
    // A buffer of 12 floats for each bone, with rotation at 4 to 7 and translation at 8 to 10.
    // Evaluation works on top of what the buffer holds, so it is filled with the still pose first.
    std::vector<float> still() {
        std::vector<float> pose(static_cast<size_t>(MOX_contextGetPoseBufferLength(ctx)));
        MOX_contextGetStillPose(ctx, pose.data());
        return pose;
    }
    std::vector<uint8_t> skel, bank;
    MO::Context *ctx = nullptr;
    MO::Track *track = nullptr;
};

// The flags tell which of start, end, rate and blend are given; the others are filled in when the
// request is inserted.
Request request(int32_t anim, float origin, uint32_t flags = 0, float start = 0, float end = 0, float rate = 1,
                float blend = 0) {
    return Request{flags, anim, origin, start, end, rate, blend};
}

TEST_F(BridgeTest, ContextFindsItsAssets) {
    EXPECT_EQ(MOX_contextGetNumBones(ctx), 51);
    EXPECT_EQ(MOX_contextGetPoseBufferLength(ctx), 612);
    EXPECT_EQ(MOX_contextGetAnimIndex(ctx, "b"), 1);
    EXPECT_EQ(MOX_contextGetAnimIndex(ctx, "z"), -1);
    EXPECT_EQ(MOX_getDataLengthSlow(ctx, 0), 10.0f);
    EXPECT_EQ(MOX_getDataLengthSlow(ctx, 3), 0.0f);
    EXPECT_NE(MOX_contextGetFastTempPoseBuffer(ctx), nullptr);
    EXPECT_EQ(MO::System::GetFastTempPoseBuffer(1000), nullptr);
    Request r = request(0, 0, MO::REQ_RATE, 0, 0, 2);
    MOX_contextBakeRequest(ctx, r);
    EXPECT_EQ(r.flags, 23u);
    EXPECT_EQ(r.end, 5.0f);
}

// In flags, 1 means that nothing plays, 4 that the animation is held at its end, and 8 that two
// are blended; 0 is one animation playing. animB is -1 when there is no blend.
struct Expect {
    uint32_t flags;
    int32_t animA;
    float timeA;
    int32_t animB;
    float timeB;
    float weightB;
};
struct TrackCase {
    const char *what;
    std::vector<Request> inserts;
    float time;
    Expect expect;
};

TEST_F(BridgeTest, TrackAlgorithm) {
    const uint32_t S = MO::REQ_START, E = MO::REQ_END, L = MO::REQ_LOOP, R = MO::REQ_RATE;
    // In the blend cases the second request has origin 3, so the first is 3 ahead of it and has 7
    // left. Time 3.5 gives 6.5 and 3.5 with the weight 3.5 / 7 = 0.5; at 7 only the second is
    // left, held at its length of 4. The loops wrap on the request's own span: 25 less 20 is 5,
    // times rate 2 is 10, and -3 becomes 17.
    const TrackCase cases[] = {
        {"empty", {}, 0, {1, -1, 0, -1, 0, 0}},
        {"one request from 0", {request(0, 0)}, 4, {0, 0, 4, -1, 0, 0}},
        {"rate and origin", {request(0, 2, R, 0, 0, 2)}, 1.5f, {0, 0, 3, -1, 0, 0}},
        {"held past its end", {request(0, 0)}, 12, {4, 0, 10, -1, 0, 0}},
        {"blend until the old end, start", {request(0, 0), request(1, 3)}, 0, {0, 0, 3, -1, 0, 0}},
        {"blend until the old end, middle", {request(0, 0), request(1, 3)}, 3.5f, {8, 0, 6.5f, 1, 3.5f, 0.5f}},
        {"blend until the old end, over", {request(0, 0), request(1, 3)}, 7, {4, 1, 4, -1, 0, 0}},
        {"future start alone", {request(0, 0, S, 5)}, 2, {1, -1, 0, -1, 0, 0}},
        {"future start over an old one", {request(0, 0), request(1, 0, S, 5)}, 2, {0, 0, 2, -1, 0, 0}},
        // The third request takes slot 0 again: slot order, not age, names A.
        {"ring wraps", {request(0, 0), request(1, 0, E, 0, 8), request(2, 2)}, 3, {8, 2, 3, 1, 5, 0.5f}},
        {"loop forward", {request(0, 0, S | E | L | R, 0, 20, 2)}, 25, {0, 0, 10, -1, 0, 0}},
        {"loop backward", {request(0, 0, S | E | L, 0, 20)}, -3, {0, 0, 17, -1, 0, 0}},
    };
    // When the ring wraps, the last insertion moves the axis by 2: the second request is then at 3
    // + 2 = 5 and ends at 8 - 2 = 6, so the third one's weight is 3 / 6.
    for (const TrackCase &c : cases) {
        MOX_trackReset(track);
        for (Request r : c.inserts) MOX_trackInsert(track, ctx, r);
        MOX_FRAME_SNAPSHOT s;
        // Filled with junk so that a field the evaluation leaves unwritten does not pass by
        // chance.
        memset(&s, 0x55, sizeof s);
        EXPECT_EQ(MOX_evalSnapshot(track, ctx, &s, c.time), c.expect.flags) << c.what;
        EXPECT_EQ(s.animA, c.expect.animA) << c.what;
        EXPECT_EQ(s.animB, c.expect.animB) << c.what;
        if (s.animA >= 0) { EXPECT_FLOAT_EQ(s.timeA, c.expect.timeA) << c.what; }
        if (s.animB >= 0) {
            EXPECT_FLOAT_EQ(s.timeB, c.expect.timeB) << c.what;
            EXPECT_FLOAT_EQ(s.weightB, c.expect.weightB) << c.what;
        }
    }
}

TEST_F(BridgeTest, InsertFillsAndMovesTheAxis) {
    Request first = request(0, 0);
    // With nothing on the track there is nothing to blend from, so the blend becomes 0; the end
    // becomes the animation's length.
    MOX_trackInsert(track, ctx, first);
    EXPECT_EQ(first.start, 0.0f);
    EXPECT_EQ(first.end, 10.0f);
    EXPECT_EQ(first.blend, 0.0f);
    EXPECT_EQ(first.rate, 1.0f);
    Request second = request(1, 3, MO::REQ_END, 0, 9);
    // The origin 3 becomes 0 on the moved axis. The first request had 10 - 3 = 7 left, which
    // becomes the blend, and the given end 9 moves to 6.
    MOX_trackInsert(track, ctx, second);
    EXPECT_EQ(second.origin, 0.0f);
    EXPECT_EQ(second.blend, 7.0f);
    EXPECT_EQ(second.start, 0.0f);  // the default: its origin
    EXPECT_EQ(second.end, 6.0f);    // a given bound moves with the axis
    Request third = request(0, 1, MO::REQ_BLEND, 0, 0, 1, 2);
    MOX_trackInsert(track, ctx, third);
    EXPECT_EQ(third.blend, 2.0f);  // a given blend is kept
}

TEST_F(BridgeTest, LoopOfNoLengthStaysOnItsStart) {
    Request r = request(0, 1, MO::REQ_START | MO::REQ_END | MO::REQ_LOOP, 4, 4, 2);
    uint32_t flags = 99;
    // Start and end are both 4, so there is no span to wrap on, and time 30 gives the start's data
    // time: (4 - 1) * 2 = 6. The 99 shows that the flags are written.
    EXPECT_EQ(r.GetDataTime(30, flags), 6.0f);
    EXPECT_EQ(flags, 0u);
}

TEST_F(BridgeTest, SnapshotToPose) {
    Request a = request(0, 0), b = request(1, 0, MO::REQ_BLEND, 0, 0, 1, 4);
    MOX_trackInsert(track, ctx, a);
    MOX_trackInsert(track, ctx, b);
    MOX_FRAME_SNAPSHOT s;
    ASSERT_EQ(MOX_evalSnapshot(track, ctx, &s, 1), 8u);
    ASSERT_EQ(s.animA, 0);
    ASSERT_EQ(s.animB, 1);
    EXPECT_FLOAT_EQ(s.weightB, 0.25f);

    std::vector<float> pose = still(), scratch = still();
    for (size_t i = 0; i < pose.size(); i += 12) pose[i + 3] = 7, pose[i + 11] = 9;  // not blended
    // The animations turn bone 30 but bring no translation, so the blended one comes from what the
    // two buffers held: 4 + (8 - 4) / 4 = 5.
    pose[30 * 12 + 8] = 4;
    scratch[30 * 12 + 8] = 8;
    const std::vector<float> before = pose;
    ASSERT_TRUE(MOX_trackEvalSQT(track, ctx, &s, pose.data(), scratch.data()));
    // Data time 1 of a is 0.1 rad, b is 1 rad: a quarter of the way.
    expectTurn(&pose[30 * 12], 0.1f + 0.25f * 0.9f, 2e-3f);
    EXPECT_FLOAT_EQ(pose[30 * 12 + 8], 5.0f);  // translations 4 and 8 a quarter of the way
    for (size_t i = 0; i < pose.size(); i++)
        if (i / 12 != 30 || i % 12 < 4 || i % 12 == 11) { EXPECT_EQ(pose[i], before[i]) << i; }

    // A stored snapshot gives the same pose after the track has moved on.
    uint8_t stored[20];
    memcpy(stored, &s, sizeof stored);
    Request c = request(2, 0);
    MOX_trackInsert(track, ctx, c);
    MOX_FRAME_SNAPSHOT back;
    memcpy(&back, stored, sizeof back);
    std::vector<float> again = before, scratch2 = still();
    scratch2[30 * 12 + 8] = 8;
    ASSERT_TRUE(MOX_trackEvalSQT(track, ctx, &back, again.data(), scratch2.data()));
    EXPECT_EQ(memcmp(again.data(), pose.data(), 4 * pose.size()), 0);

    MOX_FRAME_SNAPSHOT none{0, 0, 0, -1, -1};
    EXPECT_FALSE(MOX_trackEvalSQT(track, ctx, &none, again.data(), scratch2.data()));
}

TEST_F(BridgeTest, BlendMixesRotationAndTranslation) {
    std::vector<float> a = still(), b = still();
    a[0] = 1, a[4] = 0, a[7] = 1, a[8] = 2, a[11] = 5;
    // Bone 0 of a has no rotation and that of b one radian, stored as the sine and cosine of half
    // the angle, so half way is 0.5.
    b[0] = 8, b[4] = std::sin(0.5f), b[7] = std::cos(0.5f), b[8] = 6, b[11] = 3;
    // Bone 1 is outside the mask, so its 50 must not reach a. The output is a itself, so the blend
    // has to work in place.
    b[12 + 8] = 50;
    VEXOAnim::BoneMask first(false);
    first.SetBone(0, true);
    const std::vector<float> before = a;
    MO::__Blend(2, a.data(), b.data(), a.data(), &first, 0.5f);
    expectTurn(a.data(), 0.5f, 2e-3f);
    EXPECT_FLOAT_EQ(a[8], 4.0f);
    EXPECT_EQ(a[0], 1.0f);
    EXPECT_EQ(a[11], 5.0f);
    EXPECT_TRUE(std::equal(a.begin() + 12, a.end(), before.begin() + 12));  // outside the mask
}

TEST_F(BridgeTest, MaskTakesRootsWithTheirChildren) {
    // The list ends with -1. Naming a root alone takes in its children, and a list with nothing
    // before the -1 clears the mask.
    const int32_t roots[] = {26, -1};
    MOX_trackSetBoneMask(ctx, track, roots);
    EXPECT_TRUE(track->mMask.IsSet(26));
    EXPECT_TRUE(track->mMask.IsSet(38));  // the jaw carries the mouth corners and tongue
    EXPECT_TRUE(track->mMask.IsSet(40));
    EXPECT_FALSE(track->mMask.IsSet(27));
    const int32_t none[] = {-1};
    MOX_trackSetBoneMask(ctx, track, none);
    EXPECT_EQ(track->mMask, VEXOAnim::BoneMask(false));
}

TEST_F(BridgeTest, PoolsHoldTheirCounts) {
    // The fixture already holds one context and one track, so one more context and two more tracks
    // use up the pools.
    MO::Context *second = MOX_sysCreateContext();
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(MOX_sysCreateContext(), nullptr);
    MO::Track *t2 = MOX_sysCreateTrack(), *t3 = MOX_sysCreateTrack();
    EXPECT_NE(t3, nullptr);
    EXPECT_EQ(MOX_sysCreateTrack(), nullptr);
    MOX_sysDeleteTrack(t3);
    EXPECT_EQ(MOX_sysCreateTrack(), t3);
    MOX_sysDeleteTrack(t3);
    MOX_sysDeleteTrack(t2);
    MOX_sysDeleteContext(second);
}

TEST_F(BridgeTest, IndicesOutsideTheBankMakeNoAnimation) {
    for (int32_t index : {-1, 3, 0xFFFF}) EXPECT_EQ(ctx->CreateAnim(index), nullptr) << index;
    Request r = request(0xFFFF, 0);
    MOX_trackInsert(track, ctx, r);
    EXPECT_EQ(r.end, 0.0f);
    MOX_FRAME_SNAPSHOT s{0, 0, 0, 0xFFFF, -1};
    std::vector<float> pose = still(), before = pose;
    // An index outside the bank acts as an animation without effect: the call reports success and
    // leaves the pose alone. With animB at -1 it needs no scratch buffer.
    EXPECT_TRUE(MOX_trackEvalSQT(track, ctx, &s, pose.data(), nullptr));
    EXPECT_EQ(pose, before);
}

// Records that do not fit the skeleton, and skeletons that break their own
// rules, are refused.
TEST_F(BridgeTest, BadAssetsAreRefused) {
    ANIMRECORD odd;
    odd.name = "odd";
    odd.type = 40;  // no class plays it
    ELFOBJECT o;
    ANIMWRITER_addBank(o, "bank", {odd});
    std::vector<uint8_t> oddBank;
    ASSERT_EQ(ELFWRITER_build(o, oddBank), 1);
    const std::vector<std::vector<uint8_t>> banks = {
        DEMOFACES_bank({{"far", {60}, {0, 1}}}),  // bone 60 lies past the 51 bones
        oddBank,
    };
    // Loading the bank succeeds in both cases; the refusal comes when its single animation is
    // created.
    for (std::vector<uint8_t> b : banks) {
        MO::Context *other = MOX_sysCreateContext();
        ASSERT_NE(other, nullptr);
        std::vector<uint8_t> s = DEMOFACES_skeleton();
        ASSERT_TRUE(MOX_contextLoadSkel(other, s.data(), static_cast<int32_t>(s.size()), "skeleton"));
        ASSERT_TRUE(MOX_contextLoadAnimBank(other, b.data(), static_cast<int32_t>(b.size()), "bank"));
        EXPECT_EQ(other->CreateAnim(0), nullptr);
        EXPECT_EQ(MOX_getDataLengthSlow(other, 0), 0.0f);
        // The pool has room for one context besides the fixture's, so each must go before the next
        // is created.
        MOX_sysDeleteContext(other);
    }

    // A bank symbol off its alignment, or whose header runs past the object.
    for (uint32_t value : {2u, 0x00F00000u}) {
        ELFOBJECT mo;
        ANIMWRITER_addBank(mo, "bank", {odd});
        mo.symbols.back().value = value;
        std::vector<uint8_t> b;
        ASSERT_EQ(ELFWRITER_build(mo, b), 1);
        MO::Context *other = MOX_sysCreateContext();
        EXPECT_FALSE(MOX_contextLoadAnimBank(other, b.data(), static_cast<int32_t>(b.size()), "bank")) << value;
        MOX_sysDeleteContext(other);
    }

    // A bank the loader leaves unbuilt (its symbol's size runs past the
    // object) whose tables were never relocated: raw offsets, not addresses.
    {
        ELFOBJECT mo;
        ANIMWRITER_addBank(mo, "bank", {odd});
        mo.symbols.back().size = 0x00F00000u;
        for (ELFSECTION &section : mo.sections) section.relocs.clear();
        std::vector<uint8_t> b;
        ASSERT_EQ(ELFWRITER_build(mo, b), 1);
        MO::Context *other = MOX_sysCreateContext();
        vexoenv::printed().clear();
        EXPECT_FALSE(MOX_contextLoadAnimBank(other, b.data(), static_cast<int32_t>(b.size()), "bank"));
        EXPECT_NE(vexoenv::printed().find("bank bank has its tables outside its object"), std::string::npos)
            << vexoenv::printed();
        MOX_sysDeleteContext(other);
    }

    std::vector<ANIMBONE> bones(3);
    bones[1].parent = 2;  // a parent after its child
    ELFOBJECT so;
    ANIMWRITER_addSkeleton(so, "skeleton", bones);
    std::vector<uint8_t> badSkel;
    ASSERT_EQ(ELFWRITER_build(so, badSkel), 1);
    MO::Context *other = MOX_sysCreateContext();
    EXPECT_FALSE(MOX_contextLoadSkel(other, badSkel.data(), static_cast<int32_t>(badSkel.size()), "skeleton"));
    EXPECT_FALSE(MOX_contextLoadSkel(other, nullptr, 0, "skeleton"));
    EXPECT_EQ(MOX_contextGetNumBones(other), 0);
    MOX_sysDeleteContext(other);
    ELFOBJECT shifted;
    ANIMWRITER_addSkeleton(shifted, "skeleton", std::vector<ANIMBONE>(3));
    shifted.symbols[0].value += 4;  // off the skeleton's 16-byte alignment
    std::vector<uint8_t> shiftedSkel;
    ASSERT_EQ(ELFWRITER_build(shifted, shiftedSkel), 1);
    MO::Context *fresh = MOX_sysCreateContext();
    EXPECT_FALSE(MOX_contextLoadSkel(fresh, shiftedSkel.data(), static_cast<int32_t>(shiftedSkel.size()), "skeleton"));
    MOX_sysDeleteContext(fresh);
}
}  // namespace
