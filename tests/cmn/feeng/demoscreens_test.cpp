// The demo's screens build from their layouts in the temporary memory, show
// texts the string table holds and name only images the demo's art has.
#include <gtest/gtest.h>

#include "cmn/src/feeng/objects/feolist.h"

#include <map>
#include <set>
#include <string>
#include <vector>

#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/felay.h"
#include "cmn/src/feeng/engine/feobj.h"
#include "cmn/src/feeng/engine/femode.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/engine/fetexmgr.h"
#include "cmn/src/feeng/engine/layman.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/options/options.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/rm/rmfont.h"
#include "core/big.h"
#include "tests/cmn/calllogview.h"
#include "tests/support/fe/feart.h"
#include "tests/support/kernelenv.h"
#include "tests/support/ramclass.h"
#include "tools/lib/demofeart.h"
#include "tools/lib/demoscreens.h"
#include "tools/lib/locwriter.h"

namespace {

std::string hostName(const std::string &path) {
    std::string n = path;
    for (char &c : n)
        if (c == '/') c = '\\';
    return n;
}

class DemoScreens : public testing::Test {
protected:
    FESCREENREC screen{};
    void SetUp() override {
        TESTRAM_init();
        FAKELOADER_files().clear();
        OPTIONS_getCurrActiveOptions()->TextLanguage = 0;
        for (const DEMOFEARTFILE &f : DEMOFEART_files()) FAKELOADER_files()[hostName(f.path)] = f.bytes;
        for (const DEMOSCREENFILE &f : DEMOSCREENS_files()) FAKELOADER_files()[hostName(f.path)] = f.bytes;
        FERES_setLoadfunc(0, FAKELOADER_load);
        FERES_setLoadfunc(1, FAKELOADER_load);
        FERES_setExistfunc(FEART_exists);
        std::memset(LAYMANscreen(), 0, sizeof(LAYMANSCREEN));
        // The widget types and the demo's strings, for a screen that draws.
        FEOBJ_initModule(32);
        FEOBJ_initObjects();
        LOCTABLE t;
        t.indexed = true;
        t.blocks.resize(1);
        for (const DEMOSCREENTEXT &text : DEMOSCREENS_texts()) {
            t.ids.push_back(text.id);
            t.blocks[0].push_back(text.text);
        }
        std::vector<uint8_t> loc;
        ASSERT_EQ(LOCWRITER_build(t, loc), 1);
        FAKELOADER_files()[std::string("data\\cmn\\fe\\") + LANGUAGE_GetLangExtension(0) + ".loc"] = loc;
        RMFONT_loadFont(nullptr, 0);
    }
    void TearDown() override {
        FESCREEN_defMessageProc(&screen, FESMSG_UNINIT, 0, 0);
        FEOBJ_purgeModule();
        LANGUAGE_Purge();
        RMFONT_removeAllFonts();
        FETEXMGR_purge();
        FERES_exit();
        FERES_setLoadfunc(0, nullptr);
        FERES_setLoadfunc(1, nullptr);
        FERES_setExistfunc(nullptr);
        FEENGINE_setIngame(0);
    }
    void stay(int32_t ingame, const char *root) {
        FEENGINE_setIngame(ingame);
        FERES_init(220160, "data\\cmn\\fe\\", root, "user\\");
        FERES_initFEMemory(512000);
        FETEXMGR_init(ingame ? 175 : 450);
        LANGUAGE_Purge();
        LANGUAGE_SetLanguage(0);
    }
    // Initialises and draws the built screen: the textured quads and the
    // texts it drew, as call-log entries.
    std::vector<std::string> draw() {
        for (FEOBJECT *o = screen.objects; o; o = o->next) FEOBJ_sendMessage(o, FEMSG_INIT, 0, 0);
        CALLLOG_clear();
        for (FEOBJECT *o = screen.objects; o; o = o->next) FEOBJ_sendMessage(o, FEMSG_DRAW, 0, 0);
        std::vector<std::string> out;
        for (const std::string &e : CALLLOGVIEW_entries())
            if (e.rfind("RMSIMPLE_drawQuad(1,", 0) == 0 || e.rfind("RMFONT_drawTextW(", 0) == 0)
                out.push_back(e);
        return out;
    }
    static bool has(const std::vector<std::string> &calls, const std::string &prefix) {
        for (const std::string &c : calls)
            if (c.rfind(prefix, 0) == 0) return true;
        return false;
    }
    // Every text of the layout is in the string table and every image it
    // names is registered from the loaded art.
    static void expectTextsAndImages(const char *name, const char *directory) {
        std::set<uint16_t> texts;
        for (const DEMOSCREENTEXT &t : DEMOSCREENS_texts()) texts.insert(t.id);
        LAYMANopen(LAYMANcountBlyObjects(name, directory), 1);
        LAYMANinterpretBly(name, directory, nullptr);
        int32_t images = 0;
        for (const LAYMANOBJ *o = LAYMANfirst(); o; o = o->next) {
            if (o->textId) { EXPECT_TRUE(texts.count(o->textId)) << LAYMANidToStr(o->id); }
            const char *file = o->setCount ? o->shapeFiles[0] : nullptr;
            for (uint32_t shape : {o->mainShape, o->looks[LAYMAN_NORMAL].shape, o->looks[LAYMAN_NORMAL].setShapes[0],
                                   o->looks[LAYMAN_HILITED].setShapes[0]}) {
                if (!file || !shape) continue;
                EXPECT_NE(FETEXMGR_getDescriptor(file, shape), nullptr) << file << " " << LAYMANidToStr(shape);
                ++images;
            }
        }
        EXPECT_GT(images, 0);
        LAYMANclose();
    }
};

TEST_F(DemoScreens, TheTitleScreenBuildsOnItsArt) {
    stay(0, "data\\feart\\");
    ASSERT_EQ(FERES_loadPath("global"), 1);
    ASSERT_EQ(FERES_registerScreen("title"), 1);
    EXPECT_EQ(FERES_loadScreen("title", ""), 1) << "the title art loads with the screen";
    expectTextsAndImages("title", "");
    ASSERT_EQ(FELAY_loadLayout("title", "", &screen), 1);
    std::vector<std::string> ids;
    for (const FEOBJECT *o = screen.objects; o; o = o->next) ids.push_back(LAYMANidToStr(o->id));
    EXPECT_EQ(ids, (std::vector<std::string>{"PANL", "HEAD", "TBAR", "TEAM", "PLAY", "QUIT", "BUTA", "BUTB", "FRWD",
                                             "IBAC", "SHD0", "SHD1", "LINA"}));
    const FEOBJECT *line = screen.objects;
    while (line->next) line = line->next;
    EXPECT_EQ(line->width, 485.0f - 300.0f + 12.0f);
    // Everything lies inside the picture's 640 x 448, the console's icons,
    // their shadows and the line under them too.
    for (const FEOBJECT *o = screen.objects; o; o = o->next) {
        EXPECT_LE(o->x + o->width, 640.0f) << LAYMANidToStr(o->id);
        EXPECT_LE(o->y + o->height, 448.0f) << LAYMANidToStr(o->id);
    }
    const std::vector<std::string> drawn = draw();
    EXPECT_TRUE(has(drawn, "RMSIMPLE_drawQuad(1,192,40,256,64")) << "the panel picture";
    EXPECT_TRUE(has(drawn, "RMSIMPLE_drawQuad(1,256,200,128,32")) << "the first button's image";
    for (const char *text : {"DEMO FOOTBALL", "PLAY", "QUIT"}) {
        bool found = false;
        for (const std::string &e : drawn) found = found || e.find(std::string(",") + text + ")") != std::string::npos;
        EXPECT_TRUE(found) << text;
    }
    // The list of the sides: its format and geometry from the layout; rows
    // given to it are drawn with the highlight image on the current one.
    FEOBJECT *teams = screen.objects;
    while (teams && teams->id != FE_ID("TEAM")) teams = teams->next;
    ASSERT_NE(teams, nullptr);
    const auto *list = reinterpret_cast<const FEOBJ_LIST *>(teams);
    EXPECT_EQ(list->columnCount, 2);
    EXPECT_EQ(list->visibleRows, 2);
    EXPECT_EQ(list->cellWidth, 256);
    EXPECT_NE(list->hiliteTexture, nullptr);
    for (const char16_t *row : {u"1318;Home Side", u"1335;Away Side"})
        FEOBJ_sendMessage(teams, 1003, FE_WORD(row), 0);
    CALLLOG_clear();
    FEOBJ_sendMessage(teams, FEMSG_DRAW, 0, 0);
    const std::vector<std::string> rows = CALLLOGVIEW_calls("RMFONT_drawTextW(");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_NE(rows[3].find(",Away Side)"), std::string::npos);
    EXPECT_EQ(CALLLOGVIEW_calls("RMSIMPLE_drawQuad(1,192,140,256,16").size(), 1u);
    FERES_purgeScreen();

    ASSERT_EQ(FERES_registerScreen("backgnd"), 1);
    EXPECT_EQ(FERES_loadScreen("backgnd", ""), 0) << "no art of its own";
    expectTextsAndImages("backgnd", "");
    FERES_purgeScreen();
}

// The front end's intro mode reaches the title screen after the card check,
// the movies and the legal screen; the engine's draw paints it.
TEST_F(DemoScreens, TheIntroModeShowsTheTitle) {
    CALLLOG_setResult("FEMODE_introLegalScreen", 0);
    KERNELENV_start();  // the legal screen's delay counts timer ticks
    stay(0, "data\\feart\\");
    FEENGINE_init();
    FEENGINE_initScreens();
    FEMODE_init();
    FEMESSAGE_sendMessage(0, FEMODE_SWITCH, "introMode", 0);
    EXPECT_EQ(FESCREEN_getActiveScreen(), nullptr);
    std::vector<std::string> shown;
    for (int32_t frame = 0; frame < 40 && FEMODE_getActiveScreenID() != 5; ++frame) {
        KERNELENV_stepTicks(1);
        FEENGINE_process();
        if (FESCREEN_getActiveScreen() && (shown.empty() || shown.back() != FESCREEN_getActiveScreen()->name))
            shown.emplace_back(FESCREEN_getActiveScreen()->name);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"bootup", "fevideo", "legalscr", "legalstd", "fevideo", "title"}))
        << "every layout of the road is in the demo data";
    ASSERT_NE(FESCREEN_getActiveScreen(), nullptr);
    EXPECT_STREQ(FESCREEN_getActiveScreen()->name, "title");
    EXPECT_STREQ(FEMODE_getActiveScreenName(), "title");
    CALLLOG_clear();
    FEENGINE_draw(0);
    const std::vector<std::string> drawn = CALLLOGVIEW_entries();
    EXPECT_TRUE(has(drawn, "RMSIMPLE_drawQuad(1,192,40,256,64")) << "the panel picture";
    for (const char *text : {"DEMO FOOTBALL", "PLAY", "QUIT"}) {
        bool found = false;
        for (const std::string &e : drawn) found = found || e.find(std::string(",") + text + ")") != std::string::npos;
        EXPECT_TRUE(found) << text;
    }
    FEENGINE_purge();
}

