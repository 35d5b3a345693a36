// Whether a side attacks, and the pitch regions it is judged by (see
// ttact.h).
#include <cstdlib>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ptask/player/playergeom.h"
#include "cmn/src/ai/ttact/ttact.h"
#include "cmn/src/mathematics/planar.h"

namespace {

// Decides whether a side counts as attacking and supplies the pitch-region tests used for that.
// TEAM_attack judges by the man on the ball if there is one, otherwise by pass state, landing
// point and distances. It reads the chasers, ball players and end men stored in both TEAM records,
// so those have to be set beforehand.
enum { BOX_PRESSURE = 192, THIRD_PRESSURE = 96, LOOSE_MARGIN = 97, NO_PLAYER_DIST = 16000 };

int32_t zOf(const PLAYER *p) { return PLAYER_position(p)[2]; }

int32_t roughTo(const PLAYER *p, const int32_t *point) {
    // A side without a ball player counts as very far away, which lets the other side win the
    // comparison.
    if (!p) return NO_PLAYER_DIST;
    const int32_t *at = PLAYER_position(p);
    return roughhypot(point[0] - at[0], point[2] - at[2]);
}

// The possessor's case, from the human's shortcut on.
int32_t withPossessor(const TEAM &t, const TEAM &o, const PLAYER &holder) {
    const int32_t *at = PLAYER_position(&holder);
    const int32_t end = holder.side->end;
    if (Game.state == GAMESTATE_INPLAY && holder.pad && holder.side == &t) {
        if (TEAM_inAttackingThird(end, at[2]) && std::abs(at[0]) > Field.boxHalfWidth) return 1;
        if (!o.lastMan) return 1;
    }
    // The pressure tests matter only when t has the ball, as an opposing holder leads to 0 on each
    // path. With the opposing chaser 150 units from the ball, a holder in his own box gives 0, but
    // one elsewhere in the defensive third gives 1.
    const int32_t d = PLAYER_getDistToBall(o.chaser);
    if (TEAM_inOwnHalf(end, at[2]) && FIELD_inpenaltyarea(at) && d < BOX_PRESSURE) return 0;
    if (TEAM_inDefensiveThird(end, at[2]) && d < THIRD_PRESSURE) return 0;
    return holder.side == &t ? 1 : 0;
}

int32_t looseBall(const TEAM &t, const TEAM &o) {
    const int32_t *target = Ball.landingPos;
    // Positive when t's ball player is nearer the landing point. At 300 units against 380, r is
    // 80: too little in the defensive third, where 97 is needed, but enough in the middle.
    const int32_t r = roughTo(o.ballPlayer, target) - roughTo(t.ballPlayer, target);
    const PLAYER *last = Ball.lastPossessor;
    // A pass under way outranks the distances. It counts as attack unless the receiver is in his
    // own box with an opponent up in that defensive third.
    if (last && last->side == &t && t.passReceiver) {
        const int32_t *at = PLAYER_position(t.passReceiver);
        if (!o.mostAdvanced || !TEAM_inOwnHalf(t.end, at[2]) || !FIELD_inpenaltyarea(at)) return 1;
        return TEAM_inDefensiveThird(t.end, zOf(o.mostAdvanced)) ? 0 : 1;
    }
    if (last && last->side == &o && o.passReceiver) return 0;
    if (TEAM_inDefensiveThird(t.end, target[2])) return r >= LOOSE_MARGIN ? 1 : 0;
    if (TEAM_inAttackingThird(t.end, target[2])) return 1;
    return r >= 0 ? 1 : 0;
}

}  // namespace

int32_t TEAM_inOwnHalf(int32_t end, int32_t z) { return end == 0 ? z < 0 : z >= 0; }

int32_t TEAM_inDefensiveThird(int32_t end, int32_t z) {
    return end == 0 ? z < Field.thirdLineZ[0] : z >= Field.thirdLineZ[1];
}

// One end's attacking third is the other end's defensive third, with the same treatment of the
// boundary; keep the two tests in step.
int32_t TEAM_inAttackingThird(int32_t end, int32_t z) {
    return end == 0 ? z >= Field.thirdLineZ[1] : z < Field.thirdLineZ[0];
}

int32_t TEAM_goalLineZ(int32_t end) { return Field.goalLineZ[end & 1]; }

int32_t TEAM_attack(TEAM *team) {
    const TEAM *o = team ? team->opponent : nullptr;
    // Without an opponent or either chaser the side counts as not attacking; the helpers rely on
    // this check.
    if (!o || !team->chaser || !o->chaser) return 0;
    if (Ball.possessor && Ball.possessor->side) return withPossessor(*team, *o, *Ball.possessor);
    return looseBall(*team, *o);
}
