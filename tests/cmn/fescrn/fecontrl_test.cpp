// The controller-side screen on the single match's road over the real front
// end, the built input system and the scripted pads: which row and column
// each controller is drawn in, the player numbers the match reads, pulled
// out controllers and the forward sound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/calllog.h"
#include "cmn/src/feeng/engine/fedb.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/fescrn/fecontrl.h"
#include "cmn/src/fescrn/femodes.h"
#include "cmn/src/input/inputsel.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/tourn/tminfo.h"
#include "cmn/src/feeng/engine/fetm.h"
#include "cmn/src/feeng/objects/feobjects.h"
#include "tests/cmn/arch/loopfixture.h"
#include "tests/support/fe/flowdriver.h"
#include "tools/lib/demodb.h"
#include "tools/lib/trmwriter.h"

namespace {

class Sides : public LoopTest {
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
    // The demo's competition scripts, which the friendly (and a league)
    // set their fixtures up with, beside the driver's data.
    static void writeScripts() {
        const std::string folder = FLOWDRIVER::dataRoot() + "/data/cmn/fe/";
        for (const auto &[name, bytes] : {std::pair{"friendly.trm", TRMWRITER_friendly()},
                                          std::pair{"england.trm", TRMWRITER_demoLeague()}})
            if (FILE *f = std::fopen((folder + name).c_str(), "wb")) {
                std::fwrite(bytes.data(), 1, bytes.size(), f);
                std::fclose(f);
            }
    }
    // The friendly road up to the side screen with these slots connected.
    void toSides(std::initializer_list<int32_t> slots) {
        fe.boot("friendly");
        writeScripts();
        OPTIONS_setInternalGameMode(OPTIONS_getCurrActiveOptions(), FEGAMEMODE_FRIENDLY);
        for (int32_t s : slots) gInputEnvPads[s].connected = 1;
        for (int32_t type : {7, 9, 10}) FLOWDRIVER::answer(type, {{FEMODE_FORWARD}});
        fe.run(30);
    }
    static FEOBJECT *object(const char *prefix, int32_t row) {
        const char id[5] = {prefix[0], prefix[1], prefix[2], static_cast<char>('1' + row), 0};
        const FESCREENREC *screen = FESCREEN_getActiveScreen();
        return screen ? FEOBJ_findObj(screen, FEOBJ_strToID(id)) : nullptr;
    }
    static bool shown(const char *prefix, int32_t row) {
        const FEOBJECT *o = object(prefix, row);
        return o && !FEOBJ_isHidden(o);
    }
    // "H", "A" or "-" per row, then "<" where the row's arrows show.
    static std::string columns() {
        std::string out;
        for (int32_t row = 0; row < 8; ++row) {
            const bool home = shown("CTL", row) && shown("BBL", row);
            const bool away = shown("CTR", row) && shown("BBR", row);
            out += home && !away ? 'H' : away && !home ? 'A' : home && away ? '!' : '-';
            out += shown("DIL", row) && shown("DIR", row) ? '<' : ' ';
        }
        return out;
    }
};

// The hot-key controller is slot 0 (no other pad was pressed on the way);
// the friendly's fixture, set up when the teams were chosen, has both sides
// as user teams, so it starts home.
TEST_F(Sides, EachControllerIsDrawnInTheRowOfItsSlotOnTheUsersSide) {
    const struct {
        std::initializer_list<int32_t> slots;
        const char *columns;
    } cases[] = {
        {{0}, "H<- - - - - - - "},
        {{0, 4}, "H<-<- - - - - - "},
        {{0, 1, 4}, "H<-<-<- - - - - "},
        {{4}, "- -<- - - - - - "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.columns));
        toSides(c.slots);
        ASSERT_EQ(FEMODE_getActiveScreenID(), 8);
        EXPECT_EQ(columns(), c.columns);
        for (INPUTENVPAD &p : gInputEnvPads) p.connected = 0;
    }
}

// Each row label gets its own row number in its text; the title is not
// repeated in the team-name objects.
TEST_F(Sides, RowLabelsAreNumberedByRow) {
    toSides({0});
    ASSERT_EQ(FEMODE_getActiveScreenID(), 8);
    auto text = [](const FEOBJECT *o) {
        std::string out;
        const auto *t = reinterpret_cast<const FEOBJ_TEXT *>(o);
        for (const uint16_t *c = t ? t->text : nullptr; c && *c; ++c) out += static_cast<char>(*c);
        return out;
    };
    for (int32_t row = 0; row < 8; ++row) EXPECT_EQ(text(object("PLY", row)), "CONTROLLER " + std::to_string(row + 1));
    const FESCREENREC *screen = FESCREEN_getActiveScreen();
    EXPECT_EQ(text(FEOBJ_findObj(screen, FE_ID("TMNM"))), "") << "no team name outside mode 4";
}

