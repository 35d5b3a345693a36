// Float poses: the twin of the fixed-point pose maths.
#include "cmn/src/mo/mofloat.h"

#include <cmath>

#include "cmn/src/mo/mokeys.h"
#include "cmn/src/mo/moworld.h"

namespace {

struct FloatArith {
    typedef float T;
    typedef float F;
    static T mul(T a, T b) { return a * b; }
    // Key translations count 1/32 units: a = 32, b = 64, f = 0.5 gives 48 * 0.03125 = 1.5.
    static T trans(int32_t a, int32_t b, F f) { return (static_cast<float>(a) + static_cast<float>(b - a) * f) * 0.03125f; }
    // Key rotations are scaled so that 16384 is 1.0.
    static T rot(int32_t a, int32_t b, F f) {
        return (static_cast<float>(a) + static_cast<float>(b - a) * f) * (1.0f / 16384.0f);
    }
};

float dot4(const float *a, const float *b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3]; }

void scaleBy(float *q, float k) {
    for (int32_t i = 0; i < 4; i++) q[i] *= k;
}

// q' = r x q for r = (sx, 0, sz, c).
void turnHead(float *q, float sx, float sz, float c) {
    // The old components are copied first because each output needs all or most of them.
    const float x = q[0], y = q[1], z = q[2], w = q[3];
    q[0] = c * x + sx * w - sz * y;
    q[1] = c * y - sx * z + sz * x;
    q[2] = c * z + sx * y + sz * w;
    q[3] = c * w - sx * x - sz * z;
}

template <class OnTrans, class OnRot>
void decode(const MOANIM *row, MOFRAME keyA, MOFRAME keyB, int32_t mirrored, float angle, float fraction,
            OnTrans onTrans, OnRot onRot) {
    // The root's position turns by the whole angle; its quaternion takes the half angle, as a
    // quaternion holds half the turn it makes.
    MOKEYS_decode<FloatArith>(row, keyA, keyB, mirrored, std::cos(-angle), std::sin(-angle), std::cos(-angle / 2),
                              std::sin(-angle / 2), fraction, onTrans, onRot);
}

}  // namespace

// Overwrites t and q of the bones in the row's masks. Other bones, and scale and one of every
// bone, keep their values.
void MOFLOAT_loadFrameTween(MOFLOAT_BUFFER *pose, const MOANIM *row, MOFRAME keyA, MOFRAME keyB, int32_t mirrored,
                            float angle, float fraction) {
    decode(
        row, keyA, keyB, mirrored, angle, fraction,
        [&](int32_t b, const float *v) {
            for (int32_t k = 0; k < 3; k++) pose->bone[b].t[k] = v[k];
        },
        [&](int32_t b, const float *q) {
            for (int32_t k = 0; k < 4; k++) pose->bone[b].q[k] = q[k];
        });
}

// Moves t and q toward the key by weight without restoring unit length, so MOFLOAT_norm has to
// follow the last add.
void MOFLOAT_addFrameTween(MOFLOAT_BUFFER *pose, const MOANIM *row, MOFRAME keyA, MOFRAME keyB, int32_t mirrored,
                           float angle, float fraction, float weight) {
    decode(
        row, keyA, keyB, mirrored, angle, fraction,
        [&](int32_t b, const float *v) {
            for (int32_t k = 0; k < 3; k++) pose->bone[b].t[k] += (v[k] - pose->bone[b].t[k]) * weight;
        },
        [&](int32_t b, const float *key) {
            float *p = pose->bone[b].q;
            float q[4] = {key[0], key[1], key[2], key[3]}, d[4], s[4];
            for (int32_t k = 0; k < 4; k++) d[k] = p[k] - q[k], s[k] = p[k] + q[k];
            // q and -q are the same rotation, so the nearer of the two is blended. For p =
            // (0,0,0,1) and q = (0,0,0,-1), d gives 4 and s gives 0: q is negated and the blend
            // does not pass through zero.
            if (dot4(d, d) >= dot4(s, s)) scaleBy(q, -1);
            for (int32_t k = 0; k < 4; k++) p[k] += (q[k] - p[k]) * weight;
        });
}

