// Message boxes on the demo's box layouts: the styles' buttons, captions,
// sounds and first hilite, the line placement, the results reported and
// the timed style.
#include "cmn/src/feeng/engine/fedialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/femode.h"
#include "cmn/src/feeng/engine/fetexmgr.h"
#include "cmn/src/feeng/engine/layman.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/feeng/objects/feobjects.h"
#include "cmn/src/fescrn/femodes.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/options/options.h"
#include "cmn/src/rm/rmfont.h"
#include "core/calllog.h"
#include "tests/cmn/calllogview.h"
#include "tests/support/fe/feart.h"
#include "tests/support/kernelenv.h"
#include "tests/support/ramclass.h"
#include "tools/lib/blywriter.h"
#include "tools/lib/demofeart.h"
#include "tools/lib/demoscreens.h"
#include "tools/lib/locwriter.h"

namespace {

using Log = std::vector<std::string>;

// What the screen that opened the box received: (message 12) p1 and p2.
std::vector<std::pair<uint32_t, uint32_t>> gReports;
// Codes received by resultCallback, in order of arrival; SetUp empties the list.
std::vector<int32_t> gCallbackCodes;
// What tickCallback answers. While it is FEDIALOG_TICKNONE a tick reports nothing; a test sets
// another value to make the box report it.
int32_t gTickResult = FEDIALOG_TICKNONE;

// Procedure of the opener screen. Other messages are answered with 1 but not recorded, so gReports
// holds box results alone.
int32_t returnProc(FESCREENREC *, int32_t message, uint32_t p1, uint32_t p2) {
    if (message == 12) gReports.emplace_back(p1, p2);
    return 1;
}
int32_t resultCallback(int32_t code) {
    gCallbackCodes.push_back(code);
    return 0;
}
int32_t tickCallback(FESCREENREC *, int32_t) { return gTickResult; }

// The fake loader's table is keyed by paths with backslashes, while the demo lists use slashes:
// "data/feart/message.bly" becomes "data\feart\message.bly". Without this the engine's lookups
// would miss the files.
std::string hostName(const std::string &path) {
    std::string n = path;
    for (char &c : n)
        if (c == '/') c = '\\';
    return n;
}

class Boxes : public ::testing::Test {
protected:
    // Prepares the environment and fills the loader but starts no engine; a test calls stay for
    // that, and may replace files in between. LinePlacement also calls this directly, once per
    // row.
    void SetUp() override {
        KERNELENV_start();
        TESTRAM_init();
        CALLLOG_clear();
        CALLLOG_setResult("FEMODE_introLegalScreen", 0);
        FAKELOADER_files().clear();
        OPTIONS_getCurrActiveOptions()->TextLanguage = 0;
        for (const DEMOFEARTFILE &f : DEMOFEART_files()) FAKELOADER_files()[hostName(f.path)] = f.bytes;
        for (const DEMOSCREENFILE &f : DEMOSCREENS_files()) FAKELOADER_files()[hostName(f.path)] = f.bytes;
        FERES_setLoadfunc(0, FAKELOADER_load);
        FERES_setLoadfunc(1, FAKELOADER_load);
        FERES_setExistfunc(FEART_exists);
        LOCTABLE t;
        t.indexed = true;
        t.blocks.resize(1);
        for (const DEMOSCREENTEXT &text : DEMOSCREENS_texts()) {
            // Ids and texts are paired by position, so both lists must grow together or captions
            // would show under the wrong ids.
            t.ids.push_back(text.id);
            t.blocks[0].push_back(text.text);
        }
        std::vector<uint8_t> loc;
        ASSERT_EQ(LOCWRITER_build(t, loc), 1);
        // The file name must be the one language 0 loads from the folder that stay hands to
        // FERES_init.
        FAKELOADER_files()[std::string("data\\cmn\\fe\\") + LANGUAGE_GetLangExtension(0) + ".loc"] = loc;
        RMFONT_loadFont(nullptr, 0);
        opener.procedure = returnProc;
        // The records, the tick answer and the two callbacks are globals, so whatever an earlier
        // test left in them has to go.
        gReports.clear();
        gCallbackCodes.clear();
        gTickResult = FEDIALOG_TICKNONE;
        FEDIALOG_setCallback(nullptr);
        FEDIALOG_setTickCallback(nullptr);
    }
    // The engine, the texts and the fonts are released before the resource system closes, and the
    // loader functions are taken off last. LinePlacement runs this before its first stay, so these
    // calls must also cope with an engine that was never started.
    void TearDown() override {
        FEENGINE_purge();
        LANGUAGE_Purge();
        RMFONT_removeAllFonts();
        FERES_exit();
        FERES_setLoadfunc(0, nullptr);
        FERES_setLoadfunc(1, nullptr);
        FERES_setExistfunc(nullptr);
        FEENGINE_setIngame(0);
    }
    // The engine of a stay with its modes; the match's pause-menu mode or
    // the front end's host of the boxes is entered.
    void stay(int32_t ingame) {
        // The flag is set before the engine starts, and the same value picks the art folder and
        // the mode entered below. A test calls this after its last change to the loader's files.
        FEENGINE_setIngame(ingame);
        FERES_init(220160, "data\\cmn\\fe\\", ingame ? "data\\beart\\" : "data\\feart\\", "user\\");
        FERES_initFEMemory(512000);
        LANGUAGE_Purge();
        LANGUAGE_SetLanguage(0);
        FEENGINE_init();
        FEENGINE_initScreens();
        FEMODE_init();
        FEMODE_registerMode(hostScreens, "boxHost", hostFlow);
        FEMESSAGE_sendMessage(0, FEMODE_SWITCH, ingame ? "pauseMenu" : "boxHost", 0);
        tick();
    }
    // The front end's host of the boxes: the demo's title screen (a type
    // with no procedure of its own) and the two box layouts.
    static int32_t hostFlow(FEMODEREC *, int32_t, int32_t message, uint32_t, uint32_t) {
        // Entering the mode puts up screen 33, the title, which showInFrontEnd expects to find
        // still active.
        if (message == FEMODE_ENTER) FEMODE_sendMessage(0, FEMODE_SCREEN, 0, 33);
        return 0;
    }
    // Screens are asked for by the type in the first column; the row with type 0 closes the table.
    static constexpr FEMODESCREEN hostScreens[] = {{33, "", "title"},
                                                   {FESCRTYPE_MESSAGE, "", "message"},
                                                   {FESCRTYPE_MESSAGE2, "", "message2"},
                                                   {0, "", ""}};
    static void tick() { FEMODE_sendMessage(0, FEMODE_TICK, 0, 0); }
    // In the front end the box is stored and nothing shows: the test shows
    // the box the set-up chose through the host mode.
    static FESCREENREC *showInFrontEnd() {
        // The title must still be the active screen, which proves that opening the box only stored
        // it. With no active screen the name compares as empty instead of crashing.
        EXPECT_EQ(FESCREEN_getActiveScreen() ? std::string(FESCREEN_getActiveScreen()->name) : "", "title")
            << "nothing was shown";
        const std::string name = FEDIALOG_getBoxName();
        // The set-up may have changed the requested box name, for example from "message" to
        // "message2" for four lines, so the type follows the stored name and not the one the test
        // passed.
        FEMODE_sendMessage(0, FEMODE_SCREEN, 0, name == "message2" ? FESCRTYPE_MESSAGE2 : FESCRTYPE_MESSAGE);
        tick();
        return FESCREEN_getActiveScreen();
    }
    // Whatever screen is active, which is the box only after it was opened and a tick has passed.
    static FESCREENREC *box() { return FESCREEN_getActiveScreen(); }
    // An object that the layout lacks counts as not shown, the same as a hidden one.
    static bool shown(FEOBJID id) {
        const FEOBJECT *o = FEOBJ_findObj(box(), id);
        return o && !FEOBJ_isHidden(o);
    }
    // Joins the matching names with single spaces in the order given, so the result compares
    // directly with strings such as "BTN1 BTN2".
    static std::string ids(std::initializer_list<const char *> names, bool wantShown = true) {
        std::string out;
        for (const char *n : names) {
            if (shown(FEOBJ_strToID(n)) != wantShown) continue;
            if (!out.empty()) out += " ";
            out += n;
        }
        return out;
    }
    // The shown text lines that hold a text, and their texts.
    static std::vector<std::pair<std::string, std::u16string>> lines() {
        std::vector<std::pair<std::string, std::u16string>> out;
        for (const char *n : {"LIN7", "LIN6", "LIN1", "LIN2", "LIN3", "LIN8", "LIN4", "LIN5", "LIN9"}) {
            FEOBJECT *o = FEOBJ_findObj(box(), FEOBJ_strToID(n));
            if (!o || FEOBJ_isHidden(o)) continue;
            const uint16_t *t = reinterpret_cast<FEOBJ_TEXT *>(o)->text;
            std::u16string text;
            for (; t && *t; ++t) text.push_back(static_cast<char16_t>(*t));
            if (!text.empty()) out.emplace_back(n, text);
        }
        return out;
    }
    // An empty string means that nothing is hilited, which is how the tables write a box without a
    // first button.
    static std::string hilited() {
        const FEOBJECT *o = FESCREEN_getHilitedObject();
        return o ? LAYMANidToStr(o->id) : "";
    }
    // Screen message 31 from a box button, as its routing row sends it.
    static void press(const char *name) {
        // Visibility is not checked, so hidden buttons can be pressed too; the style test needs
        // this to hear all three sounds. A missing button ends only this helper, though the test
        // is marked as failed.
        FEOBJECT *o = FEOBJ_findObj(box(), FEOBJ_strToID(name));
        ASSERT_NE(o, nullptr) << name;
        FESCREEN_messageProc(box(), 31, FE_WORD(o), 0);
    }
    FESCREENREC opener{};
};

// Points into the string without copying it, so the string must outlive every use of the pointer.
// That is why the tests keep their texts in named locals.
const uint16_t *w(const std::u16string &s) { return reinterpret_cast<const uint16_t *>(s.c_str()); }

TEST_F(Boxes, StylesPickButtonsCaptionsSoundsAndTheFirstHilite) {
    struct Row {
        int32_t style;
        const char *shown;     // of BTN1 to BTN7
        const char *captions;  // caption ids of BTN1 to BTN7 (0 none)
        const char *sounds;    // first, second, third sound
        const char *first;
        bool lines;
    };
    // The sounds are in the order BTN1, BTN3, BTN2. Style 1 has "5 10 0", and style 7 swaps the
    // outer two and starts on BTN2, while style 8 starts on BTN2 with the sounds unswapped. The
    // row for style 99 depends on the one before it: it must follow a style whose sounds are "5 10
    // 0".
    const Row rows[] = {
        {0, "BTN3", "0 0 1108 0 0 0 0", "10 5 10", "BTN3", true},
        {1, "BTN1 BTN2", "1108 1102 0 0 0 0 0", "5 10 0", "BTN1", true},
        {7, "BTN1 BTN2", "1108 1102 0 0 0 0 0", "0 10 5", "BTN2", true},
        {8, "BTN1 BTN2", "1120 1107 0 0 0 0 0", "5 10 0", "BTN2", true},
        {6, "", "0 0 0 0 0 0 0", "10 10 10", "", true},
        // Hidden buttons still get their captions.
        {12, "BTN4 BTN6", "0 0 0 7387 7388 3104 0", "5 5 0", "BTN6", false},
        {19, "BTN6", "0 0 0 7392 7162 3104 7391", "5 5 0", "BTN6", false},
        {23, "BTN4 BTN6", "0 0 0 7241 7248 3104 0", "5 10 0", "BTN4", false},
        {99, "BTN1 BTN2", "0 0 0 0 0 0 0", "5 10 0", "", true},  // sounds kept from the box before
    };
    stay(1);
    for (const Row &r : rows) {
        SCOPED_TRACE(r.style);
        const std::u16string text = u"One line";
        FEDIALOG_messageBoxScreen(&opener, w(text), r.style, 0, 5, "message", 0);
        // The requested name "message" is not what opens here: in a match style 0 gets "pmover1"
        // and the other styles in the table get "pmover2".
        EXPECT_STREQ(FEDIALOG_getBoxName(), r.style ? "pmover2" : "pmover1");
        tick();
        ASSERT_NE(box(), nullptr);
        EXPECT_STREQ(box()->name, r.style ? "pmover2" : "pmover1");
        EXPECT_EQ(ids({"BTN1", "BTN2", "BTN3", "BTN4", "BTN5", "BTN6", "BTN7"}), r.shown);
        std::string captions;
        // Reads the caption ids from the button objects, whether shown or not, and writes 0 for a
        // button without one.
        for (const char *n : {"BTN1", "BTN2", "BTN3", "BTN4", "BTN5", "BTN6", "BTN7"})
            captions += (captions.empty() ? "" : " ") +
                        std::to_string(reinterpret_cast<FEOBJ_BUTTON *>(FEOBJ_findObj(box(), FEOBJ_strToID(n)))->textId);
        EXPECT_EQ(captions, r.captions);
        EXPECT_EQ(hilited(), r.first);
        EXPECT_EQ(!lines().empty(), r.lines);
        // The sounds, by pressing BTN1 (first), BTN3 (second) and BTN2 (third).
        CALLLOG_clear();
        press("BTN1");
        press("BTN3");
        // The log was cleared just before the presses, so it must hold exactly these two messages:
        // 10016 from BTN1 and 10017 from BTN3.
        EXPECT_EQ(CALLLOGVIEW_calls("FEMESSAGE_sendMessage"),
                  (Log{"FEMESSAGE_sendMessage(0,10016)", "FEMESSAGE_sendMessage(0,10017)"}));
        EXPECT_TRUE(gReports.empty()) << "BTN1 and BTN3 report to the mode only";
        press("BTN2");
        std::string sounds;
        // The prefix "FEOSND_play(0," is 14 characters long, so the text from there to the next
        // comma is the sound number: "FEOSND_play(0,5,0)" gives "5".
        for (const std::string &c : CALLLOGVIEW_calls("FEOSND_play(0,"))
            sounds += (sounds.empty() ? "" : " ") + c.substr(14, c.find(',', 14) - 14);
        EXPECT_EQ(sounds, r.sounds);
        ASSERT_EQ(gReports.size(), 1u);
        // The first value is the 5 passed when the box was opened, the second is the result code
        // of BTN2.
        EXPECT_EQ(gReports[0], (std::pair<uint32_t, uint32_t>{5, 0}));
        gReports.clear();
        // The reports are emptied before the box goes, so a report caused by this removal would
        // fail the next row's check that BTN1 and BTN3 report nothing.
        FEMODE_sendMessage(0, FEMODE_REMOVEDIALOG, 0, 0);
    }
}

TEST_F(Boxes, ResultsTimedStyleAndCallbacks) {
    stay(1);
    const std::u16string text = u"Choose";
    FEDIALOG_messageBoxScreen(&opener, w(text), 33, 0, 9, nullptr, 0);
    tick();
    struct Press {
        const char *button;
        uint32_t code;
    };
    // The codes are not consecutive: BTN7 gives 11, not 10. The box was opened with 9, so BTN6
    // reports the pair 9, 9, and only the second 9 is its code.
    for (const Press &p : {Press{"BTN4", 7}, Press{"BTN5", 8}, Press{"BTN6", 9}, Press{"BTN7", 11}, Press{"CTN1", 3},
                           Press{"CTN2", 4}, Press{"CTN3", 5}}) {
        gReports.clear();
        press(p.button);
        ASSERT_EQ(gReports.size(), 1u) << p.button;
        EXPECT_EQ(gReports[0], (std::pair<uint32_t, uint32_t>{9, p.code})) << p.button;
    }
    // With a callback the code goes to it, not to the screen.
    gReports.clear();
    FEDIALOG_setCallback(resultCallback);
    press("BTN6");
    // The callback gets the code alone, without the value the box was opened with.
    EXPECT_EQ(gCallbackCodes, (std::vector<int32_t>{9}));
    EXPECT_TRUE(gReports.empty());
    FEDIALOG_setCallback(nullptr);
    // A tick callback's result other than 6 is reported.
    FEDIALOG_setTickCallback(tickCallback);
    // The tick callback still answers FEDIALOG_TICKNONE here, so this tick must stay silent; after
    // the change to 4 the next one reports 9, 4.
    FESCREEN_messageProc(box(), FESMSG_TICK, 0, 0);
    EXPECT_TRUE(gReports.empty());
    gTickResult = 4;
    FESCREEN_messageProc(box(), FESMSG_TICK, 0, 0);
    EXPECT_EQ(gReports, (std::vector<std::pair<uint32_t, uint32_t>>{{9, 4}}));
    // Taken off before the timed box opens, since it would go on answering 4 on that box's ticks.
    FEDIALOG_setTickCallback(nullptr);
    FEMODE_sendMessage(0, FEMODE_REMOVEDIALOG, 0, 0);

    // Style 6 with a tick time of 300 reports 2 on the first tick after 300
    // timer ticks, once.
    gReports.clear();
    FEDIALOG_messageBoxScreen(&opener, w(text), 6, 300, 3, nullptr, 0);
    tick();
    EXPECT_EQ(hilited(), "");
    // Exactly 300 timer ticks are not enough; the report comes at 301. The second message at 301
    // checks that it is not repeated.
    KERNELENV_stepTicks(300);
    FESCREEN_messageProc(box(), FESMSG_TICK, 0, 0);
    EXPECT_TRUE(gReports.empty());
    KERNELENV_stepTicks(1);
    FESCREEN_messageProc(box(), FESMSG_TICK, 0, 0);
    FESCREEN_messageProc(box(), FESMSG_TICK, 0, 0);
    EXPECT_EQ(gReports, (std::vector<std::pair<uint32_t, uint32_t>>{{3, 2}}));

    // Removing the box reports 2 to the opener.
    gReports.clear();
    // The removal reports even though the timed result already went out, so an opener can receive
    // code 2 twice for one box.
    FEDIALOG_removeMessageBox();
    EXPECT_EQ(gReports, (std::vector<std::pair<uint32_t, uint32_t>>{{3, 2}}));
}

TEST_F(Boxes, ButtonUpsWithoutADirectionOrConfirmAreIgnored) {
    stay(1);
    const std::u16string text = u"Sure?";
    FEDIALOG_messageBoxScreen(&opener, w(text), 1, 0, 1, nullptr, 0);
    tick();
    ASSERT_EQ(hilited(), "BTN1");
    // The button is the last argument. Back is neither a direction nor confirm, so the hilite
    // stays on BTN1 and nothing reaches the opener.
    FESCREEN_messageProc(box(), FESMSG_BUTTONUP, 0, FEBTN_BACK);
    EXPECT_EQ(hilited(), "BTN1");
    EXPECT_TRUE(gReports.empty());
    // Confirm on the hilited button goes through its routing row.
    FESCREEN_messageProc(box(), FESMSG_BUTTONUP, 0, FEBTN_FORWARD);
    // 10016 is what a direct press of BTN1 sends, so confirm took the same route. The log is
    // cleared in SetUp, so the count covers the whole test.
    EXPECT_EQ(CALLLOG_countOf("FEMESSAGE_sendMessage(0,10016)"), 1);
}

TEST_F(Boxes, LinePlacement) {
    struct Row {
        const char *what;
        int32_t ingame;
        std::vector<std::u16string> given;
        const char *name;  // box name given
        const char *box;   // box shown
        // The entry at index k names the object that must hold line k.
        std::vector<std::string> objects;
        bool withoutLin7 = false;  // a front-end box of LIN1 to LIN5 only
    };
    const std::u16string a = u"alpha", b = u"beta", c = u"gamma", d = u"delta", e = u"epsilon", f = u"zeta";
    // From four lines on, "message" is swapped for "message2". The row with "MESSAGE" shows that
    // the name is matched without regard to case.
    const Row rows[] = {
        {"one", 0, {a}, "message", "message", {"LIN2"}},
        {"two, front end", 0, {a, b}, "message", "message", {"LIN6", "LIN1"}},
        {"two, front end without LIN7", 0, {a, b}, "message", "message", {"LIN1", "LIN5"}, true},
        {"two, match", 1, {a, b}, "message", "message", {"LIN3", "LIN4"}},
        {"two, pmover2", 1, {a, b}, "pmover2", "pmover2", {"LIN4", "LIN5"}},
        {"three", 0, {a, b, c}, "message", "message", {"LIN1", "LIN2", "LIN3"}},
        {"four", 0, {a, b, c, d}, "MESSAGE", "message2", {"LIN6", "LIN1", "LIN2", "LIN3"}},
        {"five", 0, {a, b, c, d, e}, "message", "message2", {"LIN6", "LIN1", "LIN2", "LIN3", "LIN8"}},
        {"six", 0, {a, b, c, d, e, f}, "message", "message2", {"LIN7", "LIN6", "LIN1", "LIN2", "LIN3", "LIN8"}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        // Every row gets a fresh engine and loader table, since rows switch between match and
        // front end. SetUp also restores the demo's own box file after the row that replaces it.
        TearDown();
        SetUp();
        if (r.withoutLin7) {
            BLYFILE narrow;
            narrow.artDir = "COMMON";
            for (const char *id : {"LIN1", "LIN2", "LIN3", "LIN4", "LIN5"})
                narrow.records.insert(narrow.records.end(),
                                      {BLY_object(1), BLY_prop(18, {BLY_id(id)}), BLY_prop(33, {380}), BLY_prop(15, {20})});
            // Overwrites the demo's "message" layout in the loader, which has to happen before
            // stay starts the engine on it.
            ASSERT_EQ(BLYWRITER_build(narrow, FAKELOADER_files()["data\\feart\\message.bly"]), 1);
        }
        stay(r.ingame);
        // Unused entries stay null, which is how the box learns how many lines there are.
        const uint16_t *given[FEDIALOG_LINES] = {};
        for (size_t k = 0; k < r.given.size(); ++k) given[k] = w(r.given[k]);
        FEDIALOG_setLines(given, FEDIALOG_LINES);
        // No text is passed, so the box keeps the lines set just before instead of splitting a
        // text into new ones.
        FEDIALOG_messageBoxScreenShape(&opener, nullptr, 3, 0, 0, r.name, 0, 0);
        if (r.ingame) {
            // In a match a box shows through the pause-menu mode by its name.
            tick();
        } else {
            showInFrontEnd();
        }
        ASSERT_NE(box(), nullptr);
        EXPECT_STREQ(box()->name, r.box);
        std::vector<std::string> objects;
        for (const auto &[name, text] : lines()) objects.push_back(name);
        // Shown in object order; compare as sets of the placement.
        std::vector<std::string> expected = r.objects;
        std::sort(objects.begin(), objects.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(objects, expected);
        // Line k goes to the k-th object of the placement.
        for (size_t k = 0; k < r.objects.size(); ++k) {
            FEOBJECT *o = FEOBJ_findObj(box(), FEOBJ_strToID(r.objects[k].c_str()));
            ASSERT_NE(o, nullptr);
            const uint16_t *t = reinterpret_cast<FEOBJ_TEXT *>(o)->text;
            EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t *>(t)), r.given[k]) << r.objects[k];
            EXPECT_EQ(reinterpret_cast<FEOBJ_TEXT *>(o)->font, r.ingame ? 0 : 1) << "the stay's text style";
        }
    }
}

TEST_F(Boxes, FrontEndBoxesAreStoredAndSplit) {
    stay(0);
    // A text that splits into four lines opens "message2", and nothing shows
    // until the mode shows it; an unnamed box of a swapping style hilites BTN2.
    const std::u16string text = u"first line\nsecond line\nthird line\nfourth line";
    FEDIALOG_messageBoxScreen(&opener, w(text), 8, 0, 2, "message", 0);
    EXPECT_STREQ(FEDIALOG_getBoxName(), "message2");
    // Lines count from 0, so index 3 is the fourth.
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t *>(FEDIALOG_getLine(3))), u"fourth line");
    ASSERT_NE(showInFrontEnd(), nullptr);
    EXPECT_EQ(lines().size(), 4u);

    FEDIALOG_initAreYouSureWantToQuitMessageBox(&opener, 4);
    // The box before this one was stored as "message2"; the new set-up must not inherit that name.
    EXPECT_STREQ(FEDIALOG_getBoxName(), "message");
    // A bare screen that is never shown: switchButtons only has to write the first hilite into it.
    FESCREENREC probe{};
    FEDIALOG_switchButtons(&probe);
    EXPECT_EQ(probe.initialHilite, FE_ID("BTN2"));
    // The question goes to the second line, index 1.
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t *>(FEDIALOG_getLine(1))), u"Are you sure?");

    // Lines are cut to 100 characters on every path, and terminated.
    const std::u16string longLine(300, u'x');
    FEDIALOG_setLine(w(longLine), 0);
    FEDIALOG_setLine(w(longLine), 6);  // no line 6: ignored
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t *>(FEDIALOG_getLine(0))).size(), 100u);
    FEDIALOG_seasonPopUp(&opener, w(longLine), nullptr, w(longLine), w(longLine), 1, "message");
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t *>(FEDIALOG_getLine(2))).size(), 100u);
    // This line held "Are you sure?" until now, so a null text must empty it and not leave the old
    // words.
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t *>(FEDIALOG_getLine(1))), u"");
    // The string made for "c" lives only until this call ends, yet the line has to read back
    // correctly afterwards.
    FEDIALOG_messageBoxScreenSetPointers(&opener, w(longLine), nullptr, w(u"c"), 1, 0, 0, "message", 0);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t *>(FEDIALOG_getLine(0))).size(), 100u);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t *>(FEDIALOG_getLine(2))), u"c");
}

