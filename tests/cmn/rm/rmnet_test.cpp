// The goal nets: the cloth model, the impact of event 88 in each goal's
// frame, live frames, the replay steps over recorded impact blocks, the
// texture LOD value and the disabled module.
#include "cmn/src/rm/rmnet.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/be/beevents.h"
#include "cmn/src/be/bestate.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/rm/rm.h"
#include "cmn/src/wv/wvworld.h"
#include "lib/sgr/sgrd.h"
#include "tests/cmn/rm/rmfixture.h"

namespace {

constexpr int32_t HALF = 2500;

class RmNet : public rmtest::Fixture {
protected:
    void SetUp() override {
        rmtest::Fixture::SetUp();
        EVENTMGR_purge();
        gRMNet = RMNETSTATE{};
        Field.halfLength = HALF;
        GameTime.ticks = 0;
        be.state = BESTATE_NORMAL;
        gWVWorld.camera.fFov = 60.0f / 57.29f;
        setStatic(1);
    }
    void TearDown() override {
        RMNET_purge(nullptr);
        sgrda_purge();  // the render layer's end of a match frees the draw arrays
        be.state = BESTATE_NORMAL;
        EVENTMGR_purge();
    }
    static void setStatic(int32_t on) { gWVWorld.net[0].bEnable = gWVWorld.net[1].bEnable = on; }
    static std::vector<float> cloth() {
        const float *p = SpringNetworkGetPositions(gRMNet.springnet);
        return std::vector<float>(p, p + 3 * RMNET_POINTS);
    }
    static std::vector<float> rest() { return std::vector<float>(RMNET_restPoints(), RMNET_restPoints() + 3 * RMNET_POINTS); }
    static void hit(float x, float y, float z, float vx, float vy, float vz) {
        NETCONTACTEVENT e{};
        const float v[6] = {vx, vy, vz, x, y, z};
        for (int32_t i = 0; i < 3; ++i) e.vel[i] = static_cast<int32_t>(v[i] * 65536.0f);
        for (int32_t i = 0; i < 3; ++i) e.pos[i] = static_cast<int32_t>(v[3 + i] * 65536.0f);
        e.kind = 1;
        EVENTMGR_sendEvent(EV_BALL_HIT_NET, &e);
    }
};

TEST(RmNetModel, TheBoxHasItsPointsSpringsAndTriangles) {
    const RMNETMODEL &m = RMNETMODEL_get();
    EXPECT_EQ(m.pointCount, RMNET_POINTS);
    EXPECT_EQ(m.springCount, RMNET_SPRINGS);
    EXPECT_EQ(m.triangleCount, RMNET_TRIANGLES);
    int32_t free = 0, ground = 0, goalLine = 0, corners = 0, posts = 0, ropes = 0;
    for (int32_t i = 0; i < RMNET_POINTS; ++i) {
        const float x = m.points[3 * i], y = m.points[3 * i + 1], z = m.points[3 * i + 2];
        EXPECT_EQ(RMNETMODEL_pointAt(x, y, z), i) << "a point twice: " << i;
        EXPECT_TRUE(x >= -192 && x <= 192 && y >= 0 && y <= 128 && z >= -128 && z <= 0) << i;
        if (m.inverseMasses[i] != 0.0f) {
            ++free;
            continue;
        }
        ground += y == 0;
        goalLine += y == 128 && z == 0;
        corners += y == 128 && z == -128;
        posts += y > 0 && y < 128 && z == 0;
    }
    EXPECT_EQ(free, 107);
    EXPECT_EQ(ground, 21);
    EXPECT_EQ(goalLine, 13);
    EXPECT_EQ(corners, 2);
    EXPECT_EQ(posts, 6);
    // Roof 21 + 5 x column + row.
    EXPECT_EQ(RMNETMODEL_pointAt(-192 + 32 * 7, 128, -128 + 32 * 3), 21 + 5 * 7 + 3);
    for (int32_t k = 0; k < RMNET_SPRINGS; ++k) {
        const _SpringSpec &s = m.springs[k];
        const float *a = m.points + 3 * s.a, *b = m.points + 3 * s.b;
        EXPECT_EQ(std::fabs(a[0] - b[0]) + std::fabs(a[1] - b[1]) + std::fabs(a[2] - b[2]), 32.0f) << k;
        EXPECT_TRUE(m.inverseMasses[s.a] != 0 || m.inverseMasses[s.b] != 0) << k;
        if (s.type == 0) {
            ++ropes;
            // Ropes run along the roof's side and back borders and the back corner edges.
            const bool roofBorder = a[1] == 128 && b[1] == 128 && ((a[2] == -128 && b[2] == -128) || (std::fabs(a[0]) == 192 && a[0] == b[0]));
            const bool cornerEdge = a[2] == -128 && b[2] == -128 && std::fabs(a[0]) == 192 && a[0] == b[0];
            EXPECT_TRUE(roofBorder || cornerEdge) << k;
        }
    }
    EXPECT_EQ(ropes, 28);
    for (int32_t t = 0; t < RMNET_TRIANGLES; ++t)
        for (int32_t c = 0; c < 3; ++c) EXPECT_GE(m.triangles[t][c], 0) << t;
    // A roof corner's planar unwrap: ((z + 96) / 64, (x + 32) / 64).
    EXPECT_EQ(m.uv[0][0], (-128.0f + 96) / 64);
    EXPECT_EQ(m.uv[0][1], (-192.0f + 32) / 64);
}

TEST_F(RmNet, InitSettlesTheWidenedNetOncePerRunAndSubscribesToTheImpact) {
    for (int32_t match = 0; match < 2; ++match) {
        RMNET_init(nullptr);
        ASSERT_NE(gRMNet.springnet, nullptr);
        // A ground point never moves: it keeps the one widening.
        EXPECT_EQ(RMNET_restPoints()[0], -192.0f * 1.0260416f) << match;
        EXPECT_EQ(RMNET_restPoints()[1], 0.0f);
        // The free roof sags under gravity while settling.
        const int32_t middle = 21 + 5 * 6 + 2;
        EXPECT_LT(RMNET_restPoints()[3 * middle + 1], 127.0f);
        EXPECT_EQ(cloth(), rest());
        EXPECT_EQ(EVENTMGR_payloadSize(EV_BALL_HIT_NET), static_cast<int32_t>(sizeof(NETCONTACTEVENT)));
        // The cloth's vertices: z negated, texture coordinates repeated six times.
        const float *p = RMNET_restPoints() + 3 * RMNETMODEL_get().triangles[0][0];
        EXPECT_EQ(gRMNet.net_sgr_verts[0].x, p[0]);
        EXPECT_EQ(gRMNet.net_sgr_verts[0].z, -p[2]);
        EXPECT_EQ(gRMNet.net_sgr_tverts[0].x, RMNETMODEL_get().uv[0][0] * 6.0f);
        EXPECT_EQ(gRMNet.net_sgr_colors[767], 0x7F7F7F7Fu);
        RMNET_purge(nullptr);
    }
    for (const std::string &e : rmtest::entries()) EXPECT_EQ(e.find("refused"), std::string::npos) << e;
}

TEST_F(RmNet, AnImpactPushesTheNetInItsGoalsFrame) {
    static const struct {
        const char *name;
        float ball[3], velocity[3];
        float position[3], mapped[3], pushed[3];
    } cases[] = {
        {"-z goal", {50, 64, -(HALF + 64.0f)}, {3, -1, -10}, {-50, 64, -64}, {-3, -1, -10}, {-3, -1, -10}},
        {"+z goal", {50, 64, HALF + 64.0f}, {3, -1, 10}, {50, 64, -64}, {3, -1, -10}, {3, -1, -10}},
        {"huge", {-20, 100, HALF + 100.0f}, {1000, -2000, 100}, {-20, 100, -100}, {1000, -2000, -100}, {50, -50, -50}},
    };
    for (const auto &c : cases) {
        RMNET_init(nullptr);
        GameTime.ticks = 1234;
        g_bDoFullRMUpdate = 0;
        int32_t nearest[6];
        findclosestnonfixed(gRMNet.springnet, c.position[0], c.position[1], c.position[2], nearest);
        ASSERT_GE(nearest[0], 0);
        const std::vector<float> before = cloth();
        hit(c.ball[0], c.ball[1], c.ball[2], c.velocity[0], c.velocity[1], c.velocity[2]);
        for (int32_t i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(gRMNet.impulse_position[i], c.position[i]) << c.name;
            EXPECT_FLOAT_EQ(gRMNet.impulse_velocity[i], c.mapped[i]) << c.name;
            // The nearest free point moves by the held velocity (weight 1).
            EXPECT_NEAR(cloth()[3 * nearest[0] + i] - before[3 * nearest[0] + i], c.pushed[i], 1e-3f) << c.name;
        }
        EXPECT_EQ(gRMNet.impulse_time, 1234);
        EXPECT_EQ(gRMNet.net_active, 5.0f);
        EXPECT_EQ(g_bDoFullRMUpdate, 1);
        EXPECT_EQ(gWVWorld.net[0].bEnable + gWVWorld.net[1].bEnable, 0);
        RMNET_purge(nullptr);
    }
}

TEST_F(RmNet, LiveFramesAnimateForFiveSecondsThenTheStaticNetsReturnOnce) {
    RMNET_init(nullptr);
    GameTime.ticks = 1000;
    RMNET_render(nullptr);  // idle: the net's clock at 1000
    hit(0, 90, HALF + 90.0f, 0, 0, 30);
    const std::vector<float> pushed = cloth();
    CALLLOG_clear();
    // Without a new tick the step is a sixtieth of a second; 100 ticks hold to half a second.
    RMNET_render(nullptr);
    EXPECT_FLOAT_EQ(gRMNet.net_active, 5.0f - 0.016666668f);
    EXPECT_NE(cloth(), pushed);
    const float *p = SpringNetworkGetPositions(gRMNet.springnet) + 3 * RMNETMODEL_get().triangles[100][1];
    EXPECT_EQ(gRMNet.net_sgr_verts[301].y, p[1]);
    EXPECT_EQ(gRMNet.net_sgr_verts[301].z, -p[2]);
    EXPECT_EQ(rmtest::entriesOf({"SGRDA_setMatrix", "SGRDA_render", "SGREXT"}),
              (std::vector<std::string>{"SGREXT_setDAKValue(3972)", "SGRDA_setMatrix(1,1,2500)", "SGRDA_render(256)",
                                        "SGRDA_setMatrix(-1,-1,-2500)", "SGRDA_render(256)"}));
    GameTime.ticks += 100;
    RMNET_render(nullptr);
    EXPECT_FLOAT_EQ(gRMNet.net_active, 4.5f - 0.016666668f);
    std::vector<int32_t> raised;
    for (int32_t frame = 0; frame < 20; ++frame) {
        g_bDoFullRMUpdate = 0;
        GameTime.ticks += 30;
        RMNET_render(nullptr);
        if (g_bDoFullRMUpdate) raised.push_back(frame);
        EXPECT_EQ(gWVWorld.net[0].bEnable, gRMNet.net_active <= 0.0f ? 1 : 0) << frame;
    }
    // 4.48 seconds left at half a second a frame: the ninth frame ends them.
    EXPECT_EQ(raised, std::vector<int32_t>{8});
    EXPECT_EQ(gWVWorld.net[1].bEnable, 1);
    EXPECT_EQ(gWVWorld.net[0].k, -124);
}

TEST_F(RmNet, ReplaysFollowTheRecordedImpact) {
    RMNET_init(nullptr);
    const _REPLAY_MISC_DEF none = {{0, 0, 0}, {0, 0, 0}, 0};
    const _REPLAY_MISC_DEF impact = {{10, 100, -40}, {0, -5, -30}, 1000};
    GameTime.ticks = 2000;
    RMNET_render(nullptr);  // live: the net's clock at 2000
    be.state = BESTATE_REPLAYMENU;
    g_bDoFullRMUpdate = 0;
    // The same push and steps on a network of its own.
    const RMNETMODEL &model = RMNETMODEL_get();
    auto reference = [&](std::initializer_list<float> steps) {
        SpringNetwork *net = SpringNetworkNew(RMNET_restPoints(), model.inverseMasses, RMNET_POINTS, model.springs,
                                              RMNET_SPRINGS, gRMNet.springnet->springConstants,
                                              gRMNet.springnet->restFactors, 2, 3.0f, 1.0f);
        SpringNetworkImpulse(net, 10, 100, -40, 0, -5, -30);
        for (float h : steps) SpringNetworkUpdate(net, h);
        std::vector<float> out(SpringNetworkGetPositions(net), SpringNetworkGetPositions(net) + 3 * RMNET_POINTS);
        SpringNetworkDelete(net);
        return out;
    };
    static const struct {
        const char *name;
        int32_t t;
        int32_t impacted;  // 0 the frame holds no impact yet
        float active;      // net_active after the frame
        int32_t atRest;
    } frames[] = {
        {"starts before the impact: at rest", 700, 0, 0.0f, 1},
        {"still before it", 900, 0, 0.0f, 1},
        {"the impact's tick: pushed", 1000, 1, 5.0f, 0},
        {"half a second on", 1030, 1, 4.5f, 0},
        {"scrubbed back: pushed again, caught up", 1010, 1, 5.0f - 10.0f / 60, 0},
        {"600 ticks on: caught up", 1610, 1, 5.0f - 10.0f / 60 - 10.0f, 0},
    };
    for (const auto &f : frames) {
        RMNET_updateReplay(f.impacted ? &impact : &none, f.t, 0);
        EXPECT_FLOAT_EQ(gRMNet.net_active, f.active) << f.name;
        EXPECT_EQ(cloth() == rest(), f.atRest == 1) << f.name;
        EXPECT_EQ(gRMNet.net_time, f.t < impact.tick && f.impacted ? impact.tick : f.t) << f.name;
        if (f.t == 1000) {
            EXPECT_EQ(cloth(), reference({}));
        } else if (f.t == 1010) {
            EXPECT_EQ(cloth(), reference({10.0f / 60}));
        } else if (f.t == 1610) {
            EXPECT_EQ(cloth(), reference({10.0f / 60, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
        }
    }
    EXPECT_EQ(g_bDoFullRMUpdate, 1);  // the static nets went off for the replay
    EXPECT_EQ(gWVWorld.net[0].bEnable + gWVWorld.net[1].bEnable, 0);
    // 601 ticks on: back at rest without the impact.
    RMNET_updateReplay(&impact, 1010, 0);
    RMNET_updateReplay(&impact, 1611, 0);
    EXPECT_EQ(gRMNet.net_active, 0.0f);
    EXPECT_EQ(cloth(), rest());
    // A frame older than its own record's impact: at rest, the clock on the impact.
    RMNET_updateReplay(&impact, 1200, 0);
    RMNET_updateReplay(&impact, 950, 0);
    EXPECT_EQ(gRMNet.net_active, 0.0f);
    EXPECT_EQ(gRMNet.net_time, 1000);
    EXPECT_EQ(cloth(), rest());
    // A damaged block stays finite: a huge push is held, one that is not a number dropped.
    const _REPLAY_MISC_DEF huge = {{0, 64, -64}, {1e30f, -1e30f, 1e30f}, 3000};
    const _REPLAY_MISC_DEF nan = {{0, 64, -64}, {NAN, 0, 0}, 4000};
    RMNET_updateReplay(&huge, 3100, 0);
    RMNET_updateReplay(&nan, 4100, 0);
    for (float v : cloth()) ASSERT_TRUE(std::isfinite(v));
    // Ticks and fractions at the ends of their range: the catch-up is held
    // to the ten seconds a jump allows.
    const _REPLAY_MISC_DEF early = {{0, 64, -64}, {0, 0, -10}, INT32_MIN + 1};
    RMNET_updateReplay(&early, INT32_MAX, INT32_MIN);
    RMNET_updateReplay(&early, INT32_MIN + 4, INT32_MAX);
    EXPECT_FLOAT_EQ(gRMNet.net_active, 5.0f - 601.0f / 60);
    for (float v : cloth()) ASSERT_TRUE(std::isfinite(v));
    // The recorder's block holds the last impact.
    GameTime.ticks = 5000;
    be.state = BESTATE_NORMAL;
    hit(0, 64, -(HALF + 64.0f), 1, 2, 3);
    uint32_t misc[7];
    rmnet_replay_callback(misc);
    _REPLAY_MISC_DEF got;
    std::memcpy(&got, misc, sizeof got);
    EXPECT_EQ(got.tick, 5000);
    EXPECT_EQ(got.position[2], -64.0f);
    EXPECT_EQ(got.velocity[0], -1.0f);
}

TEST_F(RmNet, TheLodValueFollowsTheFieldOfView) {
    RMNET_init(nullptr);
    static const struct {
        float degrees;
        int32_t k;
    } cases[] = {{60, -124}, {30, -150}, {2, -175}};
    for (const auto &c : cases) EXPECT_EQ(RMNET_computeKValue(c.degrees / 57.29f), c.k) << c.degrees;
    // While the static nets show, the frame only hands them K.
    gWVWorld.camera.fFov = 2.0f / 57.29f;
    CALLLOG_clear();
    RMNET_render(nullptr);
    EXPECT_EQ(gWVWorld.net[0].k, -175);
    EXPECT_EQ(gWVWorld.net[1].k, -175);
    EXPECT_TRUE(rmtest::entriesOf({"SGRDA_render"}).empty());
}

TEST_F(RmNet, TheDebugSwitchesDrawTheSpringsAndPrintTheCycles) {
    RMNET_init(nullptr);
    hit(0, 64, HALF + 64.0f, 0, 0, 10);
    gRMNet.rendercontrolmesh = 1;
    gRMNet.showcycles = 1;
    SGRD_cleartexts();
    CALLLOG_clear();
    RMNET_render(nullptr);
    EXPECT_EQ(rmtest::entriesOf({"SGRDA_setPrimType", "SGRDA_render"}),
              (std::vector<std::string>{"SGRDA_setPrimType(0)", "SGRDA_render(236)", "SGRDA_render(236)"}));
    // The lines follow the cloth: the first spring's ends, z negated.
    int32_t a = 0, b = 0, type = 0;
    SpringNetworkGetSpring(gRMNet.springnet, 0, &a, &b, &type);
    EXPECT_EQ(gRMNet.net_sgr_lineverts[1].z, -cloth()[3 * b + 2]);
    ASSERT_EQ(SGRD_textcount(), 3);
    EXPECT_EQ(std::string(SGRD_gettext(0)->text).rfind("phys ", 0), 0u);
    EXPECT_EQ(std::string(SGRD_gettext(2)->text).rfind("rend ", 0), 0u);
    gRMNet.rendercontrolmesh = gRMNet.showcycles = 0;
}

TEST_F(RmNet, ADisabledNetKeepsTheStaticNetsAndIgnoresImpacts) {
    VAR_setInt("RMCONFIG_DATA/DISABLE_NET_PHYSICS", 1);
    RMNET_init(nullptr);
    EXPECT_EQ(gRMNet.net_abort, 1);
    EXPECT_EQ(gRMNet.springnet, nullptr);
    setStatic(0);
    hit(0, 64, HALF + 64.0f, 0, 0, 10);
    RMNET_render(nullptr);
    EXPECT_EQ(gWVWorld.net[0].bEnable + gWVWorld.net[1].bEnable, 2);
    EXPECT_EQ(gRMNet.net_active, 0.0f);
    RMNET_purge(nullptr);
    VAR_setInt("RMCONFIG_DATA/DISABLE_NET_PHYSICS", 0);
    gRMNet.net_abort = 0;
}

}  // namespace
