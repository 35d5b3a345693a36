// The rules' decisions on the match records: who scored a goal, the
// restarts of balls out of play, the foul thresholds and cards, offside
// recording and calls, and the waits of the rules tasks.
#include <gtest/gtest.h>

#include <cstdio>

#include <string>

#include "cmn/src/ai/goalie/goaliedata.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/event/conman.h"
#include "tests/cmn/ai/rules/rulesenv.h"
#include "tests/cmn/calllogview.h"

namespace {

using rulesenv::count;
using rulesenv::wasSent;

// Side 0 defends -z and attacks the goal at +z; slots 0 are the
// goalkeepers.  Player index = side x 11 + slot.
constexpr int32_t NOBODY = -1, STRIKER0 = 9, KEEPER1 = 11, BACK1 = 13, BACK1B = 14, MID1 = 15;

// Players are given by index, with NOBODY for none. The first line holds the touches before the
// goal, the later ones the expected result. The scoring text is a compact form of the expected
// statistics, of which the test reads the first three numbers: side, slot and own goal.
struct GoalRow {
    const char *what;
    int32_t kicker, possessor, prevLast, marker, teamKicker0, human0;
    bool side1Away;  // side 1's players all out of reach of the nearest-player search
    int32_t scorer, ownGoal, conceding, skip0, skip1;
    const char *scoring;
};

// The ball goes in at +z in each row, so side 0 scores and side 1 concedes whoever touched it
// last. What varies is the credit: a deflection off BACK1 goes to the side's own last kicker,
// STRIKER0, but if BACK1B had the ball before, it becomes his own goal, recorded as slot 14 - 11 =
// 3.
TEST_F(RulesFixture, AGoalIsCreditedByTheLastTouches) {
    const GoalRow rows[] = {
        {"the attacker's shot", STRIKER0, NOBODY, NOBODY, 0, NOBODY, 0, false, STRIKER0, NOBODY, 1, 1, 1,
         "STATS_addScoring(0,9,0,0,0,0)"},
        {"a defender's deflection credits the shooter", BACK1, NOBODY, NOBODY, 1, STRIKER0, 0, false, STRIKER0, NOBODY,
         1, 1, 1, "STATS_addScoring(0,9,0,0,0,0)"},
        {"a defender had it before: his own goal", BACK1, NOBODY, BACK1B, 1, STRIKER0, 0, false, BACK1B, BACK1B, 1, 1, 1,
         "STATS_addScoring(0,3,1,0,0,0)"},
        {"the keeper holding a deflection is no own goal", STRIKER0, KEEPER1, NOBODY, 1, NOBODY, 0, false, STRIKER0,
         NOBODY, 1, 1, 1, "STATS_addScoring(0,9,0,0,0,0)"},
        {"a defender carrying it in", NOBODY, MID1, NOBODY, 0, NOBODY, 0, false, MID1, MID1, 1, 1, 1,
         "STATS_addScoring(0,4,1,0,0,0)"},
        {"nobody touched it: the nearest defender", NOBODY, NOBODY, NOBODY, 0, NOBODY, 0, false, MID1, MID1, 1, 1, 1,
         "STATS_addScoring(0,4,1,0,0,0)"},
        {"nobody to credit: the side still scores", NOBODY, NOBODY, NOBODY, 0, NOBODY, 0, true, NOBODY, NOBODY, 1, 1, 1,
         "STATS_addScoring(0,-1,0,0,0,0)"},
        {"a human scorer's opponent may not skip", STRIKER0, NOBODY, NOBODY, 0, NOBODY, 1, false, STRIKER0, NOBODY, 1,
         1, 0, "STATS_addScoring(0,9,0,0,0,0)"},
    };
    for (const GoalRow &r : rows) {
        SCOPED_TRACE(r.what);
        TearDown();
        SetUp();
        // Side 1 is cleared away first and slot 4 then placed near the goal, which makes MID1 the
        // nearest defender when no touch is recorded. In the opposite order he would be cleared
        // away too.
        clearSide(1);
        place(player(1, 4), 0, 2700);
        if (r.side1Away)
            for (int32_t i = 0; i < TEAM_PLAYERS; ++i) player(1, i)->flags |= PLAYERFLAG_EXCLUDED;
        // A human on side 0 takes the skip from side 1 only: skipAllowed stays 1 for the scorers
        // and becomes 0 for their opponents.
        Team[0].humanCount = r.human0;
        Ball.lastKicker = byIndex(r.kicker);
        Ball.possessor = byIndex(r.possessor);
        Ball.prevLastPossessor = byIndex(r.prevLast);
        Ball.deflectionMarker = r.marker;
        Ball.teamKicker[0] = byIndex(r.teamKicker0);
        ballOutAt(0, 50, Field.halfLength + 30, true);
        ballOut();
        EXPECT_EQ(indexOf(Game.scorer), r.scorer);
        EXPECT_EQ(indexOf(Game.ownGoalPlayer), r.ownGoal);
        EXPECT_EQ(Referee.goalTeam, 0);
        EXPECT_EQ(Game.stateTeam, r.conceding);
        EXPECT_EQ(Game.skipAllowed[0], r.skip0);
        EXPECT_EQ(Game.skipAllowed[1], r.skip1);
        // The statistics record the goal for the credited side, with the
        // recorded player (his slot) and whether it was his own goal.
        int32_t team = -1, slot = -1, own = -1;
        // Stops the test if an expectation is mistyped, because the checks below index
        // AIstats.goals with the parsed side, which starts at -1.
        ASSERT_EQ(std::sscanf(r.scoring, "STATS_addScoring(%d,%d,%d", &team, &slot, &own), 3);
        EXPECT_EQ(AIstats.goals[team], 1);
        ASSERT_EQ(AIstats.goalCount, 1);
        EXPECT_EQ((AIstats.goalList[0].flags & STATSGOAL_OWNGOAL) != 0, own == 1);
        // A goal without a scorer has slot -1 in the row but is stored with index 0, so index 0
        // alone does not tell the goalkeeper from nobody.
        EXPECT_EQ(AIstats.goalList[0].statsIndex, slot < 0 ? 0 : slot);
        // The conceding keeper and the scorer go out with the goal.
        ASSERT_TRUE(wasSent(147));
        EXPECT_EQ(rulesenv::payloads[147][0], reinterpret_cast<uintptr_t>(player(1, 0)));
        EXPECT_EQ(rulesenv::payloads[147][1], reinterpret_cast<uintptr_t>(byIndex(r.scorer)));
        EXPECT_EQ(Game.state, GAMESTATE_GOAL);
        EXPECT_EQ(Referee.taskId, RULESTASK_GOAL);
        EXPECT_EQ(Game.restartState, GAMESTATE_KICKOFF);
    }
}

TEST_F(RulesFixture, AGoalInExtraTimeEndsTheMatchAtOnce) {
    for (const int32_t side : {0, 1}) {
        SCOPED_TRACE(side);
        TearDown();
        SetUp();
        for (FETEAMINFO &info : FEteaminfo) info.winTarget = info.holdTarget = -1;  // no champion rule
        GameTime.periodType = PERIOD_EXTRA;
        // Level at 1:1, so the goal from either side gives 2:1 and decides the match.
        AIstats.goals[0] = AIstats.goals[1] = 1;
        Ball.lastKicker = player(side, 9);
        ballOutAt(0, 50, side == 0 ? Field.halfLength + 30 : -Field.halfLength - 30, true);
        ballOut();
        // Keeps just the events whose order matters here, so other events sent on the way do not
        // disturb the comparison. The goal's 70 has to come first and 123 last.
        std::vector<int32_t> decided;
        for (int32_t id : rulesenv::sent)
            if (id == 30 || id == 57 || id == 70 || id == 123 || id == 147) decided.push_back(id);
        EXPECT_EQ(decided, (std::vector<int32_t>{70, 30, 57, 147, 123}));
        EXPECT_EQ(AIstats.goals[side], 2);
        // The decision is only noted at this point. The winner and the match-over flag are checked
        // after the stoppage has been continued, because the goal task still runs in between.
        EXPECT_EQ(Referee.pendingKind, RULESPENDING_DECIDED);
        EXPECT_NE(GameTime.flags & GAMETIME_PERIODOVER, 0u);
        EXPECT_EQ(Referee.taskId, RULESTASK_GOAL);
        // The goal is celebrated, then the match ends with the scorer's side
        // the winner.
        tick(61);
        ASSERT_TRUE(wasSent(168));
        // The test ends the stoppage itself once event 168 has announced it; the 0 adds no time to
        // the clock.
        REFEREE_continueOOP(0);
        EXPECT_EQ(Game.endingWinner, side);
        EXPECT_EQ(Game.endingKind, RULESENDING_DECIDED);
        EXPECT_NE(GameTime.flags & GAMETIME_MATCHOVER, 0u);
        EXPECT_EQ(Referee.taskId, RULESTASK_ENDHALF);
    }
}

// The last toucher, set-piece taker and thrower are player indexes, while prevState is the plain
// number of the game state before the ball went out. The events must match exactly and in order
// once the test has filtered the list.
struct OutRow {
    const char *what;
    int32_t x, y, z;
    bool inGoal;
    int32_t last, prevState, setPieceTaker, thrower;
    int32_t restart, restartSide;  // -1: no decision
    std::vector<int32_t> events;   // of the rules' own decisions, in order
};

// The side that did not touch the ball last gets the restart. Two rules override a ball in the
// goal: a throw-in or a free kick that goes straight in gives no goal but a goal kick or a corner,
// depending on whose goal it was. A throw-in adds event 148 in front of the usual ones.
TEST_F(RulesFixture, BallOutOfPlayGivesTheRestart) {
    const int32_t W = Field.halfWidth, L = Field.halfLength;
    const OutRow rows[] = {
        {"over the touchline off side 0", W + 40, 0, 100, false, STRIKER0, 9, NOBODY, NOBODY, GAMESTATE_THROWIN, 1,
         {68, 81, 56}},
        {"over side 1's goal line off side 0", 600, 0, L + 20, false, STRIKER0, 9, NOBODY, NOBODY, GAMESTATE_GOALKICK,
         1, {66, 55, 83}},
        {"over side 1's goal line off side 1", 600, 0, L + 20, false, BACK1, 9, NOBODY, NOBODY, GAMESTATE_CORNER, 0,
         {67, 82, 54}},
        {"near miss beside the post", Field.goalHalfWidth + 64, Field.goalHeight + 48, L + 20, false, STRIKER0, 9,
         NOBODY, NOBODY, GAMESTATE_GOALKICK, 1, {66, 52, 83}},
        {"free kick into the taker's own goal", 0, 40, L + 20, true, MID1, 5, MID1, NOBODY, GAMESTATE_CORNER, 0,
         {67, 82, 54}},
        {"thrown straight into the opponents' goal", 0, 40, L + 20, true, STRIKER0, 1, NOBODY, STRIKER0,
         GAMESTATE_GOALKICK, 1, {148, 66, 52, 83}},
        {"thrown straight into the thrower's own goal", 0, 40, L + 20, true, MID1, 1, NOBODY, MID1, GAMESTATE_CORNER,
         0, {148, 67, 82, 54}},
    };
    for (const OutRow &r : rows) {
        SCOPED_TRACE(r.what);
        TearDown();
        SetUp();
        Ball.lastPossessor = byIndex(r.last);
        Game.prevState = r.prevState;
        Game.setPieceTaker = byIndex(r.setPieceTaker);
        Game.thrower = byIndex(r.thrower);
        ballOutAt(r.x, r.y, r.z, r.inGoal);
        ballOut();
        // Once stopped, the same ball out decides nothing more.
        ballOut();
        // Drops the events that are not restart decisions. The list also leaves out 147, which
        // goes out with a goal, so the null scorer checked at the end is what shows that no goal
        // was given.
        std::vector<int32_t> decided;
        for (int32_t id : rulesenv::sent)
            if (id != 0 && id != 80 && id != 2 && id != 168 && !(id >= 30 && id <= 31) && id != 57 && id != 147)
                decided.push_back(id);
        EXPECT_EQ(decided, r.events);
        EXPECT_EQ(Game.state, GAMESTATE_STOPPED);
        EXPECT_EQ(Game.restartState, r.restart);
        EXPECT_EQ(Game.stateTeam, r.restartSide);
        EXPECT_EQ(Referee.taskId, RULESTASK_DELAYOOP);
        // The restart is not begun yet: it waits as pending work until the out-of-play delay is
        // over.
        EXPECT_EQ(Referee.pendingKind, RULESPENDING_RESTARTNEXT);
        EXPECT_TRUE(GameTime.flags & GAMETIME_BALLOUT);
        EXPECT_EQ(Game.scorer, nullptr);
    }
}

TEST_F(RulesFixture, BallOutIsNotDecidedDuringAFoulNorOverATouchlineInTheShootOutWait) {
    Referee.taskId = RULESTASK_FOUL;
    ballOutAt(Field.halfWidth + 40, 0, 0, false);
    ballOut();
    EXPECT_EQ(Game.state, GAMESTATE_INPLAY);
    Referee.taskId = RULESTASK_NONE;
    // The foul task is removed first, so from here on the state of the taken kick alone holds back
    // a decision. The touchline ball is tried, then one over the goal line at x 600, wide of the
    // goal.
    Game.state = GAMESTATE_SHOOTOUTTAKEN;
    ballOut();
    ballOutAt(600, 0, Field.halfLength + 20, false);
    ballOut();
    EXPECT_EQ(Game.state, GAMESTATE_SHOOTOUTTAKEN);
    // One 80 for each of the three balls out and nothing after it, so no restart, corner or goal
    // was decided.
    EXPECT_EQ(rulesenv::sent, (std::vector<int32_t>{80, 80, 80}));
}

// Event 53 needs a touch of kind 25 or 26 that is less than 120 ticks old: 119 still counts and
// 120 does not. An older touch or another kind gives 54. The corner is counted for side 0 either
// way.
TEST_F(RulesFixture, CornerCommentaryTellsADefendingActionFromAnyOtherCorner) {
    struct Row {
        int32_t kind, age, event;
    } rows[] = {{25, 119, 53}, {26, 0, 53}, {25, 120, 54}, {3, 0, 54}};
    for (const Row &r : rows) {
        TearDown();
        SetUp();
        GameTime.ticks = 500;
        // The queue is that of side 1, which defends against side 0's corner. It is emptied and
        // given a single touch, so no earlier touch can decide the row.
        CONMAN_replay[1] = CONMANQUEUE{};
        CONMAN_replay[1].count = 1;
        CONMAN_replay[1].touches[0].kind = r.kind;
        CONMAN_replay[1].touches[0].tick = 500 - r.age;
        RULEEVENT e{};
        e.kind = 2;
        e.side = 0;
        EVENTMGR_sendEvent(67, &e);
        EXPECT_EQ(rulesenv::sent.back(), r.event) << r.kind << " " << r.age;
        EXPECT_EQ(AIstats.team[0].corners, 1);
    }
}

// A tackle by side 1's slot 5 on side 0's striker at the centre spot.
FOULREPORT tackle(int32_t diff, int32_t foulGate, int32_t cardGate, int32_t foulFlag = 1) {
    FOULREPORT r{};
    // Points into the global player array, so the report stays usable after this function returns.
    // With the victim's angle at 0, the tackler's angle is the difference that the rules compare.
    r.fouler = &MEM_Players[11 + 5];
    r.fouled = &MEM_Players[STRIKER0];
    r.tacklerAngle = diff;
    r.victimAngle = 0;
    r.foulFlag = foulFlag;
    r.foulGate = foulGate;
    r.cardGate = cardGate;
    return r;
}

// With foulGate 1 the card limit lies at 43 for strictness 0 and at 256 for strictness 100. With
// foulGate 0 the foul limit goes from 128 to 242. The two are judged apart: at strictness 100 a
// difference of 243 leaves a card in the fault record although the tackle is fair.
TEST_F(RulesFixture, FoulAndCardThresholdsFollowTheStrictness) {
    struct Row {
        int32_t strictnessKey, strictness, diff, foulGate, cardGate, foulFlag;
        int32_t card;
        bool foul, fromBehind;
    } rows[] = {
        {-1, 0, 43, 1, 0, 1, 1, true, true},     {-1, 0, 44, 1, 0, 1, 0, true, true},
        {-1, 0, 128, 0, 0, 1, 0, true, false},   {-1, 0, 129, 0, 0, 1, 0, false, false},
        {-1, 0, 40, 1, 0, 0, 0, false, true},    {-1, 100, 256, 1, 0, 1, 1, true, false},
        {-1, 100, 257, 1, 0, 1, 0, true, false}, {-1, 100, 242, 0, 0, 1, 1, true, false},
        {-1, 100, 243, 0, 0, 1, 1, false, false}, {-1, 100, 257, 1, 1, 1, 0, false, false},
        {2, 0, 512, 0, 1, 1, 1, true, false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << "strictness " << r.strictness << " diff " << r.diff);
        TearDown();
        SetUp();
        // A key of -1 leaves the configuration alone, so the option's strictness decides.
        // Otherwise RULES_init has to run again after the key is set. With key 2 even the widest
        // difference, 512, is a foul with a card.
        if (r.strictnessKey >= 0) {
            VAR_setInt("REFEREE_STRICTNESS", r.strictnessKey);
            RULES_init();
        }
        OPTIONS_getCurrActiveOptions()->DerivedRefStrictnessValue = static_cast<int8_t>(r.strictness);
        place(player(0, 9), 0, 0);
        place(player(1, 0), 0, Field.goalLineZ[1]);  // their goalkeeper on his line: no breakaway
        FOULREPORT report = tackle(r.diff, r.foulGate, r.cardGate, r.foulFlag);
        EVENTMGR_sendEvent(74, &report);
        EXPECT_EQ(Fault.card, r.card);
        EXPECT_EQ(wasSent(133), r.foul);
        EXPECT_EQ(wasSent(135), !r.foul);
        EXPECT_EQ(wasSent(140), r.fromBehind);
        EXPECT_EQ(Referee.taskId, r.foul ? RULESTASK_ADVANTAGE : RULESTASK_NONE);
        // The fouler is recorded for a fair tackle too, so a filled Fault.fouler does not mean
        // that a foul was given.
        EXPECT_EQ(Fault.fouler, report.fouler);
    }
}

// Both the place and the side matter: at z 2600 a foul by side 1 is a penalty, but one by side 0
// is not. A position past the goal line at 2760 is pulled back to 2760 - 16 = 2744 and still
// counts as inside the area.
TEST_F(RulesFixture, APenaltyIsGivenInTheFoulersOwnAreaOnTheClampedPosition) {
    struct Row {
        int32_t foulerSide, z, penalty, keptZ;
    } rows[] = {
        {1, 2600, 1, 2600},   // side 1 defends +z
        {0, 2600, 0, 2600},   // side 0's foul in the area it attacks
        {1, 2800, 1, 2744},   // beyond the goal line: kept 16 inside it
        {1, -2600, 0, -2600},
        {0, -2800, 1, -2744},
    };
    for (const Row &r : rows) {
        TearDown();
        SetUp();
        FOULREPORT report{};
        report.fouler = player(r.foulerSide, 5);
        report.fouled = player(1 - r.foulerSide, 9);
        report.foulFlag = report.foulGate = 1;
        // Only the fouled player is placed, since the position of the fault is taken from him.
        place(report.fouled, 100, r.z);
        EVENTMGR_sendEvent(74, &report);
        EXPECT_EQ(Fault.penalty, r.penalty) << r.z;
        EXPECT_EQ(Fault.pos[2], r.keptZ);
    }
}

TEST_F(RulesFixture, AnImmediateRedIsCalledInsideTheTackleAndLaterRuleEventsWait) {
    // The striker through on goal, nobody nearer it; the fouler just behind
    // him in his own half.
    place(player(1, 5), 0, 1500);
    place(player(0, 9), 0, 1550);
    // A difference of 300 is far above the yellow limit of 43 at strictness 0, so the red card can
    // only come from the breakaway.
    FOULREPORT report = tackle(300, 1, 0);
    EVENTMGR_sendEvent(74, &report);
    // Event 75 reached the call before the tackle's event returned.
    EXPECT_EQ(Fault.card, 2);
    EXPECT_EQ(Referee.taskId, RULESTASK_FOUL);
    EXPECT_EQ(Game.state, GAMESTATE_FOUL);
    EXPECT_EQ(Game.restartState, GAMESTATE_FREEKICK);
    EXPECT_EQ(Game.stateTeam, 0);
    // The call ran nested inside the tackle's event; its marker must be back at 0, or the rules
    // would still count as being inside the call.
    EXPECT_EQ(Referee.inCallFoul, 0);
    // Word 14 of event 130 tells the kinds of card apart: 4 here for the immediate red, 3 for a
    // second yellow in a later test.
    EXPECT_EQ(rulesenv::payloads[130][14], 4u);
    // The foul task's stoppage wins over a ball leaving the pitch.
    ballOutAt(Field.halfWidth + 40, 0, 0, false);
    // Play is set back to running, so the foul task is the one thing left that can keep the ball
    // out from being decided.
    Game.state = GAMESTATE_INPLAY;
    ballOut();
    EXPECT_EQ(Referee.taskId, RULESTASK_FOUL);
    EXPECT_FALSE(wasSent(68));
}

// The switches of cards and sending-off, on a contact from behind (under
// every card threshold).
TEST_F(RulesFixture, CardSwitchesAndTheRedForFoulingAKeeperWhoHoldsTheBall) {
    // Chooses the situation to build. BOOKED changes only the fouler's statistics, BREAKAWAY the
    // positions, and the two keeper cases the fouled player, with the last one changing the fouler
    // as well.
    enum Who { PLAIN, BOOKED, BREAKAWAY, KEEPER, KEEPER_BY_KEEPER };
    // FAIR leaves no task and sends event 135, WATCHED starts the advantage, and CALLED goes
    // straight to the foul task.
    enum Decision { FAIR, WATCHED, CALLED };
    struct Row {
        const char *what;
        Who who;
        int32_t noSecondYellow, noImmediateRed, strictness, foulFlag, bookings;
        int32_t card;
        Decision decision;
    } rows[] = {
        {"a yellow", PLAIN, 0, 0, 0, 1, 1, 1, WATCHED},
        {"booked before: a yellow, the second", BOOKED, 0, 0, 0, 1, 1, 1, WATCHED},
        {"no second yellow: booked before, no card", BOOKED, 1, 0, 0, 1, 1, 0, WATCHED},
        {"no second yellow: a first yellow still", PLAIN, 1, 0, 0, 1, 1, 1, WATCHED},
        {"a breakaway stopped: red, called at once", BREAKAWAY, 0, 0, 0, 1, 1, 2, CALLED},
        {"no immediate red: the breakaway's foul gets a yellow", BREAKAWAY, 0, 1, 0, 1, 1, 1, WATCHED},
        {"the keeper holding the ball: red", KEEPER, 0, 0, 0, 1, 1, 2, CALLED},
        {"the keeper holding the ball: red without the tackle's flag", KEEPER, 0, 0, 0, 0, 1, 2, CALLED},
        {"no immediate red leaves the keeper's red", KEEPER, 0, 1, 0, 1, 1, 2, CALLED},
        {"a keeper fouling the keeper: no card", KEEPER_BY_KEEPER, 0, 0, 0, 1, 1, 0, WATCHED},
        {"bookings off: no red for the keeper's foul", KEEPER, 0, 0, 0, 1, 0, 0, WATCHED},
        {"strictness 1: no card", PLAIN, 0, 0, 1, 1, 1, 0, WATCHED},
        {"strictness 1: no red for the breakaway", BREAKAWAY, 0, 0, 1, 1, 1, 0, WATCHED},
        {"strictness 1: the keeper's foul stands without the flag", KEEPER, 0, 0, 1, 0, 1, 0, WATCHED},
        {"strictness 1: fair without the flag", PLAIN, 0, 0, 1, 0, 1, 0, FAIR},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        TearDown();
        SetUp();
        VAR_setInt("NO_SECOND_YELLOW", r.noSecondYellow);
        VAR_setInt("NO_IMMEDIATE_RED_CARDS", r.noImmediateRed);
        VAR_setInt("REFEREE_STRICTNESS", r.strictness);
        // Runs after the three keys are set, so that the rules work with this row's switches.
        // REFEREE_STRICTNESS is written even when it is 0, and the option below is 0 too, so both
        // sources agree in those rows.
        RULES_init();
        OPTIONS_getCurrActiveOptions()->DerivedRefStrictnessValue = 0;
        OPTIONS_setBookings(OPTIONS_getCurrActiveOptions(), r.bookings);
        FOULREPORT report = tackle(0, 1, 0, r.foulFlag);
        place(player(1, 0), 0, Field.goalLineZ[1]);  // on his line: no breakaway
        place(report.fouler, 0, -400);
        place(report.fouled, 0, -370);
        // Index 5 is the slot of the fouler that tackle() puts in the report; the yellow would
        // have no effect on any other entry.
        if (r.who == BOOKED) AIstats.team[1].players[5].flags = STATSFLAG_YELLOW;
        if (r.who == BREAKAWAY) {
            // Through on goal, the fouler just behind him in his own half.
            place(report.fouler, 0, 1500);
            place(report.fouled, 0, 1550);
            // Still on his goal line but 1500 to the side, so he no longer stands between the
            // striker and the goal.
            place(player(1, 0), 1500, Field.goalLineZ[1]);
        }
        const bool keeper = r.who == KEEPER || r.who == KEEPER_BY_KEEPER;
        // Written for each row, 0 included, so a keeper holding the ball in one row does not turn
        // a later foul into a red card.
        GoalieData[0].holdingBall = keeper ? 1 : 0;
        if (keeper) {
            report.fouled = player(0, 0);
            place(report.fouled, 0, -2500);
        }
        // He is not moved and stays at the far end. Who he is decides the row, not where he
        // stands.
        if (r.who == KEEPER_BY_KEEPER) report.fouler = player(1, 0);
        EVENTMGR_sendEvent(74, &report);
        EXPECT_EQ(Fault.card, r.card);
        EXPECT_EQ(Referee.taskId, r.decision == CALLED    ? RULESTASK_FOUL
                                  : r.decision == WATCHED ? RULESTASK_ADVANTAGE
                                                          : RULESTASK_NONE);
        EXPECT_EQ(wasSent(135), r.decision == FAIR);
    }
}

TEST_F(RulesFixture, AReportWithoutAFouledPlayerDecidesNothing) {
    FOULREPORT report = tackle(10, 1, 0);
    // Without a fouled player the report is dropped as a whole: neither the foul event 133 nor the
    // fair-tackle event 135 goes out, and the fault record keeps no fouler.
    report.fouled = nullptr;
    EVENTMGR_sendEvent(74, &report);
    EXPECT_EQ(Fault.fouler, nullptr);
    EXPECT_EQ(Referee.taskId, RULESTASK_NONE);
    EXPECT_FALSE(wasSent(135));
    EXPECT_FALSE(wasSent(133));
}

TEST_F(RulesFixture, FoulCodeFollowsTheTackleKind) {
    const int32_t codes[9] = {0, 0, 1, 0, 3, 3, 4, 3, 3};
    for (int32_t row = 0; row < 9; ++row) {
        player(1, 5)->tackleRow = row;
        EXPECT_EQ(RULES_determineFoulCode(player(1, 5)), codes[row]) << row;
    }
    // Row 9 is the first one past the table and must fall back to code 0 instead of reading beyond
    // it.
    player(1, 5)->tackleRow = 9;
    EXPECT_EQ(RULES_determineFoulCode(player(1, 5)), 0);
    // Angles wrap at 1024, and the shorter way round counts: from 1000 to 10 is 1034 - 1000 = 34,
    // not 990. Half a turn, 512, is therefore the largest difference possible.
    EXPECT_EQ(RULES_getAngleDifference(10, 1000), 34);
    EXPECT_EQ(RULES_getAngleDifference(0, 512), 512);
}

// Offsides: side 0 attacks +z; side 1's last man stands at z 1000.
class Offside : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        clearSide(0);
        clearSide(1);
        // The goalkeeper on his line and one defender make the line at 1000;
        // the rest of side 1 stands upfield.
        for (int32_t i = 1; i < TEAM_PLAYERS; ++i) place(player(1, i), 1500 + 10 * i, -2500);
        place(player(1, 0), 0, 2700);
        // Comes after the loop that sends slots 1 and up to z -2500, slot 2 among them; placed
        // earlier, he would be moved away again. The last man and the most advanced player are
        // then set by hand to fit these positions.
        place(player(1, 2), 0, 1000);
        Team[1].lastMan = player(1, 2);
        Team[0].mostAdvanced = player(0, 9);
        place(player(0, 5), 0, 0);      // the passer
        place(player(0, 9), 100, 1049);  // 49 beyond
        place(player(0, 10), -100, 1048);
        for (int32_t i = 0; i < 9; ++i)
            if (i != 5) place(player(0, i), 300, -500 - i);
        // Done last, so that nothing logged while the players were being arranged is left for the
        // tests.
        CALLLOG_clear();
    }

    // Sends the kick of the ball, the moment at which offside positions are recorded. take() sends
    // the matching touch, at which a recorded player may be called, so tests use the two in this
    // order.
    static void release(PLAYER *kicker) {
        RULEEVENT e{};
        e.player = kicker;
        EVENTMGR_sendEvent(71, &e);
    }

    static void take(PLAYER *p) {
        RULEEVENT e{};
        e.player = p;
        EVENTMGR_sendEvent(72, &e);
    }

    // Skips empty entries and returns player indexes in table order. An empty result means that
    // nobody is recorded.
    static std::vector<int32_t> recorded() {
        std::vector<int32_t> out;
        for (const OFFSIDEENTRY &e : g_offsideplayers)
            if (e.player) out.push_back(indexOf(e.player));
        return out;
    }
};

