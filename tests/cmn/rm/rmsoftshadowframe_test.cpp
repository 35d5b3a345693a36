// Soft shadows on the display: a person and the ball on a clear night,
// seen from above, as a golden frame.
#include <algorithm>
#include <cstring>

#include "cmn/src/rm/rmplayer.h"
#include "cmn/src/rm/rmsoftshadow.h"
#include "cmn/src/util/var.h"
#include "cmn/src/wv/wv.h"
#include "cmn/src/wv/wvworld.h"
#include "core/mem.h"
#include "lib/sgr/sgr_da.h"
#include "lib/sgr/sgr_obj.h"
#include "tests/cmn/rm/rmframe.h"
#include "tests/cmn/rm/rmpage.h"
#include "tests/lib/sgr/sgrfixture.h"
#include "tools/lib/shapewriter.h"

namespace {

// Draws one person and the ball at night through the whole display path and compares the picture
// with a golden image and a CRC. SetUp builds a tiny shadow page in memory and hangs it on page,
// set and object, which the test hands to RMSOFTSHADOW_init. The lighting fields come first, then
// WV_chooseShadowConfiguration, then the init and the draw. TearDown purges the shadow module
// before it frees the image the page points at.
class RmSoftShadowFrame : public SgrFixture {
protected:
    void SetUp() override {
        SgrFixture::SetUp();
        VAR_purge();
        ASSERT_EQ(VAR_init(750, 51200, 0), 1);
        gWVWorld = WVWORLD{};
        gRMPlayer = RMPLAYERSTATE{};
        // The shadow texture: black, fading out towards its edges.
        SHAPEIMAGE soft;
        soft.type = 5;
        soft.w = soft.h = 16;
        for (int32_t y = 0; y < 16; ++y)
            for (int32_t x = 0; x < 16; ++x) {
                const int32_t edge = std::min(std::min(x, 15 - x), std::min(y, 15 - y));
                for (int32_t c = 0; c < 3; ++c) soft.pixels.push_back(0);
                // Alpha climbs by 24 for each texel in from the edge and stops at 128: edge 0
                // gives 24, edge 4 gives 120, and edge 5, which would give 144, is held at 128.
                soft.pixels.push_back(static_cast<uint8_t>(std::min(0x80, 0x18 * (edge + 1))));
            }
        std::vector<uint8_t> bytes;
        ASSERT_EQ(SHAPEWRITER_record(soft, bytes), 1);
        image = MEM_allocalign("soft page", static_cast<int32_t>(bytes.size()), 16, 0, 0);
        std::memcpy(image, bytes.data(), bytes.size());
        page.image = static_cast<SHAPE *>(image);
        page.pageId = code("soft");
        page.inUse = 1;
        set.pages[0] = &page;
        set.count = 1;
        object.texObjs[0] = &set;
        object.texObjCount = 1;
        VAR_setInt("RMCONFIG_DATA/PLAYERSHADOW_ENABLED", 1);
    }
    void TearDown() override {
        RMSOFTSHADOW_purge(nullptr);
        sgrda_purge();
        MEM_free(image);
        SgrFixture::TearDown();
        VAR_purge();
    }
    void *image = nullptr;
    SGR_Texture page{};
    SGR_TexObj set{};
    SGR_Obj object{};
};

TEST_F(RmSoftShadowFrame, ANightMatchCastsThreeLongShadowsAndFootBlobs) {
    gWVWorld.nLightingType = 3;
    gWVWorld.bNight = 1;
    WV_chooseShadowConfiguration();
    RMSOFTSHADOW_init(&object);
    ASSERT_EQ(gWVWorld.nNumSoftShadows, 3);
    WVPLAYER &p = gWVWorld.player[0];
    p.bVisible = p.bOnField = 1;
    p.position = {-60.0f, 0.0f, 0.0f};
    p.nHeight = 180;
    gWVWorld.ball.position = {80.0f, 12.0f, 40.0f};
    rmframe::lookDown(1500.0f);
    const GSFRAME frame = rmframe::show(
        [] {
            rmframe::pitch(0xFF2E8B3Au);
            RMSOFTSHADOW_render(nullptr);
        },
        "rmsoftshadow.png");
    // The shadows darken the pitch left of the centre (the person's) and
    // a little right of it (the ball's).
    const uint32_t grass = rmframe::pixel(frame, 4, 4);
    int32_t dark[2] = {0, 0};
    // A pixel is dark when its green is more than 8 below that of the corner pixel, so small
    // differences don't count. Column 380 parts the person's side from the ball's.
    for (int32_t y = 0; y < frame.height; ++y)
        for (int32_t x = 0; x < frame.width; ++x) dark[x >= 380] += (rmframe::pixel(frame, x, y) >> 8 & 0xFF) + 8 < (grass >> 8 & 0xFF);
    EXPECT_GT(dark[0], 4 * dark[1]);
    EXPECT_GT(dark[1], 50);
    EXPECT_EQ(GSDISPLAY_lastFrame()->rgb, frame.rgb);
    // The CRC pins the last frame, so a deliberate change to the shadows' look needs a new number
    // here as well as a new image.
    EXPECT_EQ(GSDISPLAY_lastFrameCrc(), 814515510u);
}

}  // namespace
