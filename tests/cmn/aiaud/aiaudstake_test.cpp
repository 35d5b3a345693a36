#include "cmn/src/aiaud/aiaudstake.h"
#include "cmn/src/aiaud/aiaudgno.h"

#include "tests/cmn/aiaud/cmtfixture.h"

namespace {

using cmttest::Commentary;
using Lines = std::vector<int32_t>;

enum Kind { LEAGUE, GROUP, KNOCKOUT };

// The competition around side 0: its goals and its opponent's, the six
// final positions (worst if win, lose, draw; best if win, lose, draw), its
// table position of N teams, R relegated, the teams through from a group.
struct Stakes {
    Kind kind;
    int32_t gT, gP;
    int32_t ww, wl, wd, bw, bl, bd;
    int32_t tablePos = 1, n = 12, relegated = 3, through = 2;
    int32_t periodType = 1, leg = 0, round = 2, f0 = 0, f1 = 0;
};

class StakesColour : public Commentary {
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
    static void set(const Stakes &s) {
        GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions();
        o->DerivedPlayMode = 5;
        o->DerivedSeasonMode = static_cast<int8_t>(s.kind == LEAGUE ? 0 : 2);
        o->InternalPreFabCup = 1;
        o->InternalPreFabLeague = 0;
        o->InternalRoundType = static_cast<int8_t>(s.kind == GROUP ? s.round : s.kind == KNOCKOUT ? 5 : 0);
        o->InternalLeg = static_cast<int8_t>(s.leg);
        o->InternalTeamsToGoThrough = static_cast<int8_t>(s.through);
        o->InternalNumRelegated = static_cast<int8_t>(s.relegated);
        AIstats.goals[0] = s.gT, AIstats.goals[1] = s.gP;
        GameTime.periodType = s.periodType;
        GameTime.periodIndex = s.periodType == PERIOD_SHOOTOUT ? 4 : s.periodType;
        FETEAMINFO &t = FEteaminfo[0];
        const int32_t pos[6] = {s.ww, s.wl, s.wd, s.bw, s.bl, s.bd};
        for (int32_t k = 0; k < 6; ++k) t.possiblePosition[k] = pos[k];
        t.tablePosition = s.tablePos;
        t.groupTeamCount = s.n;
        t.firstLegGoals = s.f0;
        FEteaminfo[1].firstLegGoals = s.f1;
    }
    static Lines list5() {
        const AIAUDIOPHRASES &p = AiAudio.phrases;
        return Lines(p.phraseList[4], p.phraseList[4] + p.phraseListCount[4]);  // list 5
    }
    static Lines save(const Stakes &s) {
        set(s);
        AiAUDIOEVT_initEventLists();
        AiAUDIO_stakesSaveColour(0);
        return list5();
    }
    static int32_t goal(const Stakes &s) {
        set(s);
        AiAudio.goalPhraseB = AIAUDEVT_NOPHRASE;
        AiAUDIO_stakesGoalColour(0);
        return AiAudio.goalPhraseB == AIAUDEVT_NOPHRASE ? -1 : AiAudio.goalPhraseB;
    }
    static Lines woodwork(const Stakes &s) {
        set(s);
        AiAUDIOEVT_initEventLists();
        AiAUDIO_stakesWoodworkColour(0);
        return list5();
    }
};

TEST_F(StakesColour, TheThreeMembers) {
    struct Row {
        const char *what;
        Stakes s;
        Lines save;
        int32_t goal;
        Lines woodwork;
    } rows[] = {
        {"no group qualification (99)", {GROUP, 1, 0, 0, 5, 1, 0, 3, 0, 1, 12, 3, 99}, {}, -1, {}},
        {"league champion whatever happens", {LEAGUE, 1, 0, 0, 0, 0, 0, 0, 0}, {1259}, 353, {1034}},
        // Last group game at 1-0: a win takes the side through (worst 1 of
        // 2 through), a draw does not (worst 2).
        {"a 1-0 lead where only a win goes through", {GROUP, 1, 0, 1, 3, 2, 0, 2, 1}, {1249}, 346, {}},
        {"through whatever happens", {GROUP, 0, 1, 0, 1, 0, 0, 0, 0}, {1250}, 347, {1021}},
        // Level at the top of the league: several save lines, one goal line.
        {"level, a top-third side", {LEAGUE, 1, 1, 0, 1, 0, 0, 2, 0, 1}, {1263, 1262, 1267}, 361, {}},
        // The woodwork judges a level score as a win: its win positions.
        {"level, fourth of twelve", {LEAGUE, 1, 1, 0, 3, 1, 0, 3, 1, 4}, {1262, 1266}, 360, {1029, 1032}},
        // In a shoot-out the score never counts as level; the one-goal rows
        // still count.
        {"a shoot-out at 1-1", {LEAGUE, 1, 1, 0, 1, 0, 0, 2, 0, 1, 12, 3, 2, PERIOD_SHOOTOUT}, {}, -1, {}},
        {"a shoot-out at 2-1", {LEAGUE, 2, 1, 0, 2, 1, 0, 2, 0, 5, 12, 3, 2, PERIOD_SHOOTOUT}, {1267}, 361, {}},
        // A bottom-half side: a worst position of -1 counts as 0 in the
        // unsigned sums (a kept rule).
        {"relegation: a draw saves the side", {LEAGUE, 1, 1, 5, 17, -1, 5, 12, 10, 15, 20, 3}, {1261}, 360, {}},
        {"second leg, first period, trailing in this match",
         {KNOCKOUT, 0, 1, 0, 0, 0, 0, 0, 0, 1, 12, 3, 2, 0, 1, 5, 2, 0}, {}, -1, {}},
        {"second leg, first period, 1-0 up and behind on the first leg",
         {KNOCKOUT, 1, 0, 0, 0, 0, 0, 0, 0, 1, 12, 3, 2, 0, 1, 5, 0, 2}, {1255}, 349, {}},
        {"a third game: one goal short of the two needed", {KNOCKOUT, 1, 1, 0, 0, 0, 0, 0, 0, 1, 12, 3, 2, 1, 3},
         {1252}, 344, {1017}},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(save(r.s), r.save) << r.what;
        EXPECT_EQ(goal(r.s), r.goal) << r.what;
        EXPECT_EQ(woodwork(r.s), r.woodwork) << r.what;
    }
}

TEST_F(StakesColour, GoalsNeededToAdvance) {
    GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions();
    struct Row {
        const char *what;
        int32_t round, leg, league, g0, g1, f0, f1;
        int32_t need0, need1;
    } rows[] = {
        {"a first leg", 5, 0, 0, 0, 0, 0, 0, -1, -1},
        {"a final", 8, 1, 0, 0, 0, 0, 0, -1, -1},
        {"pre-fab league 10", 5, 1, 10, 0, 0, 0, 0, -1, -1},
        {"a third game: one more than the other side", 5, 3, 0, 1, 2, 0, 0, 3, 2},
        // 2-0 to the home side in the first leg, 0-1 now: level on aggregate.
        {"second leg, level on aggregate", 5, 1, 0, 0, 1, 2, 0, 0, 3},
        {"second leg, nothing carried", 5, 1, 0, 0, 0, 0, 0, 1, 1},
    };
    for (const Row &r : rows) {
        o->DerivedPlayMode = 5, o->DerivedSeasonMode = 2, o->InternalPreFabCup = 1;
        o->InternalRoundType = static_cast<int8_t>(r.round);
        o->InternalLeg = static_cast<int8_t>(r.leg);
        o->InternalPreFabLeague = static_cast<int8_t>(r.league);
        AIstats.goals[0] = r.g0, AIstats.goals[1] = r.g1;
        FEteaminfo[0].firstLegGoals = r.f0, FEteaminfo[1].firstLegGoals = r.f1;
        EXPECT_EQ(AiAUDIO_getCupRoundScoreNeededToAdvance(0), r.need0) << r.what;
        EXPECT_EQ(AiAUDIO_getCupRoundScoreNeededToAdvance(1), r.need1) << r.what;
    }
    o->DerivedPlayMode = 0;
    EXPECT_EQ(AiAUDIO_getCupRoundScoreNeededToAdvance(0), -1) << "not a cup match";
}

}  // namespace