// The line is the last defender's z of 1000, not the goalkeeper's 2700. STRIKER0 at 1049 is
// recorded and his neighbour at 1048 is not, so being up to 48 beyond still counts as level.
TEST_F(Offside, OnlyPlayersFortyNineBeyondTheLineAreRecorded) {
    release(player(0, 5));
    EXPECT_EQ(recorded(), std::vector<int32_t>{STRIKER0});
    EXPECT_TRUE(Team[0].flags & TEAMFLAG_OFFSIDEPENDING);
    EXPECT_EQ(Game.offsideLineZ, 1000);
    EXPECT_EQ(count(73), 1);
}

// The striker is recorded at 1049 and then moved, so the rows test where he stands when he
// receives the ball. At 1049 he is called, at 1048 and 1001 there is only the near-miss comment
// 37, and at 1000, level with the line, nothing happens.
TEST_F(Offside, TheReceiversDistanceDecides) {
    struct Row {
        int32_t z;
        bool offside, nearMiss;
    } rows[] = {{1049, true, false}, {1048, false, true}, {1001, false, true}, {1000, false, false}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.z);
        TearDown();
        SetUp();
        release(player(0, 5));
        place(player(0, 9), 100, r.z);
        take(player(0, 9));
        EXPECT_EQ(Referee.taskId == RULESTASK_OFFSIDE, r.offside);
        // The empty check comes first because back() on an empty vector is undefined.
        EXPECT_EQ(!rulesenv::audio.empty() && rulesenv::audio.back().a == 37, r.nearMiss);
        if (r.offside) {
            EXPECT_EQ(Game.state, GAMESTATE_OFFSIDE);
            EXPECT_EQ(Fault.code, FAULTCODE_OFFSIDE);
            EXPECT_EQ(Fault.fouler, player(0, 9));
            EXPECT_EQ(Fault.pos[2], 1049);
            EXPECT_EQ(Game.restartState, GAMESTATE_FREEKICK);
            EXPECT_EQ(Game.stateTeam, 1);
            EXPECT_EQ(rulesenv::payloads[152][0], reinterpret_cast<uintptr_t>(player(0, 9)));
        }
    }
}

