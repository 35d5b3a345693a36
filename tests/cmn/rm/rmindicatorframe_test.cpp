// The player indicators and the kick meter on the display, drawn from the
// demo data set's pages: a ball holder's marker, an edge arrow, the home
// plate with its shot bar, and the kick meter's band, needle and ball.
#include <cstdlib>
#include <cstring>
#include <string>

#include "cmn/src/ctl/accumeter.h"
#include "cmn/src/ai/ptask/outof/freekickdata.h"
#include "cmn/src/ctl/balltarget.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/rm/rmindicator.h"
#include "cmn/src/rm/rmkickmeter.h"
#include "platform/gs/display/display.h"
#include "tests/cmn/rm/rmindfixture.h"
#include "tools/lib/demoindicators.h"

namespace {

class RmIndicatorFrame : public IndicatorFixture {
protected:
    void addDemoPage(const std::string &id) {
        const std::vector<uint8_t> bytes = DEMOINDICATORS_file(id);
        void *block = MEM_allocalign("demo page", static_cast<int32_t>(bytes.size()), 16, 0, 0);
        std::memcpy(block, bytes.data(), bytes.size());
        files.push_back(block);
        SGR_Texture *t = new SGR_Texture{};
        t->image = SHAPE_locate(block, id.c_str());
        t->pageId = code(id.c_str());
        t->inUse = 1;
        pages.push_back(t);
        set.pages[set.count++] = t;
        object.texObjs[0] = &set;
        object.texObjCount = 1;
    }
    static uint32_t pixel(const GSFRAME &f, int32_t x, int32_t y) {
        const uint8_t *p = &f.rgb[3 * (static_cast<size_t>(y) * f.width + x)];
        return static_cast<uint32_t>(p[0]) << 16 | p[1] << 8 | p[2];
    }
};

TEST_F(RmIndicatorFrame, MarkersPlateShotBarAndKickMeter) {
    addDemoPage("indc");
    addDemoPage("kick");
    SGR_setBackgroundColour(0.13f, 0.5f, 0.19f);  // grass
    VAR_setFloat("METER_X_RELATIVE", 0.25f);
    VAR_setFloat("METER_Y_RELATIVE", 0.6f);
    RMINDICATOR_init(&object);
    RMKICKMETER_init(&object);
    gWVWorld.overlay.bIndicators = 1;
    gWVWorld.overlay.bPlayerIndicators = 1;
    person(3, 60, 0, -1000);        // the ball holder, in view
    const char16_t name[] = u"Ansel";
    std::memcpy(gWVWorld.player[3].name, name, sizeof name);
    static VZDBPLAYER taker{};
    std::memcpy(taker.displayName, name, sizeof name);
    players[0][3].dbPlayer = &taker;
    Game.restartTaker = &players[0][3];
    person(5, 8000, 0, -1000, 0);   // a team-mate far off to the right
    entry(0, 3, 0, 70);
    entry(1, 3, 3, 0);
    entry(2, 5, 2, 1);
    gWVWorld.overlay.shot[1] = {45000, 4};
    for (ACCUMETER &m : aAccumeters) m = ACCUMETER{};
    aAccumeters[0].visible = 1;
    aAccumeters[0].value = 0.6f;
    aAccumeters[0].wedgeCount = 1;
    aAccumeters[0].wedges[0] = ACCUMETERWEDGE{0, 0.15f, 0.3f, 0, 0};
    g_FreeKickData = FREEKICKDATA{};
    g_BallKickTarget = BALLKICKTARGET{};
    g_BallKickTarget.curl = 0.3f;
    for (int32_t i = 0; i < 4; ++i) {
        SGR_beginFrame(1);
        RMINDICATOR_render();
        RMKICKMETER_render();
        SGR_endFrame();
    }
    GSFRAME frame;
    ASSERT_EQ(GSDISPLAY_readout(&frame), 1);
    if (const char *dir = std::getenv("QURO_FRAMES")) GSPNG_write((std::string(dir) + "/rm_indicators.png").c_str(), frame);
    const uint32_t crc = GSDISPLAY_lastFrameCrc();
    EXPECT_EQ(GSDISPLAY_lastFrame()->rgb, frame.rgb) << "the CRC is of the picture read";
    RMINDICATOR_purge();
    RMKICKMETER_purge();
    SGR_setBackgroundColour(0, 0, 0);
    // The marker over the holder is white at its outline; the arrow sits 40
    // pixels in from the right edge.
    const float W = SGR_getWindowWidth(), H = SGR_getWindowHeight();
    const uint32_t grass = pixel(frame, 5, 5);
    int32_t markerWhite = 0, arrow = 0;
    COORD4 at;
    const COORD3 anchor = {60, 0, -1000};
    SGR_beginFrame(1);
    transformProjectWorldPoint(&anchor, &at);
    SGR_endFrame();
    for (int32_t y = static_cast<int32_t>(at.y) - 10; y < static_cast<int32_t>(at.y) + 10; ++y)
        for (int32_t x = static_cast<int32_t>(at.x) - 12; x < static_cast<int32_t>(at.x) + 12; ++x)
            markerWhite += (pixel(frame, x, y) >> 8 & 0xFF) > 0xC0 && (pixel(frame, x, y) & 0xFF) > 0xC0;
    for (int32_t y = static_cast<int32_t>(H / 2) - 8; y < static_cast<int32_t>(H / 2) + 8; ++y)
        for (int32_t x = static_cast<int32_t>(W) - 52; x < static_cast<int32_t>(W) - 28; ++x)
            arrow += pixel(frame, x, y) != grass;
    EXPECT_GT(markerWhite, 10);
    EXPECT_GT(arrow, 40);
    // The whole picture, as it was checked by eye.
    EXPECT_EQ(crc, 0x631315D5u) << std::hex << crc;
}

}  // namespace
