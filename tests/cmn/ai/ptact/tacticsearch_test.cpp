// The option search: the phase plans and their gates, the one-timer's
// adjustments, the comparison with the round's best, the rating scaling and
// the call of a winger on a run.
#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <string>
#include <vector>

#include "cmn/src/ai/api/game.h"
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

    // Everyone apart on the demo's tactics (spread), then the named players
    // placed and the regions built.
    struct Place {
        int32_t side, slot, x, z, facing;
    };
    void scenario(std::initializer_list<Place> places) {
        spread();
        for (const Place &p : places) place(player(p.side, p.slot), p.x, p.z, p.facing);
        TACTIC_initParameters(carrier, 0);
        GAME_buildAllVoronoiDiagrams();
    }
    // What a phase adds, by kind.
    static std::string kind(const TACTICOPTION &o) {
        switch (o.type) {
        case OPTION_SHOT: return "shot";
        case OPTION_GROUNDPASS: return "ground";
        case OPTION_THROUGHPASS: return "through";
        case OPTION_LOBPASS: return "lob";
        case OPTION_DRIBBLE: return o.dribbleKind == DRIBBLEKIND_SPRINT ? "sprint" : "dribble";
        case OPTION_CROSS: return "cross";
        case OPTION_WALLPASS: return "wall";
        case OPTION_CLEARANCE: return "clearance";
        default: return "?";
        }
    }
    std::vector<std::string> phase(int32_t area, bool oneTimer, TACTICOPTION *list = gOptionList) {
        gTacticArea = area;
        const int32_t n = oneTimer ? TACTIC_findOptionsOneTimer(carrier, list) : TACTIC_findOptions(carrier, list);
        std::vector<std::string> out;
        for (int32_t i = 0; i < n; ++i) out.push_back(kind(list[i]));
        return out;
    }
};

