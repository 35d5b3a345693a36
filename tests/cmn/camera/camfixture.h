// Test support of the camera: console memory, a configuration table, the
// demo's pitch, a zeroed ball and a small camera library written by the
// camera writer.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/camera/camera.h"
#include "cmn/src/camera/camtools.h"
#include "cmn/src/util/var.h"
#include "cmn/src/wv/wvworld.h"
#include "core/calllog.h"
#include "tests/support/ramclass.h"
#include "tools/lib/camwriter.h"

// Gives camera tests a known world. The suite sets up memory and the configuration table once and
// releases them at the end. Before each test the shared globals (pitch, ball, game, world) are
// zeroed, the demo library is installed and the camera settings are reset. A test may then install
// its own cameras or scripts, built in memory and handed over as an image, and move the ball.
constexpr int32_t CAMFIX_HALFWIDTH = 1776, CAMFIX_HALFLENGTH = 2760;

// A fixed camera at an offset (or absolute position) from the focus.
inline CAMW_CAMERA CAMFIX_fixed(const char *name, CAMW_POINT position, uint32_t absolute = 0, float fov = 0.5f,
                                int32_t lod = -100) {
    CAMW_CAMERA c;
    c.name = name;
    c.pitchLoD = lod;
    // 0 makes the position an offset from the focus; nonzero makes it a place on the pitch.
    c.fixed.absolutePosition = absolute;
    c.fixed.position = position;
    c.fixed.fov = fov;
    return c;
}

class CameraFixture : public testing::Test {
protected:
    static void SetUpTestSuite() {
        TESTRAM_init();
        ASSERT_EQ(VAR_init(64, 4096, 0), 1);
    }
    static void TearDownTestSuite() {
        CAMTOOLS_cleanLibrary();
        CAMTOOLS_cleanScripts();
        VAR_purge();
    }
    void SetUp() override {
        CALLLOG_clear();
        // These globals outlive a test, so each is cleared; the pitch sizes go in after the
        // clearing.
        Field = FIELD{};
        Field.halfWidth = CAMFIX_HALFWIDTH;
        Field.halfLength = CAMFIX_HALFLENGTH;
        Ball = BALL{};
        Game = GAME{};
        gWVWorld = WVWORLD{};
        useLibrary(CAMWRITER_demoCameras(CAMFIX_HALFWIDTH, CAMFIX_HALFLENGTH));
        CAM_resetSettings();
    }
    static void useLibrary(const std::vector<CAMW_CAMERA> &cameras) {
        const std::vector<uint8_t> image = CAMWRITER_buildLibrary(cameras);
        ASSERT_EQ(CAMTOOLS_setLibraryImage(image.data(), static_cast<int32_t>(image.size())), 1);
    }
    static void useScripts(const std::vector<CAMW_SCRIPT> &scripts) {
        const std::vector<uint8_t> image = CAMWRITER_buildScripts(scripts);
        ASSERT_EQ(CAMTOOLS_setScriptImage(image.data(), static_cast<int32_t>(image.size())), 1);
    }
    static void setBall(float x, float y, float z) {
        const float p[3] = {x, y, z};
        for (int i = 0; i < 3; ++i) {
            // Both copies of the position are kept in step: 12.5 gives 819200 in 16.16 fixed point
            // and 12 in whole units, the fraction dropped.
            Ball.fixedPos[i] = static_cast<int32_t>(p[i] * 65536.0f);
            Ball.pos[i] = static_cast<int32_t>(p[i]);
        }
    }
};
