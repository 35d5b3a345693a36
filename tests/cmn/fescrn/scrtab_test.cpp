// The tab strip, sliders that mirror a list, the scrolling text, the screen
// header step and the jukebox caption's schedule, on recording objects.
#include "cmn/src/fescrn/scrtab.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmn/src/audio/audmsc.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/fescrn/jukebox.h"
#include "cmn/src/fescrn/scrmode.h"
#include "cmn/src/options/options.h"
#include "core/calllog.h"
#include "core/thread.h"
#include "tests/cmn/fescrn/fescrnstrings.h"
#include "tests/cmn/fescrn/fescrnviews.h"
#include "tests/support/ramclass.h"
#include "tests/support/text16.h"

namespace {

// Drives the screen helpers on objects that record what they are sent, then reads back those
// messages, the logged calls and the helpers' own getters. The helpers keep tabs, scrolling text
// and territory text outside the screen, so the fixture releases them after each test. Time is the
// global tick counter, which the tests set by hand. Tab changes land in this file-wide list,
// because the callback is a plain function without a context argument.
std::vector<int32_t> gTabCalls;
void recordTab(FESCREENREC *, int32_t tab) { gTabCalls.push_back(tab); }

class ScreenHelpers : public testing::Test {
protected:
    FESCREENREC *screen = nullptr;
    const FEOBJID buttons[3] = {FE_ID("TAB0"), FE_ID("TAB1"), FE_ID("TAB2")};

