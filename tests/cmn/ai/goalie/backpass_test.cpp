// A defender's back pass to his goalkeeper in the headless match: the
// defender, pressed by a forward inside his own penalty area, plays the
// ball along the ground to his keeper, who takes it (with his feet, as a
// back pass may not be picked up) and keeps it out of his goal.
#include <gtest/gtest.h>

#include <vector>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/goalie/goalie.h"
#include "cmn/src/ai/goalie/goaliedata.h"
#include "cmn/src/ai/goalie/gkgeom.h"
#include "cmn/src/ai/ptask/attack/kicklaunch.h"
#include "cmn/src/ai/ptask/attack/kickreq.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/ai/ptact/tactic.h"
#include "tests/support/inibuilder.h"
#include "tests/support/simrunner.h"
#include "tools/lib/bigwriter.h"
#include "tools/lib/demotactics.h"

namespace {

PLAYER *player(int32_t side, int32_t slot) { return &MEM_Players[side * TEAM_PLAYERS + slot]; }

void place(PLAYER *p, int32_t x, int32_t z, int32_t facing) {
    const int32_t at[3] = {x, 0, z};
    _ACTOR_hardBlip__X(p->actor, at);
    _ACTOR_blipFaceAngle__X(p->actor, facing);
}

// The demo's goalkeeper keys (feet and degrees), with the computer's
// switches on.
SIMCONFIG config() {
    SIMCONFIG c;
    c.aiIni = simrunner_detail::defaultAiIni() +
              INIBUILDER()
                  .key("CPUKEEPAWAY", 1)
                  .key("CPUDRIBBLE", 1)
                  .key("CPUCLEARANCE", 1)
                  .key("INIVADER_CONTROL_TEAM", -1)
                  .key("FLAMBOYANT_MAX_CATCH_SPEED", 30)
                  .key("CONSERVATIVE_MAX_CATCH_SPEED", 24)
                  .key("KEEPER_INTERCEPTION_AMNESTY_FRAMES", 8)
                  .key("CHARGE_STRIP_BOX_WIDTH", 40)
                  .key("CHARGE_STRIP_BOX_LENGTH", 18)
                  .key("TARGET_ANTICIPATION", 50)
                  .key("ANCHOR_ANTICIPATION", 30)
                  .key("MAX_BALL_PREDICT_TIME", 20)
                  .key("BALL_PREDICT_RANGE", 60)
                  .key("ANCHOR_WIDTH", 16)
                  .key("ANCHOR_MAX_BALL_ANGLE", 60)
                  .key("FARTHIRD_LINEDISTANCE", 12)
                  .key("MIDDLETHIRD_LINEDISTANCE", 9)
                  .key("NEARTHIRD_LINEDISTANCE", 6)
                  .key("DEADZONE_X", 12)
                  .key("DEADZONE_Z", 18)
                  .key("CHARGE_ALWAYS_BOX_WIDTH", 30)
                  .key("CHARGE_ALWAYS_BOX_LENGTH", 12)
                  .key("CHARGE_MAX_BOX_WIDTH", 80)
                  .key("CHARGE_MAX_BOX_LENGTH", 36)
                  .key("CHARGE_ALWAYS_RANGE", 20)
                  .key("CHARGE_STRIP_RANGE", 6)
                  .key("CHARGE_COMMIT_TIME", 30)
                  .key("CHARGE_STOP_RANGE", 2)
                  .key("ALLOW_BACKPASS_PICKUP", 0)
                  .text();
    c.matchEvents = true;
    return c;
}

TEST(BackPass, KeeperCollectsADefendersPassUnderPressure) {
    SIMRUNNER runner;
    runner.start(7, config());
    for (int32_t t = 0; t < 1200 && Game.state != GAMESTATE_INPLAY; ++t) runner.advance();
    ASSERT_EQ(Game.state, GAMESTATE_INPLAY);
    // Both sides play the demo's tactics.
    std::vector<uint8_t> image;
    ASSERT_EQ(BIGWRITER_build(DEMOTACTICS_members(), BIGWRITEROPTIONS{}, image), 1);
    for (int32_t side = 0; side < 2; ++side) {
        TACTIC_loadImage(image.data(), static_cast<int32_t>(image.size()), side, Team[side].dbTeamId);
        TACTIC_readOptionValues(side);
    }
    // Side 0 defends +z in the first period.
    const int32_t L = Field.halfLength;
    PLAYER *keeper = TEAM_findgoalie(0), *defender = player(0, 2), *forward = player(1, 9);
    ASSERT_TRUE(keeper && defender->actor && forward->actor);
    // The keeper 100 off his line, the defender out on the left of the area
    // with the forward on his back.
    const int32_t KX = 0, KD = 100, DX = -864, DD = 690;
    // Everybody else is up the pitch, out of the ball's way.
    for (int32_t side = 0; side < 2; ++side)
        for (int32_t slot = 0; slot < TEAM_PLAYERS; ++slot)
            if (PLAYER *p = player(side, slot); p->actor && p != keeper && p != defender && p != forward)
                place(p, -1500 + 150 * slot, side == 0 ? -200 : -600, 0);
    place(keeper, KX, L - KD, 512);
    place(defender, DX, L - DD, 300);
    place(forward, DX + 60, L - DD - 160, 0);
    Ball.possessor = nullptr;
    const int32_t feet[3] = {DX, 0, L - DD - 40};
    BALL_resetPosition(feet, 0, 0);
    BALL_setPossessor(defender, 0);
    PLAYERTASK_setTask(defender, TASK_DRIBBLE, 1, 1, 0, 0);
    const int32_t target[3] = {PLAYER_position(keeper)[0], 0, PLAYER_position(keeper)[2]};
    DRIBBLE_setupPassTargetTime(defender, target, 40, 0, keeper);
    DRIBBLE_launchKick(defender);  // the kick animation's contact
    const int32_t goals = AIstats.goals[0] + AIstats.goals[1];
    bool kicked = false, collected = false;
    int32_t held = 0;
    for (int32_t t = 0; t < 300; ++t) {
        runner.advance();
        if (Ball.lastKicker == defender) kicked = true;
        if (Ball.possessor == keeper) collected = true, ++held;
        if (Game.state != GAMESTATE_INPLAY) break;
    }
    EXPECT_TRUE(kicked);
    EXPECT_TRUE(collected);
    EXPECT_GE(held, 30);  // he keeps it, at his feet, for half a second at least
    EXPECT_EQ(Game.state, GAMESTATE_INPLAY);
    EXPECT_EQ(AIstats.goals[0] + AIstats.goals[1], goals);
}

}  // namespace
