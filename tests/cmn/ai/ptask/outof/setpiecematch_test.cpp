// The penalty taker and the wall in the headless match: a restart given by
// the rules is taken through the tasks, and two runs agree tick by tick.
#include <gtest/gtest.h>

#include <cstdlib>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/rules/rules.h"
#include "cmn/src/ai/ttact/restart.h"
#include "tests/support/simrunner.h"

namespace {

struct RUN {
    std::vector<uint64_t> digests;
    int32_t takerTicks = 0, wallTicks = 0, wallStanding = 0, playTick = -1;
    PLAYER *kicker = nullptr;
    bool operator==(const RUN &) const = default;
};

class SetPieceMatch : public testing::Test {
protected:
    SIMRUNNER runner;

    // Side 0 restarts with kind k after a foul by side 1 at (x, z), z
    // measured toward the goal side 1 defends (a penalty from that goal's
    // spot).  The digests of the ticks after the restart.
    RUN restart(int32_t k, int32_t x, int32_t z, int32_t ticks) {
        runner.start(20261227);
        RULES_registerEvents();
        for (int32_t t = 0; t < 5; ++t) runner.tick();
        const int32_t goalSign = Team[1].end == 1 ? 1 : -1;
        Fault = FAULT{};
        Fault.fouler = &MEM_Players[TEAM_PLAYERS + 3];
        Fault.fouled = &MEM_Players[9];
        Fault.penalty = k == GAMESTATE_PENALTY;
        Fault.pos[0] = x, Fault.pos[2] = z * goalSign;
        Game.restartState = k;
        Game.stateTeam = 0;
        Game.stateEnd = Team[1].end == 1 ? 0 : 1;
        RULES_doTask(RULESTASK_RESTART);
        RUN run;
        for (int32_t t = 0; t < ticks; ++t) {
            run.digests.push_back(runner.tick());
            for (const PLAYER &p : MEM_Players) {
                run.takerTicks += p.task == 15;
                run.wallTicks += p.task == 17;
                run.wallStanding += p.task == 17 && p.taskStep == 3;
            }
            if (run.playTick < 0 && t > 0 && Game.state == GAMESTATE_INPLAY) {
                run.playTick = t;
                run.kicker = Ball.lastKicker;
            }
        }
        return run;
    }
};

TEST_F(SetPieceMatch, APenaltyIsTakenAndReplaysTheSame) {
    const RUN first = restart(GAMESTATE_PENALTY, 0, 2184, 1200);
    EXPECT_GT(first.takerTicks, 0);
    ASSERT_GE(first.playTick, 0);
    EXPECT_NE(first.kicker, nullptr);
    EXPECT_EQ(restart(GAMESTATE_PENALTY, 0, 2184, 1200), first);
}

TEST_F(SetPieceMatch, AWallStandsAtAFreeKickNearGoalAndReplaysTheSame) {
    const RUN first = restart(GAMESTATE_FREEKICK, 100, 1700, 600);
    EXPECT_GT(first.wallTicks, 0);
    EXPECT_GT(first.wallStanding, 0);
    EXPECT_EQ(restart(GAMESTATE_FREEKICK, 100, 1700, 600), first);
}

}  // namespace
