// The kick meter: arc geometry, the needle, the band's colours round one
// wedge (and without one), the colour scale applied once, which meter is
// shown, and what a low aim or a corner leaves out.
#include "cmn/src/rm/rmkickmeter.h"

#include <cmath>

#include "cmn/src/ai/ptask/outof/freekickdata.h"
#include "cmn/src/ctl/accumeter.h"
#include "cmn/src/ctl/balltarget.h"
#include "cmn/src/rm/rmdrawonfield.h"
#include "lib/sgr/sgr_im.h"
#include "tests/cmn/rm/rmindfixture.h"

namespace {

class RmKickMeter : public IndicatorFixture {
protected:
    void SetUp() override {
        IndicatorFixture::SetUp();
        addPage("kick", {{"bgnd", 80, 60}, {"pntr", 12, 20}, {"trg1", 32, 32}, {"trg2", 32, 32}, {"trg3", 64, 64},
                         {"bar1", 16, 16}, {"bar2", 100, 18}});
        VAR_setFloat("METER_X_RELATIVE", 0.25f);
        VAR_setFloat("METER_Y_RELATIVE", 0.75f);
        for (ACCUMETER &m : aAccumeters) m = ACCUMETER{};
        g_FreeKickData = FREEKICKDATA{};
        g_BallKickTarget = BALLKICKTARGET{};
    }
    void TearDown() override {
        RMKICKMETER_purge();
        IndicatorFixture::TearDown();
    }
    void show(int32_t n, float value, float size = 0.2f, float start = 0.3f) {
        ACCUMETER &m = aAccumeters[n];
        m.visible = 1;
        m.value = value;
        m.wedgeCount = 1;
        m.wedges[0] = ACCUMETERWEDGE{0, size, start, 0, 0};
    }
    std::vector<QUAD> frame() {
        SGR_beginFrame(1);
        RMKICKMETER_render();
        SGR_endFrame();
        return quadsOf(gTextureDA);
    }
};

TEST_F(RmKickMeter, ArcAndNeedleGeometry) {
    RMKICKMETER_init(&object);
    const float W = SGR_getWindowWidth(), H = SGR_getWindowHeight();
    EXPECT_EQ(gCenterX, static_cast<int32_t>(0.25f * W));
    EXPECT_EQ(gCenterY, static_cast<int32_t>(0.75f * H));
    EXPECT_EQ(gTargetTime, 120);
    EXPECT_EQ(gAmount, 0.0f);
    EXPECT_EQ(gTextureDA.capacity, 47);
    EXPECT_EQ(gGouraudDA.capacity, 80);
    // Segment 0 at 5.93761 rad (about 19.8 degrees left of up), segment 39 at
    // 7.92859 rad (about 94.3 degrees, a little below the right).
    EXPECT_NEAR(gPointerPos[0][0], 41 * -0.338738f, 1e-3);
    EXPECT_NEAR(gPointerPos[0][1], 41 * -0.940881f, 1e-3);
    EXPECT_NEAR(gPointerPos[39][0], 41 * 0.997218f, 1e-3);
    EXPECT_NEAR(gPointerPos[39][1], 41 * 0.074543f, 1e-3);
    // Segment 0: outer 0, inner 1, outer 1 and outer 0, inner 0, inner 1.
    const float cx = static_cast<float>(gCenterX), cy = static_cast<float>(gCenterY);
    auto at = [&](int32_t i, float r, int32_t c) { return (c == 0 ? cx : cy) + gPointerPos[i][c] / 41 * r; };
    const float want[2][6] = {{at(0, 46, 0), at(0, 46, 1), at(1, 36, 0), at(1, 36, 1), at(1, 46, 0), at(1, 46, 1)},
                              {at(0, 46, 0), at(0, 46, 1), at(0, 36, 0), at(0, 36, 1), at(1, 36, 0), at(1, 36, 1)}};
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t k = 0; k < 6; ++k) EXPECT_NEAR(gTriList[0][t][k], want[t][k], 1e-3) << t << " " << k;
    for (float v : gTriList[39][0]) EXPECT_EQ(v, 0.0f);
    // The needle: empty at the right end, full at the upper-left end.
    static const struct {
        float f;
        int32_t index;
    } needle[] = {{0.0f, 39}, {0.5f, 20}, {1.0f, 0}, {-1.0f, 39}, {2.0f, 0}};
    for (const auto &r : needle) EXPECT_EQ(RMKICKMETER_needleIndex(r.f), r.index) << r.f;
    show(0, 0.5f);
    const std::vector<QUAD> q = frame();
    ASSERT_EQ(q.size(), 2u + 16u);  // background, needle, the strike point's 32 triangles
    EXPECT_EQ(q[0].image, RMKICK_BGND);
    EXPECT_FLOAT_EQ(q[0].a.x, cx - 35);
    EXPECT_FLOAT_EQ(q[0].a.y, cy - 47);
    EXPECT_EQ(q[1].image, RMKICK_PNTR);
    EXPECT_NEAR(q[1].midX(), cx + gPointerPos[20][0], 1e-3);
    EXPECT_NEAR(q[1].midY(), cy + gPointerPos[20][1], 1e-3);
    EXPECT_EQ(gGouraudDA.count, 78);
}

