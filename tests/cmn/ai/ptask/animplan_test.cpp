// Animation plans: the slot pool, one hand-made plan run to its end, and
// the prescriptive-movement task leaving no prescription behind.
#include "cmn/src/ai/ptask/animplan.h"

#include "cmn/src/ai/ptask/attack/dribblestate.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/anim/animseqquery.h"
#include "tests/cmn/ai/matchfixture.h"
#include "tests/cmn/calllogview.h"

namespace {

// Drives animation plans by hand, first through the plan calls alone and then through the
// prescriptive-movement task that owns a plan. Both ways share the plan from twoSteps, whose steps
// point at the jog and stand nodes kept in the fixture, so the nodes outlive the plan's run. The
// plan acts on the player's actor, setting its prescription mark and its rate scale, and the tests
// read these back after the end. Time moves only through tick, so an update has to be followed by
// a tick before the next one means anything.
class Plans : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        PRESCRIPT_init();
        jog.sequence = static_cast<uint16_t>(ANIMSEQUENCE_getSequenceIDFromName("M_JOG"));
        jog.duration = 12;
        stand.sequence = static_cast<uint16_t>(ANIMSEQUENCE_getSequenceIDFromName("M_STAND"));
        stand.duration = 8;
    }
    ANIMGRAPHNODE jog{}, stand{};

    // Two steps: a jog corrected 12 units sideways and slowed by 4 extra
    // ticks, then a stand that must end on (target x, target z).
    ANIMPLAN *twoSteps(PLAYER *p, int32_t tx, int32_t tz) {
        // The duration is the sum of the steps: 12 + 4 ticks of jog and 8 of stand make 24. Only
        // the second step is absolute; the jog's 12 is an offset.
        ANIMPLAN *plan = ANIMPLAN_getInstance(p);
        plan->stepCount = 2;
        plan->duration = 24;
        plan->steps[0].node = &jog;
        plan->steps[0].correctX = 12;
        plan->steps[0].extraTicks = 4;
        plan->steps[1].node = &stand;
        plan->steps[1].absolute = 1;
        plan->steps[1].x = tx;
        plan->steps[1].z = tz;
        return plan;
    }
    void tick(PLAYER *p) {
        // The game clock, the actor timer and the actor itself advance together; the plan's step
        // times are checked against the clock, while the position comes from the actor.
        ++GameTime.ticks;
        ACTOR_advanceTimer(0x10000);
        _ACTOR_update__X(p->actor, 1);
    }
};

TEST_F(Plans, APlanPlaysItsStepsAndEndsWhereItWasAimed) {
    PLAYER *p = player(0, 5);
    place(p, 0, 0);
    ANIMPLAN *plan = twoSteps(p, 100, 40);
    EXPECT_EQ(ANIMPLAN_update(plan, 0), 0);
    EXPECT_EQ(p->actor->prescription, 1);
    EXPECT_EQ(_ACTOR_getSeqID__X(p->actor), jog.sequence);
    EXPECT_FLOAT_EQ(p->actor->globalRateScale, 0.75f);  // 12 over 16 ticks
    EXPECT_EQ(p->actor->smoothBlipTicks, 16);
    EXPECT_EQ(plan->nextStepTick, 16);
    int32_t ticks = 0;
    // The update comes before the tick, so it sees tick 0 first and reports the end at tick 24.
    // The bound of 60 stops a plan that never ends.
    while (!ANIMPLAN_update(plan, 0) && ticks < 60) {
        tick(p);
        ticks++;
        if (GameTime.ticks == 16) {
            // Tick 16 has begun but its update has not run yet, so the stand is still the step to
            // come.
            EXPECT_EQ(plan->nextStep, 1);
        }
    }
    EXPECT_EQ(ticks, 24);
    EXPECT_EQ(plan->done, 1);
    EXPECT_EQ(_ACTOR_getSeqID__X(p->actor), stand.sequence);
    EXPECT_FLOAT_EQ(p->actor->globalRateScale, 1.0f);
    EXPECT_NEAR(p->actor->x, 100, 1);
    EXPECT_NEAR(p->actor->z, 40, 1);
    EXPECT_EQ(ANIMPLAN_monitor(plan, 0), 1);
    ANIMPLAN_terminate(plan);
    EXPECT_EQ(p->actor->prescription, 0);
}

