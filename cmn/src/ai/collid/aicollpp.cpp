// Body collisions: the impact of two players and a ball's push on one
// (see aicollpp.h).
#include "cmn/src/ai/collid/aicollpp.h"

#include <cstdlib>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/attrib/attrib.h"
#include "cmn/src/ai/ptask/player/playergeom.h"
#include "cmn/src/anim/animseq.h"
#include "core/intmath.h"

namespace {

constexpr int32_t ONE = 0x10000;
// 48 units to the yard, divided by 0.9144 metres.
constexpr int32_t UNITS_PER_METRE = 0x347E51;  // 52.4934
constexpr int32_t TICKS_PER_SECOND = 60 * ONE;
constexpr int32_t IMMOVABLE = 256 * ONE;
// Limits for a squared change of velocity, one step under 144.0 and 9.0, so changes of 12 and 3
// metres a second already reach them.
constexpr int32_t FALL_DELTA = 0x8FFFFF, STUMBLE_DELTA = 0x8FFFF;
constexpr int32_t LYING = 16, REACH = 24, APART = 43;

// One unit a tick is 60 / 52.4934, about 1.14 metres a second.
int32_t toMetresPerSecond(int32_t v) { return fixeddiv(fixmul(v, TICKS_PER_SECOND), UNITS_PER_METRE); }
int32_t toUnitsPerTick(int32_t v) { return fixeddiv(fixmul(v, UNITS_PER_METRE), TICKS_PER_SECOND); }

int32_t truncated(float f) { return static_cast<int32_t>(f); }

bool lying(const PLAYER *p) { return _ACTOR_getChestHeight__X(p->actor) <= LYING; }

bool runningSequence(const PLAYER *p) {
    const ANIMSEQUENCE *s = p->actor->sequence;
    return s && s->type == 1;
}

// Widened before multiplying: a difference of 50000 squares to 2.5 billion, too much for 32 bits.
int64_t squared(int32_t d) { return static_cast<int64_t>(d) * d; }

// One player's side of the impact.
struct BODY {
    PLAYER *player;
    // 0 means no reaction, AICOLLPP_DERIVE means the force is worked out from the impact, and
    // another value is itself the force.
    int32_t mode;
    int32_t velocity[2];  // x, z in 16.16 metres a second
    int32_t rebound[2];
    int32_t force;
    int32_t angle;
    int32_t sector;
};

void measure(BODY &b) {
    const ACTOR *a = b.player->actor;
    b.velocity[0] = toMetresPerSecond(a->velX);
    b.velocity[1] = toMetresPerSecond(a->velZ);
}

void fallAngle(BODY &b) {
    b.angle = intatan(toUnitsPerTick(b.rebound[0]), toUnitsPerTick(b.rebound[1]));
    // Needs b.force to be set already, as only force 1 bends the angle. The sector below is taken
    // from the bent angle; the later spreading of the two angles changes b.angle alone.
    _AICOLLPP_adjustAngleForStumble(b.player, b.force, &b.angle);
    b.sector = GetDirectionHitFrom(b.player, b.angle);
}

int32_t react(BODY &b, const BODY &other, int32_t slide, int32_t *force) {
    if (b.mode == 0) return 0;
    const uint32_t flags = _AICOLLPP_getCollisionFlags(b.player, b.sector, b.force, other.player->actor->y);
    const int32_t fell = FallOrStumbleOnAngle(b.player, flags, b.angle, slide, other.player);
    // A player who kept his feet reports force 0, so the caller sees only forces that had an
    // effect.
    if (!fell && force) *force = 0;
    return fell;
}

}  // namespace

int32_t _AICOLLPP_willPlayersCollide(const PLAYER *p1, const PLAYER *p2) {
    const int32_t *a = p1->actor->pos, *b = p2->actor->pos;
    const int32_t dx = a[0] - b[0], dz = a[2] - b[2];
    // Overlap now is enough, whatever the movement: under 24 units on both axes.
    if (std::abs(dx) < REACH && std::abs(dz) < REACH) return 1;
    int32_t fa[3], fb[3];
    PLAYER_getFutureCoord(p1, 1, fa);
    PLAYER_getFutureCoord(p2, 1, fb);
    const int32_t fx = fa[0] - fb[0], fz = fa[2] - fb[2];
    // Players who are not closing in over the next tick do not collide. A gap of 30 shrinking to
    // 22 along one axis passes (484 < 900) and then counts, as 22 is under 24.
    if (squared(fx) + squared(fz) >= squared(dx) + squared(dz)) return 0;
    return std::abs(fx) < REACH && std::abs(fz) < REACH ? 1 : 0;
}

