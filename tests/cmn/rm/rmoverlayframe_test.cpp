// The match overlays on the display: the score box and clock drawn by the
// deferred font pass over the stadium's background colour, and the replay
// logo in the title-safe corner.
#include <cstdlib>
#include <cstring>
#include <string>

#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/rm/rm.h"
#include "cmn/src/rm/rmclock.h"
#include "cmn/src/rm/rmfont.h"
#include "cmn/src/rm/rmstadium.h"
#include "cmn/src/tm/teaminfo.h"
#include "cmn/src/wv/wvworld.h"
#include "lib/sgr/sgrstate.h"
#include "platform/gs/display/display.h"
#include "vexo/include/cmn/vexo/viewport.h"
#include "tests/cmn/rm/rmpage.h"
#include "tests/lib/sgr/sgrfixture.h"

namespace {

class RmOverlayFrame : public SgrFixture {
protected:
    void SetUp() override {
        SgrFixture::SetUp();
        RM_initTitleSafe();
        gWVWorld.overlay = {};
        gWVWorld.stadium.nSkyEnable = 0;
        gWVWorld.nLightingType = 1;  // sunny: a light blue behind the stadium
    }
    void TearDown() override {
        for (FETEAMINFO &f : FEteaminfo) f = FETEAMINFO{};
        SgrFixture::TearDown();
    }
    GSFRAME show(void (*draw)(), const char *name) {
        // The display shows a frame one blank after it is drawn: four frames
        // put the picture itself on the display that the checksum reads.
        for (int32_t i = 0; i < 4; ++i) {
            SGR_beginFrame(1);
            draw();
            SGR_endFrame();
        }
        GSFRAME frame;
        EXPECT_EQ(GSDISPLAY_readout(&frame), 1);
        EXPECT_EQ(GSDISPLAY_lastFrame()->rgb, frame.rgb) << "the checksum is of the picture read";
        if (const char *dir = std::getenv("QURO_FRAMES")) GSPNG_write((std::string(dir) + "/" + name).c_str(), frame);
        return frame;
    }
    static uint32_t pixel(const GSFRAME &f, int32_t x, int32_t y) {
        const uint8_t *p = &f.rgb[3 * (static_cast<size_t>(y) * f.width + x)];
        return static_cast<uint32_t>(p[0]) << 16 | p[1] << 8 | p[2];
    }
    // Pixels of the rectangle within 40 of the colour in every channel.
    static int32_t count(const GSFRAME &f, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour) {
        int32_t n = 0;
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = x0; x < x1; ++x) {
                const uint32_t p = pixel(f, x, y);
                bool near = true;
                for (int32_t s = 0; s < 24; s += 8)
                    near = near && std::abs(static_cast<int32_t>(p >> s & 0xFF) - static_cast<int32_t>(colour >> s & 0xFF)) <= 40;
                n += near;
            }
        return n;
    }
};

TEST_F(RmOverlayFrame, TheScoreBoxAndClockLieOverTheStadiumBackground) {
    static VZDBTEAM home{}, away{};
    const char16_t h[] = u"Harbour", a[] = u"Ashford";
    std::memcpy(home.longName, h, sizeof h);
    std::memcpy(away.longName, a, sizeof a);
    FEteaminfo[0].team = &home;
    FEteaminfo[1].team = &away;
    RMSTADIUM_init(nullptr);
    RMFONT_init();
    RMFONT_loadFont(nullptr, 0);
    RMFONTBUFFER_init();
    RMCLOCK_init();
    gWVWorld.overlay.bShowClock = 1;
    gWVWorld.overlay.nClockSeconds = 45 * 60 + 10;
    gWVWorld.overlay.side[0].nGoals = 2;
    gWVWorld.overlay.side[1].nGoals = 11;
    const GSFRAME f = show(
        [] {
            RMFONTBUFFER_startBuffering();
            RMCLOCK_render();
            RMFONTBUFFER_render();
        },
        "rm_scorebox.png");
    const uint32_t crc = GSDISPLAY_lastFrameCrc();
    RMCLOCK_purge();
    RMSTADIUM_purge(nullptr);
    RMFONT_purge();
    const int32_t sx = 20, sy = 20;
    // The background away from the box is the sunny blue (0.6, 0.6, 1.0).
    const uint32_t bg = pixel(f, 300, 200);
    EXPECT_EQ(bg >> 16, bg >> 8 & 0xFF) << std::hex << bg;
    EXPECT_GT(bg & 0xFF, (bg >> 8 & 0xFF) + 40) << std::hex << bg;
    EXPECT_EQ(count(f, 300, 200, 310, 210, bg), 100);
    // White time digits right of the scores, black names and scores.
    EXPECT_GT(count(f, sx + 93, sy + 13, sx + 140, sy + 21, 0xFFFFFF), 10);
    EXPECT_GT(count(f, sx + 10, sy + 4, sx + 60, sy + 12, 0x000000), 20);
    EXPECT_GT(count(f, sx + 10, sy + 23, sx + 60, sy + 31, 0x000000), 20);
    EXPECT_GT(count(f, sx + 75, sy + 23, sx + 87, sy + 31, 0x000000), 8);
    EXPECT_EQ(count(f, sx + 87, sy + 4, sx + 92, sy + 31, 0x000000), 0) << "scores end at the right edge";
    // The whole picture, as it was checked by eye.
    EXPECT_EQ(crc, 0x16FCA710u) << std::hex << crc;
}

