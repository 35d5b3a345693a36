// Stoppages from start to restart in the headless match: each scenario
// sends its rule events (or plays the presentation's part where the
// presentation stand-in does not) before given ticks, and checks the game
// state, rules task and step after every tick, and the match-flow events in
// the order they were sent.  The presentation stand-in answers event 168 at
// the next tick.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/lineup.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/ball/ballkick.h"
#include "cmn/src/ai/rules/referee.h"
#include "cmn/src/ai/rules/rules.h"
#include "cmn/src/chore/choreo.h"
#include "cmn/src/event/conman.h"
#include "cmn/src/tm/teaminfo.h"
#include "tests/cmn/ai/rules/rulesenv.h"
#include "tests/support/simrunner.h"

namespace {

struct ACTION {
    int32_t tick;  // done before that tick runs (0: before the first)
    std::function<void()> act;
};

// A run of ticks after which the state, task and step are the same.
struct SPAN {
    int32_t state, task, step, ticks;
    bool operator==(const SPAN &) const = default;
};

struct SCENARIO {
    const char *what;
    std::vector<ACTION> actions;
    std::vector<SPAN> spans;
    std::vector<int32_t> events;
};

std::ostream &operator<<(std::ostream &os, const SPAN &s) {
    return os << "{" << s.state << "," << s.task << "," << s.step << " x" << s.ticks << "}";
}

// The match-flow events (the rule events sent in, the decisions and the
// stoppage's hand-overs).
bool flowEvent(int32_t id) {
    for (int32_t k : {2,  4,  5,  6,  7,  8,  12, 14, 16, 19, 30,  52,  53,  54,  55,  56,  61,  66,  67,
                      68, 70, 71, 72, 73, 74, 75, 80, 81, 82, 83, 125, 130, 133, 135, 140, 147, 150, 152, 168, 169, 198})
        if (id == k) return true;
    return false;
}

PLAYER *player(int32_t side, int32_t slot) { return &MEM_Players[side * TEAM_PLAYERS + slot]; }

void place(PLAYER *p, int32_t x, int32_t z) {
    const int32_t at[3] = {x, 0, z};
    _ACTOR_hardBlip__X(p->actor, at);
}

// The ball left the pitch at (x, y, z) off the player.
std::function<void()> ballOut(int32_t x, int32_t y, int32_t z, bool inGoal, int32_t side, int32_t slot) {
    return [=] {
        Ball.possessor = nullptr;
        Ball.lastPossessor = Ball.lastKicker = player(side, slot);
        const int32_t at[3] = {x, y, z};
        std::memcpy(Ball.outPos, at, sizeof at);
        std::memcpy(Ball.pos, at, sizeof at);
        Ball.flags |= BALLFLAG_OUT | (inGoal ? BALLFLAG_GOAL : 0);
        EVENTMGR_sendEvent(80, nullptr);
    };
}

// Side 0 defends +z in the first period.  A tackle by side 0's slot 5 on
// side 1's striker from behind, the ball with holder (side, slot).
std::function<void()> tackle(int32_t holderSide, int32_t holderSlot) {
    return [=] {
        place(player(1, 9), 0, 200);
        Ball.possessor = player(holderSide, holderSlot);
        FOULREPORT r{};
        r.fouler = player(0, 5);
        r.fouled = player(1, 9);
        r.foulFlag = r.foulGate = 1;
        EVENTMGR_sendEvent(74, &r);
    };
}

class RulesScenario : public ::testing::Test {
protected:
    // Runs the scenario for as many ticks as its spans cover.
    void play(const SCENARIO &s) {
        SCOPED_TRACE(s.what);
        runner.start(20260101);
        rulesenv::subscribe();
        CHOREO_registerEvents();
        CALLLOG_clear();
        GAME_set_state(GAMESTATE_INPLAY, 0);
        GameTime.flags &= ~(GAMETIME_BALLOUT | GAMETIME_HELD);  // the clock runs, as after a kick-off
        Referee.pendingKind = RULESPENDING_RESTART;
        int32_t total = 0;
        for (const SPAN &span : s.spans) total += span.ticks;
        std::vector<SPAN> spans;
        for (int32_t t = 0; t < total; ++t) {
            for (const ACTION &a : s.actions)
                if (a.tick == t) a.act();
            runner.tick();
            const SPAN now{Game.state, Referee.taskId, Referee.taskStep, 1};
            if (!spans.empty() && spans.back().state == now.state && spans.back().task == now.task &&
                spans.back().step == now.step)
                ++spans.back().ticks;
            else
                spans.push_back(now);
        }
        EXPECT_EQ(spans, s.spans);
        std::vector<int32_t> events;
        for (int32_t id : rulesenv::sent)
            if (flowEvent(id)) events.push_back(id);
        EXPECT_EQ(events, s.events);
    }

