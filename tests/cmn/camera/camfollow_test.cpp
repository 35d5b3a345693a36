// The demo's cameras on the demo's match: headless, a seeded demo match with
// the choreography staging its moments (kick-offs, restarts) and the camera
// run after every tick as the step loop runs it.  In play the ball is in the
// picture the camera record describes and the camera moves with play, under
// every scheme the options offer; and the camera leaves every digest alone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/camera/camera.h"
#include "cmn/src/camera/camtools.h"
#include "cmn/src/chore/chorerules.h"
#include "cmn/src/options/options.h"
#include "tests/support/democonfig.h"
#include "tests/support/simrunner.h"
#include "tools/lib/camwriter.h"

namespace {

constexpr uint32_t SEED = 20260101;
constexpr uint32_t OVER = GAMETIME_MATCHOVER | GAMETIME_FROZEN;
constexpr int32_t MAX_TICKS = 40000;
// One tick at 60 ticks a second on a 59.94 Hz display, in the step loop's
// unit (1/65536 of the camera's second).
constexpr float TICK_STEP = 1312.0f;
// The picture's width over its height; the field of view spans its width.
constexpr float ASPECT = 4.0f / 3.0f;

// Where a world point falls in the picture of a view: x and y from -1 to 1
// across and up the frame; false when it lies behind the camera.
bool project(const CAM_VIEW &v, const float p[3], float *x, float *y) {
    float f[3] = {v.target[0] - v.pos[0], v.target[1] - v.pos[1], v.target[2] - v.pos[2]};
    const float fl = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
    if (!(fl > 0)) return false;
    for (float &c : f) c /= fl;
    // right = forward x up, up' = right x forward
    float r[3] = {-f[2], 0, f[0]};
    const float rl = std::sqrt(r[0] * r[0] + r[2] * r[2]);
    if (!(rl > 0)) return false;
    r[0] /= rl;
    r[2] /= rl;
    const float u[3] = {r[1] * f[2] - r[2] * f[1], r[2] * f[0] - r[0] * f[2], r[0] * f[1] - r[1] * f[0]};
    const float d[3] = {p[0] - v.pos[0], p[1] - v.pos[1], p[2] - v.pos[2]};
    const float depth = d[0] * f[0] + d[1] * f[1] + d[2] * f[2];
    if (depth <= 0) return false;
    const float half = std::tan(v.fov * 0.5f);
    *x = (d[0] * r[0] + d[1] * r[1] + d[2] * r[2]) / depth / half;
    *y = (d[0] * u[0] + d[1] * u[1] + d[2] * u[2]) / depth / (half / ASPECT);
    return true;
}

bool inPicture(const CAM_VIEW &v, const float p[3]) {
    float x, y;
    return project(v, p, &x, &y) && std::fabs(x) <= 1 && std::fabs(y) <= 1;
}

double correlation(const std::vector<float> &a, const std::vector<float> &b) {
    double ma = 0, mb = 0;
    for (size_t i = 0; i < a.size(); ++i) ma += a[i], mb += b[i];
    ma /= a.size();
    mb /= b.size();
    double sab = 0, saa = 0, sbb = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        sab += (a[i] - ma) * (b[i] - mb);
        saa += (a[i] - ma) * (a[i] - ma);
        sbb += (b[i] - mb) * (b[i] - mb);
    }
    return saa > 0 && sbb > 0 ? sab / std::sqrt(saa * sbb) : 0;
}

struct MATCH {
    std::vector<uint64_t> digests;
    int32_t inPlay = 0, seen = 0;
    std::vector<float> ballZ, cameraZ;  // in play, each tick
    bool over = false;
};

// A whole demo match with the choreography staging its moments; with a
// scheme (0 and up) the camera runs after every tick and is measured.
MATCH play(SIMRUNNER &runner, const SIMCONFIG &config, int32_t scheme) {
    runner.start(SEED, config);
    CHOREO_setPresenting(1);
    if (scheme >= 0) {
        CAM_resetSettings();
        CAM_setScheme(scheme);
    }
    MATCH m;
    while ((GameTime.flags & OVER) != OVER && static_cast<int32_t>(m.digests.size()) < MAX_TICKS) {
        m.digests.push_back(runner.tick());
        if (scheme >= 0) {
            CAM_update(TICK_STEP);
            if (Game.state == GAMESTATE_INPLAY) {
                const float ball[3] = {Ball.fixedPos[0] / 65536.0f, Ball.fixedPos[1] / 65536.0f,
                                       Ball.fixedPos[2] / 65536.0f};
                ++m.inPlay;
                if (inPicture(*CAM_getInfo(), ball)) ++m.seen;
                m.ballZ.push_back(ball[2]);
                m.cameraZ.push_back(CAM_getInfo()->pos[2]);
            }
        }
        if ((GameTime.flags & GAMETIME_FROZEN) && !(GameTime.flags & GAMETIME_MATCHOVER)) GAME_initHalf();
    }
    m.over = (GameTime.flags & OVER) == OVER;
    CHOREO_setPresenting(0);
    return m;
}

