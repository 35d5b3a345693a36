// The goalkeeper's distribution: the release type and animation by where
// his receiver stands, throw or kick, the wait before kicking, the
// first-time clearance by contact height and the release record.
#include "cmn/src/ai/goalie/gkdistrib.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/goalie/gkgeom.h"
#include "cmn/src/ai/pad/action.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/ptask/player/playermove.h"
#include "cmn/src/ai/spatial/spatial.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/mathematics/aimath.h"
#include "cmn/src/mathematics/planar.h"
#include "core/intmath.h"
#include "tests/cmn/ai/goalie/goalieshot.h"

namespace {

std::vector<int32_t> gIds;
int32_t gRelease[8];
int32_t onEvent(int32_t id, void *payload) {
    gIds.push_back(id);
    if (id == EVENT_GKRELEASE && payload) std::memcpy(gRelease, payload, sizeof gRelease);
    return 0;
}

class Distribution : public GoalieShot {
protected:
    PLAYER *g = nullptr;
    void SetUp() override {
        GoalieShot::SetUp();
        SPATIAL_allocVoronoiMemory();
        VAR_setInt("GOALIE_THROW_THRESHOLD", 60);  // 960
        VAR_setInt("GOALIE_TIME_BEFORE_USER_KICK", 300);
        VAR_setInt("GOALIE_TIME_BEFORE_CPU_KICK", 0);
        VAR_setInt("HOME_GOALIE_FLAMBOYANT", 0);
        VAR_setInt("AWAY_GOALIE_FLAMBOYANT", 0);
        gIds.clear();
        for (int32_t id : {EVENT_GKRELEASE, EVENT_GKRELEASED}) EVENTMGR_registerEvent(id, 32, onEvent);
        GameTime.ticks = 500;
    }
    void TearDown() override {
        EVENTMGR_purge();
        SPATIAL_purgeVoronoiMemory();
        GoalieShot::TearDown();
    }
    // Everybody far up the other end, the keeper of side 1 at (0, z) with
    // the ball in his hands.
    PLAYER *holding(int32_t z) {
        for (int32_t side = 0; side < 2; ++side)
            for (int32_t i = 1; i < TEAM_PLAYERS; ++i) place(player(side, i), -1500 + 300 * side + 20 * i, -2600);
        place(player(0, 0), 0, -2700);
        g = TEAM_findgoalie(1);
        place(g, 0, z, 512);
        const int32_t from[3] = {0, 60, z - 20}, vel[3] = {0, 0, 0};
        shoot(from, vel);
        BALL_setPossessor(g, 1);
        GOALIEDATA_SetHoldingBall(g, 1);
        g->task = 25;
        g->taskTimer = 0;
        return g;
    }
    static const char *playing(const PLAYER *p) { return ANIMSEQUENCE_getSequenceName(p->actor->sequence); }
};

TEST_F(Distribution, ReleaseTypeAndAnimationByTheReceiversPlace) {
    // He faces -z; his left is +x.  The computer's receiver is rolled to
    // when short; 960 or more is long; beyond 2,088 of |z| he is far out.
    const struct {
        const char *what;
        int32_t keeperZ, mate[2];
        int32_t type;
        const char *anim;
    } cases[] = {
        {"long to the left", 2600, {1100, 2300}, GKRELEASE_LONGLEFT, "KEEPER_TURN_LEFT_THROW_FWD"},
        {"long to the right", 2600, {-1100, 2300}, GKRELEASE_LONGRIGHT, "KEEPER_TURN_RIGHT_THROW_FWD"},
        {"long ahead", 2600, {100, 1600}, GKRELEASE_LONGFWD, "KEEPER_THROW_FWD"},
        {"rolled ahead", 2600, {0, 2000}, GKRELEASE_ROLLFWD, "KEEPER_ROLL_FWD"},
        {"rolled to the left", 2600, {600, 2400}, GKRELEASE_ROLLLEFT, "KEEPER_TURN_LEFT_ROLL_FWD"},
        {"rolled to the right", 2600, {-600, 2400}, GKRELEASE_ROLLRIGHT, "KEEPER_TURN_RIGHT_ROLL_FWD"},
        {"far out, long", 2000, {0, 1000}, GKRELEASE_LONGFWD, "KEEPER_THROW_HIGH_NO_TRANSLATION"},
        {"far out, short", 2000, {0, 1400}, GKRELEASE_SHORTFWD, "KEEPER_THROW_FWD_NO_TRANSLATION"},
    };
    for (const auto &c : cases) {
        holding(c.keeperZ);
        PLAYER *mate = player(1, 5);
        place(mate, c.mate[0], c.mate[1]);
        GAME_buildAllVoronoiDiagrams();
        ASSERT_EQ(ACTION_goalieThrowBall(g), 1) << c.what;
        EXPECT_EQ(GOALIEDATA_GetReleaseType(g), c.type) << c.what;
        EXPECT_STREQ(playing(g), c.anim) << c.what;
        EXPECT_EQ(g->task, 27) << c.what;
        GOALIETHROWINFO info;
        GOALIEDATA_GetThrowInfo(g, &info);
        EXPECT_EQ(info.receiver, mate) << c.what;
        EXPECT_EQ(info.roll, 1) << c.what;
        // A second press while the release is under way does nothing.
        EXPECT_EQ(ACTION_goalieThrowBall(g), 0) << c.what;
    }
}

TEST_F(Distribution, ThrowOrKickByWhoIsInTheZone) {
    // Nobody in his half beyond the box: he kicks.
    holding(2600);
    GAME_buildAllVoronoiDiagrams();
    GOALIETASK_possess(g);
    EXPECT_EQ(g->task, 27);
    EXPECT_EQ(GOALIEDATA_GetReleaseType(g), GKRELEASE_DROPKICK);
    EXPECT_STREQ(playing(g), "KEEPER_DROPKICK_FROM_RUN");

    // A team-mate without 160 of space: the throw finds nobody and kicks.
    holding(2600);
    place(player(1, 5), 0, 2000);
    place(player(0, 9), 0, 1950);
    GAME_buildAllVoronoiDiagrams();
    ASSERT_EQ(ACTION_goalieThrowBall(g), 1);
    EXPECT_EQ(GOALIEDATA_GetReleaseType(g), GKRELEASE_DROPKICK);
}

TEST_F(Distribution, OnlyAFlamboyantKeeperKicksAtOnceWithAnOpponentInFront) {
    for (int32_t flamboyant : {0, 1}) {
        VAR_setInt("AWAY_GOALIE_FLAMBOYANT", flamboyant);
        holding(2600);
        place(player(0, 9), 0, 2400);  // 200 in front of him
        GAME_buildAllVoronoiDiagrams();
        EXPECT_EQ(GOALIEMATH_OpponentCloseOrInFront(g), 1);
        EXPECT_EQ(ACTION_goalieKickBall(g), flamboyant) << flamboyant;
        EXPECT_EQ(g->task, flamboyant ? 27 : 25) << flamboyant;
        if (flamboyant) {
            EXPECT_STREQ(playing(g), "KEEPER_KICK_AROUND_PLAYER");
        }
        // He waits only until the user's kick time.
        g->taskTimer = 300;
        if (!flamboyant) {
            EXPECT_EQ(ACTION_goalieKickBall(g), 1);
        }
    }
}

TEST_F(Distribution, ClearanceByContactHeightAndItsRelease) {
    // He faces -z; both clearances meet the ball 40 ahead after 8 ticks, one
    // at 8 high and one at 90.
    const struct {
        int32_t height, type, reach;
    } cases[] = {
        {8, GKRELEASE_CLEARLOW, 1920},
        {90, GKRELEASE_CLEARHIGH, 720},
    };
    for (const auto &c : cases) {
        holding(2600);
        Ball.possessor = nullptr;
        GOALIEDATA_SetHoldingBall(g, 0);
        g->task = 26;
        const int32_t from[3] = {0, c.height, 2560}, vel[3] = {0, 0, 0};
        shoot(from, vel);
        ASSERT_EQ(gtask_clearBall(g), 1) << c.height;
        EXPECT_EQ(GOALIEDATA_GetReleaseType(g), c.type) << c.height;
        // The clearance whose touch meets the ball at its height.
        const ANIMSEQUENCE *seq = g->actor->sequence;
        ASSERT_EQ(seq->type, SEQTYPE_CLEARANCE);
        EXPECT_EQ(ANIMSEQUENCE_getTagFromSequence(seq, TAG_TOUCH, 2)->h[2], c.height);
        EXPECT_EQ(g->task, 27);
        // A ball a foot off the contact point is not met.
        holding(2600);
        Ball.possessor = nullptr;
        const int32_t off[3] = {20, c.height + 16, 2560};
        shoot(off, vel);
        EXPECT_EQ(gtask_clearBall(g), 0) << c.height;

        // The release at the sequence's release tick.
        holding(2600);
        Ball.possessor = nullptr;
        shoot(from, vel);
        ASSERT_EQ(gtask_clearBall(g), 1);
        g->taskTimer = ANIMSEQUENCE_getBallReleaseTime(g->actor->sequence);
        gIds.clear();
        GOALIETASK_kick(g);
        EXPECT_EQ(g->task, 18);
        const int32_t *to = GOALIEDATA_GetPredictedBallReceiveLocation();
        // The receiver's plan pulls the point back to where he meets the ball.
        const int32_t reach = inthypot(to[0] - g->actor->x, to[2] - g->actor->z);
        EXPECT_LE(reach, c.reach + 2) << c.height;
        EXPECT_GE(reach, c.reach - 16) << c.height;
        EXPECT_EQ(gIds, (std::vector<int32_t>{EVENT_GKRELEASE, EVENT_GKRELEASED}));
    }
}

// Nobody free to take a clearance (everyone else stands in a wall): the
// ball is still lobbed at the clearance's target, with no receiver told to
// the goalkeepers.  The kick once planned a reception for nobody and
// crashed.
TEST_F(Distribution, AClearanceWithNobodyToReceiveItIsLobbedAtItsTarget) {
    holding(2600);
    Ball.possessor = nullptr;
    GOALIEDATA_SetHoldingBall(g, 0);
    g->task = 26;
    const int32_t from[3] = {0, 8, 2560}, still[3] = {0, 0, 0};
    shoot(from, still);
    ASSERT_EQ(gtask_clearBall(g), 1);
    ASSERT_EQ(GOALIEDATA_GetReleaseType(g), GKRELEASE_CLEARLOW);
    for (int32_t side = 0; side < 2; ++side)
        for (int32_t i = 0; i < TEAM_PLAYERS; ++i)
            if (player(side, i) != g) player(side, i)->task = 17;
    g->taskTimer = ANIMSEQUENCE_getBallReleaseTime(g->actor->sequence);
    int32_t target[3] = {0, 0, 0};
    addpolarcoordxz(PLAYER_position(g), 1920, _ACTOR_getInvokeAngle__X(g->actor), target);
    GOALIETASK_kick(g);
    EXPECT_EQ(g->task, 18);
    EXPECT_EQ(Ball.possessor, nullptr);
    EXPECT_EQ(GOALIEDATA_GetPredictedBallReceivePlayer(), nullptr);
    const int32_t *to = GOALIEDATA_GetPredictedBallReceiveLocation();
    EXPECT_EQ(to[0], target[0]);
    EXPECT_EQ(to[2], target[2]);
    EXPECT_LT(Ball.vel[2], 0);  // on its way up the pitch
    EXPECT_EQ(gIds, (std::vector<int32_t>{EVENT_GKRELEASE, EVENT_GKRELEASED}));
}

TEST_F(Distribution, ReleaseRecordAndNoCollisionAfterwards) {
    holding(2600);
    PLAYER *mate = player(1, 5);
    place(mate, 0, 1600);
    GAME_buildAllVoronoiDiagrams();
    ASSERT_EQ(ACTION_goalieThrowBall(g), 1);
    GOALIETHROWINFO info;
    GOALIEDATA_GetThrowInfo(g, &info);
    g->taskTimer = ANIMSEQUENCE_getBallReleaseTime(g->actor->sequence) - 1;
    GOALIETASK_kick(g);
    EXPECT_TRUE(gIds.empty());  // not yet
    EXPECT_EQ(Ball.possessor, g);
    ++g->taskTimer;
    GOALIETASK_kick(g);
    EXPECT_EQ(gIds, (std::vector<int32_t>{EVENT_GKRELEASE, EVENT_GKRELEASED}));
    EXPECT_EQ(gRelease[0], static_cast<int32_t>(reinterpret_cast<uintptr_t>(g)));
    EXPECT_EQ(gRelease[1], info.word1);
    EXPECT_EQ(gRelease[2], 512);
    EXPECT_EQ(gRelease[3], 99);
    EXPECT_EQ(gRelease[5], info.x);
    EXPECT_EQ(gRelease[6], info.z);
    EXPECT_NE(Ball.possessor, g);
    EXPECT_EQ(GOALIEDATA_GetHoldingBall(g), 0);
    EXPECT_EQ(Game.receiver, mate);
    EXPECT_EQ(GameTime.noCollisionUntil, GameTime.ticks + 30);
    EXPECT_EQ(g->task, 18);
}

}  // namespace