// Needs quaternions of non-zero length, since the reciprocal is taken unconditionally.
void MOFLOAT_norm(MOFLOAT_BUFFER *pose) {
    for (MOFLOATBONE &b : pose->bone) scaleBy(b.q, 1.0f / std::sqrt(dot4(b.q, b.q)));
}

// The sines take half angles: a/4 turns bone 2 by half the yaw, a/2 turns bone 4 by all of it,
// both about x.
void MOFLOAT_addHeadAngle(MOFLOAT_BUFFER *pose, float yaw) {
    const float a = -yaw;
    turnHead(pose->bone[2].q, std::sin(a / 4), 0, std::cos(a / 4));
    turnHead(pose->bone[4].q, std::sin(a / 2), 0, std::cos(a / 2));
}

// Each of the two bones turns by half the tilt, here about z.
void MOFLOAT_addHeadTilt(MOFLOAT_BUFFER *pose, float tilt) {
    const float a = -tilt;
    turnHead(pose->bone[2].q, 0, std::sin(a / 4), std::cos(a / 4));
    turnHead(pose->bone[4].q, 0, std::sin(a / 4), std::cos(a / 4));
}

// Weight 0 gives a, 1 gives b. The signs of b's quaternions may change, which is why b is not
// const. out may be a or b, as each component is read before it is written.
void MOFLOAT_blend(MOFLOAT_BUFFER *out, const MOFLOAT_BUFFER *a, MOFLOAT_BUFFER *b, float weight) {
    for (int32_t i = 0; i < MO_BONES; i++) {
        const MOFLOATBONE &p = a->bone[i];
        MOFLOATBONE &q = b->bone[i];
        MOFLOATBONE &o = out->bone[i];
        for (int32_t k = 0; k < 3; k++) o.t[k] = p.t[k] + (q.t[k] - p.t[k]) * weight;
        float d[4], s[4];
        for (int32_t k = 0; k < 4; k++) d[k] = p.q[k] - q.q[k], s[k] = p.q[k] + q.q[k];
        if (dot4(s, s) <= dot4(d, d)) scaleBy(q.q, -1);
        for (int32_t k = 0; k < 4; k++) o.q[k] = p.q[k] + (q.q[k] - p.q[k]) * weight;
        scaleBy(o.q, 1.0f / std::sqrt(dot4(o.q, o.q)));
    }
}

void MOFLOAT_resetPose(MOFLOAT_BUFFER *pose) {
    for (MOFLOATBONE &b : pose->bone) b = MOFLOATBONE{{1, 1, 1, 1}, {0, 0, 0, 1}, {0, 0, 0}, 1};
    const MOANIM *bind = MO_locateAnim("AAAAAA");
    if (!MOANIM_isLoaded(bind)) return;
    MOFRAME f0 = MOANIM_locateFrame0(bind);
    // Both keys are the same frame, so the fraction has no effect; bones the frame lacks stay at
    // identity.
    MOFLOAT_loadFrameTween(pose, bind, f0, f0, 0, 0, 0);
}

// The cast cuts toward zero: 0.5 becomes 32768. The spare word is not written.
void MOFLOAT_convertToFixed(const MOFLOAT_BUFFER *in, MOPOSE_BUFFER *out) {
    for (int32_t i = 0; i < MO_BONES; i++) {
        for (int32_t k = 0; k < 3; k++) out->bone[i].t[k] = static_cast<int32_t>(in->bone[i].t[k] * 65536.0f);
        for (int32_t k = 0; k < 4; k++) out->bone[i].q[k] = static_cast<int32_t>(in->bone[i].q[k] * 65536.0f);
    }
}

void MOFLOAT_convertToFloat(const MOPOSE_BUFFER *in, MOFLOAT_BUFFER *out) {
    for (int32_t i = 0; i < MO_BONES; i++) {
        for (int32_t k = 0; k < 3; k++) out->bone[i].t[k] = static_cast<float>(in->bone[i].t[k]) / 65535.0f;
        for (int32_t k = 0; k < 4; k++) out->bone[i].q[k] = static_cast<float>(in->bone[i].q[k]) / 65535.0f;
    }
}

// Points into the shared world object: all callers get the same pose and do not own it.
MOFLOAT_BUFFER *MOFLOAT_getDefaultFloatPose() { return &pMo->floatPose; }

void MOFLOAT_diff() {}
