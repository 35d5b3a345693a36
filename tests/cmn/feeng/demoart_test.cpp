// The demo's menu art loads through the resource manager: every image is
// registered on its page with its size, and its texture file's descriptor
// names it.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/feobj.h"
#include "cmn/src/feeng/engine/fedb.h"
#include "cmn/src/feeng/engine/fetexmgr.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/options/options.h"
#include "core/big.h"
#include "core/mem.h"
#include "core/shape.h"
#include "tests/support/fe/feart.h"
#include "tests/support/ramclass.h"
#include "tools/lib/demofeart.h"

namespace {

struct EXPECTED {
    const char *file, *id;
    int32_t index, w, h;
    int32_t pageWidth = 256;  // a small page holds one image alone
};

// Serves the art files under their game names; an archive's members that are
// art files themselves are the treatments, searched as "|member".
void serveDemoArt() {
    for (const DEMOFEARTFILE &f : DEMOFEART_files()) {
        std::string name = f.path;
        for (char &c : name)
            if (c == '/') c = '\\';
        FAKELOADER_files()[name] = f.bytes;
        for (int32_t i = 0; i < BIG_count(f.bytes.data()); ++i) {
            char member[BIG_NAMEMAX];
            BIG_name(f.bytes.data(), i, member);
            uint32_t offset = 0, size = 0;
            BIG_locateentryz(f.bytes.data(), nullptr, i, &offset, &size);
            if (std::string(member).find(".abg") != std::string::npos)
                FAKELOADER_files()[std::string("|") + member] =
                    std::vector<uint8_t>(f.bytes.begin() + offset, f.bytes.begin() + offset + size);
        }
    }
}

void expectImages(const std::vector<EXPECTED> &images) {
    for (const EXPECTED &e : images) {
        char id[5] = {};
        std::memcpy(id, e.id, 4);
        const FETEXDESC *d = FETEXMGR_getDescriptor(e.file, FE_ID(id));
        ASSERT_NE(d, nullptr) << e.file << " " << e.id;
        ASSERT_NE(d->page, nullptr) << e.id;
        EXPECT_EQ(d->page->w, e.pageWidth) << e.id;
        EXPECT_EQ(d->width, e.w) << e.id;
        EXPECT_EQ(d->height, e.h) << e.id;
        const FERESFILE *f = FERES_getFileDescriptor(e.file);
        ASSERT_NE(f, nullptr) << e.file;
        EXPECT_EQ(FERES_getShapeNo(f, FE_ID(id)), e.index) << e.id;
    }
}

class DemoArt : public testing::Test {
protected:
    void SetUp() override {
        TESTRAM_init();
        FAKELOADER_files().clear();
        OPTIONS_getCurrActiveOptions()->TextLanguage = 0;
        serveDemoArt();
        FERES_setLoadfunc(0, FAKELOADER_load);
        FERES_setLoadfunc(1, FAKELOADER_load);
        FERES_setExistfunc(FEART_exists);
    }
    void TearDown() override {
        FERES_setLeagueTreatment(0, 1);
        FERES_setTeamTreatment(0, 1);
        FETEXMGR_purge();
        FERES_exit();
        FERES_setLoadfunc(0, nullptr);
        FERES_setLoadfunc(1, nullptr);
        FERES_setExistfunc(nullptr);
        FEENGINE_setIngame(0);
    }
    static void stay(int32_t ingame, const char *root) {
        FEENGINE_setIngame(ingame);
        FERES_init(220160, "data\\cmn\\fe\\", root, "user\\");
        FERES_initFEMemory(512000);
        FETEXMGR_init(ingame ? 175 : 450);
    }
};

TEST_F(DemoArt, MenusFindEveryImageOnItsPage) {
    stay(0, "data\\feart\\");
    ASSERT_EQ(FERES_loadPath("global"), 1);
    ASSERT_EQ(FERES_loadPath("title"), 1);
    FERES_setLeagueTreatment(1, 1);
    FERES_setTeamTreatment(1318, 1);
    expectImages({{"backgnd.ssh", "bgnd", 0, 256, 192},
                  {"buttons.ssh", "butn", 0, 128, 32},
                  {"buttons.ssh", "buth", 1, 128, 32, 128},
                  {"icons.ssh", "icna", 0, 32, 32},
                  {"icons.ssh", "icnb", 1, 32, 32},
                  {"icons.ssh", "icnc", 2, 32, 32},
                  {"field.ssh", "fmrk", 0, 16, 16},
                  {"tree.ssh", "ftie", 0, 128, 32},
                  {"flag.ssh", "flag", 0, 96, 64},
                  {"title.ssh", "panl", 0, 256, 64},
                  {"title.ssh", "tbar", 1, 256, 16},
                  {"league.ssh", "lgbd", 0, 64, 64},
                  {"team.ssh", "tmcr", 0, 64, 64}});
    EXPECT_EQ(FETEXMGR_getDescriptor("buttons.ssh", FE_ID("butn"))->pageX, 0) << "on page 1 at its left edge";
}

TEST_F(DemoArt, PauseMenusFindTheirImages) {
    // A side without a logo of its own brings in the fallback.
    FEDB_setSelectedTeam(0, 1318);
    FEDB_setSelectedTeam(1, 4242);
    stay(1, "data\\beart\\");
    ASSERT_EQ(FERES_loadPath("pause"), 1);
    expectImages({{"pause.ssh", "ppnl", 0, 192, 128},
                  {"pause.ssh", "pbar", 1, 192, 24},
                  {"league.ssh", "lgbd", 0, 64, 64},
                  {"t1318.ssh", "tmcr", 0, 128, 128},
                  {"tdefault.ssh", "tmcr", 0, 128, 128}});
    EXPECT_EQ(FERES_getFileDescriptor("t1335.ssh"), nullptr) << "only the selected sides' logos come in";
}

TEST_F(DemoArt, TheMatchFindsBothSidesLogos) {
    FEDB_setSelectedTeam(0, 1318);
    FEDB_setSelectedTeam(1, 1335);
    stay(1, "data\\beart\\");
    ASSERT_EQ(FERES_loadPath("pause"), 1);
    expectImages({{"t1318.ssh", "tmcr", 0, 128, 128}, {"t1335.ssh", "tmcr", 0, 128, 128}});
}

// Every national club brings a crest of its own into the match (laid on the
// pitch at a kick-off, 30 yards across, so 128 texels a side), in a hue
// unlike its opponent's: none falls back to the white default shield.
TEST_F(DemoArt, EveryNationalClubHasItsOwnCrest) {
    const int32_t clubs[] = {1318, 1320, 1322, 1324, 1335, 1337, 1339, 1341, 1401, 1402};
    for (int32_t i = 0; i < 10; ++i) {
        const int32_t home = clubs[i], away = clubs[(i + 1) % 10];
        SCOPED_TRACE(std::to_string(home) + " against " + std::to_string(away));
        FEDB_setSelectedTeam(0, home);
        FEDB_setSelectedTeam(1, away);
        stay(1, "data\\beart\\");
        ASSERT_EQ(FERES_loadPath("pause"), 1);
        const std::string files[2] = {"t" + std::to_string(home) + ".ssh", "t" + std::to_string(away) + ".ssh"};
        expectImages({{files[0].c_str(), "tmcr", 0, 128, 128}, {files[1].c_str(), "tmcr", 0, 128, 128}});
        EXPECT_EQ(FERES_getFileDescriptor("tdefault.ssh"), nullptr);
        // The shield's left half (index 215 of each page's ramp) differs
        // between the two sides.
        const FETEXDESC *a = FETEXMGR_getDescriptor(files[0].c_str(), FE_ID("tmcr"));
        const FETEXDESC *b = FETEXMGR_getDescriptor(files[1].c_str(), FE_ID("tmcr"));
        ASSERT_TRUE(a && b && a->page && b->page);
        const SHAPE *ca = SHAPE_clut(a->page), *cb = SHAPE_clut(b->page);
        ASSERT_TRUE(ca && cb);
        EXPECT_NE(std::memcmp(SHAPE_pixels(ca) + 215 * 4, SHAPE_pixels(cb) + 215 * 4, 4), 0);
        TearDown();
        SetUp();
    }
}

}  // namespace
