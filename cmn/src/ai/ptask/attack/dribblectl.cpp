// Touch dribbling: the control step of a human or computer dribbler and
// the out-of-bounds test of a trap's first touch (see dribble.h).
#include <cstdlib>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/ptact/tactic.h"
#include "cmn/src/ai/ptact/shot.h"
#include "cmn/src/ai/ptask/attack/dribble.h"
#include "cmn/src/ai/ptask/attack/dribblestate.h"
#include "cmn/src/ai/ptask/attack/dribbleutil.h"
#include "cmn/src/ai/ptask/attack/kickreq.h"
#include "cmn/src/ai/ptask/player/playergeom.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/ai/pad/action.h"
#include "cmn/src/ctl/assist.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/event/eventmgr.h"
#include "core/intmath.h"

namespace {

// Turns the stick, or for a computer side the tactical choice, into the dribble angle, stick flag
// and sprint flag kept in the player's DRIBBLESTATE. DRIBBLE_updateControls takes the human path
// for a player with a pad and the computer path on a side without humans; a player without a pad
// on a side with humans takes neither and keeps his stored angle. The out-of-bounds test reads
// that stored angle, so the human path must write it first. The jostler rule closes the step,
// unless the computer path stops for a kick sequence.
bool sameSide(int32_t a, int32_t b) { return (a > 0 && b > 0) || (a < 0 && b < 0) || (a == 0 && b == 0); }

// Whether the dribble angle from point leaves between the directions to
// the two corners p and q of a line (the off-pitch side of it).
bool pointsOff(const int32_t *from, const int32_t *p, const int32_t *q, int32_t dribbleAngle) {
    const int32_t a = intatan(p[0] - from[0], p[2] - from[2]), c = intatan(q[0] - from[0], q[2] - from[2]);
    // Both differences are taken from the direction to p. With a at 100 and c at 700 the span is
    // 600: a dribble angle of 300 gives 200 and is off, while 50 gives -50 and 800 gives 700, and
    // neither is. An angle exactly on a corner is not off.
    const int32_t span = DRIBBLE_wrap(c - a), rel = DRIBBLE_wrap(dribbleAngle - a);
    return sameSide(span, rel) && std::abs(rel) < std::abs(span);
}

// The dribbler does not turn into a jostler's side of the ball.
void jostlerRule(PLAYER *player, DRIBBLESTATE *s) {
    if (!s->jostler) return;
    const int32_t b = PLAYER_getAngleToBall(player);
    const int32_t d1 = DRIBBLE_wrap(s->dribbleAngle - b);
    const int32_t d2 = DRIBBLE_wrap(PLAYER_getAngleToCoord(player, PLAYER_position(s->jostler)) - b);
    if (sameSide(d1, d2)) s->dribbleAngle = player->actor->facing;
}

// A pending shot follows the stick while the player is in the opponents' half.
void aimPendingShot(PLAYER *player, DRIBBLESTATE *s) {
    KICKREQUEST *k = DRIBBLE_kickRequest(player);
    // The direction half of the request is read only once kickTargeted is known to be clear.
    if (!k->kickPending || k->kickTargeted || k->direction.kind != KICKKIND_SHOT || k->direction.groundPassMark) return;
    if (DRIBBLE_getShieldee(player)) return;
    const int32_t z = PLAYER_position(player)[2];
    // End 0 attacks toward positive z, the other end toward negative z.
    if (player->side->end == 0 ? z < 0 : z >= 0) return;
    const int32_t a = calcAngleAssistanceMirvo(player, s->dribbleAngle, 0, 0, k->direction.power);
    // A result above 1024 is not taken as an angle; the shot then uses the dribble angle
    // unassisted.
    k->direction.angle = a > 1024 ? s->dribbleAngle : a;
}

void human(PLAYER *player, DRIBBLESTATE *s) {
    ACTOR *a = player->actor;
    int32_t stick = 0;
    s->stickPushed = AIPAD_getAngle(player->pad, &stick);
    // With the stick at rest the player keeps his course.
    s->dribbleAngle = s->stickPushed ? stick : a->facing;
    if (DRIBBLE_isTrappingOutOfBounds(player)) {
        TACTIC_getTrapAngle(player, &s->dribbleAngle);
        s->stickPushed = 1;
    }
    // Runs before the shot is aimed, so that the shot starts from the corrected angle.
    jostlerRule(player, s);
    aimPendingShot(player, s);
    s->sprinting = player->energy < 5.0f ? 0 : CONTROL_isSprinting(player);
    // While power builds up the player runs straight on; once the kick is pending the stick steers
    // again.
    if (CONTROL_isPoweringUp(player) && !DRIBBLE_kickRequest(player)->kickPending) s->dribbleAngle = a->facing;
}

// Returns false while a kick sequence plays (the step does nothing more).
bool computer(PLAYER *player, DRIBBLESTATE *s) {
    s->stickPushed = 1;
    if (s->kickSequencePlaying) return false;
    KICKREQUEST *k = DRIBBLE_kickRequest(player);
    if (!k->kickPending) {
        if (!TACTIC_doBestKick(player, 1, s->touchCount)) s->dribbleAngle = Dribble.direction;
        return true;
    }
    const int32_t z = PLAYER_position(player)[2], sixth = Field.length / 6;
    // The last third starts a sixth of the length past the centre: with length 6000, at z 1000 of
    // 3000.
    const bool attackingThird = player->side->end == 0 ? z >= sixth : z < -sixth;
    if (attackingThird) {
        if (!TACTIC_doBestKick(player, 1, s->touchCount)) {
            s->dribbleAngle = Dribble.direction;
            // Here a pending kick that is no longer worth making is dropped; outside this third it
            // stays pending and only the angle changes.
            k->kickPending = 0;
        }
    } else if (!TACTIC_doBestKick(player, 0, s->touchCount)) {
        s->dribbleAngle = Dribble.direction;
    }
    return true;
}

}  // namespace

