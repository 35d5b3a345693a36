// Movement targets and speeds (see playermove.h).
#include "cmn/src/ai/ptask/player/playermove.h"

#include <algorithm>
#include <cstdlib>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/ptask/player/playergeom.h"
#include "cmn/src/ai/ptask/player/playerrules.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/anim/animate.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/mathematics/planar.h"
#include "cmn/src/util/var.h"
#include "core/intmath.h"

namespace {

// Callers want the bare distance, so the record that get_distance fills is dropped.
int32_t exactDistance(const int32_t *from, const int32_t *to) {
    DISTANGLE rec;
    return get_distance(from, to, &rec);
}

// All of these are 16.16 factors: MIN_FACTOR is 0.1, RESTART_BASE 0.5, PLAY_BASE 0.35 and
// SPRINT_FACTOR 1.15. The rates apply per 16 units of distance, because distances are shifted by
// 12 bits, not 16, before the product.
constexpr int32_t ONE = 0x10000, MIN_FACTOR = 0x1999;
constexpr int32_t RESTART_BASE = 0x8000, RESTART_RATE = 0x028F;
constexpr int32_t PLAY_BASE = 0x5999, PLAY_RATE_BEHIND = 0x0147, PLAY_RATE = 0x07AE;
constexpr int32_t CHANGE_RATE = 0x00BB, CHANGE_RATE_BEHIND = 0x00EE;
constexpr int32_t SPRINT_FACTOR = 0x12666;
enum { AHEAD = 432, FAR_LEFT = 193, DRIBBLE_REACH = 32 };

bool restartState(int32_t s) { return s >= GAMESTATE_THROWIN && s <= GAMESTATE_FREEKICK; }

int32_t clampFactor(int32_t f) { return std::clamp(f, MIN_FACTOR, ONE); }

int32_t distLeft(const ACTOR *a) { return a->destDist >> 16; }

// When the sequence is not found, out stays unwritten and 0 comes back, so the caller must not
// read it.
int32_t averageSpeed(const PLAYER *p, const char *name, int32_t *out) {
    const ANIMSEQUENCE *seq = ANIMSEQUENCE_getSequenceFromName(name);
    if (!seq) return 0;
    *out = ComputeAverageSpeed(seq, PLAYER_determineTranslationScale(p, seq->type, seq->flags));
    return 1;
}

}  // namespace

void PLAYER_get_control_destination(PLAYER *player, int32_t *out) {
    ACTOR *a = player->actor;
    int32_t angle;
    if (!AIPAD_getAngle(player->pad, &angle)) {
        // Counts idle ticks in a row; a single tick with a stick angle sets it back to 0. Once the
        // stop is reached, the zeroed offset makes the destination the player's own position.
        player->controlHold += 1;
        if (player->controlHold >= VAR_getInt("PAD_STOP_THRESHOLD")) {
            player->stick[0] = player->stick[1] = 0;
            _ACTOR_setReqSpeed__X(a, 0, 0);
        }
    } else {
        player->controlHold = 0;
        int32_t s, c;
        intsincos(angle, &s, &c);
        // x takes the sine and z the cosine, so angle 0 points towards +z.
        player->stick[0] = fixmul(PLAYER_STICKREACH, s);
        player->stick[1] = fixmul(PLAYER_STICKREACH, c);
    }
    out[0] = a->x + 2 * player->stick[0];
    out[1] = 0;
    out[2] = a->z + 2 * player->stick[1];
    FIELD_keep_in_bounds(out);
}

void PLAYER_setPrimaryDest(PLAYER *player, int32_t *point) {
    ACTOR *a = player->actor;
    if (!a) return;
    bool take = true;
    if (!(player->flags & PLAYERFLAG_IMPORTANT) && Game.state == GAMESTATE_INPLAY) {
        const int32_t d = roughhypot(point[0] - a->x, point[2] - a->z);
        // The new point is refused only if it lies within an eighth of the ball distance and is no
        // nearer than the way still left. With the ball 800 units off and 40 left, a point 60 away
        // is ignored, while points 30 or 150 away are taken.
        take = !(d <= (PLAYER_getDistToBall(player) >> 3) && d >= distLeft(a));
    }
    // The clamp writes into the caller's array even when the destination is refused, and the test
    // above has measured the point before clamping.
    if (player->task != TASK_PRESCRIPT && (Game.state == GAMESTATE_INPLAY || Game.state == GAMESTATE_FREEKICK))
        FIELD_keep_in_bounds(point);
    if (take) _ACTOR_setPrimaryDest__X(a, point);
}

int32_t PLAYER_setSecondaryDest(PLAYER *player, const int32_t *point) {
    return _ACTOR_setSecondaryDest__X(player->actor, point);
}