TEST_F(Sides, TheMatchReadsTheRowAsThePlayerNumberAndAPulledOutPadVanishes) {
    toSides({0, 4});
    ASSERT_EQ(FEMODE_getActiveScreenID(), 8);
    // Slot 4 moved home by hand: row 2, so number 1.
    INPUTSEL_selectController(INPUTSEL_HOME, 4);
    fe.run(2);
    EXPECT_EQ(columns(), "H<H<- - - - - - ");
    INPUTSEL_setSlotPtr(3, 4);
    EXPECT_EQ(FECONTRL_getPlayerNumber(3), 1);
    gInputEnvPads[4].connected = 0;
    fe.run(2);
    EXPECT_EQ(columns(), "H<- - - - - - - ") << "its arrows, picture and frame go on the next frames";
}

// A controller plugged in while the screen is up (as the window's keyboard
// is at its first key) can be moved to a side: the screen takes note of the
// change instead of leaving the selection stuck on it.
TEST_F(Sides, APadPluggedInWhileTheScreenIsUpMovesToASide) {
    toSides({0});
    ASSERT_EQ(FEMODE_getActiveScreenID(), 8);
    const int32_t home = INPUTSEL_getSideCount(INPUTSEL_HOME);
    gInputEnvPads[2].connected = 1;
    fe.run(2);
    gInputEnvPads[2].state = PADSTATE_LEFT;
    fe.run(2);
    gInputEnvPads[2].state = 0;
    fe.run(2);
    EXPECT_EQ(INPUTSEL_getSideCount(INPUTSEL_HOME), home + 1);
    gInputEnvPads[2] = INPUTENVPAD{};
}

TEST_F(Sides, ForwardPlaysTheSoundAndMovesOnOutsideAMatch) {
    toSides({0});
    ASSERT_EQ(FEMODE_getActiveScreenID(), 8);
    CALLLOG_clear();
    FLOWDRIVER::answer(26, {{FEMODE_FORWARD}});
    fe.press(PADSTATE_CROSS);
    EXPECT_FALSE(fe.calls("FEOSND_play(0,10,2)").empty()) << "the forward sound";
    EXPECT_NE(FEMODE_getActiveScreenID(), 8);
}

TEST_F(Sides, InsideAMatchThePadsKeepTheirSidesAndForwardIsSilent) {
    toSides({0, 4});
    ASSERT_EQ(FEMODE_getActiveScreenID(), 8);
    INPUTSEL_selectController(INPUTSEL_HOME, 4);
    FEENGINE_setIngame(1);
    const size_t removals = fe.calls("INPUTSEL_removeAllPad").size(), sounds = fe.calls("FEOSND_play(0,10,").size();
    FESCREENREC *screen = FESCREEN_getActiveScreen();
    FECONTRL_messageProc(screen, FESMSG_MODESPECIFICS, 0, 0);
    FECONTRL_messageProc(screen, FESMSG_TICK, 0, 0);
    FECONTRL_messageProc(screen, FESMSG_FORWARD, 0, 0);
    const std::string columnsInMatch = columns();
    fe.frame();  // collects the calls made
    FEENGINE_setIngame(0);
    EXPECT_EQ(fe.calls("INPUTSEL_removeAllPad").size(), removals) << "no reassignment";
    EXPECT_EQ(fe.calls("FEOSND_play(0,10,").size(), sounds) << "no forward sound";
    EXPECT_EQ(columnsInMatch, "H<H<- - - - - - ") << "both pads where they were";
}

// A league season whose next fixture has the user's team away: the
// hot-key controller starts in the away column.
TEST_F(Sides, InASeasonWithTheUserTeamAwayTheHotKeyControllerStartsAway) {
    fe.boot("friendly");
    writeScripts();
    for (INPUTENVPAD &p : gInputEnvPads) p.connected = 0;
    gInputEnvPads[0].connected = 1;
    fe.run(4);
    OPTIONS_setInternalGameMode(OPTIONS_getCurrActiveOptions(), FEGAMEMODE_SEASON);
    bool away = false;
    for (int16_t team : {1318, 1320, 1322, 1324}) {
        FETM_initMode(3, 1, &team);
        FETM_tournamentUpdate(0);
        TMMATCHINFO next{};
        TOURN_getNextMatchInfo(&next);
        if ((away = next.awayIsUser && !next.homeIsUser)) break;
    }
    ASSERT_TRUE(away) << "a league team that starts away";
    fe.send(FEMODE_SCREEN, nullptr, 8);
    fe.run(4);
    ASSERT_EQ(FEMODE_getActiveScreenID(), 8);
    EXPECT_EQ(columns(), "A<- - - - - - - ");
}

}  // namespace
