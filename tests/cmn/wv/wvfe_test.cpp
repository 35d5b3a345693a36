// The front-end 3D player: the world view it sets up, the camera easing
// 0.05 of the way to its target each tick, presets chosen on field changes,
// and no cross-fade while the idle animation is both current and requested.
#include "cmn/src/wv/wvfe.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "cmn/src/mo/mostate.h"
#include "cmn/src/wv/wv.h"
#include "cmn/src/wv/wvworld.h"
#include "core/filesys.h"
#include "platform/host/host.h"
#include "tests/cmn/mo/mofixture.h"
#include "tests/support/kernelenv.h"

namespace {

const std::string &root() {
    static std::string path;
    if (path.empty()) {
        char tmpl[] = "/tmp/wvfetestXXXXXX";
        if (!mkdtemp(tmpl)) std::abort();
        path = tmpl;
        for (const char *d : {"/data", "/data/cmn", "/data/cmn/be"}) mkdir((path + d).c_str(), 0777);
        std::atexit([] { (void)!std::system(("rm -rf '" + path + "'").c_str()); });
    }
    return path;
}

class WvFe : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        TESTRAM_init();
        KERNELENV_start(100);
        HOST_setroot(root().c_str());
        FILESYS_setmemcallbacks(MEM_alloc, MEM_free);
        ASSERT_GT(FILESYS_init(16, 1200, 30), 0);
        ASSERT_EQ(FILESYS_setcurrentpath("host0:"), 1);
        std::vector<MOTIONANIM> anims;
        for (const char *name : wvfe_anims) anims.push_back(MOFIXTURE_walk(name, 40, 0));
        ASSERT_EQ(MOTIONWRITER_save((root() + "/data/cmn/be/mofe.viv").c_str(), anims, {}), 1);
    }
    void SetUp() override {
        gWVWorld.player[3].fFocus = 9.0f;
        R3DFEPLAYER_init();
    }
    void TearDown() override { R3DFEPLAYER_purge(); }
};

TEST_F(WvFe, StartsOnPresetZeroWithTheWorldViewClearedAndItsPoseInstalled) {
    EXPECT_EQ(gWVWorld.player[3].fFocus, 0.0f);
    EXPECT_EQ(gWVWorld.nNumPlayers, 1);
    EXPECT_EQ(gWVWorld.nNumKits, 1);
    EXPECT_EQ(gWVWorld.bFrontEndPlayer, 1);
    ASSERT_NE(WV_getUserGetPose(), nullptr);
    EXPECT_EQ(WV_getUserGetPose()(0), wvfe.pose);
    EXPECT_EQ(wvfe.current, WVFE_IDLE);
    R3DFEPLAYER_tick();
    EXPECT_FLOAT_EQ(gWVWorld.camera.position.z, 365.0f);
    EXPECT_FLOAT_EQ(gWVWorld.camera.fYaw, -3.07f);  // angle b
    EXPECT_FLOAT_EQ(gWVWorld.camera.fPitch, 0.02f);  // angle a
    EXPECT_FLOAT_EQ(gWVWorld.camera.fFov, 0.264f);
}

TEST_F(WvFe, TheCameraEasesTowardsTheChosenPreset) {
    int32_t last = 0;
    const int32_t close[] = {3};
    wvfe_updateField(&last, 5, 0x40, close, 1);
    EXPECT_EQ(last, 5);
    EXPECT_EQ(gWVWorld.nUpdateFlags, 0x40u);
    EXPECT_EQ(wvfe.requested, 3);
    // The same value again changes nothing.
    wvfe_updateField(&last, 5, 0x80, close, 1);
    EXPECT_EQ(gWVWorld.nUpdateFlags, 0x40u);
    const int32_t n = 10;
    for (int32_t i = 0; i < n; ++i) R3DFEPLAYER_tick();
    // z goes 365 -> 96: after n ticks 96 + 269 * 0.95^n.
    EXPECT_NEAR(gWVWorld.camera.position.z, 96.0f + 269.0f * std::pow(0.95f, n), 1e-3f);
    EXPECT_NEAR(gWVWorld.camera.fFov, 0.289f - 0.025f * std::pow(0.95f, n), 1e-5f);
    EXPECT_EQ(wvfe.current, 3);
}

TEST_F(WvFe, TheIdleAnimationRequestedAgainStartsNoCrossFade) {
    // Play the idle animation down to its last ticks.
    for (int32_t i = 0; i < 70; ++i) R3DFEPLAYER_tick();
    const MOSTATE *head = wvfe.state;
    ASSERT_NE(head, nullptr);
    ASSERT_EQ(MOSTATE_getNumAnimsPlaying(wvfe.state), 1);
    R3DFEPLAYER_tick();
    EXPECT_EQ(wvfe.state, head);
    EXPECT_EQ(MOSTATE_getNumAnimsPlaying(wvfe.state), 1);
    // Another animation near its end blends back to the idle one.
    int32_t last = 0;
    const int32_t other[] = {4};
    wvfe_updateField(&last, 1, 0, other, 1);
    R3DFEPLAYER_tick();
    EXPECT_EQ(wvfe.current, 4);
    for (int32_t i = 0; i < 80 && wvfe.current != WVFE_IDLE; ++i) R3DFEPLAYER_tick();
    EXPECT_EQ(wvfe.current, WVFE_IDLE);
}

}  // namespace
