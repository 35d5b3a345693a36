// The path-warp curve and the actor's warped root motion (see pathwarp.h).
#include "cmn/src/actor/pathwarp.h"

#include <cmath>
#include <initializer_list>

#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/mo/mostate.h"

namespace {

constexpr float TWOPI = 6.28318530717958647692f;

// The record keeps the path function as a void pointer, so it must be cast back to the exact type
// PATHWARP_init took it in.
PATHWARPFN fn(const PATHWARP *w) { return reinterpret_cast<PATHWARPFN>(w->path); }

// A caller with no use for the facing passes null; the path function then writes to a local and
// need not test the pointer.
void point(const PATHWARP *w, float t, float *out, int32_t *facing) {
    int32_t f = 0;
    fn(w)(out, w->data, facing ? facing : &f, t);
}

// Tests the sampled path's ends, not the control points, so moving control[3] does not change the
// answer.
bool degenerate(const PATHWARP *w) { return w->start[0] == w->end[0] && w->start[2] == w->end[2]; }

float length(float dx, float dz) { return std::sqrt(dx * dx + dz * dz); }
// Zero is +z and a quarter turn is +x: (1, 0) gives 0.25. A zero vector gives 0.
float direction(float dx, float dz) { return std::atan2(dx, dz) / TWOPI; }

void addpolar(const float *from, float dist, float turns, float *out) {
    out[0] = from[0] + dist * std::sin(TWOPI * turns);
    out[2] = from[2] + dist * std::cos(TWOPI * turns);
}

void lerp(const float *a, const float *b, float s, float *out) {
    for (int k = 0; k < 3; k++) out[k] = a[k] + (b[k] - a[k]) * s;
}

void bezier4(const PATHWARP *w, float t, float *out) {
    const float u = 1.0f - t;
    const float k0 = u * u * u, k1 = 3.0f * t * u * u, k2 = 3.0f * t * t * u, k3 = t * t * t;
    for (int k : {0, 2}) out[k] = k0 * w->control[0][k] + k1 * w->control[1][k] + k2 * w->control[2][k] + k3 * w->control[3][k];
    out[1] = 0.0f;
}

// The derivative of bezier4. At t 0 the weights are -3, 3, 0, 0, so the curve leaves along the
// first leg.
void bezier4Tangent(const PATHWARP *w, float t, float *out) {
    const float u = 1.0f - t;
    const float k0 = -3.0f * u * u, k1 = (3.0f * u - 6.0f * t) * u, k2 = (6.0f * u - 3.0f * t) * t, k3 = 3.0f * t * t;
    for (int k : {0, 2}) out[k] = k0 * w->control[0][k] + k1 * w->control[1][k] + k2 * w->control[2][k] + k3 * w->control[3][k];
    out[1] = 0.0f;
}

// The nearest point to p on the segment a-b and its parameter (clamped);
// s is left alone when a and b coincide.
void nearestPointOnLine(float *out, const float *a, const float *b, const float *p, float *s) {
    const float dx = b[0] - a[0], dz = b[2] - a[2], l2 = dx * dx + dz * dz;
    if (l2 == 0.0f) {
        for (int k = 0; k < 3; k++) out[k] = a[k];
        return;
    }
    float v = ((p[0] - a[0]) * dx + (p[2] - a[2]) * dz) / l2;
    // A path point past either end keeps its overshoot as offset: on a chord 300 long, a point at
    // 330 gives 1.1, is held at 1 and lies 30 from the nearest point.
    v = v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v;
    lerp(a, b, v, out);
    *s = v;
}

}  // namespace

// Calls the path at once for both ends, so data must be ready here; only the pointer is kept, so
// it must also outlive the warp.
void PATHWARP_init(PATHWARP *w, PATHWARPFN path, void *data) {
    w->path = reinterpret_cast<void *>(path);
    w->data = data;
    point(w, 0.0f, w->start, nullptr);
    point(w, 1.0f, w->end, nullptr);
    lerp(w->start, w->end, 0.0f, w->control[0]);
    lerp(w->start, w->end, 1.0f / 3.0f, w->control[1]);
    lerp(w->start, w->end, 2.0f / 3.0f, w->control[2]);
    lerp(w->start, w->end, 1.0f, w->control[3]);
}

void PATHWARP_setStartAngle(PATHWARP *w, float turns) {
    w->startAngle = turns;
    for (int k = 0; k < 3; k++) w->control[0][k] = w->start[k];
    float third[3];
    lerp(w->start, w->end, 1.0f / 3.0f, third);
    addpolar(w->control[0], length(third[0] - w->start[0], third[2] - w->start[2]), turns, w->control[1]);
}

// Both handles are laid out again at a third of the present distance from c[0] to c[3], which also
// fits them to an end point moved beforehand.
void PATHWARP_setEndAngle(PATHWARP *w, float turns) {
    float(&c)[4][3] = w->control;
    w->endAngle = turns;
    // Must be read before c[1] goes back onto the chord below, or the start direction would be
    // lost.
    w->startAngle = direction(c[1][0] - c[0][0], c[1][2] - c[0][2]);
    lerp(c[0], c[3], 1.0f / 3.0f, c[1]);
    lerp(c[0], c[3], 2.0f / 3.0f, c[2]);
    // The negative length puts c[2] behind the end, so the curve arrives heading along turns: end
    // (0, 300), length 100 and 0.25 turns give (-100, 300).
    addpolar(c[3], -length(c[3][0] - c[2][0], c[3][2] - c[2][2]), turns, c[2]);
    addpolar(c[0], length(c[1][0] - c[0][0], c[1][2] - c[0][2]), w->startAngle, c[1]);
}

