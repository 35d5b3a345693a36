// The picture widget: its texture table, image choice, deferred move,
// stretching and the flag scene.
#include <gtest/gtest.h>

#include "cmn/src/feeng/objects/feobjects.h"
#include "core/shape.h"
#include "platform/dmac/dmac.h"
#include "ps2/src/fe/fe3d.h"
#include "tests/support/fe/fewidgets.h"

namespace {

class Picture : public testing::Test {
protected:
    FESCREENREC *screen = nullptr;
    void SetUp() override { screen = FEWT_start(); }
    void TearDown() override { FEWT_stop(); }
    // Prepares a picture at (10, 20) with one table entry. The table has to be sized before entry
    // 0 is written. Init is left to the tests, so they can set flags first or fill the table by
    // other messages.
    FEOBJ_PICTURE *picture(FEOBJID id, uint32_t shape = FE_ID("PICA"), float w = 100, float h = 50) {
        auto *p = FEWT_add<FEOBJ_PICTURE>(screen, 0, id, 10, 20, w, h);
        std::snprintf(p->shapeFile, sizeof p->shapeFile, "pict.ssh");
        FEOPICT_setNumTextures(&p->h, 1);
        p->table[0].id = shape;
        return p;
    }
};

// The plain draw uses the image's own 32 x 32; with the flags2 bit set, the second one fills the
// widget's 100 x 50. Both quads are read from one log, in order. Message 260 must also clear the
// table pointer.
TEST_F(Picture, InitBindsTheLayoutShapeAndDrawsAtItsSizeOrStretched) {
    FEOBJ_PICTURE *p = picture(FE_ID("PIC1"));
    FEOBJ_sendMessage(&p->h, 259, 0, 0);
    ASSERT_NE(p->table[0].texture, nullptr);
    EXPECT_EQ(p->table[0].number, 0);
    CALLLOG_clear();
    FEOBJ_sendMessage(&p->h, 262, 0, 0);
    p->h.flags2 |= 0x40;
    FEOBJ_sendMessage(&p->h, 283, 0, 0);
    EXPECT_EQ(FEWT_quads(), (std::vector<FEWTQUAD>{{10, 20, 32, 32}, {10, 20, 100, 50}}));
    FEOBJ_sendMessage(&p->h, 260, 0, 0);
    EXPECT_EQ(p->table, nullptr);
}

// With this id, init replaces the single layout entry by all four shapes of the file. 700 chooses
// by shape id, 701 by number, and 702 and 703 step forward and back.
TEST_F(Picture, TitlTakesEveryShapeAndStepsWrapByShapeNumber) {
    FEOBJ_PICTURE *p = picture(FE_ID("TITL"));
    FEOBJ_sendMessage(&p->h, 259, 0, 0);
    ASSERT_EQ(p->count, 4);
    EXPECT_EQ(p->table[3].id, FE_ID("PICD"));
    // The steps run on one picture, so each starts where the last one ended: forward from 3 wraps
    // to 0 and back from 0 wraps to 3. An unknown id sets current to 4, equal to the count, which
    // means no entry.
    const struct {
        int32_t message;
        uint32_t p2;
        int16_t current;
    } steps[] = {
        {700, FE_ID("PICD"), 3}, {702, 0, 0}, {703, 0, 3}, {703, 0, 2}, {701, 1, 1},
        {700, FE_ID("none"), 4}, {701, 9, 4},
    };
    for (const auto &s : steps) {
        FEOBJ_sendMessage(&p->h, s.message, 0, s.p2);
        EXPECT_EQ(p->current, s.current) << s.message;
    }
    CALLLOG_clear();
    FEOBJ_sendMessage(&p->h, 262, 0, 0);  // no entry chosen: nothing drawn
    EXPECT_TRUE(FEWT_quads().empty());
    // The log is not cleared before this draw, so the single quad also confirms that the draw
    // without an entry added nothing.
    FEOBJ_sendMessage(&p->h, 700, 0, FE_ID("PICD"));
    FEOBJ_sendMessage(&p->h, 262, 0, 0);
    EXPECT_EQ(FEWT_quads(), (std::vector<FEWTQUAD>{{10, 20, 33, 32}}));
}

// The table is given 8 entries because the language decides the entry and not the other way round:
// language 0 takes entry 6 and language 5 takes entry 7. Languages 8 and 13 both fall back to
// entry 0. The choice is made while drawing, so a changed option shows at the next draw.
TEST_F(Picture, LanguagePicturesPickTheirEntry) {
    FEOBJ_PICTURE *p = picture(FE_ID("LANG"));
    FEOBJ_sendMessage(&p->h, 706, 0, 8);
    p->flags |= FEOPICT_LANGUAGE;
    const struct {
        int8_t language;
        int16_t entry;
    } cases[] = {{0, 6}, {1, 0}, {2, 1}, {5, 7}, {7, 5}, {8, 0}, {13, 0}};
    for (const auto &c : cases) {
        OPTIONS_getCurrActiveOptions()->TextLanguage = c.language;
        FEOBJ_sendMessage(&p->h, 262, 0, 0);
        EXPECT_EQ(p->current, c.entry) << int(c.language);
    }
}

TEST_F(Picture, TableSizeAndHandedTextures) {
    FEOBJ_PICTURE *p = picture(FE_ID("HAND"));
    for (uint32_t count : {0u, 0xFFFFu /* -1 */}) {
        FEOBJ_sendMessage(&p->h, 706, 0, count);
        EXPECT_EQ(p->count, 1) << "a count below 1 holds one entry";
        EXPECT_NE(p->table, nullptr);
    }
    FEOBJ_sendMessage(&p->h, 706, 0, 3);
    FETEXDESC *d = FETEXMGR_getDescriptor("pict.ssh", FE_ID("PICB"));
    ASSERT_NE(d, nullptr);
    // Handing over a descriptor fills in the entry's id and number as well, so entry 2 can be
    // chosen by number and drawn without init having run.
    FEOBJ_sendMessage(&p->h, 705, FE_WORD(d), 2);
    FEOBJ_sendMessage(&p->h, 705, FE_WORD(d), 7);  // past the table: ignored
    EXPECT_EQ(p->table[2].id, FE_ID("PICB"));
    EXPECT_EQ(p->table[2].number, 2);
    FEOBJ_sendMessage(&p->h, 701, 0, 2);
    CALLLOG_clear();
    FEOBJ_sendMessage(&p->h, 262, 0, 0);
    EXPECT_EQ(FEWT_quads().size(), 1u);

    // A local image: the picture owns its descriptor.
    SHAPE image{};
    image.w = 24;
    image.h = 12;
    // The descriptor takes its size from the image and goes into entry 0. Its number is -1 because
    // it comes from no shape file.
    FEOPICT_setLocalTexture(&p->h, &image);
    EXPECT_TRUE(p->flags & FEOPICT_LOCALTEX);
    EXPECT_EQ(p->table[0].texture->width, 24);
    EXPECT_EQ(p->table[0].number, -1);
    FEOBJ_sendMessage(&p->h, 260, 0, 0);
}

// 276 only stores the new x, y and z. The picture stays at x = 10 until a draw applies the last
// stored place, and the flag is then cleared so that later draws do not apply it again.
TEST_F(Picture, MoveWaitsForTheNextDrawAndTheLatestWins) {
    FEOBJ_PICTURE *p = picture(FE_ID("MOVE"));
    FEOBJ_sendMessage(&p->h, 259, 0, 0);
    const float first[3] = {50, 60, 1}, second[3] = {70, 80, 2};
    FEOBJ_sendMessage(&p->h, 276, FE_WORD(first), 0);
    EXPECT_EQ(p->h.x, 10);
    FEOBJ_sendMessage(&p->h, 276, FE_WORD(second), 0);
    CALLLOG_clear();
    FEOBJ_sendMessage(&p->h, 262, 0, 0);
    EXPECT_EQ(FEWT_quads(), (std::vector<FEWTQUAD>{{70, 80, 32, 32}}));
    EXPECT_EQ(p->h.z, 2);
    EXPECT_FALSE(p->flags & FEOPICT_MOVE);
}

TEST_F(Picture, FlagSceneIsBuiltRenderedMovedAndPurged) {
    FEOBJ_PICTURE *p = picture(FE_ID("FLAG"));
    // The flag is set before init because init is what builds the scene.
    p->flags |= FEOPICT_FLAG3D;
    p->h.alpha = 0.5f;
    FEOBJ_sendMessage(&p->h, 259, 0, 0);
    FE3DSCENE *s = p->scene;
    ASSERT_NE(s, nullptr);
    // The viewport around the picture's rectangle, in the middle of the
    // 4096 x 4096 drawing space that the 640 x 448 screen occupies.
    EXPECT_EQ(s->viewCentre[0], 1728 + 50 + 10);
    EXPECT_EQ(s->viewCentre[1], 1824 + 25 + 20);
    EXPECT_EQ(s->cameraPosition[2], -150);
    EXPECT_EQ(s->camera[14], 150);
    ASSERT_NE(s->lights, nullptr);
    ASSERT_NE(s->lights->next, nullptr);
    EXPECT_EQ(s->lights->type, FE3DLIGHT_DIRECTIONAL);
    EXPECT_FLOAT_EQ(s->lights->intensity, 0.4f);
    EXPECT_EQ(s->lights->next->type, FE3DLIGHT_AMBIENT);
    EXPECT_FLOAT_EQ(s->lights->next->intensity, 0.35f);
    ASSERT_NE(s->objects, nullptr);
    // The scene lists its objects by their common type, so the cast holds only while the flag is
    // the first object in the list.
    const auto *flag = reinterpret_cast<const FE3DFLAG *>(s->objects);
    EXPECT_EQ(flag->columns, 18);
    EXPECT_EQ(flag->rows, 12);
    EXPECT_FLOAT_EQ(flag->rotation[0], -0.03490658f);
    EXPECT_FLOAT_EQ(flag->amplitude, 0.08f);
    // A draw hands the picture's texture and alpha to the flag and sends
    // its packet instead of drawing a quad.
    DMAC_reset();
    CALLLOG_clear();
    FEOBJ_sendMessage(&p->h, 262, 0, 0);
    EXPECT_TRUE(FEWT_quads().empty());
    EXPECT_EQ(flag->texture, p->table[0].texture);
    EXPECT_EQ(flag->alpha, 0.5f);
    ASSERT_EQ(DMAC_transfercount(), 1);
    EXPECT_EQ(DMAC_transfer(0).channel, DMAC_VIF1);
    // 263 carries a changed position into the scene. The fraction is cut off, so 200.7 counts as
    // 200 and the centre becomes 1978.
    p->h.x = 200.7f;
    FEOBJ_sendMessage(&p->h, 263, 0, 0);
    EXPECT_EQ(s->viewCentre[0], 1728 + 50 + 200);
    // The scene goes with the picture, so s and flag must not be read after this message.
    FEOBJ_sendMessage(&p->h, 260, 0, 0);
    EXPECT_EQ(p->scene, nullptr);
}

}  // namespace