    // The call log, the message list and gTabCalls outlive a test, so they are emptied here. The
    // message list is cleared after the objects are added, which keeps setup messages out of the
    // counts. String ids read as their own number, so title 103 comes out as u"103".
    void SetUp() override {
        TESTRAM_init();
        CALLLOG_clear();
        FEENGINE_setIngame(0);
        FETEST_start();
        screen = FETEST_pushScreen("menu");
        for (FEOBJID id : buttons) FETEST_addObject(screen, id);
        gTabCalls.clear();
        gFeTestMsgs.clear();
        FESCRNTEST_showStringIds();
    }
    // The helpers are released while the engine still stands, so the purge comes last. The ingame
    // flag is reset for a test that set it and stopped early.
    void TearDown() override {
        tabUninit();
        scrollTextUninit();
        purgeTerritoryText();
        FESCRNTEST_noStrings();
        FEENGINE_setIngame(0);
        FEENGINE_purge();
    }
    // The titles written to the tab buttons since the last clear.
    std::vector<std::u16string> buttonTitles() {
        std::vector<std::u16string> out;
        // The record holds a pointer to the title in p1, not the characters, so the text is read
        // at this moment and not when the message was sent.
        for (const FETESTMSG &m : FETEST_messages(601)) out.push_back(TEXT16(FE_PTR<const uint16_t>(m.p1)));
        return out;
    }
    // FESMSG_CONSOLEACT names the activated object by its pointer turned into a word, so the
    // button is looked up on the screen first.
    uint32_t activate(FEOBJID id) { return FE_WORD(FEOBJ_findObj(screen, id)); }
};

TEST_F(ScreenHelpers, TabsAlwaysStepByOneAndWrap) {
    const int32_t titles[4] = {100, 101, 102, 103};
    tabInit(screen, 4, 3, buttons, titles, nullptr, recordTab);
    // Init selects no tab; -1 stands until the first tabSetVisible.
    EXPECT_EQ(tabGetVisible(), -1);
    tabSetVisible(screen, 3);
    // Four tabs share three buttons. The buttons show the current tab and the ones after it, so
    // tab 3 gives 103 and then wraps to 100 and 101.
    EXPECT_EQ(buttonTitles(), (std::vector<std::u16string>{u"103", u"100", u"101"}));
    EXPECT_EQ(tabMessageProc(screen, FESMSG_BUTTONUP, 0, TAB_BUTTONBIT), 1);  // the tab button, from the last tab
    EXPECT_EQ(tabGetVisible(), 0);
    EXPECT_EQ(tabMessageProc(screen, FESMSG_CONSOLEACT, activate(buttons[2]), 0), 1);  // two ahead: still one step
    EXPECT_EQ(tabGetVisible(), 1);
    EXPECT_EQ(tabMessageProc(screen, FESMSG_CONSOLEACT, activate(buttons[0]), 0), 0);  // the current tab's button
    EXPECT_EQ(tabMessageProc(screen, FESMSG_BUTTONUP, 0, 0x40000), 0);
    // The direct set reports to the callback too, hence the leading 3. The two messages answered
    // with 0 add nothing.
    EXPECT_EQ(gTabCalls, (std::vector<int32_t>{3, 0, 1}));
    // Three tab changes give two sounds: one for each step by input, none for the direct set.
    EXPECT_EQ(CALLLOG_countOf("FEOSND_play(0,5,2)"), 2);
}

TEST_F(ScreenHelpers, TabStripIsBoundedAndEmptyStripDoesNothing) {
    tabInit(screen, 0, 3, buttons, nullptr, nullptr, recordTab);
    tabSetVisible(screen, 0);
    EXPECT_EQ(tabMessageProc(screen, FESMSG_BUTTONUP, 0, TAB_BUTTONBIT), 0);
    EXPECT_TRUE(gTabCalls.empty());
    EXPECT_TRUE(FETEST_messages(601).empty());

    // Thirteen tabs are cut to twelve: the step from the twelfth wraps to 0.
    int32_t titles[13];
    for (int32_t i = 0; i < 13; ++i) titles[i] = 200 + i;
    tabInit(screen, 13, 1, buttons, titles, nullptr, recordTab);
    // Index 11 is the last tab kept. Had the thirteenth been kept, the step would lead to 12 and
    // not to 0.
    tabSetVisible(screen, 11);
    tabMessageProc(screen, FESMSG_BUTTONUP, 0, TAB_BUTTONBIT);
    EXPECT_EQ(tabGetVisible(), 0);

    // A title keeps 49 characters plus the end mark, so 60 are cut to 49.
    std::u16string longTitle(60, u'x');
    std::vector<uint16_t> text(longTitle.begin(), longTitle.end());
    text.push_back(0);
    tabSetTitleStr(0, text.data());
    EXPECT_EQ(TEXT16(tabGetTitle(0)), std::u16string(49, u'x'));
    tabSetTitleStr(TAB_MAX, text.data());  // outside the strip: ignored
}

TEST_F(ScreenHelpers, TabIconsFollowMatchAndInstalledLanguage) {
    // The 0 ends the list. MISS is not on the screen, so the single message expected in each case
    // also shows that a missing object is passed over.
    const FEOBJID icons[] = {FE_ID("TAB0"), FE_ID("MISS"), 0};
    const struct {
        int32_t ingame, language;
        const char *picture;
    } cases[] = {{0, 0, "PS20"}, {0, 11, "PS21"}, {0, 12, "PS20"}, {1, 11, "BTPC"}};
    for (const auto &c : cases) {
        // The ingame flag and the language are global and read while tabInit runs, so both are set
        // before it. Language 11 gives PS21 outside a match, but inside one BTPC goes first.
        FEENGINE_setIngame(c.ingame);
        OPTIONS_setLocalInstalledLanguage(c.language);
        gFeTestMsgs.clear();
        tabInit(screen, 2, 2, buttons, nullptr, icons, nullptr);
        const auto sent = FETEST_messages(700);
        ASSERT_EQ(sent.size(), 1u) << c.picture;
        EXPECT_EQ(sent[0].p2, FEOBJ_strToID(c.picture));
    }
    // TearDown does not reset the language, so it is put back here for later tests.
    OPTIONS_setLocalInstalledLanguage(0);
}

TEST_F(ScreenHelpers, SliderPositionOnlyClampsWhenOutOfRange) {
    auto *slider = FESCRNTEST_addView<FESLIDERVIEW>(screen, FE_ID("SLID"), FEOBJTYPE_SLIDER);
    const struct {
        int32_t minimum, maximum, position, requested;
        int32_t after;
        bool sent;
    } cases[] = {{0, 10, 15, 3, 10, false}, {2, 10, 0, 3, 2, false}, {0, 10, 4, 7, 4, true}};
    for (const auto &c : cases) {
        slider->minimum = c.minimum;
        slider->maximum = c.maximum;
        slider->value = c.position;
        gFeTestMsgs.clear();
        // A position outside the range is corrected and the request dropped: 15 in 0 to 10 becomes
        // 10, and the requested 3 is not sent. With position 4 in range, 7 goes out as message
        // 1300. The recording slider does not act on it, so its value stays 4.
        setSliderPos(screen, FE_ID("SLID"), c.requested);
        EXPECT_EQ(slider->value, c.after);
        const auto sent = FETEST_messages(1300);
        EXPECT_EQ(sent.size(), c.sent ? 1u : 0u);
        if (c.sent && !sent.empty()) { EXPECT_EQ(static_cast<int32_t>(sent[0].p2), c.requested); }
    }
    setSliderPos(screen, FE_ID("NONE"), 1);  // not on the screen
}

TEST_F(ScreenHelpers, SliderExtentsShowOrHideTheSliderParts) {
    FESCRNTEST_addView<FESLIDERVIEW>(screen, FE_ID("SLID"), FEOBJTYPE_SLIDER);
    for (const char *id : {"UPAR", "DNAR", "FALL"}) FETEST_addObject(screen, FEOBJ_strToID(id));
    const FEOBJID slid = FE_ID("SLID"), up = FE_ID("UPAR"), down = FE_ID("DNAR"), fall = FE_ID("FALL");

    // An id of 0 stands for a part the screen does not have. The extent -3 reaches the slider as 0
    // in message 1303, yet it is not treated like a given 0: here the parts get 272 and FALL gets
    // nothing.
    initSliderExtents(screen, slid, -3, 0, down, 0, fall);
    EXPECT_EQ(FETEST_messages(1303).at(0).p2, 0u);
    EXPECT_EQ(FETEST_messages(272), (std::vector<FETESTMSG>{{slid, 272, 0, 0}, {down, 272, 0, 0}}));
    EXPECT_TRUE(FETEST_messages(268).empty());

    gFeTestMsgs.clear();
    // An extent of 0 sends 273 to the parts and 268 to FALL. NOBR is an id without an object and
    // is passed over.
    initSliderExtents(screen, slid, 0, up, down, FE_ID("NOBR"), fall);
    EXPECT_EQ(FETEST_messages(273),
              (std::vector<FETESTMSG>{{slid, 273, 0, 0}, {up, 273, 0, 0}, {down, 273, 0, 0}}));
    EXPECT_EQ(FETEST_messages(268), (std::vector<FETESTMSG>{{fall, 268, 0, 0}}));
    EXPECT_EQ(FETEST_messages(1300).size(), 1u);
}

TEST_F(ScreenHelpers, DraggingTheSliderScrollsTheListRowByRow) {
    auto *slider = FESCRNTEST_addView<FESLIDERVIEW>(screen, FE_ID("SLID"), FEOBJTYPE_SLIDER);
    auto *list = FESCRNTEST_addView<FELISTVIEW>(screen, FE_ID("LIST"), FEOBJTYPE_LIST);
    list->scrollY = 45.0f;  // first visible row 2
    list->cellHeight = 20;
    const struct {
        int32_t position;
        size_t down, up;
    } cases[] = {{5, 3, 0}, {0, 0, 2}, {2, 0, 0}};
    for (const auto &c : cases) {
        slider->value = c.position;
        gFeTestMsgs.clear();
        // The recording list does not scroll by itself, so each case starts from row 2 (45 / 20,
        // cut). Position 5 takes three messages 1001, position 0 two messages 1000, and position 2
        // none.
        listSliderProcessDrag(screen, &slider->h, FE_ID("LIST"));
        EXPECT_EQ(FETEST_messages(1001).size(), c.down) << c.position;
        EXPECT_EQ(FETEST_messages(1000).size(), c.up) << c.position;
    }
    // This call and the last one only have to return; no result is checked.
    listSliderProcessDrag(screen, nullptr, FE_ID("LIST"));
    list->cellHeight = 0;  // a list without rows cannot be scrolled
    listSliderProcessDrag(screen, &slider->h, FE_ID("LIST"));
}

TEST_F(ScreenHelpers, ScrollingTextMovesByElapsedTicksAndWraps) {
    FEOBJECT *text = FETEST_addObject(screen, FE_ID("SCRL"));
    text->x = 100;
    // Binding takes the current tick as its starting point, so the counter is set first. From 1000
    // to 1030 the text moves 30 to the left, from 100 to 70.
    ticks = 1000;
    scrollTextBind(text, 50);  // one padded copy 50 wide: the cycle runs from 100 to 50
    ticks = 1030;
    scrollTextTick();
    EXPECT_EQ(text->x, 70.0f);
    ticks = 1055;
    // 25 more ticks lead from 70 to 45. The overshoot of 5 is carried into the new cycle, giving
    // 100 - 5 = 95 and no jump.
    scrollTextTick();  // 45 falls 5 below the limit
    EXPECT_EQ(text->x, 95.0f);
    // The plain difference would be 10 - 1055 = -1045 and would throw the text far to the right.
    ticks = 10;  // the counter went back: one tick
    scrollTextTick();
    EXPECT_EQ(text->x, 94.0f);
}

TEST_F(ScreenHelpers, HeaderGetsModeTitleAndTerritoryOutsideMatches) {
    FETEST_addObject(screen, FE_ID("TITL"));
    FETEST_addObject(screen, FE_ID("TERR"));
    GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions();
    const struct {
        int32_t mode;
        const char *name;
        bool title;
    } cases[] = {{18, "menu", true}, {26, "menu", true}, {17, "menu", false}, {27, "menu", false},
                 {20, "TMMain", false}, {20, "LoadGame", false}};
    for (const auto &c : cases) {
        o->InternalGameMode = static_cast<int8_t>(c.mode);
        std::snprintf(screen->name, sizeof screen->name, "%s", c.name);
        gFeTestMsgs.clear();
        // The title travels as string id 7166 in p2 of message 600. The territory travels as a
        // text pointer in message 601, and only once a text has been set.
        setScreenModeSpecifics(screen);
        const auto titles = FETEST_messages(600);
        ASSERT_EQ(titles.size(), c.title ? 1u : 0u) << c.mode << " " << c.name;
        if (c.title) { EXPECT_EQ(titles[0], (FETESTMSG{FE_ID("TITL"), 600, 0, 7166})); }
        EXPECT_TRUE(FETEST_messages(601).empty()) << "no territory text yet";
    }
    // Mode 12 sets five blanks. That is a text and not null, so the header step sends it.
    setTerritoryTextByGameMode(12);
    EXPECT_EQ(TEXT16(getTerritoryText()), u"     ");
    gFeTestMsgs.clear();
    setScreenModeSpecifics(screen);
    ASSERT_EQ(FETEST_messages(601).size(), 1u);
    EXPECT_EQ(TEXT16(FE_PTR<const uint16_t>(FETEST_messages(601)[0].p1)), u"     ");

    // Mode 10 leaves the text to the campaign code, seen here only as a logged call, so the five
    // blanks still stand afterwards.
    setTerritoryTextByGameMode(10);
    EXPECT_EQ(CALLLOG_countOf("FETM_setCampaignCompetitionText(0)"), 1);

    FEENGINE_setIngame(1);  // inside a match nothing changes
    const uint16_t other[] = {'X', 0};
    setTerritoryText(other);
    EXPECT_EQ(TEXT16(getTerritoryText()), u"     ");
    o->InternalGameMode = 18;
    gFeTestMsgs.clear();
    setScreenModeSpecifics(screen);
    EXPECT_TRUE(gFeTestMsgs.empty());
    FEENGINE_setIngame(0);
    // After the purge the getter answers null, which differs from a blank text.
    purgeTerritoryText();
    EXPECT_EQ(getTerritoryText(), nullptr);
    o->InternalGameMode = 0;
}

TEST_F(ScreenHelpers, ChyronShowsFourToTwelveSecondsAfterTheFirstCheck) {
    const int32_t hz = TIMERhz;
    // At 60 ticks a second, 4 seconds are 240 ticks and 12 seconds are 720. The old rate is global
    // and is put back at the end.
    TIMERhz = 60;
    GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions();
    o->MusicVolume = 5;
    JUKEBOX_init();
    EXPECT_EQ(CALLLOG_countOf("AUDMSC_setOnNewSongCallback"), 1);
    // The test plays the music code's part: it fetches the callback that JUKEBOX_init registered
    // and announces songs through it.
    AUDMSCNEWSONGFN announce = AUDMSC_getOnNewSongCallback();
    ASSERT_NE(announce, nullptr);
    const AUDMSCSONG song{"song.mus", 11, 12, 13, 14};
    announce(&song);
    EXPECT_EQ(JUKEBOX_getChyronIds()[0], 11);
    EXPECT_EQ(JUKEBOX_getChyronIds()[3], 14);

    const int32_t t = 5000;
    ticks = t + 100;  // the first check after the song sets the schedule from now
    EXPECT_EQ(JUKEBOX_isChyronActive(), 0);
    // The first check at 5100 opens the window from 5340 up to, but not including, 5820. The last
    // row goes back to 5460, inside that window, and still gets 0, so the end is remembered and
    // not worked out again from the ticks.
    const struct {
        int32_t at, active;
    } timeline[] = {{t + 100 + 4 * 60 - 1, 0}, {t + 100 + 4 * 60, 1}, {t + 100 + 12 * 60 - 1, 1}, {t + 100 + 12 * 60, 0},
                    {t + 100 + 6 * 60, 0}};  // once ended it stays off
    for (const auto &s : timeline) {
        ticks = s.at;
        EXPECT_EQ(JUKEBOX_isChyronActive(), s.active) << s.at - t;
    }

    // Music volume 0: never, whatever the schedule.
    announce(&song);
    // This check sets the new schedule from tick 5460, so the window runs from 5700 to 6180 and
    // the later 5760 falls inside it.
    JUKEBOX_isChyronActive();
    o->MusicVolume = 0;
    ticks = ticks + 5 * 60;
    EXPECT_EQ(JUKEBOX_isChyronActive(), 0);
    o->MusicVolume = 5;
    // The volume hides the caption without using up the schedule: at the same tick it is active
    // again.
    EXPECT_EQ(JUKEBOX_isChyronActive(), 1);

    // The temporary disable answers 0 once.
    EXPECT_EQ(JUKEBOX_tempDisableChyron(), 1);
    EXPECT_EQ(JUKEBOX_isChyronActive(), 0);
    EXPECT_EQ(JUKEBOX_isChyronActive(), 1);
    // The window is still open at this tick, so the 0 that follows comes from the reset alone.
    JUKEBOX_resetChyronTime();
    EXPECT_EQ(JUKEBOX_isChyronActive(), 0);

    // Without an active screen a new song is not taken.
    FETEST_clearScreens();
    announce(&song);
    EXPECT_EQ(JUKEBOX_isChyronActive(), 0);
    // Five seconds on would lie inside the window if the song had been taken.
    ticks = ticks + 5 * 60;
    EXPECT_EQ(JUKEBOX_isChyronActive(), 0);
    TIMERhz = hz;
}

TEST_F(ScreenHelpers, JukeboxCategoriesByNumber) {
    JUKEBOX_requestNewJukeCategory(0);
    JUKEBOX_requestNewJukeCategory(4);
    JUKEBOX_requestNewJukeCategory(5);
    JUKEBOX_requestNewJukeCategory(-1);
    EXPECT_EQ(CALLLOG_countOf("AUDMSC_setJukeboxCategory(ENGLAND)"), 1);
    EXPECT_EQ(CALLLOG_countOf("AUDMSC_setJukeboxCategory(SPAIN)"), 1);
    int32_t all = 0;
    // Counts the log entries that begin with this prefix, so a call made for 5 or -1 would show
    // under whatever category name it had.
    for (int32_t i = 0; i < CALLLOG_count(); ++i) all += std::string(CALLLOG_entry(i)).rfind("AUDMSC_setJukebox", 0) == 0;
    EXPECT_EQ(all, 2);
}

}  // namespace