float PATHWARP_getTangentAngle(const PATHWARP *w, float t) {
    if (degenerate(w)) return 0.0f;
    float d[3];
    bezier4Tangent(w, t, d);
    return direction(d[0], d[2]);
}

void PATHWARP_getWarppedPoint(float *out, PATHWARP *w, int32_t *outFacing, float t) {
    float p[3];
    point(w, t, p, outFacing);
    if (degenerate(w)) {
        for (int k = 0; k < 3; k++) out[k] = p[k];
        return;
    }
    float n[3], s = 0.0f, b[3];
    nearestPointOnLine(n, w->start, w->end, p, &s);
    bezier4(w, s, b);
    // How far the curve has turned from the chord; the sway turns by the same amount. With the
    // chord along +z and a tangent of 0.25, a sway toward +x (0.25) comes out at 0.5, toward -z.
    const float rotation = PATHWARP_getTangentAngle(w, t) - direction(w->end[0] - w->start[0], w->end[2] - w->start[2]);
    const float r = length(p[0] - n[0], p[2] - n[2]), phi = direction(p[0] - n[0], p[2] - n[2]);
    addpolar(b, r, rotation + phi, out);
    out[1] = 0.0f;
}

void _ACTOR_setupPathWarp__X(ACTOR *actor, PATHWARPFN path, int32_t startAngle, int32_t endAngle, void *data,
                             int32_t facingBlendTicks, float startTime, float endTime) {
    PATHWARP *w = &actor->pathWarp;
    for (int32_t &o : w->origin) o = 0;
    w->active = 1;
    // The order matters: init lays the straight curve, the start angle bends its first leg, and
    // the end angle reads that leg back.
    PATHWARP_init(w, path, data);
    PATHWARP_setStartAngle(w, static_cast<float>(ACTOR_fold(startAngle)) / 1024.0f);
    PATHWARP_setEndAngle(w, static_cast<float>(ACTOR_fold(endAngle)) / 1024.0f);
    w->facingBlendTicks = facingBlendTicks;
    w->startTime = startTime;
    w->endTime = endTime;
    w->t = 0.0f;
}

void _ACTOR_setPathWarpEndAngle__X(ACTOR *actor, int32_t angle) {
    PATHWARP_setEndAngle(&actor->pathWarp, static_cast<float>(angle) / 1024.0f);
}

// Moves only the last control point. The handles keep their places until PATHWARP_setEndAngle runs
// again, and the chord used for the sway remains the path's own.
void _ACTOR_setPathWarpEndPos__X(ACTOR *actor, const int32_t *pos) {
    actor->pathWarp.control[3][0] = static_cast<float>(pos[0]);
    actor->pathWarp.control[3][2] = static_cast<float>(pos[2]);
}

int32_t _ACTOR_getPathWarpEndFaceAngle(ACTOR *actor) {
    PATHWARP *w = &actor->pathWarp;
    if (!w->active) return actor->facing;
    float p[3];
    int32_t facing = 0;
    point(w, 1.0f, p, &facing);
    return facing + ANIMSEQUENCE_trunc(PATHWARP_getTangentAngle(w, 1.0f) * 1024.0f);
}

void _ACTOR_advancePathWarp(ACTOR *actor, int32_t ticks) {
    PATHWARP *w = &actor->pathWarp;
    MOSTATE *m = actor->mostate;
    const float duration = w->endTime - w->startTime;
    // A warp from time 10 to 30 gains 0.05 a tick.
    w->t += static_cast<float>(ticks) / duration;
    // Written as a negation so that a NaN from a zero duration also ends at 1.
    if (!(w->t < 1.0f)) w->t = 1.0f;
    float q[3];
    int32_t offset = 0;
    PATHWARP_getWarppedPoint(q, w, &offset, w->t);
    int32_t pos[3];
    // Read first so that the height in pos[1] survives; only x and z are replaced, in 16.16.
    MOSTATE_getPositionFast(m, pos);
    pos[0] = ANIMSEQUENCE_trunc(q[0] * 65536.0f) + w->origin[0];
    pos[2] = ANIMSEQUENCE_trunc(q[2] * 65536.0f) + w->origin[2];
    MOSTATE_setPosition(m, pos);
    // The animation's facing at the state's time now: the stored one is
    // refreshed only when the state is asked for its facing, which after an
    // advance leaves it a tick behind, and on an entry just started the
    // last animation's (a turn handing over to a run put him half round).
    const int32_t animFacing = MOSTATE_getFacing(m) - MOSTATE_getAngle(m);
    // The angle is what must be added to the animation's own facing to reach the curve's direction
    // plus the path's facing.
    const int32_t target =
        ACTOR_fold(ANIMSEQUENCE_trunc(PATHWARP_getTangentAngle(w, w->t) * 1024.0f) + offset - animFacing);
    const float b = static_cast<float>(w->facingBlendTicks) / duration;
    // No blend time takes the target at once, and keeps the division by b below from a zero.
    if (b == 0.0f) {
        MOSTATE_setAngle(m, target);
    } else if (w->t >= b) {
        const int32_t now = MOSTATE_getAngle(m);
        MOSTATE_setAngle(m, ACTOR_fold(now + ANIMSEQUENCE_trunc(static_cast<float>(ACTOR_fold(target - now)) * (w->t - b) / b)));
    }
    // The exact comparison holds because the clamp above stores 1.0f itself.
    if (w->t == 1.0f) w->active = 0;
}
