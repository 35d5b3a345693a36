// The shield contest (see shield.h).
#include "cmn/src/ai/ptask/shield/shield.h"

#include <cstdlib>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/ptask/attack/dribble.h"
#include "cmn/src/ai/ptask/attack/kickreq.h"
#include "cmn/src/ai/ptask/player/playergeom.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/ptask/shield/shieldutil.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/mathematics/planar.h"
#include "core/intmath.h"

namespace {

enum { CIRCLE = 80, BLEND = 8, BREAKAWAY_RUN = 480, BREAKAWAY_DONE = 65 };

const char *const SHIELDER_SEQ = "SHIELD_LOOSE_BALL";
const char *const DEFENDER_SEQ = "SHIELD_LOOSE_BALL_2";

// The angle is the call's return value; the record is only there to receive its output.
int32_t angleBetween(const PLAYER *from, const PLAYER *to) {
    DISTANGLE r{};
    return GetRoughDistAngle(from->actor->pos, to->actor->pos, &r);
}

// How far round from straight behind the shielder the defender stands.
int32_t roundFromBehind(const PLAYER *shielder, const PLAYER *defender) {
    // 0 means defender, shielder and ball are in line. If the defender sees the shielder at angle
    // 300 and the shielder sees the ball at 100, he is 200 round, still short of the winning 243.
    return std::abs(AIPAD_fold(angleBetween(defender, shielder) - PLAYER_getAngleToBall(shielder)));
}

bool pushesAway(PLAYER *defender, int32_t *stick) {
    // The stick is tested first, so the angle is compared only when there is one. A caller may use
    // *stick only after a true result.
    return SHIELD_stick(defender, stick) &&
           std::abs(AIPAD_fold(*stick - PLAYER_getAngleToBall(defender))) >= SHIELD_BREAKANGLE;
}

// The partner sequence of the shielder's playing one and its placement,
// following at most one link and only to an id inside the table.
const ANIMSEQUENCE *partnerOf(const PLAYER *shielder, const ANIMSEQUENCE_TAG **place) {
    const ANIMSEQUENCE *s = shielder->actor->sequence;
    const ANIMSEQUENCE_TAG *t = s ? ANIMSEQUENCE_getTagFromSequence(s, TAG_PLAYERINFO, 11) : nullptr;
    if (!t) return nullptr;
    // The tag's fourth halfword is the partner's id. Reading it unsigned turns a negative value
    // into a large one (-1 becomes 65535), so the single upper bound check covers both ends.
    const int32_t id = static_cast<uint16_t>(t->h[3]);
    if (id >= SequenceTable.count) return nullptr;
    const ANIMSEQUENCE *partner = ANIMSEQUENCE_getSequence(id);
    *place = ANIMSEQUENCE_getTagFromSequence(partner, TAG_PLAYERINFO, 11);
    return *place ? partner : nullptr;
}

void circlePoint(const PLAYER *defender, int32_t turn, int32_t *at) {
    int32_t back[3] = {0, 0, 0};
    // Steps back 80 from the ball along the defender's own line to it. Turn 0 keeps his bearing
    // and only corrects the distance; any other turn shifts him round the ball by that angle.
    polarcoordxz(CIRCLE, PLAYER_getAngleToBall(defender) - turn, back);
    at[0] = Ball.pos[0] - back[0];
    at[1] = 0;
    at[2] = Ball.pos[2] - back[2];
}

void place(PLAYER *f, SHIELDTASK *t) {
    // Set before the early returns, so the handler's possession check runs from the next tick.
    // With no possessor that check sends him back to position; with no partner sequence the step
    // stays PLACING and is tried again.
    t->started = 1;
    t->shielder = Ball.possessor;
    PLAYER *s = t->shielder;
    if (!s || !s->actor) return;
    const ANIMSEQUENCE_TAG *q = nullptr;
    const ANIMSEQUENCE *partner = partnerOf(s, &q);
    if (!partner) return;
    int32_t a[3] = {0, 0, 0};
    // This is where the partner's tag would put him relative to the shielder: distance, then
    // angle. It serves only to work out the facing; the spot he goes to comes from circlePoint.
    addpolarcoordxz(s->actor->pos, static_cast<uint16_t>(q->h[0]), s->actor->facing + q->h[1], a);
    DISTANGLE toBall{};
    GetRoughDistAngle(a, Ball.pos, &toBall);
    t->distance = CIRCLE;
    // Kept relative to the ball so it still holds as he circles. With the shielder facing 100, a
    // tag facing of 50 and the ball at 120, the offset is 30.
    t->facingOffset = s->actor->facing + q->h[2] - toBall.angle;
    circlePoint(f, 0, t->stand);
    const int32_t d = inthypot(t->stand[0] - f->actor->pos[0], t->stand[2] - f->actor->pos[2]);
    // About 4 units a tick, and at least one tick when he is already there: 40 units take 11.
    const int32_t n = d / 4 + 1;
    // Playing a sequence stops a slide: the slide is set after it.
    SHIELD_play(f, partner, PLAYER_getAngleToBall(f) + t->facingOffset, 0, BLEND);
    _ACTOR_smoothBlip__X(f->actor, t->stand[0] - f->actor->pos[0], t->stand[2] - f->actor->pos[2], n);
    t->approachEnd = GAMETIME_getTimer() + n;
    f->taskStep = SHIELDSTEP_APPROACH;
}

void circle(PLAYER *f, SHIELDTASK *t) {
    int32_t stick = 0, turn = 0;
    // Without a stick angle the turn stays 0, so a computer defender does not work round by
    // himself; his angle changes only as the shielder or the ball moves.
    if (SHIELD_stick(f, &stick)) {
        const int32_t r = AIPAD_fold(stick - PLAYER_getAngleToBall(f));
        // One degree a tick, converted to units of 1024 to the circle: (1024 + 180) / 360 = 3. A
        // stick within 64 of the ball's direction gives 180 / 360 = 0.
        const int32_t k = ((std::abs(r) >= 64 ? 1 : 0) * 1024 + 180) / 360;
        turn = r > 0 ? k : r < 0 ? -k : 0;
    }
    int32_t at[3];
    circlePoint(f, turn, at);
    _ACTOR_blip__X(f->actor, at);
    f->pos[0] = at[0], f->pos[1] = 0, f->pos[2] = at[2];
    // Comes after both positions are written, so the facing is taken from the new spot.
    _ACTOR_blipFaceAngle__X(f->actor, PLAYER_getAngleToBall(f) + t->facingOffset);
    if (roundFromBehind(t->shielder, f) < SHIELD_WINANGLE) return;
    SHIELD_winBall(f, t->shielder);
}

void collect(PLAYER *f, const SHIELDTASK *t) {
    if (GAMETIME_getTimer() < t->winTick) return;
    const ANIMSEQUENCE *s = SHIELD_named(DEFENDER_SEQ);
    BALL_setPossessor(f, 0);
    if (s) REALDRIBBLE_launchFromAnimAtRelease(f, s->id, 0);
}

void breakAway(PLAYER *f, const SHIELDTASK *t) {
    int32_t run[3] = {0, 0, 0};
    // Laid out again each tick from where he is now, so the goal stays 480 ahead until he is 65 or
    // more from the shielder.
    addpolarcoordxz(f->actor->pos, BREAKAWAY_RUN, t->breakAngle, run);
    _ACTOR_setPrimaryDest__X(f->actor, run);
    const PLAYER *s = t->shielder;
    DISTANGLE r{};
    if (!s || !s->actor || getroughdist(f->actor->pos, s->actor->pos, &r) >= BREAKAWAY_DONE) SHIELD_backToPosition(f);
}

}  // namespace

