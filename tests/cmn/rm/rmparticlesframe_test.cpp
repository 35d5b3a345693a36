// A smoke plume on the display: the demo data set's medium blue plume,
// pre-run and drawn through its untextured group in front of the camera.
#include <cstdlib>
#include <cstring>
#include <string>

#include "cmn/src/feeng/objects/feowidget.h"
#include "cmn/src/rm/rmeffectsmath.h"
#include "cmn/src/rm/rmparticles.h"
#include "core/file.h"
#include "core/filesys.h"
#include "platform/gs/display/display.h"
#include "platform/host/host.h"
#include "tests/cmn/rm/rmfixture.h"
#include "tests/lib/sgr/sgrfixture.h"
#include "tools/lib/demosmoke.h"

namespace {

class RmParticlesFrame : public SgrFixture {
protected:
    void SetUp() override {
        SgrFixture::SetUp();
        static bool started = false;
        if (!started) {
            started = true;
            HOST_setroot(rmtest::root().c_str());
            FILESYS_setmemcallbacks(MEM_alloc, MEM_free);
            ASSERT_GT(FILESYS_init(64, 1200, 30), 0);
            ASSERT_EQ(FILESYS_setcurrentpath("host0:"), 1);
            for (const DEMOFILE &f : DEMOSMOKE_files())
                rmtest::writeFile(f.first, std::string(f.second.begin(), f.second.end()));
        }
        width = SCREENwidth;
        height = SCREENheight;
        SCREENwidth = 640;
        SCREENheight = 448;
        RMEFFECTSMATH_init();
        RMPARTICLE_init();
    }
    void TearDown() override {
        RMPARTICLE_purgeEmitter(&effect);
        RMPARTICLE_purge();
        SCREENwidth = width;
        SCREENheight = height;
        SgrFixture::TearDown();
    }
    RMPARTICLEEFFECT effect{};
    int32_t width = 0, height = 0;
};

TEST_F(RmParticlesFrame, ABluePlumeRisesInFrontOfTheCamera) {
    ASSERT_EQ(RMPARTICLE_loadEmitter(nullptr, "data/md_blue.pfx", nullptr, &effect), 1);
    RMPARTICLE_DoneLoading();
    RMPARTICLE_move(&effect, -1, 0.0f, -250.0f, -1500.0f);
    for (int32_t i = 0; i < 60; ++i) {
        RMPARTICLE_updateTimer(1);
        RMPARTICLE_renderEmitter(nullptr, &effect, 1);
    }
    int32_t alive = effect.emitters[0].alive;
    EXPECT_GT(alive, 20);
    // The same picture every frame: no time passes while it is shown.
    g_fElasped = 0.0f;
    for (int32_t i = 0; i < 4; ++i) {
        SGR_beginFrame(1);
        RMPARTICLE_setDrawMatrix();
        RMPARTICLE_renderEmitter(nullptr, &effect, 0);
        RMPARTICLE_resetDrawMatrix();
        SGR_endFrame();
    }
    GSFRAME frame;
    ASSERT_EQ(GSDISPLAY_readout(&frame), 1);
    if (const char *dir = std::getenv("QURO_FRAMES")) GSPNG_write((std::string(dir) + "/rm_particles.png").c_str(), frame);
    EXPECT_EQ(GSDISPLAY_lastFrame()->rgb, frame.rgb);
    const uint32_t crc = GSDISPLAY_lastFrameCrc();
    // Blue puffs over the black background: the middle column above the
    // spot is blue-tinted, the corners stay black.
    auto pixel = [&](int32_t x, int32_t y) {
        const uint8_t *p = &frame.rgb[3 * (static_cast<size_t>(y) * frame.width + x)];
        return static_cast<uint32_t>(p[0]) << 16 | p[1] << 8 | p[2];
    };
    int32_t blue = 0;
    for (int32_t y = 0; y < frame.height; ++y)
        for (int32_t x = frame.width / 2 - 40; x < frame.width / 2 + 40; ++x) {
            const uint32_t p = pixel(x, y);
            blue += (p & 0xFF) > (p >> 16 & 0xFF) + 12;
        }
    EXPECT_GT(blue, 500);
    EXPECT_EQ(pixel(2, 2), 0u);
    EXPECT_EQ(pixel(frame.width - 3, frame.height - 3), 0u);
    // The whole picture, as it was checked by eye (untextured puffs: the
    // test's object has no texture set).
    EXPECT_EQ(crc, 0x9F83FDD2u) << std::hex << crc;
}

}  // namespace