TEST_F(Boxes, TheShapeStyleShowsItsPicture) {
    stay(1);
    const std::u16string badge = u"Badge";
    const uint16_t *given[FEDIALOG_LINES] = {w(badge)};
    FEDIALOG_setLines(given, FEDIALOG_LINES);
    // Both conditions for the picture hold here: style 21 and a shape id. The two boxes below each
    // drop one of them.
    FEDIALOG_messageBoxScreenShape(&opener, nullptr, 21, 0, 1, "message", 0, FE_ID("butn"));
    tick();
    ASSERT_NE(box(), nullptr);
    EXPECT_TRUE(shown(FE_ID("BUT1")));
    EXPECT_EQ(lines().size(), 1u) << "the lines set before stay";
    // The box is closed before the next opens, so each check looks at a newly set up layout.
    FEMODE_sendMessage(0, FEMODE_REMOVEDIALOG, 0, 0);
    // Without a shape id, or in another style, the picture is hidden.
    FEDIALOG_messageBoxScreenShape(&opener, nullptr, 21, 0, 1, "message", 0, 0);
    tick();
    EXPECT_FALSE(shown(FE_ID("BUT1")));
    FEMODE_sendMessage(0, FEMODE_REMOVEDIALOG, 0, 0);
    // The shape id is given again, but style 0 does not use it.
    FEDIALOG_messageBoxScreenShape(&opener, nullptr, 0, 0, 1, "message", 0, FE_ID("butn"));
    tick();
    EXPECT_FALSE(shown(FE_ID("BUT1")));
}

TEST_F(Boxes, ChoicesShowTheirLines) {
    stay(1);
    const std::u16string title = u"Pick", one = u"First", two = u"Second";
    FEDIALOG_seasonPopUp(&opener, w(title), w(one), nullptr, nullptr, 6, "message");
    tick();
    ASSERT_NE(box(), nullptr);
    // Only the first choice has a text, so CTN2 and CTN3 stay hidden and the hilite starts on
    // CTN1.
    EXPECT_EQ(ids({"VIEW", "CTN1", "CTN2", "CTN3"}), "VIEW CTN1");
    EXPECT_EQ(hilited(), "CTN1");
}

}  // namespace
