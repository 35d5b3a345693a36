// The camera record: settings' defaults, the scheme from the configuration,
// the stack of two, the update and its clamps, the inactive answers.
#include "cmn/src/camera/camera.h"

#include <cstring>

#include "cmn/src/camera/campipe.h"
#include "cmn/src/chore/choreo.h"
#include "cmn/src/options/options.h"
#include "tests/cmn/camera/camfixture.h"

namespace {

class Camera : public CameraFixture {};

// Settings 24 and 25 both take CAM_TRANSITION_SPEED, so they follow it to 7 at the next reset,
// while a value set by hand, as in setting 9, gives way to the default.
TEST_F(Camera, ResetGivesEverySettingItsDefault) {
    const int32_t defaults[CAM_SETTINGS] = {0, 50, 10, 50, 0, 0, 0,    0,    0,     0,  10, 15, 1,  0,
                                            0, 2,  0,  0,  0, 0, 0, 0, 8192, 11000, 10, 10, -2, 0};
    for (int32_t i = 0; i < CAM_SETTINGS; ++i) EXPECT_EQ(CAM_getSetting(i), defaults[i]) << i;
    VAR_setInt("CAM_TRANSITION_SPEED", 7);
    CAM_setSetting(9, 99);
    CAM_resetSettings();
    EXPECT_EQ(CAM_getSetting(24), 7);
    EXPECT_EQ(CAM_getSetting(25), 7);
    EXPECT_EQ(CAM_getSetting(9), 0);
    VAR_setInt("CAM_TRANSITION_SPEED", 10);
    // Out of range: nothing read, nothing written.
    EXPECT_EQ(CAM_getSetting(-1), 0);
    // Valid indices run from 0 to 27, so 28 is the first one past the end.
    EXPECT_EQ(CAM_getSetting(28), 0);
    EXPECT_EQ(CAM_setSetting(28, 5), 0);
    EXPECT_EQ(CAM_setSetting(27, 1000), 1);
    EXPECT_EQ(CAM_getSetting(27), 1000);
    EXPECT_EQ(CALLLOG_tallyOf("CAM_setSetting(27,1000)"), 1);
}

// CAM_resetSettings is what reads the key, so each row sets it first. 9 is the highest value
// taken; 10, 11 and -1 fall back to 0.
TEST_F(Camera, TheConfiguredSchemeBelowTenIsTakenElseSchemeZero) {
    const struct {
        int32_t value, scheme;
    } rows[] = {{9, 9}, {10, 0}, {11, 0}, {-1, 0}, {3, 3}, {0, 0}};
    for (const auto &r : rows) {
        VAR_setInt("CAMERA_SCHEME", r.value);
        CAM_resetSettings();
        EXPECT_EQ(CAM_getScheme(), r.scheme) << r.value;
        EXPECT_EQ(CAM_getCamera(), 0);
    }
    // The demo and free schemes only through the front end.
    EXPECT_EQ(CAM_setScheme(11), 1);
    EXPECT_EQ(CAM_getScheme(), 11);
}

// Each push copies the live record, and a third is refused with the two stored ones kept. Setting
// 0 is 3 when the pops begin; that value was not saved, so they give back 2 with camera 18, then 1
// with camera 5.
TEST_F(Camera, TheStackHoldsTwoCopiesAndAPopRestoresTheWholeRecord) {
    CAM_setSetting(0, 1);
    CAM_setCamera(5, 0);
    EXPECT_EQ(CAM_stackPush(), 1);
    CAM_setSetting(0, 2);
    CAM_setCamera(18, 0);
    EXPECT_EQ(CAM_stackPush(), 1);
    CAM_setSetting(0, 3);
    EXPECT_EQ(CAM_stackPush(), 0);
    EXPECT_EQ(CAM_stackDepth(), 2);
    EXPECT_EQ(CAM_stackPop(), 1);
    EXPECT_EQ(CAM_getSetting(0), 2);
    EXPECT_EQ(CAM_getCamera(), 18);
    EXPECT_EQ(CAM_stackPop(), 1);
    EXPECT_EQ(CAM_getSetting(0), 1);
    EXPECT_EQ(CAM_getCamera(), 5);
    // The library names of the position stage come back as they were.
    EXPECT_STREQ(CAM_paramName(camData.stageParam[CAMSTAGE_POSITION][0]), "Corner Low");
    EXPECT_EQ(CAM_stackPop(), 0);
    EXPECT_EQ(CAM_stackDepth(), 0);
}

TEST_F(Camera, AnInactiveCameraAnswersNothingAndIgnoresUpdates) {
    // A zeroed record is what the camera functions take as inactive.
    std::memset(&camData, 0, sizeof camData);
    EXPECT_EQ(CAM_getInfo(), nullptr);
    EXPECT_EQ(CAM_getCamera(), -1);
    EXPECT_EQ(CAM_getScheme(), -1);
    EXPECT_EQ(CAM_setScheme(1), 0);
    EXPECT_EQ(CAM_setCamera(1, 0), 0);
    EXPECT_EQ(CAM_stackPush(), 0);
    EXPECT_EQ(CAM_getYaw(), 0.0f);
    CAM_update(65536.0f);
    EXPECT_EQ(camData.clock, 0.0f);
}

TEST_F(Camera, AnUpdateAdvancesTheClockAndPublishesThePipeView) {
    // The two cameras test both sides of the clamps. Low has a height below 0 and a field of view
    // of exactly 0, and both are raised to 0.0001; Level has a height of exactly 0, which is kept,
    // and a negative field of view.
    useLibrary({CAMFIX_fixed("Low", {0, -5, -300}, 1, 0.0f, -77), CAMFIX_fixed("Level", {0, 0, -300}, 1, -0.2f)});
    CAMX_setUserCam(0, 16, 0, 0, 0, 0, 0, 2, CAM_nameParam("Low"), 0, 0, 0, 0);
    CAM_update(32768.0f);
    // Steps are counted in 65536ths of a clock unit: 32768 / 65536 = 0.5.
    EXPECT_FLOAT_EQ(camData.clock, 0.5f);
    const CAM_VIEW *v = CAM_getInfo();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->pos[1], 0.0001f);
    EXPECT_EQ(v->fov, 0.0001f);
    EXPECT_EQ(camData.pipeView.pos[1], -5.0f);  // only the published copy is clamped
    EXPECT_EQ(CHOREO_getPitchKValue(), -77);
    EXPECT_EQ(CAM_getYaw(), v->heading);
    // A height of exactly 0 stays; a negative field of view is clamped.
    CAMX_setUserCam(0, 16, 0, 0, 0, 0, 0, 2, CAM_nameParam("Level"), 0, 0, 0, 0);
    CAM_update(0.0f);
    EXPECT_FLOAT_EQ(camData.clock, 0.5f);
    EXPECT_EQ(CAM_getInfo()->pos[1], 0.0f);
    EXPECT_EQ(CAM_getInfo()->fov, 0.0001f);
    EXPECT_EQ(CAM_getCamera(), 12);
}