// One axis of an impact that returns 0.8 of the closing speed, with momentum kept apart from
// rounding. For equal masses, 5 against 0 becomes 0.5 and 4.5. The masses must not add up to 0.
void ComputeReboundVelocities(int32_t m1, int32_t m2, int32_t v1, int32_t v2, int32_t *r1, int32_t *r2) {
    const int32_t sum = m1 + m2;
    const int32_t keep1 = m1 - truncated(0.8f * static_cast<float>(m2));
    const int32_t keep2 = m2 - truncated(0.8f * static_cast<float>(m1));
    const int32_t give2 = truncated(1.8f * static_cast<float>(m2));
    const int32_t give1 = truncated(1.8f * static_cast<float>(m1));
    *r1 = fixeddiv(fixmul(keep1, v1) + fixmul(give2, v2), sum);
    *r2 = fixeddiv(fixmul(keep2, v2) + fixmul(give1, v1), sum);
}

int32_t _AICOLLPP_determineCollisionForce(int32_t mode, const int32_t *velocity, const int32_t *rebound) {
    if (mode != AICOLLPP_DERIVE) return mode;
    const int32_t dx = rebound[0] - velocity[0], dz = rebound[1] - velocity[1];
    const int32_t delta = fixmul(dx, dx) + fixmul(dz, dz);
    // A change of (2, 2) metres a second gives 8 and force 0, (3, 4) gives 25 and force 1, and
    // (12, 5) gives 169 and force 2.
    return delta > FALL_DELTA ? 2 : delta > STUMBLE_DELTA ? 1 : 0;
}

void AdjustLowCollisionVelocities(const int32_t *velocity, int32_t *rebound) {
    // The limit is in raw 16.16, about 0.015 metres a second. A player moving at least that fast
    // on either axis falls along his own movement; one practically standing gets the reversed
    // rebound.
    if (std::abs(velocity[0]) >= 1001 || std::abs(velocity[1]) >= 1001) {
        rebound[0] = velocity[0];
        rebound[1] = velocity[1];
        return;
    }
    rebound[0] = -rebound[0];
    rebound[1] = -rebound[1];
}

void _AICOLLPP_adjustAngleForStumble(const PLAYER *player, int32_t force, int32_t *angle) {
    if (force != 1 || GetPlayerElevation(player) >= 24) return;
    const ACTOR *a = player->actor;
    // Bending applies only when one axis reaches about 15 units a tick.
    if (std::abs(a->velX) <= 0xEFFFF && std::abs(a->velZ) <= 0xEFFFF) return;
    const int32_t move = _ACTOR_getMoveAngle__X(a);
    const int32_t rel = ACTOR_fold(*angle - move);
    // Keeps the stumble within 171 of the direction of movement: moving at 100, an angle of 300
    // becomes 271.
    if (rel >= 171) *angle = move + 171;
    else if (rel < -170) *angle = move - 171;
    *angle = ACTOR_fold(*angle);
}

void AdjustFallAngles(int32_t *angle1, int32_t *angle2) {
    const int32_t diff = ACTOR_fold(*angle2 - *angle1);
    const int32_t gap = std::abs(diff);
    if (gap >= APART) return;
    // Each angle gives up half of what is missing from 43, and the division may lose one. Angles
    // 100 and 110 become 84 and 126; equal angles part by 21 each.
    const int32_t move = (APART - gap) / 2;
    const int32_t away = diff >= 0 ? move : -move;
    *angle1 = ACTOR_fold(*angle1 - away);
    *angle2 = ACTOR_fold(*angle2 + away);
}

