// Body contacts: the people near an actor and the pushes that keep bodies
// apart (a pair turned about its midpoint, a crowd pushed outward), with the
// limit on how far one push may move a body.
#include <cmath>

#include <emmintrin.h>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/mathematics/planar.h"
#include "cmn/src/mo/mostate.h"
#include "cmn/src/util/intmath.h"
#include "core/intmath.h"

namespace {

constexpr int32_t RADIUS = 40;

int32_t now() { return ACTOR_callbacks.timer ? ACTOR_callbacks.timer() : 0; }

// Puts the actor at the 16.16 point (x and z), motion state too.
void placeAt(ACTOR *actor, const int32_t *p) {
    actor->fixedX = p[0];
    actor->fixedZ = p[2];
    actor->x = ACTOR_round(p[0]);
    actor->y = ACTOR_round(actor->fixedY);
    actor->z = ACTOR_round(p[2]);
    if (actor->mostate) MOSTATE_setPosition(actor->mostate, actor->fixedPos);
}

// The actor at the point, the step limited while its counter runs.
void pushTo(ACTOR *actor, int32_t *p) {
    p[1] = actor->fixedY;
    if (actor->collisionLimitTicks) _ACTOR_LimitCollisionMotion(actor->fixedPos, p);
    placeAt(actor, p);
}

void moveDest(ACTOR *actor, int32_t dx, int32_t dz) {
    actor->primaryDest[0] += dx;
    actor->primaryDest[2] += dz;
}

void resolvePair(ACTOR *actor, ACTOR *other, int32_t dist) {
    const int32_t d = dist >> 16;
    const int32_t a = intatan(other->fixedX - actor->fixedX, other->fixedZ - actor->fixedZ);
    const int32_t rel = intatan(actor->velX - other->velX, actor->velZ - other->velZ);
    const float s = ACTOR_fold(rel - a) < 0 ? 1.0f : -1.0f;
    // Destinations closer than the radius are spread to it; two on one
    // point have no direction to spread along and stay.
    int32_t qx = 0, qz = 0;
    const int32_t ex = other->primaryDest[0] - actor->primaryDest[0], ez = other->primaryDest[2] - actor->primaryDest[2];
    const int64_t e2 = static_cast<int64_t>(ex) * ex + static_cast<int64_t>(ez) * ez;
    if (e2 < RADIUS * RADIUS && e2 > 0) {
        const float r = static_cast<float>(isqrt(static_cast<uint32_t>(e2)));
        if (r > 0.0f) {
            qx = static_cast<int32_t>(40.0f / r * static_cast<float>(ex) - static_cast<float>(ex));
            qz = static_cast<int32_t>(40.0f / r * static_cast<float>(ez) - static_cast<float>(ez));
        }
    }
    if (actor->avoidCollisions && other->avoidCollisions) {
        int32_t m[3];
        MATH_midpoint(m, actor->fixedPos, other->fixedPos);
        const int32_t k = static_cast<int32_t>(s * 20.371832f * static_cast<float>(RADIUS - d) / 40.0f);
        int32_t mine[3], theirs[3];
        addpolarcoordxz(m, 20 << 16, a + k + 512, mine);
        addpolarcoordxz(m, 20 << 16, a + k, theirs);
        pushTo(actor, mine);
        pushTo(other, theirs);
        moveDest(actor, -(qx >> 1), -(qz >> 1));
        moveDest(other, qx >> 1, qz >> 1);
        return;
    }
    const int32_t k = static_cast<int32_t>(s * 10.185916f * static_cast<float>(RADIUS - d) / 40.0f);
    int32_t p[3];
    if (other->avoidCollisions) {
        addpolarcoordxz(actor->fixedPos, RADIUS << 16, a + k, p);
        pushTo(other, p);
        moveDest(other, qx, qz);
    } else {
        addpolarcoordxz(other->fixedPos, RADIUS << 16, a + k + 512, p);
        pushTo(actor, p);
        moveDest(actor, -qx, -qz);
    }
}

void resolveCrowd(ACTOR *actor, ACTOR *const *list, const int32_t *dist, int32_t n) {
    int32_t push[2] = {0, 0};
    for (int32_t j = 0; j < n; j++) {
        // A neighbour on the very point gives no direction to push along.
        if (dist[j] == 0) continue;
        float w = static_cast<float>(RADIUS - (dist[j] >> 16)) / (static_cast<float>(dist[j]) / 65536.0f);
        if (list[j]->avoidCollisions) w *= 0.5f;
        push[0] += static_cast<int32_t>(w * static_cast<float>(actor->fixedX - list[j]->fixedX));
        push[1] += static_cast<int32_t>(w * static_cast<float>(actor->fixedZ - list[j]->fixedZ));
    }
    int32_t p[3] = {actor->fixedX + push[0], actor->fixedY, actor->fixedZ + push[1]};
    pushTo(actor, p);
}

// A radius search under way: the actor searched around, the radius squared
// and the lists filled so far.
struct NEARBY {
    ACTOR *actor;
    int64_t r2;
    ACTOR **outActors;
    int32_t *outDistances;
    int32_t n;
};

// Adds other when its whole-unit offset is within the radius by squares.
// Out of line: nearly every search comes here for the actor itself only.
[[gnu::noinline]] void addIfNear(NEARBY &nb, ACTOR *other) {
    const int32_t fx = other->fixedX - nb.actor->fixedX, fz = other->fixedZ - nb.actor->fixedZ;
    const int32_t dx = fx >> 16, dz = fz >> 16;
    if (static_cast<int64_t>(dx) * dx + static_cast<int64_t>(dz) * dz >= nb.r2 || nb.n >= ACTOR_PEOPLE) return;
    nb.outActors[nb.n] = other;
    nb.outDistances[nb.n] = fixedsqrt(fixmul(fx, fx) + fixmul(fz, fz));
    nb.n++;
}

// Whether all eleven slots hold a player: three overlapping loads of four.
bool allFilled(PLAYER *const *roster) {
    static_assert(TEAM_PLAYERS == 11);
    const __m128i none = _mm_setzero_si128();
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(roster));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(roster + 4));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i *>(roster + 7));
    const __m128i empty =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi32(a, none), _mm_cmpeq_epi32(b, none)), _mm_cmpeq_epi32(c, none));
    return _mm_movemask_epi8(empty) == 0;
}

