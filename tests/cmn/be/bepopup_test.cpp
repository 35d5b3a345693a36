/*
 * Shows and hides popups through the choreography callback and checks the state, place and texts
 * that result. A show takes its content from CHOREO_getPopup and its layout from the BEPOPIO
 * table; BEPOPUP_update then moves the fade along betime.localTick, and BEPOPUP_IOCallback turns
 * numbered fields into text. All of this meets in the global bepopup, which some tests also write
 * directly. Layouts and language data have to be in place before the first show, and the fixture
 * sees to that.
 */
#include "cmn/src/be/bepopup.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/be/betime.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/feeng/objects/feowidget.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/options/options.h"
#include "cmn/src/rm/rm.h"
#include "cmn/src/tm/teaminfo.h"
#include "cmn/src/util/var.h"
#include "cmn/src/wv/wvworld.h"
#include "tests/support/ramclass.h"
#include "tools/lib/locwriter.h"
#include "tools/lib/popupwriter.h"

namespace {

// Narrows each 16-bit character by a cast, which is enough for the plain ASCII used here. A null
// pointer reads as an empty string.
std::string text(const uint16_t *t) {
    std::string s;
    for (; t && *t; ++t) s += static_cast<char>(*t);
    return s;
}

class Display : public testing::Test {
protected:
    // Backing memory for the variables; it belongs to the fixture, so it lasts until VAR_purge in
    // TearDown.
    alignas(4) uint8_t varMem[4096];
    std::vector<uint8_t> strings;
    void SetUp() override {
        TESTRAM_init();
        VAR_purge();
        ASSERT_NE(VAR_initAt(16, varMem, sizeof varMem), nullptr);
        OPTIONS_init();
        OPTIONS_ResetToDefaults(OPTIONS_getCurrActiveOptions(), 0xFFFFFFFFu);
        EVENTMGR_purge();
        SCREENwidth = 640;
        SCREENheight = 448;
        AIstats = AISTATS{};
        GameTime = GAMETIME{};
        // Every text shows the id of its string.
        LOCTABLE table;
        table.blocks = {{u"-"}};
        ASSERT_TRUE(LOCWRITER_build(table, strings));
        // The language module points straight into this vector, so the vector is a member and the
        // pointer is cleared in TearDown before it goes away.
        languageInfo.file = strings.data();
        LANGUAGE_showStringIDs(1);
        BEPOPIO_init();
        std::vector<POPW_LAYOUT> layouts = POPUPWRITER_demo();
        layouts.push_back({"puautor.lay", {{12, 0, "", {{"xposition", "300"}, {"width", "10"}}}}});
        layouts.push_back({"puflash.lay", {{12, 0, "", {{"xposition", "100"}, {"width", "200"}}}}});
        const std::vector<uint8_t> archive = POPUPWRITER_archive(layouts);
        BEPOPIO_loadFromArchive(archive.data(), static_cast<int32_t>(archive.size()));
        bepopup = BEPOPUP_STATE{};
        // Fades are measured from the tick at which a popup is shown, so the tests count from 100.
        betime.localTick = 100;
    }
    void TearDown() override {
        BEPOPIO_purge();
        LANGUAGE_showStringIDs(0);
        languageInfo.file = nullptr;
        EVENTMGR_purge();
        VAR_purge();
    }
    static void show(int32_t type) {
        // The type is written first because the callback reads the choreography's popup while it
        // handles the show.
        CHOREO_getPopup()->type = type;
        bepopup_popupCallback(159, nullptr);
    }
    static void hide() { bepopup_popupCallback(160, nullptr); }
};

TEST_F(Display, FadesRunOnTheLocalTickAndEachShowTakesANewSerial) {
    show(3);
    // The fade in lasts nine ticks from 100: tick 105 gives 5/9 and 109 gives full alpha. State 2
    // lasts until the update after that, when state 1, fully shown, begins.
    const struct {
        int32_t tick, state;
        float alpha;
    } steps[] = {{100, 2, 0.0f}, {105, 2, 5.0f / 9.0f}, {109, 2, 1.0f}, {110, 1, 1.0f}, {400, 1, 1.0f}};
    for (const auto &s : steps) {
        betime.localTick = s.tick;
        BEPOPUP_update();
        EXPECT_EQ(bepopup.state, s.state) << s.tick;
        EXPECT_FLOAT_EQ(bepopup.alpha, s.alpha) << s.tick;
    }
    EXPECT_EQ(bepopup.serial, 1);
    EXPECT_EQ(bepopup.layout, BEPOPIO_getPopup(3));
    // A second show replaces the first and fades in from 0.
    bepopup.serial = 255;
    show(13);
    show(14);
    // From 255 the first show wraps the serial to 0 and the second brings it to 1.
    EXPECT_EQ(bepopup.serial, 1);
    EXPECT_EQ(bepopup.content.type, 14);
    EXPECT_EQ(bepopup.layout, BEPOPIO_getPopup(14));
    EXPECT_EQ(bepopup.state, 2);
    // Content-only types change nothing on screen; the fade out ends in 0.
    show(43);
    // Type 43 replaces the content but takes no serial, so the popup on screen is not restarted.
    EXPECT_EQ(bepopup.serial, 1);
    EXPECT_EQ(bepopup.content.type, 43);
    hide();
    // The hide came at tick 400; ten ticks later the fade out is over and the layout has been let
    // go.
    betime.localTick = 410;
    BEPOPUP_update();
    EXPECT_EQ(bepopup.state, 0);
    EXPECT_EQ(bepopup.layout, nullptr);
    // Switched off, nothing is taken.
    VAR_setInt("DISABLE_POPUPS", 1);
    show(3);
    EXPECT_EQ(bepopup.state, 0);
}

TEST_F(Display, TheShootOutScoreHidesTheClockUntilItsHide) {
    // Both starting values are tried because the hide has to bring back what was there before, not
    // simply switch the clock on.
    for (int32_t before : {1, 0}) {
        gWVWorld.overlay.bShowClock = before;
        show(60);
        EXPECT_EQ(gWVWorld.overlay.bShowClock, 0);
        hide();
        EXPECT_EQ(gWVWorld.overlay.bShowClock, before);
    }
    // The highlight caption goes at once.
    show(31);
    hide();
    // No update runs after the hide, so the callback itself must have ended the popup.
    EXPECT_EQ(bepopup.state, 0);
}

TEST_F(Display, PopupsSitOnTheirExtentAboveTheTitleSafeBottom) {
    // Writes into the table behind the accessor, so that the popup code sees each test rectangle
    // as its title-safe area.
    float *safe = const_cast<float *>(RM_getTitleSafe());
    const struct {
        float rect[4];
        int32_t y;
    } rects[] = {{{20, 20, 600, 408}, 4}, {{0, 0, 640, 448}, 24}, {{32, 16, 576, 400}, -8}};
    for (const auto &r : rects) {
        std::memcpy(safe, r.rect, sizeof r.rect);
        for (int32_t type : {19, 32}) {
            show(type);
            int32_t x = -1, y = -1;
            float alpha = -1;
            BEPOPUP_getLocations(bepopup.layout, nullptr, &x, &y, &alpha);
            EXPECT_EQ(x, type == 32 ? 0 : 120) << type;  // (640 - 200) / 2 - 100
            // The height follows the bottom of the rectangle, its top plus its height, less 424:
            // 20 + 408 gives 4, 0 + 448 gives 24 and 16 + 400 gives -8.
            EXPECT_EQ(y, r.y) << type;
            // No update has run since the show, so the fade still stands at its start.
            EXPECT_FLOAT_EQ(alpha, 0.0f);
        }
    }
    show(60);
    int32_t x, y;
    float alpha;
    BEPOPUP_getLocations(bepopup.layout, nullptr, &x, &y, &alpha);
    EXPECT_EQ(x, 0);
    EXPECT_FLOAT_EQ(alpha, 1.0f);  // the shoot-out score does not fade
}

TEST_F(Display, FieldsBecomeTexts) {
    // The content is filled in directly, without a show, so the fields are read with no layout in
    // place.
    CHOREO_POPUP &c = bepopup.content;
    c.type = 11;
    c.matchTime = 12 * 60 + 34;
    c.block[0].goals = 105;
    c.block[0].possession = 43;
    c.block[1].possession = 57;
    c.block[0].shots = 7;
    c.block[0].shirt = 9;
    c.block[0].position = 0;
    AIstats.team[0].possessionOwnThird = 1;     // third 2
    AIstats.team[1].possessionOwnThird = 1;     // third 0
    // One count in each third: the outer two round down to 33 and the middle takes the remainder,
    // 100 - 33 - 33 = 34.
    AIstats.team[0].possessionMiddleThird = 1;  // the middle
    const struct {
        int32_t type, id;
        const char *text;
    } cases[] = {
        {11, 32, "12:34"},   {11, 36, "6423"}, {10, 36, "7302"}, {11, 44, "5"},    {11, 50, "43%"},
        {11, 51, "57%"},     {11, 40, "7"},    {11, 55, "33%"},  {11, 56, "34%"},  {11, 57, "33%"},
        {11, 0, " "},        {11, 190, " "},   {11, 20, " "},    {14, 37, "5742"}, {39, 179, "9 5845"},
        {4, 30, "5"},        {99, 179, "Descripiton1"},         {23, 180, " "},   {11, 31, ""},
    };
    for (const auto &k : cases) {
        c.type = k.type;
        EXPECT_EQ(text(BEPOPUP_IOCallback(nullptr, k.id)), k.text) << k.type << " field " << k.id;
    }
    // No possession at all, and positions outside the name table.
    AIstats = AISTATS{};
    // With no possession counted there is nothing to divide by. All three fields give 0, and the
    // middle one does not become the remainder of 100.
    for (int32_t id : {55, 56, 57}) EXPECT_EQ(text(BEPOPUP_IOCallback(nullptr, id)), "0%");
    c.type = 39;
    // One position below the name table and two above it: each gives an empty text instead of
    // reading outside the table.
    for (int16_t position : {-1, 36, 200}) {
        c.block[0].position = position;
        EXPECT_EQ(text(BEPOPUP_IOCallback(nullptr, 179)), "") << position;
    }
    const struct {
        int32_t n, id;
    } ordinals[] = {{1, 2005}, {2, 2003}, {3, 2004}, {4, 2006}, {11, 2006}, {12, 2006},
                    {13, 2006}, {21, 2005}, {22, 2003}, {23, 2004}, {111, 2005}};
    // Numbers 11 to 13 share the id of 4, while 21 to 23 follow their last digit.
    for (const auto &o : ordinals) EXPECT_EQ(bepopup_ordinalStringId(o.n), o.id) << o.n;
}

TEST_F(Display, TheRosterListsElevenPlayersWithinItsBuffer) {
    for (int32_t k = 0; k < 22; ++k) {
        WVPLAYER &p = gWVWorld.player[k];
        std::memset(p.name, 0, sizeof p.name);
        std::memset(p.numberText, 0, sizeof p.numberText);
        // The name fills 40 characters with no terminator, so the roster has to stop by length and
        // not run on into the next field.
        for (int32_t i = 0; i < 40; ++i) p.name[i] = static_cast<uint16_t>('a' + k % 26);  // no terminator
        p.numberText[0] = static_cast<uint16_t>('0' + k % 10);
    }
    bepopup.content.block[0].side = 1;
    const std::string roster = text(BEPOPUP_IOCallback(nullptr, 75));
    EXPECT_EQ(roster.substr(0, 2), "1\t");  // the away side starts at player 11
    // Player 11 has the letter 'a' + 11, which is 'l', and the number 11 % 10 = 1.
    EXPECT_EQ(roster.substr(2, 40), std::string(40, 'l'));
    EXPECT_EQ(roster.substr(42, 5), "\n\n\n2\t");
    EXPECT_LT(roster.size(), static_cast<size_t>(BEPOPUP_TEXTCHARS));
    // Each entry takes one digit, a tab, 40 letters and three line feeds, which makes 45.
    EXPECT_EQ(roster.size(), 11u * 45u);
}

TEST_F(Display, TheSeasonLineCountsThisMatch) {
    // Without a layout the line is still worked out (nothing is drawn).
    const struct {
        int32_t periodType, home, away, shootHome, shootAway, wins, draws, losses, points, against;
    } cases[] = {
        {PERIOD_SECOND, 2, 1, 0, 0, 1, 0, 0, 10, 1},
        {PERIOD_SECOND, 1, 1, 0, 0, 0, 1, 0, 8, 1},
        {PERIOD_SECOND, 0, 3, 0, 0, 0, 0, 1, 7, 3},
        {PERIOD_SHOOTOUT, 1, 1, 4, 5, 0, 0, 1, 7, 5},  // no draw in a shoot-out: its goals count
        {PERIOD_SHOOTOUT, 1, 1, 5, 4, 1, 0, 0, 10, 4},
    };
    FEteaminfo[0] = FETEAMINFO{};
    FEteaminfo[0].gamesPlayed = 3;
    // The season stands at 7 points from three games before this match. A win adds 3 for 10, a
    // draw 1 for 8, and a loss leaves 7.
    FEteaminfo[0].groupPoints = 7;
    for (const auto &c : cases) {
        GameTime.periodType = c.periodType;
        AIstats.goals[0] = c.home;
        AIstats.goals[1] = c.away;
        AIstats.shootOut.goals[0] = static_cast<uint32_t>(c.shootHome);
        AIstats.shootOut.goals[1] = static_cast<uint32_t>(c.shootAway);
        CHOREO_getPopup()->block[0].side = 0;
        // The show works out the season line, so it has to come after the score is set and before
        // the fields are read.
        show(59);
        EXPECT_EQ(text(BEPOPUP_IOCallback(nullptr, 2)), "4");
        EXPECT_EQ(bepopup.wins, c.wins) << c.home << "-" << c.away;
        EXPECT_EQ(bepopup.draws, c.draws);
        EXPECT_EQ(bepopup.losses, c.losses);
        EXPECT_EQ(text(BEPOPUP_IOCallback(nullptr, 8)), std::to_string(c.points));
        // In a shoot-out the goals against are those of the shoot-out alone: 4 to 5 after 1 to 1
        // gives 5, not 6.
        EXPECT_EQ(text(BEPOPUP_IOCallback(nullptr, 7)), std::to_string(c.against));
    }
}

TEST_F(Display, LineUpsPlaceTheStartersByFormationLine) {
    Team[0].sheet = VZDBMANAGE{};
    Team[0].sheet.lineCounts[0] = 1;
    Team[0].sheet.lineCounts[1] = 4;
    Team[0].sheet.lineCounts[2] = 4;
    Team[0].sheet.lineCounts[3] = 2;
    // The line counts add up to eleven places, but only ten players are entered, so the last place
    // stays empty.
    for (int32_t k = 0; k < 10; ++k) Team[0].sheet.starters[k].playerId = static_cast<uint16_t>(100 + k);  // slot 10 empty
    // Shirt numbers are the player index plus one, so the texts below tell which player was
    // chosen.
    for (int32_t k = 0; k < 22; ++k) gWVWorld.player[k].nJerseyNumber = k + 1;
    CHOREO_getPopup()->block[0].side = 0;
    show(28);
    ASSERT_NE(bepopup.layout, nullptr);
    BEPOPIO_OBJECT object{};
    EXPECT_EQ(text(BEPOPUP_IOCallback(&object, 80)), "1");  // the goalkeeper, bottom middle
    // Fields from 80 on also move the object: to the layout's corner, plus 8 and 37 for the pitch,
    // plus the slot's own place, here 90 and 242.
    EXPECT_EQ(object.text.x, bepopup.layout->left + 8 + 90);
    EXPECT_EQ(object.text.y, bepopup.layout->top + 37 + 242);
    // A line of n players divides a width of 180 into n + 1 parts. Four defenders stand 36 apart,
    // from 36 to 144; two forwards stand at 60 and 120. The outfield lines are 65 apart in height.
    const struct {
        int32_t slot, x, y;
    } places[] = {{1, 36, 180}, {4, 144, 180}, {5, 36, 115}, {9, 60, 50}, {10, 120, 50}};
    for (const auto &p : places) {
        EXPECT_EQ(bepopup.field[p.slot].x, p.x) << p.slot;
        EXPECT_EQ(bepopup.field[p.slot].y, p.y) << p.slot;
    }
    // The place of slot 10 is still worked out above, but with no player id its number is empty.
    EXPECT_EQ(text(BEPOPUP_IOCallback(&object, 90)), "");  // slot 10 holds nobody
    EXPECT_EQ(text(BEPOPUP_IOCallback(nullptr, 92)), "2");
    EXPECT_EQ(text(BEPOPUP_IOCallback(nullptr, 157)), "13");  // the away side's second
    // Fields 91 to 101 list the home starters in slot order, so 92 is slot 1 and 101 is the empty
    // slot 10.
    EXPECT_EQ(text(BEPOPUP_IOCallback(nullptr, 101)), "");
    Team[0].sheet = VZDBMANAGE{};
}

}  // namespace