namespace {

TEST_F(Distribution, AHumansSidewaysKickIsTurnedToFortyFiveDegrees) {
    AIPAD_init();
    holding(2600);
    g->pad = AIPAD_getPad(0);
    g->pad->player = g;
    VAR_setInt("PAD_STOP_THRESHOLD", 100);
    // The stick held to his left (+x), a little up the pitch, from 1,500 to
    // his right of the middle.  Carried straight on to the halfway line the
    // kick would end at the touchline (1776, 0); turned to 45 degrees it
    // ends at (1100, 0).
    place(g, -1500, 2600, 512);
    g->stick[0] = PLAYER_STICKREACH, g->stick[1] = -20;
    PLAYER *turned = player(1, 5), *straight = player(1, 6);
    place(turned, 1100, 0);
    place(straight, 1776, 100);
    uint32_t before[6], after[6];
    simrand_getState(before);
    ASSERT_EQ(ACTION_goalieKickBall(g), 1);
    simrand_getState(after);
    EXPECT_TRUE(std::equal(before, before + 6, after));  // no random target
    GOALIETHROWINFO info;
    GOALIEDATA_GetThrowInfo(g, &info);
    EXPECT_EQ(info.receiver, turned);
    EXPECT_EQ(GOALIEDATA_GetReleaseType(g), GKRELEASE_DROPKICK);
    g->pad = nullptr;
}

}  // namespace