TEST_F(DemoScreens, ThePauseMenuComesFromThePauseArchive) {
    stay(1, "data\\beart\\");
    ASSERT_EQ(FERES_loadPath("pause"), 1);
    ASSERT_EQ(FERES_registerScreen("pause"), 1);
    FERES_loadScreen("pause", "");
    expectTextsAndImages("pause", "");
    ASSERT_EQ(FELAY_loadLayout("pause", "", &screen), 1);
    EXPECT_EQ(screen.count, 13);
    EXPECT_EQ(LAYMANgetInitialHiliteId(), FE_ID("CONT"));
    // The match's menus are drawn 16 lines higher: the console's icons and
    // shadows lie inside the picture's 448 lines there.
    for (const FEOBJECT *o = screen.objects; o; o = o->next)
        EXPECT_LE(o->y + o->height - 16.0f, 448.0f) << LAYMANidToStr(o->id);
    const std::vector<std::string> drawn = draw();
    EXPECT_TRUE(has(drawn, "RMSIMPLE_drawQuad(1,256,260,128,8")) << "the slider's track";
    EXPECT_TRUE(has(drawn, "RMSIMPLE_drawQuad(1,256,256,16,16")) << "the slider's thumb at its minimum";
    FEOBJ_initFindObj(&screen);
    FEOBJECT *slider = FEOBJ_findObj(&screen, FE_ID("VOLS"));
    ASSERT_NE(slider, nullptr);
    FEOBJ_sendMessage(slider, 264, 0, FEBTN_RIGHT);  // the layout's rows step it
    EXPECT_EQ(FEOBJ_sendMessage(slider, 1301, 0, 0), 1);
    FERES_purgeScreen();
}

