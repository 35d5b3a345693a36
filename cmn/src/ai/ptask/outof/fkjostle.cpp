// The free-kick jostle task (see fkjostle.h).
#include "cmn/src/ai/ptask/outof/fkjostle.h"

#include <initializer_list>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/ptask/outof/freekick.h"
#include "cmn/src/ai/ptask/outof/restartanim.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/mathematics/aimath.h"
#include "cmn/src/mathematics/planar.h"

namespace {

// Pairs a defender with the opponent named by his roster slot and locks both into one shared
// animation until the run signal goes up. The task clears the wait flag, starts the animation a
// tick later, then polls the signal. On the signal both men stand and avoid collisions again, and
// the defender either follows his man into a run or ends his task.
enum { JOSTLE_TYPE = 8, TASK_FKROUTE = 51 };

PLAYER *attackerOf(const PLAYER *p) {
    if (!p->side || !p->side->opponent) return nullptr;
    const TEAM &o = *p->side->opponent;
    // The unsigned cast turns a negative slot into a huge number, so the one upper test rejects it
    // as well.
    const uint32_t slot = static_cast<uint32_t>(p->taskParam1);
    return slot < o.playerCount && slot < TEAM_PLAYERS ? o.roster[slot] : nullptr;
}

// The k-th sequence of the jostle type.
ANIMSEQUENCE *nthJostle(uint32_t k) {
    ANIMSEQUENCE *s = ANIMSEQUENCE_searchForFirstSequence(JOSTLE_TYPE, 0xFFFFFFFFu, 0, 0, 0.0f);
    for (uint32_t i = 0; i < k && s; ++i) s = ANIMSEQUENCE_searchForNextSequence();
    return s;
}

int64_t squaredToGoal(const int32_t *at, int32_t goalZ) {
    // The goal centre has x 0, so dx is the x coordinate itself. 64 bits are needed because a
    // difference of 50000 already squares past the int32 range.
    const int64_t dx = at[0], dz = static_cast<int64_t>(at[2]) - goalZ;
    return dx * dx + dz * dz;
}

void startJostle(PLAYER *p, PLAYER *o) {
    const int32_t n = ANIMSEQUENCE_getNumberOfAnimsOfType(JOSTLE_TYPE);
    if (n <= 0) return;
    ANIMSEQUENCE *s = nthJostle(simrand() % static_cast<uint32_t>(n));
    const ANIMSEQUENCE_TAG *link = s ? ANIMSEQUENCE_getTagFromSequence(s, TAG_PLAYERINFO, 11) : nullptr;
    ANIMSEQUENCE *partner = link ? ANIMSEQUENCE_getSequence(static_cast<uint16_t>(link->h[3])) : nullptr;
    const ANIMSEQUENCE_TAG *q = partner ? ANIMSEQUENCE_getTagFromSequence(partner, TAG_PLAYERINFO, 11) : nullptr;
    if (!q) return;  // a jostle without its partner's place is not played
    _ACTOR_setAvoidCollisions__X(o->actor, 0);
    _ACTOR_setAvoidCollisions__X(p->actor, 0);
    // The attacker is turned first because both candidate spots are measured from his facing.
    _ACTOR_blipFaceTowardsPos__X(o->actor, Ball.pos);
    const int32_t dist = static_cast<uint16_t>(q->h[0]);
    int32_t a[3] = {0, 0, 0}, b[3] = {0, 0, 0};
    // The tag gives a distance and an angle. With an angle of 64 the candidates lie 64 to either
    // side of the attacker's facing. The one nearer the goal line wins, and a tie keeps the
    // unmirrored side.
    addpolarcoordxz(o->actor->pos, dist, o->actor->facing + q->h[1], a);
    addpolarcoordxz(o->actor->pos, dist, o->actor->facing - q->h[1], b);
    const int32_t goalZ = Field.goalLineZ[p->side->end & 1];
    const int32_t mirror = squaredToGoal(b, goalZ) < squaredToGoal(a, goalZ) ? 1 : 0;
    const int32_t *spot = mirror ? b : a;
    _ACTOR_hardBlip__X(p->actor, spot, spot);
    ACTOR *pair[2] = {o->actor, p->actor};
    _ACTOR_playMultiPlayerAnimMatchFacing__X(pair, 2, s->id, 0, 0, 0, mirror, nullptr, nullptr, -1);
}

void breakOff(PLAYER *p, PLAYER *o) {
    for (PLAYER *who : {p, o}) {
        RESTART_playKeepingFacing(who, "M_STAND", 0);
        _ACTOR_setAvoidCollisions__X(who->actor, 1);
    }
    // 'C' is the route kind that PLAYERTASK_fkRoute tests for.
    if (o->task == TASK_FKROUTE) PLAYERTASK_setTask(p, TASK_FKROUTE, 1, 0, 0, 'C');
    else PLAYERTASK_end_task(p);
}

}  // namespace

void PLAYERTASK_fkJostle(PLAYER *p) {
    if (!p || !p->actor) return;
    PLAYER *o = attackerOf(p);
    if (!o || !o->actor) {
        PLAYERTASK_end_task(p);
        return;
    }
    switch (p->taskStep) {
    case 0:
        p->flags &= ~PLAYERFLAG_WAITRESTART;
        p->taskTimer = 0;
        p->taskStep = 1;
        break;
    case 1:
        startJostle(p, o);
        p->taskTimer = 0;
        p->taskStep = 2;
        break;
    case 2:
        if (gFreeKickIsBeingTakenStartRunningNow) breakOff(p, o);
        break;
    default:
        break;
    }
}