// Without an opposing last man nobody stands offside: the receiver is not
// called and the recorded positions wait for the next touch.
TEST_F(Offside, WithoutALastManNobodyIsCalled) {
    release(player(0, 5));
    // Removed only after the kick, so the positions were recorded against a real line and the
    // receiver's own check is the one that finds no last man.
    Team[1].lastMan = nullptr;
    take(player(0, 9));
    EXPECT_EQ(Referee.taskId, RULESTASK_NONE);
    EXPECT_EQ(Game.state, GAMESTATE_INPLAY);
}

TEST_F(Offside, NothingIsRecordedWhenOffsidesDoNotCount) {
    struct Row {
        const char *what;
        // Lambdas without captures convert to this plain function pointer. They can change global
        // match state but nothing local to the test.
        void (*set)();
    } rows[] = {
        {"penalty", [] { Game.state = GAMESTATE_PENALTY; }},
        {"shoot-out kick", [] { Game.state = GAMESTATE_SHOOTOUT; }},
        {"throw-in countdown", [] { GameTime.throwInCountdown = 5; }},
        {"offsides off", [] { VAR_setInt("OFFSIDES_OFF", 1); }},
        {"offsides option off", [] { OPTIONS_setOffsides(OPTIONS_getCurrActiveOptions(), 0); }},
        {"the front man passes", [] { Team[0].mostAdvanced = &MEM_Players[5]; }},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        TearDown();
        SetUp();
        release(player(0, 5));
        // The first kick has to fill the table, or the emptiness checked below would prove
        // nothing. The second kick then wipes the old entries and sends no further event 73, so
        // the count stays at 1.
        ASSERT_FALSE(recorded().empty());
        r.set();
        release(player(0, 5));
        EXPECT_TRUE(recorded().empty());
        EXPECT_EQ(count(73), 1);
    }
}