// The sides' players in roster order, then the referee, within the radius
// of the actor; with AXIS, the offsets are first tested on each axis
// against the range low .. low + span.
template <bool AXIS>
int32_t peopleInRadius(ACTOR *actor, int32_t radius, uint32_t low, uint32_t span, ACTOR **outActors,
                       int32_t *outDistances) {
    NEARBY nb{actor, static_cast<int64_t>(radius) * radius, outActors, outDistances, 0};
    // The offset less low, in one subtraction (the sums wrap alike).
    const uint32_t lowX = static_cast<uint32_t>(actor->fixedX) + low, lowZ = static_cast<uint32_t>(actor->fixedZ) + low;
    auto consider = [&](ACTOR *other) {
        if (!other) return;
        if (AXIS && static_cast<uint32_t>(other->fixedX) - lowX >= span) return;
        if (AXIS && static_cast<uint32_t>(other->fixedZ) - lowZ >= span) return;
        if (other != actor) addIfNear(nb, other);
    };
    auto slot = [&](const PLAYER *p) {
        if (p) consider(p->actor);
    };
    for (const TEAM &t : Team) {
        const uint32_t count = t.playerCount < uint32_t{TEAM_PLAYERS} ? t.playerCount : uint32_t{TEAM_PLAYERS};
        if (count == TEAM_PLAYERS && allFilled(t.roster)) {
            // A full side with a player in every slot, the usual case:
            // eleven slots at fixed offsets, none to test for a player.
#pragma GCC unroll 11
            for (uint32_t i = 0; i < TEAM_PLAYERS; ++i) consider(t.roster[i]->actor);
        } else if (count == TEAM_PLAYERS) {
#pragma GCC unroll 11
            for (uint32_t i = 0; i < TEAM_PLAYERS; ++i) slot(t.roster[i]);
        } else {
            for (uint32_t i = 0; i < count; ++i) slot(t.roster[i]);
        }
    }
    consider(&MEM_Actors[ACTOR_REFEREE]);
    return nb.n;
}

}  // namespace

int32_t GetActorsInRadius(ACTOR *actor, int32_t radius, ACTOR **outActors, int32_t *outDistances) {
    // For a radius of whole units below 2^15 the test on one axis,
    // -radius < (f >> 16) < radius, is one unsigned compare on the 16.16
    // offset f itself; other radii (negative, or past the axis range) skip it.
    if (radius >= 0 && radius < 0x8000) {
        const uint32_t low = static_cast<uint32_t>(1 - radius) << 16;
        const uint32_t span = radius > 0 ? static_cast<uint32_t>(2 * radius - 1) << 16 : 0;
        return peopleInRadius<true>(actor, radius, low, span, outActors, outDistances);
    }
    return peopleInRadius<false>(actor, radius, 0, 0, outActors, outDistances);
}

void _ACTOR_LimitCollisionMotion(const int32_t *from, int32_t *to) {
    const int32_t dx = to[0] - from[0], dz = to[2] - from[2];
    const float fx = static_cast<float>(dx), fz = static_cast<float>(dz);
    const int32_t L = static_cast<int32_t>(std::sqrt(fx * fx + fz * fz));
    if (L <= 0x50000) return;
    to[0] = from[0] + static_cast<int32_t>(static_cast<int64_t>(dx) * 327680 / L);
    to[2] = from[2] + static_cast<int32_t>(static_cast<int64_t>(dz) * 327680 / L);
}

void _ACTOR_resolveContacts(ACTOR *actor) {
    ACTOR *list[ACTOR_PEOPLE];
    int32_t dist[ACTOR_PEOPLE];
    const int32_t n = GetActorsInRadius(actor, RADIUS, list, dist);
    const int32_t tick = now();
    actor->collisionCheckTime = tick;
    actor->nearbyCount = static_cast<uint8_t>(n);
    if (actor->collisionLimitTicks) actor->collisionLimitTicks--;
    if (n == 1) {
        ACTOR *other = list[0];
        if (other->collisionCheckTime == tick && other->nearbyCount == 1 &&
            (actor->avoidCollisions || other->avoidCollisions)) {
            resolvePair(actor, other, dist[0]);
            return;
        }
    }
    if (n >= 2) {
        if (actor->avoidCollisions) resolveCrowd(actor, list, dist, n);
        return;
    }
    actor->collisionLimitTicks = 0;
}
