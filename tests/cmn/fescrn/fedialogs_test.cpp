// The stock dialogs over the demo's dialog layout: texts, buttons and the
// first highlight per type and state, the buttons' mode messages, the help
// buttons, the list dialogs' lines and answers, and the bounded texts.
#include "cmn/src/fescrn/fedialogs.h"

#include <map>
#include <string>
#include <vector>

#include "cmn/src/feeng/engine/fedb.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/objects/feobjects.h"
#include "cmn/src/feeng/objects/feolist.h"
#include "cmn/src/fescrn/femodes.h"
#include "cmn/src/fescrn/ltplist.h"
#include "cmn/src/fescrn/tmmenu.h"
#include "core/calllog.h"
#include "core/ustr.h"
#include "tests/support/fe/demofe.h"
#include "tests/support/kernelenv.h"
#include "tests/support/ramclass.h"

namespace {

using Ids = std::vector<int32_t>;

std::vector<int32_t> gModeMessages;  // (message, p2) pairs as sent to the host mode
int32_t hostFlow(FEMODEREC *, int32_t, int32_t message, uint32_t, uint32_t p2) {
    if (message == FEMODE_ENTER) FEMODE_sendMessage(0, FEMODE_SCREEN, 0, 33);
    if (message >= FEMODE_FORWARD && message <= FEMODE_FLOWLAST) {
        gModeMessages.push_back(message);
        gModeMessages.push_back(static_cast<int32_t>(p2));
    }
    return 0;
}

// The list dialogs fill the real list widget; a test may then name the
// highlighted line itself (also one the list would never report) by
// wrapping the widget's handler.
int32_t gCurrent;
int32_t currentOverride(FEOBJECT *o, int32_t message, uint32_t p1, uint32_t p2) {
    if (message == 1012) return gCurrent;
    return FEOBJ_LIST_message(o, message, p1, p2);
}

const FEMODESCREEN hostScreens[] = {
    {33, "topmenu", "topmenu"}, {40, "common", "message1"}, {44, "common", "message1"}, {45, "common", "message1"},
    {46, "common", "message1"}, {51, "common", "bkmsg3"},   {52, "common", "bkmsg2"},   {55, "common", "message4"},
    {70, "common", "message1"}, {88, "common", "bkmsg1"},   {89, "common", "message4"}, {123, "common", "message1"},
    {53, "common", "message4"}, {54, "common", "message6"}, {66, "common", "message3"}, {67, "common", "message5"},
    {0, "", ""}};

class Dialogs : public ::testing::Test {
protected:
    void SetUp() override {
        KERNELENV_start();
        TESTRAM_init();
        CALLLOG_clear();
        ASSERT_EQ(DEMOFE_install(), 1);
        strings();
        DEMOFE_stay(0);
        FEENGINE_setIngame(0);
        FEENGINE_init();
        FEENGINE_initScreens();
        FEMODE_init();
        FEMODE_registerMode(hostScreens, "dialogHost", hostFlow);
        FEMESSAGE_sendMessage(0, FEMODE_SWITCH, "dialogHost", 0);
        tick();
        tick();
        gModeMessages.clear();
        gCurrent = 0;
        OPTIONS_setLocalInstalledLanguage(0);
    }
    void TearDown() override {
        FEENGINE_purge();
        DEMOFE_remove();
        OPTIONS_setLocalInstalledLanguage(0);
    }
    // A test's own string table, installed before the language loads.
    virtual void strings() {}
    static void tick() { FEMODE_sendMessage(0, FEMODE_TICK, 0, 0); }
    // Shows a dialog over the base screen and runs its first tick.
    static FESCREENREC *show(int32_t type) {
        FEMODE_sendMessage(0, FEMODE_SCREEN, 0, static_cast<uint32_t>(type));
        tick();
        tick();
        return FESCREEN_getActiveScreen();
    }
    static FEOBJECT *obj(const char *name) { return FEOBJ_findObj(FESCREEN_getActiveScreen(), FEOBJ_strToID(name)); }
    static std::u16string str(int32_t id) {
        const uint16_t *s = LANGUAGE_getString(id);
        return s ? std::u16string(reinterpret_cast<const char16_t *>(s)) : u"";
    }
    // The item texts of a list widget.
    static std::vector<std::u16string> lines(const char *name) {
        std::vector<std::u16string> out;
        const auto *l = reinterpret_cast<const FEOBJ_LIST *>(obj(name));
        if (!l || !l->items) return out;
        for (int32_t i = 0; i < l->itemCount; ++i)
            out.emplace_back(reinterpret_cast<const char16_t *>(l->items + i * l->itemLength));
        return out;
    }
    static void overrideCurrent(const char *name) {
        if (FEOBJECT *o = obj(name)) o->handler = currentOverride;
    }
    static std::u16string textOf(const char *name) {
        const auto *t = reinterpret_cast<const FEOBJ_TEXT *>(obj(name));
        return t && t->text ? std::u16string(reinterpret_cast<const char16_t *>(t->text)) : u"";
    }
    // The string ids of BTN1..BTN7 (0 for a hidden or missing button).
    static Ids buttons() {
        Ids out;
        for (const char *b : {"BTN1", "BTN2", "BTN3", "BTN4", "BTN5", "BTN6", "BTN7"}) {
            const auto *o = reinterpret_cast<const FEOBJ_BUTTON *>(obj(b));
            out.push_back(o && !FEOBJ_isHidden(&o->h) ? o->textId : 0);
        }
        return out;
    }
    static std::string hilited() {
        for (const char *b : {"BTN1", "BTN2", "BTN3", "BTN4", "BTN5", "BTN6", "BTN7"})
            if (obj(b) && (obj(b)->flags & FEOBJ_HILITED)) return b;
        return "";
    }
    static void press(const char *name) {
        FESCREEN_messageProc(FESCREEN_getActiveScreen(), FESMSG_CONSOLE, FE_WORD(obj(name)), 0);
    }
};

TEST_F(Dialogs, EachTypeShowsItsTextsButtonsAndFirstHighlight) {
    struct Row {
        int32_t type, internalMode, gameStyle;
        int32_t text1, text2;  // text2 0: one line
        Ids buttons;           // BTN1..BTN7
        const char *first;
    };
    const Row rows[] = {
        {44, 0, 1, 1016, 1014, {1120, 1107, 0, 0, 0, 0, 0}, "BTN2"},
        {45, 2, 1, 6011, 1014, {1120, 1107, 0, 0, 0, 0, 0}, "BTN2"},
        {45, 37, 1, 6011, 1014, {1120, 1107, 0, 0, 0, 0, 0}, "BTN2"},
        {45, 10, 1, 8231, 1014, {1120, 1107, 0, 0, 0, 0, 0}, "BTN2"},
        {46, 0, 1, 1028, 1014, {1120, 1107, 0, 0, 0, 0, 0}, "BTN2"},
        {51, 0, 1, 8577, 0, {8578, 8576, 0, 0, 0, 0, 0}, "BTN1"},
        {40, 0, 1, 1155, 0, {6444, 0, 0, 0, 0, 0, 0}, "BTN1"},
        {70, 0, 1, 7319, 0, {0, 0, 6444, 0, 0, 0, 0}, "BTN3"},
        {88, 0, 1, 8585, 0, {6579, 8586, 8587, 0, 0, 0, 0}, "BTN1"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.type);
        SCOPED_TRACE(r.internalMode);
        OPTIONS_setInternalGameMode(OPTIONS_getCurrActiveOptions(), r.internalMode);
        OPTIONS_setGameStyle(OPTIONS_getCurrActiveOptions(), r.gameStyle);
        ASSERT_NE(show(r.type), nullptr);
        EXPECT_EQ(FEMODE_getActiveScreenID(), r.type);
        EXPECT_EQ(textOf("TEXT"), r.text2 ? str(r.text1) + u"\n" + str(r.text2) : str(r.text1));
        EXPECT_EQ(buttons(), r.buttons);
        EXPECT_EQ(hilited(), r.first);
        FEMODE_sendMessage(0, FEMODE_REMOVEDIALOG, 0, 0);
        tick();
    }
}

// The difficulty dialog: text in "LIN6", four buttons in a column, the first
// by the game style.
TEST_F(Dialogs, DifficultyHighlightsByTheGameStyle) {
    for (const auto &r : {std::pair<int32_t, const char *>{2, "BTN4"}, {1, "BTN7"}}) {
        OPTIONS_setGameStyle(OPTIONS_getCurrActiveOptions(), r.first);
        show(52);
        EXPECT_EQ(textOf("LIN6"), str(8583));
        EXPECT_EQ(buttons(), (Ids{0, 0, 0, 8971, 5772, 5774, 5770}));
        EXPECT_EQ(hilited(), r.second) << "game style " << r.first;
        FEMODE_sendMessage(0, FEMODE_REMOVEDIALOG, 0, 0);
        tick();
    }
}

// Every button answers with its mode message; back and forward where the
// dialog takes them.
TEST_F(Dialogs, ButtonsSendTheirModeMessages) {
    show(52);
    const struct {
        const char *button;
        int32_t message;
    } rows[] = {{"BTN1", 10016}, {"BTN2", 10017}, {"BTN3", 10018}, {"BTN7", 10019},
                {"BTN4", 10020}, {"BTN5", 10021}, {"BTN6", 10022}};
    for (const auto &r : rows) {
        gModeMessages.clear();
        press(r.button);
        EXPECT_EQ(gModeMessages, (Ids{r.message, 0})) << r.button;
    }
    gModeMessages.clear();
    FESCREEN_messageProc(FESCREEN_getActiveScreen(), FESMSG_BACK, 0, 0);
    EXPECT_EQ(gModeMessages, (Ids{FEMODE_BACK, 0}));
    gModeMessages.clear();
    FESCREEN_messageProc(FESCREEN_getActiveScreen(), FESMSG_FORWARD, 0, 0);
    EXPECT_TRUE(gModeMessages.empty()) << "the difficulty dialog takes no forward";
}

TEST_F(Dialogs, HelpButtonsFollowTheInstalledLanguage) {
    show(44);
    const struct {
        int32_t language;
        const char *help[5];
    } rows[] = {{11, {"", "BUTB", "BUTC", "BUTA", "BUTX"}},
                {12, {"", "BUTB", "BUTC", "BUTA", "BUTX"}},
                {0, {"", "BUTC", "BUTA", "BUTB", "BUTX"}},
                {2, {"", "BUTC", "BUTA", "BUTB", "BUTX"}}};
    for (const auto &r : rows) {
        OPTIONS_setLocalInstalledLanguage(r.language);
        for (int32_t n = 0; n <= 5; ++n) {
            FEOBJECT *o = _getHelpButton(FESCREEN_getActiveScreen(), n);
            const FEOBJID want = n >= 1 && n <= 4 ? FEOBJ_strToID(r.help[n]) : 0;
            EXPECT_EQ(o ? o->id : 0, want) << "language " << r.language << " help " << n;
        }
    }
}

// A first button that is hidden is not highlighted; a dialog stacked over
// one that has not ticked yet takes over the pending highlight.
TEST_F(Dialogs, TheFirstHighlightNeedsAShownButtonAndTheNextTick) {
    FEMODE_sendMessage(0, FEMODE_SCREEN, 0, 44);
    tick();
    _setText(FESCREEN_getActiveScreen(), nullptr, 6444, 0, 0, FE_ID("BTN2"));  // BTN2 now hidden
    tick();
    EXPECT_EQ(hilited(), "") << "a hidden first button is skipped";
    EXPECT_EQ(FEDIALOGS_pendingHilite(), 0u) << "and the request is spent";

    FEMODE_sendMessage(0, FEMODE_REMOVEDIALOG, 0, 0);
    tick();
    FEMODE_sendMessage(0, FEMODE_SCREEN, 0, 44);
    tick();  // shown: its first button waits for the tick
    EXPECT_EQ(FEDIALOGS_pendingHilite(), FE_ID("BTN2"));
    FEMODE_sendMessage(0, FEMODE_SCREEN, 0, 51);
    tick();  // stacked before the first one ticked
    EXPECT_EQ(FEDIALOGS_pendingHilite(), FE_ID("BTN1"));
    tick();
    EXPECT_EQ(hilited(), "BTN1");
    EXPECT_EQ(FEDIALOGS_pendingHilite(), 0u);
}

// The number of players: lines 1 to 8; forward sets the count of the
// highlighted line, and a line outside them is refused.
TEST_F(Dialogs, ThePlayersDialogAnswersWithTheLineShown) {
    show(55);
    EXPECT_EQ(lines("TXT1"), (std::vector<std::u16string>{u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8"}));
    overrideCurrent("TXT1");
    const struct {
        int32_t current, users;
        bool forward;
    } rows[] = {{0, 1, true}, {3, 4, true}, {7, 8, true}, {8, -1, false}, {-1, -1, false}};
    for (const auto &r : rows) {
        FEDB_setNumberOfUserTeams(5);
        gModeMessages.clear();
        gCurrent = r.current;
        FESCREEN_messageProc(FESCREEN_getActiveScreen(), FESMSG_FORWARD, 0, 0);
        EXPECT_EQ(FEDB_getNumberOfUserTeams(), r.forward ? r.users : 5) << r.current;
        EXPECT_EQ(gModeMessages, r.forward ? (Ids{FEMODE_FORWARD, 0}) : Ids{}) << r.current;
    }
}

// The custom tournament's sizes: "4" only below five user teams; without
// bonus items the list ends at "20"; the answer is the line index.
TEST_F(Dialogs, TheTournamentSizesDependOnTheUserTeams) {
    const struct {
        int32_t users;
        std::vector<std::u16string> lines;
    } rows[] = {{4, {u"4", u"8", u"12", u"16", u"20"}}, {5, {u"8", u"12", u"16", u"20"}}};
    for (const auto &r : rows) {
        FEDB_setNumberOfUserTeams(r.users);
        show(89);
        EXPECT_EQ(lines("TXT1"), r.lines) << r.users;
        overrideCurrent("TXT1");
        gCurrent = 0;
        FESCREEN_messageProc(FESCREEN_getActiveScreen(), FESMSG_FORWARD, 0, 0);
        EXPECT_EQ(gNumMultiTournTeams, 0);
        gCurrent = static_cast<int32_t>(r.lines.size());  // past the last line
        gNumMultiTournTeams = 3;
        FESCREEN_messageProc(FESCREEN_getActiveScreen(), FESMSG_FORWARD, 0, 0);
        EXPECT_EQ(gNumMultiTournTeams, 3) << "a line not shown is no answer";
        FEMODE_sendMessage(0, FEMODE_REMOVEDIALOG, 0, 0);
        tick();
    }
}

// The pick-team dialog in the front end lists the user teams; forward
// answers with the highlighted line only when it is one of them.
TEST_F(Dialogs, PickTeamRefusesALineNotShown) {
    show(53);
    gCurrent = 1;  // no user teams: nothing shown
    FESCREEN_messageProc(FESCREEN_getActiveScreen(), FESMSG_FORWARD, 0, 0);
    EXPECT_TRUE(gModeMessages.empty());
}

// The season dialogs: a title and 16 or 6 lines; the lines not shown hide
// their objects, and the second title object is hidden.
TEST_F(Dialogs, SeasonDialogsShowSixteenOrSixLines) {
    for (const auto &r : {std::pair<int32_t, int32_t>{66, 16}, {67, 6}}) {
        show(r.first);
        EXPECT_TRUE(FEOBJ_isHidden(obj("TXT1")));
        for (int32_t i = 0; i < 16; ++i) {
            const char name[5] = {'T', 'M', static_cast<char>('0' + i / 10), static_cast<char>('0' + i % 10), 0};
            EXPECT_EQ(FEOBJ_isHidden(obj(name)) != 0, i >= r.second) << r.first << " " << name;
        }
        EXPECT_EQ(buttons(), (Ids{6444, 0, 0, 0, 0, 0, 0}));
        EXPECT_EQ(hilited(), "BTN1");
        FEMODE_sendMessage(0, FEMODE_REMOVEDIALOG, 0, 0);
        tick();
    }
}

// The league-and-team pick builds its two list slots bound to its lists;
// forward hands both selections to team management; the slots last while
// the dialog is up and go with the next full screen.
TEST_F(Dialogs, ThePickDialogsListSlotsLiveWithIt) {
    show(54);
    ASSERT_NE(LTPLIST_get(0, 0), nullptr);
    ASSERT_NE(LTPLIST_get(1, 0), nullptr);
    EXPECT_EQ(LTPLIST_get(0, 0)->kind, LTPKIND_LEAGUE);
    EXPECT_EQ(LTPLIST_get(0, 0)->boundObject, FE_ID("TXT1"));
    EXPECT_EQ(LTPLIST_get(1, 0)->kind, LTPKIND_TEAM);
    EXPECT_EQ(LTPLIST_get(1, 0)->boundObject, FE_ID("TXT2"));
    EXPECT_EQ(textOf("TEXT"), str(8807));
    CALLLOG_clear();
    TMMENU_setSelectedLeague(-1);
    TMMENU_setSelectedTeam(-1);
    FESCREEN_messageProc(FESCREEN_getActiveScreen(), FESMSG_FORWARD, 0, 0);
    EXPECT_EQ(TMMENU_getSelectedLeague(), static_cast<int32_t>(LTPLIST_getSelection(0)));
    EXPECT_EQ(TMMENU_getSelectedTeam(), static_cast<int32_t>(LTPLIST_getSelection(1)));
    EXPECT_EQ(gModeMessages, (Ids{FEMODE_FORWARD, 0}));
    tick();
    EXPECT_NE(LTPLIST_get(0, 0), nullptr) << "kept while the dialog is up";
    FEMODE_sendMessage(0, FEMODE_SCREEN, 0, 40);  // another dialog over it
    tick();
    EXPECT_NE(LTPLIST_get(0, 0), nullptr);
    FEMODE_sendMessage(0, FEMODE_SCREEN, 0, 33);  // the next full screen
    tick();
    EXPECT_EQ(LTPLIST_get(0, 0), nullptr);
    EXPECT_EQ(LTPLIST_get(1, 0), nullptr);
}

// The simulation result prints names and strings into the shared text of
// 1,024 characters: a longer text is cut and ended there.
class LongStrings : public Dialogs {
protected:
    void strings() override {
        LOCTABLE t;
        t.indexed = true;
        t.blocks.resize(1);
        for (const DEMOSCREENTEXT &text : DEMOSCREENS_texts()) {
            if (text.id == 5012) continue;
            t.ids.push_back(text.id);
            t.blocks[0].push_back(text.text);
        }
        t.ids.push_back(5012);
        t.blocks[0].push_back(std::u16string(1100, u'x'));
        std::vector<uint8_t> loc;
        ASSERT_EQ(LOCWRITER_build(t, loc), 1);
        FAKELOADER_files()[std::string("data\\cmn\\fe\\") + LANGUAGE_GetLangExtension(0) + ".loc"] = loc;
    }
};

TEST_F(LongStrings, TheSimulationResultIsCutToTheSharedText) {
    ASSERT_EQ(str(5012).size(), 1100u);
    show(123);
    const std::u16string shown = textOf("TEXT");
    EXPECT_EQ(shown.size(), static_cast<size_t>(FEDIALOGS_TEXTLEN - 1));
    EXPECT_EQ(shown.substr(0, 4), u" xxx") << "no team names: the text starts with the string";
    EXPECT_EQ(FEDIALOGS_text()[FEDIALOGS_TEXTLEN - 1], 0);
}

}  // namespace
