// The score and bookings summaries from a statistics record the test
// fills: rows and times, own goals and penalty notes, the slider from
// twelve rows, lists never read past their entries, card panes that follow
// the scrolling, and the ways back.
#include "cmn/src/pauseMenus/pmsummary.h"

#include "cmn/src/db/vzdbmanage.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/feeng/fer.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/rm/rmfont.h"
#include "cmn/src/tm/teaminfo.h"
#include "core/ustr.h"
#include "tests/cmn/pauseMenus/pmfixture.h"
#include "tools/lib/locwriter.h"

namespace {

// Narrows each 16-bit unit to a char, so it suits the ASCII names and times used here. The input
// must be zero-terminated.
std::string text(const uint16_t *t) { return std::string(t, t + USTR_length(t)); }

// Builds two small teams, a string table and fixed options, then opens either summary and reads
// its rows back as text. The globals it redirects are saved in SetUp and restored in TearDown. The
// rows are built on opening, so a test that changes the record or the options has to open the
// screen again.
class Summary : public PauseScreenTest {
protected:
    GAMEOPTIONS saved{};
    FETEAMINFO savedTeams[2]{};
    // The global team info keeps pointers to these players and line-ups, so they live as long as
    // the fixture and not just through SetUp.
    VZDBPLAYER players[2][3]{};
    VZDBMANAGE lineUps[2]{};
    const uint16_t *savedNames[2]{};
    std::vector<uint8_t> strings;

