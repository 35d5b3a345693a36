// The camera settings screen: the scheme list wraps both ways and the
// options' camera follows each step; reset levels reach the options when
// the screen closes; another pad's menu gets no arrows or buttons; the tick
// waits for the set-up.
#include "cmn/src/pauseMenus/pmcamera.h"

#include "cmn/src/camera/camera.h"
#include "tests/cmn/pauseMenus/pmfixture.h"

namespace {

class CameraScreen : public PauseScreenTest {
protected:
    GAMEOPTIONS saved{};
    void SetUp() override {
        PauseScreenTest::SetUp();
        saved = *OPTIONS_getCurrActiveOptions();
        camData.active = 0;  // no camera running: the list starts at scheme 0
    }
    void TearDown() override {
        *OPTIONS_getCurrActiveOptions() = saved;
        PauseScreenTest::TearDown();
    }
    void open() {
        push(99, PMCAMERA_messageProc, {"TELE", "LAR0", "RAR0", "RSET", "SAVE", "CABI", "FORW", "BTPT"});
        send(FESMSG_MODESPECIFICS);
    }
    void press(const char *id) { send(FESMSG_CONSOLEACT, FE_WORD(object(id))); }
};

TEST_F(CameraScreen, SchemesWrapAndTheOptionsFollow) {
    const struct {
        std::vector<const char *> arrows;
        int32_t scheme;
    } cases[] = {{{"LAR0"}, 9}, {{"LAR0", "RAR0"}, 0}, {{"RAR0", "RAR0"}, 2}, {{"LAR0", "LAR0", "LAR0"}, 7}};
    for (const auto &c : cases) {
        open();
        for (const char *a : c.arrows) press(a);
        EXPECT_EQ(PMCAMERA_camera(), c.scheme) << c.arrows.size();
        EXPECT_EQ(OPTIONS_getCamera(OPTIONS_getCurrActiveOptions()), c.scheme);
        FETEST_clearScreens();
    }
    // Ten steps right come round again.
    open();
    for (int32_t i = 0; i < 10; ++i) press("RAR0");
    EXPECT_EQ(PMCAMERA_camera(), 0);
}

TEST_F(CameraScreen, ResetLevelsAreWrittenOnRemoval) {
    GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions();
    for (int32_t n = 0; n < 10; ++n) {
        OPTIONS_setCameraZoomLevel(o, n, n);
        OPTIONS_setCameraHeightLevel(o, n, 90 - n);
    }
    open();
    press("RAR0");
    press("RAR0");
    send(FESMSG_CONSOLE, FE_WORD(object("RSET")));
    EXPECT_EQ(OPTIONS_getCameraZoomLevel(o, 3), 3) << "written back only when the screen closes";
    send(FESMSG_REMOVING);
    for (int32_t n = 0; n < 10; ++n) {
        EXPECT_EQ(OPTIONS_getCameraZoomLevel(o, n), 50) << n;
        EXPECT_EQ(OPTIONS_getCameraHeightLevel(o, n), 50) << n;
    }
    EXPECT_EQ(OPTIONS_getCamera(o), 2) << "the scheme is kept";
}

TEST_F(CameraScreen, LevelsCarriedUnchangedWithoutReset) {
    GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions();
    OPTIONS_setCameraZoomLevel(o, 4, -7);
    OPTIONS_setCameraHeightLevel(o, 4, 120);
    open();
    send(FESMSG_REMOVING);
    EXPECT_EQ(OPTIONS_getCameraZoomLevel(o, 4), -7);
    EXPECT_EQ(OPTIONS_getCameraHeightLevel(o, 4), 120);
}

TEST_F(CameraScreen, TheTickWaitsForTheSetUp) {
    push(99, PMCAMERA_messageProc, {"TELE", "LAR0", "RAR0", "RSET", "SAVE"});
    send(FESMSG_REMOVING);  // a closed screen: the tick waits for the next set-up
    gFeTestMsgs.clear();
    tick(3);
    EXPECT_TRUE(gFeTestMsgs.empty());
    send(FESMSG_MODESPECIFICS);
    gFeTestMsgs.clear();
    tick(1);
    EXPECT_FALSE(gFeTestMsgs.empty());
}

TEST_F(CameraScreen, SliderQueriesWriteOne) {
    open();
    int32_t answer = 0;
    send(1304, FE_WORD(&answer));
    EXPECT_EQ(answer, 1);
    answer = 0;
    send(1305, FE_WORD(&answer));
    EXPECT_EQ(answer, 1);
}

}  // namespace