TEST_F(TacticSearch, PhasesRunTheirGeneratorsInOrderBehindTheirGates) {
    using V = std::vector<std::string>;
    // In his own half with a blocker 150 ahead and a wall team-mate: the
    // clearance, the wall pass and the ground pass to him.
    const std::initializer_list<Place> ownHalf = {{0, 8, 0, -300, 0}, {0, 9, 400, 0, -407}, {1, 5, 0, -150, 512}};
    // Alone 960 from goal: the dribble, the sprint at the goal line, the shot.
    const std::initializer_list<Place> nearGoal = {{0, 8, 0, 1800, 0}};
    const struct {
        const char *name;
        std::initializer_list<Place> places;
        int32_t switchesOn, bad, area;
        V expected;
    } cases[] = {
        {"phase 0", ownHalf, 1, 0, 0, {"clearance", "wall"}},
        {"phase 0 bad", ownHalf, 1, 1, 0, {"wall"}},
        {"phase 0 near goal", nearGoal, 1, 0, 0, {"shot"}},
        {"phase 1", ownHalf, 1, 0, 1, {"ground"}},
        {"phase 2", nearGoal, 1, 0, 2, {"dribble", "sprint"}},
        {"phase 2 bad", nearGoal, 1, 1, 2, {"dribble"}},
        {"phase 3", ownHalf, 1, 0, 3, {}},
        {"phase 0 off", ownHalf, 0, 0, 0, {}},
        {"phase 1 off", ownHalf, 0, 0, 1, {}},
        {"phase 2 off", nearGoal, 0, 0, 2, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        scenario(c.places);
        switches(c.switchesOn);
        gDoBadDribble = c.bad;
        EXPECT_EQ(phase(c.area, false), c.expected);
    }
    // With every switch off the one-timer adds nothing either.
    switches(0);
    for (const auto &places : {ownHalf, nearGoal})
        for (int32_t area = 0; area < 4; ++area) {
            scenario(places);
            EXPECT_TRUE(phase(area, true).empty()) << area;
        }
}

TEST_F(TacticSearch, AFullListEndsThePhase) {
    // On the right wing 860 from goal, the goalkeeper on his line and a
    // defender between: a cross to each of three team-mates in the area.
    scenario({{0, 8, 1500, 1900, 0},
              {0, 9, 100, 2300, 0},
              {0, 10, -200, 2200, 0},
              {0, 7, 300, 2100, 0},
              {1, 0, 0, 2700, 512},
              {1, 4, 600, 2300, 512}});
    switches(0);
    VAR_setInt("CPUCROSS", 1);
    const std::vector<std::string> all = phase(0, false);
    ASSERT_EQ(all, (std::vector<std::string>{"cross", "cross", "cross"}));
    const TACTICOPTION first = gOptionList[0], second = gOptionList[1];
    // Two records left: the phase keeps the first two and writes nothing
    // beyond the list.
    switches(1);
    EXPECT_EQ(phase(0, false, gOptionList + TACTIC_OPTIONS - 2).size(), 2u);
    EXPECT_EQ(gOptionList[TACTIC_OPTIONS - 2].type, OPTION_SHOT);
    switches(0);
    VAR_setInt("CPUCROSS", 1);
    EXPECT_EQ(phase(0, false, gOptionList + TACTIC_OPTIONS - 2).size(), 2u);
    EXPECT_EQ(gOptionList[TACTIC_OPTIONS - 2].receiver, first.receiver);
    EXPECT_EQ(gOptionList[TACTIC_OPTIONS - 1].receiver, second.receiver);
    EXPECT_EQ(phase(0, false, gOptionList + TACTIC_OPTIONS - 1).size(), 1u);
    EXPECT_EQ(phase(0, false, gOptionList + TACTIC_OPTIONS).size(), 0u);
    EXPECT_EQ(TACTIC_optionRoom(gOptionList + TACTIC_OPTIONS), 0);
}

TEST_F(TacticSearch, OneTimerPassBackToThePasserIsWorthFarLess) {
    // The receiver 955 ahead inside the attacking third, an opponent near:
    // the ground pass is worth a quarter on a low ball, and 100000 less
    // straight back to the player who just played it.
    scenario({{0, 8, 0, 0, 0}, {0, 9, 100, 950, 0}, {1, 3, 100, 100, 0}});
    switches(1);
    Ball.lastPossessor = player(0, 2);
    TACTIC_initFindOption(carrier);
    TACTICOPTION alone{};
    ASSERT_EQ(TACTIC_doGroundPassNewDribble(carrier, &alone, 200, 1000, 1), 1);
    const int32_t full = alone.value;
    ASSERT_GT(full, 0);
    const struct {
        int32_t height;
        bool back;
        int32_t expected;
    } cases[] = {{0, false, full / 4}, {0, true, full / 4 - 100000}, {96, false, full}, {120, true, full - 100000}};
    for (const auto &c : cases) {
        Ball.pos[1] = c.height;
        Ball.lastPossessor = c.back ? player(0, 9) : player(0, 2);
        ASSERT_EQ(phase(1, true), std::vector<std::string>{"ground"}) << c.height << c.back;
        EXPECT_EQ(gOptionList[0].receiver, player(0, 9));
        EXPECT_EQ(gOptionList[0].value, c.expected) << c.height << c.back;
    }
    // Low, in his own half and nobody near: no ground pass at all.
    scenario({{0, 8, 0, -100, 0}, {0, 9, 100, 850, 0}});
    Ball.pos[1] = 0;
    EXPECT_TRUE(phase(1, true).empty());
}

TEST_F(TacticSearch, OneTimerDribbleIsQuarteredNearAnOpponentOrOnAHighBall) {
    // The sprint is tried first with an opponent within 400, the dribble
    // search when it adds nothing; a quarter with an opponent within 200 or
    // a ball at 97 or higher.
    switches(1);
    VAR_setInt("CPUSHOTS", 0);
    VAR_setInt("CPUCLEARANCE", 0);
    const struct {
        const char *name;
        int32_t carrierZ, opponentAhead, height;
        const char *kind;
        bool quartered;
    } cases[] = {
        {"nobody near", 1800, 0, 0, "dribble", false},
        {"nobody near, a high ball", 1800, 0, 97, "dribble", true},
        {"an opponent 300 ahead", 1800, 300, 0, "sprint", false},
        {"an opponent 150 ahead", 1800, 150, 0, "sprint", true},
        {"no sprint lane, an opponent 150 ahead", -600, 150, 0, "dribble", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.opponentAhead) scenario({{0, 8, 0, c.carrierZ, 0}, {1, 4, 0, c.carrierZ + c.opponentAhead, 512}});
        else scenario({{0, 8, 0, c.carrierZ, 0}});
        Ball.pos[1] = c.height;
        TACTIC_initFindOption(carrier);
        TACTICOPTION own{};
        const bool sprint = std::string(c.kind) == "sprint";
        ASSERT_EQ(sprint ? TACTIC_doSprintDribble(carrier, &own, 1) : TACTIC_doDribbleSearchNew(carrier, &own, 1), 1);
        ASSERT_EQ(phase(2, true), std::vector<std::string>{c.kind});
        EXPECT_EQ(gOptionList[0].direction, own.direction);
        EXPECT_EQ(gOptionList[0].value, c.quartered ? own.value / 4 : own.value);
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
    EXPECT_EQ(winger->runRequest[RUNREQ_CALLED], 1);
    EXPECT_EQ(winger->runRequest[RUNREQ_SPRINT], 1);
    EXPECT_EQ(winger->runRequest[RUNREQ_PHASE], 2);
    EXPECT_EQ(winger->runRequest[RUNREQ_DEST + 2], Field.halfLength);
    // Once called he is not called again; a central player or one the
    // carrier does not face is not called.
    winger->runRequest[RUNREQ_PHASE] = 7;
    TACTIC_chooseBest(carrier, list, 2, 3);
    EXPECT_EQ(winger->runRequest[RUNREQ_PHASE], 7);
    PLAYER *central = player(0, 5);
    place(central, 300, 400);
    TACTIC_callTeammateToRun(carrier, central, 0);
    EXPECT_EQ(central->runRequest[RUNREQ_CALLED], 0);
    PLAYER *left = player(0, 4);
    left->role = 13;
    place(left, -300, 400);
    TACTIC_callTeammateToRun(carrier, left, 0);
    EXPECT_EQ(left->runRequest[RUNREQ_CALLED], 0);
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