// The early returns set the priority: a human gets his normal maximum, an offside player his full
// speed, and neither is scaled. For the others a speed is chosen by side and ball, then multiplied
// by a factor that grows with the distance left, so they ease off on arrival.
int32_t PLAYER_getUrgencySpeed(PLAYER *player, int32_t speed) {
    ACTOR *a = player->actor;
    if (player->pad) return a->maxNormSpeed;
    if (PLAYER_getDistOffside(player)) return a->maxSpeed;
    const int32_t d = distLeft(a);
    int32_t s;
    if (player->side && (player->side->flags & TEAMFLAG_ATTACKING)) {
        const int32_t target = Ball.landingPos[2], z = a->z;
        // End 1 attacks towards lower z and end 0 towards higher z. True means that the ball will
        // land about 432 units or more further upfield than the player; if not, and with 193 units
        // or more to go, he runs flat out.
        const bool ahead = player->side->end == 1 ? target < z - AHEAD : target >= z + AHEAD;
        s = !ahead && d >= FAR_LEFT ? a->maxSpeed : PLAYER_speedChange(player, speed);
    } else {
        s = PLAYER_speedChange(player, speed);
    }
    // A goalkeeper without a pad who is onside keeps the speed already requested, whatever was
    // worked out above.
    if (player->role == 0) return a->reqSpeed;
    int32_t f = ONE;
    if (restartState(Game.state)) {
        f = RESTART_BASE + fixmul(d << 12, RESTART_RATE);
    } else if (Game.state == GAMESTATE_INPLAY) {
        const int32_t ballZ = std::abs(Ball.pos[2]);
        // Absolute z is the distance from the halfway line at either end. With both the player and
        // his destination deeper than the ball, the factor climbs more slowly: 160 units left give
        // 0.35 + 10 x 0.005 = 0.40 instead of 0.65.
        const bool behind = std::abs(a->primaryDest[2]) > ballZ && std::abs(a->z) > ballZ;
        f = PLAY_BASE + fixmul(d << 12, behind ? PLAY_RATE_BEHIND : PLAY_RATE);
    }
    return fixmul(clampFactor(f), s);
}

int32_t PLAYER_speedChange(PLAYER *player, int32_t speed) {
    ACTOR *a = player->actor;
    const int32_t *dest = a->primaryDest;
    const int32_t end = player->side ? player->side->end : 0;
    const bool ownHalf = TEAM_inOwnHalf(end, dest[2]);
    // With nobody on the ball, the place where it will land stands in for its position.
    const int32_t *ref = Ball.possessor ? Ball.pos : Ball.landingPos;
    const int32_t ballZ = std::abs(Ball.pos[2]), destZ = std::abs(dest[2]);
    int32_t f = ONE;
    if (restartState(Game.state)) {
        // The shift by 11 halves the sum, so in the other half x is the mean of the z gap and the
        // straight distance to the ball.
        const int32_t x = ownHalf ? (std::abs(ref[2]) - destZ) << 12
                                  : ((ballZ - destZ) + exactDistance(dest, Ball.pos)) << 11;
        f = ONE - fixmul(x, CHANGE_RATE);
    } else if (Game.state == GAMESTATE_INPLAY) {
        // In the own half, a destination 1600 units from the ball gives x = 100.0 and a factor of
        // about 0.71, or 0.64 at the higher rate. In the other half, a destination deeper than the
        // ball makes x negative, and the clamp then holds the factor at 1.
        const int32_t x = ownHalf ? exactDistance(dest, ref) << 12 : (std::abs(ref[2]) - destZ) << 12;
        const int32_t k = ballZ < destZ && ballZ < std::abs(a->z) ? CHANGE_RATE_BEHIND : CHANGE_RATE;
        f = ONE - fixmul(x, k);
    }
    return fixmul(clampFactor(f), speed);
}

void PLAYER_updateMoveStats(PLAYER *player) {
    ACTOR *a = player ? player->actor : nullptr;
    if (!a) return;
    _ACTOR_setAccel__X(a, 0x4000);
    int32_t normal, sprint;
    // The normal speed also becomes the requested speed at once. A sequence that is not found
    // leaves the actor's former values standing.
    if (averageSpeed(player, "C_NLDRIBBLE2", &normal)) {
        _ACTOR_setNormMaxSpeed__X(a, normal);
        _ACTOR_setReqSpeed__X(a, normal, 0);
    }
    if (averageSpeed(player, "C_DRIBBLESPRINT2", &sprint)) _ACTOR_setMaxSpeed__X(a, fixmul(sprint, SPRINT_FACTOR));
    _ACTOR_setupRunFatigue__X(a, PLAYER_runFatigue(player));
}

// Full energy gives 0, none gives 15, and 50 gives 7 since the fraction is cut off.
int32_t PLAYER_runFatigue(const PLAYER *player) { return static_cast<int32_t>((100.0f - player->energy) * 0.15f); }

int32_t PLAYER_determineTranslationScale(const PLAYER *owner, int32_t sequenceType, uint32_t sequenceFlags) {
    if (!owner || !owner->ratings || sequenceType != 1 || !(sequenceFlags & 0x738Au)) return 0x10000;
    // A rating of 3 gives 1.05 (68812) and a rating of 6 gives 1.1.
    const float scale = static_cast<float>(owner->ratings[6]) / 6.0f * 0.1f + 1.0f;
    return static_cast<int32_t>(scale * 65536.0f);
}

void PLAYER_setupDribbleDist(PLAYER *, int32_t dist, int32_t angle, DISTANGLE *rec) {
    polarcoordxz_dist(std::min(dist, static_cast<int32_t>(DRIBBLE_REACH)), angle, rec);
}

void PLAYER_doSprint() {}
void PLAYER_setIdealFacingAngle() {}
