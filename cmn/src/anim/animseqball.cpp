// Where the ball is during a sequence: at the place a contact or waypoint
// tag gives, carried back into the animation's own frame, else on the
// animation's ball track.
#include "cmn/src/anim/animseqquery.h"
#include "core/intmath.h"

namespace {

// Works out the ball's place at a moment of a sequence. The height and position queries turn their
// time into a sequence tick, pick the animation playing then, scale to that animation's own ticks
// and call ANIMSEQUENCE_getBall. That function prefers contact and waypoint tags and falls back on
// the motion's ball track, giving 16.16 coordinates which the callers round to whole units. Ground
// vectors are whole-unit x and z pairs, and height travels separately.
struct VEC {
    int32_t x, z;  // world units
};

VEC polar(int32_t dist, int32_t angle) {
    return {static_cast<int32_t>((static_cast<int64_t>(dist) * intsin(angle)) >> 16),
            static_cast<int32_t>((static_cast<int64_t>(dist) * intcos(angle)) >> 16)};
}

int32_t facingAt(const ANIMSEQUENCE_ANIM &a, int32_t motion, int32_t mirrored) {
    // Motion time is in 1/256 tick; an animation that is not loaded counts as facing 0.
    return MOANIM_isLoaded(a.anim) ? MOANIM_getFacingInterpolate(a.anim, motion, mirrored) : 0;
}

// The sequence's root displacement between two ticks as an integer vector.
VEC travelled(const ANIMSEQUENCE *seq, int32_t from, int32_t to, int32_t mirrored) {
    float d, turns;
    ANIMSEQUENCE_getSequenceTimeDistAngle(seq, from, to, 0, 0, mirrored, 0x10000, &d, &turns);
    int32_t dist, angle;
    ANIMSEQUENCE_floatToIntDistAngle(&dist, &angle, d, turns);
    return polar(dist, angle);
}

void rebuild(VEC v, int32_t turn, VEC base, int32_t height, int32_t *out) {
    // Turns v by going through length and angle, then adds base. The results are whole units
    // shifted to 16.16, so a height of 30 becomes 0x1E0000.
    const VEC r = polar(inthypot(v.x, v.z), intatan(v.x, v.z) + turn);
    out[0] = static_cast<int32_t>(static_cast<uint32_t>(base.x + r.x) << 16);
    out[1] = static_cast<int32_t>(static_cast<uint32_t>(height) << 16);
    out[2] = static_cast<int32_t>(static_cast<uint32_t>(base.z + r.z) << 16);
}

}  // namespace

void ANIMSEQUENCE_getBall(const ANIMSEQUENCE *seq, const ANIMSEQUENCE_ANIM *anim, int32_t i, int32_t animTick,
                          int32_t animMirrored, int32_t mirrored, int32_t *out) {
    const ANIMSEQUENCE_ANIM &a = *anim;
    // Undoes the caller's scaling, with a half added to recover what truncation lost. With offset
    // 5 and rate 1.5, tick 16 became 11 * 1.5 = 16; here 16 / 1.5 + 0.5 gives 11, and 11 + 5 is 16
    // again.
    const int32_t localTick = ANIMSEQUENCE_trunc(static_cast<float>(animTick) / a.rate + 0.5f);
    const ANIMSEQUENCE_TAG *anchor = nullptr, *next = nullptr, *contact1 = nullptr;
    // A contact tag on this very tick ends the search. Otherwise anchor ends as the last waypoint
    // already reached and next as the first one still ahead, which relies on waypoints being
    // stored in tick order.
    for (int32_t k = 0; k < seq->tagCount; k++) {
        const ANIMSEQUENCE_TAG *t = seq->tags[k];
        if (t->id == TAG_CONTACT && t->kind == 2 && t->tick == localTick + a.offset) {
            anchor = t;
            break;
        }
        if (t->id == TAG_CONTACT && t->kind == 1 && t->tick == localTick + a.offset) {
            contact1 = t;
            break;
        }
        if (t->id == TAG_BALLWAYPOINT) {
            if (t->tick > animTick + a.offset) {
                next = t;
                break;
            }
            anchor = t;
        }
    }
    const ANIMSEQUENCE_TAG *at = anchor ? anchor : contact1;
    if (at && !next) {
        // The ball relative to the body at the tag's tick, less the body's
        // travel since the animation's motion time 0.
        const VEC A = polar(at->h[1], mirrored ? -at->h[0] : at->h[0]);
        VEC B = travelled(seq, 0, at->tick, mirrored);
        const int32_t sinceStart = ANIMSEQUENCE_trunc(static_cast<float>(animTick) / a.rate);
        // The body's facing at the tag less what the animation itself has turned so far, used to
        // bring the vectors into the animation's frame.
        const int32_t r = ANIMSEQUENCE_getSequenceRelFacingAngle(seq, at->tick, mirrored) -
                          (facingAt(a, animTick * 256, animMirrored) - facingAt(a, 0, animMirrored));
        float d, turns;
        ANIMSEQUENCE_getRawAnimationTimeDistAngle(seq, i, 0, sinceStart, 0, 0, mirrored, 0x10000, &d, &turns);
        int32_t dist, angle;
        ANIMSEQUENCE_floatToIntDistAngle(&dist, &angle, d, turns);
        const VEC back = polar(dist, angle + r);
        B.x -= back.x, B.z -= back.z;
        // Stays at the origin when the motion is not loaded.
        int32_t root[3] = {0, 0, 0};
        if (MOANIM_isLoaded(a.anim)) MOANIM_getPosition(a.anim, 0, animMirrored, 0x10000, root);
        rebuild({A.x - B.x, A.z - B.z}, -r + facingAt(a, 0, animMirrored), {root[0] >> 16, root[2] >> 16}, at->h[2], out);
        return;
    }
    // Between two waypoints the ball is put at the coming one, less the root's travel up to the
    // animation's start; nothing is interpolated. Ahead of the first waypoint there is no anchor,
    // and the ball track is used.
    if (anchor && next) {
        const VEC W = polar(next->h[1], next->h[0]);
        const VEC S = travelled(seq, 0, a.offset + a.first, 0);
        rebuild({W.x - S.x, W.z - S.z}, 0, {0, 0}, next->h[2], out);
        return;
    }
    out[0] = out[1] = out[2] = 0;
    if (MOANIM_isLoaded(a.anim)) MOANIM_getBall(a.anim, animTick * 256, animMirrored, out);
}

