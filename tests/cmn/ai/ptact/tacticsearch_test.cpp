// The option search: the phase plans and their gates, the one-timer's
// adjustments, the comparison with the round's best, the rating scaling and
// the call of a winger on a run.
#include <gtest/gtest.h>

#include <climits>

#include "cmn/src/ai/ptact/option.h"
#include "tests/cmn/ai/ptact/tacticenv.h"

namespace {

class TacticSearch : public TacticEnv {
protected:
    PLAYER *carrier = nullptr;

    void SetUp() override {
        TacticEnv::SetUp();
        clearSide(0);
        clearSide(1);
        carrier = player(0, 8);
        place(carrier, 0, 0);
        place(player(0, 9), 200, 600);  // ahead of him, toward +z
        Ball.possessor = carrier;
        TACTIC_initParameters(carrier, 0);
    }

    // Every generator adds one option of the given value.
    static void scriptAll(int32_t value) {
        for (const char *g : {"TACTIC_doLobPass", "TACTIC_checkThroughPass", "TACTIC_checkClearanceNew",
                              "TACTIC_checkForShot", "TACTIC_checkWingPlay", "TACTIC_checkWallPass",
                              "TACTIC_doGroundPassNewDribble", "TACTIC_doDribbleSearchNew", "TACTIC_doSprintDribble",
                              "TACTIC_doDeke", "TACTIC_checkClearance"})
            CALLLOG_setResult(g, value);
    }
    std::vector<std::string> phase(int32_t area, bool oneTimer, int32_t *count = nullptr) {
        // The log keeps the scripted results: read only what this phase adds.
        const int32_t start = CALLLOG_count();
        CALLLOG_setTrace(1);
        gTacticArea = area;
        const int32_t n = oneTimer ? TACTIC_findOptionsOneTimer(carrier, gOptionList)
                                   : TACTIC_findOptions(carrier, gOptionList);
        if (count) *count = n;
        std::vector<std::string> out;
        for (int32_t i = start; i < CALLLOG_count(); ++i)
            if (const std::string e = CALLLOG_entry(i); e.rfind("TACTIC_", 0) == 0 && e.find("NumDefender") == std::string::npos &&
                e.find("breakAway") == std::string::npos && e.find("45Cross") == std::string::npos)
                out.push_back(e.substr(7, e.find('(') - 7));
        return out;
    }
};

TEST_F(TacticSearch, PhasesRunTheirGeneratorsInOrderBehindTheirGates) {
    GTEST_SKIP() << "scripted the stand-in option generators, which are real now: to be rebuilt on a real scenario";
    using V = std::vector<std::string>;
    const struct {
        const char *name;
        int32_t switchesOn, bad, area;
        V expected;
    } cases[] = {
        {"phase 0", 1, 0, 0, {"doLobPass", "checkThroughPass", "checkClearanceNew", "checkForShot", "checkWingPlay", "checkWallPass"}},
        {"phase 0 bad", 1, 1, 0, {"checkForShot", "checkWingPlay", "checkWallPass"}},
        {"phase 1", 1, 0, 1, {"doGroundPassNewDribble"}},
        {"phase 2", 1, 0, 2, {"doDribbleSearchNew", "doSprintDribble", "doDeke"}},
        {"phase 2 bad", 1, 1, 2, {"doDribbleSearchNew"}},
        {"phase 3", 1, 0, 3, {}},
        {"phase 0 off", 0, 0, 0, {}},
        {"phase 1 off", 0, 0, 1, {}},
        {"phase 2 off", 0, 0, 2, {}},
    };
    for (const auto &c : cases) {
        switches(c.switchesOn);
        scriptAll(10);
        gDoBadDribble = c.bad;
        int32_t count = -1;
        EXPECT_EQ(phase(c.area, false, &count), c.expected) << c.name;
        EXPECT_EQ(count, static_cast<int32_t>(c.expected.size())) << c.name;
    }
    // With every switch off the one-timer adds nothing either.
    switches(0);
    for (int32_t area = 0; area < 4; ++area) {
        int32_t count = -1;
        phase(area, true, &count);
        EXPECT_EQ(count, 0) << area;
    }
}

TEST_F(TacticSearch, AFullListEndsThePhase) {
    GTEST_SKIP() << "scripted the stand-in option generators, which are real now: to be rebuilt on a real scenario";
    switches(1);
    scriptAll(10);
    gTacticArea = 0;
    EXPECT_EQ(TACTIC_findOptions(carrier, gOptionList + TACTIC_OPTIONS - 2), 2);
    EXPECT_EQ(TACTIC_optionRoom(gOptionList + TACTIC_OPTIONS), 0);
}

TEST_F(TacticSearch, OneTimerPassBackToThePasserIsWorthFarLess) {
    GTEST_SKIP() << "scripted the stand-in option generators, which are real now: to be rebuilt on a real scenario";
    switches(1);
    CALLLOG_setResult("TACTIC_doGroundPassNewDribble", 800);
    place(player(1, 3), 100, 100);  // an opponent near: the pass is considered in his own half
    const struct {
        int32_t height;
        bool back;
        int32_t expected;
    } cases[] = {{0, false, 200}, {0, true, 200 - 100000}, {96, false, 800}, {120, true, 800 - 100000}};
    for (const auto &c : cases) {
        Ball.pos[1] = c.height;
        Ball.lastPossessor = c.back ? player(0, 9) : player(0, 2);
        CALLLOG_setResult("TACTIC_doGroundPassNewDribble.receiver", 9);
        int32_t count = 0;
        phase(1, true, &count);
        ASSERT_EQ(count, 1);
        EXPECT_EQ(gOptionList[0].value, c.expected) << c.height << c.back;
    }
    // Low, in his own half and nobody near: no ground pass at all.
    place(player(1, 3), 1500, 2500);
    place(carrier, 0, -100);
    Ball.pos[1] = 0;
    int32_t count = -1;
    EXPECT_TRUE(phase(1, true, &count).empty());
}

TEST_F(TacticSearch, OneTimerDribbleIsQuarteredNearAnOpponentOrOnAHighBall) {
    GTEST_SKIP() << "scripted the stand-in option generators, which are real now: to be rebuilt on a real scenario";
    switches(1);
    CALLLOG_setResult("TACTIC_doDribbleSearchNew", 400);
    VAR_setInt("CPUSHOTS", 0);
    VAR_setInt("CPUCLEARANCE", 0);
    // The sprint dribble is tried first with an opponent within 400; the
    // search only when it adds nothing.
    const struct {
        int32_t opponentZ, height, sprint, expected, kind;
    } cases[] = {{1000, 0, 900, 400, DRIBBLEKIND_NORMAL}, {150, 0, INT32_MIN, 100, DRIBBLEKIND_NORMAL},
                 {1000, 97, 900, 100, DRIBBLEKIND_NORMAL}, {300, 0, 900, 900, DRIBBLEKIND_SPRINT},
                 {150, 0, 900, 225, DRIBBLEKIND_SPRINT}};
    for (const auto &c : cases) {
        place(player(1, 3), 0, c.opponentZ);
        Ball.pos[1] = c.height;
        CALLLOG_setResult("TACTIC_doSprintDribble", c.sprint);
        int32_t count = 0;
        phase(2, true, &count);
        ASSERT_EQ(count, 1);
        EXPECT_EQ(gOptionList[0].dribbleKind, c.kind) << c.opponentZ;
        EXPECT_EQ(gOptionList[0].value, c.expected) << c.opponentZ << " " << c.height;
    }
}

TEST_F(TacticSearch, TheEarlierOfEqualOptionsStaysBest) {
    VAR_setInt("PLAYER_ATTR_CPU_EFFECT_ON", 0);
    TACTICOPTION list[3]{};
    list[0].type = OPTION_LOBPASS;
    list[0].value = 50;
    list[1].type = OPTION_WALLPASS;
    list[1].value = 50;
    list[2].type = OPTION_SHOT;
    list[2].value = 49;
    gBestOption.value = -100 * MAX;
    TACTIC_chooseBest(carrier, list, 3, 0);
    EXPECT_EQ(gBestOption.type, OPTION_LOBPASS);
    EXPECT_EQ(gBestOption.player, carrier);
    EXPECT_EQ(gBestOption.oneTimer, 1);
    list[2].value = 51;
    TACTIC_chooseBest(carrier, list, 3, 4);
    EXPECT_EQ(gBestOption.type, OPTION_SHOT);
    EXPECT_EQ(gBestOption.oneTimer, 0);
}

TEST_F(TacticSearch, RatingsScaleValuesAboveTheirLimits) {
    VAR_setInt("TEAM_ATTACKSTYLE_GOOD_DRIBBLE_LIMIT", 300);
    VAR_setInt("TEAM_ATTACKSTYLE_GOOD_SHOT_LIMIT", 300);
    VAR_setInt("TEAM_ATTACKSTYLE_GOOD_PASS_LIMIT", 300);
    uint8_t *mine = ratings[0][8];
    uint8_t *theirs = ratings[0][9];
    const struct {
        const char *name;
        int32_t type, lofted, value, ballControl, shooting, passing, awareness, rxControl, rxHeading, expected;
    } cases[] = {
        {"dribble below limit", OPTION_DRIBBLE, 0, 299, 6, 3, 3, 3, 3, 3, 299},
        {"dribble at limit", OPTION_DRIBBLE, 0, 300, 6, 3, 3, 3, 3, 3, 432},
        {"shot rating 0", OPTION_SHOT, 0, 1000, 3, 0, 3, 3, 3, 3, 500},
        {"negative shot below limit", OPTION_SHOT, 0, -1000, 3, 6, 3, 3, 3, 3, -1000},
        {"pass ratings summed", OPTION_GROUNDPASS, 0, 1000, 3, 3, 2, 3, 3, 3, 1200},
        {"pass sum beyond 6", OPTION_GROUNDPASS, 0, 1000, 3, 3, 5, 3, 6, 3, 1440},
        {"through ground", OPTION_THROUGHPASS, 0, 999, 3, 3, 4, 1, 6, 0, 849},
        {"through lofted", OPTION_THROUGHPASS, 1, 999, 3, 3, 4, 1, 6, 0, 599},
        {"through negative", OPTION_THROUGHPASS, 0, -999, 3, 3, 0, 0, 0, 0, -499},
        {"cross unchanged", OPTION_CROSS, 0, 777, 0, 0, 0, 0, 0, 0, 777},
    };
    for (const auto &c : cases) {
        mine[RATING_BALLCONTROL] = static_cast<uint8_t>(c.ballControl);
        mine[RATING_SHOOTING] = static_cast<uint8_t>(c.shooting);
        mine[RATING_PASSING] = static_cast<uint8_t>(c.passing);
        mine[RATING_AWARENESS] = static_cast<uint8_t>(c.awareness);
        theirs[RATING_BALLCONTROL] = static_cast<uint8_t>(c.rxControl);
        theirs[RATING_HEADING] = static_cast<uint8_t>(c.rxHeading);
        TACTICOPTION o{};
        o.type = c.type;
        o.value = c.value;
        o.receiver = player(0, 9);
        o.extra[1] = c.lofted;
        TACTIC_updateOptionByAttribute(carrier, &o);
        EXPECT_EQ(o.value, c.expected) << c.name;
    }
}

TEST_F(TacticSearch, APassToAWingerSendsHimOnARunEvenWhenNotChosen) {
    VAR_setInt("PLAYER_ATTR_CPU_EFFECT_ON", 0);
    PLAYER *winger = player(0, 6);  // right midfield
    place(winger, 300, 400);
    place(carrier, 0, 200, 160);  // facing him
    TACTICOPTION list[2]{};
    list[0].type = OPTION_SHOT;
    list[0].value = 500;
    list[1].type = OPTION_GROUNDPASS;
    list[1].receiver = winger;
    list[1].value = 10;
    gBestOption.value = -100 * MAX;
    TACTIC_chooseBest(carrier, list, 2, 3);
    EXPECT_EQ(gBestOption.type, OPTION_SHOT);
    EXPECT_EQ(winger->task, TACTIC_TASK_ATTACKRUN);
    EXPECT_EQ(winger->runRequest[TACTICRUN_CALLED], 1);
    EXPECT_EQ(winger->runRequest[TACTICRUN_SPRINT], 1);
    EXPECT_EQ(winger->runRequest[TACTICRUN_PHASE], 2);
    EXPECT_EQ(winger->runRequest[TACTICRUN_DEST + 2], Field.halfLength);
    // Once called he is not called again; a central player or one the
    // carrier does not face is not called.
    winger->runRequest[TACTICRUN_PHASE] = 7;
    TACTIC_chooseBest(carrier, list, 2, 3);
    EXPECT_EQ(winger->runRequest[TACTICRUN_PHASE], 7);
    PLAYER *central = player(0, 5);
    place(central, 300, 400);
    TACTIC_callTeammateToRun(carrier, central, 0);
    EXPECT_EQ(central->runRequest[TACTICRUN_CALLED], 0);
    PLAYER *left = player(0, 4);
    left->role = 13;
    place(left, -300, 400);
    TACTIC_callTeammateToRun(carrier, left, 0);
    EXPECT_EQ(left->runRequest[TACTICRUN_CALLED], 0);
}

TEST_F(TacticSearch, InitFindOptionFillsTheTablesFromTheReferencePoint) {
    place(carrier, 0, 0, 0);
    carrier->actor->speed = 3 << 16;
    place(player(1, 2), 0, 500, 512);  // facing back toward the carrier
    place(player(0, 9), 300, 400, 0);
    TACTIC_initFindOption(carrier);
    // Projected 20 x 3 along the facing.
    EXPECT_EQ(rivalDist[2].dist, 440);
    EXPECT_EQ(futureRivalDist[2].dist, 440);
    EXPECT_EQ(rivalDist[2].angle, 0);
    EXPECT_EQ(mateDist[9].dist, 500);
    EXPECT_EQ(futureMateDist[9].dz, 460);
    EXPECT_EQ(gUpdatedFrame, GAMETIME_getTimer());
}

}  // namespace
