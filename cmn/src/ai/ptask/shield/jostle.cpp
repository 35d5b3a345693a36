// The jostle task (see jostle.h).
#include "cmn/src/ai/ptask/shield/jostle.h"

#include <cmath>
#include <cstdlib>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/attrib/attrib.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/ptask/attack/dribble.h"
#include "cmn/src/ai/ptask/defend/slideevents.h"
#include "cmn/src/ai/ptask/defend/slidetask.h"
#include "cmn/src/ai/ptask/defend/tackle.h"
#include "cmn/src/ai/ptask/player/playergeom.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/ptask/shield/shieldutil.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/mathematics/planar.h"
#include "core/intmath.h"

namespace {

enum { JOSTLE_TAGKIND = 5, SHOULDER = 32, ROUND = 284, BREAKOFF_RUN = 960, BREAKOFF_TICKS = 15,
       WON_BALL = 6, SPEED = 5 << 16 };
constexpr float RESISTANCE = 60.0f;

// Indexed by JOSTLE_compareMass + 1: entry 0 for a lighter jostler, 1 for an equal one, 2 for a
// heavier one.
const char *const REACTIONS[3] = {"G_JOSTLE_UNDER", "G_JOSTLE_EVEN", "G_JOSTLE_OVER"};
// The first index works as in REACTIONS; the second picks the jostler's sequence (0) or the
// dribbler's (1).
const char *const WINS[3][2] = {{"JOSTLE_W_B_UNDER", "JOSTLE_W_B_UNDER_2"},
                                {"JOSTLE_W_B_EVEN", "JOSTLE_W_B_EVEN_2"},
                                {"JOSTLE_W_B_OVER", "JOSTLE_W_B_OVER_2"}};

int32_t sign(int32_t v) { return (v > 0) - (v < 0); }
// Side 1 plays unmirrored; side -1, and 0 as well, play mirrored.
int32_t mirrorOf(const JOSTLETASK *t) { return t->side != 1; }

bool showsJostle(const PLAYER *dribbler) {
    const ANIMSEQUENCE *s = dribbler->actor ? dribbler->actor->sequence : nullptr;
    return s && ANIMSEQUENCE_tagExistsInSequence(s, TAG_JOSTLE, JOSTLE_TAGKIND);
}

// Starts the sequence at the facing the actor already has, so he does not turn. The actor is read
// here before SHIELD_play tests for it, so callers must pass a player who has one; a null sequence
// plays nothing.
void keepFacing(PLAYER *p, const ANIMSEQUENCE *s, int32_t mirror, int32_t blend = -1) {
    SHIELD_play(p, s, p->actor->facing, mirror, blend);
}

TACKLEEVENT recordOf(PLAYER *jostler, PLAYER *dribbler) {
    TACKLEEVENT r{};
    r.fouler = jostler;
    r.fouled = dribbler;
    return r;
}

// Where the jostler stands beside the dribbler, `round` short of straight
// across from the ball.
void beside(const PLAYER *dribbler, int32_t side, int32_t round, int32_t *at) {
    at[1] = 0;
    // With the ball at angle 300 and round 284, side 1 gives angle 16 and side -1 gives 584. A
    // smaller round brings him nearer to the ball's direction; with side 0 round has no effect.
    addpolarcoordxz(dribbler->actor->pos, SHOULDER, PLAYER_getAngleToBall(dribbler) - side * round, at);
}

void breakUp(PLAYER *j, PLAYER *d, const JOSTLETASK *t) {
    // Read before the task ends, because t lies in the jostler's task-local area, which belongs to
    // whichever task comes next.
    const int32_t mirror = mirrorOf(t);
    const ANIMSEQUENCE *s = SHIELD_named(REACTIONS[JOSTLE_compareMass(j, d) + 1]);
    PLAYERTASK_end_task(j);
    keepFacing(j, s, mirror);
    // The stun lasts as long as the reaction plays, or zero ticks when the sequence is missing.
    SHIELD_stun(j, s ? ANIMSEQUENCE_getSequenceTime(s) : 0, 0);
    DRIBBLE_registerJostler(d, nullptr);
}

void setUp(PLAYER *j, PLAYER *d, JOSTLETASK *t) {
    t->tagWait = 1;
    DRIBBLE_registerJostler(d, j);
    static const float STRENGTH[3] = {1.0f, 1.5f, 2.0f};
    t->strength = STRENGTH[JOSTLE_compareMass(j, d) + 1];
    DISTANGLE toJ{};
    GetRoughDistAngle(d->actor->pos, j->actor->pos, &toJ);
    // The minus matches the one in beside(): a jostler 100 round from the ball's direction gets
    // side -1, and beside() then places him at +284, on the side he came from.
    t->side = -sign(AIPAD_fold(toJ.angle - PLAYER_getAngleToBall(d)));
    t->resistance = RESISTANCE;
    t->approachStep = 0.0f;
    keepFacing(j, SHIELD_named("JOSTLE_JOG"), mirrorOf(t));
    TACKLEEVENT r = recordOf(j, d);
    EVENTMGR_SEND(EV_TACKLE_START, &r);
    r.foulFlag = 1;
    EVENTMGR_SEND(EV_TACKLE_BEGIN, &r);
    t->push = 0.0f;
    j->taskStep = JOSTLESTEP_CLOSING;
}

void chase(PLAYER *j) {
    _ACTOR_setPrimaryDest__X(j->actor, Ball.pos);
    _ACTOR_setSecondaryDest__X(j->actor, Ball.pos);
    _ACTOR_setReqSpeed__X(j->actor, SPEED, 0);
}

// Writes the spot to both the actor and the player record so the two positions agree, with the
// height forced to 0.
void moveTo(PLAYER *j, const int32_t *at, int32_t facing) {
    const int32_t p[3] = {at[0], 0, at[2]};
    _ACTOR_blip__X(j->actor, p);
    _ACTOR_blipFaceAngle__X(j->actor, facing);
    j->pos[0] = p[0], j->pos[1] = 0, j->pos[2] = p[2];
}

void closeIn(PLAYER *j, PLAYER *d, JOSTLETASK *t) {
    int32_t target[3];
    beside(d, t->side, ROUND, target);
    const int32_t *from = j->actor->pos;
    const int32_t dx = target[0] - from[0], dz = target[2] - from[2];
    const int32_t dist = inthypot(dx, dz);
    // The step is rounded to whole units and grows by 0.2 a tick from 0, so the first ticks turn
    // him without moving him. It is capped at the distance left, so he cannot overshoot.
    int32_t n = static_cast<int32_t>(t->approachStep + 0.5f);
    if (n > dist) n = dist;
    int32_t at[3] = {from[0], 0, from[2]};
    if (n > 0) addpolarcoordxz(from, n, intatan(dx, dz), at);
    moveTo(j, at, PLAYER_getAngleToBall(d));
    t->approachStep += 0.2f;
    // This can hold only when the distance capped n. At approachStep 3.0 with 1 unit left, n is 1,
    // the step becomes 3.2, and 1 < 3 starts the jostling.
    if (n < static_cast<int32_t>(t->approachStep)) j->taskStep = JOSTLESTEP_JOSTLING;
    chase(j);
}

// A human pushing the stick away from the dribbler's side breaks off.
bool breaksOff(PLAYER *j, PLAYER *d, int32_t *angle) {
    // Preset because SHIELD_stick leaves the angle alone for a computer player or a neutral stick;
    // the difference is then 0 and he does not break off.
    const int32_t facing = j->actor->facing;
    *angle = facing;
    SHIELD_stick(j, angle);
    const int32_t q = AIPAD_fold(*angle - facing);
    DISTANGLE toD{};
    GetRoughDistAngle(j->actor->pos, d->actor->pos, &toD);
    const int32_t b = AIPAD_fold(toD.angle - facing);
    // With the dribbler at +200 from his facing, a stick at -150 breaks off, while -100 is too
    // slight and +150 leans into him.
    return sign(q) != sign(b) && std::abs(q) > 128;
}

void jostle(PLAYER *j, PLAYER *d, JOSTLETASK *t) {
    chase(j);
    int32_t at[3];
    // Uses the push of earlier ticks. Resistance lasts 60, 40 or 30 ticks for strengths 1.0, 1.5
    // and 2.0, and as push grows at three times the strength, he works round from 284 to roughly
    // 110 in each case.
    beside(d, t->side, ROUND - static_cast<int32_t>(t->push), at);
    moveTo(j, at, PLAYER_getAngleToBall(d));
    t->resistance -= t->strength;
    if (t->resistance < 0.0f) t->resistance = 0.0f;
    t->push += 3.0f * t->strength;
    // The exact comparison works because the line above clamps to 0.0. Winning comes before the
    // stick test, so a break-off on the winning tick has no effect.
    if (t->resistance == 0.0f) {
        // This may replace the jostler's task, so t is not read again after it.
        JOSTLE_winBall(j, d);
        TACKLEEVENT r = recordOf(j, d);
        r.result = 1;
        r.victimWord = 0;
        EVENTMGR_SEND(EV_TACKLE_CONTACT, &r);
        r.outcome = WON_BALL;
        EVENTMGR_SEND(EV_TACKLE_OUTCOME, &r);
        EVENTMGR_SEND(EV_TACKLE_END, &r);
        return;
    }
    int32_t angle = 0;
    if (!breaksOff(j, d, &angle)) return;
    keepFacing(j, SHIELD_named("M_JOG"), 0, 8);
    int32_t run[3] = {0, 0, 0};
    addpolarcoordxz(j->actor->pos, BREAKOFF_RUN, angle, run);
    _ACTOR_setPrimaryDest__X(j->actor, run);
    // chase() aimed the secondary destination at the ball earlier in this tick; it has to go, as
    // he is now running elsewhere.
    _ACTOR_clearSecondaryDest__X(j->actor);
    _ACTOR_setReqSpeed__X(j->actor, SPEED, 0);
    j->taskStep = JOSTLESTEP_BREAKOFF;
    DRIBBLE_registerJostler(d, nullptr);
    t->breakOffEnd = GAMETIME_getTimer() + BREAKOFF_TICKS;
}

}  // namespace

