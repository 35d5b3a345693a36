// The competition modes' flows ("season", "tournament", "trov") over the
// real front end: the screens and dialogs they lead to from each (screen,
// message) pair, the road to the match, the team pick of the charts and
// team management, the competition's start and the custom tournament's
// size and questions.
#include <cstdio>
#include <cstring>
#include <functional>

#include "cmn/src/feeng/engine/fedb.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/fetm.h"
#include "cmn/src/fescrn/fehub.h"
#include "cmn/src/fescrn/femodes.h"
#include "cmn/src/fescrn/spcharts.h"
#include "cmn/src/fescrn/tmmenu.h"
#include "cmn/src/tm/tourn/tminfo.h"
#include "cmn/src/tm/tourn/tourn.h"
#include "cmn/src/util/var.h"
#include "tests/cmn/arch/loopfixture.h"
#include "tests/support/fe/flowdriver.h"
#include "tools/lib/trmwriter.h"

namespace {

// Every screen type the competition modes show: answered by the driver
// (doing nothing unless a test scripts them), so only the test's messages
// move the flows.
const int32_t kTypes[] = {7,  8,  9,  14, 15, 16, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 40, 41, 42,
                          43, 44, 50, 53, 55, 56, 66, 67, 88, 89, 90, 122, 123, 124, 125, 34};

// What the competition engine says, set straight into its state.
struct STATE {
    bool finished = false;    // every competition of the year finished
    bool continues = false;   // another season may follow
    int32_t users = 1;        // user teams of the competition
    bool stageChange = false;
    bool simDisabled = false;
    bool locked = false;      // the club championship's club list fixed
};

class CompFlows : public LoopTest {
protected:
    FLOWDRIVER fe;
    SEASON saved;
    void SetUp() override {
        LoopTest::SetUp();
        std::memcpy(&saved, &gSeason, sizeof saved);
    }
    void TearDown() override {
        fe.shutdown();
        std::memcpy(&gSeason, &saved, sizeof saved);
        gTournamentMode = gMultiPlayerTournamentType = gNumMultiTournTeams = 0;
        gTROVListLocked = 0;
        VAR_setInt("SKIP_FEDEBUGGER", 0);
        LoopTest::TearDown();
    }
    std::string mode() const { return FEMODE_getCurrentMode() ? FEMODE_getCurrentMode()->name : ""; }
    static void engine(const STATE &s) {
        std::memcpy(&gSeason, &base(), sizeof gSeason);
        TMCOMPETITION &c = gSeason.comp;
        c.competitionCount = 1;
        c.rows[0].finished = s.finished ? 1 : 0;
        gSeason.gameMode = s.continues ? 4 : 22;
        gSeason.year = 1;
        c.feUserTeamCount = static_cast<uint8_t>(s.users);
        for (int32_t i = 0; i < s.users; ++i) c.feUserTeamIds[i] = static_cast<uint16_t>(1000 + i);
        c.stageChange = s.stageChange ? 1 : 0;
        c.simDisabled = s.simDisabled ? 1 : 0;
        gTROVListLocked = s.locked ? 1 : 0;
    }
    static SEASON &base() {
        static SEASON b;
        return b;
    }
    // The mode started (its first screen answered as a screen that does
    // nothing), then the screen of type shown.
    void at(const char *name, int32_t type) {
        fe.boot(name);
        for (int32_t t : kTypes) FLOWDRIVER::answer(t, {});
        fe.run(4);
        if (type && type != FEMODE_getActiveScreenID()) {
            fe.send(FEMODE_SCREEN, nullptr, type);
            fe.run(3);
        }
    }
};

// One table over the three modes: (mode, screen, message, answer's index,
// engine state) -> the screen shown next, or the mode switched to, or the
// quit state.
TEST_F(CompFlows, TheFlowTables) {
    std::memcpy(&base(), &gSeason, sizeof gSeason);
    STATE finished, continues, twoUsers, staged, stagedNoSim, plain, locked;
    locked.locked = true;
    finished.finished = true;
    continues = finished;
    continues.continues = true;
    twoUsers.users = 2;
    staged.stageChange = true;
    stagedNoSim = staged;
    stagedNoSim.simDisabled = true;
    struct Row {
        const char *mode;
        int32_t screen, message, p2;
        STATE state;
        int32_t next;              // the screen now on top (0: see below)
        const char *modeAfter;     // the current mode afterwards
        int32_t quit;
    };
    const Row rows[] = {
        // Back on the team choice leaves, or returns to the tournament kinds.
        {"season", 7, 10015, 0, plain, 6, "topMenu", 0},
        {"trov", 7, 10015, 0, plain, 6, "topMenu", 0},
        {"tournament", 7, 10015, 0, plain, 28, "tournament", 0},
        // Playing from the hub: kits, sides, loading.
        {"season", 22, 10016, 0, plain, 9, "season", 0},
        {"season", 22, 10016, 0, continues, 22, "season", 0},
        {"season", 22, 10016, 0, finished, 50, "season", 0},
        {"tournament", 22, 10016, 0, continues, 50, "tournament", 0},
        {"trov", 22, 10016, 0, plain, 9, "trov", 0},
        {"season", 9, 10014, 0, plain, 8, "season", 0},
        {"season", 9, 10015, 0, plain, 22, "season", 0},
        {"season", 8, 10014, 0, plain, 26, "season", 0},
        {"tournament", 8, 10015, 0, plain, 9, "tournament", 0},
        {"season", 26, 10014, 0, plain, 27, "season", 0},
        {"season", 27, 10015, 0, plain, 22, "season", 0},
        {"trov", 27, 10014, 0, plain, 0, "pauseMenu", 2},
        // The hubs.
        {"season", 22, 10017, 0, plain, 23, "season", 0},
        {"season", 22, 10015, 0, plain, 50, "season", 0},
        {"trov", 22, 10021, 0, plain, 44, "trov", 0},
        {"season", 23, 10015, 0, plain, 22, "season", 0},
        {"season", 23, 10016, 0, staged, 24, "season", 0},
        {"tournament", 23, 10017, 0, plain, 14, "tournament", 0},
        {"season", 23, 10018, 0, plain, 15, "season", 0},
        {"season", 23, 10018, 0, twoUsers, 53, "season", 0},
        {"trov", 23, 10020, 0, plain, 12, "trov", 0},
        {"trov", 23, 10021, 0, plain, 33, "trov", 0},
        {"season", 23, 10023, 0, plain, 23, "season", 0},
        {"trov", 23, 10023, 0, plain, 29, "trov", 0},
        // Standings and knock-out: back on the hub after a stage change.
        {"season", 24, 10014, 0, staged, 22, "season", 0},
        {"season", 24, 10015, 0, stagedNoSim, 22, "season", 0},
        {"season", 24, 10014, 0, plain, 23, "season", 0},
        {"trov", 24, 10015, 0, staged, 22, "trov", 0},
        {"tournament", 25, 10014, 0, plain, 23, "tournament", 0},
        // Fixtures, charts, kit hall, options, the load screen.
        {"season", 14, 10014, 0, plain, 122, "season", 0},
        {"season", 14, 10015, 0, plain, 23, "season", 0},
        {"trov", 15, 10014, 0, plain, 23, "trov", 0},
        {"tournament", 33, 10015, 0, plain, 23, "tournament", 0},
        {"season", 12, 10015, 0, plain, 23, "season", 0},
        {"season", 12, 10028, 0, plain, 23, "season", 0},
        {"season", 16, 10015, 0, plain, 23, "season", 0},
        // The club championship's clubs: a fixed list leads to the hub.
        {"trov", 30, 10015, 0, plain, 29, "trov", 0},
        {"trov", 29, 10014, 0, locked, 22, "trov", 0},
        {"trov", 29, 10014, 0, plain, 30, "trov", 0},
        {"trov", 29, 10015, 0, locked, 7, "trov", 0},
        {"trov", 29, 10015, 0, plain, 23, "trov", 0},
        {"trov", 23, 10023, 0, locked, 29, "trov", 0},
        // Dialogs.
        {"season", 40, 10016, 0, plain, 23, "season", 0},
        {"season", 44, 10016, 0, plain, 0, "season", 1},
        {"trov", 50, 10016, 0, plain, 6, "topMenu", 0},
        {"tournament", 50, 10017, 0, plain, 22, "tournament", 0},
        {"season", 122, 10015, 0, plain, 22, "season", 0},
        {"season", 123, 10016, 0, plain, 14, "season", 0},
        {"tournament", 55, 10015, 0, plain, 22, "tournament", 0},
        {"tournament", 28, 10015, 0, plain, 6, "topMenu", 0},
        {"tournament", 31, 10014, 0, plain, 22, "tournament", 0},
        {"tournament", 32, 10015, 0, plain, 7, "tournament", 0},
        // Pairs a mode does not list leave its screen.
        {"trov", 22, 10020, 0, plain, 22, "trov", 0},
        {"tournament", 23, 10023, 0, plain, 23, "tournament", 0},
    };
    for (const Row &r : rows) {
        const std::string what = std::string(r.mode) + " " + std::to_string(r.screen) + " " +
                                 std::to_string(r.message);
        // Dialogs stand above the hub.
        const bool dialog = FESCREEN_isScreenDialog(r.screen) != 0;
        at(r.mode, dialog ? 22 : r.screen);
        if (dialog) {
            fe.send(FEMODE_SCREEN, nullptr, r.screen);
            fe.run(3);
        }
        ASSERT_EQ(FEMODE_getActiveScreenID(), r.screen) << what;
        engine(r.state);
        const size_t updates = fe.calls("FETM_tournamentUpdate").size();
        fe.send(r.message, nullptr, r.p2);
        fe.run(4);
        EXPECT_EQ(mode(), r.modeAfter) << what;
        if (r.next) { EXPECT_EQ(FEMODE_getActiveScreenID(), r.next) << what; }
        EXPECT_EQ(FEENGINE_getQuitState(), r.quit) << what;
        // Reopening the clubs from the central hub frees the list.
        if (r.screen == 23 && r.message == 10023 && std::string(r.mode) == "trov") { EXPECT_EQ(gTROVListLocked, 0); }
        // The standings advance the competition only with simulation off.
        if (r.screen == 24) {
            EXPECT_EQ(fe.calls("FETM_tournamentUpdate").size() - updates, r.state.simDisabled ? 1u : 0u) << what;
        }
        fe.shutdown();
        fe = FLOWDRIVER();
        FEENGINE_setQuitState(0);
    }
    fe.boot();
}

// Entering: the options screen pointed at the active options, then the
// team choice, or the tournament kinds.
TEST_F(CompFlows, EnteringShowsTheFirstScreen) {
    const struct {
        const char *mode;
        int32_t first;
    } rows[] = {{"season", 7}, {"trov", 7}, {"tournament", 28}};
    for (const auto &r : rows) {
        at(r.mode, 0);
        EXPECT_EQ(FEMODE_getActiveScreenID(), r.first) << r.mode;
        EXPECT_EQ(fe.calls("FOPTION_initOptionsPointer").size(), 1u) << r.mode;
        EXPECT_EQ(fe.calls("FOPTION_copyOptionsToSavedDataImage").size(), 1u) << r.mode;
        fe.shutdown();
        fe = FLOWDRIVER();
    }
    fe.boot();
}

// Kits, sides, loading: with the debugger skipped the loading screen goes
// straight to the match.
TEST_F(CompFlows, KitsToTheMatch) {
    VAR_setInt("SKIP_FEDEBUGGER", 1);
    at("season", 9);
    for (int32_t next : {8, 26}) {
        fe.send(FEMODE_FORWARD);
        fe.run(3);
        EXPECT_EQ(FEMODE_getActiveScreenID(), next);
    }
    fe.send(FEMODE_FORWARD);
    fe.run(3);
    EXPECT_EQ(mode(), "pauseMenu");
    EXPECT_EQ(FEENGINE_getQuitState(), 2);
}

// Charts and team management: one user team goes straight on, two ask
// which and the answer's index picks the team; team management returns to
// the central hub whatever the engine's screen choice.
TEST_F(CompFlows, ChartsAndTeamManagementPickTheTeam) {
    std::memcpy(&base(), &gSeason, sizeof gSeason);
    const struct {
        int32_t users, message, index;
        int32_t charted;
        int32_t managed;
    } rows[] = {{1, 10018, 0, 1000, 0}, {2, 10018, 1, 1001, 0}, {1, 10019, 0, 0, 1000}, {2, 10019, 1, 0, 1001}};
    for (const auto &r : rows) {
        at("season", 23);
        STATE s;
        s.users = r.users;
        engine(s);
        gSeason.comp.stageChange = 1;  // a screen choice of the standings would be pending
        FESCREEN_SPCHARTS_setUserTeam(0);
        fe.send(r.message);
        fe.run(3);
        if (r.users == 2) {
            ASSERT_EQ(FEMODE_getActiveScreenID(), 53);
            fe.send(FEMODE_FORWARD, nullptr, r.index);
            fe.run(3);
        }
        if (r.charted) {
            EXPECT_EQ(FEMODE_getActiveScreenID(), 15);
            EXPECT_EQ(FESCREEN_SPCHARTS_getUserTeam(), r.charted);
        } else {
            EXPECT_EQ(TMMENU_getSelectedTeam(), r.managed);
            EXPECT_EQ(mode(), "teamManagement");
            // Leaving team management (its short line-up dialog, or back on
            // its first page) resumes the season on the central hub.
            for (int32_t i = 0; i < 3 && mode() == "teamManagement"; ++i) {
                fe.send(FEMODE_getActiveScreenID() == 65 ? 10016 : FEMODE_BACK);
                fe.run(3);
            }
            EXPECT_EQ(mode(), "season");
            EXPECT_EQ(FEMODE_getActiveScreenID(), 23);
        }
        fe.shutdown();
        fe = FLOWDRIVER();
    }
    fe.boot();
}

// Starting each mode from the team choice: the competition mode it starts
// with, and the screen after.
TEST_F(CompFlows, TheTeamChoiceStartsTheCompetition) {
    const struct {
        const char *mode;
        int32_t kind, size;
        const char *started;
        int32_t next;
    } rows[] = {{"season", 0, 0, "FETM_initMode(4,1)", 22},
                {"trov", 0, 0, "FETM_initMode(27,1)", 29},
                {"tournament", 1, 0, "FETM_initMode(20,1)", 31},
                {"tournament", 3, 0, "FETM_initMode(22,1)", 56},
                {"tournament", 6, 0, "FETM_initMode(25,1)", 22},
                // A size index past the table asks for 84 teams: the start
                // buffer still takes only its 64.
                {"tournament", 0, 20, "FETM_initMode(29,1)", 22}};
    for (const auto &r : rows) {
        at(r.mode, 7);
        gTournamentMode = r.kind;
        gNumMultiTournTeams = r.size;
        FEDB_setNumberOfUserTeams(1);
        FEDB_setSelectedLeague(0, 19);
        fe.send(FEMODE_FORWARD);
        fe.run(4);
        EXPECT_EQ(fe.calls(r.started).size(), 1u) << r.mode << " " << r.kind;
        EXPECT_EQ(FEMODE_getActiveScreenID(), r.next) << r.mode << " " << r.kind;
        if (std::string(r.mode) == "trov") { EXPECT_EQ(gTROVListLocked, 1); }
        fe.shutdown();
        fe = FLOWDRIVER();
    }
    fe.boot();
}

// The custom tournament's team count by size index and user teams.
TEST_F(CompFlows, CustomTournamentSizes) {
    const struct {
        int32_t index, users, teams;
    } rows[] = {{5, 5, 64}, {5, 2, 32}, {4, 2, 20}, {0, 1, 4}, {4, 5, 32}, {3, 2, 16}};
    for (const auto &r : rows) {
        gNumMultiTournTeams = r.index;
        FEDB_setNumberOfUserTeams(r.users);
        EXPECT_EQ(TOURNAMENTMODE_getNumCustomTeams(), r.teams) << r.index << " " << r.users;
    }
}

// The custom tournament's questions: players, kind, size, then the teams;
// back goes the way it came.  A size without a competition script (64
// teams) stays on the size question and starts nothing.
TEST_F(CompFlows, CustomTournamentQuestions) {
    at("tournament", 28);
    gTournamentMode = 0;
    FEDB_setNumberOfUserTeams(2);
    gNumMultiTournTeams = 3;
    const struct {
        int32_t message, next;
    } road[] = {{FEMODE_FORWARD, 55}, {FEMODE_FORWARD, 88}, {10017, 89}, {FEMODE_FORWARD, 7},
                {FEMODE_BACK, 28}};
    for (const auto &step : road) {
        fe.send(step.message);
        fe.run(3);
        EXPECT_EQ(FEMODE_getActiveScreenID(), step.next) << step.message;
    }
    EXPECT_EQ(gMultiPlayerTournamentType, 1);
    // Back from the size question to the kind, and from the kind to the
    // tournament kinds.
    fe.send(FEMODE_SCREEN, nullptr, 89);
    fe.run(3);
    fe.send(FEMODE_BACK);
    fe.run(3);
    EXPECT_EQ(FEMODE_getActiveScreenID(), 88);
    fe.send(FEMODE_BACK);
    fe.run(3);
    EXPECT_EQ(FEMODE_getActiveScreenID(), 28);
    // 64 teams: no script, so the question stays and nothing starts.
    FEDB_setNumberOfUserTeams(5);
    gNumMultiTournTeams = 5;
    fe.send(FEMODE_SCREEN, nullptr, 89);
    fe.run(3);
    fe.send(FEMODE_FORWARD);
    fe.run(4);
    EXPECT_EQ(FEMODE_getActiveScreenID(), 89);
    EXPECT_TRUE(fe.calls("FETM_initMode").empty());
}

}  // namespace
