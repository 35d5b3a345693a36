// The radar: where pitch positions land side-on and end-on, who gets a dot,
// and the background's size and turn.
#include "cmn/src/rm/rmradar.h"

#include <array>
#include <cmath>
#include <cstring>

#include "cmn/src/ai/rules/field.h"
#include "cmn/src/rm/rm.h"
#include "cmn/src/rm/rmmodules.h"
#include "cmn/src/wv/wvworld.h"
#include "core/mem.h"
#include "tests/cmn/rm/rmfixture.h"
#include "tests/cmn/rm/rmpage.h"

namespace {

class RmRadar : public rmtest::Fixture {
protected:
    void SetUp() override {
        rmtest::Fixture::SetUp();
        // The indicators' page: 24 other sub-images, then "rpit" and "rdot".
        std::vector<std::array<uint32_t, 5>> rects;
        static char names[26][5];
        static const char *list[26];
        for (int32_t i = 0; i < 26; ++i) {
            std::snprintf(names[i], sizeof names[i], i == 24 ? "rpit" : i == 25 ? "rdot" : "i%03d", static_cast<int>(i));
            list[i] = names[i];
            rects.push_back({code(names[i]), static_cast<uint32_t>(i), 0, 1, 1});
        }
        const std::vector<uint8_t> bytes = pageWithHotspots(32, 4, rects);
        image = MEM_allocalign("radar page", static_cast<int32_t>(bytes.size()), 16, 0, 0);
        std::memcpy(image, bytes.data(), bytes.size());
        tex.image = static_cast<SHAPE *>(image);
        tex.pageId = code("indc");
        tex.inUse = 1;
        ASSERT_EQ(RMDA_init(&gIndicatorDA, &tex, 64, 26, list), 1);
        saved = Field;
        Field.width = 6800;
        Field.length = 10500;
        Field.halfWidth = 3400;
        Field.halfLength = 5250;
        gWVWorld.overlay = {};
        gWVWorld.overlay.bShowRadar = 1;
        for (WVPLAYER &p : gWVWorld.player) p.bOnField = 0;
    }
    void TearDown() override {
        RMDA_purge(&gIndicatorDA);
        gIndicatorDA = RMDA{};
        sgrda_purge();
        MEM_free(image);
        Field = saved;
    }
    void person(int32_t i, int32_t team, float x, float z, int32_t onField = 1) {
        gWVWorld.player[i].bOnField = onField;
        gWVWorld.player[i].nTeam = team;
        gWVWorld.player[i].position = {x, 0.0f, z};
    }
    // The middle of quad k (two triangles; (A, D, C) first).
    static std::array<float, 2> middle(int32_t k) {
        const COORD4 &a = gIndicatorDA.coords[6 * k], &d = gIndicatorDA.coords[6 * k + 1];
        return {(a.x + d.x) / 2, (a.y + d.y) / 2};
    }
    void *image = nullptr;
    SGR_Texture tex{};
    FIELD saved{};
};

TEST_F(RmRadar, PositionsMapSideOnAndEndOn) {
    const float *safe = RM_getTitleSafe();
    const float cx = SGR_getWindowWidth() * 0.5f, bottom = safe[1] + safe[3];
    static const struct {
        int32_t endOn;
        float x, z;   // pitch
        float dx, dy; // offset from the radar's top-left corner
    } rows[] = {
        {0, 3400, 5250, 0, 80},    {0, -3400, -5250, 144, 0}, {0, 0, 0, 72, 40},  {0, -3400, 5250, 0, 0},
        {1, 3400, 5250, 0, 0},     {1, -3400, -5250, 80, 144}, {1, 0, 0, 40, 72}, {1, 3400, -5250, 0, 144},
    };
    for (const auto &r : rows) {
        gWVWorld.overlay.bEndOnCamera = r.endOn;
        RMDA_lock(&gIndicatorDA);
        RMRADAR_render();
        const float w = r.endOn ? 80.0f : 144.0f, h = r.endOn ? 144.0f : 80.0f;
        EXPECT_EQ(gRadarW, static_cast<int32_t>(w));
        EXPECT_EQ(gRadarH, static_cast<int32_t>(h));
        EXPECT_EQ(gRadarPos[0], cx);
        EXPECT_EQ(gRadarPos[1], bottom - h / 2);
        const COORD3 at = {r.x, 0.0f, r.z};
        COORD3 out{};
        ASSERT_EQ(getRadarDotPos(&at, &out), 1);
        EXPECT_FLOAT_EQ(out.x, cx - w / 2 + r.dx) << r.endOn << " " << r.x << " " << r.z;
        EXPECT_FLOAT_EQ(out.y, bottom - h + r.dy) << r.endOn << " " << r.x << " " << r.z;
        EXPECT_EQ(out.z, 1.0f);
    }
    // Top right; any other setting keeps the last middle point.
    gWVWorld.overlay.bEndOnCamera = 0;
    gWVWorld.overlay.nRadarPosition = 1;
    RMRADAR_render();
    EXPECT_EQ(gRadarPos[0], safe[0] + safe[2] - 72);
    EXPECT_EQ(gRadarPos[1], safe[1] + 40);
    gWVWorld.overlay.nRadarPosition = 7;
    RMRADAR_render();
    EXPECT_EQ(gRadarPos[0], safe[0] + safe[2] - 72);
}

TEST_F(RmRadar, PlayersOnTheFieldAndTheBallGetDots) {
    person(0, 0, 3400, 5250);
    person(12, 1, 0, 0);
    person(22, 2, 100, 100);        // a linesman: not counted among 0 to 21 either
    person(5, 2, 100, 100);         // an official in a player's record
    person(6, 0, 100, 100, 0);      // off the field
    gWVWorld.ball.position = {-3400, 0, -5250};
    gWVWorld.overlay.nBallDotColour = 0x0011AA22u;
    for (int32_t endOn : {0, 1}) {
        gWVWorld.overlay.bEndOnCamera = endOn;
        RMDA_lock(&gIndicatorDA);
        RMRADAR_render();
        ASSERT_EQ(gIndicatorDA.count, 2 * 4) << endOn;  // background, two players, the ball
        const uint32_t colours[] = {0x667F7F7Fu, 0x8000007Fu, 0x807F0000u, 0xFF11AA22u};
        for (int32_t k = 0; k < 4; ++k) EXPECT_EQ(gIndicatorDA.colours[6 * k], colours[k]) << k;
        // The background is 144 x 80 about the middle point; end-on it is
        // turned a quarter so that it covers the upright 80 x 144 area.
        const COORD4 &a = gIndicatorDA.coords[0];
        const auto m = middle(0);
        EXPECT_FLOAT_EQ(m[0], gRadarPos[0]);
        EXPECT_FLOAT_EQ(m[1], gRadarPos[1]);
        EXPECT_NEAR(std::fabs(a.x - m[0]), endOn ? 40.0f : 72.0f, 1e-3) << endOn;
        EXPECT_NEAR(std::fabs(a.y - m[1]), endOn ? 72.0f : 40.0f, 1e-3) << endOn;
        COORD3 want{};
        getRadarDotPos(&gWVWorld.ball.position, &want);
        EXPECT_FLOAT_EQ(middle(3)[0], want.x);
        EXPECT_FLOAT_EQ(middle(3)[1], want.y);
        // Dots are 8 x 8 and upright.
        EXPECT_FLOAT_EQ(gIndicatorDA.coords[6].x, middle(1)[0] - 4);
        EXPECT_FLOAT_EQ(gIndicatorDA.coords[6].y, middle(1)[1] - 4);
    }
    gWVWorld.overlay.bShowRadar = 0;
    RMDA_lock(&gIndicatorDA);
    RMRADAR_render();
    EXPECT_EQ(gIndicatorDA.count, 0);
}

}  // namespace
