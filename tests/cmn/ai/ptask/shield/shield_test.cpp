// The shield contest: the defender's placing behind the shielder, circling
// to the win, the human's break-away, the end when the shield dissolves,
// the entry test and a partner link outside the sequence table.
#include "cmn/src/ai/ptask/shield/shield.h"

#include "cmn/src/ai/ptask/attack/dribble.h"
#include "cmn/src/ai/ptask/shield/shieldutil.h"
#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/mathematics/planar.h"
#include "core/intmath.h"
#include "cmn/src/ai/ptask/player/playergeom.h"
#include "tests/cmn/ai/ptask/shield/shieldenv.h"

namespace {

class Shield : public ShieldEnv {
protected:
    PLAYER *defender() { return player(0, 5); }
    PLAYER *shielder() { return player(1, 9); }

    void SetUp() override {
        ShieldEnv::SetUp();
        // The shielder faces +z with the ball 30 ahead; the defender stands
        // behind him on that line.
        place(shielder(), 0, 0, 0);
        place(defender(), 0, -60, 0);
        ballAt(0, 30);
        holdsBall(shielder());
        DRIBBLE_state(shielder())->shieldMode = 1;
        DRIBBLE_state(shielder())->shieldee = defender();
        play(shielder(), "SHIELD_LOOSE_BALL");
        ticked = {defender()};
    }
    void start() { PLAYERTASK_setTask(defender(), TASK_SHIELDTACKLE, 1, 0, 0, 0); }
};

TEST_F(Shield, ThePartnerPlacesHimBehindAndCirclingRoundWins) {
    start();
    ASSERT_EQ(defender()->taskStep, SHIELDSTEP_APPROACH);
    const SHIELDTASK *t = SHIELD_task(defender());
    EXPECT_EQ(t->shielder, shielder());
    EXPECT_EQ(t->stand[0], 0);
    EXPECT_EQ(t->stand[2], -50);  // 80 short of the ball on his line to it
    EXPECT_TRUE(plays(defender(), "SHIELD_LOOSE_BALL_2"));
    EXPECT_EQ(SHIELD_shouldEnterShield(shielder(), defender()), 1);
    // The stick a quarter turn off his line to the ball circles him round.
    int32_t n = 0;
    while (defender()->task == TASK_SHIELDTACKLE && defender()->taskStep < SHIELDSTEP_WON && n < 400) {
        stick(defender(), (PLAYER_getAngleToBall(defender()) + 256) & 1023);
        tick(), ++n;
    }
    ASSERT_EQ(defender()->taskStep, SHIELDSTEP_WON);
    EXPECT_NEAR(inthypot(defender()->actor->pos[0] - Ball.pos[0], defender()->actor->pos[2] - Ball.pos[2]), 80, 2);
    EXPECT_EQ(SHIELD_shouldEnterShield(shielder(), defender()), 0);  // round at 243 or more
    EXPECT_EQ(Ball.possessor, defender());
    EXPECT_EQ(shielder()->task, TASK_STUN);
    EXPECT_TRUE(plays(shielder(), "SHIELD_LOOSE_BALL"));
    // At the contact tick he dribbles off with it; no tackle event is sent.
    stick(defender(), -1);
    for (int32_t i = 0; i < 12 && defender()->task == TASK_SHIELDTACKLE; ++i) tick();
    EXPECT_EQ(defender()->task, TASK_DRIBBLE);
    EXPECT_TRUE(eventIds().empty());
}

TEST_F(Shield, AComputerDefenderHoldsHisPlaceBehind) {
    start();
    for (int32_t i = 0; i < 60; ++i) tick();
    EXPECT_EQ(defender()->task, TASK_SHIELDTACKLE);
    EXPECT_EQ(defender()->taskStep, SHIELDSTEP_CIRCLING);
    EXPECT_EQ(defender()->actor->pos[0], 0);
    EXPECT_EQ(defender()->actor->pos[2], -50);
}

TEST_F(Shield, AHumanPushingAwayFromTheBallBreaksAwayUntil65Off) {
    place(defender(), 0, -40, 0);
    start();
    EXPECT_EQ(SHIELD_shouldEnterShield(shielder(), defender()), 1);
    stick(defender(), 512 + 284);  // 284 off his line to the ball: he stays
    EXPECT_EQ(SHIELD_shouldEnterShield(shielder(), defender()), 1);
    for (int32_t i = 0; i < 5; ++i) tick();
    EXPECT_EQ(defender()->taskStep, SHIELDSTEP_CIRCLING);
    stick(defender(), 512);
    EXPECT_EQ(SHIELD_shouldEnterShield(shielder(), defender()), 0);
    tick();
    EXPECT_EQ(defender()->taskStep, SHIELDSTEP_BREAKAWAY);
    const int32_t *at = defender()->actor->pos, *dest = _ACTOR_getPrimaryDest__X(defender()->actor);
    EXPECT_EQ(dest[0], at[0]);
    EXPECT_EQ(dest[2], at[2] - 480);
    // He leaves the contest once 65 or more from the shielder.
    for (int32_t z : {-64, -65}) {
        const int32_t to[3] = {0, 0, z};
        _ACTOR_blip__X(defender()->actor, to);
        tick();
        EXPECT_EQ(defender()->task, z == -64 ? static_cast<int32_t>(TASK_SHIELDTACKLE) : static_cast<int32_t>(TASK_POSITION));
    }
}

TEST_F(Shield, EndsAtOnceWhenTheShieldDissolves) {
    const struct {
        const char *what;
        int32_t how;
    } cases[] = {{"ball lost to another", 0}, {"nobody has it", 1}, {"shields from another", 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        start();
        tick();
        ASSERT_EQ(defender()->task, TASK_SHIELDTACKLE);
        if (c.how == 0) BALL_setPossessor(player(1, 8), 0);
        if (c.how == 1) Ball.possessor = nullptr;
        if (c.how == 2) DRIBBLE_state(shielder())->shieldee = player(0, 6);
        tick();
        EXPECT_EQ(defender()->task, TASK_POSITION);
    }
}

TEST_F(Shield, APartnerLinkOutsideTheTableIsNotFollowed) {
    ANIMSEQUENCE_TAG *link =
        ANIMSEQUENCE_getTagFromSequence(SHIELDENV_sequence("SHIELD_LOOSE_BALL"), TAG_PLAYERINFO, 11);
    ASSERT_NE(link, nullptr);
    link->h[3] = static_cast<int16_t>(SequenceTable.count + 7);
    start();
    tick();
    EXPECT_EQ(defender()->task, TASK_SHIELDTACKLE);
    EXPECT_EQ(defender()->taskStep, SHIELDSTEP_PLACING);
    EXPECT_EQ(defender()->actor->pos[2], -60);
}

}  // namespace
