// Pass evaluation: geometry, option building and the safety tests (see
// passeval.h).
#include "cmn/src/ai/ptask/attack/passeval.h"

#include <algorithm>
#include <cstdlib>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/ptact/optionzone.h"
#include "cmn/src/ai/ptact/tactic.h"
#include "cmn/src/ai/ptask/player/playergeom.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/ai/spatial/spatial.h"
#include "cmn/src/util/intmath.h"
#include "core/intmath.h"

namespace {

// Offsets of 300 and 400 give 500. Each product is formed in signed 32 bits, so neither offset may
// exceed 46340 in size; the sum is unsigned because two such squares can pass the signed range.
int32_t isqrtDist(int32_t dx, int32_t dz) {
    return isqrt(static_cast<uint32_t>(dx * dx) + static_cast<uint32_t>(dz * dz));
}

// Bounds the loops over the opponent distance table, whose entries are read from 0 up to this
// count.
int32_t opponentCount(const PLAYER *player) { return static_cast<int32_t>(OPTION_count(player->side->opponent)); }

}  // namespace

// With a half width of 1000 and a margin of 200, an x of -900 becomes -800. The order matters only
// when the margin exceeds the half size: the upper bound is applied last and wins.
void PASSEVAL_keepInField(int32_t *x, int32_t *z, int32_t margin) {
    *x = std::max(*x, margin - Field.halfWidth);
    *x = std::min(*x, Field.halfWidth - margin);
    *z = std::max(*z, margin - Field.halfLength);
    *z = std::min(*z, Field.halfLength - margin);
}

// The comparison is strict, so a point that PASSEVAL_keepInField has just clamped with the same
// margin lies exactly on the limit and fails here.
int32_t PASSEVAL_isAwayEnoughFromSideline(const int32_t *position, int32_t margin) {
    return std::abs(position[0]) < Field.halfWidth - margin && std::abs(position[2]) < Field.halfLength - margin;
}

int32_t passeval_awayFromSidelines(const int32_t *position) { return PASSEVAL_isAwayEnoughFromSideline(position, 200); }

int32_t PASSEVAL_playerDist(const PLAYER *a, const PLAYER *b) {
    const int32_t *pa = PLAYER_position(a), *pb = PLAYER_position(b);
    return isqrtDist(pb[0] - pa[0], pb[2] - pa[2]);
}

int32_t passeval_playerDistPoint(const PLAYER *player, int32_t x, int32_t z) {
    const int32_t *p = PLAYER_position(player);
    return isqrtDist(x - p[0], z - p[2]);
}

// The distance, z and angle tests share one rough measurement from the reference point. Both
// distance bounds and the angle limit are inclusive, unlike the strict limit in
// passeval_insideAngleLimit.
int32_t PASSEVAL_playerInPassRange(const PLAYER *passer, const PLAYER *receiver, int32_t maxDist, int32_t minDist,
                                   int32_t direction, int32_t limit) {
    DISTANGLE rec{};
    GetRoughDistAngle(OPTION_refPoint(passer), PLAYER_position(receiver), &rec);
    // With maxDist 1000 a receiver more than 700 away along z is refused even if his total
    // distance fits. Role 0 skips this test.
    if (passer->role != 0 && std::abs(rec.dz) > static_cast<int32_t>(0.7f * static_cast<float>(maxDist))) return 0;
    if (rec.dist > maxDist || rec.dist < minDist) return 0;
    return PLAYER_foldAngle(rec.angle - direction) <= limit;
}

// The difference is written before the comparison, so the caller gets it even when the result is
// 0. A difference equal to limit is outside.
int32_t passeval_insideAngleLimit(const PLAYER *passer, const int32_t *position, int32_t limit, int32_t direction,
                                  int32_t *difference) {
    *difference = PLAYER_foldAngle(PLAYER_getAngleToCoord(passer, position) - direction);
    return *difference < limit;
}

// Opponents at offsets -40, 30 and 90 from base give plus 30 and minus -40. A side without
// opponents keeps its full 171, and an opponent exactly on base closes the plus side to 0.
void passeval_findGaps(const DISTANGLE *rivals, int32_t n, int32_t base, int32_t maxDist, int32_t *plus,
                       int32_t *minus) {
    *plus = PASSEVAL_MAXGAP;
    *minus = -PASSEVAL_MAXGAP;
    for (int32_t j = 0; j < n; ++j) {
        // An opponent at exactly maxDist is already ignored. A negative maxDist switches the
        // filter off, which passeval_evalPassToTarget relies on.
        if (maxDist >= 0 && rivals[j].dist >= maxDist) continue;
        const int32_t offset = TACTIC_fold(rivals[j].angle - base);
        if (offset >= 0) *plus = std::min(*plus, offset);
        else *minus = std::max(*minus, offset);
    }
}

// Uses the shared distance tables, so these must already hold this passer's distances and angles
// when it is called.
int32_t PASSEVAL_considerOptions(const PLAYER *passer, PASSOPTION *options, int32_t count) {
    return PASSEVAL_considerOptionsAngle(passer, options, count, mateDist, rivalDist);
}