// Only the second angle turns, to exactly 43 from the first: 100 and 110 give 143, while equal
// angles of 100 give 57.
void AdjustSlideTackleFallAngles(int32_t angle1, int32_t *angle2) {
    const int32_t diff = ACTOR_fold(*angle2 - angle1);
    if (std::abs(diff) >= APART) return;
    *angle2 = ACTOR_fold(diff > 0 ? angle1 + APART : angle1 - APART);
}

int32_t AICOLLPP_makePlayersCollide(PLAYER *p1, PLAYER *p2, const int32_t *, const int32_t *, int32_t mode1,
                                    int32_t mode2, int32_t *force1, int32_t *force2, int32_t always, int32_t slide) {
    // Cleared first, so the early returns below report no force.
    if (force1) *force1 = 0;
    if (force2) *force2 = 0;
    // A player already lying takes mode 0: he does not react again and acts as the immovable mass.
    BODY a{p1, lying(p1) ? 0 : mode1, {}, {}, 0, 0, 0};
    BODY b{p2, lying(p2) ? 0 : mode2, {}, {}, 0, 0, 0};
    if (a.mode == 0 && b.mode == 0) return 0;
    if (!always && !_AICOLLPP_willPlayersCollide(p1, p2)) return 0;
    const int32_t m1 = a.mode ? AIATTRIB_getMass(p1) * ONE : IMMOVABLE;
    const int32_t m2 = b.mode ? AIATTRIB_getMass(p2) * ONE : IMMOVABLE;
    measure(a);
    measure(b);
    for (int32_t axis = 0; axis < 2; ++axis)
        ComputeReboundVelocities(m1, m2, a.velocity[axis], b.velocity[axis], &a.rebound[axis], &b.rebound[axis]);
    // The forces come from the true rebounds, so this must precede the slide branch, which
    // overwrites them.
    a.force = _AICOLLPP_determineCollisionForce(a.mode, a.velocity, a.rebound);
    b.force = _AICOLLPP_determineCollisionForce(b.mode, b.velocity, b.rebound);
    if (force1) *force1 = a.force;
    if (force2) *force2 = b.force;
    if (slide) {
        // In a slide p1 carries on with his own velocity, and only p2's rebound is reshaped.
        a.rebound[0] = a.velocity[0];
        a.rebound[1] = a.velocity[1];
        AdjustLowCollisionVelocities(b.velocity, b.rebound);
    }
    fallAngle(a);
    fallAngle(b);
    if (runningSequence(p1) && runningSequence(p2)) AdjustFallAngles(&a.angle, &b.angle);
    // Follows AdjustFallAngles because it measures from p1's final angle.
    if (slide) AdjustSlideTackleFallAngles(a.angle, &b.angle);
    const int32_t fell1 = react(a, b, slide, force1);
    // Called before the results are combined, so p2 reacts even when p1 has already fallen.
    const int32_t fell2 = react(b, a, slide, force2);
    return fell1 || fell2 ? 1 : 0;
}

int32_t AICOLLPP_applyForce(PLAYER *player, int32_t force, int32_t angle, int32_t height) {
    // On whole units this is the same limit as lying(): a chest at 16 or lower is not pushed.
    if (force == 0 || _ACTOR_getChestHeight__X(player->actor) < LYING + 1) return 0;
    const int32_t scale = force == 2 ? 3 * ONE : 2 * ONE;
    int32_t s, c;
    intsincos(angle, &s, &c);
    int32_t push[2] = {fixmul(s, scale), fixmul(c, scale)};
    // A low hit takes the legs away, so the body tips against the push.
    if (IsLowHit(player, height)) push[0] = -push[0], push[1] = -push[1];
    const ACTOR *a = player->actor;
    // The push adds to the player's own velocity, so a fast runner falls mostly along his run.
    int32_t fall = intatan(push[0] + a->velX, push[1] + a->velZ);
    _AICOLLPP_adjustAngleForStumble(player, force, &fall);
    const int32_t sector = GetDirectionHitFrom(player, fall);
    const uint32_t flags = _AICOLLPP_getCollisionFlags(player, sector, force, height);
    return FallOrStumbleOnAngle(player, flags, fall, 0, Team[0].roster[0]);
}