// The striker, 49 beyond the line, receives the ball straight from a
// restart taken by the passer.
TEST_F(Offside, NobodyIsOffsideStraightFromAGoalKickACornerOrAThrowIn) {
    struct Row {
        const char *what;
        int32_t state, countdown;
        bool offside;
    } rows[] = {
        {"goal kick", GAMESTATE_GOALKICK, 0, false},
        {"corner", GAMESTATE_CORNER, 0, false},
        {"throw-in", GAMESTATE_THROWIN, 30, false},
        {"free kick", GAMESTATE_FREEKICK, 0, true},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        TearDown();
        SetUp();
        Game.state = r.state;
        // The throw-in row sets the countdown as well as the state. The other three leave it at 0
        // and differ in their state alone.
        GameTime.throwInCountdown = r.countdown;
        Game.restartTaker = player(0, 5);
        release(player(0, 5));
        // The exemption already works at the kick: nothing is recorded, so the striker's touch in
        // open play has nothing to call. The free kick gives no such exemption and is recorded as
        // usual.
        EXPECT_EQ(recorded().empty(), !r.offside);
        // The restart is taken; the striker takes the ball in play.
        Game.state = GAMESTATE_INPLAY;
        take(player(0, 9));
        EXPECT_EQ(Referee.taskId == RULESTASK_OFFSIDE, r.offside);
    }
}

