// The wall task's preamble and its standing, playing and break-up steps
// (see wall.h); the shuffle and the reaction are in wallmove.cpp.
#include "cmn/src/ai/ptask/outof/wall.h"

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/ptask/kickhooks.h"
#include "cmn/src/ai/ptask/outof/restartanim.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/ttact/restart.h"
#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/chore/choreo.h"

int32_t exitWallTime;

namespace {

// Angles run 1024 to the circle, so a folded stick angle has a size from 0 to 512. SHUFFLE_RIGHT
// and SHUFFLE_LEFT each leave a band of 49 steps about the 0 and the 512 direction.
enum {
    ONSPOT = 9,
    SETTLE_TICKS = 10,
    REACT_AHEAD = 11,
    SHUFFLE_RIGHT = 50,
    SHUFFLE_LEFT = 463,
    STANCE_BLEND = 6,
    SEQTYPE_LOCOMOTION = 1,
};
const char *const STANCE = "M_WALLSTAND";
const char *const INTO_STANCE = "M_STAND2WALLSTAND";

void setStep(PLAYER *p, int32_t step) {
    p->taskStep = step;
    p->taskTimer = 0;
}

bool inStance(const PLAYER *p) {
    const int32_t id = RESTART_seqId(STANCE);
    return id >= 0 && p->actor && _ACTOR_getSeqID__X(p->actor) == id;
}

// Runs each tick of the walk. The crossing tick goes back to -1 so that a crossing left from an
// earlier kick can't pass the "> 0" test in WALL_react.
void toSpot(PLAYER *p) {
    p->flags |= PLAYERFLAG_WAITRESTART;
    g_FreeKickData.wallCrossingTick = -1;
    if (_ACTOR_isSecondarySet__X(p->actor)) return;
    // destDist has 16 fraction bits: 8.9 shifts down to 8 and moves on, 9.0 does not.
    if ((p->actor->destDist >> 16) < ONSPOT) setStep(p, WALLSTEP_FACE);
}

void faceBall(PLAYER *p) {
    _ACTOR_facePos__X(p->actor, Ball.restartPos);
    if (!_ACTOR_isFacingReqAngle__X(p->actor)) return;
    const int32_t id = RESTART_seqId(INTO_STANCE);
    // Without the sequence the step still advances, and WALLSTEP_INTOSTANCE waits for the stance
    // itself.
    if (id >= 0) _ACTOR_playSeqMatchFacing__X(p->actor, id, nullptr, nullptr, 0, 1, 0, nullptr, 0, STANCE_BLEND);
    setStep(p, WALLSTEP_INTOSTANCE);
}

// The pad of the wall's human member; null when none, or when a member is
// not yet in the stance.
AIPAD *wallPad() {
    const GAMEWALL &w = *GAME_wall();
    AIPAD *pad = nullptr;
    for (int32_t slot = 0; slot < w.size && slot < WALL_MAXSIZE; ++slot) {
        const PLAYER *m = w.members[slot];
        if (!m) continue;
        if (!inStance(m)) return nullptr;
        if (m->pad) pad = m->pad;
    }
    return pad;
}

// The checks run in rising priority within one tick: a reaction or a break-up overwrites a shuffle
// chosen just above it.
void stand(PLAYER *p, int32_t kickTick) {
    if (p->taskTimer < SETTLE_TICKS) return;
    AIPAD *pad = wallPad();
    int32_t a = 0;
    if (pad && AIPAD_getUncompensatedAngle(pad, &a)) {
        a = ANIMSEQUENCE_fold(a);
        const int32_t m = a < 0 ? -a : a;
        // A stick at -30 gives 30 and direction 1, one at 500 gives direction 0, and one at 200
        // moves nobody.
        if (m < SHUFFLE_RIGHT || m >= SHUFFLE_LEFT) {
            p->taskParam2 = m < SHUFFLE_RIGHT ? 1 : 0;
            setStep(p, WALLSTEP_SHUFFLE);
        }
    }
    const int32_t now = GAMETIME_getTimer();
    // With the kick due at 500 the reaction may start from tick 489 (11 ahead) to 500; at 488 it
    // is too early. A kick tick of 0 means none is set.
    if (!(pad && p->side && p->side->humanCount > 0) && kickTick != 0 && kickTick - now >= 0 &&
        kickTick - now <= REACT_AHEAD) {
        setStep(p, WALLSTEP_REACT);
        return;
    }
    if (exitWallTime != 0 && now >= exitWallTime) setStep(p, WALLSTEP_BREAKUP);
}

// Waits while the sequence noted in taskParam1 plays. Ending in the stance leads to the step kept
// in taskParam2, unless the exit tick has come; ending in anything else breaks the member out.
void playing(PLAYER *p) {
    if (_ACTOR_getSeqID__X(p->actor) == p->taskParam1) return;
    if (!inStance(p)) setStep(p, WALLSTEP_BREAKUP);
    else if (exitWallTime == 0 || GAMETIME_getTimer() < exitWallTime) setStep(p, p->taskParam2);
    else setStep(p, WALLSTEP_BREAKUP);
}

void leaveWall(PLAYER *p) {
    p->flags &= ~PLAYERFLAG_INWALL;
    PLAYERTASK_end_task(p);
}

void breakUp(PLAYER *p) {
    const ANIMSEQUENCE *s = p->actor->sequence;
    // A member already in locomotion is left to run on; any other sequence would hold him in
    // place.
    if (!s || s->type != SEQTYPE_LOCOMOTION) _ACTOR_interruptCannedAnim__X(p->actor);
    leaveWall(p);
}

}  // namespace

void WALL_initMatch() { exitWallTime = 0; }

void PLAYERTASK_wall(PLAYER *p) {
    if ((Game.flags & GAMEFLAG_SUBS) || CHOREO_isSubstitutionPlaying()) {
        leaveWall(p);
        return;
    }
    const int32_t kickTick = Game.setPieceTaker ? Game.setPieceTaker->taskParam1 : 0;
    if (Game.state == GAMESTATE_INPLAY) {
        // If no crossing was recorded the value is still -1, which counts as set and already past,
        // so standing members break up at once.
        if (exitWallTime == 0) exitWallTime = g_FreeKickData.wallCrossingTick;
    } else {
        exitWallTime = 0;
    }
    // Tested after the shared exit tick is updated, so a member without an actor still keeps it
    // current.
    if (!p->actor) return;
    switch (p->taskStep) {
    case WALLSTEP_TOSPOT: toSpot(p); break;
    case WALLSTEP_FACE: faceBall(p); break;
    case WALLSTEP_INTOSTANCE:
        if (inStance(p)) {
            p->flags &= ~PLAYERFLAG_WAITRESTART;
            setStep(p, WALLSTEP_STAND);
        }
        break;
    case WALLSTEP_STAND: stand(p, kickTick); break;
    case WALLSTEP_SHUFFLE: WALL_shuffle(p); break;
    case WALLSTEP_REACT: WALL_react(p); break;
    case WALLSTEP_PLAYING: playing(p); break;
    case WALLSTEP_BREAKUP: breakUp(p); break;
    default: break;
    }
}
