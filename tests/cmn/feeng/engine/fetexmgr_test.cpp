/*
 * Checks the texture manager against a small shape file built in memory, with images first and
 * their texture pages after them. An image's position selects a page by name, and registering the
 * image yields a descriptor that points into the file's own memory, so the file must outlive the
 * manager's use of it. Descriptors are shared and counted, and their group decides what a release
 * or a purge does to them. The remaining cases cover files cut short, a full table, and a
 * descriptor resolved only when its file can be loaded.
 */
#include "cmn/src/feeng/engine/fetexmgr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/feobj.h"
#include "cmn/src/feeng/feres.h"
#include "core/mem.h"
#include "core/shape.h"
#include "tests/cmn/fakeloader.h"
#include "tests/support/fe/feart.h"
#include "tests/support/ramclass.h"
#include "tools/lib/shapewriter.h"

namespace {

// The order here fixes the indexes passed to FETEXMGR_registerTexture: ball 0, flag 1, negx 2,
// then the pages XX00 and XX17 at 3 and 4. The pages must come last, since the upload stops at the
// first one and the cut-file test relies on them lying behind the images.
std::vector<uint8_t> artFile() {
    SHAPEFILEDESC f;
    f.shapes = {FEART_image("ball", "menu.ssh,0,3", 16, 32, 40, 24), FEART_image("flag", "menu.ssh,1,3", 300, 520, 64, 48),
                FEART_image("negx", "menu.ssh,2,3", -4, 0, 8, 8), FEART_page("XX00"), FEART_page("XX17")};
    std::vector<uint8_t> out;
    EXPECT_EQ(SHAPEWRITER_build(f, out), 1);
    return out;
}

class Texmgr : public testing::Test {
protected:
    void *art = nullptr;
    void SetUp() override {
        TESTRAM_init();
        FEENGINE_setIngame(0);
        FERES_init(220160, "data\\cmn\\fe\\", "data\\feart\\", "user\\");
        FERES_initFEMemory(512000);
        FETEXMGR_init(8);
        const std::vector<uint8_t> bytes = artFile();
        // A writable copy, because registering an image clears words inside its page.
        art = MEM_alloc("art", static_cast<int32_t>(bytes.size()), 0);
        std::memcpy(art, bytes.data(), bytes.size());
    }
    void TearDown() override {
        // The manager goes first, as its descriptors hold pointers into art.
        FETEXMGR_purge();
        MEM_free(art);
        FERES_exit();
        FERES_setLoadfunc(0, nullptr);
    }
};

// Pages are 256 by 256 in a grid eight wide, numbered row by row. For 300,520 the column is 300 /
// 256 = 1 and the row 520 / 256 = 2, so the page is 2 * 8 + 1 = 17. The last one, at 2047,2047, is
// 7 * 8 + 7 = 63. Negative positions are refused.
TEST(TexturePages, PositionsNameTheirPage) {
    const struct {
        int32_t x, y;
        const char *name;
    } cases[] = {{0, 0, "XX00"}, {255, 255, "XX00"}, {256, 0, "XX01"}, {300, 520, "XX17"},
                 {2047, 2047, "XX63"}, {-1, 0, nullptr}, {0, -256, nullptr}};
    for (const auto &c : cases) {
        char name[8] = {};
        EXPECT_EQ(FETEXMGR_pageName(c.x, c.y, name), c.name != nullptr) << c.x << "," << c.y;
        if (c.name) { EXPECT_STREQ(name, c.name); }
    }
}

TEST_F(Texmgr, ImagesAreSharedAndPlacedOnTheirPage) {
    FETEXDESC *a = FETEXMGR_registerTexture("menu.ssh", art, FE_ID("flag"), 1, 1);
    FETEXDESC *b = FETEXMGR_registerTexture("menu.ssh", art, FE_ID("flag"), 1, 1);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->uses, 2u);
    EXPECT_EQ(a->page, SHAPE_locatez(art, "XX17"));
    // The offset within the page: 300 - 256 = 44 across and 520 - 512 = 8 down.
    EXPECT_EQ(a->pageX, 44);
    EXPECT_EQ(a->pageY, 8);
    EXPECT_EQ(FETEXMGR_getTextureWidth(a), 64);
    EXPECT_EQ(FETEXMGR_getTextureHeight(a), 48);
    EXPECT_EQ(a->page->reserved, 0u) << "the page's words at 8 and 10 are cleared";
    // The lookup ignores the directory and the letter case of the file name.
    EXPECT_EQ(FETEXMGR_getDescriptor("art\\MENU.SSH", FE_ID("flag")), a);
    EXPECT_EQ(FETEXMGR_getDescriptor("menu.ssh", FE_ID("ball")), nullptr);

    FETEXMGR_purgeTexture(a);
    FETEXMGR_purgeTexture(b);
    EXPECT_EQ(a->uses, 0u);
    EXPECT_EQ(FETEXMGR_getDescriptor("menu.ssh", FE_ID("flag")), a) << "released, still known";

