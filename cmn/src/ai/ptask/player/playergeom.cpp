// Player geometry queries (see playergeom.h).
#include "cmn/src/ai/ptask/player/playergeom.h"

#include <cstdlib>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/mathematics/planar.h"
#include "core/intmath.h"

namespace {

const int32_t *where(const PLAYER *player) { return player ? PLAYER_position(player) : MEM_Actors[ACTOR_REFEREE].pos; }

// Adding half the divisor rounds to the nearest unit for angles that are not negative: 60 degrees
// gives 61620 / 360 = 171, and 90 gives 256.
int32_t degreesToAngle(int32_t degrees) { return (degrees * 1024 + 180) / 360; }

bool samePlace(const int32_t *a, const int32_t *b) { return a[0] == b[0] && a[2] == b[2]; }

// Two points with the same x and z have no direction, so the answer is fixed at 0 and intatan is
// not asked.
int32_t angleTo(const int32_t *from, const int32_t *to) {
    return samePlace(from, to) ? 0 : intatan(to[0] - from[0], to[2] - from[2]);
}

// Sharing the point's x and z counts as facing it whatever the limit. The strict form leaves out
// the limit itself, so a point exactly a quarter turn off is not in front.
int32_t facingWithin(const PLAYER *player, const int32_t *point, int32_t limit, bool strict) {
    const int32_t *at = PLAYER_position(player);
    if (samePlace(at, point)) return 1;
    const int32_t f = PLAYER_foldAngle(angleTo(at, point) - player->actor->facing);
    return (strict ? f < limit : f <= limit) ? 1 : 0;
}

// The distance to the ball is asked for many times a tick from places that
// have not moved: the last lengths are kept by their offsets.
struct DISTMEMO {
    int32_t dx, dz, dist;
};
// Room for many more offsets than a tick's players give, so that they
// seldom push one another out.  A slot never filled holds the offset (0, 0)
// with its true length, 0: it needs no mark of its own.
constexpr uint32_t DISTMEMO_SLOTS = 256;
DISTMEMO distMemo[DISTMEMO_SLOTS];

// A length not known yet, kept in its place.  Out of line: the lengths
// already known are read without the registers the measuring needs.
[[gnu::noinline]] int32_t measure(DISTMEMO &m, int32_t dx, int32_t dz) {
    m = {dx, dz, inthypot(dx, dz)};
    return m.dist;
}

int32_t lengthOf(int32_t dx, int32_t dz) {
    // The unsigned arithmetic lets negative offsets wrap without overflow, and the mask works as a
    // modulo only while the slot count is a power of two. The offset (3, 4) gives 93 xor 4 = 89.
    DISTMEMO &m = distMemo[(static_cast<uint32_t>(dx) * 31u ^ static_cast<uint32_t>(dz)) & (DISTMEMO_SLOTS - 1)];
    // Both offsets are compared, so two places that share a slot never get each other's length;
    // they only cost a new measurement.
    if (m.dx == dx && m.dz == dz) return m.dist;
    return measure(m, dx, dz);
}

// Moves out by n steps of the whole-unit velocity.
void advance(int32_t *out, int32_t n, int32_t vx, int32_t vz) {
    out[0] += n * vx;
    out[2] += n * vz;
}

}  // namespace

int32_t PLAYER_foldAngle(int32_t difference) {
    // The mask also brings negative differences into 0 .. 1023: -100 becomes 924, which folds to
    // 100.
    const int32_t a = difference & 1023;
    return a > 512 ? 1024 - a : a;
}

int32_t PLAYER_getDistToBall(const PLAYER *player) {
    const int32_t *at = where(player);
    return lengthOf(Ball.pos[0] - at[0], Ball.pos[2] - at[2]);
}

int32_t PLAYER_getAngleToBall(const PLAYER *player) { return angleTo(PLAYER_position(player), Ball.pos); }
int32_t PLAYER_getAngleToCoord(const PLAYER *player, const int32_t *point) {
    return angleTo(PLAYER_position(player), point);
}

int32_t PLAYER_inFrontOf(const PLAYER *player, const int32_t *point) { return facingWithin(player, point, 256, true); }

int32_t PLAYER_getDirectionTo(const PLAYER *player, const PLAYER *other, const int32_t *angle) {
    const int32_t facing = player->actor->facing;
    const int32_t d = angle ? *angle - facing : angleTo(PLAYER_position(player), PLAYER_position(other)) - facing;
    const int32_t a = d & 1023;
    const int32_t f = PLAYER_foldAngle(d);
    if (f < 128) return 0;
    if (f > 384) return 1;
    // Folding loses the side, so the sign is recovered from the unfolded value. A difference of
    // -300 masks to 724 and gives -300 again, hence 2, while +300 gives 3. Folded values of
    // exactly 128 and 384 also count as sides.
    const int32_t signedDifference = a > 512 ? a - 1024 : a;
    return signedDifference <= 0 ? 2 : 3;
}

