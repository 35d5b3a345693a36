// The team selection screen on the flows' roads over the real front end and
// the demo database: the pad moves through the choosers and levels, the
// lists leave out taken teams, the flags follow the rows and the screen
// posts forward and back to its mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cmn/src/feeng/engine/fedb.h"
#include "cmn/src/feeng/engine/fetexdesc.h"
#include "cmn/src/feeng/objects/feobjects.h"
#include "cmn/src/fescrn/aflag.h"
#include "cmn/src/fescrn/femodes.h"
#include "cmn/src/fescrn/fteamselect.h"
#include "cmn/src/fescrn/ltplist.h"
#include "cmn/src/options/options.h"
#include "core/calllog.h"
#include "tests/cmn/arch/loopfixture.h"
#include "tests/support/fe/flowdriver.h"
#include "tools/lib/demodb.h"

namespace {

using Shown = std::vector<FLOWSHOWN>;
enum : uint16_t { FORWARD = PADSTATE_CROSS, BACK = PADSTATE_TRIANGLE, UP = PADSTATE_UP, DOWN = PADSTATE_DOWN };

class TeamRoad : public LoopTest {
protected:
    FLOWDRIVER fe;
    void SetUp() override {
        LoopTest::SetUp();
        FLOWDRIVER::database() = DEMODB_database();
    }
    void TearDown() override {
        fe.shutdown();
        LoopTest::TearDown();
    }
    // Boots into the mode with its default teams and runs to its screen, as
    // the main menu does: the internal game mode set first.
    void start(const char *mode, int32_t internal, int32_t users) {
        fe.boot();
        OPTIONS_setInternalGameMode(OPTIONS_getCurrActiveOptions(), internal);
        FEDB_setNumberOfUserTeams(users);
        fe.send(FEMODE_SWITCH, mode);
        fe.run(6);
    }
    static std::vector<uint32_t> rows(int32_t slot) {
        std::vector<uint32_t> out;
        if (const LTPLISTDATA *l = LTPLIST_get(slot, 0))
            for (int32_t i = 0; i < l->out->count; ++i) out.push_back(l->out->rows[i].value);
        return out;
    }
    static uint32_t selected(int32_t slot) { return LTPLIST_getSelection(slot); }
    static FEOBJECT *object(FEOBJID id) {
        const FESCREENREC *screen = FESCREEN_getActiveScreen();
        return screen ? FEOBJ_findObj(screen, id) : nullptr;
    }
    // The shape id of the texture a picture object shows (0 for none).
    static FEOBJID shownShape(FEOBJID id) {
        const auto *p = reinterpret_cast<const FEOBJ_PICTURE *>(object(id));
        return p && p->table && p->count > 0 && p->table[0].texture ? p->table[0].texture->shapeId : 0;
    }
    static bool hidden(FEOBJID id) {
        const FEOBJECT *o = object(id);
        return o && FEOBJ_isHidden(o);
    }
    static FEOBJID numberedId(const char *prefix, int32_t n) {
        const char id[5] = {prefix[0], prefix[1], prefix[2], static_cast<char>('0' + n), 0};
        return FEOBJ_strToID(id);
    }
    // The title text as plain characters.
    static std::string title() {
        const auto *t = reinterpret_cast<const FEOBJ_TEXT *>(object(FE_ID("TSTI")));
        std::string out;
        for (const uint16_t *c = t ? t->text : nullptr; c && *c; ++c) out += static_cast<char>(*c);
        return out;
    }
    static std::string state() {
        return "chooser " + std::to_string(gCurrentPlayerChoosing) + " level " + std::to_string(gTeamSelectMenuLevel);
    }
    size_t messages(const char *text) const {
        return static_cast<size_t>(std::count(fe.messages.begin(), fe.messages.end(), std::string(text)));
    }
};

TEST_F(TeamRoad, FriendlySidesChooseInTurnAndTheSecondSideCannotTakeTheFirstsTeam) {
    start("friendly", FEGAMEMODE_FRIENDLY, 2);
    ASSERT_EQ(FEMODE_getActiveScreenID(), 7);
    EXPECT_STREQ(FEMODE_getActiveScreenName(), "fteam");
    EXPECT_EQ(state(), "chooser 0 level 0");
    // The default league of an English game (78, the national pool) is
    // selected; its default teams (1387, 1386) are not in the database, so
    // the team list starts on its first row.
    EXPECT_EQ(selected(0), 78u);
    const std::vector<uint32_t> pool = rows(1);
    ASSERT_EQ(pool.size(), 2u);
    EXPECT_EQ(selected(1), pool[0]);

    fe.press(FORWARD);
    EXPECT_EQ(state(), "chooser 0 level 1");
    fe.press(DOWN);
    EXPECT_EQ(selected(1), pool[1]);
    fe.press(FORWARD);
    EXPECT_EQ(state(), "chooser 1 level 0") << "the second side starts at the league list";
    EXPECT_EQ(FEDB_getSelectedLeague(0), 78);
    EXPECT_EQ(static_cast<uint32_t>(FEDB_getSelectedTeam(0)), pool[1]);
    EXPECT_EQ(rows(1), std::vector<uint32_t>{pool[0]}) << "the first side's team is left out";
    EXPECT_FALSE(hidden(FE_ID("TEM0")));
    EXPECT_EQ(shownShape(FE_ID("TEM0")), AFLAG_makeShapeID(static_cast<int32_t>(pool[1])))
        << "the second side sees the first side's crest";

    fe.press(FORWARD);
    EXPECT_EQ(state(), "chooser 1 level 1");
    const size_t before = messages("FEMESSAGE_sendMessage(0,10014)");
    fe.press(FORWARD);
    EXPECT_EQ(static_cast<uint32_t>(FEDB_getSelectedTeam(1)), pool[0]);
    EXPECT_EQ(state(), "chooser 1 level 1") << "the screen stays on the last side's team";
    EXPECT_GT(messages("FEMESSAGE_sendMessage(0,10014)"), before);
}


// Back steps through the levels and sides; at the first side's league list
// it leaves the screen.
TEST_F(TeamRoad, BackStepsThroughLevelsAndSides) {
    start("friendly", FEGAMEMODE_FRIENDLY, 2);
    fe.press(FORWARD);
    fe.press(FORWARD);
    ASSERT_EQ(state(), "chooser 1 level 0");
    fe.press(BACK);
    EXPECT_EQ(state(), "chooser 0 level 1") << "back at the second side's league list";
    EXPECT_EQ(selected(0), 78u);
    EXPECT_EQ(selected(1), static_cast<uint32_t>(FEDB_getSelectedTeam(0)));
    fe.press(BACK);
    EXPECT_EQ(state(), "chooser 0 level 0");
    const size_t before = messages("FEMESSAGE_sendMessage(0,10015)");
    fe.press(BACK);
    EXPECT_GT(messages("FEMESSAGE_sendMessage(0,10015)"), before);
    EXPECT_NE(FEMODE_getActiveScreenID(), 7) << "the flow went back";
}

// The first single match of the carousel never shows the league list: back
// at its first side leaves at once.
TEST_F(TeamRoad, TheClubsMatchStartsOnTheTeamListAndBackLeaves) {
    start("friendly", FEGAMEMODE_FRIENDLYFIRST, 2);
    ASSERT_EQ(FEMODE_getActiveScreenID(), 7);
    EXPECT_EQ(state(), "chooser 0 level 1");
    EXPECT_EQ(rows(0), std::vector<uint32_t>{332});
    EXPECT_EQ(rows(1).size(), 8u) << "the league's clubs";
    const size_t before = messages("FEMESSAGE_sendMessage(0,10015)");
    fe.press(BACK);
    EXPECT_GT(messages("FEMESSAGE_sendMessage(0,10015)"), before);
}

// The league flags show the rows before, at and after the selection,
// wrapping at both ends; the crests follow the team list.
TEST_F(TeamRoad, FlagsFollowTheRowsAndWrap) {
    start("friendly", FEGAMEMODE_FRIENDLY, 2);
    const std::vector<uint32_t> leagues = rows(0);
    ASSERT_EQ(leagues.back(), 78u);
    EXPECT_EQ(shownShape(FE_ID("FLG1")), AFLAG_makeShapeID(static_cast<int32_t>(leagues[leagues.size() - 2])));
    EXPECT_EQ(shownShape(FE_ID("FLG2")), AFLAG_makeShapeID(78));
    EXPECT_EQ(shownShape(FE_ID("FLG3")), AFLAG_makeShapeID(static_cast<int32_t>(leagues[0]))) << "last row: next is the first";
    fe.press(DOWN);
    ASSERT_EQ(selected(0), leagues[0]);
    EXPECT_EQ(shownShape(FE_ID("FLG1")), AFLAG_makeShapeID(78)) << "first row: previous is the last";
    EXPECT_EQ(shownShape(FE_ID("FLG2")), AFLAG_makeShapeID(static_cast<int32_t>(leagues[0])));
    // League 80's crests, from its own file.
    fe.press(FORWARD);
    fe.run(2);
    const std::vector<uint32_t> teams = rows(1);
    ASSERT_EQ(teams.size(), 4u);
    EXPECT_EQ(shownShape(FE_ID("FLG4")), AFLAG_makeShapeID(static_cast<int32_t>(teams.back())));
    EXPECT_EQ(shownShape(FE_ID("FLG5")), AFLAG_makeShapeID(static_cast<int32_t>(teams[0])));
    EXPECT_EQ(shownShape(FE_ID("FLG6")), AFLAG_makeShapeID(static_cast<int32_t>(teams[1])));
}

// A custom tournament of 16 teams with 2 users: after the user teams come
// 14 computer teams, titled with their number, with no progress markers.
TEST_F(TeamRoad, ACustomTournamentAsksForItsComputerTeams) {
    gTournamentMode = 0;
    gNumMultiTournTeams = 3;  // size index 3: 16 teams
    start("friendly", FEGAMEMODE_TOURNAMENT, 2);
    ASSERT_EQ(FEMODE_getActiveScreenID(), 7);
    std::vector<std::string> titles;
    std::vector<uint32_t> chosen;
    for (int32_t chooser = 0; chooser < 16; ++chooser) {
        ASSERT_EQ(gCurrentPlayerChoosing, chooser);
        // Leagues without teams keep the league list: move on to the next.
        for (int32_t tries = 0; gTeamSelectMenuLevel == 0 && tries < 20; ++tries) {
            fe.press(FORWARD);
            if (gTeamSelectMenuLevel == 0) fe.press(DOWN);
        }
        ASSERT_EQ(gTeamSelectMenuLevel, 1) << chooser;
        titles.push_back(title());
        if (chooser >= 2)
            for (int32_t i = 0; i < 8; ++i) {
                EXPECT_TRUE(hidden(numberedId("PIY", i)) && hidden(numberedId("PIN", i))) << chooser << " " << i;
            }
        const uint32_t team = selected(1);
        EXPECT_EQ(std::count(chosen.begin(), chosen.end(), team), 0) << "team " << team << " taken before";
        chosen.push_back(team);
        fe.press(FORWARD);
    }
    EXPECT_EQ(titles[0], "TEAM OF PLAYER 1");
    EXPECT_EQ(titles[1], "TEAM OF PLAYER 2");
    for (int32_t n = 1; n <= 14; ++n) EXPECT_EQ(titles[static_cast<size_t>(n + 1)], "COMPUTER TEAM " + std::to_string(n));
    EXPECT_NE(FEMODE_getActiveScreenID(), 7) << "forward after the last team";
    for (int32_t c = 0; c < 16; ++c) EXPECT_EQ(static_cast<uint32_t>(FEDB_getSelectedTeam(c)), chosen[static_cast<size_t>(c)]);
    gNumMultiTournTeams = 0;
}

}  // namespace