TEST_F(Offside, TheOptionDecidesOnlyWithoutTheConfigurationKey) {
    OPTIONS_setOffsides(OPTIONS_getCurrActiveOptions(), 0);
    // A key that is present wins over the option, even with the value 0: the option says no
    // offsides, the key says they are not off, and the striker is called.
    VAR_setInt("OFFSIDES_OFF", 0);
    release(player(0, 5));
    take(player(0, 9));
    EXPECT_EQ(Referee.taskId, RULESTASK_OFFSIDE);
}

// Ticks until the running task ends (limit: still running).
int32_t ticksToEnd(int32_t limit) {
    // Counts from 1, so a task that finishes in its first control step gives 1. The result limit +
    // 1 means that it never finished, which no expected value can match by accident.
    for (int32_t t = 1; t <= limit; ++t) {
        GameTime.frameTicks = 1;
        ++GameTime.ticks;
        RULES_control();
        // The end of a task shows in the cleared handler, not in taskId, which can keep its last
        // value.
        if (!Referee.taskHandler) return t;
    }
    return limit + 1;
}

// Without moving players the kick is ready after 1 tick, otherwise the wait is cut off at 120. A
// card adds 60 to either: 1 + 60 = 61 and 120 + 60 = 180. Event 125 goes out only in the rows with
// a card.
TEST_F(RulesFixture, TheFreeKickWaitsForPlacementAndForACard) {
    struct Row {
        int32_t card, moving, ticks;
        bool kickEvent;
    } rows[] = {{0, 0, 1, false}, {0, 1, 120, false}, {1, 1, 180, true}, {1, 0, 61, true}};
    for (const Row &r : rows) {
        TearDown();
        SetUp();
        GameTime.matchSecs = 100;
        Game.restartState = GAMESTATE_FREEKICK;
        Fault.card = r.card;
        // Computer sides in practice do not wait for their players.
        VAR_setInt("PRACTICE_MODE", r.moving ? 0 : 1);
        RULES_doTask(RULESTASK_RESTART);
        EXPECT_EQ(Game.state, GAMESTATE_FREEKICK);
        EXPECT_EQ(ticksToEnd(400), r.ticks) << r.card << " " << r.moving;
        EXPECT_EQ(wasSent(125), r.kickEvent);
        EXPECT_EQ(count(19), 1);
        // The hold on the players has to be lifted when the task ends, or they would stay fixed
        // once the kick may be taken.
        EXPECT_FALSE(Game.flags & GAMEFLAG_HOLDPOSITIONS);
    }
}

