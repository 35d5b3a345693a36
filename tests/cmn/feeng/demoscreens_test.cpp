// The demo's screens build from their layouts in the temporary memory, show
// texts the string table holds and name only images the demo's art has.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/felay.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/engine/fetexmgr.h"
#include "cmn/src/feeng/engine/layman.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/options/options.h"
#include "core/big.h"
#include "tests/support/fe/feart.h"
#include "tests/support/ramclass.h"
#include "tools/lib/demofeart.h"
#include "tools/lib/demoscreens.h"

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
    }
    void TearDown() override {
        FESCREEN_defMessageProc(&screen, FESMSG_UNINIT, 0, 0);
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
            if (o->textId) EXPECT_TRUE(texts.count(o->textId)) << LAYMANidToStr(o->id);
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
    EXPECT_EQ(ids, (std::vector<std::string>{"PANL", "HEAD", "TBAR", "PLAY", "QUIT", "BUTA", "BUTB", "FRWD", "IBAC",
                                             "SHD0", "SHD1", "LINA"}));
    const FEOBJECT *line = screen.objects;
    while (line->next) line = line->next;
    EXPECT_EQ(line->width, 485.0f - 300.0f + 12.0f);
    FERES_purgeScreen();

    ASSERT_EQ(FERES_registerScreen("backgnd"), 1);
    EXPECT_EQ(FERES_loadScreen("backgnd", ""), 0) << "no art of its own";
    expectTextsAndImages("backgnd", "");
    FERES_purgeScreen();
}

TEST_F(DemoScreens, ThePauseMenuComesFromThePauseArchive) {
    stay(1, "data\\beart\\");
    ASSERT_EQ(FERES_loadPath("pause"), 1);
    ASSERT_EQ(FERES_registerScreen("pause"), 1);
    FERES_loadScreen("pause", "");
    expectTextsAndImages("pause", "");
    ASSERT_EQ(FELAY_loadLayout("pause", "", &screen), 1);
    EXPECT_EQ(screen.count, 11);
    EXPECT_EQ(LAYMANgetInitialHiliteId(), FE_ID("CONT"));
    FERES_purgeScreen();
}

}  // namespace