TEST_F(RmKickMeter, BandColoursRoundTheWedge) {
    RMKICKMETER_init(&object);
    int32_t col[4][3];
    std::memcpy(col, gIndicatorColours, sizeof col);
    EXPECT_EQ(col[RMKICK_RED][0], 320);  // 200 x 1.6
    EXPECT_EQ(col[RMKICK_GREEN][1], 264);
    // A second match's init does not scale again.
    RMKICKMETER_init(&object);
    EXPECT_EQ(std::memcmp(col, gIndicatorColours, sizeof col), 0);
    EXPECT_EQ(gColourFactor, 1.0f);

    // Width 0.2 at offset 0.3: the wedge begins at 0.5 (segment 20) and
    // takes segments 20 to 27.
    show(1, 0.1f);
    RMKICKMETER_calcColours(1);
    auto mix = [&](int32_t from, int32_t to, float t, int32_t ch) {
        return static_cast<int32_t>(static_cast<float>(col[from][ch]) +
                                    t * static_cast<float>(col[to][ch] - col[from][ch]) + 0.5f);
    };
    for (int32_t k = 0; k < 40; ++k) {
        for (int32_t ch = 0; ch < 3; ++ch) {
            int32_t want;
            if (k < 8) want = col[RMKICK_RED][ch];
            else if (k < 20) want = mix(RMKICK_RED, RMKICK_AMBER, static_cast<float>(k - 7) / 12.0f, ch);
            else if (k == 20 || k == 28) want = col[RMKICK_GREEN][ch];
            else if (k < 28) want = col[RMKICK_LIGHTGREEN][ch];
            else want = mix(RMKICK_AMBER, RMKICK_RED, static_cast<float>(k - 28) / 12.0f, ch);
            EXPECT_NEAR(gColours[k][ch], want, 1) << "segment " << k << " channel " << ch;
        }
    }
    // A meter without a wedge: all red.
    aAccumeters[1].wedgeCount = 0;
    RMKICKMETER_calcColours(1);
    for (int32_t k = 0; k < 40; ++k)
        for (int32_t ch = 0; ch < 3; ++ch) EXPECT_EQ(gColours[k][ch], col[RMKICK_RED][ch]) << k;
    // The band's draw-array colours: halved, alpha 0x80.
    frame();
    EXPECT_EQ(gGouraudDA.colours[0], 0x80000000u | (col[0][2] / 2) << 16 | (col[0][1] / 2) << 8 | (col[0][0] / 2));
}

TEST_F(RmKickMeter, ShownMeterAndWhatALowAimOrACornerLeaveOut) {
    RMKICKMETER_init(&object);
    show(0, 0.2f);
    show(1, 0.8f);
    Game.state = 5;  // a free kick: the help flags count
    g_BallKickTarget.cursorUntouched = g_BallKickTarget.curlUntouched = 1;
    g_FreeKickData.targetVisible = 1;
    g_FreeKickData.aim[0] = 0;
    g_FreeKickData.aim[1] = 0;
    g_FreeKickData.aim[2] = -1000;  // straight ahead of the camera
    static const struct {
        const char *what;
        int32_t low, state;
        int32_t goalTarget, captions, strikeTriangles;
    } rows[] = {
        {"aim at the goal", 0, 5, 1, 2, 32},
        {"aim on the ground", 1, 5, 0, 0, 0},
        {"a corner", 0, 2, 1, 0, 0},
    };
    for (const auto &r : rows) {
        g_FreeKickData.notAShot = r.low;
        Game.state = r.state;
        const std::vector<QUAD> q = frame();
        EXPECT_FLOAT_EQ(gAmount, 0.8f) << "meter 1 is shown when both are";
        int32_t goal = 0, captions = 0;
        for (const QUAD &x : q) captions += x.image == RMKICK_BAR1 || x.image == RMKICK_BAR2;
        // The goal target is the one quad in trg1 drawn before the background.
        for (const QUAD &x : q) {
            if (x.image == RMKICK_BGND) break;
            goal += x.image == RMKICK_TRG1;
        }
        EXPECT_EQ(goal, r.goalTarget) << r.what;
        EXPECT_EQ(captions, r.captions) << r.what;
        int32_t after = 0;
        bool pastNeedle = false;
        for (const QUAD &x : q) {
            if (pastNeedle) after += 2;
            if (x.image == RMKICK_PNTR) pastNeedle = true;
        }
        EXPECT_EQ(after, r.strikeTriangles) << r.what;
        // On the grass only with the low aim, inside the pitch-plane scope.
        SGRIM_clearKept();
        RMDRAWONFIELD_begin();
        RMKICKMETER_drawOnFieldTarget();
        RMDRAWONFIELD_end();
        EXPECT_EQ(SGRIM_keptCount(), r.low) << r.what;
        if (r.low) {
            const SGRIM_KEPTPRIM *p = SGRIM_keptPrimitive(0);
            EXPECT_EQ(p->count, 6);
            EXPECT_FLOAT_EQ(p->vertex[0].x, -64.0f);
            EXPECT_FLOAT_EQ(p->vertex[0].z, -1064.0f);
        }
    }
    // Nothing at all with no meter shown or in a replay.
    aAccumeters[0].visible = aAccumeters[1].visible = 0;
    gTextureDA.count = 0;
    EXPECT_EQ(frame().size(), 0u);
    SGRIM_clearKept();
    RMDRAWONFIELD_begin();
    RMKICKMETER_drawOnFieldTarget();
    RMDRAWONFIELD_end();
    EXPECT_EQ(SGRIM_keptCount(), 0);
}

}  // namespace
