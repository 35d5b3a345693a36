// Where the goalkeeper stands: the positioning codes and points against a
// mark, the anchor's taper, the set-piece stances and the movement switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/goalie/gkgeom.h"
#include "cmn/src/ai/goalie/gktask.h"
#include "cmn/src/ai/spatial/spatial.h"
#include "cmn/src/mathematics/aimath.h"
#include "core/intmath.h"
#include "tests/cmn/ai/goalie/goalieshot.h"

namespace {

class Positioning : public GoalieShot {
protected:
    void SetUp() override {
        GoalieShot::SetUp();
        for (const auto &[key, value] :
             {std::pair<const char *, int32_t>{"ANCHOR_WIDTH", 16}, {"ANCHOR_MAX_BALL_ANGLE", 60},
              {"FARTHIRD_LINEDISTANCE", 12}, {"MIDDLETHIRD_LINEDISTANCE", 9}, {"NEARTHIRD_LINEDISTANCE", 6},
              {"DEADZONE_X", 12}, {"DEADZONE_Z", 18}, {"CHARGE_ALWAYS_BOX_WIDTH", 30},
              {"CHARGE_ALWAYS_BOX_LENGTH", 12}, {"CHARGE_MAX_BOX_WIDTH", 80}, {"CHARGE_MAX_BOX_LENGTH", 36},
              {"CHARGE_ALWAYS_RANGE", 40}, {"TARGET_ANTICIPATION", 50}, {"ANCHOR_ANTICIPATION", 30},
              {"MAX_BALL_PREDICT_TIME", 20}})
            VAR_setInt(key, value);
        clearSide(0);
        clearSide(1);
    }
};

TEST_F(Positioning, CodeAndPointAgainstTheMarkAtBothEnds) {
    // Goalkeeper space of side 1: his goal line at z = 2760, half width 1776,
    // a third reaches 920 either side of halfway.
    enum { OPP, MATE, LOOSE };
    const struct {
        const char *what;
        int32_t holder;
        int32_t ball[2], keeper[2];
        int32_t code, dest[2];
    } cases[] = {
        {"far third: his line 12 feet out", OPP, {0, -1500}, {0, 2720}, 1, {0, 2568}},
        {"middle third, loose: hurry to 9 feet", LOOSE, {0, 0}, {0, 2720}, 2, {0, 2616}},
        {"middle third, a team-mate has it", MATE, {0, 0}, {0, 2720}, 1, {0, 2616}},
        {"on his point", MATE, {0, 0}, {0, 2620}, 0, {0, 2616}},
        {"wide at a tight angle: the near post", OPP, {1200, 2600}, {0, 2720}, 2, {208, 2728}},
        {"the other post", OPP, {-1200, 2600}, {0, 2720}, 2, {-208, 2728}},
        {"always box: charge", OPP, {50, 2600}, {0, 2720}, 5, {50, 2600}},
        {"max box, within range of him: charge", OPP, {300, 2300}, {0, 2720}, 5, {300, 2300}},
        // Out of the max box himself: his line from the anchor shifted 128
        // towards the ball (the way there measures 490), and more than 480 in
        // front of it.
        {"out of his box: line, far out", OPP, {300, 2300}, {0, 2100}, 3, {161, 2670}},
    };
    for (const auto &c : cases) {
        for (int32_t side : {1, 0}) {
            GOALIE_init();
            const int32_t s = side == 1 ? 1 : -1;
            PLAYER *g = TEAM_findgoalie(side);
            place(g, s * c.keeper[0], s * c.keeper[1], side == 1 ? 512 : 0);
            PLAYER *holder = c.holder == OPP ? player(side ^ 1, 9) : c.holder == MATE ? player(side, 5) : nullptr;
            ballWith(holder, s * c.ball[0], s * c.ball[1]);
            GOALIEMARK mark;
            gtask_markWhoWhereWhen(g, &mark);
            int32_t d[3];
            EXPECT_EQ(gtask_positionVsMark(g, &mark, d), c.code) << c.what << " side " << side;
            EXPECT_EQ(d[0], s * c.dest[0]) << c.what << " side " << side;
            EXPECT_EQ(d[2], s * c.dest[1]) << c.what << " side " << side;
        }
    }
}

TEST_F(Positioning, AChargeableAttackerOwnsTheGoalByHisCell) {
    // A lone attacker straight in front of goal owns the whole net in the
    // outfield diagram; with a team-mate beside him each owns a part.
    SPATIAL_allocVoronoiMemory();
    VAR_setInt("THREAT_WIDTH", 24);
    VAR_setInt("PRIMARY_THREAT_WIDTH", 12);
    VAR_setInt("SECONDARY_THREAT_WIDTH", 8);
    VAR_setInt("CHARGE_ALWAYS_RANGE", 0);
    PLAYER *g = keeperAt(1, 0, 40);
    PLAYER *attacker = player(0, 9);
    ballWith(attacker, 0, 2200);
    GAME_buildAllVoronoiDiagrams();
    EXPECT_EQ(gtask_ownsNetWidth(attacker, 384), 384);
    EXPECT_EQ(gtask_isChargeableAttacker(attacker), 1);
    GOALIEMARK mark;
    gtask_markWhoWhereWhen(g, &mark);
    int32_t d[3];
    EXPECT_EQ(gtask_positionVsMark(g, &mark, d), GKCODE_CHARGE);

    place(player(0, 10), 60, 2200);
    GAME_buildAllVoronoiDiagrams();
    EXPECT_LT(gtask_ownsNetWidth(attacker, 384), 384);
    EXPECT_EQ(gtask_isChargeableAttacker(attacker), 0);
    EXPECT_NE(gtask_positionVsMark(g, &mark, d), GKCODE_CHARGE);
    SPATIAL_purgeVoronoiMemory();
}

TEST_F(Positioning, AnchorTapersBeyondTheMaximumAngle) {
    // The ball's angle runs from 0 level with the goal line to 256 straight
    // in front; beyond 45 degrees (128) the anchor's shift of 128 shrinks to
    // nothing.  At line distance 0 the line point is the anchor itself.
    VAR_setInt("ANCHOR_MAX_BALL_ANGLE", 45);
    PLAYER *g = keeperAt(1, 0, 40);
    const struct {
        int32_t ball[2];
        int32_t anchorX;
    } cases[] = {
        {{500, 2260}, 128},                                // exactly at 45 degrees
        {{-500, 2260}, -128},                              // the other side
        {{500, 1760}, (256 - intatan(1000, 500)) * 128 / 128},  // beyond: 76
        {{0, 1000}, 0},                                    // straight in front
        {{1776, 2760}, 128},                               // level with the line
    };
    for (const auto &c : cases) {
        ballWith(nullptr, c.ball[0], c.ball[1]);
        GOALIEMARK mark;
        gtask_markWhoWhereWhen(g, &mark);
        int32_t out[3];
        gtask_playMyLine(g, &mark, 0, out);
        EXPECT_EQ(out[0], c.anchorX) << c.ball[0] << "," << c.ball[1];
        EXPECT_EQ(out[2], Field.halfLength) << c.ball[0];
    }
    EXPECT_EQ(cases[2].anchorX, 76);
}

TEST_F(Positioning, PredictionCapsOnlyPositiveVelocities) {
    PLAYER *g = keeperAt(1, 0, 40);
    const int32_t from[3] = {0, 0, 0}, vel[3] = {20, 0, -20};
    shoot(from, vel);
    GOALIEMARK mark{nullptr, {0, 0, 0}, 0};
    int32_t out[3];
    // 100 percent over 20 ticks: x at most 8 a tick, z as fast as it goes.
    gtask_predictBallPosition(g, &mark, 100, out);
    EXPECT_EQ(out[0], 160);
    EXPECT_EQ(out[2], -400);
    // Nearer the ball than the range: the horizon shrinks with the distance.
    VAR_setInt("BALL_PREDICT_RANGE", 200);  // 3,200 units; he is 2,720 away
    gtask_predictBallPosition(g, &mark, 100, out);
    EXPECT_EQ(out[2], -20 * (20 * 2720 / 3200));
    // A missing range key does not shorten it; no anticipation, no move.
    VAR_setInt("BALL_PREDICT_RANGE", 0);
    gtask_predictBallPosition(g, &mark, 0, out);
    EXPECT_EQ(out[2], 0);
}

TEST_F(Positioning, FreeKickWallAndCornerStances) {
    PLAYER *g = keeperAt(1, 0, 40);
    Game.state = GAMESTATE_FREEKICK;
    Game.flags |= GAMEFLAG_WALL;
    // The wall from (-100, 2000) to (20, 2000): from a ball at x = 0 the cuts
    // with the goal line lie at -480 and 96, so he covers (192 + 96) / 2.
    const int32_t ends[6] = {-100, 0, 2000, 20, 0, 2000};
    for (int32_t k = 0; k < 6; ++k) Game.wall[6 + k] = ends[k];
    ballWith(nullptr, 0, 1800);
    g->taskStep = 1;
    GOALIETASK_position(g);
    const int32_t *dest = _ACTOR_getPrimaryDest__X(g->actor);
    EXPECT_EQ(dest[0], 144);
    EXPECT_NEAR(dest[2], Field.halfLength, 16);  // kept on the pitch
    // Placed 48 before that point towards the ball.
    EXPECT_NEAR(g->actor->x, 137, 1);
    EXPECT_NEAR(g->actor->z, 2713, 1);

    // A ball just right of the middle takes the other cut: -480 is outside
    // the goal, so he stands at -96.
    ballWith(nullptr, 1, 1800);
    GOALIETASK_position(g);
    EXPECT_EQ(_ACTOR_getPrimaryDest__X(g->actor)[0], -96);

    Game.state = GAMESTATE_CORNER;
    Game.flags &= ~GAMEFLAG_WALL;
    ballWith(nullptr, 1700, 2700);
    GOALIETASK_position(g);
    dest = _ACTOR_getPrimaryDest__X(g->actor);
    EXPECT_EQ(dest[0], -96);
    EXPECT_NEAR(dest[2], Field.halfLength - 64, 16);
}

TEST_F(Positioning, MovementSwitchHasHysteresis) {
    PLAYER *g = keeperAt(1, 0, 40);
    g->taskStep = 1;
    _ACTOR_moveLikeGoalie__X(g->actor, 1);
    const struct {
        bool mateHolds;
        int32_t distance;
        int32_t on;
    } steps[] = {
        {false, 2800, 1}, {false, 2900, 0}, {false, 2700, 0}, {false, 2600, 1},
        {true, 1400, 1},  {true, 1500, 0},  {true, 1250, 0},  {true, 1150, 1},
    };
    for (const auto &s : steps) {
        ballWith(s.mateHolds ? player(1, 5) : nullptr, 0, Field.halfLength - 40 - s.distance);
        GOALIETASK_position(g);
        EXPECT_EQ(_ACTOR_isMovingLikeGoalie__X(g->actor), s.on) << s.distance;
    }
}

}  // namespace