// The match's side screen: its controller picture is in the pause art, and the
// confirm button, released on the continue button the screen starts on,
// asks the screen to leave (message 17, second parameter 1), which the
// screen's own forward does not do inside a match.
TEST_F(DemoScreens, TheMatchSideScreenLeavesOnTheConfirmButton) {
    stay(1, "data\\beart\\");
    ASSERT_EQ(FERES_loadPath("pause"), 1);
    ASSERT_EQ(FERES_registerScreen("pmcontr"), 1);
    FERES_loadScreen("pmcontr", "");
    EXPECT_NE(FETEXMGR_getDescriptor("buttons.ssh", FE_ID("CPAD")), nullptr) << "the controllers' picture";
    ASSERT_EQ(FELAY_loadLayout("pmcontr", "", &screen), 1);
    EXPECT_EQ(LAYMANgetInitialHiliteId(), FE_ID("DONE"));
    static std::vector<std::pair<int32_t, uint32_t>> received;
    received.clear();
    screen.procedure = [](FESCREENREC *, int32_t message, uint32_t, uint32_t p2) -> int32_t {
        received.emplace_back(message, p2);
        return 1;
    };
    FEOBJ_initFindObj(&screen);
    FEOBJECT *done = FEOBJ_findObj(&screen, FE_ID("DONE"));
    ASSERT_NE(done, nullptr);
    FEOBJ_deliverMessage(done, 265, 0, 0x00040000u);
    EXPECT_EQ(received, (std::vector<std::pair<int32_t, uint32_t>>{{17, 1}}));
    FEOBJ_deliverMessage(done, 265, 0, 0x00080000u);
    EXPECT_EQ(received.size(), 1u) << "another button asks for nothing";
    screen.procedure = nullptr;
    FERES_purgeScreen();
}

}  // namespace

namespace {

// Every text id is given once, and the ids the options, controller and
// camera screens fix show their own texts rather than a screen's heading.
TEST(DemoScreenTexts, FixedIdsShowTheirOwnTexts) {
    std::map<uint16_t, std::u16string> texts;
    for (const DEMOSCREENTEXT &t : DEMOSCREENS_texts())
        EXPECT_TRUE(texts.emplace(t.id, t.text).second) << "text " << t.id << " given twice";
    const std::pair<uint16_t, std::u16string> fixed[] = {
        {7014, u"SHOOT"},          {7022, u"NOT CONNECTED"},  {7023, u"CONTROLLER 1"}, {7025, u"CONTROLLER 1-A"},
        {7029, u"CONTROLLER 2-A"}, {7032, u"CONTROLLER 2-D"}, {7040, u"TIME DISPLAY"}, {7623, u"SIDE"},
    };
    for (const auto &[id, text] : fixed) EXPECT_TRUE(texts[id] == text) << id;
}

}  // namespace
