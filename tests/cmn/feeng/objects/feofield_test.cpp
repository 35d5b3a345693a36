// The formation field: markers at their absolute pitch places in the front
// end and in a match, the message while too few players are active, and the
// active count shared by every field.
#include <gtest/gtest.h>

#include "cmn/src/feeng/objects/feobjects.h"
#include "cmn/src/db/vzdbmanage.h"
#include "tests/cmn/db/dbfixture.h"
#include "tests/support/fe/fewidgets.h"
#include "tools/lib/demodb.h"

namespace {

class Field : public testing::Test {
protected:
    FESCREENREC *screen = nullptr;
    void SetUp() override {
        screen = FEWT_start();
        std::vector<std::u16string> strings(1247, u"x");
        strings[1246] = u"TOO FEW %s";
        FEWT_strings(strings);
    }
    void TearDown() override {
        FEENGINE_setIngame(0);
        FEWT_stop();
    }
    // A field whose marker is "PICD" (33 x 32: half sizes 16 and 16).
    FEOBJ_FIELD *field(FEOBJID id) {
        auto *f = FEWT_add<FEOBJ_FIELD>(screen, 15, id, 50, 60, 200, 100);
        std::snprintf(f->shapeFile, sizeof f->shapeFile, "pict.ssh");
        f->ids[1] = FE_ID("PICD");
        FEOBJ_sendMessage(&f->h, 259, 0, 0);
        return f;
    }
    // A line-up record: club 7, byte 2 the players shown plus one.
    static std::vector<uint8_t> lineup(uint8_t shown) {
        std::vector<uint8_t> r(288, 0);
        r[0] = 7;
        r[2] = shown;
        r[7] = 0x5A;
        return r;
    }
    static void formation(FEOBJ_FIELD *f, const std::vector<std::pair<int32_t, int32_t>> &places) {
        int32_t words[25] = {};
        for (size_t i = 0; i < places.size(); ++i) {
            words[2 * i] = places[i].first;
            words[2 * i + 1] = places[i].second;
        }
        FEOBJ_sendMessage(&f->h, 1510, FE_WORD(words), 0);
    }
};

TEST_F(Field, MarkersSitOnThePitchImageOrTheMessageShows) {
    const std::vector<std::pair<int32_t, int32_t>> eleven = {{0, 0},     {-2150, 3225}, {2150, -3225}, {0, 0},
                                                             {0, 0},     {0, 0},        {0, 0},        {0, 0},
                                                             {0, 0},     {0, 0},        {1075, 0}};
    const struct {
        int ingame;
        uint8_t shown;  // line-up byte 2
        std::vector<FEWTQUAD> first;  // the first markers drawn
        size_t markers;
    } cases[] = {
        // (0, 0) at 118 + 87.5 - 16, 132 + 113 - 16; the corners of the
        // 175 x 226 image at (118, 132).
        {0, 12, {{190, 229, 33, 32}, {102, 116, 33, 32}, {277, 342, 33, 32}}, 11},
        // In a match the 134 x 171 image at (251, 106).
        {1, 12, {{302, 176, 33, 32}, {235, 90, 33, 32}, {369, 261, 33, 32}}, 11},
        // More than 11 never reads past the formation's positions.
        {0, 200, {{190, 229, 33, 32}}, 11},
        {0, 7, {{190, 229, 33, 32}}, 6},
        {0, 6, {}, 0},
        {0, 0, {}, 0},
    };
    for (const auto &c : cases) {
        FEENGINE_setIngame(c.ingame);
        FEOBJ_FIELD *f = field(FE_ID("FLD1"));
        formation(f, eleven);
        const std::vector<uint8_t> r = lineup(c.shown);
        FEOBJ_sendMessage(&f->h, 1509, FE_WORD(r.data()), 0);
        EXPECT_EQ(f->lineupByte, 0x5A);
        CALLLOG_clear();
        FEOBJ_sendMessage(&f->h, 262, 0, 0);
        const std::vector<FEWTQUAD> quads = FEWT_quads();
        SCOPED_TRACE(testing::Message() << "ingame " << c.ingame << " byte " << int(c.shown));
        ASSERT_EQ(quads.size(), c.markers);
        for (size_t i = 0; i < c.first.size(); ++i) EXPECT_EQ(quads[i], c.first[i]) << i;
        const std::vector<FEWTTEXT> texts = FEWT_texts();
        if (c.markers) {
            EXPECT_TRUE(texts.empty());
        } else {
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_EQ(texts[0].text, "TOO FEW %s");  // a text, not a format
            EXPECT_EQ(texts[0].y, 110);  // y + height / 2
        }
        FEOBJ_sendMessage(&f->h, 260, 0, 0);
    }
}

TEST_F(Field, FieldsOfAScreenShareTheActiveCount) {
    FEOBJ_FIELD *a = field(FE_ID("FLDA"));
    FEOBJ_FIELD *b = field(FE_ID("FLDB"));
    formation(b, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}});
    const std::vector<uint8_t> r = lineup(8);
    FEOBJ_sendMessage(&a->h, 1509, FE_WORD(r.data()), 0);
    CALLLOG_clear();
    FEOBJ_sendMessage(&b->h, 262, 0, 0);
    EXPECT_EQ(FEWT_quads().size(), 7u);
    // A field's init starts the count again for all of them.
    FEOBJ_sendMessage(&b->h, 259, 0, 0);
    CALLLOG_clear();
    FEOBJ_sendMessage(&a->h, 262, 0, 0);
    EXPECT_TRUE(FEWT_quads().empty());
    EXPECT_EQ(FEWT_texts().size(), 1u);
    FEOBJ_sendMessage(&a->h, 260, 0, 0);
    FEOBJ_sendMessage(&b->h, 260, 0, 0);
}

// A line-up read from the demo database, as the squad screens hand it on:
// its count of placed starters less one (the goalkeeper) in markers.
TEST_F(Field, TheDatabaseLineupShowsItsStarters) {
    ASSERT_GT(VZDB_initDatabaseMemory(), 0);
    DBTEST_loadFormations(FORMWRITER_demo());
    std::vector<uint8_t> mainImage, stringImage;
    ASSERT_TRUE(DBTEST_bind(DEMODB_database(), mainImage, stringImage));
    VZDBMANAGE manage{};
    ASSERT_EQ(VZDB_readManage(&manage, 1318, 0), 1);
    ASSERT_EQ(manage.places, 11);
    FEOBJ_FIELD *f = field(FE_ID("FLD1"));
    formation(f, {});
    FEOBJ_sendMessage(&f->h, 1509, FE_WORD(&manage), 0);
    CALLLOG_clear();
    FEOBJ_sendMessage(&f->h, 262, 0, 0);
    EXPECT_EQ(FEWT_quads().size(), 10u);
    FEOBJ_sendMessage(&f->h, 260, 0, 0);
    DBTEST_unloadFormations();
    VZDB_purgeDatabaseMemory();
}

}  // namespace
