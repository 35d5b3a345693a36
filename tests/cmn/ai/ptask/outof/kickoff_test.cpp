// The kick-off tasks on the demo's "KICKOFF" (the taker 24 behind the ball,
// the roll from tick 10 to 40, 100 along angle 230) and "KICKOFF_2" (the
// partner 96 to the taker's right, facing him).
#include "cmn/src/ai/ptask/outof/kickoff.h"

#include <gtest/gtest.h>

#include "cmn/src/ai/ptask/outof/restartanim.h"
#include "cmn/src/anim/animate.h"
#include "cmn/src/anim/animseqquery.h"
#include "tests/cmn/ai/pad/padfixture.h"
#include "tests/cmn/ai/ptask/outof/taskticker.h"

namespace {

using taskticker::sent;
using taskticker::tick;

// The tasks are driven without a running match: start hands out tasks 11 and 10, and untilKicked
// feeds both players to the ticker. The counts read through sent are for events 64 and 110, which
// SetUp listens for.
class KickOff : public PadFixture {
protected:
    PLAYER *taker = nullptr, *partner = nullptr;

    void SetUp() override {
        PadFixture::SetUp();
        taskticker::listen({64, 110});
        // Side 0 takes it without a human; the pad of the fixture moves to
        // side 1.
        human->pad = nullptr;
        pad->player = player(1, 5);
        player(1, 5)->pad = pad;
        // The human counts move together with the pad, so side 0 is a computer side until give
        // turns both round again.
        Team[0].humanCount = 0;
        Team[1].humanCount = 1;
        ballAt(0, 0);
        Game.state = Game.restartState = GAMESTATE_KICKOFF;
        // While this flag is up the taker stays in his waiting step, so a test that wants a kick
        // clears it first.
        Game.flags |= GAMEFLAG_HOLDPOSITIONS;
        GameTime.ticks = 1000;
        taker = player(0, 9);
        partner = player(0, 10);
    }

    void TearDown() override {
        EVENTMGR_purge();
        PadFixture::TearDown();
    }

    void start(PLAYER *t, PLAYER *p) {
        // The partner gets his task first, so he is already in task 11 when the taker's task
        // starts.
        if (p) PLAYERTASK_setTask(p, 11, 1, 0, 0, 0);
        PLAYERTASK_setTask(t, 10, 1, 0, 0, 0);
    }

    // The fixture's pad goes over to the player's side.
    void give(PLAYER *p) {
        // The link between pad and player is kept in both directions, so the old holder loses his
        // before the new one gets it. The counts assume a player of side 0.
        player(1, 5)->pad = nullptr;
        pad->player = p;
        p->pad = pad;
        Team[0].humanCount = 1;
        Team[1].humanCount = 0;
    }

    // Ticks until the taker leaves task 10; the ticks run.
    int32_t untilKicked(int32_t limit) {
        // Leaving task 10 for whatever reason ends the count, so the callers check separately that
        // the taker went on to task 8. The result counts from 1, and -1 means the limit ran out.
        for (int32_t n = 1; n <= limit; ++n) {
            tick({taker, partner});
            if (taker->task != 10) return n;
        }
        return -1;
    }
};

TEST_F(KickOff, BothArePlacedFromTheTagsByEnd) {
    struct Row {
        // Side 1 is side 0 turned half round the centre spot: (96, -24) becomes (-96, 24), and the
        // taker's facing goes from 0 to 512 of the 1024 units in a circle.
        int32_t side;
        int32_t takerX, takerZ, partnerX, partnerZ, partnerFacing;
    } rows[] = {{0, 0, -24, 96, -24, -256}, {1, 0, 24, -96, 24, 256}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.side);
        taker = player(r.side, 9);
        partner = player(r.side, 10);
        start(taker, partner);
        EXPECT_EQ(taker->actor->x, r.takerX);
        EXPECT_EQ(taker->actor->z, r.takerZ);
        EXPECT_EQ(taker->actor->facing, r.side ? 512 : 0);
        EXPECT_EQ(partner->actor->x, r.partnerX);
        EXPECT_EQ(partner->actor->z, r.partnerZ);
        // The difference is folded because one direction has several values: 768 and -256 are the
        // same facing.
        EXPECT_EQ(ANIMSEQUENCE_fold(partner->actor->facing - r.partnerFacing), 0);
        EXPECT_EQ(Ball.possessor, taker);
        EXPECT_EQ(Game.restartTaker, taker);
        EXPECT_EQ(taker->taskStep, 1);
        EXPECT_EQ(partner->taskStep, 1);
        EXPECT_TRUE(taker->flags & PLAYERFLAG_WAITRESTART);
    }
}