// With an opponent on the ball the foul is called at tick 20, and at 61 if nobody gains it. A
// forecast exit cuts the first wait short, at tick 5. When the fouled side breaks away, the foul
// is let go at tick 20 and event 135 is sent.
TEST_F(RulesFixture, TheAdvantageIsNotCalledInItsFirstTwentyTicksUnlessTheBallLeaves) {
    struct Row {
        const char *what;
        int32_t outAt;  // tick at which the forecast shows the ball leaving in 2 ticks, 0 never
        int32_t holder;
        int32_t calledAt;
        bool played;
    } rows[] = {
        {"an opponent has the ball", 0, 11 + 3, 20, false},
        {"the ball is about to leave", 5, 11 + 3, 5, false},
        {"nobody has it", 0, NOBODY, 61, false},
        {"the fouled side has a breakaway", 0, 7, 20, true},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        TearDown();
        SetUp();
        Fault.fouler = player(1, 5);
        Fault.fouled = player(0, 9);
        Ball.possessor = byIndex(r.holder);
        RULES_doTask(RULESTASK_ADVANTAGE);
        int32_t t = 0;
        // Two ways out are needed: a called foul changes taskId, while a played advantage only
        // clears the handler and leaves taskId as it was. The limit of 100 keeps a stuck task from
        // looping for good.
        while (t < 100 && Referee.taskId == RULESTASK_ADVANTAGE && Referee.taskHandler) {
            // Set just before the tick named in the row, so for outAt 5 the fifth tick is the
            // first to see the ball leaving, 2 ticks ahead of the forecast clock.
            if (t + 1 == r.outAt) Ball.forecast.firstOutOffset = static_cast<int16_t>(Ball.forecastClock + 2);
            tick();
            ++t;
        }
        EXPECT_EQ(t, r.calledAt);
        EXPECT_EQ(Referee.taskId, r.played ? RULESTASK_ADVANTAGE : RULESTASK_FOUL);
        EXPECT_EQ(wasSent(135), r.played);
        EXPECT_EQ(Referee.advantagePending, 0);
    }
}

