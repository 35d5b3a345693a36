// Rain: whether it rains, the drop budget shared among the visible blocks
// (in play and in replays), no block in view, the fall stopped but the
// camera followed while a menu shows, the cube's shape kept sane, and rain
// on the screen.
#include "cmn/src/rm/rmrain.h"

#include <cstdlib>
#include <string>

#include "cmn/src/ai/api/game.h"
#include "cmn/src/be/bemenu.h"
#include "cmn/src/be/bestate.h"
#include "cmn/src/util/var.h"
#include "cmn/src/wv/wvworld.h"
#include "core/matrix.h"
#include "platform/gs/display/display.h"
#include "ps2/src/rm/rmrain_ps2.h"
#include "tests/lib/sgr/sgrfixture.h"

namespace {

class RmRain : public SgrFixture {
protected:
    void SetUp() override {
        SgrFixture::SetUp();
        VAR_purge();
        ASSERT_EQ(VAR_init(200, 8192, 0), 1);
        gWVWorld.nWeather = 1;
        gWVWorld.nLightingType = 2;
        bemenu.current = 0;
        be.state = BESTATE_NORMAL;
        Game.state = 0;
        VAR_setInt("RMCONFIG_DATA/RMRAIN_ENABLED", 1);
        SGR_setPerspectiveMatrix(60.0f, 1.0f, 5000.0f);
        camera(0, 0, 0);
    }
    void TearDown() override {
        RMRAIN_purge();
        VAR_purge();
        gWVWorld.nWeather = 0;
        SgrFixture::TearDown();
    }
    // The camera at (x, y, z) looking down -z.
    static void camera(float x, float y, float z) {
        MATRIX4 m = identitymatrix4;
        m.m[12] = -x;
        m.m[13] = -y;
        m.m[14] = -z;
        SGR_setModelViewMatrix(&m);
    }
    static int32_t visibleBlocks() {
        int32_t n = 0;
        for (int32_t i = 0; i < gRain.count; ++i) n += gRain.blocks[i].visible;
        return n;
    }
};

TEST_F(RmRain, OnlyARainyMatchWithTheSwitchOnRains) {
    static const struct {
        int32_t weather, on, rains;
    } rows[] = {{1, 1, 1}, {0, 1, 0}, {1, 0, 0}, {0, 0, 0}};
    for (const auto &r : rows) {
        gWVWorld.nWeather = r.weather;
        VAR_setInt("RMCONFIG_DATA/RMRAIN_ENABLED", r.on);
        RMRAIN_init();
        EXPECT_EQ(gRainConfig.enabled, r.rains) << r.weather << r.on;
        RMRAIN_render();
        EXPECT_EQ(RMRAIN_lastDropsPerBlock() > 0, r.rains != 0) << r.weather << r.on;
        RMRAIN_purge();
    }
}

TEST_F(RmRain, TheBudgetIsSharedAmongTheVisibleBlocks) {
    RMRAIN_init();
    ASSERT_EQ(gRain.count, 125);
    EXPECT_EQ(gRain.blockSize, 200.0f);
    // In play 1024 drops, in a replay and at a goal kick 4096.
    static const struct {
        int32_t beState, gameState, budget;
    } rows[] = {{BESTATE_NORMAL, 0, 1024}, {BESTATE_AUTOREPLAY, 0, 4096}, {BESTATE_REPLAYMENU, 0, 4096},
                {BESTATE_NORMAL, 3, 4096}};
    for (const auto &r : rows) {
        be.state = r.beState;
        Game.state = r.gameState;
        RMRAIN_render();
        const int32_t visible = visibleBlocks();
        ASSERT_GT(visible, 0);
        ASSERT_LT(visible, 125);  // the blocks behind the camera are culled
        EXPECT_EQ(RMRAIN_lastDropsPerBlock(), r.budget / visible) << r.budget;
        EXPECT_EQ(RMRAIN_lastDrawnCount(), visible);
    }
    // Twenty blocks in view: 51 drops each in play.
    EXPECT_EQ(1024 / 20, 51);
    // No block in view: four blocks a side (none round the eye) seen
    // through a view that blows them up far beyond the far plane.
    RMRAIN_purge();
    VAR_setInt("RMCONFIG_DATA/RMRAIN_NUM_BLOCKS_PER_SIDE", 4);
    RMRAIN_init();
    MATRIX4 huge = identitymatrix4;
    huge.m[0] = huge.m[5] = huge.m[10] = 1000.0f;
    SGR_setModelViewMatrix(&huge);
    be.state = BESTATE_NORMAL;
    Game.state = 0;
    RMRAIN_render();
    EXPECT_EQ(visibleBlocks(), 0);
    EXPECT_EQ(RMRAIN_lastDropsPerBlock(), 0);  // not handed to the platform renderer
}

TEST_F(RmRain, AMenuStopsTheFallButTheRainFollowsTheCamera) {
    RMRAIN_init();
    RMRAIN_render();  // takes the camera position
    const float half = gRain.blockSize / 2;
    float before[3] = {gRain.offset[0], gRain.offset[1], gRain.offset[2]};
    // Falling: the drops move by the fall and against the camera's move.
    camera(10, 0, 0);
    RMRAIN_render();
    EXPECT_FLOAT_EQ(gRain.offset[0], before[0] - 0.75f - 10.0f);
    EXPECT_FLOAT_EQ(gRain.offset[1], before[1] - 5.0f);
    EXPECT_EQ(gRainConfig.menuShown, 0);
    // A menu: no fall, the camera's move only.
    bemenu.current = 3;
    for (int32_t i = 0; i < 3; ++i) before[i] = gRain.offset[i];
    camera(10, 4, 0);
    RMRAIN_render();
    EXPECT_EQ(gRainConfig.menuShown, 1);
    EXPECT_FLOAT_EQ(gRain.offset[0], before[0]);
    EXPECT_FLOAT_EQ(gRain.offset[1], before[1] - 4.0f);
    EXPECT_FLOAT_EQ(gRain.offset[2], before[2]);
    EXPECT_GT(RMRAIN_lastDrawnCount(), 0);
    // Menu 7 stops the rain altogether.
    bemenu.current = RMRAIN_MENU_NORAIN;
    for (int32_t i = 0; i < 3; ++i) before[i] = gRain.offset[i];
    camera(50, 4, 0);
    RMRAIN_render();
    EXPECT_EQ(gRain.offset[0], before[0]);
    // The scroll always stays within half a block.
    bemenu.current = 0;
    for (int32_t i = 0; i < 100; ++i) {
        camera(static_cast<float>(i * 37), 0, static_cast<float>(-i * 11));
        RMRAIN_render();
        for (const float o : gRain.offset) {
            EXPECT_LE(o, half);
            EXPECT_GE(o, -half);
        }
    }
}

TEST_F(RmRain, TheCubeShapeIsKeptSane) {
    static const struct {
        int32_t perSide;
        float depth;
        int32_t count;
        float blockSize;
    } rows[] = {{0, 1000.0f, 1, 1000.0f}, {-3, 1000.0f, 1, 1000.0f}, {100000, 1600.0f, 4096, 100.0f},
                {2, 0.0f, 8, 0.5f},       {2, -50.0f, 8, 0.5f},      {2, 1e30f, 8, 50000.0f}};
    for (const auto &r : rows) {
        VAR_setInt("RMCONFIG_DATA/RMRAIN_NUM_BLOCKS_PER_SIDE", r.perSide);
        VAR_setFloat("RMCONFIG_DATA/RMRAIN_DEPTH", r.depth);
        RMRAIN_init();
        EXPECT_EQ(gRain.count, r.count) << r.perSide << " " << r.depth;
        EXPECT_FLOAT_EQ(gRain.blockSize, r.blockSize) << r.perSide << " " << r.depth;
        RMRAIN_render();
        RMRAIN_purge();
    }
    // A number of drops above the cap is cut to it.
    VAR_setInt("RMCONFIG_DATA/RMRAIN_NUM_DROPS", 100000);
    RMRAIN_init();
    EXPECT_EQ(gRainConfig.drops, RMRAIN_MAXDROPS);
}

TEST_F(RmRain, RainOnTheScreen) {
    RMRAIN_init();
    for (int32_t i = 0; i < 4; ++i) {
        SGR_beginFrame(1);
        camera(0, 0, static_cast<float>(-i));
        RMRAIN_render();
        SGR_endFrame();
    }
    GSFRAME frame;
    ASSERT_EQ(GSDISPLAY_readout(&frame), 1);
    if (const char *dir = std::getenv("QURO_FRAMES"))
        GSPNG_write((std::string(dir) + "/rmrain.png").c_str(), frame);
    int32_t lit = 0;
    for (size_t i = 0; i < frame.rgb.size(); i += 3) lit += frame.rgb[i] > 8;
    EXPECT_GT(lit, 500);
    EXPECT_EQ(GSDISPLAY_lastFrameCrc(), 0xA345BD31u);
}

}  // namespace