TEST_F(KickOff, AComputerKicks120TicksAfterTheGoAheadAndBothAreStunned) {
    start(taker, partner);
    for (int32_t i = 0; i < 50; ++i) tick({taker, partner});
    EXPECT_FALSE(taker->flags & PLAYERFLAG_WAITRESTART);
    EXPECT_EQ(taker->taskStep, 1);
    Game.flags &= ~GAMEFLAG_HOLDPOSITIONS;
    // The wait counts from here and not from the task's start, so the 50 ticks spent under the
    // hold flag add nothing to the 130.
    const int32_t go = GameTime.ticks;
    // The animations start 120 ticks later, the roll 10 ticks after that.
    const int32_t n = untilKicked(400);
    EXPECT_EQ(GameTime.ticks - go, 120 + 10) << n;
    EXPECT_EQ(sent()[110], 1);
    EXPECT_EQ(sent()[64], 1);
    EXPECT_EQ(Ball.possessor, nullptr);
    EXPECT_EQ(Ball.nextPossessor, partner);
    EXPECT_NE(Ball.vel[0] | Ball.vel[2], 0);
    EXPECT_EQ(taker->task, 8);
    EXPECT_EQ(taker->taskParam1, RESTART_seqTime("KICKOFF"));
    EXPECT_EQ(partner->task, 8);
    EXPECT_EQ(partner->taskParam1, RESTART_seqTime("KICKOFF_2") + 1);
}

TEST_F(KickOff, WithoutAPartnerTheTakerKicksAlone) {
    Game.flags &= ~GAMEFLAG_HOLDPOSITIONS;
    start(taker, nullptr);
    EXPECT_EQ(KICKOFF_findReceiver(taker), nullptr);
    partner = player(0, 4);  // ticks along, in no restart task
    // The hold flag was down before the task started, so the count runs from the first tick: 120
    // of waiting plus 10 until the roll.
    EXPECT_EQ(untilKicked(400), 130);
    EXPECT_EQ(taker->task, 8);
    EXPECT_EQ(sent()[64], 1);
    EXPECT_EQ(Ball.nextPossessor, nullptr);
}

TEST_F(KickOff, AHumanTakerKicksAtTheDeadlineUnlessPractising) {
    Game.flags &= ~GAMEFLAG_HOLDPOSITIONS;
    give(taker);
    start(taker, partner);
    ASSERT_EQ(taker->pad, pad);
    EXPECT_EQ(untilKicked(3000), 1801 + 10);
    // In practice only the button starts it.
    TearDown();
    SetUp();
    // The second SetUp raised the hold flag and gave the pad back to side 1, so both have to be
    // changed again.
    Game.flags &= ~GAMEFLAG_HOLDPOSITIONS;
    OPTIONS_getCurrActiveOptions()->DerivedPlayMode = PLAYMODE_PRACTICE;
    give(taker);
    start(taker, partner);
    // The limit lies well beyond the 1811 ticks of the first half, so -1 shows that no deadline
    // applies.
    EXPECT_EQ(untilKicked(3000), -1);
}

TEST_F(KickOff, OutOfTheKickOffTheTaskEnds) {
    start(taker, partner);
    Game.state = GAMESTATE_INPLAY;
    tick({taker});
    EXPECT_EQ(taker->task, 0);
}

TEST_F(KickOff, AMissingSequenceOrTagReadsAsZero) {
    const ANIMSEQUENCE_TAG &none = RESTART_tag("NO_SUCH_SEQUENCE", TAG_TOUCH, 2);
    EXPECT_EQ(none.tick, 0);
    EXPECT_EQ(none.h[0] | none.h[1] | none.h[2] | none.h[3], 0);
    EXPECT_EQ(RESTART_tag("KICKOFF", TAG_PLAYERINFO, 11).h[0], 0);  // a tag the sequence lacks
    EXPECT_EQ(RESTART_seqId("NO_SUCH_SEQUENCE"), -1);
    // A length of 0 does not tell a missing sequence apart by itself; the id does, with -1.
    EXPECT_EQ(RESTART_seqTime("NO_SUCH_SEQUENCE"), 0);
}

}  // namespace