// Each record's receiver must be set beforehand, since his slot picks the entry in mates. The
// other fields are overwritten, and a count of 0 touches nothing.
int32_t PASSEVAL_considerOptionsAngle(const PLAYER *passer, PASSOPTION *options, int32_t count,
                                      const DISTANGLE *mates, const DISTANGLE *rivals) {
    const int32_t *from = PLAYER_position(passer);
    for (int32_t i = 0; i < count; ++i) {
        PASSOPTION &o = options[i];
        const DISTANGLE &mate = mates[o.receiver->slot];
        int32_t plus = 0, minus = 0;
        // The extra 200 lets opponents standing a little beyond the receiver narrow the gap too.
        passeval_findGaps(rivals, opponentCount(passer), mate.angle, mate.dist + 200, &plus, &minus);
        o.gap = std::min(plus, -minus);
        // Half the sum of the two gaps points to the middle of the free angle. With plus 100 and
        // minus -60 the gap is 60, the shift 40, and the aim moves 20 toward the open side. With
        // plus 171 and minus -31 half the shift is 70, so the aim moves only 28.
        const int32_t shift = plus + minus;
        int32_t aim = mate.angle;
        if (std::abs(shift) / 2 < PASSEVAL_MAXSHIFT) aim += shift / 2;
        else aim += shift > 0 ? PASSEVAL_MAXSHIFT : -PASSEVAL_MAXSHIFT;
        aim = TACTIC_fold(aim);
        // The distance shrinks with the cosine of half the shift, here without the cap of 28 that
        // applies to the aim.
        const int32_t r = fixmul(mate.dist, intcos(std::abs(shift) / 2));
        int32_t target[3] = {0, 0, 0};
        addpolarcoordxz(from, r, aim, target);
        // Clamping comes before the measurements below, so run time and pass distance refer to the
        // point that is actually stored.
        PASSEVAL_keepInField(&target[0], &target[2], 200);
        o.targetX = target[0];
        o.targetZ = target[2];
        o.runTime = SPATIAL_getRunTime(o.receiver, target);
        o.opponent = SPATIAL_nearestOpponent(o.receiver);
        // Without a nearest opponent the distance is stored as 0, so a reader has to look at the
        // opponent pointer to tell this from contact.
        o.opponentDist = o.opponent ? PASSEVAL_playerDist(o.receiver, o.opponent) : 0;
        const int32_t rx = PLAYER_position(o.receiver)[0];
        o.touchlineDist = std::min(std::abs(rx - Field.halfWidth), std::abs(rx + Field.halfWidth));
        o.passDist = passeval_playerDistPoint(passer, target[0], target[2]);
        o.open = o.gap >= PASSEVAL_OPENGAP;
    }
    return count;
}

int32_t PASSEVAL_getRunTime(const PLAYER *player, const int32_t *point) {
    const int32_t *p = PLAYER_position(player);
    const int32_t speed = _ACTOR_getMaxNormSpeed__X(player->actor);
    // Returns before the division below can see a zero speed. passeval_checkPassToTarget takes the
    // larger of run and flight time, so this large value becomes the pass time.
    if (speed <= 0) return 0x7FFF;
    return fixeddiv(inthypot(point[0] - p[0], point[2] - p[2]), speed) >> 16;
}

// If the opponent needs 40 ticks and the pass 25, r is 15: with margin 10 the normal test succeeds
// and the inverted one fails. An r equal to the margin satisfies both. The sideline test is not
// inverted.
int32_t PASSEVAL_checkSafeReceive(const PLAYER *receiver, const int32_t *target, int32_t time, int32_t margin,
                                  int32_t invert) {
    if (!passeval_awayFromSidelines(target)) return 0;
    const PLAYER *opponent = player_closest_to(target, receiver->side->opponent, -1, nullptr);
    const int32_t r = SPATIAL_getRunTime(opponent, target) - time;
    return invert ? r <= margin : r >= margin;
}

// The first opponent found in the cone decides. With invert set, a blocked lane therefore succeeds
// and a free one fails, which is what the search for a bad pass wants.
int32_t PASSEVAL_checkSafeGroundPass(const PLAYER *passer, const PLAYER *, const int32_t *target, int32_t d,
                                     int32_t t, const DISTANGLE *rivals, int32_t invert) {
    const int32_t cone = PLAYER_foldAngle(intatan(8 * t, d));
    const int32_t direction = PLAYER_getAngleToCoord(passer, target);
    for (int32_t j = 0; j < opponentCount(passer); ++j)
        if (rivals[j].dist < d && PLAYER_foldAngle(rivals[j].angle - direction) < cone) return invert;
    return !invert;
}

// The time is the later of the receiver's arrival and the ball's: 600 units at speed 30 take 20
// ticks, but a receiver who needs 25 makes it 25. It is written before the tests, so it is set
// even for a refused target.
int32_t passeval_checkPassToTarget(const PLAYER *passer, const PLAYER *receiver, const int32_t *target, int32_t,
                                   int32_t speed, int32_t *time, int32_t invert) {
    const int32_t d = passeval_playerDistPoint(passer, target[0], target[2]);
    const int32_t t = std::max(PASSEVAL_getRunTime(receiver, target), d / std::max(speed, 1));
    *time = t;
    if (!PASSEVAL_checkSafeReceive(receiver, target, t, 10, invert)) return 0;
    // Only the lane test gets the halved time, for example 15 instead of 30; the receive test
    // above and the time returned keep the full value.
    const int32_t coneTime = OPTION_inAttackingThird(receiver, PLAYER_position(receiver)[2]) ? t / 2 : t;
    return PASSEVAL_checkSafeGroundPass(passer, receiver, target, d, coneTime, rivalDist, invert);
}