// The demo's camera library and scripts, loaded while it lives (after the
// runner has made the console's memory).
struct DEMOCAMERAS {
    explicit DEMOCAMERAS(const std::vector<CAMW_CAMERA> &cameras = CAMWRITER_demoCameras(1776, 2760)) {
        const std::vector<uint8_t> library = CAMWRITER_buildLibrary(cameras);
        const std::vector<uint8_t> scripts = CAMWRITER_buildScripts(CAMWRITER_demoScripts());
        EXPECT_EQ(CAMTOOLS_setLibraryImage(library.data(), static_cast<int32_t>(library.size())), 1);
        EXPECT_EQ(CAMTOOLS_setScriptImage(scripts.data(), static_cast<int32_t>(scripts.size())), 1);
    }
    ~DEMOCAMERAS() {
        CAMTOOLS_cleanLibrary();
        CAMTOOLS_cleanScripts();
    }
};

class CameraFollow : public testing::Test {
protected:
    static void expectFollows(const MATCH &m, int32_t scheme) {
        ASSERT_TRUE(m.over) << "scheme " << scheme << ": no final whistle";
        ASSERT_GT(m.inPlay, 1000) << "scheme " << scheme;
        const double share = static_cast<double>(m.seen) / m.inPlay;
        const double follows = correlation(m.ballZ, m.cameraZ);
        std::printf("scheme %d: the ball in the picture in %d of %d ticks in play (%.1f %%), camera z follows ball z "
                    "by %.3f\n",
                    static_cast<int>(scheme), static_cast<int>(m.seen), static_cast<int>(m.inPlay), 100 * share, follows);
        EXPECT_GE(share, 0.95) << "scheme " << scheme << ": the ball in the picture in " << m.seen << " of "
                               << m.inPlay << " ticks in play";
        // Along the pitch the camera goes where the ball goes.
        EXPECT_GT(follows, 0.8) << "scheme " << scheme;
    }
};

TEST_F(CameraFollow, TheDefaultSchemeFollowsTheBallThroughADemoMatchAndLeavesTheDigestsAlone) {
    GAMEOPTIONS defaults{};
    OPTIONS_ResetToDefaults(&defaults, 0);
    const int32_t scheme = OPTIONS_getCamera(&defaults);
    ASSERT_EQ(scheme, 5);
    SIMRUNNER runner;
    const DEMOCAMERAS cameras;
    const SIMCONFIG config = DEMOCONFIG_sim();
    const MATCH plain = play(runner, config, -1);
    const MATCH followed = play(runner, config, scheme);
    expectFollows(followed, scheme);
    EXPECT_TRUE(followed.digests == plain.digests);
}

TEST_F(CameraFollow, EverySchemeOfTheOptionsKeepsTheBallInThePicture) {
    // A match of the soak setting's short halves per scheme.
    SIMRUNNER runner;
    const DEMOCAMERAS cameras;
    const SIMCONFIG config = DEMOCONFIG_sim(DEMOCONFIG_DEMOHALVES, INIBUILDER().key("SUPER_SOAK", 1).text());
    for (int32_t scheme = 0; scheme < OPTIONS_CAMERAS; ++scheme) {
        const MATCH m = play(runner, config, scheme);
        expectFollows(m, scheme);
    }
}

TEST_F(CameraFollow, ACameraTheLibraryLacksIsReportedOnceAtLoad) {
    SIMRUNNER runner;
    runner.start(SEED);
    std::vector<CAMW_CAMERA> library = CAMWRITER_demoCameras(1776, 2760);
    std::erase_if(library, [](const CAMW_CAMERA &c) { return c.name == "Corner Low"; });
    const DEMOCAMERAS cameras(library);
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    CAM_resetSettings();
    CAM_setCamera(5, 0);
    CAM_update(TICK_STEP);
    CAM_update(TICK_STEP);
    const std::string said = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    // Said once, and of that camera only: the rest of the schemes' cameras
    // are all there.
    EXPECT_NE(said.find("camera Corner Low not in the library"), std::string::npos) << said;
    size_t reports = 0;
    for (size_t at = said.find("not in the library"); at != std::string::npos; at = said.find("not in the library", at + 1))
        ++reports;
    EXPECT_EQ(reports, 1u) << said;
}

}  // namespace