int32_t JOSTLE_compareMass(const PLAYER *jostler, const PLAYER *dribbler) {
    // Missing ratings count as 0, so two players without ratings compare as equal.
    const int32_t a = jostler->ratings ? jostler->ratings[AIATTR_STRENGTH] : 0;
    const int32_t b = dribbler->ratings ? dribbler->ratings[AIATTR_STRENGTH] : 0;
    return sign(a - b);
}

void PLAYERTASK_dribbleJostle(PLAYER *player) {
    if (!player || !player->actor) return;
    JOSTLETASK *t = JOSTLE_task(player);
    // The dribbler is looked up afresh each tick and not stored, so the task follows whoever has
    // the ball.
    PLAYER *d = Ball.possessor;
    if (!d || !d->actor || d == player) {
        PLAYERTASK_end_task(player);
        keepFacing(player, SHIELD_named("GENERIC_JOSTLE"), 0);
        return;
    }
    const bool tagged = showsJostle(d);
    if (tagged) t->tagWait = 0;
    // Until the first tag appears tagWait holds the jostle together; after that, the first tick
    // without a tag ends it, in the break-off step too. Setup is exempt because tagWait is not set
    // until setUp runs.
    if (player->taskStep != JOSTLESTEP_SETUP && !tagged && !t->tagWait) return breakUp(player, d, t);
    switch (player->taskStep) {
    case JOSTLESTEP_SETUP:
        setUp(player, d, t);
        return closeIn(player, d, t);
    case JOSTLESTEP_CLOSING: return closeIn(player, d, t);
    case JOSTLESTEP_JOSTLING: return jostle(player, d, t);
    case JOSTLESTEP_BREAKOFF:
        if (GAMETIME_getTimer() >= t->breakOffEnd) SHIELD_backToPosition(player);
        return;
    default: return;
    }
}

