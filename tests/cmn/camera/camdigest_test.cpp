// The camera only presents the match: a match with the camera running every
// tick, through a library camera, the spline player with its shake and the
// orbit, gives the digests of the same match without it.
#include <gtest/gtest.h>

#include <vector>

#include "cmn/src/camera/camera.h"
#include "cmn/src/camera/camtools.h"
#include "tests/support/simrunner.h"
#include "tools/lib/camwriter.h"

namespace {

TEST(CameraDigest, TheCameraRunningEveryTickLeavesTheDigestsAlone) {
    SIMRUNNER runner;
    const int32_t ticks = 120;
    const std::vector<uint64_t> plain = runner.run(4242, {}, ticks);
    const std::vector<uint8_t> library = CAMWRITER_buildLibrary(CAMWRITER_demoCameras(1776, 2760));
    const std::vector<uint8_t> scripts = CAMWRITER_buildScripts(CAMWRITER_demoScripts());
    ASSERT_EQ(CAMTOOLS_setLibraryImage(library.data(), static_cast<int32_t>(library.size())), 1);
    ASSERT_EQ(CAMTOOLS_setScriptImage(scripts.data(), static_cast<int32_t>(scripts.size())), 1);

    runner.start(4242);
    CAM_resetSettings();
    std::vector<uint64_t> presented;
    float heightSum = 0;
    for (int32_t i = 0; i < ticks; ++i) {
        if (i == 40) CAMX_setUserCam(0, 19, 0, 0, 5, 0, 0, 12, CAM_nameParam("Goal Sweep"), 0, 0, 0, 0);
        if (i == 80) CAMX_setUserCam(0, 16, 0, 0, 4, 48, 0, 29, 0, 0, 0, 0, 0);
        presented.push_back(runner.tick());
        CAM_update(1092.2667f);
        heightSum += CAM_getInfo()->pos[1];
    }
    EXPECT_EQ(presented, plain);
    EXPECT_GT(heightSum, 0.0f);  // the camera did show something
    CAMTOOLS_cleanLibrary();
    CAMTOOLS_cleanScripts();
}

}  // namespace
