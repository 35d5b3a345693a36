// Offside and the restart distance for players (see playerrules.h).
#include "cmn/src/ai/ptask/player/playerrules.h"

#include <algorithm>
#include <cstdlib>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ptask/player/playermove.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/mathematics/planar.h"
#include "cmn/src/mathematics/solve.h"
#include "cmn/src/util/intmath.h"
#include "cmn/src/util/var.h"

namespace {

enum {
    YARD = 48,
    KEEP_MARGIN = 47,
    KEEP_STILL = 16,
    CROWDED = 48,
    STEP_INSIDE = 96,
    FREEKICK_NEAR = 576,
    FREEKICK_CLEAR = 528,
    TASK_WALL = 17,
};

int32_t zOf(const PLAYER *p) { return PLAYER_position(p)[2]; }

// The restart distance of the game state, without the margin.
int32_t restartRadius() { return Game.state == GAMESTATE_THROWIN ? PLAYER_THROWINDISTANCE : Field.tenYards; }

// Asked only at a penalty or shoot-out; at a goal kick no task is exempt.
bool penaltyTaskExempt(int32_t task) { return task == 15 || task == 16 || task == 31; }

// The destination moved to where his path from pos to dest first meets the
// circle of radius r round the restart position; false when it does not
// meet it before dest.
bool pathMeetsCircle(const int32_t *pos, const int32_t *dest, const int32_t *centre, int32_t r, int32_t *out) {
    // Solves |w + t x u| = r, where t is the share of the path covered: 0 at pos, 1 at dest. From
    // 384 units away straight towards the centre with r 192, the roots are 0.5 and 1.5, so he
    // stops halfway, on the circle.
    const float ux = static_cast<float>(dest[0] - pos[0]), uz = static_cast<float>(dest[2] - pos[2]);
    const float wx = static_cast<float>(pos[0] - centre[0]), wz = static_cast<float>(pos[2] - centre[2]);
    const float rf = static_cast<float>(r);
    float t1, t2;
    const int32_t n = solveQuadraticEquation(&t1, &t2, ux * ux + uz * uz, 2.0f * (ux * wx + uz * wz),
                                             wx * wx + wz * wz - rf * rf);
    // Fewer than two roots means the line misses or just touches the circle; two negative roots
    // mean the circle lies behind him.
    if (n != 2 || (t1 < 0.0f && t2 < 0.0f)) return false;
    // A negative root is overwritten by the other one so that the minimum below cannot pick a
    // point behind the start.
    if (t1 < 0.0f) t1 = t2;
    if (t2 < 0.0f) t2 = t1;
    const float t = std::min(t1, t2);
    if (!(t < 1.0f)) return false;
    out[0] = pos[0] + static_cast<int32_t>(t * ux);
    out[1] = 0;
    out[2] = pos[2] + static_cast<int32_t>(t * uz);
    return true;
}

}  // namespace

int32_t PLAYER_getDistOffside(const PLAYER *player) {
    const TEAM *t = player ? player->side : nullptr;
    TEAM *o = t ? t->opponent : nullptr;
    const int32_t z = player ? zOf(player) : 0;
    if (!o || TEAM_inOwnHalf(t->end, z) || !o->lastMan) return 0;
    const PLAYER *second = player_second_closest_to_z_including_injured(TEAM_goalLineZ(o->end), o, -1);
    if (!second) return 0;
    int32_t line = zOf(second);
    const int32_t ballZ = Ball.pos[2];
    // The ball replaces the defender's line only while somebody possesses it and it is further
    // upfield than that defender.
    if (Ball.possessor && (t->end == 0 ? ballZ > line : ballZ < line)) line = ballZ;
    const int32_t g = TEAM_goalLineZ(t->end);
    // Both distances run from the player's own goal line, so one subtraction serves both ends: a
    // line at 1000 and a player at 1060 give 60.
    const int32_t a = std::abs(g - line), b = std::abs(g - z);
    return a < b ? b - a : 0;
}

