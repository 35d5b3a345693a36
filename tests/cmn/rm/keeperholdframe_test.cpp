// A keeper holding the ball he caught, as the picture shows him: a seeded
// headless match of four-minute halves played to the tick at which the away
// keeper has held the ball a second in his hands, his pose and place and the
// ball's taken from it; then the demo's figure posed so through the player
// models' module and drawn with the ball on the pitch, seen from a little
// above his chest, 272 away and some 35 degrees off his front (as close as
// the replays' low angles stand), his hands at the ball's sides, compared
// with its golden picture (QURO_GOLDEN_REWRITE=1 writes it after a
// deliberate change: look at it before committing it).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/actor/actor.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/mo/mopose.h"
#include "cmn/src/mo/moanimpose.h"
#include "cmn/src/mo/mostate.h"
#include "cmn/src/rm/rmplayer.h"
#include "cmn/src/util/var.h"
#include "cmn/src/wv/wv.h"
#include "cmn/src/wv/wvworld.h"
#include "core/matrix.h"
#include "lib/sgr/sgr_im.h"
#include "tests/cmn/rm/figureframe.h"
#include "tests/lib/sgr/sgrfixture.h"
#include "tests/support/democonfig.h"
#include "tests/support/golden.h"
#include "tests/support/simrunner.h"
#include "tools/lib/figurewriter.h"
#include "vexo/include/cmn/vexo/anim/animsystem.h"

