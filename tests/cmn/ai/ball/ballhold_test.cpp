// The ball carried by an animation: the position the animation reports, or
// the hand a hold tag names, with the offset the tag stores.
#include <gtest/gtest.h>

#include <cstring>

#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/mo/mopose.h"
#include "cmn/src/util/intmath.h"
#include "tests/cmn/actor/actorfixture.h"

namespace {

class BallHoldTest : public ActorTest {
protected:
    // The fixture's figure with its hands held apart, to either side.
    static std::vector<MOTIONANIM> holdAnims() {
        std::vector<MOTIONANIM> v = anims();
        MOTIONANIM arms = ACTORFIXTURE_anim("ARMS", 16, 0, 1);
        arms.transMask = 0x1 | 1u << 8 | 1u << 12;
        for (MOTIONFRAME &f : arms.frames)
            f.values = {f.root[0], f.root[1], f.root[2], -640, 320, 64, 640, 320, -64, 0, 0, 0, 16384};
        v.push_back(arms);
        return v;
    }
    static ANIMLIST holdTable() {
        ANIMLIST l = table();
        // Held in the right hand from tick 2 to 12, 1.5 units out along the
        // bone's x, 0.25 along its y and -2 along its z (1/1024 units).
        const uint32_t xy = static_cast<uint16_t>(1536) | static_cast<uint32_t>(static_cast<uint16_t>(256)) << 16;
        l.seqs.push_back(ACTORFIXTURE_seq("HOLD", 1, {ACTORFIXTURE_entry("ARMS", 0, 16)}, 0xFFFF,
                                          {{"HOLDBALLR", 10, 2, {12, xy, static_cast<uint16_t>(-2048)}, {}}}));
        return l;
    }
    void SetUp() override {
        ActorTest::SetUp();
        for (ACTOR *a : made) ACTOR_free(a);
        made.clear();
        world.stop();
        const ANIMLIST list = holdTable();
        ASSERT_TRUE(world.start(holdAnims(), list));
        hold = static_cast<int32_t>(list.seqs.size()) - 1;
        walk = SEQ_WALK;
        ACTOR_setCallbacks(nullptr, ballAt, fraction, frameTime, controlsBall, timer, letGo);
        actor = make({0, 0, 0}, 30);
        holder = &MEM_Players[3];
        holder->actor = actor;
        Ball = BALL{};
        BALL_initMatch();
        Ball.possessor = Ball.controller = Game.currentPlayer = holder;
    }
    void TearDown() override {
        Game.currentPlayer = nullptr;
        holder->actor = nullptr;
        ActorTest::TearDown();
    }
    // Where the hand hold puts the ball: the offset turned by the bone, plus
    // the bone's place, lowered by the radius.
    void expectInHand(int32_t bone, int32_t zSign) {
        MOMATRIX skeleton[MO_BONES];
        _ACTOR_getSkeleton__X(actor, skeleton);
        // The two hands stand apart, so the wrong one would show.
        EXPECT_NE(skeleton[8].t[0], skeleton[12].t[0]);
        const int32_t offset[3] = {1536 * 64, 256 * 64, zSign * -2048 * 64};
        int32_t at[3];
        transform(offset, skeleton[bone].r, at);
        EXPECT_EQ(Ball.animPos[0], at[0] + skeleton[bone].t[0]);
        EXPECT_EQ(Ball.animPos[2], at[2] + skeleton[bone].t[2]);
        const int32_t y = at[1] + skeleton[bone].t[1] - (7 << 16);
        EXPECT_EQ(Ball.animPos[1], y < 0 ? 0 : y);
        EXPECT_EQ(Ball.pos[0], Ball.animPos[0] >> 16);
    }
    PLAYER *holder = nullptr;
    int32_t hold = -1, walk = -1;
};

TEST_F(BallHoldTest, AHoldTagPutsTheBallInItsHandMirroredInTheOther) {
    for (int32_t mirror : {0, 1}) {
        // Played again from its start: the hold is computed afresh once the
        // time has gone back.
        _ACTOR_playSequence__X(actor, hold, 0, nullptr, nullptr, 2, 0, mirror, nullptr, 0, 0);
        tick(4 - mirror);
        ASSERT_EQ(actor->mirrored, mirror);
        Ball.flags &= ~BALLFLAG_FOLLOW_ANIM;
        const int32_t reported[3] = {5 << 16, 40 << 16, 9 << 16};
        BALL_animationSetPositionFixed(reported);
        SCOPED_TRACE(mirror);
        EXPECT_NE(Ball.flags & BALLFLAG_FOLLOW_ANIM, 0u);
        expectInHand(mirror ? 8 : 12, mirror ? -1 : 1);
    }
}

TEST_F(BallHoldTest, WithoutAHoldInForceTheReportedPositionStands) {
    const int32_t reported[3] = {5 << 16, -3 << 16, 9 << 16};
    // No hold tag in the sequence; then the hold's window over.
    for (int32_t seq : {walk, hold}) {
        _ACTOR_playSequence__X(actor, seq, 0, nullptr, nullptr, 2, 0, 0, nullptr, 0, 0);
        tick(seq == hold ? 13 : 4);
        Ball.flags &= ~BALLFLAG_FOLLOW_ANIM;
        BALL_animationSetPositionFixed(reported);
        EXPECT_EQ(Ball.animPos[0], 5 << 16) << seq;
        EXPECT_EQ(Ball.animPos[1], 0) << seq;  // never below the ground
        EXPECT_EQ(Ball.pos[2], 9) << seq;
    }
    // Only the possessor's own control moves it, and only once a tick.
    Ball.flags &= ~BALLFLAG_FOLLOW_ANIM;
    Game.currentPlayer = &MEM_Players[4];
    const int32_t elsewhere[3] = {100 << 16, 0, 0};
    BALL_animationSetPositionFixed(elsewhere);
    EXPECT_EQ(Ball.animPos[0], 5 << 16);
    Game.currentPlayer = holder;
    BALL_animationSetPositionFixed(elsewhere);
    BALL_animationSetPositionFixed(reported);
    EXPECT_EQ(Ball.animPos[0], 100 << 16);
}

}  // namespace