void PLAYER_keepOnside_noProf(PLAYER *player, const int32_t *in, int32_t *out) {
    // Working from a copy is what lets in and out be the same array.
    const int32_t target[3] = {in[0], in[1], in[2]};
    std::copy(target, target + 3, out);
    TEAM *t = player ? player->side : nullptr;
    const PLAYER *d = t && t->opponent ? t->opponent->lastMan : nullptr;
    if (!d || TEAM_inOwnHalf(t->end, target[2])) return;
    // The direction of attack in z: +1 for end 0, -1 for end 1.
    const int32_t s = t->end == 0 ? 1 : -1;
    // The opponents' last man has crossed into this side's half, so the target goes one yard short
    // of halfway, where nobody can be offside. This precedes the throw-in exit and so holds there
    // too.
    if (TEAM_inOwnHalf(t->end, zOf(d))) {
        out[2] = -YARD * s;
        return;
    }
    if (Game.state == GAMESTATE_THROWIN) return;
    const int32_t goal = TEAM_goalLineZ(t->end ^ 1), ballZ = Ball.pos[2];
    // Distances from the goal under attack, so the smaller value is further upfield.
    const int32_t dT = std::abs(goal - target[2]), dD = std::abs(goal - zOf(d)), dB = std::abs(goal - ballZ);
    const PLAYER *holder = Ball.possessor;
    const bool keeperHolds = holder && holder->side == t->opponent && holder->role == 0;
    int32_t z;
    bool lastManLine = false;
    // A ball beyond the last man becomes the line, unless the opposing goalkeeper has it.
    if (dB < dD && !keeperHolds) {
        z = dT > dB + KEEP_MARGIN ? target[2] : ballZ - YARD * s;
    } else if (VAR_getInt("PRACTICE_MODE") || dT > dD + KEEP_MARGIN) {
        z = target[2];
    } else {
        // With the last man 400 units from goal, a target at 450 is kept, while one at 430 is
        // pulled back to 448.
        z = zOf(d) - YARD * s;
        lastManLine = true;
    }
    const int32_t now = zOf(player);
    // A correction of less than 16 units is dropped so that he does not shuffle about the line.
    out[2] = std::abs(now - z) < KEEP_STILL ? now : z;
    if (lastManLine) {
        int32_t dist;
        // A team-mate within 48 units of the spot shifts the target 96 units towards the middle: x
        // 300 becomes 204, and -300 becomes -204.
        if (player_closest_to(out, t, player->role, &dist) && dist < CROWDED) out[0] += out[0] >= 1 ? -STEP_INSIDE : STEP_INSIDE;
    }
    // Runs last, so its z replaces the one chosen above. Only z moves: with the ball at z 100, a
    // near target at z 300 goes to 628.
    if (Game.state == GAMESTATE_FREEKICK &&
        roughhypot(out[0] - Ball.restartPos[0], out[2] - Ball.restartPos[2]) < FREEKICK_NEAR)
        out[2] = ballZ < out[2] ? ballZ + FREEKICK_CLEAR : ballZ - FREEKICK_CLEAR;
}

void PLAYER_10yardrule_check(PLAYER *player) {
    ACTOR *a = player ? player->actor : nullptr;
    if (!a || !player->side) return;
    const int32_t s = Game.state;
    if (s == GAMESTATE_KICKOFF && !TEAM_inOwnHalf(player->side->end, a->z)) return;
    if (s == GAMESTATE_GOALKICK || ((s == GAMESTATE_PENALTY || s == GAMESTATE_SHOOTOUT) && !penaltyTaskExempt(player->task))) {
        if (player->role == 0) return;
        int32_t dest[3] = {a->primaryDest[0], a->primaryDest[1], a->primaryDest[2]};
        // The sign of the ball's z picks the penalty area. The destination is edited in a copy and
        // handed over through PLAYER_setPrimaryDest.
        FIELD_keep_outside_penaltyarea(Ball.pos[2] > 0 ? 1 : 0, a->pos, dest);
        PLAYER_setPrimaryDest(player, dest);
        return;
    }
    // The side named in stateTeam need not keep its distance, except for its positioning players
    // at a kick-off.
    if (player->team == Game.stateTeam && !(s == GAMESTATE_KICKOFF && player->task == TASK_POSITION)) return;
    if (!(Game.flags & GAMEFLAG_RESTART) || player->task == TASK_WALL) return;
    int32_t r = restartRadius();
    if (Game.flags & GAMEFLAG_HOLDPOSITIONS) r += PLAYER_RESTARTMARGIN;
    const int32_t *centre = Ball.restartPos;
    const int32_t dx = a->x - centre[0], dz = a->z - centre[2];
    const int32_t d = isqrt(static_cast<uint32_t>(dx * dx + dz * dz));
    // On the exact spot there is no direction to leave in, and the step below divides by d.
    if (d == 0) return;
    int32_t dest[3];
    if (d <= r) {
        // Pushes him straight outwards to 48 units beyond the radius. With r 192 and an offset of
        // (60, 80), d is 100 and the new offset is (144, 192), which is 240 long. Multiplying
        // before dividing keeps the precision.
        for (int32_t k = 0; k < 3; ++k) dest[k] = centre[k] + (a->pos[k] - centre[k]) * (r + PLAYER_RESTARTCLEAR) / d;
        PLAYER_setPrimaryDest(player, dest);
        _ACTOR_setReqSpeed__X(a, 65536, 0);
    } else if (pathMeetsCircle(a->pos, a->primaryDest, centre, r, dest)) {
        PLAYER_setPrimaryDest(player, dest);
    }
}

// Neither the restart flag nor the extra margin counts here, and a position exactly at the
// distance passes.
int32_t PLAYER_10yardsaway(const int32_t *pos) {
    const int32_t *centre = Ball.restartPos;
    return roughhypot(pos[0] - centre[0], pos[2] - centre[2]) >= restartRadius() ? 1 : 0;
}