TEST_F(Plans, SlotsAreClaimedFreeOwnOrLeftBehind) {
    ANIMPLAN *held[ANIMPLAN_SLOTS];
    for (int32_t i = 0; i < ANIMPLAN_SLOTS; i++) {
        // The task is set before the next player asks, since a slot whose owner is not in this
        // task counts as left behind and could be handed out again.
        player(0, i)->task = TASK_PRESCRIPT;
        held[i] = ANIMPLAN_getInstance(player(0, i));
        ASSERT_NE(held[i], nullptr);
    }
    EXPECT_EQ(ANIMPLAN_getInstance(player(1, 0)), nullptr);
    EXPECT_EQ(ANIMPLAN_getInstance(player(0, 2)), held[2]);  // his own
    player(0, 4)->task = TASK_DEFAULT;                        // left task 55
    EXPECT_EQ(ANIMPLAN_getInstance(player(1, 0)), held[4]);
    ANIMPLAN_freeInstance(held[1]);
    // Slot 4 now belongs to a player whom this test never gave TASK_PRESCRIPT, yet the freed slot
    // 1 is the one expected.
    EXPECT_EQ(ANIMPLAN_getInstance(player(1, 1)), held[1]);
}

TEST_F(Plans, LeavingTheTaskLeavesNoPrescriptionAndTheNormalRate) {
    // Three ways out, each from a plan in mid-jog: 0 ends the task from outside, 1 changes the
    // ball's flight, 2 plays to the last step.
    for (int32_t how = 0; how < 3; how++) {
        SCOPED_TRACE(how);
        PLAYER *p = player(0, 6);
        PLAYERTASK_setTask(p, TASK_PRESCRIPT, 0, 1, 0, 0);
        PRESCRIPTLOCAL *local = reinterpret_cast<PRESCRIPTLOCAL *>(p->taskLocal);
        *local = PRESCRIPTLOCAL{};
        // The stored count must match the ball's, or the first run would already take the flight
        // for a new one.
        local->trajectory = Ball.motionCount;
        local->plan = twoSteps(p, 0, 0);
        PLAYERTASK_prescriptMovement(p);
        ASSERT_EQ(p->actor->prescription, 1);
        // The jog runs at 12/16 = 0.75 here, so the rate of 1 checked at the end has to be
        // restored by the exit.
        ASSERT_NE(p->actor->globalRateScale, 1.0f);
        if (how == 0) {
            PLAYERTASK_end_task(p);
        } else if (how == 1) {
            // A new ball flight abandons the plan.
            Ball.motionCount++;
            PLAYERTASK_prescriptMovement(p);
        } else {
            // The last step is a trap: an animation with its second touch.
            ANIMGRAPHNODE trap{};
            for (int32_t i = 0; i < SequenceTable.count; ++i)
                if (SequenceTable.sequences[i].type == 12 &&
                    ANIMSEQUENCE_getTagFromSequence(&SequenceTable.sequences[i], TAG_TOUCH, 2)) {
                    trap.sequence = static_cast<uint16_t>(i);
                    break;
                }
            // Without a match the index stays 0, so this check tells a found trap from the
            // default.
            ASSERT_TRUE(ANIMSEQUENCE_getTagFromSequence(&SequenceTable.sequences[trap.sequence], TAG_TOUCH, 2));
            trap.duration = 8;
            local->plan->steps[1].node = &trap;
            // 16 ticks of jog and 8 of trap fit well within 40. The loop stays in this block
            // because the step points at the local trap node.
            for (int32_t i = 0; i < 40 && p->actor->prescription && p->task == TASK_PRESCRIPT; i++) {
                tick(p);
                PLAYERTASK_prescriptMovement(p);
            }
            // The last step hands the player over to the dribbling trap on
            // that step's animation, the ball coming to him.
            EXPECT_EQ(p->task, TASK_DRIBBLE);
            EXPECT_EQ(Ball.nextPossessor, p);
            EXPECT_EQ(DRIBBLE_state(p)->sequence, &SequenceTable.sequences[trap.sequence]);
            PLAYERTASK_end_task(p);
        }
        EXPECT_NE(p->task, TASK_PRESCRIPT);
        EXPECT_EQ(p->actor->prescription, 0);
        EXPECT_EQ(p->actor->globalRateScale, 1.0f);
        // Empties the pool so that the next way out starts without this round's plan.
        PRESCRIPT_init();
    }
}

}  // namespace