TEST_F(RmOverlayFrame, AStadiumWithItsSkyLeavesTheBackgroundAlone) {
    const uint32_t before = gpViewPort->GetBackgroundColour();
    gWVWorld.stadium.nSkyEnable = 1;
    RMSTADIUM_init(nullptr);
    EXPECT_EQ(gpViewPort->GetBackgroundColour(), before);
    RMSTADIUM_purge(nullptr);
    static const struct {
        int32_t lighting;
        float r, g, b;
    } rows[] = {{0, 0.6f, 0.6f, 0.62f}, {2, 0.6f, 0.6f, 0.62f}, {1, 0.6f, 0.6f, 1.0f},
                {3, 0.1f, 0.1f, 0.15f}, {5, 0.1f, 0.1f, 0.15f}, {4, 0.3f, 0.3f, 0.5f}, {9, 0.3f, 0.3f, 0.5f}};
    gWVWorld.stadium.nSkyEnable = 0;
    for (const auto &r : rows) {
        gWVWorld.nLightingType = r.lighting;
        RMSTADIUM_init(nullptr);
        const uint32_t got = gpViewPort->GetBackgroundColour();
        SGR_setBackgroundColour(r.r, r.g, r.b);
        EXPECT_EQ(got, gpViewPort->GetBackgroundColour()) << r.lighting;
        RMSTADIUM_purge(nullptr);
    }
    SGR_setBackgroundColour(0, 0, 0);
}

TEST_F(RmOverlayFrame, TheReplayLogoSitsSixtyPixelsInFromTheTitleSafeCorner) {
    // The object's texture set holds the page "indc" with the sub-image
    // "logo".
    const std::vector<uint8_t> bytes = pageWithHotspots(64, 64, {{code("logo"), 0, 0, 50, 50}});
    void *image = MEM_allocalign("logo page", static_cast<int32_t>(bytes.size()), 16, 0, 0);
    std::memcpy(image, bytes.data(), bytes.size());
    files.push_back(image);
    static SGR_Texture page{};
    page.image = static_cast<SHAPE *>(image);
    page.pageId = code("indc");
    page.inUse = 1;
    static SGR_TexObj set{};
    set.pages[0] = &page;
    set.count = 1;
    static SGR_Obj object{};
    object.texObjs[0] = &set;
    object.texObjCount = 1;
    RMSTADIUM_init(nullptr);
    RMWATERMARK_init(&object);
    gWVWorld.overlay.bReplayLogo = 0;
    const GSFRAME off = show([] { RMWATERMARK_render(nullptr); }, "rm_nologo.png");
    gWVWorld.overlay.bReplayLogo = 1;
    const GSFRAME on = show([] { RMWATERMARK_render(nullptr); }, "rm_logo.png");
    const uint32_t crc = GSDISPLAY_lastFrameCrc();
    RMWATERMARK_purge(nullptr);
    RMSTADIUM_purge(nullptr);
    const float *safe = RM_getTitleSafe();
    const int32_t x = static_cast<int32_t>(safe[0] + safe[2]) - 60, y = static_cast<int32_t>(safe[1] + safe[3]) - 60;
    const uint32_t bg = pixel(off, 300, 200);
    EXPECT_EQ(count(off, x, y, x + 50, y + 50, bg), 2500);
    // The page is mid grey: the logo covers its 50 x 50 square only.
    EXPECT_EQ(count(on, x + 1, y + 1, x + 49, y + 49, bg), 0);
    EXPECT_EQ(count(on, x - 3, y - 3, x, y + 50, bg), 3 * 53);
    EXPECT_EQ(count(on, x + 51, y, x + 54, y + 50, bg), 3 * 50);
    EXPECT_EQ(crc, 0x5AE777DDu) << std::hex << crc;
}

}  // namespace