void JOSTLE_winBall(PLAYER *jostler, PLAYER *dribbler) {
    if (!jostler || !dribbler || !jostler->actor || !dribbler->actor) return;
    const JOSTLETASK *t = JOSTLE_task(jostler);
    // The side is meaningful only while task 47 owns the task-local area; under another task those
    // bytes hold something else, so 0 is used.
    const int32_t side = jostler->task == TASK_JOSTLE ? t->side : 0;
    const int32_t mirror = side != 1;
    const int32_t mass = JOSTLE_compareMass(jostler, dribbler) + 1;
    const ANIMSEQUENCE *mine = SHIELD_named(WINS[mass][0]);
    const ANIMSEQUENCE *his = SHIELD_named(WINS[mass][1]);
    keepFacing(jostler, mine, mirror);
    BALL_setPossessor(jostler, 0);
    const ANIMSEQUENCE_TAG *touch = mine ? ANIMSEQUENCE_getTagFromSequence(mine, TAG_TOUCH, 2) : nullptr;
    // With a touch tag the dribble is launched out of the win sequence itself, at the actor's
    // current sequence time.
    if (touch) {
        REALDRIBBLE_launchDribbleTrap(jostler, const_cast<ANIMSEQUENCE *>(mine), touch, jostler->actor->pos,
                                      jostler->actor->facing, side == -1, jostler->actor->seqTime);
    } else {
        // Without the win sequence's touch he dribbles from where he stands.
        BALL_setDribblePossessor(jostler);
        PLAYERTASK_end_task(jostler);
        PLAYERTASK_setTask(jostler, TASK_DRIBBLE, 0, 0, 0, 0);
    }
    PLAYERTASK_end_task(dribbler);
    keepFacing(dribbler, his, mirror);
    SHIELD_stun(dribbler, his ? ANIMSEQUENCE_getSequenceTime(his) : 0, 0);
}
