// The animation-plan pool and executor, and the start-up of the plan
// makers' tables (see animplan.h).
#include "cmn/src/ai/ptask/animplan.h"

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ptask/attack/dribble.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/anim/animseqquery.h"

// Plays prepared steps on an actor, paced by the game timer. A player claims a pool slot and its
// plan is filled with steps; each update then compares the timer with nextStepTick, starts the
// step that is due and moves that tick on by the step's length. The prescription marker goes up on
// each update that has work to do, and ANIMPLAN_terminate takes it down again. The slot's owner
// alone says whether it is taken.
ANIMPLANSLOT gAnimPlan[ANIMPLAN_SLOTS];
ANIMGRAPHNODE gAnimPlanLinearNodes[ANIMPLAN_LINEARNODES];
int32_t gNumAnimGraphNodes, gNumAnimGraphLinks, gNumAnimGraphContacts;

namespace {

ANIMPLANSLOT *slotOf(ANIMPLAN *plan) {
    for (ANIMPLANSLOT &s : gAnimPlan)
        if (&s.plan == plan) return &s;
    return nullptr;
}

ACTOR *actorOf(const ANIMPLAN *plan) { return plan->player ? plan->player->actor : nullptr; }

void startStep(ANIMPLAN *plan, ACTOR *actor, const ANIMPLANSTEP &step, int32_t now) {
    const ANIMGRAPHNODE *node = step.node;
    int32_t cx = step.correctX, cz = step.correctZ;
    // An absolute step adds the gap between its target and where the actor stands now, so the blip
    // also absorbs drift from earlier steps.
    if (step.absolute) cx += step.x - actor->x, cz += step.z - actor->z;
    const int32_t ticks = node->duration + step.extraTicks;
    if (cx || cz) _ACTOR_smoothBlip__X(actor, cx, cz, ticks);
    // The node is stretched over its extra ticks: a duration of 20 with 5 extra takes 25 ticks at
    // rate 0.8. Zero ticks would divide by zero, hence the fixed rate of 1.
    _ACTOR_setGlobalRateScale__X(actor, ticks ? static_cast<float>(node->duration) / static_cast<float>(ticks) : 1.0f);
    _ACTOR_playSeqStartFacing__X(actor, node->sequence, step.facing, nullptr, nullptr, 0, 1, node->mirror, nullptr,
                                 node->startTick, node->blend);
    // Counted from the actual start, so a step that began late pushes the later ones back.
    plan->nextStepTick = now + ticks;
}

}  // namespace

void ANIMGRAPH_init() {}

void ANIMPLAN_initLinearNodes() {
    static const char *const names[ANIMPLAN_LINEARNODES] = {"M_SLOWJOG",  "M_JOG",     "M_SPRINT",       "M_JOGLEFT",
                                                           "M_JOGRIGHT", "M_JOGBACK", "M_SIDESTEPLEFT", "M_SIDESTEPRIGHT"};
    for (int32_t i = 0; i < ANIMPLAN_LINEARNODES; i++) {
        // With an empty sequence table no lookup is made, and the nodes get ANIMSEQ_NONE and
        // duration 0.
        const ANIMSEQUENCE *seq = SequenceTable.count ? ANIMSEQUENCE_getSequenceFromName(names[i]) : nullptr;
        ANIMGRAPHNODE &n = gAnimPlanLinearNodes[i];
        n = ANIMGRAPHNODE{};
        n.sequence = seq ? seq->id : static_cast<uint16_t>(ANIMSEQ_NONE);
        n.duration = static_cast<int16_t>(seq ? ANIMSEQUENCE_getSequenceTime(seq) : 0);
    }
}

void PRESCRIPT_init() {
    ANIMGRAPH_init();
    ANIMPLAN_initLinearNodes();
    for (ANIMPLANSLOT &s : gAnimPlan) s.owner = nullptr;
}

ANIMPLAN *ANIMPLAN_getInstance(PLAYER *player) {
    for (ANIMPLANSLOT &s : gAnimPlan) {
        // Only another player still in TASK_PRESCRIPT keeps his slot; ownership left behind by any
        // other task is taken over, and the plan is wiped.
        if (s.owner && s.owner != player && s.owner->task == TASK_PRESCRIPT) continue;
        s.owner = player;
        s.plan = ANIMPLAN{};
        s.plan.player = player;
        return &s.plan;
    }
    return nullptr;
}

void ANIMPLAN_freeInstance(ANIMPLAN *plan) {
    if (ANIMPLANSLOT *s = slotOf(plan)) s->owner = nullptr;
}

int32_t ANIMPLAN_update(ANIMPLAN *plan, int32_t launchTrap) {
    if (plan->done) return 1;
    ACTOR *actor = actorOf(plan);
    if (!actor) return 0;
    ACTOR_setPrescription(actor, 1);
    const int32_t now = GAMETIME_getTimer();
    // This also holds back the end: a last step of 25 ticks started at tick 100 lets the plan
    // finish at 125.
    if (now < plan->nextStepTick) return 0;
    if (plan->nextStep < plan->stepCount && plan->nextStep < ANIMPLAN_STEPS) {
        const ANIMPLANSTEP &step = plan->steps[plan->nextStep++];
        startStep(plan, actor, step, now);
        // nextStep was already advanced above, so equality means that the step just started was
        // the last.
        if (launchTrap && plan->nextStep == plan->stepCount) {
            const ANIMSEQUENCE *seq = actor->sequence;
            REALDRIBBLE_launchDribbleTrap(plan->player, const_cast<ANIMSEQUENCE *>(seq), ANIMSEQUENCE_getTagFromSequence(seq, TAG_TOUCH, 2),
                                          actor->pos, actor->facing, step.node->mirror, actor->seqTime);
            ANIMPLAN_terminate(plan);
        }
        return 0;
    }
    _ACTOR_setGlobalRateScale__X(actor, 1.0f);
    plan->done = 1;
    return 1;
}

int32_t ANIMPLAN_monitor(ANIMPLAN *plan, int32_t launchTrap) {
    ANIMPLAN_update(plan, launchTrap);
    return plan->done;
}

void ANIMPLAN_terminate(ANIMPLAN *plan) {
    ANIMPLAN_freeInstance(plan);
    // Freeing clears only the slot's owner, so the plan's player can still be read here.
    if (ACTOR *actor = actorOf(plan)) {
        _ACTOR_setGlobalRateScale__X(actor, 1.0f);
        ACTOR_setPrescription(actor, 0);
    }
}
