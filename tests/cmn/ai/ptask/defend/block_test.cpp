// Blocks of a rolling ball on the demo's block sequences and the collection
// of the blocked ball (task 53): which blocks may be chosen, the hand-over
// to dribbling at the touch, and a touch tag at tick 0.
#include "cmn/src/ai/ptask/defend/block.h"

#include <gtest/gtest.h>

#include "cmn/src/ai/goalie/goaliedata.h"
#include "cmn/src/ai/ptask/defend/chasetackle.h"
#include "cmn/src/anim/animseqquery.h"
#include "core/intmath.h"
#include "tests/cmn/ai/matchfixture.h"
#include "tests/cmn/ai/ptask/defend/rollenv.h"

namespace {

class Block : public MatchFixture {
protected:
    PLAYER *blocker() { return player(0, 5); }
    PLAYER *receiver() { return player(1, 9); }

    void SetUp() override {
        MatchFixture::SetUp();
        outfieldInOwnRows();
        for (int32_t side = 0; side < 2; ++side) place(player(side, 0), 0, side ? 2700 : -2700);
        GOALIEDATA_SetPredictedBallReceiveInfo(nullptr, Ball.pos, 0);
        roll(0, 0, 0);
    }

    static void roll(int32_t x, int32_t z, int32_t vx, int32_t height = 0) { ROLLENV_roll(x, z, vx, height); }
    // The receiver predicted to take the ball `delay` ticks from now.
    void predict(int32_t delay) {
        Ball.possessor = nullptr;
        Ball.nextPossessor = receiver();
        GOALIEDATA_SetPredictedBallReceiveInfo(receiver(), receiver()->actor->pos, delay);
    }
    void tick() {
        ++GameTime.ticks;
        ++Ball.forecastClock;  // the age of the ball's motion
        ACTOR_advanceTimer(0x10000);
        _ACTOR_update__X(blocker()->actor, 1);
        if (blocker()->handler) blocker()->handler(blocker());
    }
};

TEST_F(Block, AFrontBlockFitsOnlyWithinReachAndBeforeTheReception) {
    // The ball rolls from the origin toward -x at 1 a tick: at the front
    // block's touch (tick 6) it is at x -6 and the blocker faces it along
    // +x, his foot 20 ahead; (dx, dz) is the ball less that point.
    const ANIMSEQUENCE *front = ANIMSEQUENCE_getSequenceFromName("TK_BLOCK_FRONT");
    struct Case {
        const char *why;
        int32_t dx, dz, height, receiveIn;  // receiveIn 0: no prediction
        int32_t rx, rz;                     // the receiver
        bool fits;
    } const cases[] = {
        {"49 to correct in 6 ticks", 35, 35, 0, 0, 900, 900, true},
        {"56 to correct in 6 ticks, over 9 a tick", 40, 40, 0, 0, 900, 900, false},
        {"the ball 9 higher than the touch", 35, 35, 9, 0, 900, 900, false},
        {"the receiver takes it at the touch tick", 35, 35, 0, 6, 900, 900, false},
        {"the receiver takes it a tick after the touch", 35, 35, 0, 7, 900, 900, true},
        {"the receiver in front of him, close to the ball", 35, 35, 0, 7, -10, -10, false},
    };
    for (const Case &c : cases) {
        place(receiver(), c.rx, c.rz);
        roll(0, 0, -1, c.height);
        GOALIEDATA_SetPredictedBallReceiveInfo(nullptr, Ball.pos, 0);
        Ball.nextPossessor = nullptr;
        if (c.receiveIn) predict(c.receiveIn);
        place(blocker(), -26 - c.dx, -c.dz);
        int32_t dx = 0, dz = 0, facing = -1;
        const ANIMSEQUENCE_TAG *tag = nullptr;
        const float score = BLOCK_scoreAnim(blocker(), front, 0, &dx, &dz, &tag, &facing);
        EXPECT_EQ(score > 0.0f, c.fits) << c.why;
        ASSERT_NE(tag, nullptr) << c.why;
        EXPECT_EQ(tag->tick, 6) << c.why;
        if (c.fits) {
            EXPECT_EQ(dx, c.dx) << c.why;
            EXPECT_EQ(dz, c.dz) << c.why;
            EXPECT_EQ(facing, 256) << c.why;
            EXPECT_FLOAT_EQ(score, static_cast<float>(inthypot(c.dx, c.dz)) / 96.0f) << c.why;
        }
    }
}

TEST_F(Block, TheFromBehindRule) {
    struct Case {
        const char *why;
        int32_t rx, rz;
        int32_t expected;
    } const cases[] = {
        {"the receiver farther than the ball", 0, 300, 0},
        {"the receiver nearer, 40 from the ball", 0, 60, 1},
        {"the receiver nearer, off to the side and far from the ball", -90, 0, 0},
    };
    place(blocker(), 0, 0);
    const int32_t ball[3] = {0, 0, 100};
    for (const Case &c : cases) {
        place(receiver(), c.rx, c.rz);
        predict(30);
        EXPECT_EQ(BLOCK_isFromBehind(blocker(), ball), c.expected) << c.why;
    }
    // The predicted receiver himself is never behind: a ball left at rest
    // next to the player it was meant for is his to take.
    const int32_t beside[3] = {0, 0, 20};
    GOALIEDATA_SetPredictedBallReceiveInfo(blocker(), beside, 30);
    EXPECT_EQ(BLOCK_isFromBehind(blocker(), beside), 0);
}

TEST_F(Block, ABallAtRestBesideThePlayerItWasMeantForIsCollected) {
    place(blocker(), 0, -30);
    GOALIEDATA_SetPredictedBallReceiveInfo(blocker(), Ball.pos, 0);
    Ball.possessor = Ball.nextPossessor = nullptr;
    Ball.forecastClock = 600;
    ASSERT_EQ(BLOCK_findSequence(blocker()), 1);
    EXPECT_EQ(blocker()->task, TASK_AUTOTACKLE);
}

TEST_F(Block, ABlockedBallIsCollectedIntoADribbleAtTheTouch) {
    // The ball rolls toward -x at 2 a tick past the blocker.
    roll(400, 0, -2);
    place(blocker(), 340, 40);
    Ball.lastKicker = receiver();
    Ball.forecastClock = 10;
    ASSERT_EQ(BLOCK_findSequence(blocker()), 1);
    ASSERT_EQ(blocker()->task, TASK_AUTOTACKLE);
    const ANIMSEQUENCE *block = blocker()->actor->sequence;
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->type, BLOCK_TYPE);
    EXPECT_EQ(AUTOTACKLE_task(blocker())->collectSeq, block);
    const ANIMSEQUENCE_TAG *touch = ANIMSEQUENCE_getTagFromSequence(block, TAG_TOUCH, 2);
    ASSERT_NE(touch, nullptr);
    EXPECT_EQ(blocker()->taskParam1, GameTime.ticks + touch->tick);
    const int32_t started = GameTime.ticks - Ball.forecastClock;
    while (GameTime.ticks + 1 < blocker()->taskParam1) {
        tick();
        ASSERT_EQ(blocker()->task, TASK_AUTOTACKLE);
    }
    tick();
    EXPECT_EQ(blocker()->task, TASK_DRIBBLE);
    EXPECT_EQ(Ball.nextPossessor, blocker());
    EXPECT_EQ(blocker()->kickLockoutTick, started + 35) << "an opponent's fresh ball";
}

