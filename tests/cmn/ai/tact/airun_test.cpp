// Sending a player on a run: never a goalkeeper, nobody already there, and
// the pull-back to the offside line only for a player waiting after a run.
#include "cmn/src/ai/tact/airun.h"

#include <gtest/gtest.h>

#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ptact/breakaway.h"
#include "cmn/src/ai/ptask/player/position.h"
#include "cmn/src/ai/spatial/airun.h"
#include "tests/cmn/ai/spatial/spatialfixture.h"

namespace {

class AiRun : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        outfieldInOwnRows();
        for (int32_t i = 0; i < MEM_PLAYERCOUNT; ++i) MEM_Players[i].task = 4;
        // Side 0 attacks +z; the opponents' last man stands at z 1000.
        place(player(1, 3), 0, 1000);
        Team[1].lastMan = player(1, 3);
        ballAt(0, 0);
    }
    void reset() {
        TearDown();
        SetUp();
    }
};

TEST_F(AiRun, WhoIsSentAndWhere) {
    struct Row {
        const char *what;
        int32_t slot, task, runOffside, x, z;
        int32_t sent, recordedZ;
    } rows[] = {
        {"an outfield player", 7, 4, 0, 0, 1600, 1, 1600},
        {"a goalkeeper stays", 0, 18, 0, 0, 1600, 0, 0},
        {"already within 48", 7, 4, 0, 30, 30, 0, 0},
        {"48 away is sent", 7, 4, 0, 48, 0, 1, 0},
        {"after a run: pulled back short of the line", 7, TASK_AFTERRUN, 0, 0, 1600, 1, 904},
        {"after a run, runs beyond allowed", 7, TASK_AFTERRUN, 1, 0, 1600, 1, 1600},
        {"after a run, short of the line", 7, TASK_AFTERRUN, 0, 0, 800, 1, 800},
    };
    for (const Row &r : rows) {
        reset();
        VAR_setInt("CPURUNOFFSIDE", r.runOffside);
        PLAYER *p = player(0, r.slot);
        place(p, 0, 0);
        p->task = r.task;
        const int32_t dest[3] = {r.x, 0, r.z};
        AIRUN_sendPlayerOnRun(p, dest);
        EXPECT_EQ(p->task, r.sent ? TASK_ATTACKRUN : r.task) << r.what;
        if (!r.sent) continue;
        EXPECT_EQ(p->runRequest[RUNREQ_DEST + 2], r.recordedZ) << r.what;
        EXPECT_EQ(p->runRequest[RUNREQ_PHASE], 2) << r.what;
        EXPECT_EQ(p->runRequest[RUNREQ_SPRINT], 1) << r.what;
        EXPECT_EQ(_ACTOR_getDest__X(p->actor)[2], r.z) << r.what;  // the actor heads for the destination given
    }
}

// Run patterns for side 1 (end 1: stored as they are), scored on built
// diagrams.
class RunPattern : public SpatialFixture {
protected:
    PLAYER *carrier() { return player(1, 6); }
    PLAYER *runner() { return player(1, 9); }
    void SetUp() override {
        SpatialFixture::SetUp();
        for (int32_t side = 0; side < 2; ++side)
            for (int32_t i = 0; i < TEAM_PLAYERS; ++i)
                place(player(side, i), -1500 + 300 * i, side ? 300 + 40 * i : -2000 - 40 * i);
        place(carrier(), 0, 0);
        place(runner(), 400, -300);
        gNumRuns = 1;
        gRuns[0] = RUN{};
        gRuns[0].passerPos[0] = 100, gRuns[0].passerPos[1] = 200;
        gRuns[0].runnerPos[0] = 500, gRuns[0].runnerPos[1] = -100;  // 400, -300 from the passer
        gRuns[0].locations[0][0] = 600, gRuns[0].locations[0][1] = -900;
        gRuns[0].numLocations = 1;
    }
    void TearDown() override {
        gNumRuns = 0;
        SpatialFixture::TearDown();
    }
    int32_t score(PLAYER **who, int32_t *x, int32_t *z) {
        GAME_buildAllVoronoiDiagrams();
        return AIRUN_evaluateRun(carrier(), 0, who, x, z, 100);
    }
};