    void SetUp() override {
        PauseScreenTest::SetUp();
        saved = *OPTIONS_getCurrActiveOptions();
        // With 45-minute halves the clock is not scaled, so 600 seconds read as 10:00.
        OPTIONS_modifyDerivedHalfMinutesValue(OPTIONS_getCurrActiveOptions(), 45);
        OPTIONS_getCurrActiveOptions()->DerivedPlayMode = 0;
        OPTIONS_setTextLanguage(OPTIONS_getCurrActiveOptions(), 0);
        for (int32_t side = 0; side < 2; ++side) {
            savedTeams[side] = FEteaminfo[side];
            savedNames[side] = gWVWorld.overlay.side[side].pName;
            FEteaminfo[side] = FETEAMINFO{};
            FEteaminfo[side].lineUp = &lineUps[side];
            for (int32_t slot = 0; slot < 3; ++slot) {
                const char *names[2][3] = {{"Alder", "Birch", "Cedar"}, {"Dace", "Eel", "Fenwick"}};
                // Copies the letters without the terminator; the zero-initialised player supplies
                // it.
                for (int32_t i = 0; names[side][slot][i]; ++i) players[side][slot].secondName[i] = names[side][slot][i];
                FEteaminfo[side].players[slot] = &players[side][slot];
                // Home ids run from 100 to 102 and away ids from 200 to 202. The line-up slots
                // below repeat the same ids, and their first value gives the shirt numbers 7, 8
                // and 9 seen in the rows.
                FEteaminfo[side].playerId[slot] = 100 * (side + 1) + slot;
                lineUps[side].starters[slot] = VZDBSLOT{static_cast<uint8_t>(slot + 7), static_cast<int8_t>(slot),
                                                        static_cast<uint16_t>(100 * (side + 1) + slot)};
            }
        }
        // Static because the overlay keeps the pointers after SetUp has returned.
        static const uint16_t home[] = {'H', 'O', 'M', 0}, away[] = {'A', 'W', 'A', 0};
        gWVWorld.overlay.side[0].pName = home;
        gWVWorld.overlay.side[1].pName = away;
        LOCTABLE table;
        table.indexed = true;
        // Ids and texts pair up by position, so 2040 is the penalty note and 6006 the own-goal
        // note. Adding one means adding to both lists at the same place.
        table.ids = {31, 2040, 5576, 5577, 6006};
        table.blocks = {{u"Home", u"(pen)", u"#", u"Away", u"(og)"}};
        ASSERT_TRUE(LOCWRITER_build(table, strings));
        languageInfo.file = strings.data();
    }
    void TearDown() override {
        // The table's bytes belong to the fixture, so the pointer to them is dropped before the
        // fixture goes.
        languageInfo.file = nullptr;
        for (int32_t side = 0; side < 2; ++side) {
            FEteaminfo[side] = savedTeams[side];
            gWVWorld.overlay.side[side].pName = savedNames[side];
        }
        *OPTIONS_getCurrActiveOptions() = saved;
        PauseScreenTest::TearDown();
    }
    // 97 opens the bookings and other values the score screen; the tests pass 96 for it. The card
    // panes are added in both cases, so the score screen can be shown to leave them alone.
    void open(int32_t type) {
        screen = FESCREEN_addScreen(type, type == 97 ? "pmboksum" : "pmscore");
        ASSERT_NE(screen, nullptr);
        screen->procedure = type == 97 ? PMBOOKINGSUMMARY_messageProc : PMSCORESUMMARY_messageProc;
        for (const char *id : {"LST1", "SBR1", "SBB1", "SUA1", "SDA1", "UARO", "DARO", "CABI", "BTPT"})
            FETEST_addObject(screen, FEOBJ_strToID(id));
        // Panes are numbered from 1 with two digits, CR01 onwards, which fills the four characters
        // of an object id.
        for (int32_t n = 1; n <= PMSUMMARY_PANES; ++n) {
            char id[5];
            std::snprintf(id, sizeof id, "CR%02d", static_cast<int>(n));
            FETEST_addObject(screen, FEOBJ_strToID(id));
        }
        // Drops what was recorded before, so the checks see the messages of this opening alone.
        gFeTestMsgs.clear();
        send(FESMSG_MODESPECIFICS);
    }
    std::vector<std::string> rows() const {
        std::vector<std::string> out;
        for (int32_t i = 0; i < PMSUMMARY_rowCount(); ++i) out.push_back(text(PMSUMMARY_row(i)));
        return out;
    }
    static void goal(uint8_t flags, uint8_t slot, uint16_t secs) {
        // Appends at the running count without a bounds check, so a test must stay within the
        // list. Larger counts are tested by setting the counter directly.
        STATSGOAL &g = AIstats.goalList[AIstats.goalCount++];
        g.flags = flags;
        g.statsIndex = slot;
        g.time = secs;
    }
    // The same for bookings: a record without the yellow flag shows as a red card.
    static void booking(uint8_t flags, uint8_t slot, uint16_t secs) {
        STATSBOOKING &b = AIstats.bookingList[AIstats.bookingCount++];
        b.flags = flags;
        b.statsIndex = slot;
        b.time = secs;
    }
    // The last show (272), hide (273) or picture id (700) each card pane got.
    std::vector<std::string> panes() const {
        // Gives a letter for each pane: R or Y for its picture, - for hidden, ? if neither message
        // came. A later message replaces an earlier one. The show message does not change the
        // letter, so a pane that was merely shown stays at ?.
        std::vector<std::string> out;
        for (int32_t n = 1; n <= PMSUMMARY_PANES; ++n) {
            char id[5];
            std::snprintf(id, sizeof id, "CR%02d", static_cast<int>(n));
            std::string state = "?";
            for (const FETESTMSG &m : gFeTestMsgs) {
                if (m.object != FEOBJ_strToID(id)) continue;
                if (m.message == FEMSG_HIDE) state = "-";
                // A picture other than RED1 is taken as yellow.
                if (m.message == 700) state = m.p2 == FEOBJ_strToID("RED1") ? "R" : "Y";
            }
            out.push_back(state);
        }
        return out;
    }
};

TEST_F(Summary, GoalRowsAndTimes) {
    goal(0, 0, 600);                                        // a home goal at 10:00
    goal(STATSGOAL_TEAM | STATSGOAL_OWNGOAL, 1, 1234);      // an away player's own goal
    goal(STATSGOAL_TEAM | STATSGOAL_PENALTY, 2, 2700);      // an away penalty
    goal(STATSGOAL_SHOOTOUT, 1, 5400);                      // a shoot-out kick
    goal(STATSGOAL_SHOOTOUT | STATSGOAL_OWNGOAL, 2, 5460);  // left out
    open(96);
    // A row is time, player with shirt number, and team, each closed by a semicolon. The own goal
    // of an away player counts for home, 1234 seconds read 20:34, and shoot-out kicks have an
    // empty time. Five goals give four rows.
    EXPECT_EQ(rows(), (std::vector<std::string>{"10:00;Alder #7;HOM;", "20:34;Eel #8 (og);HOM;",
                                                "45:00;Fenwick #9 (pen);AWA;", ";Birch #8 (pen);HOM;"}));
    EXPECT_EQ(got(273, {"SBR1", "SBB1", "SUA1", "SDA1"}), "SBR1 SBB1 SUA1 SDA1") << "no slider below 12 rows";
    // Three-minute halves: the clock scaled to the nominal 45; a match of
    // one period is not scaled; no notes in text language 11; the practice
    // match names the sides by text.
    OPTIONS_modifyDerivedHalfMinutesValue(OPTIONS_getCurrActiveOptions(), 3);
    OPTIONS_setTextLanguage(OPTIONS_getCurrActiveOptions(), 11);
    OPTIONS_getCurrActiveOptions()->DerivedPlayMode = PLAYMODE_PRACTICE;
    // Keeps the first two goals and hides the rest by lowering the counter.
    AIstats.goalCount = 2;
    FETEST_clearScreens();
    open(96);
    // The factor is 45 / 3 = 15: 600 seconds become 9000, or 150:00, and 1234 become 18510, or
    // 308:30. Minutes run past 60 with no hours column.
    EXPECT_EQ(rows(), (std::vector<std::string>{"150:00;Alder #7;Home;", "308:30;Eel #8;Home;"}));
    OPTIONS_getCurrActiveOptions()->DerivedPlayMode = PLAYMODE_ONEPERIOD;
    FETEST_clearScreens();
    open(96);
    // The half length is still 3 here, so the unscaled time comes from the play mode alone.
    EXPECT_EQ(rows()[0], "10:00;Alder #7;HOM;");
    // A half length of 0 does not divide the clock.
    OPTIONS_getCurrActiveOptions()->DerivedPlayMode = 0;
    OPTIONS_modifyDerivedHalfMinutesValue(OPTIONS_getCurrActiveOptions(), 0);
    uint16_t t[16];
    // Called directly with a half length of 0: 75 seconds must come out unscaled instead of
    // dividing by zero.
    EXPECT_EQ(pmsummary_timeText(t, 16, 75, 0, 0), 1);
    EXPECT_EQ(text(t), "01:15");
}

TEST_F(Summary, CountsSliderAndBadIndices) {
    // Eleven bookings: no slider; twelve: extent 1.
    for (int32_t i = 0; i < 11; ++i) booking(0, 0, static_cast<uint16_t>(60 * i));
    open(97);
    EXPECT_EQ(PMSUMMARY_rowCount(), 11);
    // -1 stands for no slider. The eleven rows match the number of card panes, and the twelfth
    // leaves one row to scroll, hence extent 1.
    EXPECT_EQ(PMSUMMARY_sliderExtent(), -1);
    booking(0, 0, 900);
    FETEST_clearScreens();
    open(97);
    EXPECT_EQ(PMSUMMARY_sliderExtent(), 1);
    EXPECT_EQ(got(272, {"SBR1"}), "SBR1");
    // A counter past the list's room lists what the list holds; a player
    // index past the 16-player list names nobody.
    AIstats.goalCount = 100;
    // Every entry the list can hold is filled, while the counter claims 100. Index 200 lies past
    // the players, so the name is empty and the number 0, but the row is still listed.
    for (int32_t i = 0; i < STATS_GOALS; ++i) AIstats.goalList[i] = STATSGOAL{0, 200, 60, 0, 0, {}};
    FETEST_clearScreens();
    open(96);
    EXPECT_EQ(PMSUMMARY_rowCount(), STATS_GOALS);
    EXPECT_EQ(rows()[0], "01:00; #0;HOM;");
    // A negative counter must give an empty list.
    AIstats.goalCount = -3;
    FETEST_clearScreens();
    open(96);
    EXPECT_EQ(PMSUMMARY_rowCount(), 0);
}

TEST_F(Summary, CardPanesFollowTheScrollingAndStopAtTheLastBooking) {
    // A yellow at every third booking makes the pattern Y R R. Fourteen bookings are three more
    // than the panes can show at once.
    for (int32_t i = 0; i < 14; ++i) booking(i % 3 == 0 ? STATSBOOKING_YELLOW : 0, 0, static_cast<uint16_t>(60 * i));
    open(97);
    EXPECT_EQ(panes(), (std::vector<std::string>{"Y", "R", "R", "Y", "R", "R", "Y", "R", "R", "Y", "R"}));
    // Scrolling by three gives the same pattern as no scrolling. Clearing the messages first makes
    // sure the panes were really set again, since an untouched one would read as ?.
    gFeTestMsgs.clear();
    pmsummary_initCardPanes(screen, 3);  // the list scrolled three rows down
    EXPECT_EQ(panes(), (std::vector<std::string>{"Y", "R", "R", "Y", "R", "R", "Y", "R", "R", "Y", "R"}));
    gFeTestMsgs.clear();
    // The first pane now shows booking 5, counted from 0, which is red. The ninth shows booking
    // 13, the last, so the remaining two must be hidden.
    pmsummary_initCardPanes(screen, 5);
    EXPECT_EQ(panes(), (std::vector<std::string>{"R", "Y", "R", "R", "Y", "R", "R", "Y", "R", "-", "-"}))
        << "no pane past the fourteenth booking";
    // The score screen has no panes.
    FETEST_clearScreens();
    open(96);
    gFeTestMsgs.clear();
    pmsummary_initCardPanes(screen, 0);
    EXPECT_TRUE(gFeTestMsgs.empty());
}

// The player column keeps to its room by cutting the surname.
TEST_F(Summary, PlayerColumnFitsItsRoom) {
    RMFONT_loadFont("data\\feart\\missing.sfn", 1);  // the built-in font
    FER_setFont(1);
    // Fills the name to its last usable place and leaves the terminator. This player forces a cut,
    // while Birch in the second goal is the control.
    for (int32_t i = 0; i < DBPLAYER_NAME - 1; ++i) players[0][0].secondName[i] = static_cast<uint16_t>('W');
    goal(0, 0, 60);
    goal(0, 1, 120);
    open(96);
    ASSERT_EQ(PMSUMMARY_rowCount(), 2);
    const std::string cut = rows()[0], whole = rows()[1];
    EXPECT_EQ(whole, "02:00;Birch #8;HOM;") << "a column that fits is left whole";
    // The time and its semicolon take six characters, so the player column starts at 6 and runs to
    // the next semicolon.
    const std::string column = cut.substr(6, cut.find(';', 6) - 6);
    // The full name plus the three characters of " #7" would be the uncut length. The column must
    // be shorter, and the shirt number must survive the cut.
    ASSERT_LT(column.size(), size_t{DBPLAYER_NAME - 1 + 3});
    EXPECT_EQ(column.substr(column.size() - 3), " #7");
    std::u16string wide(column.begin(), column.end()), wider = wide;
    // Puts one letter back. The surname is made of W alone, so adding it in front gives the column
    // that one cut less would have left, and that one must be too wide.
    wider.insert(0, 1, u'W');
    float width = 0.0f, widerWidth = 0.0f;
    FER_getTextRect(reinterpret_cast<const uint16_t *>(wide.c_str()), nullptr, nullptr, &width, nullptr);
    FER_getTextRect(reinterpret_cast<const uint16_t *>(wider.c_str()), nullptr, nullptr, &widerWidth, nullptr);
    EXPECT_LE(width, static_cast<float>(PMSUMMARY_PLAYERWIDTH));
    EXPECT_GT(widerWidth, static_cast<float>(PMSUMMARY_PLAYERWIDTH)) << "cut no more than needed";
    // Puts the font selection back to 0 and unloads the fonts, so later tests do not measure with
    // this one.
    FER_setFont(0);
    RMFONT_removeAllFonts();
}

TEST_F(Summary, WaysBack) {
    open(96);
    clearMatch();
    // Back posts exactly one event, a return to menu 1.
    send(FESMSG_BACK);
    ASSERT_EQ(be.count, 1);
    EXPECT_EQ(be.events[0].type, BEEVENT_GOTOMENU);
    EXPECT_EQ(be.events[0].first, 1);
    clearMatch();
    CALLLOG_clear();
    // The on-screen choice takes another route: it sends a mode message and posts no event itself.
    activate("CABI");
    EXPECT_EQ(CALLLOGVIEW_calls("FEMESSAGE_sendMessage(0,10015").size(), 1u);
    EXPECT_EQ(be.count, 0);
    // The second parameter decides: 1 leaves and 2 is ignored. The count was 0 just before, so the
    // one event comes from this message.
    send(17, 0, 1);
    EXPECT_EQ(be.count, 1) << "a leave request from the menu owner";
    clearMatch();
    send(17, 0, 2);
    EXPECT_EQ(be.count, 0);
    // The screen answers by writing into the caller's block, whose address is passed as the
    // parameter. It starts at zero, so the 1 must come from the screen.
    int32_t block[2] = {0, 0};
    send(1304, FE_WORD(block));
    EXPECT_EQ(block[0], 1);
}

}  // namespace
