// Screen transitions: the start table and progress, the held and instant
// fades, the wipes' quads at the start, middle and end, the cards' matrices
// and their alternation, the wait for the back-buffer grab, the highlight
// tab's width from the frame before, and a wipe on the screen.
#include "cmn/src/rm/rmtrans.h"

#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "cmn/src/rm/rmfont.h"
#include "cmn/src/util/var.h"
#include "lib/sgr/sgr_backbuffer.h"
#include "lib/sgr/sgr_im.h"
#include "platform/gs/display/display.h"
#include "tests/lib/sgr/sgrfixture.h"

namespace {

constexpr float PI = 3.14159265358979f;

class RmTrans : public SgrFixture {
protected:
    void SetUp() override {
        SgrFixture::SetUp();
        VAR_purge();
        ASSERT_EQ(VAR_init(200, 8192, 0), 1);
        RMTRANS_init(nullptr);
        gGrabBackBufferThisFrame = 0;
    }
    void TearDown() override {
        RMTRANS_purge(nullptr);
        VAR_purge();
        SgrFixture::TearDown();
    }
    // Starts row id over one second and advances it to t (t x 60 ticks).
    static void startAt(int32_t id, float t) {
        RMTRANS_start(id, 1.0f);
        gGrabBackBufferThisFrame = 0;  // as if the grab were done
        RMTRANS_update(static_cast<int32_t>(t * 60.0f));
    }
    static std::vector<RMTRANS_QUAD> frame() {
        RMTRANS_render(nullptr);
        int32_t n = 0;
        const RMTRANS_QUAD *q = RMTRANS_drawnQuads(&n);
        return std::vector<RMTRANS_QUAD>(q, q + n);
    }
    static COORD4 apply(const float *m, float x, float y, float z) {
        return {x * m[0] + y * m[4] + z * m[8] + m[12], x * m[1] + y * m[5] + z * m[9] + m[13],
                x * m[2] + y * m[6] + z * m[10] + m[14], 1.0f};
    }
};

TEST_F(RmTrans, HighlightTabTakesLastFramesWidth) {
    // (First in this file: the widths persist from frame to frame.)
    RMFONT_init();
    float top = 0, bottom = 0;
    RMTRANS_highlightTabWidths(&top, &bottom);
    EXPECT_EQ(top, 0.325f);  // the table's widths before the first frame
    EXPECT_EQ(bottom, 0.35f);
    startAt(12, 0.0f);
    auto q = frame();
    ASSERT_EQ(q.size(), 3u);
    EXPECT_NEAR(q[2].p[1].x, 0.325f, 1e-6);
    EXPECT_NEAR(q[2].p[3].x, 0.35f, 1e-6);
    // The frame measured its caption; the next frame's tab has that width.
    RMTRANS_highlightTabWidths(&top, &bottom);
    EXPECT_NEAR(bottom - top, 0.025f, 1e-6);
    EXPECT_GT(top, 0.0f);
    RMTRANS_update(30);
    q = frame();
    EXPECT_NEAR(q[2].p[1].x, top, 1e-6);
    EXPECT_NEAR(q[2].p[3].x, bottom, 1e-6);
    EXPECT_NEAR(q[2].p[0].y, 0.55f, 1e-6);  // moving down with the edge
    RMFONT_purge();
}

TEST_F(RmTrans, StartTableAndProgress) {
    static const struct {
        int32_t id;
        float seconds;
        float time, speed;
        int32_t direction, grab, active;
    } rows[] = {{0, 0.0f, 1, 0, 2, 0, 0},   {1, 0.0f, 1, 0, 2, 0, 1},  {2, 0.5f, 0, 2, 2, 0, 1},
                {3, 0.0f, 0, 1, 1, 1, 1},   {4, 0.5f, 0, 2, 2, 1, 1},  {8, 0.0f, 0, 1, 2, 1, 1},
                {10, 0.0f, 0, 1, 1, 1, 1},  {13, 0.0f, 0, 1.25f, 2, 1, 1}, {14, 0.5f, 0, 1.25f, 2, 0, 1}};
    for (const auto &r : rows) {
        gGrabBackBufferThisFrame = 0;
        RMTRANS_start(r.id, r.seconds);
        EXPECT_EQ(RMTRANS_getTime(), r.time) << r.id;
        EXPECT_FLOAT_EQ(RMTRANS_getSpeed(), r.speed) << r.id;
        EXPECT_EQ(RMTRANS_queryDirection(), r.direction) << r.id;
        EXPECT_EQ(SGRTEX_captureBackBufferIsPending() != 0, r.grab != 0) << r.id;
        EXPECT_EQ(RMTRANS_isActive(), r.active) << r.id;  // an id outside the table changes nothing
    }
    // Thirty ticks at speed 2 make a whole transition; the progress runs on
    // whether or not anything is drawn.
    RMTRANS_start(2, 0.5f);
    RMTRANS_update(30);
    EXPECT_EQ(RMTRANS_getTime(), 1.0f);
    RMTRANS_start(0, 0.0f);
    RMTRANS_update(30);
    EXPECT_EQ(RMTRANS_getTime(), 1.0f);  // speed 0
}

TEST_F(RmTrans, HeldFadesInstantStartsAndTheEnd) {
    // The match starts black and stays black.
    EXPECT_EQ(RMTRANS_isActive(), 1);
    for (int32_t i = 0; i < 3; ++i) {
        const auto q = frame();
        ASSERT_EQ(q.size(), 1u);
        EXPECT_EQ(q[0].colour[0], 0xFF000000u);
    }
    // Row 0 stops even the held fade-down, without drawing.
    RMTRANS_start(0, 0.0f);
    EXPECT_EQ(RMTRANS_isActive(), 0);
    EXPECT_TRUE(frame().empty());
    // An instant fade-up stays active at exactly 1 and draws a clear quad
    // each frame: exactly 1 is no clamp.
    RMTRANS_start(1, 0.0f);
    for (int32_t i = 0; i < 3; ++i) {
        const auto q = frame();
        ASSERT_EQ(q.size(), 1u) << i;
        EXPECT_EQ(q[0].colour[3], 0x00000000u);
        EXPECT_EQ(RMTRANS_isActive(), 1);
    }
    // An instant fade-down is black at once and held past its end.
    RMTRANS_start(2, 0.0f);
    RMTRANS_update(600);
    for (int32_t i = 0; i < 2; ++i) EXPECT_EQ(frame().at(0).colour[0], 0xFF000000u);
    EXPECT_EQ(RMTRANS_isActive(), 1);
    // A wipe past its end draws its last frame, then is over and reports 2.
    startAt(4, 0.0f);
    EXPECT_EQ(RMTRANS_queryDirection(), 2);
    startAt(3, 1.5f);
    EXPECT_EQ(RMTRANS_queryDirection(), 1);
    EXPECT_FALSE(frame().empty());
    EXPECT_EQ(RMTRANS_getTime(), 1.0f);
    EXPECT_EQ(RMTRANS_isActive(), 0);
    EXPECT_EQ(RMTRANS_queryDirection(), 2);
    EXPECT_TRUE(frame().empty());
}

TEST_F(RmTrans, NothingIsDrawnWhileTheGrabIsPending) {
    RMTRANS_start(9, 1.0f);
    ASSERT_EQ(SGRTEX_captureBackBufferIsPending(), 1);
    EXPECT_TRUE(frame().empty());
    RMTRANS_update(6);
    EXPECT_TRUE(frame().empty());
    // The render layer serves the grab when the next frame begins.
    SGR_beginFrame(1);
    EXPECT_EQ(SGRTEX_captureBackBufferIsPending(), 0);
    EXPECT_EQ(frame().size(), 8u);
    SGR_endFrame();
    // A fade grabs nothing and draws at once.
    RMTRANS_start(1, 1.0f);
    EXPECT_EQ(frame().size(), 1u);
}

TEST_F(RmTrans, WipeQuadsAtStartMiddleAndEnd) {
    // Corners (x0,y0) and (x1,y1), texture coordinates at the same corners,
    // the slot and the first corner's alpha.
    static const struct {
        int32_t id;
        float t;
        int32_t quad, slot;
        float x0, y0, x1, y1, u0, v0, u1, v1;
        uint32_t alpha;
    } rows[] = {
        // split: the picture's halves fold to the edges, the bars open and
        // move apart, the glow and the logo pass across and stay
        {3, 0.0f, 0, 1, 0, 0, 1, 0.5f, 0, 0, 1, 0.5f, 255},
        {3, 0.5f, 1, 1, 0, 0.5f, 1, 1, 0, 0.5f, 1, 1, 255},
        {3, 1.0f, 0, 1, 0, 0, 1, 0, 0, 0, 1, 0.5f, 255},
        {3, 0.5f, 2, 0, -0.2f, 0.5f, 1.2f, 0.51f, -0.2f, 0.5f, 1.2f, 0.51f, 255},
        {3, 1.0f, 3, 0, -0.2f, -0.01f, 1.2f, 0, -0.2f, -0.01f, 1.2f, 0, 255},
        {3, 0.0f, 4, 6, 1, 0.3f, 1.4f, 0.7f, 0, 0, 1, 1, 255},
        {3, 1.0f, 5, 2, -0.3f, 0.4f, -0.1f, 0.6f, 0, 0, 1, 1, 255},
        // curtain: held to the middle, then cut away from the middle
        {4, 0.5f, 2, 1, -0.1f, 0, 0.5f, 1, -0.1f, 0, 0.5f, 1, 255},
        {4, 0.75f, 3, 1, 0.8f, 0, 1.1f, 1, 0.8f, 0, 1.1f, 1, 255},
        {4, 1.0f, 0, 0, 1.09f, 0, 1.1f, 1, 1.09f, 0, 1.1f, 1, 255},
        {4, 0.5f, 4, 2, 0.4f, 0.3f, 0.6f, 0.5f, 0, 0, 1, 1, 255},
        {4, 1.0f, 5, 3, -0.2f, 0.5f, 0, 0.7f, 0, 0, 1, 1, 255},
        // crossover
        {9, 0.5f, 0, 1, 0.5f, 0, 1.1f, 0.5f, 0.5f, 0, 1.1f, 0.5f, 255},
        {9, 1.0f, 1, 1, -0.1f, 0.5f, -0.1f, 1, -0.1f, 0.5f, -0.1f, 1, 255},
        {9, 0.5f, 4, 0, 0.49f, 0, 0.5f, 0.51f, 0.49f, 0, 0.5f, 0.51f, 255},
        {9, 0.0f, 7, 3, 1, 0.65f, 1.2f, 0.85f, 0, 0, 1, 1, 255},
        // side wipe: two keys, the panel covers the screen half-way
        {10, 0.0f, 0, 1, 0, 0, 1, 1, 0, 0, 1, 1, 255},
        {10, 0.5f, 0, 1, 0, 0, 0.5f, 1, 0, 0, 0.5f, 1, 255},
        {10, 0.5f, 2, 0, 0, 0, 1, 1, 0, 0, 1, 1, 255},
        {10, 1.0f, 3, 5, -0.5f, 0.8f, -0.1f, 0.9f, 0, 1, 1, 0, 255},
        // highlight: cut from the top, the strip riding on the edge
        {12, 0.5f, 0, 1, 0, 0.5f, 1, 1, 0, 0.5f, 1, 1, 255},
        {12, 1.0f, 1, 0, 0, 0.99f, 1, 1, 0, 0.99f, 1, 1, 255},
        // fades and the cross-fade
        {1, 0.5f, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 127},
        {2, 0.5f, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 127},
        {8, 0.25f, 0, 1, 0, 0, 1, 1, 0, 0, 1, 1, 255},
        {8, 0.5f, 0, 1, 0, 0, 1, 1, 0, 0, 1, 1, 169},  // 2/3 x 255, truncated
        {8, 1.0f, 0, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0},
    };
    for (const auto &r : rows) {
        startAt(r.id, r.t);
        const auto q = frame();
        ASSERT_GT(q.size(), static_cast<size_t>(r.quad)) << r.id << " at " << r.t;
        const RMTRANS_QUAD &d = q[static_cast<size_t>(r.quad)];
        const std::string at = std::to_string(r.id) + " at " + std::to_string(r.t) + " quad " + std::to_string(r.quad);
        EXPECT_EQ(d.slot, r.slot) << at;
        EXPECT_NEAR(d.p[0].x, r.x0, 1e-6) << at;
        EXPECT_NEAR(d.p[0].y, r.y0, 1e-6) << at;
        EXPECT_NEAR(d.p[3].x, r.x1, 1e-6) << at;
        EXPECT_NEAR(d.p[3].y, r.y1, 1e-6) << at;
        EXPECT_NEAR(d.uv[0][0], r.u0, 1e-6) << at;
        EXPECT_NEAR(d.uv[0][1], r.v0, 1e-6) << at;
        EXPECT_NEAR(d.uv[3][0], r.u1, 1e-6) << at;
        EXPECT_NEAR(d.uv[3][1], r.v1, 1e-6) << at;
        EXPECT_EQ(d.colour[0] >> 24, r.alpha) << at;
    }
    // The side wipe's shadow band: clear on its left, black on its right.
    startAt(10, 0.5f);
    const auto q = frame();
    EXPECT_EQ(q.at(1).colour[0], 0x00000000u);
    EXPECT_EQ(q.at(1).colour[2], 0x00000000u);
    EXPECT_EQ(q.at(1).colour[1], 0xFF000000u);
    EXPECT_EQ(q.at(1).colour[3], 0xFF000000u);
    // The grabbed picture's v runs upwards.
    const float *row = RMTRANS_slotRow(1);
    EXPECT_EQ(row[1], 1.0f);
    EXPECT_EQ(row[3], -1.0f);
}

TEST_F(RmTrans, CardsTurnAboutTheirEdgesAndAlternate) {
    // Domino at the middle: the bottom edge stays, the top falls away.
    startAt(6, 0.5f);
    ASSERT_EQ(frame().size(), 5u);
    const float a = 2.0f * PI * 0.25f / 3.0f;
    const float *m = RMTRANS_lastCardMatrix();
    COORD4 p = apply(m, 0.4f, -0.75f, 0);
    EXPECT_NEAR(p.y, -0.75f, 1e-5);
    EXPECT_NEAR(p.z, -2.0f, 1e-5);
    p = apply(m, 0, 0.75f, 0);
    EXPECT_NEAR(p.y, 1.5f * std::cos(a) - 0.75f, 1e-5);
    EXPECT_NEAR(p.z, -1.5f * std::sin(a) - 2.0f, 1e-5);

    // Two doors hinge on opposite edges, and report opposite directions.
    int32_t hinges[2], directions[2];
    for (int32_t i = 0; i < 2; ++i) {
        startAt(7, 0.5f);
        directions[i] = RMTRANS_queryDirection();
        EXPECT_EQ(directions[i], RMTRANS_doorSide() == 1 ? 1 : 0);
        frame();
        m = RMTRANS_lastCardMatrix();
        const float s = RMTRANS_doorSide() == 1 ? 1.0f : -1.0f;
        p = apply(m, -s, 0.3f, 0);
        EXPECT_NEAR(p.x, -s, 1e-5);
        EXPECT_NEAR(p.z, -2.0f, 1e-5);
        EXPECT_GT(std::fabs(apply(m, s, 0, 0).z + 2.0f), 0.5f);  // the free edge swings
        hinges[i] = static_cast<int32_t>(-s);
    }
    EXPECT_NE(hinges[0], hinges[1]);
    EXPECT_NE(directions[0], directions[1]);

    // Four flies leave towards four corners; the spin walks the table.
    int32_t corners = 0;
    std::vector<float> spins;
    for (int32_t i = 0; i < 7; ++i) {
        startAt(5, 0.5f);
        EXPECT_EQ(frame().size(), 8u);
        m = RMTRANS_lastCardMatrix();
        EXPECT_NEAR(std::fabs(m[12]), 0.75f, 1e-6);  // t^3 x 6
        EXPECT_NEAR(std::fabs(m[13]), 0.625f, 1e-6);
        EXPECT_NEAR(m[14], -3.0f, 1e-6);
        if (i < 4) corners |= 1 << ((m[12] > 0 ? 1 : 0) | (m[13] > 0 ? 2 : 0));
        EXPECT_EQ(RMTRANS_queryDirection(), RMTRANS_flipCorner() % 2 == 0 ? 1 : 0);
        spins.push_back(RMTRANS_flipSpin());
    }
    EXPECT_EQ(corners, 0xF);
    std::vector<float> table(randnum, randnum + 7);
    std::sort(spins.begin(), spins.end());
    std::sort(table.begin(), table.end());
    EXPECT_EQ(spins, table);

    // Box turn at the middle: a sixth of a turn, dropped and receding.
    startAt(11, 0.5f);
    const auto q = frame();
    ASSERT_EQ(q.size(), 9u);
    m = RMTRANS_lastCardMatrix();
    EXPECT_NEAR(m[5], std::cos(PI / 3.0f), 1e-6);
    EXPECT_NEAR(m[6], -std::sin(PI / 3.0f), 1e-6);
    EXPECT_NEAR(m[13], -0.125f, 1e-6);
    EXPECT_NEAR(m[14], -3.1875f, 1e-6);
    EXPECT_EQ(q[0].colour[0], 0xFFFFFFFFu);
    // Past the middle the cards fade: 1 - 4 (t - 0.5)^2.
    startAt(6, 0.75f);
    EXPECT_EQ(frame().at(0).colour[0] >> 24, 191u);
}

TEST_F(RmTrans, SplitWipeOnTheScreen) {
    // The old scene: orange left, blue right; the grab takes it.
    auto scene = [](uint32_t left, uint32_t right) {
        SGR_enableScreenSpaceMatrix(1);
        SGRIM_setMatrix(nullptr);
        SGRIM_setTextureFromShape(nullptr);
        SGRIM_setBlendFunc(2);
        SGRIM_enableZTest(0);
        const float W = SGR_getWindowWidth(), H = SGR_getWindowHeight();
        for (int32_t half = 0; half < 2; ++half) {
            const float x0 = half ? W / 2 : 0, x1 = half ? W : W / 2;
            const float v[6][2] = {{x0, 0}, {x1, 0}, {x0, H}, {x1, 0}, {x0, H}, {x1, H}};
            SGRIM_colour(half ? right : left);
            SGRIM_begin(SGRIM_TRIANGLES);
            for (const auto &c : v) {
                const COORD4 p = {c[0], c[1], 0, 1};
                SGRIM_vertex(&p);
            }
            SGRIM_end();
        }
        SGR_enableScreenSpaceMatrix(0);
    };
    SGR_beginFrame(1);
    scene(0xFFE08020u, 0xFF2040C0u);
    SGR_endFrame();
    RMTRANS_start(3, 1.0f);
    for (int32_t i = 0; i < 4; ++i) {
        SGR_beginFrame(1);
        scene(0xFF30A040u, 0xFF30A040u);  // the new scene, green
        RMTRANS_render(nullptr);
        SGR_endFrame();
        if (i == 0) RMTRANS_update(39);  // progress 0.65 from the second frame
    }
    GSFRAME frame;
    ASSERT_EQ(GSDISPLAY_readout(&frame), 1);
    if (const char *dir = std::getenv("QURO_FRAMES"))
        GSPNG_write((std::string(dir) + "/rmtrans_split.png").c_str(), frame);
    auto pixel = [&](int32_t x, int32_t y) {
        const uint8_t *c = &frame.rgb[3 * (static_cast<size_t>(y) * frame.width + x)];
        return static_cast<uint32_t>(c[0]) << 16 | c[1] << 8 | c[2];
    };
    // At 0.65 the halves are folded to 0.35 of the screen each side of the
    // middle, showing the new scene between the two black bars.
    const int32_t H = frame.height;
    const uint32_t middle = pixel(100, H / 2), top = pixel(100, H / 10), bottom = pixel(600, H - H / 10);
    EXPECT_GT(middle >> 8 & 0xFF, 0x90u) << std::hex << middle;  // green
    EXPECT_LT(middle >> 16, 0x60u) << std::hex << middle;
    EXPECT_GT(top >> 16, 0xC0u) << std::hex << top;  // the old orange
    EXPECT_GT(bottom & 0xFF, 0xA0u) << std::hex << bottom;  // the old blue
    EXPECT_EQ(GSDISPLAY_lastFrameCrc(), 0x65866F7Cu);
}

}  // namespace