TEST_F(RunPattern, ARelativePatternIsFoundWhereverTheCarrierStands) {
    for (int32_t shift : {0, 700}) {
        place(carrier(), shift, 0);
        place(runner(), shift + 400, -300);
        PLAYER *who = nullptr;
        int32_t x = 0, z = 0;
        EXPECT_EQ(score(&who, &x, &z), 0) << shift;
        EXPECT_EQ(who, runner()) << shift;
        EXPECT_EQ(x, shift + 500);
        EXPECT_EQ(z, -1100);
    }
}

TEST_F(RunPattern, AnAbsolutePatternOnlyNearItsPasserPlace) {
    gRuns[0].absolute = 1;
    gRuns[0].runnerPos[0] = 400, gRuns[0].runnerPos[1] = -300;
    PLAYER *who = nullptr;
    int32_t x = 0, z = 0;
    place(carrier(), 100, 200);
    EXPECT_EQ(score(&who, &x, &z), 0);  // (0 + 0) / 2
    place(carrier(), 100, 260);
    EXPECT_EQ(score(&who, &x, &z), 60 / 2);
    place(carrier(), 100, 400);
    EXPECT_EQ(score(&who, &x, &z), AIRUN_NOFIT);  // 200 away
}

TEST_F(RunPattern, NoRunnerOrAFailedConditionDoesNotFit) {
    PLAYER *who = nullptr;
    int32_t x = 0, z = 0;
    // The runner's place lies in the carrier's own cell.
    gRuns[0].runnerPos[0] = 100, gRuns[0].runnerPos[1] = 200;
    EXPECT_EQ(score(&who, &x, &z), AIRUN_NOFIT);
    EXPECT_EQ(who, nullptr);
    // A team-mate wanted 14 from where the runner stands: he is there.
    gRuns[0].runnerPos[0] = 500, gRuns[0].runnerPos[1] = -100;
    gRunSpace[0] = RUNSPACE{510, -90, 50, RUNSPACE_TEAMMATE};
    gRuns[0].conditions = gRunSpace;
    gRuns[0].numConditions = 1;
    EXPECT_EQ(score(&who, &x, &z), 14 / 2);
    // A defender wanted there, but the nearest stands far off.
    gRunSpace[0].kind = RUNSPACE_OPPONENT;
    EXPECT_EQ(score(&who, &x, &z), AIRUN_NOFIT);
}

// An open-space condition at the run's destination: with nobody within its
// radius the carrier's run check sends the runner there; a player inside the
// radius spoils the pattern and nobody runs.
TEST_F(RunPattern, OpenSpaceAtTheDestinationSendsTheRunnerOnARun) {
    gRunSpace[0] = RUNSPACE{600, -900, 200, RUNSPACE_OPEN};  // the run location, 500, -1100 on the pitch
    gRuns[0].conditions = gRunSpace;
    gRuns[0].numConditions = 1;
    for (const bool crowded : {false, true}) {
        SCOPED_TRACE(crowded ? "crowded" : "open");
        for (int32_t i = 1; i < TEAM_PLAYERS; ++i) player(1, i)->task = 4;
        runner()->runRequest[RUNREQ_PHASE] = 0;
        if (crowded) place(player(0, 4), 560, -1050);
        GAME_buildAllVoronoiDiagrams();
        TACTIC_checkRuns(carrier());
        if (crowded) {
            EXPECT_NE(runner()->task, TASK_ATTACKRUN);
            continue;
        }
        EXPECT_EQ(runner()->task, TASK_ATTACKRUN);
        EXPECT_EQ(runner()->runRequest[RUNREQ_DEST], 500);
        EXPECT_EQ(runner()->runRequest[RUNREQ_DEST + 2], -1100);
    }
}

}  // namespace