namespace {

TEST_F(Positioning, PenaltyDirectionIsDrawnEveryTickUntilTheKick) {
    PLAYER *g = keeperAt(1, 0, 40);
    g->taskStep = 1;
    Game.state = GAMESTATE_PENALTY;
    Game.setPieceTaker = player(0, 9);
    ballWith(nullptr, 0, Field.halfLength - 576);
    seedsimrand(99);
    std::vector<int32_t> expect;
    for (int32_t i = 0; i < 5; ++i) {
        const uint32_t r = simrand() % 3;
        expect.push_back(r == 1 ? 2 : r == 0 ? 1 : 0);
    }
    seedsimrand(99);
    for (int32_t i = 0; i < 5; ++i) {
        GOALIETASK_position(g);
        EXPECT_EQ(GOALIEDATA_GetPenaltySaveDir(g), expect[i]) << i;
    }
    // He stands on the middle of his line, facing the ball.
    EXPECT_EQ(_ACTOR_getPrimaryDest__X(g->actor)[0], 0);
    EXPECT_EQ(GOALIEDATA_GetFakeFacing(g), 512);
    // A human side draws nothing: his keeper stays central until the human
    // sets a direction.
    GOALIEDATA_SetPenaltySaveDir(g, 0);
    g->side->humanCount = 1;
    uint32_t before[6], after[6];
    simrand_getState(before);
    GOALIETASK_position(g);
    simrand_getState(after);
    EXPECT_TRUE(std::equal(before, before + 6, after));
    EXPECT_EQ(GOALIEDATA_GetPenaltySaveDir(g), 0);
    g->side->humanCount = 0;
    GOALIETASK_position(g);
    // The kick taken: play goes on, the direction is kept.
    Game.state = GAMESTATE_INPLAY;
    const int32_t kept = GOALIEDATA_GetPenaltySaveDir(g);
    GOALIETASK_position(g);
    EXPECT_EQ(GOALIEDATA_GetPenaltySaveDir(g), kept);
}

}  // namespace