TEST_F(RulesFixture, AShootOutKickIsOverAfterAtMost181Ticks) {
    Referee.mode = REFMODE_SHOOTOUT;
    AIstats.shootOut.kicksLeft[0] = AIstats.shootOut.kicksLeft[1] = 5;
    AIstats.shootOut.flags = 1;  // side 1 kicks first
    AIstats.shootOut.firstSide = 1;
    // A moving ball keeps the wait from ending at once, so the time limit has to end it.
    Ball.speedXZ = 0x10000;
    Ball.pos[2] = 2000;
    RULES_doTask(RULESTASK_SHOOTOUTWAIT);
    int32_t t = 0;
    while (Referee.taskId == RULESTASK_SHOOTOUTWAIT && t < 300) tick(), ++t;
    EXPECT_EQ(t, 181);
    // Booked as a miss, then the out-of-play delay before the next kick.
    EXPECT_EQ(AIstats.shootOut.results[1][0], 1u);
    EXPECT_EQ(Referee.taskId, RULESTASK_DELAYOOP);
    // A ball that stops ends it at once.
    Ball.speedXZ = 0;
    // No tick follows: with the ball at rest, starting the task is enough to book the miss. It
    // goes to side 0, because the turn passed on after the first kick.
    RULES_doTask(RULESTASK_SHOOTOUTWAIT);
    EXPECT_EQ(Referee.taskId, RULESTASK_DELAYOOP);
    EXPECT_EQ(AIstats.shootOut.results[0][0], 1u);
}

TEST_F(RulesFixture, ASecondYellowSendsThePlayerOff) {
    AIstats.team[1].players[5].flags = STATSFLAG_YELLOW;  // booked before
    Fault.fouler = player(1, 5);
    Fault.fouled = player(0, 9);
    Fault.card = 1;
    // Sends the call directly, without a tackle report, which is why the fouler, the fouled player
    // and the card are filled in by hand. The yellow set here must turn into a red because the
    // same player is already booked.
    EVENTMGR_sendEvent(75, nullptr);
    EXPECT_EQ(Fault.card, 2);
    EXPECT_EQ(Fault.secondYellow, 1);
    // The value 3 marks a red card reached through a second yellow. The booking list below still
    // gets one entry, not a yellow and a red.
    EXPECT_EQ(rulesenv::payloads[130][14], 3u);
    EXPECT_EQ(Referee.foulEvent, 6);
    // Booked as a red card, and sent off.
    ASSERT_EQ(AIstats.bookingCount, 1);
    EXPECT_EQ(AIstats.bookingList[0].flags, 1);
    EXPECT_EQ(AIstats.bookingList[0].statsIndex, 5);
    EXPECT_NE(AIstats.team[1].players[5].flags & STATSFLAG_SENTOFF, 0u);
    tick(62);
    EXPECT_EQ(Referee.taskHandler, nullptr);
    // The player is marked as sent off in the statistics at once, but leaves his side only when
    // the stoppage is continued. Until then ejectPending stays 1.
    EXPECT_EQ(Referee.ejectPending, 1);
    EXPECT_TRUE(wasSent(168));
    REFEREE_continueOOP(0);
    EXPECT_EQ(Referee.ejectPending, 0);
    // One fewer than the eleven he started with. The free kick task is started by the same call,
    // so the restart already counts his side without him.
    EXPECT_EQ(Team[1].playerCount, 10u);  // ejected: his side plays on with ten
    EXPECT_TRUE(wasSent(7));
    EXPECT_EQ(Referee.taskId, RULESTASK_RESTART);
    EXPECT_EQ(Game.state, GAMESTATE_FREEKICK);
}

}  // namespace

namespace {

// The buffers count in steps of 16: an edge of 2 keeps x at 1776 - 32 = 1744 and a goal line
// buffer of 3 keeps z at 2760 - 48 = 2712. Near the goal the spot is moved further out, from -2750
// to -2472. A buffer wider than the pitch ends at the middle, x 0, and does not cross to the other
// side.
TEST_F(RulesFixture, RestartPositionsByKind) {
    struct Row {
        const char *what;
        int32_t kind, outX, outZ, stateEnd, edge, goalLine, faultX, faultZ;
        int32_t x, z;
    } rows[] = {
        {"throw-in on the right", 1, 1790, 300, 0, 0, 0, 0, 0, 1822, 300},
        {"throw-in on the left", 1, -1790, 300, 0, 0, 0, 0, 0, -1822, 300},
        {"penalty at end 1", 4, 0, 0, 1, 0, 0, 0, 0, Field.penaltySpot0[0], Field.penaltySpot0[2]},
        {"shoot-out kick at end 1", 6, 0, 0, 1, 0, 0, 0, 0, Field.penaltySpot1[0], Field.penaltySpot1[2]},
        {"free kick kept off the touchline", 5, 0, 0, 0, 2, 3, 1770, 0, 1744, 0},
        {"free kick kept off the goal line", 5, 0, 0, 0, 2, 3, 1000, 2750, 1000, 2712},
        {"free kick kept out of the goal area", 5, 0, 0, 0, 2, 3, 100, -2750, 100, -2472},
        {"a negative buffer counts as none", 5, 0, 0, 0, -40, 0, 1770, 0, 1770, 0},
        {"a buffer wider than the pitch", 5, 0, 0, 0, 100000, 0, 1770, 0, 0, 0},
        {"other kinds keep where it went out", 8, 640, -700, 0, 0, 0, 0, 0, 640, -700},
    };
    // The fixture is not restarted between rows. This works because each row writes all the inputs
    // it relies on, so a new input needs a column here too.
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        VAR_setInt("FK_EDGE_BUFFER", r.edge);
        VAR_setInt("FK_GOALLINE_BUFFER", r.goalLine);
        Game.stateEnd = r.stateEnd;
        Ball.outPos[0] = r.outX;
        // A height other than 0, so the check on restartPos[1] shows that the restart is put on
        // the ground.
        Ball.outPos[1] = 90;
        Ball.outPos[2] = r.outZ;
        Fault.pos[0] = r.faultX;
        Fault.pos[2] = r.faultZ;
        RULES_findBallRestartPosition(r.kind);
        EXPECT_EQ(Ball.restartPos[0], r.x);
        EXPECT_EQ(Ball.restartPos[1], 0);
        EXPECT_EQ(Ball.restartPos[2], r.z);
    }
}

}  // namespace

