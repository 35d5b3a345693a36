// The throw-in task: side 0 (attacking +z) throws from the touchline at
// x = +1776; the demo's "KI_THROW_IN" lets the ball go at tick 16.
#include "cmn/src/ai/ptask/outof/throwin.h"

#include <gtest/gtest.h>

#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/ttact/restart.h"
#include "cmn/src/anim/animate.h"
#include "cmn/src/mathematics/aimath.h"
#include "tests/cmn/ai/ptask/outof/taskticker.h"
#include "tests/cmn/ai/spatial/spatialfixture.h"

namespace {

using taskticker::sent;
using taskticker::tick;

// The thrower is player 5 of side 0 unless a test picks another. taskticker's tick moves
// GameTime.ticks but not clockSecs, so a deadline in seconds passes only when a test sets the
// clock.
class ThrowIn : public SpatialFixture {
protected:
    PLAYER *thrower = nullptr;

    void SetUp() override {
        SpatialFixture::SetUp();
        taskticker::listen({24, 64, 65, 114});
        outfieldInOwnRows();
        thrower = player(0, 5);
        Game.state = Game.restartState = GAMESTATE_THROWIN;
        Game.aimMode = 1;
        GameTime.ticks = 500;
        GameTime.clockSecs = 100;
    }

    void TearDown() override {
        EVENTMGR_purge();
        SpatialFixture::TearDown();
    }

    // Team-mates must stand in place before this call: the Voronoi diagrams are built from the
    // positions of the moment, and setTask runs stage 0 at once.
    void throwFrom(int32_t z) {
        Ball.restartPos[0] = Field.halfWidth;
        Ball.restartPos[1] = 0;
        Ball.restartPos[2] = z;
        ballAt(Field.halfWidth + 10, z);
        place(thrower, 1700, z);
        GAME_buildAllVoronoiDiagrams();
        PLAYERTASK_setTask(thrower, 12, 1, 0, 0, 0);
    }

