// Camera schemes: each scheme's own situation cameras, the shared default
// table beneath them, and the end-view flags.
#include <gtest/gtest.h>

#include <cstring>

#include "cmn/src/camera/campipe.h"
#include "tests/cmn/camera/camfixture.h"

namespace {

using Scheme = CameraFixture;

// Checks which stages and parameters CAM_setCamera installs in the global camera state for a
// scheme and a camera number. Each row holds one such pair with its expected result; the first
// test sets the scheme, selects the camera and compares camData and the overlay flag with the row.
// The second test starts from a known selection and shows that camera numbers outside the table
// leave it as it was.
struct CASE {
    int32_t scheme, camera;
    int32_t stages[CAM_STAGES];
    int32_t postTargetP1;
    const char *camera1, *camera2;
    int32_t postPositionP1;
    int32_t endView;
};

// Parameter 0 means no named camera and becomes a null pointer, which EXPECT_STREQ takes as equal
// to a null expectation and different from any name.
const char *nameOf(int32_t param) { return param ? CAM_paramName(param) : nullptr; }

TEST_F(Scheme, EachSchemeSelectsItsOwnCamerasAndTheDefaultsForTheRest) {
    const CASE cases[] = {
        {11, 0, {19, 3, 14, 2}, 48, nullptr, nullptr, 0, 0},              // FREE: the free camera
        {11, 18, {20, 3, 14, 2}, 48, nullptr, nullptr, 0, 0},
        {11, 5, {14, 0, 8, 2}, 0, "Corner Low", "Corner", 0, 0},          // FREE keeps the corner cameras
        {2, 1, {15, 0, 2, 2}, 0, "End to End Throwin", nullptr, 0, 1},     // ENDZONE throw-in, end view
        {2, 0, {19, 5, 3, 2}, 0, "End to End Pos", "End to End Neg", 0, 1},
        {2, 9, {12, 0, 7, 2}, 0, "Penalty High", "Penalty Low", 0, 1},
        {6, 15, {0, 0, 2, 3}, 0, "Kickoff End", nullptr, 5, 1},            // DYNAMICEND kick-off
        {6, 18, {20, 3, 3, 2}, 48, "End Dynamic Pos", "End Dynamic Neg", 0, 1},
        {1, 15, {19, 5, 4, 3}, 0, "Broadcast Kickoff", nullptr, 5, 0},     // BROADCAST kick-off
        {8, 15, {0, 0, 2, 3}, 0, "Tele Kickoff", nullptr, 5, 0},
        {3, 18, {20, 3, 3, 2}, 48, "SexyCam Pos", "SexyCam Neg", 0, 0},
        {10, 0, {16, 5, 11, 1}, 0, "Demo Main", nullptr, 5, 0},            // DEMO open play
        {10, 18, {20, 3, 4, 2}, 48, "Focus float", nullptr, 0, 0},         // DEMO replay: default
        {0, 0, {19, 5, 4, 2}, 0, "Player Pos", nullptr, 0, 0},
        {42, 0, {16, 5, 4, 2}, 0, "Focus float", nullptr, 0, 0},           // unknown scheme: defaults
        {0, 13, {0, 0, 15, 4}, 0, nullptr, nullptr, 0, 0},
        {2, 16, {0, 0, 31, 0}, 0, nullptr, nullptr, 0, 1},
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(testing::Message() << "scheme " << c.scheme << " camera " << c.camera);
        CAM_resetSettings();
        // 7 is neither of the expected flag values, so a selection that left the flag alone would
        // fail.
        gWVWorld.overlay.bEndOnCamera = 7;
        // CAM_setCamera is not given the scheme, so it has to be in place before the call.
        camData.scheme = c.scheme;
        // This asserts rather than expects, because after a refused selection the comparisons
        // below would say nothing about this row.
        ASSERT_EQ(CAM_setCamera(c.camera, 0), 1);
        for (int32_t s = 0; s < CAM_STAGES; ++s) EXPECT_EQ(camData.stageId[s], c.stages[s]) << "stage " << s;
        EXPECT_EQ(camData.stageParam[CAMSTAGE_POSTTARGET][0], c.postTargetP1);
        const char *a = nameOf(camData.stageParam[CAMSTAGE_POSITION][0]);
        const char *b = nameOf(camData.stageParam[CAMSTAGE_POSITION][1]);
        EXPECT_STREQ(a, c.camera1);
        EXPECT_STREQ(b, c.camera2);
        EXPECT_EQ(camData.stageParam[CAMSTAGE_POSTPOSITION][0], c.postPositionP1);
        EXPECT_EQ(camData.stageParam[CAMSTAGE_POSTPOSITION][1], 0);
        EXPECT_EQ(gWVWorld.overlay.bEndOnCamera, c.endView);
        EXPECT_EQ(CAM_getCamera(), c.camera);
    }
}

TEST_F(Scheme, CamerasBeyondTheTableChangeNoStage) {
    camData.scheme = 2;
    CAM_setCamera(1, 0);
    // Camera 1 of scheme 2 has nonzero stages, a named camera and an end-view flag of 1, so a wipe
    // to zeros would show up as well as a wrong selection.
    int32_t before[CAM_STAGES], params[CAM_STAGES][2];
    std::memcpy(before, camData.stageId, sizeof before);
    std::memcpy(params, camData.stageParam, sizeof params);
    // The highest camera in the rows above is 18: 19 lies just past it, 40 far past it, and -1
    // below the start.
    for (int32_t camera : {19, 40, -1}) {
        CAM_setCamera(camera, 0);
        EXPECT_EQ(std::memcmp(before, camData.stageId, sizeof before), 0);
        EXPECT_EQ(std::memcmp(params, camData.stageParam, sizeof params), 0);
        EXPECT_EQ(gWVWorld.overlay.bEndOnCamera, 1);
    }
}

}  // namespace
