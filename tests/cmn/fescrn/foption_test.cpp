// The options screen over recording objects whose lists and sliders keep
// their line and position: row locks and forced values, the sound mix, the
// changed and reset tests, saving and leaving, the match's page circle, the
// language list and the controller page over the real input system.
#include "cmn/src/fescrn/foption.h"

#include <cstdlib>
#include <functional>
#include <map>

#include "cmn/src/fescrn/feio.h"
#include "cmn/src/fescrn/fedialogs.h"
#include "cmn/src/fescrn/femodes.h"
#include "cmn/src/fescrn/foptint.h"
#include "cmn/src/fescrn/scrtab.h"
#include "cmn/src/feeng/engine/fedb.h"
#include "cmn/src/feeng/objects/feobjects.h"
#include "cmn/src/feeng/objects/feolist.h"
#include "core/ustr.h"
#include "cmn/src/lang/cdbuilds.h"
#include "cmn/src/lang/dblang.h"
#include "cmn/src/lang/language.h"
#include "platform/pad/pad.h"
#include "platform/pad/padsim.h"
#include "tests/cmn/pauseMenus/pmfixture.h"
#include "tools/lib/locwriter.h"

namespace {

struct WIDGET {
    int32_t lines = 0, line = 0, value = 0;
    std::vector<std::string> texts;  // the lines' texts as given
};
std::map<FEOBJID, WIDGET> gWidgets;

// Lists keep their lines and current line, sliders their position.
int32_t widgetHandler(FEOBJECT *o, int32_t message, uint32_t p1, uint32_t p2) {
    WIDGET &w = gWidgets[o->id];
    switch (message) {
    case 1003: {
        ++w.lines;
        const uint16_t *t = FE_PTR<const uint16_t>(p1);
        w.texts.emplace_back(t, t + USTR_length(t));
        break;
    }
    case 1005:
        w.lines = w.line = 0;
        w.texts.clear();
        break;
    case 1011: w.line = static_cast<int32_t>(p2); break;
    case 1012: return w.line;
    case 1300: w.value = static_cast<int32_t>(p2); break;
    case 1301: return w.value;
    default: break;
    }
    return FETEST_objectHandler(o, message, p1, p2);
}

uint32_t named(FEOBJID id) {
    static FEOBJECT records[8];
    static int32_t next;
    FEOBJECT &r = records[next++ % 8];
    r = FEOBJECT{};
    r.id = id;
    return FE_WORD(&r);
}

std::string id4(const char *stem, int32_t n) {
    char b[5];
    if (stem[2]) std::snprintf(b, sizeof b, "%s%d", stem, n);
    else std::snprintf(b, sizeof b, "%s%02d", stem, n);
    return b;
}

class OptionsScreen : public PauseScreenTest {
protected:
    GAMEOPTIONS before{};
    std::vector<uint8_t> strings;
    void SetUp() override {
        PauseScreenTest::SetUp();
        FEENGINE_setIngame(0);
        before = *OPTIONS_getCurrActiveOptions();
        OPTIONS_ResetToDefaults(OPTIONS_getCurrActiveOptions(), 0);
        OPTIONS_setLocalInstalledLanguage(0);
        OPTIONS_setLocalDefaultLanguage(0);
        gWidgets.clear();
        // An empty string table whose strings read as their ids.
        LOCTABLE table;
        table.indexed = true;
        table.blocks.resize(1);
        ASSERT_TRUE(LOCWRITER_build(table, strings));
        languageInfo.file = strings.data();
        LANGUAGE_showStringIDs(1);
        int32_t ok = 1;
        FOPTION_cbPostSaveSetting(&ok, 0);
    }
    void TearDown() override {
        LANGUAGE_showStringIDs(0);
        languageInfo.file = nullptr;
        *OPTIONS_getCurrActiveOptions() = before;
        PauseScreenTest::TearDown();
    }
    void open(bool inMatch = false) {
        FEENGINE_setIngame(inMatch ? 1 : 0);
        screen = FESCREEN_addScreen(12, "options");
        ASSERT_NE(screen, nullptr);
        screen->procedure = FESCREEN_FOPTION_messageProc;
        std::vector<std::string> ids = {"TYP1", "TYP2", "RSET", "SAVE", "IBAC", "MOSL", "BTN1", "BTN2",
                                        "BTPT", "T001", "LG00", "SREF", "LREF"};
        for (int32_t n = 1; n <= 9; ++n) ids.push_back(id4("SEL", n)), ids.push_back(id4("OP", n));
        for (int32_t n = 1; n <= 22; ++n) ids.push_back(id4("AR", n));
        for (int32_t n = 1; n <= 6; ++n) ids.push_back(id4("THU", n)), ids.push_back(id4("BUT", n));
        for (int32_t n = 1; n <= 5; ++n) ids.push_back(id4("TB", n));
        for (const std::string &id : ids) FETEST_addObject(screen, FEOBJ_strToID(id.c_str()))->handler = widgetHandler;
        send(FESMSG_MODESPECIFICS);
    }
    static WIDGET &widget(const std::string &id) { return gWidgets[FEOBJ_strToID(id.c_str())]; }
    // An arrow pressed after its list moved one line (wrapping, as the
    // layout's lists do).
    void step(const std::string &list, const std::string &arrow, int32_t by) {
        WIDGET &w = widget(list);
        if (w.lines > 0) w.line = (w.line + by + w.lines) % w.lines;
        press(arrow);
    }
    void press(const std::string &id) { send(FESMSG_CONSOLEACT, named(FEOBJ_strToID(id.c_str()))); }
    void nextPage() { step("TYP1", "AR19", 1); }
    // The last enable (271) or disable (270) the object got.
    static int32_t lastEnable(const std::string &id) {
        const FEOBJID o = FEOBJ_strToID(id.c_str());
        int32_t last = 0;
        for (const FETESTMSG &m : gFeTestMsgs)
            if (m.object == o && (m.message == 270 || m.message == 271)) last = m.message;
        return last;
    }
    static size_t count(const std::string &prefix) { return CALLLOGVIEW_calls(prefix.c_str()).size(); }
};

// Rows locked by the situation show disabled; on/off rows locked in mode 4
// are forced off (bookings in the active record too); the indicator rows
// follow the all-indicators switch; the sound mix opens the always-locked
// volume rows at mix 2 only.
TEST_F(OptionsScreen, LocksAndForcedRows) {
    enum { LOCAL = 1, ACTIVE = 2 };
    const struct {
        int32_t page, row;
        bool inMatch;
        int32_t mode, mix, allIndicators;
        bool disabled;
        int32_t forcedOff;  // LOCAL, ACTIVE bits: the option reads 0 there
    } rows[] = {
        {0, 2, true, 2, 2, 1, true, 0},         // half length in a match
        {0, 2, false, 2, 2, 1, false, 0},
        {0, 5, false, 4, 2, 1, true, LOCAL},    // injuries in mode 4
        {1, 4, false, 4, 2, 1, true, LOCAL | ACTIVE},  // bookings in mode 4
        {0, 6, false, 2, 2, 0, true, 0},        // radar with all indicators off
        {0, 6, false, 2, 2, 1, false, 0},
        {4, 2, false, 2, 1, 1, true, 0},        // commentary at mix 1
        {4, 2, false, 2, 2, 1, false, 0},       // at mix 2, although locked always
        {4, 3, false, 2, 2, 1, false, 0},
        {4, 6, true, 2, 2, 1, true, 0},         // audio mode in a match
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(std::to_string(r.page) + "/" + std::to_string(r.row) + " mode " + std::to_string(r.mode));
        GAMEOPTIONS *active = OPTIONS_getCurrActiveOptions();
        OPTIONS_ResetToDefaults(active, 0);
        OPTIONS_setInternalGameMode(active, r.mode);
        OPTIONS_setSFXMix(active, r.mix);
        OPTIONS_setAllIndicators(active, r.allIndicators);
        OPTIONS_setInjuries(active, 1);
        OPTIONS_setBookings(active, 1);
        gFeTestMsgs.clear();
        open(r.inMatch);
        for (int32_t k = 0; k < 4 && fopt.currentType != r.page; ++k) nextPage();
        ASSERT_EQ(fopt.currentType, r.page);
        const OPTIONROW *row = foption_row(r.row);
        EXPECT_EQ((row->state & FOPT_DISABLED) != 0, r.disabled);
        EXPECT_EQ(lastEnable(id4("SEL", r.row)), r.disabled ? 270 : 271);
        if (r.forcedOff) {
            EXPECT_EQ(row->getter(FOPTION_localOptions()), 0);
            EXPECT_EQ(row->getter(OPTIONS_getCurrActiveOptions()) == 0, (r.forcedOff & ACTIVE) != 0);
        }
        FETEST_clearScreens();
    }
}

TEST_F(OptionsScreen, SoundMixOutOfRangeLineWrapsByDirection) {
    open();
    for (int32_t k = 0; k < 4; ++k) nextPage();
    ASSERT_EQ(fopt.currentType, 4);
    for (const auto &c : {std::pair{1, 0}, std::pair{0, 2}}) {
        widget("SEL1").line = 3;
        press(c.first ? "AR01" : "AR02");
        EXPECT_EQ(widget("SEL1").line, c.second);
        EXPECT_EQ(OPTIONS_getSFXMix(FOPTION_localOptions()), c.second);
    }
}

// A slider row steps by the arrows, keeps its ends with the clamp sound;
// a value read from a card past the list is shown as the last line.
TEST_F(OptionsScreen, SlidersClampAndCardValuesStayInTheList) {
    OPTIONS_setPowerupSpeed(OPTIONS_getCurrActiveOptions(), 10);
    OPTIONS_setCamera(OPTIONS_getCurrActiveOptions(), 77);
    open();
    EXPECT_EQ(widget("SEL3").line, 9) << "camera 77 shows the last of ten names";
    nextPage();
    EXPECT_EQ(widget("THU3").value, 10);
    CALLLOG_clear();
    press("AR05");
    EXPECT_EQ(widget("THU3").value, 10);
    EXPECT_EQ(count("FEOSND_play(0,9,2)"), 1u);
    press("AR06");
    EXPECT_EQ(widget("THU3").value, 9);
    EXPECT_EQ(widget("SEL3").line, 9);
    EXPECT_EQ(OPTIONS_getPowerupSpeed(FOPTION_localOptions()), 9);
    EXPECT_EQ(count("FEOSND_play(0,9,2)"), 1u);
}

// Changed since saved: the two byte ranges only, a forced save, the
// language; the reset button: the same ranges against the defaults.
TEST_F(OptionsScreen, ChangedAndResetDetection) {
    open();
    const struct {
        int32_t byte;
        bool changed;
    } bytes[] = {{11, false}, {12, true}, {71, true}, {72, false}, {117, false}, {118, true}, {125, true}, {126, false}};
    for (const auto &b : bytes) {
        *FOPTION_savedOptions() = *FOPTION_localOptions();
        reinterpret_cast<uint8_t *>(FOPTION_localOptions())[b.byte] ^= 0x40;
        EXPECT_EQ(FOPTION_isChanged(), b.changed ? 1 : 0) << b.byte;
        EXPECT_EQ(fopt.bIsOpsSaved, b.changed ? 0 : 1);
        reinterpret_cast<uint8_t *>(FOPTION_localOptions())[b.byte] ^= 0x40;
    }
    EXPECT_EQ(FOPTION_isChanged(), 0);
    FOPTION_forceSaveActivate();
    EXPECT_EQ(FOPTION_isChanged(), 1);
    int32_t ok = 1;
    FOPTION_cbPostSaveSetting(&ok, 0);
    EXPECT_EQ(FOPTION_isChanged(), 0);
    // Defaults: the reset button is off until the default language differs.
    tick();
    press("AR04");  // any change asks for the button again
    widget("SEL4").line = OPTIONS_getGameSpeed(FOPTION_localOptions());
    tick();
    EXPECT_EQ(lastEnable("RSET"), 270);
    OPTIONS_setLocalDefaultLanguage(1);
    press("AR04");
    tick();
    EXPECT_EQ(lastEnable("RSET"), 271);
    EXPECT_EQ(FOPTION_isChanged(), 1);
}

// Reset answered yes: the local record goes back to the defaults.
TEST_F(OptionsScreen, ResetAnsweredYes) {
    // The installed language's texts and names are the ones bound.
    languageInfo.language = 0;
    const int32_t boundNames = dbLanguageInfo.language;
    dbLanguageInfo.language = 0;
    open();
    step("SEL1", "AR01", 1);
    ASSERT_NE(OPTIONS_getDifficultyLevel(FOPTION_localOptions()), OPTIONS_getDifficultyLevel(OPTIONS_getCurrActiveOptions()));
    send(12, 0, 1);
    GAMEOPTIONS defaults = *FOPTION_localOptions();
    OPTIONS_ResetToDefaults(&defaults, 0);
    EXPECT_EQ(OPTIONS_getDifficultyLevel(FOPTION_localOptions()), OPTIONS_getDifficultyLevel(&defaults));
    EXPECT_EQ(FEDB_getSelectedLeague(1), -1);
    EXPECT_EQ(lastEnable("RSET"), 270);
    dbLanguageInfo.language = boundNames;
    languageInfo.language = -1;
}

// Saving copies back and talks to the card only when something changed;
// the end of a good save renews the saved image.  Leaving outside a match
// waits for the card.
TEST_F(OptionsScreen, SaveAndLeave) {
    open();
    CALLLOG_clear();
    press("SAVE");
    EXPECT_EQ(count("FEMESSAGE_sendMessage"), 0u);
    step("SEL1", "AR01", 1);
    const int32_t chosen = OPTIONS_getDifficultyLevel(FOPTION_localOptions());
    press("SAVE");
    EXPECT_EQ(OPTIONS_getDifficultyLevel(OPTIONS_getCurrActiveOptions()), chosen) << "copied back";
    EXPECT_EQ(FOPTION_isChanged(), 1);
    int32_t failed = -1, ok = 1;
    FOPTION_cbPostSaveSetting(&failed, 0);
    EXPECT_EQ(FOPTION_isChanged(), 1);
    FOPTION_cbPostSaveSetting(&ok, 0);
    EXPECT_EQ(OPTIONS_getDifficultyLevel(FOPTION_savedOptions()), chosen);
    EXPECT_EQ(FOPTION_isChanged(), 0);
    EXPECT_EQ(fopt.bIsOpsSaved, 1);
}

// In a match the tab strip and the page selector both run 0, 1, 2, 4.
TEST_F(OptionsScreen, MatchPagesSkipTheControllerPage) {
    open(true);
    std::vector<int32_t> byArrow = {fopt.currentType}, byTab = {fopt.currentType};
    for (int32_t k = 0; k < 4; ++k) {
        nextPage();
        byArrow.push_back(fopt.currentType);
    }
    for (int32_t k = 0; k < 4; ++k) {
        send(FESMSG_BUTTONUP, 0, TAB_BUTTONBIT);
        byTab.push_back(fopt.currentType);
    }
    EXPECT_EQ(byArrow, (std::vector<int32_t>{0, 1, 2, 4, 0}));
    EXPECT_EQ(byTab, byArrow);
    step("TYP1", "AR20", -1);
    EXPECT_EQ(fopt.currentType, 4);
    FETEST_clearScreens();
    open(false);
    for (int32_t k = 0; k < 3; ++k) nextPage();
    EXPECT_EQ(fopt.currentType, 3) << "the front end reaches the controller page";
    EXPECT_EQ(FOPTION_isController(), 1);
}

TEST(OptionsLanguages, ListStepsAndWraps) {
    GAMEOPTIONS &o = *OPTIONS_getCurrActiveOptions();
    const GAMEOPTIONS kept = o;
    CDBUILD row{};
    for (int32_t &l : row.languages) l = -1;
    row.languages[0] = 0, row.languages[1] = 3, row.languages[2] = 5;
    FOPTION_selectLanguageRow(&row);
    ASSERT_EQ(FOPTION_languageCount(), 3);
    const struct {
        int32_t current, next, prev;
    } cases[] = {{5, 0, 3}, {0, 3, 5}, {9, 0, 5}};
    for (const auto &c : cases) {
        o.TextLanguage = static_cast<int8_t>(c.current);
        EXPECT_EQ(FOPTION_nextLanguage(), c.next) << c.current;
        o.TextLanguage = static_cast<int8_t>(c.current);
        EXPECT_EQ(FOPTION_prevLanguage(), c.prev) << c.current;
    }
    // A row without its end mark is counted to its capacity only.
    for (int32_t i = 0; i < CDBUILD_LANGUAGES; ++i) row.languages[i] = i % 2;
    FOPTION_selectLanguageRow(&row);
    EXPECT_EQ(FOPTION_languageCount(), CDBUILD_LANGUAGES);
    // Every locale the front end accepts has a row; the demo's list English.
    for (int32_t locale = 0; locale < 27; ++locale) ASSERT_NE(CDBUILD_row(locale), nullptr);
    EXPECT_EQ(CDBUILD_row(27), nullptr);
    OPTIONS_setInternalLocaleID(&o, 21);
    FOPTION_selectLanguageList();
    EXPECT_EQ(FOPTION_languageCount(), 2);
    EXPECT_EQ(FOPTION_languageNameId(0), 9471);
    o = kept;
}

// ---- the controller page ----

class ControllerPage : public OptionsScreen {
protected:
    void SetUp() override {
        OptionsScreen::SetUp();
        PADSIM_reset();
        // The memory-card layer opens the multitap ports once per run.
        sceMtapPortOpen(0);
        sceMtapPortOpen(1);
    }
    void connect(std::initializer_list<int32_t> pads) {
        for (auto &p : gInputEnvPads) p.connected = 0;
        for (int32_t p : pads) gInputEnvPads[p].connected = 1;
        INPUTENV_fetch(INPUTMODE_MENU);
    }
    void openPage() {
        open();
        for (int32_t k = 0; k < 3; ++k) nextPage();
        ASSERT_EQ(fopt.currentType, FOPT_CNTRLPAGE);
    }
    // Function f (row f + 2, list SEL f+1) set to choice c.
    void choose(int32_t f, int32_t c) {
        widget(id4("SEL", f + 1)).line = c;
        press(id4("AR", 2 * (f + 1) - 1));
    }
};

// Two functions on one button: page arrow, tab, save and back each open the
// clash dialog with that button's picture and the page stays.
TEST_F(ControllerPage, AClashKeepsThePage) {
    connect({0, 1});
    openPage();
    choose(0, 1);  // function 0 on 0x2, as function 1 by default
    ASSERT_EQ(FOPTION_isButtonConflict(), 1);
    const std::vector<std::function<void()>> ways = {[&] { step("TYP1", "AR19", 1); },
                                                     [&] { send(FESMSG_BUTTONUP, 0, TAB_BUTTONBIT); },
                                                     [&] { press("SAVE"); },
                                                     [&] { send(FESMSG_BACK); }};
    for (size_t i = 0; i < ways.size(); ++i) {
        CALLLOG_clear();
        gCrashDialogUp = 0;
        gCrashButtonID = 0;
        ways[i]();
        EXPECT_EQ(gCrashDialogUp, 1) << i;
        EXPECT_EQ(gCrashButtonID, static_cast<int32_t>(FE_ID("BTNB"))) << i;
        EXPECT_EQ(count("FEMESSAGE_sendMessage(0,10006,124)"), 1u) << i;
        EXPECT_EQ(count("FEMESSAGE_sendMessage(0,10015"), 0u) << i;
        EXPECT_EQ(fopt.currentType, FOPT_CNTRLPAGE) << i;
    }
}

// A choice goes into the input system's mapping area for the selected pad
// and is read back; reset answered yes clears it.
TEST_F(ControllerPage, RemapRoundTripAndReset) {
    connect({0, 1});
    openPage();
    widget("TYP2").line = 1;
    press("AR17");
    ASSERT_EQ(cntrlSelectSelection, 1);
    choose(0, 7);  // function 0 (default 0x4) on 0x80
    choose(3, 2);  // function 3 (default 0x1) on 0x4
    send(FESMSG_BACK);
    const GAMEOPTIONS *a = OPTIONS_getCurrActiveOptions();
    EXPECT_EQ(INPUTDEV_getButtonOptions(1, 0x4), 0x80);
    EXPECT_EQ(INPUTDEV_getButtonOptions(1, 0x1), 0x4);
    EXPECT_EQ(INPUTDEV_getButtonOptions(0, 0x4), 0x4) << "pad 0 untouched";
    EXPECT_EQ(OPTIONS_getButtonIsRemapped(a, 1), 1);
    EXPECT_EQ(FOPTION_isChanged(), 1);
    FETEST_clearScreens();
    openPage();
    widget("TYP2").line = 1;
    press("AR17");
    EXPECT_EQ(FOPTION_cntrlMapping(0), 0x80) << "read back";
    send(12, 0, 1);
    EXPECT_EQ(FOPTION_cntrlMapping(0), 0x4);
    EXPECT_EQ(INPUTDEV_getButtonOptions(1, 0x4), 0x4);
}

// One controller: the row is disabled without arrows, and an arrow step
// from it sends no mapping command for a slot without a controller.
TEST_F(ControllerPage, OneControllerAndNoCommandsForEmptySlots) {
    connect({0});
    openPage();
    EXPECT_EQ(sCntrlControl[1].state & FOPT_DISABLED, FOPT_DISABLED);
    EXPECT_EQ(lastEnable("TYP2"), 270);
    CALLLOG_clear();
    step("TYP2", "AR17", 1);
    send(FESMSG_BACK);
    for (const std::string &c : CALLLOGVIEW_calls("FOPTION_mappingCommand"))
        EXPECT_EQ(c.find(",-1)"), std::string::npos) << c;
    EXPECT_EQ(count("INPUTSYS_message(21,0,-1)"), 0u);
}

// Slot labels follow the multitaps; a pad plugged in refreshes the row at
// the next tick.
TEST_F(ControllerPage, LabelsAndHotPlug) {
    connect({0});
    PADSIM_setmultitap(0, 1);
    openPage();
    auto labels = [&] { return widget("TYP2").texts; };
    EXPECT_EQ(labels()[0], "7025");
    EXPECT_EQ(labels()[1], "7022");
    PADSIM_setmultitap(0, 0);
    connect({0, 1});
    tick();
    EXPECT_EQ(labels()[0], "7023");
    EXPECT_EQ(labels()[1], "7026");
    EXPECT_EQ(lastEnable("TYP2"), 271);
}

// The page selector gives the rows the controller page's look from the
// reference objects and leaving gives them the normal look back; objects
// of another type or a short record take nothing.
TEST_F(ControllerPage, RowsTakeTheLookOfTheReferenceObjects) {
    screen = FESCREEN_addScreen(12, "options");
    ASSERT_NE(screen, nullptr);
    auto make = [&](const char *id, uint8_t type, size_t size) -> FEOBJECT * {
        auto *o = static_cast<FEOBJECT *>(std::calloc(1, size));
        o->size = static_cast<uint16_t>(size);
        o->id = FEOBJ_strToID(id);
        o->type = type;
        o->sound = -1;
        o->handler = o->defaultHandler = FETEST_objectHandler;
        FESCREEN_registerObject(screen, o);
        return o;
    };
    auto button = [&](const char *id, uint16_t colour) {
        auto *b = reinterpret_cast<FEOBJ_BUTTON *>(make(id, 2, sizeof(FEOBJ_BUTTON)));
        b->colours[0] = colour;
        return b;
    };
    auto text = [&](const char *id, int8_t font, uint8_t layout, uint8_t colour) {
        auto *t = reinterpret_cast<FEOBJ_TEXT *>(make(id, 1, sizeof(FEOBJ_TEXT)));
        t->font = font, t->layout = layout, t->colour = colour;
        return t;
    };
    auto list = [&](const char *id, int8_t font, uint8_t normal, uint8_t current) {
        auto *l = reinterpret_cast<FEOBJ_LIST *>(make(id, FEOBJTYPE_LISTWIDGET, sizeof(FEOBJ_LIST)));
        l->font = font, l->normalColour = normal, l->currentColour = current;
        return l;
    };
    button("DREF", 0x1234), text("CREF", 3, 2, 5), list("SREF", 4, 6, 7);
    button("BREF", 0x0101), text("TREF", 1, 0, 1), list("LREF", 0, 1, 2);
    // Row 2 (function 0): arrows AR02 and AR01, label OP01, list SEL1; row 3's
    // label is a short record of the text type.
    FEOBJ_BUTTON *decrease = button("AR02", 0), *increase = button("AR01", 0);
    FEOBJ_TEXT *label = text("OP01", 0, 0, 0);
    FEOBJ_LIST *values = list("SEL1", 0, 0, 0);
    FEOBJECT *shortLabel = make("OP02", 1, sizeof(FEOBJECT));
    FEOBJ_initFindObj(screen);
    INIT_cntrlOptionType(screen, &sCntrlControl[0]);
    EXPECT_EQ(decrease->colours[0], 0x1234);
    EXPECT_EQ(increase->colours[0], 0x1234);
    EXPECT_EQ(label->font, 3);
    EXPECT_EQ(label->layout, 2);
    EXPECT_EQ(label->colour, 5);
    EXPECT_EQ(values->font, 4);
    EXPECT_EQ(values->normalColour, 6);
    EXPECT_EQ(values->currentColour, 7);
    EXPECT_EQ(shortLabel->size, sizeof(FEOBJECT));
    PURGE_cntrlOptionType(screen, &sCntrlControl[0]);
    EXPECT_EQ(decrease->colours[0], 0x0101);
    EXPECT_EQ(label->font, 1);
    EXPECT_EQ(label->colour, 1);
    EXPECT_EQ(values->normalColour, 1);
    EXPECT_EQ(values->currentColour, 2);
}

// With one controller left the highlight leaves the controller list for the
// first button row, but not while the controller-removed dialog is up.
TEST_F(ControllerPage, TheHighlightStaysWhileTheControllerRemovedDialogIsUp) {
    for (const int32_t dialogUp : {0, 1}) {
        SCOPED_TRACE(dialogUp);
        FETEST_clearScreens();
        connect({0, 1});
        openPage();
        FEOBJECT *controllers = FEOBJ_findObj(screen, FE_ID("TYP2"));
        ASSERT_NE(controllers, nullptr);
        FESCREEN_changeHilitedObject(screen, controllers);
        gCrashDialogUp = dialogUp;
        connect({0});
        tick();
        const FEOBJECT *hilited = FESCREEN_getHilitedObject();
        ASSERT_NE(hilited, nullptr);
        EXPECT_EQ(hilited->id, dialogUp ? FE_ID("TYP2") : FE_ID("SEL1"));
        gCrashDialogUp = 0;
    }
}

}  // namespace
