// The tree widget: scroll limits by column, the eased scroll move and its
// refusal of a second move, leg scores, names and their colour commands.
#include "cmn/src/feeng/objects/feotree.h"

#include <gtest/gtest.h>

#include "core/thread.h"
#include "tests/support/fe/fewidgets.h"

namespace {

class Tree : public testing::Test {
protected:
    FESCREENREC *screen = nullptr;
    void SetUp() override {
        screen = FEWT_start();
        ticks = 1000;
    }
    void TearDown() override { FEWT_stop(); }
    // Cells 128 x 32 with gaps 32 and 16 (pitches 160 and 48), an object one
    // column wide and four rows high, the tie image "PICA" when asked for,
    // columns of the given tie counts; the tree is columns x 8 rows.
    FEOBJ_TREE *tree(const std::vector<int> &columns, bool image = true) {
        auto *t = FEWT_add<FEOBJ_TREE>(screen, 17, FE_ID("TREE"), 10, 20, 160, 192);
        std::snprintf(t->shapeFile, sizeof t->shapeFile, "pict.ssh");
        if (image) t->ids[2] = FE_ID("PICA");
        t->cellWidth = 128;
        t->cellHeight = 32;
        t->gapX = 32;
        t->gapY = 16;
        t->awayName[1] = 16;
        t->homeScore[0] = t->awayScore[0] = 100;
        t->awayScore[1] = 16;
        t->scoreWidth = 40;
        FEOBJ_sendMessage(&t->h, 259, 0, 0);
        for (int ties : columns) {
            FEOTREEGROUP *g = FEOTREE_addGroup(&t->groups);
            for (int i = 0; i < ties; ++i) {
                FEOTREEBRACKET *b = FEOTREE_addBracket(g);
                FEOTREE_setHomeTeam(b, FEWT_u16(u"H"), nullptr, 0, 1, 0, 0);
                FEOTREE_setAwayTeam(b, FEWT_u16(u"A"), nullptr, 0, 2, 0, 0);
                FEOTREE_setNumLegs(&b->home, 1);
                FEOTREE_setNumLegs(&b->away, 1);
            }
        }
        FEOTREE_setTreeDimension(&t->h, static_cast<int32_t>(columns.size()), 8);
        return t;
    }
    // Runs the tree's ticks at tick now.
    static void tickAt(FEOBJ_TREE *t, int32_t now) {
        ticks = now;
        FEOBJ_sendMessage(&t->h, 263, 0, 0);
    }
    // One scroll by buttons, run to its end.
    static void press(FEOBJ_TREE *t, uint32_t buttons) {
        FEOBJ_sendMessage(&t->h, 1804, 0, buttons);
        tickAt(t, ticks + 21);
    }
    static std::vector<std::string> sounds() { return CALLLOGVIEW_calls("FEOSND_play"); }
    static std::string sound(int id) {
        return "FEOSND_play(" + std::to_string(FE_ID("TREE")) + "," + std::to_string(id) + ",2)";
    }
};

TEST_F(Tree, ColumnsScrollToTheirLastFullViewOrStayCentred) {
    FEOBJ_TREE *t = tree({8, 2});
    EXPECT_EQ(FEOTREE_getTreeMatrixH(&t->h), 160);
    EXPECT_EQ(FEOTREE_getTreeMatrixV(&t->h), 48);
    FEOBJ_sendMessage(&t->h, 1801, 0, 0);
    EXPECT_EQ(t->scrollY, 0);
    // Eight ties are 384 high: the view of 192 stops at 192.
    for (float expected : {48.0f, 96.0f, 144.0f, 192.0f, 192.0f}) {
        press(t, FEBTN_DOWN);
        EXPECT_EQ(t->scrollY, expected);
    }
    CALLLOG_clear();
    press(t, FEBTN_DOWN);
    EXPECT_EQ(sounds(), (std::vector<std::string>{sound(9)}));
    // The second column's two ties fit: centred, and down does not move.
    FEOBJ_sendMessage(&t->h, 1800, 0, 160);
    FEOBJ_sendMessage(&t->h, 1801, 0, 0);
    EXPECT_EQ(t->scrollX, 160);
    EXPECT_EQ(t->scrollY, 96);
    press(t, FEBTN_DOWN);
    press(t, FEBTN_UP);
    EXPECT_EQ(t->scrollY, 96);
    CALLLOG_clear();
    FEOBJ_sendMessage(&t->h, 262, 0, 0);
    // Ties of the second column at 20 + 144 - 96 and 48 below; the first
    // column's are off to the left.
    EXPECT_EQ(FEWT_quads(), (std::vector<FEWTQUAD>{{10, 68, 32, 32}, {10, 116, 32, 32}}));
}

TEST_F(Tree, ScrollMovesEaseOverTwentyTicksAndRefuseASecondMove) {
    FEOBJ_TREE *t = tree({8, 2, 1});
    CALLLOG_clear();
    FEOBJ_sendMessage(&t->h, 1804, 0, FEBTN_RIGHT);
    // The new column's centred place starts a vertical move as well.
    EXPECT_EQ(sounds(), (std::vector<std::string>{sound(7), sound(7)}));
    const struct {
        int32_t at;
        float x, y;
    } samples[] = {{1000, 0, 0}, {1010, 116, 69.6f}, {1020, 160, 96}};
    for (const auto &s : samples) {
        tickAt(t, s.at);
        EXPECT_NEAR(t->scrollX, s.x, 1e-3) << s.at;
        EXPECT_NEAR(t->scrollY, s.y, 1e-3) << s.at;
        if (s.at == 1010) {
            CALLLOG_clear();
            FEOBJ_sendMessage(&t->h, 1804, 0, FEBTN_RIGHT);
            EXPECT_TRUE(sounds().empty());
        }
    }
    tickAt(t, 1021);
    EXPECT_EQ(t->scrollX, 160);
    press(t, FEBTN_RIGHT);
    EXPECT_EQ(t->scrollX, 320);
    // Past the last column, and left of the first: sound 9, no move.
    CALLLOG_clear();
    press(t, FEBTN_RIGHT);
    EXPECT_EQ(t->scrollX, 320);
    EXPECT_EQ(sounds(), (std::vector<std::string>{sound(9)}));
    press(t, FEBTN_LEFT);
    press(t, FEBTN_LEFT);
    CALLLOG_clear();
    press(t, FEBTN_LEFT);
    EXPECT_EQ(t->scrollX, 0);
    EXPECT_EQ(sounds(), (std::vector<std::string>{sound(9)}));
}

TEST_F(Tree, TiesShowLegScoresNamesAndTheirColours) {
    FEOBJ_TREE *t = tree({1});
    FEOTREEBRACKET *b = t->groups.first->first;
    const uint32_t home[3] = {1, 255, 2}, away[3] = {0, 3, 255};
    FEOTREE_setHomeTeam(b, FEWT_u16(u"{c5}Home"), home, 0, 1, 0, 0);
    FEOTREE_setAwayTeam(b, FEWT_u16(u"Away"), away, 2, 2, 2, 4);
    FEOTREE_setNumLegs(&b->home, 3);
    FEOTREE_setNumLegs(&b->away, 2);
    EXPECT_EQ(b->away.sideFlags, 2u);
    t->scrollY = 0;
    CALLLOG_clear();
    FEOBJ_sendMessage(&t->h, 262, 0, 0);
    // The tie at 20 + (384 - 48) / 2; scores centred on 10 + 110, + 20, + 40.
    const int y = 20 + 168;
    const auto at = [](float centre, const char16_t *s) { return static_cast<int>(centre - FEWT_width(s) / 2 + 0.5f); };
    const std::vector<FEWTTEXT> expected = {
        {10, y, "Home"},
        {at(120, u"1"), y, "1"},
        {at(140, u"-"), y, "-"},
        {at(160, u"2"), y, "2"},
        {10, y + 16, "Away"},
        {at(120, u"0"), y + 16, "0"},
        {at(140, u"3"), y + 16, "3"},
        {at(140, u"3") + 24, y + 16, "4"},  // the extra number after the last score
    };
    EXPECT_EQ(FEWT_texts(), expected);
    const std::vector<std::string> calls = CALLLOGVIEW_calls("RMFONT_drawTextW(");
    const size_t quads = FEWT_quads().size();
    ASSERT_EQ(calls.size(), expected.size());
    // The colour word a text of colour index gets.
    const auto word = [](int32_t index) {
        CALLLOG_clear();
        FER_setTextColour(index);
        FER_drawText(FEWT_u16(u"r"), 0, 0);
        const std::string e = CALLLOGVIEW_calls("RMFONT_drawTextW(").at(0);
        return e.substr(e.find(',', e.find(',') + 1), 10);
    };
    EXPECT_NE(calls[0].find(word(5)), std::string::npos) << calls[0];  // the command's colour
    EXPECT_NE(calls[4].find(word(3)), std::string::npos) << calls[4];  // the name colour
    EXPECT_NE(calls[7].find(word(6)), std::string::npos) << calls[7];
    EXPECT_EQ(quads, 1u);

    // Both names beginning with a space hide the tie image.
    FEOTREE_setHomeTeam(b, FEWT_u16(u" "), nullptr, 0, 1, 0, 0);
    FEOTREE_setAwayTeam(b, FEWT_u16(u" "), nullptr, 0, 2, 0, 0);
    CALLLOG_clear();
    FEOBJ_sendMessage(&t->h, 262, 0, 0);
    EXPECT_TRUE(FEWT_quads().empty());
}

TEST_F(Tree, PitchesRoundingBelowOneStillSnap) {
    FEOBJ_TREE *t = tree({});
    t->cellWidth = 0.3f;
    t->gapX = 0.1f;
    t->cellHeight = 0.2f;
    t->gapY = 0.2f;
    FEOTREE_setTreeDimension(&t->h, 2000, 8);
    FEOBJ_sendMessage(&t->h, 1800, 0, 300);
    EXPECT_EQ(t->scrollX, 300);
    // No such column: four ties of 0.4 fit, centred on the tree of 3.2.
    FEOBJ_sendMessage(&t->h, 1801, 0, 7);
    EXPECT_EQ(t->scrollY, -94);
}

}  // namespace
