// Players without the ball: standing, acting naturally, positioning at
// restarts, the hold-back of restarts, and the off-ball run with the wait
// after it.
#include "cmn/src/ai/ptask/player/position.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/ptask/player/offball.h"
#include "cmn/src/ai/tact/position/aiposition.h"
#include "core/intmath.h"
#include "tests/cmn/ai/matchfixture.h"

namespace {

// Runs a task or helper function on player 7 of side 0 and reads the task he ends in, his
// destination, his position or his run request. SetUp gives his side the ball at the centre and
// puts the opponents' last man at z 1000, the line that the run and wait limits are measured from.
// Table tests call reset for a clean match in each row, then apply the row's settings, start the
// task and call the function under test. The positioning tables, the variables and the match state
// are global, so the order of these steps matters.
class Position : public MatchFixture {
public:
    // Public because the lambdas in the run table reach it through a Position reference; a test
    // class derived from Position may not call a protected member that way.
    PLAYER *p() { return player(0, 7); }

protected:
    void SetUp() override {
        MatchFixture::SetUp();
        outfieldInOwnRows();
        for (int32_t i = 0; i < MEM_PLAYERCOUNT; ++i) MEM_Players[i].task = 4;
        // The opponents' last man at z 1000: side 0's offside line.
        place(player(1, 3), 0, 1000);
        // Set together with the placing above, so that the pointer and the position give the same
        // line.
        Team[1].lastMan = player(1, 3);
        ballAt(0, 0);
        Ball.possessor = player(0, 4);
        place(player(0, 4), 0, 0);
    }
    // Repeats the fixture's own cycle between rows. A row's settings must come after it, since
    // SetUp rewrites the tasks, the last man, the ball and its possessor.
    void reset() {
        TearDown();
        SetUp();
    }
    const int32_t *dest() { return _ACTOR_getDest__X(p()->actor); }
    // The log is cleared last, so calls made while setting the task do not stay in it.
    void startTask(int32_t task) {
        PLAYERTASK_setTask(p(), task, 0, 1, 0, 0);
        CALLLOG_clear();
    }
    // A run of the given phase to (x, z), the runner at (rx, rz).
    void startRun(int32_t rx, int32_t rz, int32_t x, int32_t z, int32_t phase) {
        place(p(), rx, rz);
        startTask(TASK_ATTACKRUN);
        p()->runRequest[RUNREQ_DEST] = x;
        p()->runRequest[RUNREQ_DEST + 1] = 0;
        p()->runRequest[RUNREQ_DEST + 2] = z;
        p()->runRequest[RUNREQ_PHASE] = phase;
        // Starts at 1 so that a run which is given up can be seen to clear it.
        p()->runRequest[RUNREQ_SPRINT] = 1;
    }
};

// A running freeze comes before the state of play: he keeps the default task and his own place
// even in open play. A throw-in holds him in the default task until flag 0x8 is set, while a human
// at a corner is let go at once.
TEST_F(Position, StayFollowsTheStateOfPlay) {
    struct Row {
        const char *what;
        int32_t state;
        uint32_t flags;
        int32_t freeze;
        bool human;
        int32_t task;
    } rows[] = {
        {"frozen", GAMESTATE_INPLAY, 0, 10, false, TASK_DEFAULT},
        {"open play", GAMESTATE_INPLAY, 0, 0, false, TASK_POSITION},
        {"a restart prepared", 1, 0x8, 0, false, TASK_POSITION},
        {"a throw-in not yet prepared", 1, 0, 0, false, TASK_DEFAULT},
        {"a human at a corner", 2, 0, 0, true, TASK_POSITION},
        {"a human at a throw-in", 1, 0, 0, true, TASK_DEFAULT},
    };
    for (const Row &r : rows) {
        reset();
        place(p(), 300, -400);
        Game.state = r.state;
        Game.flags = r.flags;
        GameTime.freeKickCountdown = r.freeze;
        // Lives only for this row, so the player's pointer to it is cleared at the end of the loop
        // body, before the next reset can meet it.
        AIPAD pad{};
        p()->pad = r.human ? &pad : nullptr;
        startTask(TASK_DEFAULT);
        PLAYERTASK_stay(p());
        EXPECT_EQ(p()->task, r.task) << r.what;
        if (r.freeze) { EXPECT_EQ(dest()[0], 300) << r.what; }
        if (r.state == 1 && !r.flags && !r.human) {
            // The expected point is worked out with the same formation call and then clamped to
            // the pitch, as the destination is.
            int32_t target[3];
            POSITION_onsideFormationTarget(p(), target);
            FIELD_keep_in_bounds(target);
            EXPECT_EQ(dest()[0], target[0]) << r.what;
            EXPECT_EQ(dest()[2], target[2]) << r.what;
        }
        p()->pad = nullptr;
    }
}

TEST_F(Position, ActNaturalFacesTheBallAndStandsAfter60Ticks) {
    Game.state = 1;
    place(p(), 300, 0, 0);
    startTask(TASK_ACTNATURAL);
    p()->taskTimer = 59;
    PLAYERTASK_actNatural(p());
    EXPECT_EQ(p()->task, TASK_ACTNATURAL);
    // He stands at x 300 with the ball at 0. Angles run 0 along +z and 256 along +x, so -256 looks
    // along -x.
    EXPECT_EQ(_ACTOR_getReqFaceAngle__X(p()->actor), -256);  // toward -x
    // 59 keeps the task and 60 already ends it.
    p()->taskTimer = 60;
    PLAYERTASK_actNatural(p());
    EXPECT_EQ(p()->task, TASK_DEFAULT);
}

TEST_F(Position, AFreeKickMovesTheNearAtOnceToTheFarSide) {
    Game.state = 5;
    Ball.restartPos[0] = 0, Ball.restartPos[2] = 0;
    for (int32_t away : {479, 480}) {
        place(p(), away, 0);
        startTask(TASK_POSITION);
        PLAYERTASK_position(p());
        // Read straight after the call with no movement in between, so a changed x means he was
        // put there and did not run. From 479 he lands at -528, across the ball; 480 is already
        // far enough.
        const int32_t x = p()->actor->x;
        if (away == 479) {
            EXPECT_NEAR(x, -528, 1);
            EXPECT_NEAR(p()->actor->z, 0, 1);
        } else {
            EXPECT_EQ(x, 480);
        }
    }
}

TEST_F(Position, AShootOutSendsPlayersToTheHalfwayLineFrom1441) {
    Game.state = 6;
    for (int32_t z : {1440, 1441}) {
        place(p(), 200, z);
        startTask(TASK_POSITION);
        PLAYERTASK_position(p());
        // Only z is changed: 1441 goes to 0, while 1440 is still allowed.
        EXPECT_EQ(p()->actor->z, z == 1441 ? 0 : 1440) << z;
        EXPECT_EQ(p()->actor->x, 200);
    }
}

TEST_F(Position, ReadinessByStateAndTheReleaseAfter900Ticks) {
    // Kick-off: side 0 defends -z.
    Game.state = 0;
    Game.flags = 0;
    int32_t d[3];
    place(p(), 0, -300);
    EXPECT_EQ(PLAYER_isReady(p(), d), 1);
    EXPECT_EQ(p()->flags & PLAYERFLAG_WAITRESTART, 0u);
    place(p(), 0, 300);
    // A player who is not ready gets the wait flag and, in d, the point to go to, here his onside
    // formation target.
    EXPECT_EQ(PLAYER_isReady(p(), d), 0);
    EXPECT_NE(p()->flags & PLAYERFLAG_WAITRESTART, 0u);
    int32_t onside[3];
    POSITION_onsideFormationTarget(p(), onside);
    EXPECT_EQ(d[0], onside[0]);
    EXPECT_EQ(d[2], onside[2]);
    // A free kick with the ten-yard check: one who stays near is released.
    Game.state = 5;
    Game.flags = 0x1;
    Ball.restartPos[0] = 0, Ball.restartPos[2] = 0;
    place(p(), 100, 0);
    p()->taskTimer = 900;
    EXPECT_EQ(PLAYER_isReady(p(), d), 0);
    // The limit is exclusive: at 900 he still holds up the kick, at 901 he counts as ready
    // although he is only 100 away.
    p()->taskTimer = 901;
    EXPECT_EQ(PLAYER_isReady(p(), d), 1);
    EXPECT_EQ(p()->flags & PLAYERFLAG_WAITRESTART, 0u);
    // Without the check he may stay.
    Game.flags = 0;
    // A value other than 0, so that the reset of the timer on being ready can be seen.
    p()->taskTimer = 5;
    EXPECT_EQ(PLAYER_isReady(p(), d), 1);
    EXPECT_EQ(p()->taskTimer, 0);
}

TEST_F(Position, AHumanAtAKickOffIsKeptInHisOwnHalf) {
    Game.state = 0;
    int32_t target[3] = {100, 0, 400};
    place(p(), 0, -200);
    PLAYER_assistHumanWithOutOfPlay(p(), target);
    // The target is changed in place: z 400 in the other half becomes -32, just inside his own,
    // and x is left alone.
    EXPECT_EQ(target[2], -32);
    EXPECT_EQ(target[0], 100);
}

// Arrival needs both axes within 32: offsets of 20 and 30 end the run, 33 on one axis does not.
// With offside runs allowed in phase 2, a runner 200 past the line goes on but one only 20 past it
// gives up. In each row where he leaves the run the phase ends at 2.
TEST_F(Position, RunTableByPhaseOffsideRulesAndArrival) {
    struct Row {
        const char *what;
        int32_t rx, rz, x, z, phase, runOffside;
        // Kept as a function because the table is built before reset; a change made earlier would
        // be overwritten.
        std::function<void(Position &)> change;
        int32_t task, phaseAfter;
    } rows[] = {
        {"already within 32 on both axes", 100, 820, 120, 850, 1, 0, nullptr, TASK_AFTERRUN, 2},
        {"33 away on one axis runs on", 100, 820, 133, 820, 1, 0, nullptr, TASK_ATTACKRUN, 1},
        {"beyond the hold line he stops", 0, 1200, 0, 1800, 2, 0, nullptr, TASK_AFTERRUN, 2},
        {"runs beyond the line allowed", 0, 1200, 0, 1800, 2, 1, nullptr, TASK_ATTACKRUN, 2},
        {"phase 1 offside and not the receiver", 0, 1200, 0, 1800, 1, 1, nullptr, TASK_POSITION, 2},
        {"phase 1 offside as the receiver", 0, 1200, 0, 1800, 1, 1,
         [](Position &t) { Team[0].passReceiver = t.p(); }, TASK_ATTACKRUN, 1},
        {"near the line in phase 2", 0, 1020, 0, 1800, 2, 1, nullptr, TASK_POSITION, 2},
        {"play stopped", 0, 0, 0, 600, 1, 0, [](Position &) { Game.state = 8; }, TASK_POSITION, 2},
        {"the rival has the ball", 0, 0, 0, 600, 1, 0,
         [](Position &t) { Ball.possessor = t.player(1, 6); }, TASK_POSITION, 2},
    };
    for (const Row &r : rows) {
        reset();
        VAR_setInt("CPURUNOFFSIDE", r.runOffside);
        VAR_setInt("AFTER_RUN_WAIT_TIME", 30);
        startRun(r.rx, r.rz, r.x, r.z, r.phase);
        // Comes last so that it overrides what reset and startRun have just set, such as the
        // possessor.
        if (r.change) r.change(*this);
        PLAYERTASK_attack(p());
        EXPECT_EQ(p()->task, r.task) << r.what;
        EXPECT_EQ(p()->runRequest[RUNREQ_PHASE], r.phaseAfter) << r.what;
        if (r.task == TASK_POSITION) { EXPECT_EQ(p()->runRequest[RUNREQ_SPRINT], 0) << r.what; }
        // The configured wait is copied into the request when the wait begins.
        if (r.task == TASK_AFTERRUN) { EXPECT_EQ(p()->runRequest[RUNREQ_WAIT], 30) << r.what; }
    }
}

TEST_F(Position, TheRunDestinationIsKeptInThePitch) {
    // Offside runs are allowed here because the expected z of 2472 lies far beyond the last man at
    // 1000.
    VAR_setInt("CPURUNOFFSIDE", 1);
    startRun(-1000, 0, 1600, 2760, 2);
    PLAYERTASK_attack(p());
    // 2760 - 288 along; far across from the ball: 1776 - 960 across.
    EXPECT_EQ(p()->runRequest[RUNREQ_DEST + 2], 2472);
    // The limits are written back into the request itself, so x 1600 becomes 816.
    EXPECT_EQ(p()->runRequest[RUNREQ_DEST], 1776 - 960);
}

// The wait line lies 144 short of the last man, 1000 - 144 = 856. A player at 900 is drawn back to
// it unless offside runs are allowed; one at 700 is 156 short of it and returns to positioning
// although his wait has not run out.
TEST_F(Position, TheWaitAfterARun) {
    struct Row {
        const char *what;
        int32_t wait, runOffside, z, task, destZ;
    } rows[] = {
        {"no wait configured", 0, 0, 900, TASK_POSITION, 856},
        {"waits at the wait line", 30, 0, 900, TASK_AFTERRUN, 856},
        {"runs beyond the line allowed", 30, 1, 900, TASK_AFTERRUN, 900},
        {"well short of the line", 30, 0, 700, TASK_POSITION, 700},
    };
    for (const Row &r : rows) {
        reset();
        VAR_setInt("CPURUNOFFSIDE", r.runOffside);
        // One tick a frame, so a wait of 30 cannot run out in the single call.
        GameTime.frameTicks = 1;
        place(p(), 0, r.z);
        startTask(TASK_AFTERRUN);
        p()->runRequest[RUNREQ_DEST] = 0;
        p()->runRequest[RUNREQ_DEST + 2] = r.z;
        p()->runRequest[RUNREQ_WAIT] = r.wait;
        PLAYERTASK_afterRun(p());
        EXPECT_EQ(p()->task, r.task) << r.what;
        // The destination is compared only while he is still waiting.
        if (r.task == TASK_AFTERRUN) { EXPECT_EQ(dest()[2], r.destZ) << r.what; }
    }
}

// A computer player in open play takes the team positioning's outputs for his
// side and slot: the target, a second destination only above the 5.0 class,
// the facing point, the speed, and a chase tackle when told to tackle.
TEST_F(Position, OpenPlayFollowsTheTeamPositioning) {
    struct Row {
        const char *what;
        int32_t speed, tackle;
        bool secondary;
        int32_t task;
    } rows[] = {
        {"the regular class", 0x30000, 0, false, TASK_POSITION},
        {"5.0 sets no second destination", 0x50000, 0, false, TASK_POSITION},
        {"a sprint sets one", 0x70000, 0, true, TASK_POSITION},
        {"told to tackle", 0x30000, 1, false, TASK_CHASETACKLE},
    };
    for (const Row &r : rows) {
        reset();
        // Role 0 is the goalkeeper, to whom this outfield case would not apply.
        ASSERT_NE(p()->role, 0);
        place(p(), 300, -400);
        // Another slot's outputs must not be read for him.
        const int32_t other[3] = {-900, 0, 900};
        // The neighbouring slot on his side and his own slot on the other side hold a wrong point,
        // so mixing up either index shows in the destination.
        for (int32_t k = 0; k < 3; ++k) gCurrentTargetPositions[0][6][k] = gCurrentTargetPositions[1][7][k] = other[k];
        const int32_t target[3] = {700, 0, -100}, facing[3] = {700, 0, 400};
        for (int32_t k = 0; k < 3; ++k) {
            gCurrentTargetPositions[0][7][k] = target[k];
            gCurrentFacingPositions[0][7][k] = facing[k];
        }
        gCurrentSpeed[0][7] = r.speed;
        gCurrentChangeToTackle[0][7] = r.tackle;
        gCurrentSpecialTurn[0][7] = 0;
        // The tackle goes after an opponent on the ball (without one the
        // chase ends at once).
        if (r.tackle) {
            place(player(1, 5), 400, -300);
            // Replaces the team-mate whom SetUp made the possessor.
            Ball.possessor = Ball.nextPossessor = player(1, 5);
        }
        startTask(TASK_POSITION);
        PLAYERTASK_position(p());
        EXPECT_EQ(p()->task, r.task) << r.what;
        // The checks below concern positioning, which a chasing player has left.
        if (r.tackle) continue;
        EXPECT_EQ(dest()[0], 700) << r.what;
        EXPECT_EQ(dest()[2], -100) << r.what;
        EXPECT_EQ(_ACTOR_isSecondarySet__X(p()->actor) != 0, r.secondary) << r.what;
        EXPECT_EQ(_ACTOR_getReqSpeed__X(p()->actor), r.speed) << r.what;
        // The angle is taken from where he stands, (300, -400), to (700, 400), hence 400 across
        // and 800 along. Taken from his target it would be 0 across.
        EXPECT_EQ(_ACTOR_getReqFaceAngle__X(p()->actor), intatan(400, 800)) << r.what;  // toward the facing point
    }
    // With the ball dead the tackle flag sends nobody to tackle.
    reset();
    gCurrentChangeToTackle[0][7] = 1;
    Game.state = 1;
    startTask(TASK_POSITION);
    PLAYERTASK_position(p());
    EXPECT_EQ(p()->task, TASK_POSITION);
    // The table is global, so the flag is put back before the test ends.
    gCurrentChangeToTackle[0][7] = 0;
}

}  // namespace