TEST_F(Block, CollectionEndsWhenSomebodyElsePlaysTheBall) {
    roll(400, 0, -2);
    place(blocker(), 340, 40);
    ASSERT_EQ(BLOCK_findSequence(blocker()), 1);
    ++Ball.motionCount;
    tick();
    EXPECT_EQ(blocker()->task, TASK_POSITION);
}

// Blocks whose touch tags sit at tick 0 and before the sequence starts.
class BlockMalformed : public Block {
protected:
    bool startWorld() override {
        ANIMLIST list = DEMOANIMLIST_list();
        for (ANIMLISTSEQ &s : list.seqs)
            for (ANIMLISTTAG &t : s.tags)
                if (t.name == "TOUCH" && (s.name == "TK_BLOCK_FRONT" || s.name == "TK_BLOCK_LEFT"))
                    t.tick = s.name == "TK_BLOCK_FRONT" ? 0 : -4;
        return world.start(DEMOMOTION_anims(), list);
    }
};

TEST_F(BlockMalformed, ATouchAtTickZeroOrBeforeScoresNothing) {
    roll(0, 0, -1);
    place(blocker(), -20, -10);
    for (const char *name : {"TK_BLOCK_FRONT", "TK_BLOCK_LEFT"}) {
        for (int32_t mirrored = 0; mirrored < 2; ++mirrored) {
            const float score = BLOCK_scoreAnim(blocker(), ANIMSEQUENCE_getSequenceFromName(name), mirrored, nullptr,
                                                nullptr, nullptr, nullptr);
            EXPECT_EQ(score, 0.0f) << name << " mirrored " << mirrored;
        }
    }
}

}  // namespace
