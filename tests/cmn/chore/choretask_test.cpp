#include "cmn/src/chore/choretask.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/script/script.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/be/bepopio.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/options/options.h"
#include "cmn/src/rep/replay.h"
#include "cmn/src/tm/teaminfo.h"
#include "core/calllog.h"
#include "tests/support/ramclass.h"
#include "tools/lib/popupwriter.h"

namespace {

struct SENT {
    int32_t id, word;
    bool operator==(const SENT &) const = default;
};
std::vector<SENT> sent;

int32_t record(int32_t id, void *payload) {
    sent.push_back({id, payload ? *static_cast<int32_t *>(payload) : 0});
    return 0;
}

class Tasks : public testing::Test {
protected:
    void SetUp() override {
        CALLLOG_clear();
        EVENTMGR_purge();  // the choreography alone, no match modules
        for (int32_t id : {159, 160, 162, 163, 187, 190, 208, 209, 213, 214})
            EVENTMGR_registerEvent(id, 8, record);
        EVENTMGR_registerEvent(EVENTMGR_AUDIOEVENT, static_cast<int32_t>(sizeof(EVENTAUDIO)), record);
        sent.clear();
        CHOREO_reset();
    }
    void TearDown() override {
        EVENTMGR_purge();
        CALLLOG_clear();
        CHOREO_reset();
    }
    // Calls a task as the sequencer does (one tick an update) until it
    // answers 1 or limit calls are made; the call on which it finished, 0
    // when it did not.
    static int32_t finishesOn(CHOREO_TASKFN task, int32_t first, int32_t second, int32_t skip, int32_t limit = 400) {
        CHOREO_CONTEXT context{};
        for (int32_t call = 1; call <= limit; ++call) {
            const int32_t done = task(&context, first, second, skip);
            context.elapsed += 1;
            if (done == 1) return call;
        }
        return 0;
    }
};

TEST_F(Tasks, TimersAndFadesFinishOnTheirUpdate) {
    const struct {
        CHOREO_TASKFN task;
        int32_t first, second, skip, call;
    } cases[] = {
        {CHOREO_taskFadeUp, 24, 1, 0, 1},     // no wait: at once
        {CHOREO_taskFadeUp, 24, 0, 0, 26},    // after 25 updates
        {CHOREO_taskFadeUp, 24, 0, 1, 26},    // a skip does not end a fade early
        {CHOREO_taskFadeDown, 24, 0, 1, 26},
        {CHOREO_taskTimer, 90, 0, 1, 1},      // a skipped timer ends at once
        {CHOREO_taskTimer, 90, 0, 0, 92},
        {CHOREO_taskRunMomentZoom, 9, 90, 0, 122},  // nobody reacts within 120 ticks: no zoom
        {CHOREO_taskRunMomentZoom, 9, 90, 1, 122},
    };
    for (const auto &c : cases) EXPECT_EQ(finishesOn(c.task, c.first, c.second, c.skip), c.call) << c.first << " " << c.skip;
    // A fade starts at once and says so once.
    sent.clear();
    finishesOn(CHOREO_taskFadeDown, 12, 0, 0);
    EXPECT_EQ(sent, (std::vector<SENT>{{190, 12}, {162, 12}}));
}

TEST_F(Tasks, PopupsShowOnlyWhatIsConfiguredAndCaptionsStay) {
    TESTRAM_init();
    const std::vector<uint8_t> archive =
        POPUPWRITER_archive({{"puteams.lay", {{12, 0, "", {{"width", "40"}}}}}, {"puautor.lay", {{1, 0, "TITL", {}}}},
                             {"pupnlty.lay", {{1, 0, "HSCR", {}}}}});
    const struct {
        bool layouts;
        int32_t type, call;
        std::vector<SENT> events;
    } cases[] = {
        {false, 2, 1, {}},                    // no layout: nothing shown, the row ends at once
        {true, 2, 331, {{159, 1}, {160, 1}}}, // shown after 90 ticks, hidden 240 ticks later
        {true, 32, 166, {{159, 1}}},          // no timers row: 15 and 150; a replay caption stays
        {true, 5, 1, {}},                     // a goal pop-up without a goal
        {true, 60, 361, {{159, 1}, {160, 1}}},  // no delay: shown at once, not never
    };
    for (const auto &c : cases) {
        sent.clear();
        BEPOPIO_init();
        if (c.layouts) BEPOPIO_loadFromArchive(archive.data(), static_cast<int32_t>(archive.size()));
        EXPECT_EQ(finishesOn(CHOREO_taskRunPopup, c.type, 0, 0, 400), c.call) << c.type;
        EXPECT_EQ(sent, c.events) << c.type;
        BEPOPIO_purge();
    }
}

TEST_F(Tasks, HighlightsWithoutHighlightsCloseInTheirFirstUpdate) {
    m_state.highlightMode = 1;
    EXPECT_EQ(finishesOn(CHOREO_taskPlayHighlights, 0, 0, 0), 1);
    EXPECT_EQ(sent, (std::vector<SENT>{{EVENTMGR_AUDIOEVENT, 33}, {187, 1}}));
    EXPECT_EQ(m_state.highlightMode, 0);
    // The match sounds made way for the highlight music and came back.
    std::vector<std::string> audio;
    for (int32_t i = 0; i < CALLLOG_count(); ++i) {
        const std::string entry = CALLLOG_entry(i);
        if (entry.rfind("AUD", 0) == 0 && entry.find('_') == 6) audio.push_back(entry);
    }
    EXPECT_EQ(audio, (std::vector<std::string>{"AUDCRD_pause", "AUDCHT_pause", "AUDCHT_fade(90)", "AUDOOP_fadeOut(1500)",
                                               "AUDAMB_fadeOut(1500)", "AUDMSC_fadeOut(1500)", "AUDCRD_pause", "AUDMSC_queue(100,1,2000)",
                                               "AUDAMB_queue(2000)", "AUDCRD_resume", "AUDCHT_resume"}));
    // Without a replay recording or replay rows the replay ends at once too.
    EXPECT_EQ(finishesOn(CHOREO_taskRunAutoReplay, 0, 0, 0), 1);
}

TEST_F(Tasks, ScriptRowsDoNotWaitOnAPlayerWithoutAScript) {
    ScriptControl.state = 0;  // never started
    EXPECT_EQ(finishesOn(CHOREO_taskLoadScript, 5, 0, 0), 1);
    EXPECT_EQ(finishesOn(CHOREO_taskRunScript, 0, 0, 0), 1);
    ScriptControl.state = SCRIPT_STATE_IDLE;
    EXPECT_EQ(finishesOn(CHOREO_taskLoadScript, 9, 0, 0), 1);  // no such kind
}

TEST_F(Tasks, SwitchCameraPicksTheCameraOfTheRestart) {
    Team[0].end = 0;
    const struct {
        int32_t state, x, z, camera;
    } cases[] = {
        {GAMESTATE_THROWIN, 0, 0, 1},   {GAMESTATE_THROWIN, 1, 0, 2}, {GAMESTATE_CORNER, -5, 9, 5},
        {GAMESTATE_CORNER, 5, 9, 6},    {GAMESTATE_GOALKICK, 9, 0, 3}, {GAMESTATE_GOALKICK, 9, 1, 4},
        {GAMESTATE_KICKOFF, 0, 0, 15},  {GAMESTATE_PENALTY, 0, 0, 9},  {GAMESTATE_FREEKICK, 0, 0, 7},
        {GAMESTATE_SHOOTOUT, 0, 0, 10}, {GAMESTATE_INPLAY, 0, 0, 0},
    };
    for (const auto &c : cases) {
        Game.state = c.state;
        Game.stateTeam = 0;
        Ball.restartPos[0] = c.x;
        Ball.restartPos[2] = c.z;
        EXPECT_EQ(CHOREO_cameraForGameState(), c.camera) << c.state << " " << c.x << " " << c.z;
    }
    Game = GAME{};
}

TEST_F(Tasks, EveryScriptOfAKindIsShownBeforeAnyRepeats) {
    uint8_t entries[3][16] = {};
    const struct {
        const char *name;
        uint8_t kind, sub;
    } scripts[] = {{"GOALA", 5, 0}, {"GOALB", 5, 0}, {"FOULA", 6, 0}};
    for (int32_t i = 0; i < 3; ++i) {
        std::memcpy(entries[i] + 4, scripts[i].name, std::strlen(scripts[i].name));
        entries[i][13] = scripts[i].kind;
        entries[i][14] = scripts[i].sub;
        ScriptControl.scripts[i] = entries[i];
    }
    ScriptControl.count = 3;
    CHOREO_seedPresentationRandom(99);
    const int32_t first = CHOREO_chooseScript(5, 0), second = CHOREO_chooseScript(5, 0);
    EXPECT_NE(first, second);
    EXPECT_TRUE((first == 0 || first == 1) && (second == 0 || second == 1));
    const int32_t third = CHOREO_chooseScript(5, 0);
    EXPECT_TRUE(third == 0 || third == 1);
    EXPECT_EQ(entries[0][15] + entries[1][15], 1);  // the marks were cleared, the repeat marked
    EXPECT_EQ(entries[2][15], 0);
    EXPECT_EQ(CHOREO_chooseScript(5, 1), -1);
    // The same seed chooses the same.
    for (auto &e : entries) e[15] = 0;
    CHOREO_seedPresentationRandom(99);
    EXPECT_EQ(CHOREO_chooseScript(5, 0), first);
    EXPECT_EQ(CHOREO_name2pScript("goala"), nullptr);  // found, but its data are not in the archive
    std::memset(ScriptControl.scripts, 0, sizeof ScriptControl.scripts);
    ScriptControl.count = 0;
}

TEST_F(Tasks, TheIntroOfAStadiumChoosesItsSubType) {
    // Intros of the first and the fourth stadium; the choice marks the
    // entry it takes.
    uint8_t entries[2][16] = {};
    for (int32_t i = 0; i < 2; ++i) {
        std::memcpy(entries[i] + 4, "INTRO", 5);
        entries[i][13] = 1;
        entries[i][14] = static_cast<uint8_t>(i == 0 ? 0 : 3);
        ScriptControl.scripts[i] = entries[i];
    }
    ScriptControl.count = 2;
    const struct {
        int32_t stadium, entry;
    } cases[] = {{4, 1}, {1, 0}, {0, 0}};  // no stadium chosen: the first stadium's intro
    const int32_t saved = OPTIONS_getStadium();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stadium);
        for (auto &e : entries) e[15] = 0;
        OPTIONS_setStadium(OPTIONS_getCurrActiveOptions(), c.stadium);
        const uint8_t *script = nullptr;
        CHOREO_selectScript(1, &script);
        EXPECT_EQ(entries[c.entry][15], 1);
        EXPECT_EQ(entries[1 - c.entry][15], 0);
    }
    OPTIONS_setStadium(OPTIONS_getCurrActiveOptions(), saved);
    std::memset(ScriptControl.scripts, 0, sizeof ScriptControl.scripts);
    ScriptControl.count = 0;
}