int32_t ANIMSEQUENCE_calcBallHeight(const ANIMSEQUENCE *seq, int32_t t) {
    const int32_t T = ANIMSEQUENCE_getSequenceTimeFromQuery(seq, t);
    if (T < 0 || seq->animCount == 0) return -1;
    // Before the first animation's start there is none to evaluate: the
    // first one stands in.
    const int32_t i = ANIMSEQUENCE_getAnimationAtTime(seq, T);
    const ANIMSEQUENCE_ANIM &a = seq->anims[i];
    int32_t ball[3];
    ANIMSEQUENCE_getBall(seq, &a, i, ANIMSEQUENCE_trunc(static_cast<float>(T - a.offset) * a.rate),
                         a.flags & ANIMSEQ_MIRRORED ? 1 : 0, 0, ball);
    // Rounds to the nearest unit, then takes off 8: 30.5 rounds to 31 and gives 23. A real height
    // can therefore also be -1.
    return ((ball[1] + 0x8000) >> 16) - 8;
}

int32_t ANIMSEQUENCE_getBallHeight(const ANIMSEQUENCE *seq, int32_t t, int32_t clampAtZero) {
    // The height at contact was stored at load, so it needs no new evaluation.
    const int32_t h =
        t == ANIMSEQ_QCONTACT || t == seq->contactTick ? seq->contactHeight : ANIMSEQUENCE_calcBallHeight(seq, t);
    return clampAtZero && h < 0 ? 0 : h;
}

void ANIMSEQUENCE_getBallPosition(int32_t *out, const ANIMSEQUENCE *seq, int32_t t, int32_t mirrored) {
    out[0] = out[1] = out[2] = 0;
    const int32_t T = ANIMSEQUENCE_getSequenceTimeFromQuery(seq, t);
    if (T < 0 || seq->animCount == 0) return;
    const int32_t i = ANIMSEQUENCE_getAnimationAtTime(seq, T);
    const ANIMSEQUENCE_ANIM &a = seq->anims[i];
    // Mirroring a sequence whose animation is already mirrored cancels out, and the motion is read
    // unmirrored.
    const int32_t m = (mirrored ? 1 : 0) ^ (a.flags & ANIMSEQ_MIRRORED ? 1 : 0);
    int32_t ball[3];
    ANIMSEQUENCE_getBall(seq, &a, i, ANIMSEQUENCE_trunc(static_cast<float>(T - a.offset) * a.rate), m, mirrored, ball);
    const int32_t h = ((ball[1] + 0x8000) >> 16) - 8;
    out[0] = static_cast<int16_t>((ball[0] + 0x8000) >> 16);
    out[1] = h < 0 ? 0 : h;
    out[2] = (ball[2] + 0x8000) >> 16;
}