// A step of 0 holds the clock but still runs the stages, so a newly selected camera shows its view
// before any time has passed; here x is already at the ball's 100.
TEST_F(Camera, AZeroUpdateRerunsThePipeAtOnce) {
    setBall(100, 0, 200);
    CAMX_setUserCam(0, 16, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0);
    CAM_update(0.0f);
    EXPECT_EQ(camData.clock, 0.0f);
    EXPECT_FLOAT_EQ(CAM_getInfo()->pos[0], 100.0f);
    EXPECT_FLOAT_EQ(CAM_getInfo()->pos[1], CAMFIX_HALFWIDTH * 2.0f / 3.0f);
    // The trace the loops read is kept.
    EXPECT_EQ(CALLLOG_countOf("CAM_update(0.0000)"), 1);
}

TEST_F(Camera, SituationCamerasSelectTheDefaultStages) {
    CAM_setCamera(5, 0);
    EXPECT_EQ(camData.stageId[CAMSTAGE_TARGET], 14);
    EXPECT_EQ(camData.stageId[CAMSTAGE_POSITION], 8);
    EXPECT_EQ(CAM_getSetting(3), 25);
    CAM_setCamera(18, 0);
    EXPECT_EQ(camData.stageId[CAMSTAGE_TARGET], 20);
    EXPECT_EQ(camData.stageId[CAMSTAGE_POSTTARGET], 3);
    EXPECT_EQ(camData.stageParam[CAMSTAGE_POSTTARGET][0], 48);
    // The user camera takes only ids in range.
    CAMX_setUserCam(0, 30, 0, 0, 2, 0, 0, 40, 0, 0, 5, 0, 0);
    EXPECT_EQ(camData.stageId[CAMSTAGE_TARGET], 20);
    EXPECT_EQ(camData.stageId[CAMSTAGE_POSTTARGET], 2);
    EXPECT_EQ(camData.stageId[CAMSTAGE_POSITION], 4);
    EXPECT_EQ(camData.stageId[CAMSTAGE_POSTPOSITION], 2);
    // A scheme change re-applies the current camera.
    CAM_setCamera(7, 0);
    // A marker: applying camera 7 again under the new scheme puts setting 27 back to 0, so a
    // setting changed by hand does not outlive a scheme change.
    CAM_setSetting(27, 1000);
    CAM_setScheme(2);
    EXPECT_EQ(CAM_getSetting(27), 0);
    EXPECT_EQ(CAM_getCamera(), 7);
}

TEST_F(Camera, TheShakeSourceIsTheCamerasOwn) {
    CAM_seedRandom(5);
    // The draws run left to right, as each declarator is finished before the next; seeding with 5
    // again repeats both.
    const uint32_t first = CAM_random(), second = CAM_random();
    CAM_seedRandom(5);
    EXPECT_EQ(CAM_random(), first);
    EXPECT_EQ(CAM_random(), second);
    EXPECT_LE(first, 65535u);
}

}  // namespace