int32_t DRIBBLE_isTrappingOutOfBounds(PLAYER *player) {
    const DRIBBLESTATE *s = DRIBBLE_state(player);
    if (s->touchCount != 0) return 0;
    const int32_t *p = s->nextTouchPoint;
    const int32_t hw = Field.halfWidth, hl = Field.halfLength;
    bool off = false;
    // With a half width of 3000, a touch point at x 2900 is tested against the side line and one
    // at 2872 is not.
    if (std::abs(p[0]) > hw - 128) {
        const int32_t x = player->actor->pos[0], side = x > 0 ? hw : x < 0 ? -hw : 0;
        const int32_t a[3] = {side, 0, hl}, c[3] = {side, 0, -hl};
        off = pointsOff(p, a, c, s->dribbleAngle);
    }
    if (!off && std::abs(p[2]) > hl - 128) {
        const int32_t e = player->actor->pos[2] >= 0 ? hl : -hl;
        const int32_t a[3] = {hw, 0, e}, c[3] = {-hw, 0, e};
        off = pointsOff(p, a, c, s->dribbleAngle);
    }
    return off ? 1 : 0;
}

void DRIBBLE_updateControls(PLAYER *player) {
    DRIBBLESTATE *s = DRIBBLE_state(player);
    if (player->pad) {
        human(player, s);
    } else if (player->side->humanCount == 0) {
        if (!computer(player, s)) return;
    }
    if (s->sprinting && Ball.possessor && std::abs(s->nextTouchPoint[0]) > Field.halfWidth)
        EVENTMGR_sendAudio(AUDIO_DRIBBLEOUT, static_cast<int32_t>(reinterpret_cast<uintptr_t>(player)), 0);
    // The human path has already applied this, and a repeat leaves its angle alone; this run
    // serves the other players.
    jostlerRule(player, s);
}