int32_t PLAYER_isFacingPlayer(const PLAYER *player, const PLAYER *other, int32_t degrees) {
    return facingWithin(player, PLAYER_position(other), degreesToAngle(degrees), false);
}

int32_t PLAYER_isFacingCoord(const PLAYER *player, const int32_t *point, int32_t degrees) {
    return facingWithin(player, point, degreesToAngle(degrees), false);
}

void PLAYER_getFutureCoord(const PLAYER *player, int32_t ticks, int32_t *out) {
    const ACTOR *a = player->actor;
    // Ticks are raised to 16.16 to match the velocity, and the product is cut to whole units: 10
    // ticks at 0x18000 move him 15. The tick count must stay below 32768 to fit the shift. Height
    // is not projected.
    out[0] = a->pos[0] + (fixmul(ticks << 16, a->velX) >> 16);
    out[1] = a->pos[1];
    out[2] = a->pos[2] + (fixmul(ticks << 16, a->velZ) >> 16);
}

// Steps the target forward tick by tick and compares the chaser's speed with the speed needed to
// be there on that tick. Speeds are cut to whole units first, so a fraction of a unit per tick is
// lost. On failure out still holds the last point tried, not the starting one.
int32_t PLAYER_intercept(const int32_t *from, int32_t speed, const int32_t *target, int32_t vx, int32_t vz,
                         int32_t xLimit, int32_t zLimit, int32_t *out) {
    const int32_t s = speed >> 16;
    vx >>= 16;
    vz >>= 16;
    out[0] = target[0];
    out[1] = 0;
    out[2] = target[2];
    const int32_t dx = target[0] - from[0], dz = target[2] - from[2];
    const int32_t distance = roughhypot(dx, dz);
    const int32_t bearing = PLAYER_foldAngle(intatan(dx, dz));
    int32_t t = 1;
    if (bearing >= 15 && bearing <= 255) {
        // A chaser without a whole unit of speed is turned away before the divisions by s below.
        if (s == 0) {
            advance(out, 179, vx, vz);
            return -1;
        }
        int32_t sine, cosine;
        intsincos(bearing, &sine, &cosine);
        const int32_t p = fixmul(distance, sine), q = fixmul(distance, cosine);
        const int32_t v = roughhypot(vx, vz);
        // The products are taken in 64 bits so that long distances cannot overflow them.
        const int64_t e = static_cast<int64_t>(s) * q - static_cast<int64_t>(v) * p;
        if (e < 0) {
            const int32_t t0 = p / s;
            if (t0 >= 2) {
                // The search skips ahead to tick t0. The target is moved one step less because the
                // loop advances it before testing: on entering a pass, out stands at the target's
                // place after t - 1 steps.
                advance(out, t0 - 1, vx, vz);
                t = t0;
            }
        } else if (e == 0) {
            const int32_t t0 = p / s;
            advance(out, t0, vx, vz);
            return t0 + 1;
        }
    }
    int32_t best = 10000;
    // A start at or past the table's end skips the loop and gives -1, so the table is not read out
    // of range.
    for (; t < TBL_INVTIME; ++t) {
        advance(out, 1, vx, vz);
        if (std::abs(out[0]) > xLimit || std::abs(out[2]) > zLimit) return -1;
        const int32_t inverse = TBL_invtime[t];
        const int32_t a = std::abs(fixmul(dx, inverse) + vx), b = std::abs(fixmul(dz, inverse) + vz);
        // The needed speed is approximated as the longer side plus about half the shorter: 8 and 6
        // give 14 - 3 = 11.
        const int32_t r = a + b - ((a < b ? a : b) >> 1);
        if (s < r) {
            best = r;
            continue;
        }
        // A tick within his speed is accepted only once the needed speed has stopped falling from
        // the tick before. While it still falls the search goes on, so the answer can be later
        // than the first tick he could make.
        if (r >= best) return t;
        best = r;
    }
    return -1;
}

void PLAYER_clearReceiverFlags(PLAYER *player) {
    // The team number is checked before it indexes Team. A receiver other than this player is left
    // in place.
    if (!player || (player->team != 0 && player->team != 1)) return;
    if (Team[player->team].passReceiver == player) Team[player->team].passReceiver = nullptr;
}

void PLAYER_vibrate(const PLAYER *player, int32_t strength, int32_t angle, int32_t time) {
    if (player && player->pad) AIPAD_vibrate(player->pad, strength, angle - player->actor->facing, time);
}

int32_t PLAYER_isBallMovingAway(const PLAYER *player) {
    int32_t ahead[3];
    if (!BALL_forecastPosition(1, 1, ahead)) return 0;
    DISTANGLE d;
    const int32_t *at = PLAYER_position(player);
    // The comparison is strict, so a ball that stays at the same rough distance is not moving
    // away.
    return getroughdist(at, ahead, &d) > getroughdist(at, Ball.pos, &d) ? 1 : 0;
}

int32_t PLAYER_shouldSeekBall(const PLAYER *) { return 0; }
