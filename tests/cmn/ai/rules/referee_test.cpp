// The referee: his destination and speed for each game state, his place at
// a period start and the restart position he computes.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>

#include "cmn/src/actor/actor.h"
#include "tests/cmn/ai/rules/rulesenv.h"

namespace {

using P = std::array<int32_t, 3>;

P point(const int32_t *p) { return {p[0], p[1], p[2]}; }
// Writes exactly three int32_t values, so the target must have room for x, y and z.
void set(int32_t *to, const P &p) { std::memcpy(to, p.data(), sizeof(int32_t) * 3); }

class RefereeFixture : public RulesFixture {
protected:
    ACTOR *actor() { return Referee.actor; }
};

// In play the ball's z of 4000 gives z 3000 and half of that, 1500, as x. A free kick moves him
// 288 along one axis and 576 along the other, towards the middle. At (1000, 2000) the goal line is
// 760 away and the touchline 776, so z takes the 576; at (-200, -500) the touchline is nearer and
// x takes it.
TEST_F(RefereeFixture, DestinationsFollowTheStateTheBallAndTheRestart) {
    // A pitch of 3552 by 5520: half length 2760, boxLineZ 1896.
    struct Row {
        const char *what;
        int32_t state;
        P ball, restart;
        int32_t stateEnd;
        bool ownHalfTaker;
        P dest;
        int32_t speed;
    } rows[] = {
        {"in play the diagonal at 3/4 of the ball's z", GAMESTATE_INPLAY, {0, 0, 4000}, {}, 0, false, {1500, 0, 3000}, 0x50000},
        {"kick-off, side of end 1", GAMESTATE_KICKOFF, {}, {}, 1, false, {342, 0, -342}, 0x50000},
        {"kick-off, side of end 0", GAMESTATE_KICKOFF, {}, {}, 0, false, {342, 0, 342}, 0x50000},
        {"after a goal, running", GAMESTATE_GOAL, {}, {}, 0, false, {342, 0, 342}, 0x60000},
        {"penalty at a spot of z >= 0", GAMESTATE_PENALTY, {}, {0, 0, 2184}, 0, false, {384, 0, 1704}, 0x50000},
        {"shoot-out kick at the other spot", GAMESTATE_SHOOTOUT, {}, {0, 0, -2184}, 0, false, {-384, 0, -1704}, 0x50000},
        {"free kick nearer the goal line", GAMESTATE_FREEKICK, {}, {1000, 0, 2000}, 0, false, {712, 0, 1424}, 0x50000},
        {"free kick nearer the touchline", GAMESTATE_FREEKICK, {}, {-200, 0, -500}, 0, false, {376, 0, -212}, 0x50000},
        {"free kick in the taker's own half", GAMESTATE_FREEKICK, {}, {300, 0, -2000}, 0, true, {-160, 0, 0}, 0x50000},
        {"goal kick", GAMESTATE_GOALKICK, {}, {}, 0, false, {-160, 0, 0}, 0x50000},
        {"walking off at the period start", GAMESTATE_PERIODSTART, {}, {}, 0, false, {1776 + 720, 0, -80}, 0x30000},
        {"walking off at full time", GAMESTATE_WON, {}, {}, 0, false, {1776 + 720, 0, -80}, 0x30000},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        set(Ball.pos, r.ball);
        set(Ball.restartPos, r.restart);
        Game.stateEnd = r.stateEnd;
        // With side 0 defending -z, a spot at z -2000 lies in its taker's own half. That sends the
        // referee to the same point as a goal kick instead of near the spot.
        Game.setPieceTaker = r.ownHalfTaker ? player(0, 4) : nullptr;  // side 0 defends -z
        // Cleared for each row, so a speed requested by the row before cannot satisfy this one.
        _ACTOR_setReqSpeed__X(actor(), 0, 1);
        REFEREE_setdestination(r.state);
        EXPECT_EQ(point(_ACTOR_getPrimaryDest__X(actor())), r.dest);
        // The set pieces away from the ball's spot are run to at full speed.
        const bool fast = r.state == GAMESTATE_FREEKICK || r.state == GAMESTATE_GOALKICK;
        // For free kicks and goal kicks the expected value is the actor's own maximum, and the
        // row's speed column is not consulted.
        EXPECT_EQ(_ACTOR_getReqSpeed__X(actor()), fast ? _ACTOR_getMaxSpeed__X(actor()) : r.speed);
    }
}

// For a ball at the origin, three quarters of its z is 0, so the plain diagonal point would fall
// on the ball itself. The tolerance of 2 leaves room for integer rounding in the pushed point.
TEST_F(RefereeFixture, NearTheBallTheInPlayPointIsPushedTo1200UnitsAway) {
    for (const P &ball : {P{0, 0, 0}, P{300, 0, 200}, P{-900, 0, -400}}) {
        int32_t out[3];
        REFEREE_inplayposition(ball.data(), out);
        const double d = std::hypot(out[0] - ball[0], out[2] - ball[2]);
        EXPECT_NEAR(d, 1200.0, 2.0) << ball[0] << "," << ball[2];
        EXPECT_EQ(out[1], 0);
    }
}

// Three sources of his place are covered: the entrance while periodIndex is 0, the kick-off point
// chosen by stateEnd in a later period, and the penalty offset from Ball.restartPos in the
// shoot-out. The position is read without a tick, so it must be set directly.
TEST_F(RefereeFixture, APeriodStartPlacesHimAtOnce) {
    GameTime.periodIndex = 0;
    REFEREE_inithalf(PERIOD_FIRST);
    EXPECT_EQ(point(actor()->pos), point(Field.entrance[0]));  // the first period: the entrance
    EXPECT_EQ(Referee.mode, REFMODE_NORMAL);
    Game.stateEnd = 0;
    GameTime.periodIndex = 1;
    REFEREE_inithalf(PERIOD_SECOND);
    EXPECT_EQ(point(actor()->pos), (P{342, 0, 342}));
    set(Ball.restartPos, {0, 0, 2184});
    REFEREE_inithalf(PERIOD_SHOOTOUT);
    EXPECT_EQ(Referee.mode, REFMODE_SHOOTOUT);
    EXPECT_EQ(point(actor()->pos), (P{384, 0, 1704}));
    // The actor must still lead back to the referee after being placed.
    EXPECT_EQ(actor()->parent, &Referee);
}

// (How far he gets is the locomotion's; here only where he is sent.)
TEST_F(RefereeFixture, InPlayEachTickHeIsSentToHisPointAndTheCurrentPlayerCleared) {
    REFEREE_initmatch();  // at the origin
    set(Ball.pos, {0, 0, 4000});
    Game.state = GAMESTATE_INPLAY;
    // Set to a player beforehand, so that the null check below shows the control step clearing it.
    Game.currentPlayer = player(0, 1);
    GameTime.frameTicks = 1;
    REFEREE_control();
    EXPECT_EQ(point(_ACTOR_getPrimaryDest__X(actor())), (P{1500, 0, 3000}));
    EXPECT_EQ(Game.currentPlayer, nullptr);
    // A scripted sequence moves him without a new destination.
    Game.flags |= GAMEFLAG_SCRIPT;
    set(Ball.pos, {0, 0, -4000});
    // The ball is now at z -4000, which in play would send him to z -3000; the old destination
    // must survive.
    REFEREE_control();
    EXPECT_EQ(point(_ACTOR_getPrimaryDest__X(actor())), (P{1500, 0, 3000}));
}

// A free kick is held 80 inside both lines: x 1770 becomes 1696 and z -2750 becomes -2680. A
// throw-in may lie outside the pitch, but by no more than 64, so x 1900 becomes 1840 while z 100
// is kept.
TEST_F(RefereeFixture, HisRestartPositionKeepsFreeKicksOffTheLinesAndEverythingNearThePitch) {
    Fault.pos[0] = 1770;
    Fault.pos[2] = -2750;
    REFEREE_findRestartPosition(GAMESTATE_FREEKICK);
    EXPECT_EQ(point(Ball.restartPos), (P{1776 - 80, 0, -2760 + 80}));
    set(Ball.outPos, {1900, 0, 100});
    REFEREE_findRestartPosition(GAMESTATE_THROWIN);
    EXPECT_EQ(point(Ball.restartPos), (P{1776 + 64, 0, 100}));
}

}  // namespace