    SIMRUNNER runner;
};

TEST_F(RulesScenario, BallOutOfPlayIsDelayedPresentedAndRestarted) {
    const int32_t W = 1776, L = 2760;
    const SCENARIO scenarios[] = {
        {"throw-in", {{0, ballOut(W + 30, 0, 300, false, 0, 9)}}, {{8, 15, 0, 61}, {1, 2, 4, 5}},
         {80, 68, 81, 56, 168, 61, 19}},
        {"corner without a defending action",
         {{0, ballOut(600, 0, L + 20, false, 0, 2)}},
         {{8, 15, 0, 61}, {2, 2, 4, 5}},
         {80, 67, 82, 54, 168, 61, 19}},
        {"corner after a block",
         {{0,
           [] {
               CONMAN_replay[0] = CONMANQUEUE{};
               CONMAN_replay[0].count = 1;
               CONMAN_replay[0].touches[0].kind = 25;
               CONMAN_replay[0].touches[0].tick = GAMETIME_getTimer() - 30;
           }},
          {0, ballOut(600, 0, L + 20, false, 0, 2)}},
         {{8, 15, 0, 61}, {2, 2, 4, 5}},
         {80, 67, 82, 53, 168, 61, 19}},
        {"goal kick after a near miss",
         {{0, ballOut(-200, 100, -L - 20, false, 0, 9)}},
         {{8, 15, 0, 61}, {3, 2, 4, 5}},
         {80, 66, 52, 83, 168, 61, 19}},
        {"goal kick after a clear miss",
         {{0, ballOut(-900, 0, -L - 20, false, 0, 9)}},
         {{8, 15, 0, 61}, {3, 2, 4, 5}},
         {80, 66, 55, 83, 168, 61, 19}},
        {"a goal and its kick-off",
         {{0, ballOut(0, 60, -L - 30, true, 0, 9)}},
         // The sides are still moving into their kick-off places.
         {{13, 6, 1, 61}, {0, 2, 4, 70}},
         {80, 70, 30, 147, 2, 168, 61, 19}},
    };
    for (const SCENARIO &s : scenarios) play(s);
}

TEST_F(RulesScenario, FoulsAreWatchedCalledAndBooked) {
    const SCENARIO scenarios[] = {
        {"advantage played", {{0, tackle(1, 7)}},
         {{9, 17, 1, 30}},
         {74, 140, 133, 135}},
        {"foul called after 20 ticks",
         {{0, [] { OPTIONS_setBookings(OPTIONS_getCurrActiveOptions(), 0); }}, {0, tackle(0, 3)}},
         {{9, 17, 1, 19}, {10, 3, 1, 31}, {10, 3, 2, 32}, {5, 2, 4, 5}},
         {74, 140, 133, 75, 71, 4, 130, 5, 169, 198, 168, 61, 19}},
        {"second yellow and the sending-off",
         {{0,
           [] {
               OPTIONS_setBookings(OPTIONS_getCurrActiveOptions(), 1);
               AIstats.team[0].players[5].flags = STATSFLAG_YELLOW;
           }},
          {0, tackle(0, 3)}},
         {{9, 17, 1, 19}, {10, 3, 1, 31}, {10, 3, 2, 32}, {5, 2, 4, 65}},
         {74, 140, 133, 75, 71, 4, 130, 6, 169, 198, 168, 61, 7, 19}},
    };
    for (const SCENARIO &s : scenarios) {
        play(s);
        if (std::string(s.what) == "second yellow and the sending-off") {
            EXPECT_EQ(rulesenv::payloads[130][14], 3u);
            EXPECT_EQ(Team[0].playerCount, 10u);  // the fouler was sent off
        }
    }
}

// Side 1's striker shoots from 390 in front of the goal at +z into it
// (20 ticks), side 0 standing far off.
std::function<void()> shot() {
    return [] {
        const int32_t L = Field.halfLength;
        for (int32_t i = 0; i < TEAM_PLAYERS; ++i) place(player(0, i), -1600, 100 * i);
        place(player(1, 9), 0, L - 400);
        const int32_t at[3] = {0, 0, L - 390}, target[3] = {0, 40, L + 60};
        Ball.possessor = nullptr;
        BALL_resetPosition(at, 0, 0);
        BALL_initiateMotionTargetTime(player(1, 9), target, 20, 0, 2, 0, 0.0f);
    };
}

// Side 0's slot 5 fouls side 1's player in slot at (x, z) from behind: a
// yellow under the easy thresholds, a red when he is through on goal.
std::function<void()> foulOn(int32_t slot, int32_t x, int32_t z) {
    return [=] {
        place(player(1, slot), x, z);
        place(player(0, 5), x, z - 30);
        OPTIONS_getCurrActiveOptions()->DerivedRefStrictnessValue = 0;
        FOULREPORT r{};
        r.fouler = player(0, 5);
        r.fouled = player(1, slot);
        r.foulFlag = r.foulGate = 1;
        EVENTMGR_sendEvent(74, &r);
    };
}

TEST_F(RulesScenario, AGoalScoredWhileAFoulIsWatchedStandsAndTheCardIsBookedAtIt) {
    struct Case {
        SCENARIO scenario;
        int32_t card;  // of event 130: 2 yellow, 4 red
        uint32_t sideCount;
    };
    const int32_t L = 2760;
    const Case cases[] = {
        {{"a yellow watched for advantage",
          {{0, [] { OPTIONS_setBookings(OPTIONS_getCurrActiveOptions(), 1); }}, {0, shot()}, {1, foulOn(7, 0, -600)}},
          {{9, 0, 0, 1}, {9, 17, 1, 16}, {13, 6, 1, 61}, {0, 2, 4, 5}},
          {74, 140, 133, 80, 70, 30, 147, 130, 2, 168, 61, 19}},
         2, 11},
        {{"the shooter through on goal fouled: red, played on as the ball goes in",
          {{0, [] { OPTIONS_setBookings(OPTIONS_getCurrActiveOptions(), 1); }}, {0, shot()}, {1, foulOn(9, 80, L - 360)}},
          // The fouler leaves before the kick-off.
          {{9, 0, 0, 1}, {9, 17, 1, 16}, {13, 6, 1, 61}, {0, 2, 4, 5}},
          {74, 140, 133, 80, 70, 30, 147, 130, 2, 168, 61, 7, 19}},
         4, 10},
    };
    for (const Case &c : cases) {
        play(c.scenario);
        EXPECT_EQ(rulesenv::payloads[147][1], reinterpret_cast<uintptr_t>(player(1, 9)));  // the scorer
        EXPECT_EQ(AIstats.goals[1], 1);
        ASSERT_EQ(AIstats.bookingCount, 1);
        EXPECT_EQ(AIstats.bookingList[0].statsIndex, 5);
        EXPECT_EQ(rulesenv::payloads[130][14], static_cast<uintptr_t>(c.card));
        EXPECT_EQ(Team[0].playerCount, c.sideCount);
    }
}

TEST_F(RulesScenario, AnOffsideGivesAFreeKick) {
    // Side 1 attacks +z; side 0's last man stands at z 1000.
    const SCENARIO offside{"offside",
                           {{0,
                             [] {
                                 OPTIONS_setOffsides(OPTIONS_getCurrActiveOptions(), 1);
                                 for (int32_t i = 0; i < TEAM_PLAYERS; ++i) place(player(1, i), 100 * i, -300 - i);
                                 place(player(0, 2), 0, 1000);
                                 Team[0].lastMan = player(0, 2);
                                 place(player(1, 9), 200, 1100);
                                 Team[1].mostAdvanced = player(1, 9);
                                 RULEEVENT e{};
                                 e.player = player(1, 5);
                                 EVENTMGR_sendEvent(71, &e);
                                 e.player = player(1, 9);
                                 EVENTMGR_sendEvent(72, &e);
                             }}},
                           // The presentation lets the referee go on at its next
                           // update, before the tick's simulation: the offside
                           // is signalled and the free kick set within one tick.
                           {{5, 2, 4, 35}},
                           {71, 73, 72, 152, 8, 61, 19}};
    play(offside);
    EXPECT_EQ(Ball.restartPos[2], 1100);
    EXPECT_EQ(Game.stateTeam, 0);
}

TEST_F(RulesScenario, ASubstitutionInterruptsARestart) {
    // Side 1 (the runner's away team, a database squad) asks to bring on its
    // first substitute for the player in slot 4.
    uint16_t starter = 0, substitute = 0;
    const SCENARIO subs{"substitution",
                        {{0,
                          [&] {
                              starter = player(1, 4)->dbId;
                              substitute = static_cast<uint16_t>(FEteaminfo[1].playerId[11]);
                              EXPECT_EQ(LINEUP_requestSub(LINEUP_AItoDBteamID(1), starter, substitute), 1);
                          }},
                         {0, ballOut(1806, 0, 300, false, 0, 9)}},
                        // The presentation answers the pending substitution
                        // and the substitutions' end each at its next update.
                        {{8, 15, 0, 61}, {1, 2, 1, 1}, {1, 14, 0, 1}, {1, 2, 4, 22}},
                        {80, 68, 81, 56, 168, 61, 12, 61, 150, 14, 16, 61, 19}};
    play(subs);
    EXPECT_EQ(Game.subPlayer, player(1, 4));
    EXPECT_EQ(rulesenv::payloads[150][0], reinterpret_cast<uintptr_t>(player(1, 4)));
    EXPECT_NE(substitute, 0);
    EXPECT_EQ(player(1, 4)->dbId, substitute);  // the substitute took the slot
    EXPECT_EQ(LINEUP_getNumberOfUnresolvedSubs(1), 0);
}

}  // namespace
