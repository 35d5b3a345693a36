// Animation plans ("prescriptions"): a prepared list of sequences an actor
// plays one after another, each started at a chosen facing and corrected by
// smooth blips so that the actor arrives at a point at a tick.  While a plan
// updates, the actor's prescription marker is 1 and the branch logic stands
// aside.  No planner in the match makes a plan; the executor, its pool and
// the prescriptive-movement task (55) stand ready for one.
#pragma once
#include <cstdint>

struct PLAYER;
struct ACTOR;

// A node of the animation graph a plan is made from.
struct ANIMGRAPHNODE {
    uint16_t sequence;
    uint8_t mirror;
    int16_t startTick;
    int16_t blend;
    int16_t duration;  // ticks
};

struct ANIMPLANSTEP {
    const ANIMGRAPHNODE *node;
    int32_t x;
    int32_t unused;
    int32_t z;
    uint16_t facing;
    int16_t correctX, correctZ;
    int8_t extraTicks;
    uint8_t flags;
    uint8_t absolute;  // the target is where the actor must be: correct by the difference
};

enum { ANIMPLAN_STEPS = 100, ANIMPLAN_SLOTS = 6, ANIMPLAN_LINEARNODES = 8 };

struct ANIMPLAN {
    PLAYER *player;
    int32_t done;
    int32_t startTick;
    int32_t duration;
    int32_t reserved[3];
    int32_t stepCount;
    int32_t nextStepTick;
    int32_t nextStep;
    ANIMPLANSTEP steps[ANIMPLAN_STEPS];
};

struct ANIMPLANSLOT {
    PLAYER *owner;  // null when free
    ANIMPLAN plan;
};
#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(ANIMPLANSTEP) == 28);
static_assert(sizeof(ANIMPLAN) == 40 + ANIMPLAN_STEPS * 28);
#endif

extern ANIMPLANSLOT gAnimPlan[ANIMPLAN_SLOTS];
// The locomotion nodes plan makers start from (sequence ids; ANIMSEQ_NONE
// for those the table lacks).
extern ANIMGRAPHNODE gAnimPlanLinearNodes[ANIMPLAN_LINEARNODES];
// The animation graph's counts: nothing fills them.
extern int32_t gNumAnimGraphNodes, gNumAnimGraphLinks, gNumAnimGraphContacts;

// Start-up: the (empty) animation graph and the linear nodes.
void PRESCRIPT_init();
void ANIMGRAPH_init();
void ANIMPLAN_initLinearNodes();

// The first slot that is free, already the player's, or held by a player
// who left task 55; null when all are taken.
ANIMPLAN *ANIMPLAN_getInstance(PLAYER *player);
void ANIMPLAN_freeInstance(ANIMPLAN *plan);
// Starts the next step when its tick has come.  1 once every step has been
// played (done), else 0; with launchTrap the last step hands the player to
// the dribbling trap and the plan ends.
int32_t ANIMPLAN_update(ANIMPLAN *plan, int32_t launchTrap);
// ANIMPLAN_update; nonzero when the plan is done.
int32_t ANIMPLAN_monitor(ANIMPLAN *plan, int32_t launchTrap);
// Frees the slot; the owner's actor runs at the normal rate without a
// prescription.
void ANIMPLAN_terminate(ANIMPLAN *plan);

// Task 55's own record in the player's task-local area.
struct PRESCRIPTLOCAL {
    int32_t trajectory;  // the ball's motion count when the plan started
    uint32_t flags;      // 0x40: dribble on from the ball release at the end
    ANIMPLAN *plan;
    int32_t kickVelocity[3];
    int32_t kickSpin;
    uint32_t kickFlags;
};
enum : uint32_t { PRESCRIPT_DRIBBLEON = 0x40 };
