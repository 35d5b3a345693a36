// The clock and score box: the time text and its offset, the scores' last
// two digits and right edge, and nothing built or stored while hidden.
#include "cmn/src/rm/rmclock.h"

#include <cstring>
#include <string>

#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/rm/rm.h"
#include "cmn/src/rm/rmfont.h"
#include "cmn/src/tm/teaminfo.h"
#include "cmn/src/wv/wvworld.h"
#include "tests/cmn/rm/rmfixture.h"
#include "tests/cmn/rm/rmtextrec.h"
#include "tools/lib/fontwriter.h"

namespace {

class RmClock : public rmtest::Fixture {
protected:
    void SetUp() override {
        rmtest::Fixture::SetUp();
        for (FETEAMINFO &f : FEteaminfo) f = FETEAMINFO{};
        home = VZDBTEAM{};
        away = VZDBTEAM{};
        const char16_t h[] = u"Harbour", a[] = u"Ashford Vale Wanderers United Athletic Club";  // 43
        std::memcpy(home.longName, h, sizeof h);
        std::memcpy(away.longName, a, sizeof away.longName);  // fills the field, no end
        FEteaminfo[0].team = &home;
        FEteaminfo[1].team = &away;
        gWVWorld.overlay = {};
        gWVWorld.overlay.bShowClock = 1;
        RMFONT_init();
        RMFONT_loadFont(nullptr, 0);
        RMFONTBUFFER_init();
    }
    void TearDown() override {
        RMCLOCK_purge();
        RMFONTBUFFER_init();
        RMFONT_purge();
        for (FETEAMINFO &f : FEteaminfo) f = FETEAMINFO{};
    }
    // One frame: store, then the deferred pass.
    std::vector<TEXTDRAWN> frame() {
        TextRecorder::drawn().clear();
        RMFONTBUFFER_startBuffering();
        RMCLOCK_render();
        RMFONTBUFFER_render();
        return TextRecorder::drawn();
    }
    VZDBTEAM home, away;
};

TEST_F(RmClock, TimeTextsAndTheirOffsets) {
    TextRecorder rec;
    RMCLOCK_init();
    const float *safe = RM_getTitleSafe();
    const int32_t sx = static_cast<int32_t>(safe[0]), sy = static_cast<int32_t>(safe[1]);
    static const struct {
        int32_t seconds;
        const char *text;
        int32_t offset;
    } cases[] = {{0, "0:00", 11}, {59, "0:59", 11}, {61, "1:01", 11}, {600, "10:00", 5},
                 {5999, "99:59", 5}, {6000, "100:00", 2}, {-5, "0:00", 11}};
    for (const auto &c : cases) {
        gWVWorld.overlay.nClockSeconds = c.seconds;
        const std::vector<TEXTDRAWN> d = frame();
        EXPECT_STREQ(gClockText, c.text) << c.seconds;
        EXPECT_EQ(gExtraSpace, c.offset) << c.seconds;
        ASSERT_EQ(d.size(), 5u);
        // The time first, white, at the time position plus the offset.
        EXPECT_EQ(d[0].text, c.text);
        EXPECT_EQ(d[0].x, static_cast<float>(sx + 93 + c.offset)) << c.seconds;
        EXPECT_EQ(d[0].y, static_cast<float>(sy + 13));
        EXPECT_EQ(d[0].colour, 0xFFFFFFFFu);
    }
    // The three forms end within two pixels of each other in the built-in
    // font.
    const int32_t ends[] = {11 + RMFONT_getWidthA(0, "0:00"), 5 + RMFONT_getWidthA(0, "10:00"),
                            2 + RMFONT_getWidthA(0, "100:00")};
    for (int32_t e : ends) EXPECT_NEAR(e, ends[0], 3);
}

TEST_F(RmClock, ScoresShowTheirLastTwoDigitsRightAligned) {
    TextRecorder rec;
    RMCLOCK_init();
    const int32_t sx = static_cast<int32_t>(RM_getTitleSafe()[0]), sy = static_cast<int32_t>(RM_getTitleSafe()[1]);
    static const struct {
        int32_t goals;
        const char *text;
    } cases[] = {{0, "0"}, {7, "7"}, {12, "12"}, {112, "12"}, {100, "0"}};
    for (const auto &c : cases) {
        gWVWorld.overlay.side[0].nGoals = c.goals;
        gWVWorld.overlay.side[1].nGoals = c.goals;
        const std::vector<TEXTDRAWN> d = frame();
        ASSERT_EQ(d.size(), 5u);
        EXPECT_STREQ(gHomeTeamScore, c.text) << c.goals;
        EXPECT_STREQ(gAwayTeamScore, c.text) << c.goals;
        for (int32_t side = 0; side < 2; ++side) {
            const TEXTDRAWN &s = d[3 + side];
            EXPECT_EQ(s.text, c.text) << c.goals;
            EXPECT_EQ(s.x + static_cast<float>(RMFONT_getWidthA(0, c.text)), static_cast<float>(sx + 87)) << c.goals;
            EXPECT_EQ(s.y, static_cast<float>(sy + (side ? 23 : 4)));
            EXPECT_EQ(s.colour, 0xFF000000u);
        }
    }
    // The names, black, left-aligned at sx + 10; a short one whole, a long
    // one (here filling its record's field) cut, its trailing spaces
    // dropped, to the longest start that ends before the widest score's
    // left edge, so that the two never overlap.
    const std::vector<TEXTDRAWN> d = frame();
    EXPECT_EQ(d[1].text, "Harbour");
    EXPECT_EQ(d[1].x, static_cast<float>(sx + 10));
    EXPECT_EQ(d[1].y, static_cast<float>(sy + 4));
    const std::string full = "Ashford Vale Wanderers United Athletic Club";
    ASSERT_FALSE(d[2].text.empty());
    EXPECT_EQ(full.rfind(d[2].text, 0), 0u) << d[2].text;
    EXPECT_NE(d[2].text.back(), ' ') << "no trailing space";
    size_t next = d[2].text.size();
    while (full[next] == ' ') ++next;
    EXPECT_GT(RMFONT_getWidthA(0, full.substr(0, next + 1).c_str()) + sx + 10, sx + 87 - RMFONT_getWidthA(0, "88") - 3)
        << "the longest that fits";
    EXPECT_LE(RMFONT_getWidthA(0, d[2].text.c_str()) + sx + 10, sx + 87 - RMFONT_getWidthA(0, "88") - 3);
    EXPECT_EQ(d[2].y, static_cast<float>(sy + 23));
    EXPECT_EQ(d[2].colour, 0xFF000000u);
}

TEST_F(RmClock, AHiddenClockBuildsAndStoresNothing) {
    TextRecorder rec;
    RMCLOCK_init();
    gWVWorld.overlay.bShowClock = 0;
    gWVWorld.overlay.nClockSeconds = 75;
    EXPECT_TRUE(frame().empty());
    EXPECT_EQ(gInitializedTeamNameLists, 0);
    EXPECT_EQ(gLastTimeUpdate, -1);
    gWVWorld.overlay.bShowClock = 1;
    EXPECT_EQ(frame().size(), 5u);
    EXPECT_EQ(gInitializedTeamNameLists, 1);
    EXPECT_STREQ(gClockText, "1:15");
    // Without a font in slot 0 there is nothing to build the lists with.
    RMFONT_removeFont(0);
    EXPECT_TRUE(frame().empty());
}

// A built text replays with the font it was built with: when slot 0 gets
// another font (the old one may be freed), every list is built again.
TEST_F(RmClock, ListsFollowSlotZerosFont) {
    TextRecorder rec;
    std::vector<uint8_t> bytes;
    ASSERT_EQ(FONTWRITER_build(FONTWRITER_standard(), bytes), 1);
    rmtest::writeFile("data/clock.sfn", std::string(bytes.begin(), bytes.end()));
    RMCLOCK_init();
    for (const TEXTDRAWN &d : frame()) EXPECT_EQ(d.font, RMFONT_getFontHandle(RMFONT_EMBEDDED)) << d.text;
    RMFONT_loadFont("data\\clock.sfn", 0);
    const FONT *file = RMFONT_getFontHandle(0);
    ASSERT_NE(file, RMFONT_getFontHandle(RMFONT_EMBEDDED));
    const std::vector<TEXTDRAWN> d = frame();
    ASSERT_EQ(d.size(), 5u);
    for (const TEXTDRAWN &t : d) EXPECT_EQ(t.font, file) << t.text;
    EXPECT_EQ(d[1].text, "Harbour");
}

}  // namespace