TEST_F(Tasks, TheEndOfAMatchScriptFollowsTheResultAndTheTitleAtStake) {
    // End-of-match scripts of sub-types 0, 2, 3 and 4; championship words
    // of 0 mark a result that can decide a title.
    const uint8_t subTypes[4] = {0, 2, 3, 4};
    uint8_t entries[4][16] = {};
    for (int32_t i = 0; i < 4; ++i) {
        std::memcpy(entries[i] + 4, "FULLTIME", 8);
        entries[i][13] = 4;
        entries[i][14] = subTypes[i];
        ScriptControl.scripts[i] = entries[i];
    }
    ScriptControl.count = 4;
    const struct {
        int32_t homeGoals, awayGoals, humanHome, humanAway;
        int32_t homeWords[3], awayWords[3];
        int32_t subType;
    } cases[] = {
        {2, 1, 1, 0, {-1, -1, -1}, {-1, -1, -1}, 0},  // a human win with nothing at stake
        {2, 1, 0, 1, {-1, -1, -1}, {-1, -1, -1}, 3},  // a computer win with nothing at stake
        {2, 1, 1, 0, {-1, -1, 0}, {-1, -1, -1}, 2},   // the human winner's title
        {0, 1, 1, 0, {-1, -1, -1}, {0, -1, -1}, 4},   // the computer winner's title
        {1, 1, 0, 1, {-1, -1, -1}, {0, -1, -1}, 2},   // a draw decides the human side's title
        {1, 1, 0, 1, {0, -1, -1}, {-1, 0, -1}, 0},    // ... but only through its first word
        {1, 1, 0, 0, {0, 0, 0}, {0, 0, 0}, 0},        // nobody human
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.homeGoals << "-" << c.awayGoals << " sub-type " << c.subType);
        for (auto &e : entries) e[15] = 0;
        AIstats.goals[0] = c.homeGoals;
        AIstats.goals[1] = c.awayGoals;
        Team[0].humanCount = c.humanHome;
        Team[1].humanCount = c.humanAway;
        for (int32_t w = 0; w < 3; ++w) {
            FEteaminfo[0].championStatus[w] = c.homeWords[w];
            FEteaminfo[1].championStatus[w] = c.awayWords[w];
        }
        const uint8_t *script = nullptr;
        CHOREO_selectScript(4, &script);
        for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(entries[i][15], subTypes[i] == c.subType ? 1 : 0) << i;
    }
    AIstats = AISTATS{};
    Team[0].humanCount = Team[1].humanCount = 0;
    FEteaminfo[0] = FEteaminfo[1] = FETEAMINFO{};
    std::memset(ScriptControl.scripts, 0, sizeof ScriptControl.scripts);
    ScriptControl.count = 0;
}

}  // namespace