void PLAYERTASK_shieldTackle(PLAYER *player) {
    if (!player || !player->actor) return;
    SHIELDTASK *t = SHIELD_task(player);
    int32_t stick = 0;
    // Tested ahead of the step, so he can leave from whichever step he is in. While he keeps
    // pushing the angle follows the stick; after that the last one stands.
    if (pushesAway(player, &stick)) {
        t->breakAngle = stick;
        player->taskStep = SHIELDSTEP_BREAKAWAY;
        SHIELD_interrupt(player);
    }
    // Up to CIRCLING the contest needs the same shielder on the ball and still shielding against
    // this player. WON is left out because the defender then has the ball himself and would fail
    // the test.
    if (t->started && player->taskStep >= SHIELDSTEP_PLACING && player->taskStep <= SHIELDSTEP_CIRCLING) {
        PLAYER *s = Ball.possessor;
        if (!s || s != t->shielder || DRIBBLE_getShieldee(s) != player) {
            SHIELD_interrupt(player);
            SHIELD_backToPosition(player);
            return;
        }
    }
    switch (player->taskStep) {
    case SHIELDSTEP_PLACING: return place(player, t);
    case SHIELDSTEP_APPROACH:
        if (GAMETIME_getTimer() >= t->approachEnd) player->taskStep = SHIELDSTEP_CIRCLING;
        return;
    case SHIELDSTEP_CIRCLING:
        circle(player, t);
        // circle() may just have won the ball. Collecting in the same tick means a contact time of
        // 0 costs no extra tick.
        if (player->task != TASK_SHIELDTACKLE || player->taskStep != SHIELDSTEP_WON) return;
        return collect(player, t);
    case SHIELDSTEP_WON: return collect(player, t);
    case SHIELDSTEP_BREAKAWAY: return breakAway(player, t);
    default: return;
    }
}

void SHIELD_winBall(PLAYER *defender, PLAYER *shielder) {
    if (!defender || !shielder || !defender->actor || !shielder->actor) return;
    const ANIMSEQUENCE *mine = SHIELD_named(DEFENDER_SEQ);
    const ANIMSEQUENCE *his = SHIELD_named(SHIELDER_SEQ);
    SHIELD_play(defender, mine, defender->actor->facing, 0, BLEND);
    BALL_setPossessor(defender, 0);
    SHIELD_task(defender)->winTick = GAMETIME_getTimer() + (mine ? ANIMSEQUENCE_getBallContactTime(mine) : 0);
    // Moves CIRCLING (2) on to WON (3), so it depends on the order of the step values and on being
    // called while circling.
    defender->taskStep += 1;
    defender->taskTimer = 0;
    PLAYERTASK_end_task(shielder);
    // Both sequences start at the defender's facing, which keeps the pair aligned.
    SHIELD_play(shielder, his, defender->actor->facing, 0, BLEND);
    SHIELD_stun(shielder, his ? ANIMSEQUENCE_getSequenceTime(his) : 0, his ? ANIMSEQUENCE_getBallContactTime(his) : 0);
}

int32_t SHIELD_shouldEnterShield(PLAYER *shielder, PLAYER *defender) {
    if (!shielder || !defender || !shielder->actor || !defender->actor) return 0;
    int32_t stick = 0;
    if (pushesAway(defender, &stick)) return 0;
    // The complement of the winning test in circle(): 242 round may start a shield, 243 would
    // already win it.
    return roundFromBehind(shielder, defender) < SHIELD_WINANGLE ? 1 : 0;
}
