// The post-position stage: the mode-2 blend, the Hermite follow, smoothing
// and the kick-off camera's hand-over.
#include <gtest/gtest.h>

#include <cstring>

#include "cmn/src/camera/campipe.h"
#include "cmn/src/chore/choreo.h"
#include "tests/cmn/camera/camfixture.h"

namespace {

// Drives the post-position stage of the global camera pipe by hand and compares the resulting view
// with worked-out numbers. The tests pick a stage with CAMPIPE_switchPostPosition, then pass goal
// views to run, which stores the goal in camData, advances the time and calls the stage. All state
// lives in camData, so order matters: the first run after a switch starts the stage afresh, and
// later runs build on the view it left. The kick-off test goes through CAM_update instead.
class PostPosition : public CameraFixture {
protected:
    static CAM_VIEW at(float x, float fov = 0.5f) {
        CAM_VIEW v{};
        v.pos[0] = x;
        v.pos[1] = 300.0f;
        v.pos[2] = -1000.0f;
        v.target[0] = x;
        v.fov = fov;
        return v;
    }
    // One post-position run on a position view, as the pipe makes it.
    static const CAM_VIEW &run(const CAM_VIEW &in, float step) {
        // The call below passes only the id, the view and two parameters, so goal and time have to
        // reach the stage through camData.
        camData.positionView = in;
        camData.step = step;
        camData.clock += step;
        const int32_t id = camData.stageId[CAMSTAGE_POSTPOSITION];
        CAMPIPE_runPostPosition(id, &camData.pipeView, camData.stageParam[CAMSTAGE_POSTPOSITION][0],
                                camData.stageParam[CAMSTAGE_POSTPOSITION][1]);
        // Clearing the flags after the stage has run lets one run see a switch; later runs count
        // as ordinary ones.
        std::memset(camData.switched, 0, sizeof camData.switched);
        // This is a reference to the shared view, so a caller's result changes with the next run.
        return camData.pipeView;
    }
};

TEST_F(PostPosition, ABlendStartsOnTheOldViewAndIsHalfWayAtHalfItsTime) {
    camData.pipeView = at(0.0f, 0.4f);
    camData.settings[1] = 50;
    CHOREO_setPitchKValue(-100);
    camData.cut = 0;
    CAMPIPE_switchPostPosition(2, 2, 0, 0);
    EXPECT_FLOAT_EQ(camData.blendTotal, 5.0f);
    EXPECT_EQ(camData.cut, 0);
    // A copy is needed here, because the run overwrites pipeView.
    const CAM_VIEW from = camData.pipeView;
    const CAM_VIEW &first = run(at(1000.0f, 0.8f), 1.0f / 60.0f);
    EXPECT_EQ(std::memcmp(first.pos, from.pos, sizeof from.pos), 0);
    EXPECT_EQ(std::memcmp(first.target, from.target, sizeof from.target), 0);
    EXPECT_EQ(first.fov, from.fov);
    int32_t k = 0;
    for (int i = 1; i < 150; ++i) {
        // The run replaces workPitchK with the blended value, so the goal has to be set again each
        // time. Half way gives -100 + 0.5 x (-200) = -200.
        camData.workPitchK = -300;
        run(at(1000.0f, 0.8f), 1.0f / 60.0f);
        k = camData.workPitchK;
    }
    EXPECT_NEAR(k, -200, 1);  // u = 1/2 of the smoothstep
    EXPECT_NEAR(camData.pipeView.pos[0], 500.0f, 40.0f);
    // About 2.5 of the 5 seconds have passed; 240 more runs add 4, well past the end of the blend.
    for (int i = 0; i < 240; ++i) run(at(1000.0f, 0.8f), 1.0f / 60.0f);
    EXPECT_NEAR(camData.pipeView.pos[0], 1000.0f, 0.5f);
    EXPECT_NEAR(camData.pipeView.fov, 0.8f, 0.001f);
}

TEST_F(PostPosition, TheFollowSettlesOnAStillGoalAtEitherStep) {
    float ends[2], peaks[2];
    const float steps[2] = {1.0f / 60.0f, 1.0f / 30.0f};
    for (int s = 0; s < 2; ++s) {
        CAM_resetSettings();
        CAMPIPE_switchPostPosition(0, 2, 0, 0);
        run(at(0.0f), steps[s]);
        peaks[s] = 0.0f;
        // Both passes cover three seconds, about 180 or 90 runs. The running maximum catches an
        // overshoot that has died out by the end.
        for (float t = 0.0f; t < 3.0f; t += steps[s]) peaks[s] = std::max(peaks[s], run(at(1000.0f), steps[s]).pos[0]);
        ends[s] = camData.pipeView.pos[0];
    }
    EXPECT_NEAR(ends[0], 1000.0f, 1.0f);
    EXPECT_NEAR(ends[1], ends[0], 1.0f);
    // The Hermite step overshoots a little, more at the longer step, and dies out.
    EXPECT_LE(peaks[0], 1010.0f);
    EXPECT_LE(peaks[1], 1050.0f);
}

// A parameter of 50 is read as 50/100, 0 selects 0.1, and 250 is held at 1.
TEST_F(PostPosition, SmoothingTakesItsFactorFromTheFirstParameter) {
    const struct {
        int32_t p1;
        float k;
    } cases[] = {{0, 0.1f}, {50, 0.5f}, {250, 1.0f}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.p1);
        CAMPIPE_switchPostPosition(0, 1, c.p1, 0);
        EXPECT_FLOAT_EQ(camData.smoothing, c.k);
        // The first run after a switch lands on the goal unsmoothed: the first case leaves x at
        // 10, yet the second starts from exactly 0.
        EXPECT_EQ(run(at(0.0f), 0.1f).pos[0], 0.0f);
        EXPECT_FLOAT_EQ(run(at(100.0f), 0.1f).pos[0], 100.0f * c.k);
    }
}

TEST_F(PostPosition, TheKickOffCameraHandsOverToOpenPlayWithABlend) {
    CAM_setCamera(15, 0);
    EXPECT_EQ(camData.stageId[CAMSTAGE_POSTPOSITION], 3);
    const float sixtieth = 65536.0f / 60.0f;
    int32_t updates = 0;
    // The bound of 10 makes a hand-over that never comes fail on the count instead of hanging the
    // test.
    while (CAM_getCamera() == 15 && updates < 10) {
        CAM_update(sixtieth);
        ++updates;
    }
    EXPECT_EQ(updates, 5);
    EXPECT_EQ(CAM_getCamera(), 0);
    EXPECT_EQ(CAM_getSetting(1), 50);
    EXPECT_EQ(camData.stageId[CAMSTAGE_POSTPOSITION], 2);
    EXPECT_GT(camData.blendRemaining, 4.9f);
    // The hand-over's switch counts as a switch for the next run.
    EXPECT_EQ(camData.switched[CAMSTAGE_POSTPOSITION], 1);
}

TEST_F(PostPosition, ACutIsAnnouncedOnceAndABlendIsNoCut) {
    CAMPIPE_switchPostPosition(0, 0, 0, 0);
    EXPECT_EQ(camData.cut, 1);
    run(at(0.0f), 0.1f);
    // The stage's own run clears the cut; the helper resets only the switched flags.
    EXPECT_EQ(camData.cut, 0);
    CAMPIPE_switchPostPosition(2, 2, 0, 0);
    EXPECT_EQ(camData.cut, 0);
    CAMPIPE_switchPostPosition(1, 2, 0, 0);  // unchanged: nothing
    EXPECT_EQ(camData.cut, 0);
}

}  // namespace