    // A page image, a negative position and a bad index.
    EXPECT_EQ(FETEXMGR_registerTexture("menu.ssh", art, FE_ID("XX00"), 3, 1), nullptr);
    // A negative position names no page, yet the image still gets a descriptor, with a null page.
    // Callers therefore can't take a non-null descriptor as proof of a page.
    FETEXDESC *neg = FETEXMGR_registerTexture("menu.ssh", art, FE_ID("negx"), 2, 1);
    ASSERT_NE(neg, nullptr);
    EXPECT_EQ(neg->page, nullptr);
    // The file has five shapes, so index 9 is out of range even though the ID exists.
    EXPECT_EQ(FETEXMGR_registerTexture("menu.ssh", art, FE_ID("ball"), 9, 1), nullptr);
}

TEST_F(Texmgr, AnImageWhoseCommentLiesPastTheFileIsRefused) {
    // The file cut inside the comment chained to "negx".
    const SHAPE *negx = SHAPE_pointer(art, 2);
    ASSERT_NE(negx, nullptr);
    const int32_t next = SHAPE_nextoffset(negx);
    ASSERT_GT(next, 0);
    // The offset in the file at which negx's comment begins. Keeping 4 bytes more leaves the start
    // of the comment but not its whole.
    const int32_t cut = static_cast<int32_t>(reinterpret_cast<const uint8_t *>(negx) + next - static_cast<uint8_t *>(art));
    void *cutFile = MEM_alloc("cut", cut + 4, 0);
    ASSERT_NE(cutFile, nullptr);
    std::memcpy(cutFile, art, static_cast<size_t>(cut + 4));
    EXPECT_EQ(FETEXMGR_registerTexture("menu.ssh", cutFile, FE_ID("negx"), 2, 1), nullptr);
    EXPECT_EQ(FETEXMGR_registerTexture("menu.ssh", cutFile, FE_ID("ball"), 0, 1), nullptr) << "its page lies past the cut";
    MEM_free(cutFile);

    // A file shorter than its header.
    void *stub = MEM_alloc("stub", 10, 0);
    ASSERT_NE(stub, nullptr);
    std::memcpy(stub, art, 10);
    EXPECT_EQ(FETEXMGR_registerTexture("menu.ssh", stub, FE_ID("flag"), 1, 1), nullptr);
    MEM_free(stub);
}

TEST_F(Texmgr, GroupsDecideWhatReleaseAndPurgeDo) {
    // The last argument is the group. Group 0 is permanent and ignores releases; group 1 can be
    // dropped as a whole by FETEXMGR_purgeTextureGroup.
    FETEXDESC *global = FETEXMGR_registerTexture("menu.ssh", art, FE_ID("ball"), 0, 0);
    FETEXDESC *screen = FETEXMGR_registerTexture("menu.ssh", art, FE_ID("flag"), 1, 1);
    ASSERT_TRUE(global && screen);
    FETEXMGR_purgeTexture(global);
    EXPECT_EQ(global->uses, 1u) << "permanent images keep their count";
    FETEXMGR_purgeTextureGroup(1);
    EXPECT_EQ(FETEXMGR_getDescriptor("menu.ssh", FE_ID("flag")), nullptr);
    EXPECT_EQ(FETEXMGR_getDescriptor("menu.ssh", FE_ID("ball")), global);

    FETEXDESC *out[4] = {};
    // Images already known are reused, so out[0] is the permanent ball. The flag's descriptor was
    // purged with group 1 and is made anew by the upload, which is why the release below removes
    // it at once instead of keeping it with a count of 0.
    EXPECT_EQ(FETEXMGR_uploadShapeFile("menu.ssh", art, out), 3);  // up to the first page
    EXPECT_EQ(out[0], global);
    const int32_t before = FETEXMGR_inUse();
    FETEXMGR_purgeTexture(out[1]);  // uploaded: gone at release
    EXPECT_EQ(FETEXMGR_inUse(), before - 1);
}

TEST_F(Texmgr, AFullTableRefusesAndUpdateResolvesAgainstAFileLoadedLater) {
    // A table with room for a single descriptor, so the second image has nowhere to go.
    FETEXMGR_init(1);
    ASSERT_NE(FETEXMGR_registerTexture("menu.ssh", art, FE_ID("ball"), 0, 1), nullptr);
    EXPECT_EQ(FETEXMGR_registerTexture("menu.ssh", art, FE_ID("flag"), 1, 1), nullptr);

    // A descriptor not yet resolved finds its image in the file once it can
    // be loaded.
    FETEXDESC *d = FETEXMGR_getDescriptor("menu.ssh", FE_ID("ball"));
    // Puts the descriptor back into the unresolved state by hand, so that FETEXMGR_update has
    // something to resolve.
    d->flags &= ~FETEX_RESOLVED;
    d->page = nullptr;
    const std::vector<uint8_t> bytes = artFile();
    // The key joins the art path given to FERES_init with the descriptor's file name, the path
    // under which the loader will be asked for it.
    FAKELOADER_files()["data\\feart\\menu.ssh"] = bytes;
    FERES_setLoadfunc(0, FAKELOADER_load);
    FETEXMGR_update();
    EXPECT_TRUE(d->flags & FETEX_RESOLVED);
    ASSERT_NE(d->page, nullptr);
    EXPECT_EQ(d->width, 2);
    EXPECT_EQ(d->height, 2);
    EXPECT_EQ(d->page->reserved, 0u);
}

}  // namespace