    // Ticks until the stage is reached (at most limit); the ticks run.
    int32_t until(int32_t stage, int32_t limit) {
        for (int32_t n = 1; n <= limit; ++n) {
            tick({thrower});
            if (thrower->taskStep == stage) return n;
        }
        return -1;
    }
};

TEST_F(ThrowIn, AComputerThrowerGoesThroughHisStages) {
    place(player(0, 6), 1500, 300);  // a team-mate near
    throwFrom(200);
    // Stage 0 ran at once: outside the line, the ball in his hands.
    EXPECT_EQ(thrower->taskStep, 1);
    EXPECT_EQ(thrower->actor->x, Field.halfWidth + 48);
    EXPECT_EQ(thrower->actor->z, 200);
    EXPECT_TRUE(thrower->flags & PLAYERFLAG_WAITRESTART);
    EXPECT_EQ(Ball.possessor, thrower);
    EXPECT_EQ(Ball.pos[0], Field.halfWidth);
    Game.flags |= GAMEFLAG_HOLDPOSITIONS;
    EXPECT_EQ(until(2, 5), 1);
    EXPECT_EQ(Game.setPieceHold, 1);
    EXPECT_FALSE(thrower->flags & PLAYERFLAG_WAITRESTART);
    EXPECT_EQ(until(5, 200), -1);  // held while the restart is prepared
    Game.flags &= ~GAMEFLAG_HOLDPOSITIONS;
    // The 200 held ticks do not count: the full 90 start when the flag is cleared.
    EXPECT_EQ(until(5, 200), 90);
    // The nearest team-mate is close: the throw is taken at once.
    EXPECT_EQ(until(6, 1), 1);
    EXPECT_EQ(sent()[24], 1);
    EXPECT_EQ(sent()[114], 1);
    EXPECT_EQ(Game.thrower, thrower);
    EXPECT_EQ(Game.restartTaker, thrower);
    EXPECT_EQ(GameTime.throwInCountdown, 300);
    EXPECT_EQ(Game.cursor[2], 200);
    EXPECT_LE(Game.cursor[0], 719);
    EXPECT_GE(Game.cursor[0], 0);
    // Stage 6 and 7 in one tick, the release 16 ticks later, stage 8 at once.
    EXPECT_EQ(until(7, 1), 1);
    EXPECT_EQ(Game.receiver, player(0, 6));
    const int32_t hands[3] = {Field.halfWidth + 30, 60, 200};
    BALL_resetPosition(hands, 1, 0);
    EXPECT_EQ(until(8, 40), ANIMATE_getBallReleaseTime(ANIMSEQUENCE_getSequenceIDFromName("KI_THROW_IN")));
    EXPECT_EQ(Ball.possessor, nullptr);
    EXPECT_EQ(Ball.nextPossessor, Game.receiver);
    EXPECT_EQ(thrower->task, 12);
    // Back in play once the ball is inside the lines.
    const int32_t out[3] = {Field.halfWidth + 20, 0, 200}, in[3] = {1500, 0, 200};
    // Stage 8 waits for the ball: 20 outside the touchline leaves the task running, while x = 1500
    // ends it and sends event 64.
    BALL_resetPosition(out, 1, 0);
    tick({thrower});
    EXPECT_EQ(thrower->task, 12);
    BALL_resetPosition(in, 1, 0);
    tick({thrower});
    EXPECT_EQ(sent()[64], 1);
    EXPECT_EQ(sent()[65], 0);
    EXPECT_EQ(thrower->task, 4);
}

TEST_F(ThrowIn, TheComputersAim) {
    // With the team-mates far off, 3276 from the touchline at 1776 to x = -1500, the throw comes
    // 300 ticks later. A deep throw aims at x = 0, halfway from the throw to the goal line: (1501
    // + 2760) / 2 = 2130.5 gives 2130, and -2130.5 at the other end gives -2131.
    struct Row {
        const char *what;
        int32_t side, z;
        bool farMates;
        int32_t waits;        // ticks in stage 5 before the throw
        int32_t aimX, aimZ;   // -1: random on his side
    } rows[] = {
        {"team-mates near", 0, 200, false, 1, -1, 200},
        {"team-mates 2400 or more away", 0, 200, true, 301, -1, 200},
        {"deep in the half he attacks", 0, 1501, false, 1, 0, 2130},
        {"deep, the other way: halving rounds down", 1, -1501, false, 1, 0, -2131},
        {"960 past halfway is not deep", 0, 960, false, 1, -1, 960},
    };
    for (const Row &r : rows) {
        TearDown();
        SetUp();
        SCOPED_TRACE(r.what);
        thrower = player(r.side, 5);
        for (int32_t i = 0; i < TEAM_PLAYERS; ++i)
            if (i != 5) place(player(r.side, i), r.farMates ? -1500 : 1400, r.farMates ? -r.z : r.z + 100);
        throwFrom(r.z);
        ASSERT_EQ(until(5, 200), 91);
        seedsimrand(9);
        // Draws the number the task will draw, then reseeds, so the random aim can be predicted;
        // the task's draw must be the first after the seed.
        const int32_t random = static_cast<int32_t>(simrand() % 720);
        seedsimrand(9);
        EXPECT_EQ(until(6, 400), r.waits);
        EXPECT_EQ(Game.cursor[0], r.aimX < 0 ? random : r.aimX);
        EXPECT_EQ(Game.cursor[2], r.aimZ);
    }
}

TEST_F(ThrowIn, AnAimOnTheLineIsPulledInBeforeTheReceiverIsChosen) {
    place(player(0, 6), 1500, 300);
    throwFrom(200);
    // The cursor is already chosen when stage 6 is reached, so it is overwritten here; the next
    // tick pulls x in from 1776 to 1744 and leaves z alone.
    ASSERT_EQ(until(6, 200), 92);
    Game.cursor[0] = Field.halfWidth;
    Game.cursor[2] = 200;
    tick({thrower});
    EXPECT_EQ(Game.cursor[0], Field.halfWidth - 32);
    EXPECT_EQ(Game.cursor[2], 200);
}

TEST_F(ThrowIn, AHumanSidesDeadlinePicksTheReceiverNearestTheAim) {
    AIPAD_init();
    AIPAD *pad = AIPAD_getPad(0);
    pad->player = thrower;
    thrower->pad = pad;
    Team[0].humanCount = 1;
    place(player(0, 7), 1200, 800);
    throwFrom(200);
    // A human thrower is at the aim after 2 ticks; a computer's takes 91.
    ASSERT_EQ(until(5, 10), 2);
    Game.cursor[0] = 1210;
    Game.cursor[2] = 790;
    EXPECT_EQ(until(6, 50), -1);  // waits for his button
    // The clock stood at 100 when the aim opened, so 131 is 31 seconds on. Player 7, at (1200,
    // 800), is 10 off the aim on both axes and becomes the receiver.
    GameTime.clockSecs = 131;     // 30 seconds past the aim's opening
    EXPECT_EQ(until(6, 1), 1);
    EXPECT_EQ(Team[0].passReceiver, player(0, 7));
    EXPECT_EQ(sent()[24], 1);
}

TEST_F(ThrowIn, TheTaskEndsOutOfItsRestart) {
    throwFrom(200);
    // Leaving the throw-in state for a foul ends the task on the next tick, back to task 0, stage
    // 0.
    Game.state = GAMESTATE_FOUL;
    tick({thrower});
    EXPECT_EQ(thrower->task, 0);
    EXPECT_EQ(thrower->taskStep, 0);
}

TEST_F(ThrowIn, TheOutOfPlayReceiverMustStandWithin384) {
    place(player(0, 7), 0, 0);
    // Distances are to player 7 at the origin: 390 is over the limit of 384 and 300 is under it.
    // The far point goes first, while no receiver has been set yet.
    const int32_t near[3] = {300, 0, 0}, far[3] = {390, 0, 0};
    PLAYER_setOutOfPlayReceiver(thrower, far);
    EXPECT_EQ(Team[0].passReceiver, nullptr);
    PLAYER_setOutOfPlayReceiver(thrower, near);
    EXPECT_EQ(Team[0].passReceiver, player(0, 7));
}

}  // namespace