namespace {

// One stoppage can have only one thing pending, and continuing it starts the matching task. A
// decided match goes to the end-of-half task, except in the shoot-out, where it takes the same way
// out as the end of a period, with the clock frozen and event 184 sent.
TEST_F(RulesFixture, TheEndOfAStoppageStartsWhatIsPending) {
    struct Row {
        const char *what;
        int32_t pending, periodType;
        int32_t task, pendingAfter, decided;
        bool periodLeft;
    } rows[] = {
        {"substitutions", RULESPENDING_SUBS, 0, RULESTASK_SUBS, RULESPENDING_RESTARTNEXT, 0, false},
        {"end of the period", RULESPENDING_ENDPERIOD, 0, RULESTASK_EXITHALF, RULESPENDING_RESTART, 0, true},
        // The match is decided: the end-of-period task applies it at once.
        {"decided", RULESPENDING_DECIDED, 0, RULESTASK_ENDHALF, RULESPENDING_ENDPERIOD, 0, false},
        {"decided in the shoot-out", RULESPENDING_DECIDED, PERIOD_SHOOTOUT, RULESTASK_EXITHALF, RULESPENDING_RESTART,
         0, true},
        {"next practice attempt", RULESPENDING_NEXTPRACTICE, 0, RULESTASK_NEXTPRACTICE, RULESPENDING_ENDPERIOD, 0,
         false},
        {"end of a practice attempt", RULESPENDING_ENDPRACTICE, 0, RULESTASK_ENDPRACTICE, RULESPENDING_NEXTPRACTICE, 0,
         false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        TearDown();
        SetUp();
        Referee.pendingKind = r.pending;
        GameTime.periodType = r.periodType;
        // The 30 sixtieths are handed over once: they appear in clockSixtieths, and the store for
        // added time is back at 0, so continuing again could not count them twice.
        REFEREE_continueOOP(30);
        EXPECT_EQ(Referee.taskId, r.task);
        EXPECT_EQ(Referee.pendingKind, r.pendingAfter);
        EXPECT_EQ(Referee.decided, r.decided);
        // Level goals: side 1 is given the deciding game.
        const bool decided = r.pending == RULESPENDING_DECIDED && r.periodType != PERIOD_SHOOTOUT;
        // Joins state and winner in one check, so the rows that decide nothing also prove that no
        // winner was set together with the decided state.
        EXPECT_EQ(Game.state == GAMESTATE_DECIDED && Game.endingWinner == 1, decided);
        EXPECT_EQ((GameTime.flags & GAMETIME_FROZEN) != 0, r.periodLeft);
        EXPECT_EQ(wasSent(184), r.periodLeft);
        // The stoppage's sixtieths reach the clock once.
        EXPECT_EQ(Referee.addedSixtieths, 0u);
        EXPECT_EQ(GameTime.clockSixtieths, 30u);
    }
}

TEST_F(RulesFixture, PlayStartsAndResumesOnTheMatchFlowEvents) {
    GameTime.flags = 0;
    EVENTMGR_sendEvent(62, nullptr);
    EXPECT_EQ(Game.state, GAMESTATE_PERIODSTART);
    EXPECT_EQ(GameTime.flags & (GAMETIME_BALLOUT | GAMETIME_HELD), GAMETIME_BALLOUT | GAMETIME_HELD);
    EXPECT_TRUE(wasSent(1));
    // Raised by hand so that event 64 has something to clear. Together with the two clock flags
    // left by event 62, these are what separates a stopped match from a running one.
    Ball.flags = BALLFLAG_OUT;
    Game.flags = GAMEFLAG_RESTART;
    EVENTMGR_sendEvent(64, nullptr);
    EXPECT_EQ(Game.state, GAMESTATE_INPLAY);
    EXPECT_EQ(GameTime.flags & (GAMETIME_BALLOUT | GAMETIME_HELD), 0u);
    EXPECT_EQ(Ball.flags & BALLFLAG_OUT, 0u);
    EXPECT_EQ(Game.flags & GAMEFLAG_RESTART, 0u);
    EXPECT_EQ(count(0), 1);
    // With a ball at rest the shoot-out wait would end as soon as it starts and the out-of-play
    // delay would follow, so the task checked below would already be gone.
    Ball.speedXZ = 0x10000;
    EVENTMGR_sendEvent(65, nullptr);
    EXPECT_EQ(Game.state, GAMESTATE_SHOOTOUTTAKEN);
    EXPECT_EQ(Referee.taskId, RULESTASK_SHOOTOUTWAIT);
}

TEST_F(RulesFixture, TheShootOutTakesOnlyItsOwnRuleEvents) {
    Referee.mode = REFMODE_SHOOTOUT;
    Referee.goalTeam = 1;
    Referee.pendingKind = RULESPENDING_RESTARTNEXT;
    STATSSHOOTOUT &so = AIstats.shootOut;
    so.kicksLeft[0] = so.kicksLeft[1] = 5;
    so.firstSide = 1;
    so.flags = 1;
    // Zeroed and aligned to 8 bytes, because the handlers read the same bytes as whichever record
    // type belongs to the event. The size covers the largest of them, so no handler reads past the
    // end.
    alignas(8) uint8_t record[EVENTMGR_MAXPAYLOAD]{};  // as large as any declared payload
    // A miss by side 1, a goal by side 0, a miss by side 1; 72 and 74 are
    // not the shoot-out's.
    for (int32_t id : {67, 70, 72, 74, 79}) EVENTMGR_sendEvent(id, record);
    // The side follows from the turn and not from the record, which is all zeros: side 1 starts,
    // then the turn changes after each booked kick. The events 72 and 74 must not use up a turn,
    // or the last miss would land on the wrong side.
    EXPECT_EQ(so.results[1][0], 1u);
    EXPECT_EQ(so.results[0][0], 2u);
    EXPECT_EQ(so.results[1][1], 1u);
    EXPECT_EQ(so.goals[0], 1u);
    // Three kicks are booked, but the number goes up once per pair: side 1's second kick has been
    // taken and side 0's is due.
    EXPECT_EQ(so.kickNumber, 1u);
    EXPECT_EQ(so.flags & 1u, 0u);  // side 0 kicks next
    EXPECT_EQ(Referee.pendingKind, RULESPENDING_RESTART);
    EVENTMGR_sendEvent(62, nullptr);
    EXPECT_EQ(Game.state, GAMESTATE_PERIODSTART);
    // A new period start puts the five kicks back and returns the turn to firstSide, which is side
    // 1 again.
    EXPECT_EQ(so.kicksLeft[0], 5u);
    EXPECT_EQ(so.flags & 1u, 1u);
}

// Normally the two whistle waits last 41 and 21 ticks, 62 in all, and end in a stoppage with event
// 168. A match already decided gets no waits and sends 169 instead.
TEST_F(RulesFixture, ADecidedMatchSkipsTheWhistleWaits) {
    struct Row {
        int32_t decided, ticks;
        bool stoppage;
    } rows[] = {{0, 41 + 21, true}, {1, 0, false}};
    for (const Row &r : rows) {
        TearDown();
        SetUp();
        Referee.decided = r.decided;
        Game.endingState = GAMESTATE_WON;
        RULES_doTask(RULESTASK_ENDHALF);
        int32_t t = 0;
        while (Referee.taskHandler && t < 200) tick(), ++t;
        // A count of 0 means that the task had finished inside RULES_doTask, before any tick. The
        // ending is applied on both paths, and the decided mark is used up, so it cannot shorten a
        // later ending.
        EXPECT_EQ(t, r.ticks);
        EXPECT_EQ(Game.state, GAMESTATE_WON);  // the ending applied
        EXPECT_EQ(wasSent(168), r.stoppage);
        EXPECT_EQ(wasSent(169), !r.stoppage);
        EXPECT_EQ(Referee.decided, 0);
    }
}

}  // namespace
