/*
 * Checks the questions the commentary asks about the state of a match, plus the triggers that
 * scripted scenes use. Most tests are tables: each row writes the global clock, options, ball or
 * player positions, calls one query and compares the result, with rows placed on either side of a
 * limit. The last test runs small text scenarios through the commentary and compares the speech
 * and crowd rows they log. As all of this state is global, rows must set or clear whatever an
 * earlier row could have left behind.
 */
#include "cmn/src/aiaud/aiaudsit.h"

#include "cmn/src/ai/ptask/player/playergeom.h"
#include "tests/cmn/aiaud/cmtfixture.h"

namespace {

using cmttest::Commentary;
using Rows = std::vector<std::string>;

// Keeps a copy of the active options, because the tests overwrite play mode, cup round and league
// fields in place. TearDown writes the copy back before the base fixture is taken down.
class Situation : public Commentary {
protected:
    GAMEOPTIONS saved{};
    void SetUp() override {
        Commentary::SetUp();
        saved = *OPTIONS_getCurrActiveOptions();
        AiAUDIO_init();
    }
    void TearDown() override {
        *OPTIONS_getCurrActiveOptions() = saved;
        Commentary::TearDown();
    }
    // Sets the four clock fields together so that they agree. Periods 0 and 1 use their index as
    // type, 2 and 3 are extra time, and 4 upwards is the shoot-out.
    static void clock(int32_t period, uint32_t length, uint32_t secs) {
        GameTime.periodIndex = period;
        GameTime.periodType = period < 2 ? period : period < 4 ? PERIOD_EXTRA : PERIOD_SHOOTOUT;
        GameTime.periodSecs = length;
        GameTime.clockSecs = secs;
    }
};

TEST_F(Situation, NearTheEndAndTheStartOnTheScaledClock) {
    // The clock is scaled to a 2,700-second period before it is compared, so 234 of 300 seconds
    // counts as 234 x 9 = 2106 and passes the 2100 limit. The start limit lies between 720 and
    // 729. A period of length 0 cannot be scaled and gives 0 for both, but once added time is
    // called the second period is near its end whatever the clock or length says.
    struct Row {
        const char *what;
        int32_t period;
        uint32_t length, secs, injuryCalled;
        int32_t end, start;
    } rows[] = {
        {"second period, clock 2099", 1, 2700, 2099, 0, 0, 0},
        {"second period, clock 2100", 1, 2700, 2100, 0, 1, 0},
        {"first period, late", 0, 2700, 2600, 0, 0, 0},
        {"extra time, late", 2, 900, 890, 0, 0, 0},
        {"added time called, early clock", 1, 2700, 100, 1, 1, 0},
        {"added time called, first period", 0, 2700, 100, 1, 0, 1},
        {"5-minute periods: second 80 (80 x 9 = 720)", 0, 300, 80, 0, 0, 1},
        {"5-minute periods: second 81", 0, 300, 81, 0, 0, 0},
        {"5-minute periods: second period at 234 (2106)", 1, 300, 234, 0, 1, 0},
        {"a period of length 0", 0, 0, 10, 0, 0, 0},
        {"a period of length 0, second period", 1, 0, 10, 0, 0, 0},
        {"a period of length 0 once added time was called", 1, 0, 10, 1, 1, 0},
    };
    for (const Row &r : rows) {
        clock(r.period, r.length, r.secs);
        AiAudio.injuryTimeCalled = r.injuryCalled;
        EXPECT_EQ(AiAUDIO_isNearEndOfMatch(), r.end) << r.what;
        EXPECT_EQ(AiAUDIO_isNearStartOfMatch(), r.start) << r.what;
    }
}

TEST_F(Situation, ACriticalGoalDrawsLevelOrLeadsByOneLateOnWhereItCounts) {
    GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions();
    // a is the scoring side's goals and b the other's. Level or one ahead counts late in the
    // second period or in extra time, but not in a shoot-out. In a cup, round 5 counts in leg 0
    // and not in leg 1, unless the league field is 10 or 19; round 2 counts even with leg 1.
    struct Row {
        const char *what;
        int32_t a, b;
        int32_t period;  // 1 late in the second period, 2 extra time, 3 shoot-out, 0 early
        bool cup;
        int32_t round, leg, league;
        int32_t critical;
    } rows[] = {
        {"a two-goal lead", 2, 0, 1, false, 0, 0, 0, 0},
        {"still behind", 1, 2, 1, false, 0, 0, 0, 0},
        {"level late in a league match", 2, 2, 1, false, 0, 0, 0, 1},
        {"one ahead late in a league match", 3, 2, 1, false, 0, 0, 0, 1},
        {"level early on", 1, 1, 0, false, 0, 0, 0, 0},
        {"level in extra time", 1, 1, 2, false, 0, 0, 0, 1},
        {"a shoot-out", 1, 1, 3, false, 0, 0, 0, 0},
        {"a cup's group round", 1, 1, 1, true, 2, 1, 0, 1},
        {"a cup tie's first leg", 1, 1, 1, true, 5, 0, 0, 1},
        {"a cup tie's second leg", 1, 1, 1, true, 5, 1, 0, 0},
        {"a second leg in pre-fab league 10", 1, 1, 1, true, 5, 1, 10, 1},
        {"a second leg in pre-fab league 19", 1, 1, 1, true, 5, 1, 19, 1},
    };
    for (const Row &r : rows) {
        // Turns the row's code into a clock: 0 is the second period at second 100, 3 borrows extra
        // time's index, and the rest are used directly at second 2500.
        clock(r.period == 0 ? 1 : r.period == 3 ? 2 : r.period, 2700, r.period == 0 ? 100 : 2500);
        // Must follow clock(), which has just set the type to extra time for index 2.
        if (r.period == 3) GameTime.periodType = PERIOD_SHOOTOUT;
        o->DerivedPlayMode = static_cast<int8_t>(r.cup ? 5 : 0);
        // These two fields stay the same for all rows, so the play mode alone turns the cup on or
        // off; the assertion below confirms it before the result is trusted.
        o->DerivedSeasonMode = 2;
        o->InternalPreFabCup = 1;
        o->InternalRoundType = static_cast<int8_t>(r.round);
        o->InternalLeg = static_cast<int8_t>(r.leg);
        o->InternalPreFabLeague = static_cast<int8_t>(r.league);
        ASSERT_EQ(AiAUDIO_isCupMatch(), r.cup ? 1 : 0) << r.what;
        EXPECT_EQ(AiAUDIO_isGoalCritical(r.a, r.b), r.critical) << r.what;
    }
}

TEST_F(Situation, DistanceFromTheNetAndCrossesWithTheirStrictBounds) {
    // p5 (side 0) attacks +z, p16 (side 1) attacks -z.
    PLAYER *p5 = cmt::player(5), *p16 = cmt::player(16);
    // The distance is an estimate without a square root: the larger offset plus half the smaller.
    // Here the net is 1001 away in z and 300 in x, giving 1001 + 150 = 1151. The next player has
    // the larger offset in x and gets the same result.
    p5->pos[0] = 300, p5->pos[2] = 2640 - 1001;
    EXPECT_EQ(AiAUDIOGEN_getDistFromOppNet(p5), 1001 + 150);
    p16->pos[0] = -1001, p16->pos[2] = -2640 + 300;
    EXPECT_EQ(AiAUDIOGEN_getDistFromOppNet(p16), 1001 + 150);
    p16->pos[0] = 0, p16->pos[2] = 2640;
    EXPECT_EQ(AiAUDIOGEN_getDistFromOppNet(p16), 5280) << "from the far end";

    PLAYER *passer = cmt::player(7), *receiver = cmt::player(9);
    // A cross needs a kick from beyond |x| = 1056 and a receiver inside |x| = 480, with neither
    // limit included. The passer must also be far enough forward and the receiver in the penalty
    // area, which the last two rows break one at a time.
    struct Row {
        const char *what;
        int32_t kickX, passerZ, receiverX, receiverZ;
        int32_t cross;
    } rows[] = {
        {"a cross from the wing to the middle of the box", 1200, 1500, 100, 2300, 1},
        {"kicked from |x| = 1,056 exactly", 1056, 1500, 100, 2300, 0},
        {"kicked from |x| = 1,057", -1057, 1500, 100, 2300, 1},
        {"received at |x| = 480 exactly", 1200, 1500, 480, 2300, 0},
        {"received at |x| = 479", 1200, 1500, -479, 2300, 1},
        {"passer outside his attacking third", 1200, 800, 100, 2300, 0},
        {"receiver outside the penalty area", 1200, 1500, 100, 1600, 0},
    };
    for (const Row &r : rows) {
        AiAudio.kickPos[0] = r.kickX;
        // The passer stands at x = 1200 in each row, so the rows near 1056 show that the stored
        // kick position is what counts, not where he is now.
        passer->pos[0] = 1200, passer->pos[2] = r.passerZ;
        receiver->pos[0] = r.receiverX, receiver->pos[2] = r.receiverZ;
        Ball.lastPossessor = passer;
        EXPECT_EQ(AiAUDIOGEN_fromACross(passer, receiver), r.cross) << r.what;
    }
    Ball.lastPossessor = receiver;
    EXPECT_EQ(AiAUDIOGEN_fromACross(passer, receiver), 0) << "the ball came from somebody else";
    EXPECT_EQ(AiAUDIOGEN_fromACross(nullptr, receiver), 0);
    EXPECT_EQ(AiAUDIOGEN_fromACross(passer, nullptr), 0);
}

TEST_F(Situation, TheDefenderSearchTakesTheNearestOnTheLineBackToHisGoal) {
    // Side 1 defends the goal at +z (end 1).  Its players are moved off the
    // pitch's line except those a row places; the ball is at (0, 1000).
    TEAM *t = &Team[1];
    // Puts each side on the far side of the ball from its own goal: side 1 at z = -2000 with the
    // ball at 1000, side 0 at 2000 with the ball at -1000. Even a 90-degree search then finds
    // nobody whom a row has not placed.
    auto clear = [] {
        for (int32_t i = 0; i < MEM_PLAYERCOUNT; ++i) {
            PLAYER *p = cmt::player(i);
            p->pos[0] = -1500 + 20 * i, p->pos[2] = i < TEAM_PLAYERS ? 2000 : -2000;  // far behind the ball
        }
    };
    Ball.pos[0] = 0, Ball.pos[2] = 1000;
    struct Place {
        int32_t slot, x, z;
    };
    // Distances are from the ball at z = 1000. Slot 4 at (10, 1300) is about 2 degrees off the
    // line, so it is missed at 0 degrees but beats slot 3 at 5. A minimum of 10 feet is 160 units
    // and must be exceeded: 1160 is skipped, 1161 taken. The upper limit of 16,000 is also
    // exclusive, while the angle is inclusive, as the player exactly at 90 degrees shows.
    struct Row {
        const char *what;
        std::vector<Place> places;
        int32_t excludeA, excludeB, minFeet, degrees;
        int32_t want;  // a slot of side 1, -1 none
    } rows[] = {
        {"0 degrees: only the exact bearing", {{3, 0, 1500}, {4, 10, 1300}}, -1, -1, 0, 0, 3},
        {"a wider angle takes the nearer", {{3, 0, 1500}, {4, 10, 1300}}, -1, -1, 0, 5, 4},
        {"exactly minFeet x 16 away is skipped", {{3, 0, 1160}, {4, 0, 1500}}, -1, -1, 10, 0, 4},
        {"one unit further qualifies", {{3, 0, 1161}, {4, 0, 1500}}, -1, -1, 10, 0, 3},
        {"16,000 away is never found", {{3, 0, 17000}}, -1, -1, 0, 90, -1},
        {"a tie keeps the earlier in line-up order", {{6, 300, 1400}, {2, -300, 1400}}, -1, -1, 0, 90, 2},
        {"excluded players are passed over", {{3, 0, 1500}, {4, 0, 1300}, {5, 0, 1700}}, 4, 3, 0, 0, 5},
        {"a player beside the ball, outside the angle", {{3, 800, 1000}}, -1, -1, 0, 80, -1},
        {"the same player inside a right angle", {{3, 800, 1000}}, -1, -1, 0, 90, 3},
    };
    for (const Row &r : rows) {
        // Positions carry over between rows, so the players placed by the last one must be moved
        // away first.
        clear();
        for (const Place &p : r.places) cmt::player(TEAM_PLAYERS + p.slot)->pos[0] = p.x,
                                        cmt::player(TEAM_PLAYERS + p.slot)->pos[2] = p.z;
        const PLAYER *a = r.excludeA >= 0 ? cmt::player(TEAM_PLAYERS + r.excludeA) : nullptr;
        const PLAYER *b = r.excludeB >= 0 ? cmt::player(TEAM_PLAYERS + r.excludeB) : nullptr;
        const PLAYER *got = AiAUDIO_findDefender(t, a, b, r.minFeet, r.degrees);
        const PLAYER *want = r.want >= 0 ? cmt::player(TEAM_PLAYERS + r.want) : nullptr;
        EXPECT_EQ(got, want) << r.what;
    }
    // Side 0 defends -z: the same search mirrored.
    clear();
    Ball.pos[2] = -1000;
    cmt::player(3)->pos[0] = 0, cmt::player(3)->pos[2] = -1500;
    EXPECT_EQ(AiAUDIO_findDefender(&Team[0], nullptr, nullptr, 0, 0), cmt::player(3));
    EXPECT_EQ(AiAUDIO_findDefender(nullptr, nullptr, nullptr, 0, 90), nullptr);
}

TEST_F(Situation, ScriptTriggers) {
    // Gives the triggers names that a scenario's "do" can call. refuseLeadIn makes the lead-in the
    // last phrase said, so the next attempt at it is turned down; the cup line must then come
    // alone.
    const cmt::ACTIONS actions = {
        {"cup0", [] { AiAUDIO_scriptTriggerCupWin(0); }},
        {"cup1", [] { AiAUDIO_scriptTriggerCupWin(1); }},
        {"cup2", [] { AiAUDIO_scriptTriggerCupWin(2); }},
        {"cup5", [] { AiAUDIO_scriptTriggerCupWin(5); }},
        {"cup6", [] { AiAUDIO_scriptTriggerCupWin(6); }},
        {"cup9", [] { AiAUDIO_scriptTriggerCupWin(9); }},
        {"refuseLeadIn", [] { AiAudio.phrases.lastPhraseId = AIAUDEVT_LEADIN; }},
        {"shock", [] { AiAUDIO_scriptTriggerCrowdShock(); }},
        {"quiet", [] {
             AiAUDIO_scriptTriggerLeagueWin();
             AiAUDIO_scriptTriggerOutOfGame();
             AiAUDIO_scriptTriggerOverTopCeleb();
         }},
        {"skipped", [] { AiAUDIO_bookingScriptSkipped(); }},
    };
    struct Case {
        const char *what;
        const char *scenario;
        Rows rows;
    } cases[] = {
        {"cup win kind 0 says nothing", "at 1 do cup0", {}},
        {"cup win kind 5 says nothing", "at 1 do cup5", {}},
        {"cup win kind 1", "at 1 do cup1", {"1 speak 3068 0 1", "1 speak 1653 0 1"}},
        {"cup win kind 2", "at 1 do cup2", {"1 speak 3068 0 1", "1 speak 1654 0 1"}},
        {"cup win kind 6", "at 1 do cup6", {"1 speak 3068 0 1", "1 speak 1657 0 1"}},
        {"cup win kind 9", "at 1 do cup9", {"1 speak 3068 0 1", "1 speak 1656 0 1"}},
        {"the line follows a refused lead-in", "at 1 do refuseLeadIn\nat 1 do cup1", {"1 speak 1653 0 1"}},
        {"crowd shock", "at 1 do shock", {"1 crowd 7"}},
        {"league win, out of game, over-the-top celebration", "at 1 do quiet", {}},
        {"a skipped booking sequence without a pending booking", "at 1 do skipped", {}},
        // p12 (away) booked: the card's crowd, with the home fans' cheer.
        {"a skipped booking sequence",
         "at 0 event 137 tackler=p12 tackled=p3\nat 1 set AiAudio.bookingPending 1\n"
         "at 1 set AiAudio.foulSanction 2\nat 1 do skipped",
         {"1 crowd 14", "1 crowd 9"}},
        {"a skipped second-yellow sequence: the red card's line",
         "at 0 event 137 tackler=p12 tackled=p3\nat 1 set AiAudio.bookingPending 1\n"
         "at 1 set AiAudio.foulSanction 3\nat 1 do skipped",
         {"1 speak 1598 0 1", "1 crowd 14", "1 crowd 9"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case from a fresh match, as the last phrase or a pending booking left by the
        // previous case would change what is said.
        cmt::setupMatch();
        const cmt::RESULT r = cmt::run(c.scenario, bank, actions);
        // Checked before the rows: a scenario that could not be run might otherwise look like one
        // that correctly says nothing.
        ASSERT_EQ(r.error, "");
        EXPECT_EQ(r.rows, c.rows) << cmt::difference(r.rows, c.rows);
    }
}

}  // namespace