namespace {

constexpr uint32_t OVER = GAMETIME_MATCHOVER | GAMETIME_FROZEN;

// The moment: the keeper's pose (his state's), where he stands and the ball.
struct MOMENT {
    bool found = false;
    int32_t tick = 0;
    MOPOSE_BUFFER pose{};
    float at[3] = {}, ball[3] = {};
    int32_t facing = 0;
};
MOMENT gMoment;
const void *momentPose(int32_t) { return &gMoment.pose; }

// The match of seed 3241 (four-minute halves): the away keeper catches a
// shot and holds it; the moment is his 60th tick holding it in the stand
// with the ball.  (Seed 3240 until the demo's knees came to bend as a
// person's, its runners' feet to bear their weight, its markers to close
// down later and its shots to weigh the defenders in the way more: in its
// match the away keeper no longer holds a catch; then 3245 until its
// markers came to close down later still and mark looser at the two lowest
// levels: in its match he no longer does either.)
void playToTheHold() {
    constexpr int32_t FOUR_MINUTE_HALVES = 1;
    const std::vector<SIMCOMMAND> log = {{-1, 12, simrunner_detail::word(3241)}, {-1, 31, {}}};
    SIMRUNNER runner;
    runner.start(log, DEMOCONFIG_sim(FOUR_MINUTE_HALVES));
    const int32_t hold = ANIMSEQUENCE_getSequenceIDFromName("M_STAND_WBALL");
    int32_t held = 0;
    while ((GameTime.flags & OVER) != OVER && runner.ticksRun() < 80000) {
        runner.tick(log);
        if ((GameTime.flags & GAMETIME_FROZEN) && !(GameTime.flags & GAMETIME_MATCHOVER)) GAME_initHalf();
        PLAYER *keeper = TEAM_findgoalie(1);
        ACTOR *a = keeper ? keeper->actor : nullptr;
        const bool holding = a && a->sequence && a->sequence->id == hold && Ball.possessor == keeper &&
                             (Ball.flags & BALLFLAG_IN_HANDS);
        held = holding ? held + 1 : 0;
        if (held < 60) continue;
        gMoment.found = true;
        gMoment.tick = runner.ticksRun();
        // The bones the motion leaves alone keep their bind pose, as the
        // world view's pose buffers start.
        MO_resetPose(&gMoment.pose);
        MOSTATE_getPose(a->mostate, &gMoment.pose);
        for (int32_t c = 0; c < 3; ++c) gMoment.at[c] = static_cast<float>(a->pos[c]);
        gMoment.at[1] = 0.0f;
        for (int32_t c = 0; c < 3; ++c) gMoment.ball[c] = static_cast<float>(Ball.pos[c]);
        gMoment.ball[1] += static_cast<float>(BALL_RADIUS);
        gMoment.facing = a->facing;
        break;
    }
}

class KeeperHoldFrame : public figureframe::Fixture {
protected:
    // The match is played before the render layer's machine is started on
    // the console memory the match leaves.
    static void SetUpTestSuite() {
        playToTheHold();
        SgrFixture::SetUpTestSuite();
    }
};

// The ball as the demo's picture draws it: 11 units across, its middle
// BALL_RADIUS over the match's ball.
constexpr float DRAWN_BALL = 5.5f;

// A ball of latitude bands, white with black bands, about its centre.
void drawBall(const float c[3], float radius) {
    SGRIM_setBlendFunc(0);
    SGRIM_enableZTest(1);
    SGRIM_setTextureFromShape(nullptr);
    constexpr int32_t BANDS = 8, SLICES = 16;
    const float pi = 3.14159265f;
    for (int32_t b = 0; b < BANDS; ++b) {
        SGRIM_colour(b % 2 ? 0xFF202020u : 0xFFF0F0F0u);
        SGRIM_begin(SGRIM_TRIANGLES);
        const float t0 = pi * b / BANDS, t1 = pi * (b + 1) / BANDS;
        for (int32_t s = 0; s < SLICES; ++s) {
            const float p0 = 2 * pi * s / SLICES, p1 = 2 * pi * (s + 1) / SLICES;
            const auto v = [&](float t, float p) {
                const COORD4 q = {c[0] + radius * std::sin(t) * std::cos(p), c[1] + radius * std::cos(t),
                                  c[2] + radius * std::sin(t) * std::sin(p), 1.0f};
                SGRIM_vertex(&q);
            };
            v(t0, p0), v(t1, p0), v(t1, p1);
            v(t0, p0), v(t1, p1), v(t0, p1);
        }
        SGRIM_end();
    }
}

TEST_F(KeeperHoldFrame, AKeeperHoldingTheBallHeCaughtHoldsItInBothHandsBeforeHisChest) {
    ASSERT_TRUE(gMoment.found) << "the away keeper never held the ball a second in the stand with it";
    // The demo's figure in the away keeper's colours, posed as he stood.
    FIGUREPARAMS look;
    look.shirt = look.sleeves = 0x8020C040u;  // green, red in the low byte
    look.shorts = 0x80202020u, look.socks = 0x8020C040u;
    MODELASSET skinned;
    skinned.models.push_back(FIGURE_model("ply", look, 0));
    skinned.bones = FIGURE_skeleton(look);
    const File f = file(skinned);
    SGR_Obj *obj = SGR_createObject("gk");
    SGR_Model *model = SGR_createModel(obj, 0, 0, f.data, f.size, nullptr, "ply", 0);
    ASSERT_NE(model, nullptr);
    WV_setUserGetPose(momentPose);
    WVPLAYER &p = gWVWorld.player[11];
    p.nTeam = 2;  // no shirt textures
    p.nHeight = 178;
    p.transform = identitymatrix4;
    p.transform.m[12] = gMoment.at[0], p.transform.m[14] = gMoment.at[2];
    p.position = {gMoment.at[0], 0.0f, gMoment.at[2]};
    const COORD3 centre = {0.0f, 40.0f, 0.0f};  // about his feet, in his model's space
    SGR_setObjectBSphere(obj, &centre, 80.0f);
    SGR_setModelMatrix(model, &p.transform);
    SGR_setObjectModelMatrix(obj, &p.transform);
    SGR_optimiseObject(obj);
    RMPLAYER_init(obj, &p);
    // From 272 away, some 35 degrees off his front, 64 up, looking
    // at his chest: the ball and both forearms in depth.
    const float a = static_cast<float>(gMoment.facing) * 3.14159265f / 512.0f + 0.6f;
    const float eye[3] = {gMoment.at[0] + 272.0f * std::sin(a), 64.0f, gMoment.at[2] + 272.0f * std::cos(a)};
    const float chest[3] = {gMoment.at[0], 48.0f, gMoment.at[2]};
    const MATRIX4 view = figureframe::lookAt(eye, chest);
    SGR_setBackgroundColour(0.55f, 0.70f, 0.85f);
    SGR_setPerspectiveMatrix(23.0f, 20.0f, 8000.0f);
    for (int32_t frame = 0; frame < 4; ++frame) {
        SGR_beginFrame(1);
        SGR_setModelViewMatrix(&view);
        SGRIM_setBlendFunc(0);
        SGRIM_enableZTest(0);
        SGRIM_setTextureFromShape(nullptr);
        SGRIM_colour(0xFF2E8B3Au);
        SGRIM_begin(SGRIM_TRIANGLES);
        const float c[6][2] = {{-3000, -3000}, {3000, -3000}, {-3000, 3000}, {3000, -3000}, {-3000, 3000}, {3000, 3000}};
        for (const auto &v : c) {
            const COORD4 q = {gMoment.at[0] + v[0], 0.0f, gMoment.at[2] + v[1], 1.0f};
            SGRIM_vertex(&q);
        }
        SGRIM_end();
        SGR_calcObjectLOD(obj);
        RMPLAYER_render(obj, &p);
        if (p.bVisible) SGR_renderObject(obj, 0);
        drawBall(gMoment.ball, DRAWN_BALL);
        SGR_endFrame();
    }
    ASSERT_EQ(p.bVisible, 1);
    // The ball between his hands: the middle of each hand (the figure's
    // vertices that follow the wrist's bone alone), skinned as the picture
    // draws it, lies against the ball, outside it by no more than 3 units
    // (the hand's half thickness and a little), and the ball's middle falls
    // between the two hands.
    float palm[2][3];
    for (int32_t side = 0; side < 2; ++side) {
        const int16_t wrist = side == 0 ? 8 : 12;
        float bind[3] = {};
        int32_t n = 0;
        for (const MODELASSETPRIM &prim : skinned.models[0].prims)
            for (const MODELASSETVERTEX &v : prim.vertices)
                if (v.bones[0] == wrist && v.bones[1] < 0) {
                    for (int32_t c = 0; c < 3; ++c) bind[c] += v.pos[c];
                    ++n;
                }
        ASSERT_GT(n, 0);
        const MATRIX4 &m = p.pose[wrist];
        for (int32_t r = 0; r < 3; ++r) {
            float at = m.m[12 + r] + p.transform.m[12 + r];
            for (int32_t c = 0; c < 3; ++c) at += m.m[4 * c + r] * bind[c] / static_cast<float>(n);
            palm[side][r] = at;
        }
        const float d = std::hypot(palm[side][0] - gMoment.ball[0], palm[side][1] - gMoment.ball[1],
                                   palm[side][2] - gMoment.ball[2]);
        EXPECT_GT(d, DRAWN_BALL) << (side == 0 ? "right" : "left") << " palm in the ball";
        EXPECT_LT(d - DRAWN_BALL, 3.0f) << (side == 0 ? "right" : "left") << " palm off the ball";
    }
    float along = 0.0f, span = 0.0f;
    for (int32_t c = 0; c < 3; ++c) {
        along += (gMoment.ball[c] - palm[0][c]) * (palm[1][c] - palm[0][c]);
        span += (palm[1][c] - palm[0][c]) * (palm[1][c] - palm[0][c]);
    }
    EXPECT_GT(along, 0.2f * span);
    EXPECT_LT(along, 0.8f * span);
    figureframe::matchesGolden("keeperhold.png", "tests/golden/keeperhold/holding.png");
}

}  // namespace
