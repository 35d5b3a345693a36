// The stun and the stumble: how long they hold a player, the ball he loses
// and the task machine's lock while his countdown runs.
#include <gtest/gtest.h>

#include "cmn/src/anim/animseq.h"
#include "cmn/src/anim/animseqquery.h"
#include "tests/cmn/ai/matchfixture.h"

namespace {

class Stun : public MatchFixture {
protected:
    PLAYER *p() { return player(0, 5); }
    void SetUp() override {
        MatchFixture::SetUp();
        outfieldInOwnRows();
        place(p(), 100, 200);
    }
    // One simulation tick for him: the animation, the countdown as team
    // control lowers it, then his task.
    void tick() {
        ++GameTime.ticks;
        ACTOR_advanceTimer(0x10000);
        _ACTOR_update__X(p()->actor, 1);
        if (p()->incapacitated > 0) --p()->incapacitated;
        ++p()->taskTimer;
        if (p()->handler) p()->handler(p());
    }
    // Ticks until he leaves the task (at most limit).
    int32_t ticksIn(int32_t task, int32_t limit) {
        int32_t n = 0;
        while (p()->task == task && n < limit) tick(), ++n;
        return n;
    }
};

TEST_F(Stun, AStunnedCarrierLosesTheBallAtOnce) {
    BALL_setPossessor(p(), 0);
    Ball.controller = p();
    PLAYERTASK_setTask(p(), TASK_STUN, 1, 0, 60, 0);
    EXPECT_EQ(Ball.possessor, nullptr);
    EXPECT_EQ(Ball.controller, nullptr);
    EXPECT_EQ(p()->incapacitated, 60);
    EXPECT_EQ(p()->taskStep, 1);
    EXPECT_EQ(ticksIn(TASK_STUN, 100), 60);

    PLAYERTASK_setTask(p(), TASK_STUN, 1, 0, 0, 0);  // no length: over at once
    EXPECT_EQ(p()->task, TASK_DEFAULT);
}

TEST_F(Stun, DuringPlayOnlyAStumbleMayFollowAStun) {
    PLAYERTASK_setTask(p(), TASK_STUN, 1, 0, 60, 0);
    PLAYERTASK_setTask(p(), TASK_POSITION, 1, 0, 0, 0);
    EXPECT_EQ(p()->task, TASK_STUN);
    const int32_t fall = ANIMSEQUENCE_getSequenceIDFromName("COLLIDE_JOG");
    ASSERT_GE(fall, 0);
    PLAYERTASK_setTask(p(), TASK_STUMBLE, 1, 0, fall, 256);
    ASSERT_EQ(p()->task, TASK_STUMBLE);
    EXPECT_EQ(p()->incapacitated, 60);
    EXPECT_EQ(_ACTOR_getSeqID__X(p()->actor), fall);
    PLAYERTASK_setTask(p(), TASK_STUN, 1, 0, 10, 0);  // nor back to a stun
    EXPECT_EQ(p()->task, TASK_STUMBLE);
    // The fall is shorter than the countdown: the countdown decides.
    EXPECT_LT(ANIMSEQUENCE_getSequenceTime(ANIMSEQUENCE_getSequence(fall)), 60);
    EXPECT_EQ(ticksIn(TASK_STUMBLE, 200), 60);

    // Task 9 holds no lock.
    PLAYERTASK_setTask(p(), 9, 1, 0, 60, 0);
    PLAYERTASK_setTask(p(), TASK_POSITION, 0, 0, 0, 0);
    EXPECT_EQ(p()->task, TASK_POSITION);
}

TEST_F(Stun, AStumbleLastsItsAnimationAndCarriesThePlayerAlongItsDirection) {
    const int32_t fall = ANIMSEQUENCE_getSequenceIDFromName("COLLIDE_JOG");
    const ANIMSEQUENCE *seq = ANIMSEQUENCE_getSequence(fall);
    BALL_setPossessor(p(), 0);
    PLAYERTASK_setTask(p(), TASK_STUMBLE, 1, 0, fall, 256);
    EXPECT_EQ(Ball.possessor, nullptr);
    const int32_t length = ANIMSEQUENCE_getSequenceTime(seq);
    const int32_t x0 = p()->actor->pos[0], z0 = p()->actor->pos[2];
    const int32_t n = ticksIn(TASK_STUMBLE, 200);
    EXPECT_GE(n, length - 2);
    EXPECT_LE(n, length + 2);
    // The stagger backwards carries him along +x (256), hardly along z.
    EXPECT_GT(p()->actor->pos[0] - x0, 4);
    EXPECT_LT(std::abs(p()->actor->pos[2] - z0), p()->actor->pos[0] - x0);
}

}  // namespace
