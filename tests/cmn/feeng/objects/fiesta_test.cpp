// The celebration effect: its widget's palettes, sprites re-entering with
// their overshoot and a new colour, levels applied at the next wrap, and
// kinds without colours or with too many.
#include "cmn/src/feeng/objects/fiesta.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "cmn/src/feeng/objects/feobjects.h"
#include "tests/support/fe/fewidgets.h"
#include "tools/lib/demofiesta.h"

namespace {

class Fiesta : public testing::Test {
protected:
    FESCREENREC *screen = nullptr;
    void SetUp() override {
        screen = FEWT_start();
        FAKELOADER_files()["data\\feart\\fiesta.big"] = DEMOFIESTA_big();
        std::srand(7);
        FIESTA_setViewport(0, 0, 640, 480);
    }
    void TearDown() override {
        FIESTA_purge();
        FEWT_stop();
    }
    static void palette(uint32_t mask, const std::vector<uint32_t> &colours, float variation = 0) {
        FIESTA_resetColours(mask);
        FIESTA_setAlpha(mask, 255);
        for (uint32_t c : colours) FIESTA_setColour(mask, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
        FIESTA_setColourVariation(mask, variation);
    }
    // Every sprite placed inside the screen, so that none is clipped away.
    static void onScreen() {
        for (int32_t i = 0; i < FIESTA_spriteCount(); ++i) {
            FIESTA_sprites()[i].x = static_cast<float>(i % 18 * 32);
            FIESTA_sprites()[i].y = static_cast<float>(i / 18 * 32);
        }
    }
};

TEST_F(Fiesta, WidgetRunsConfettiInItsPalette) {
    FEOBJECT *o = &FEWT_add<FEOBJ_RECT>(screen, 31, FE_ID("FIST"), 0, 0, 640, 480)->h;
    FEOBJ_sendMessage(o, 259, 0, 0);
    ASSERT_EQ(FIESTA_spriteCount(), 180);
    int32_t a = 0, r = 0, g = 0, b = 0;
    float v = 0;
    FIESTA_getColours(FIESTA_CONFETTIS, &a, &r, &g, &b, &v);
    EXPECT_EQ((std::vector<int32_t>{a, r, g, b}), (std::vector<int32_t>{35, 85, 205, 249}));
    EXPECT_FLOAT_EQ(v, 0.02f);
    const FIESTASPRITE *s = FIESTA_sprites();
    for (int32_t i = 0; i < 180; ++i) {
        EXPECT_EQ(s[i].kind, FIESTA_CONFETTI);
        EXPECT_EQ(s[i].colour >> 24, 35u) << i;
        ASSERT_NE(s[i].frames, nullptr);
        EXPECT_NE(s[i].frames[s[i].frame], nullptr) << i;  // every frame found in the archive
    }
    // The alpha is stored halved, into the colours already held.
    FIESTA_setAlpha(FIESTA_CONFETTIS, 100);
    FIESTA_forceColour();
    for (int32_t i = 0; i < 180; ++i) EXPECT_EQ(s[i].colour >> 24, 50u) << i;
    onScreen();
    CALLLOG_clear();
    FEOBJ_sendMessage(o, 262, 0, 0);
    const std::vector<FEWTQUAD> quads = FEWT_quads();
    ASSERT_EQ(quads.size(), 180u);
    EXPECT_EQ(quads[0].w, 32);
    EXPECT_EQ(quads[0].h, 32);
    // Messages beyond the widget's range reach nobody.
    EXPECT_EQ(FEOBJ_sendMessage(o, 1902, 0, 0), 0);
    FEOBJ_sendMessage(o, 260, 0, 0);
    EXPECT_EQ(FIESTA_spriteCount(), 0);
}

TEST_F(Fiesta, SpritesReEnterOppositeWithTheirOvershootAndANewColour) {
    palette(FIESTA_CONFETTIS, {0x102030, 0x405060, 0x708090});
    ASSERT_EQ(FIESTA_init(0, 1, 0), 1);
    FIESTASPRITE &s = FIESTA_sprites()[0];
    const std::set<uint32_t> colours = {0x7F102030u, 0x7F405060u, 0x7F708090u};
    const struct {
        float x, y, vx, vy;
        float wantX, wantY;
    } steps[] = {
        {100, 607, 0, 2, 100, -127},   // down past 480 + 128: back at -128 plus 1
        {100, -127, 0, -2, 100, 607},  // up past -128: back at 608 less 1
        {767, 50, 3, 0, -126, 50},     // right past 640 + 128
        {-127, 50, -3, 0, 766, 50},    // left past -128
        {300, 300, 1, 1, 301, 301},    // inside: no wrap, the colour stays
    };
    for (const auto &c : steps) {
        s.x = c.x;
        s.y = c.y;
        s.vx = c.vx;
        s.vy = c.vy;
        s.colour = 0x12345678u;
        FIESTA_tick(1);
        EXPECT_FLOAT_EQ(s.x, c.wantX);
        EXPECT_FLOAT_EQ(s.y, c.wantY);
        if (c.wantX == c.x + c.vx && c.wantY == c.y + c.vy) { EXPECT_EQ(s.colour, 0x12345678u); }
        else EXPECT_TRUE(colours.count(s.colour)) << std::hex << s.colour;
    }
}

TEST_F(Fiesta, LevelShowsTheFirstShareAtTheirNextWrap) {
    palette(FIESTA_CONFETTIS, {0xFFFFFF});
    FIESTA_init(0, 180, 0);
    FIESTA_setLevel(FIESTA_CONFETTIS, 0.5f);
    FIESTASPRITE *s = FIESTA_sprites();
    for (int32_t i = 0; i < 180; ++i) EXPECT_EQ(s[i].visible, 1);  // nothing changes before a wrap
    // Falling at least 1.5 a step, every sprite wraps within 600 steps.
    FIESTA_tick(600);
    for (int32_t i = 0; i < 180; ++i) {
        EXPECT_EQ(s[i].visible, i < 90 ? 1 : 0) << i;
        EXPECT_EQ(s[i].pending, FIESTA_NOPENDING) << i;
    }
    onScreen();
    CALLLOG_clear();
    FIESTA_draw();
    EXPECT_EQ(FEWT_quads().size(), 90u);
}

TEST_F(Fiesta, KindsWithoutColoursAreWhiteAndAFourthColourIsIgnored) {
    FIESTA_resetColours(FIESTA_BALLOONS | FIESTA_CONFETTIS | FIESTA_STREAMERS);
    FIESTA_setAlpha(FIESTA_STREAMERS, 200);
    FIESTA_setColourVariation(FIESTA_STREAMERS, 0);
    palette(FIESTA_CONFETTIS, {0x010101, 0x020202, 0x030303, 0x040404});
    ASSERT_EQ(FIESTA_init(2, 30, 5), 1);
    const FIESTASPRITE *s = FIESTA_sprites();
    // Balloons first, then confetti, then streamers.
    for (int32_t i = 2; i < 32; ++i) {
        EXPECT_EQ(s[i].kind, FIESTA_CONFETTI);
        EXPECT_NE(s[i].colour, 0x7F040404u) << i;
    }
    for (int32_t i = 32; i < 37; ++i) {
        EXPECT_EQ(s[i].kind, FIESTA_STREAMER);
        EXPECT_EQ(s[i].colour, 0x64FFFFFFu) << i;
        EXPECT_EQ(s[i].width, 16);
        EXPECT_EQ(s[i].height, 256);
    }
    // A balloon draws its base and its highlight over it.
    for (FIESTASPRITE *p = FIESTA_sprites(); p < FIESTA_sprites() + 37; ++p) p->visible = p->kind == FIESTA_BALLOON;
    CALLLOG_clear();
    FIESTA_draw();
    const std::vector<FEWTQUAD> quads = FEWT_quads();
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(quads[0], quads[1]);
    EXPECT_EQ(quads[0].w, 64);
}

TEST_F(Fiesta, ADamagedArchiveGivesSpritesWithoutImages) {
    const std::vector<uint8_t> good = DEMOFIESTA_big();
    std::vector<uint8_t> oversized = good;
    // The first member's size (big-endian, after its offset) past the file.
    oversized[20] = 0x7F;
    const struct {
        const char *what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"cut inside the first member", std::vector<uint8_t>(good.begin(), good.begin() + 400)},
        {"a member past the end", oversized},
        {"not an archive", std::vector<uint8_t>(64, 0x41)},
        {"empty", {}},
    };
    palette(FIESTA_CONFETTIS | FIESTA_BALLOONS, {0xFFFFFF});
    for (const auto &c : cases) {
        FAKELOADER_files()["data\\feart\\fiesta.big"] = c.bytes;
        ASSERT_EQ(FIESTA_init(1, 10, 0), 1) << c.what;
        onScreen();
        CALLLOG_clear();
        FIESTA_draw();
        EXPECT_TRUE(FEWT_quads().empty()) << c.what;
        FIESTA_purge();
    }
}

}  // namespace
