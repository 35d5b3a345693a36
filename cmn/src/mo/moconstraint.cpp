// Constraint bones of the arms: shoulders aimed from the upper and lower arm,
// wrists turned about x after the forearm.  Float arithmetic on the fixed
// pose (values read times 1/65536, written back times 65536, truncated).
#include <cmath>

#include "cmn/src/mo/mopose.h"
#include "core/matrix.h"
#include "core/rotation.h"
#include "core/vector.h"

namespace {

COORD4 quatOf(const MOBONE &b) {
    return COORD4{b.q[0] / 65536.0f, b.q[1] / 65536.0f, b.q[2] / 65536.0f, b.q[3] / 65536.0f};
}

void store(MOBONE &c, const COORD3 &t, const COORD4 &q) {
    const float tv[3] = {t.x, t.y, t.z}, qv[4] = {q.x, q.y, q.z, q.w};
    for (int32_t k = 0; k < 3; k++) c.t[k] = static_cast<int32_t>(tv[k] * 65536.0f);
    for (int32_t k = 0; k < 4; k++) c.q[k] = static_cast<int32_t>(qv[k] * 65536.0f);
}

// p x M for a 3x3 rotation M and translation t.
COORD3 apply(const COORD3 &p, const MATRIX3 &m, const COORD3 &t) {
    return COORD3{p.x * m[0] + p.y * m[3] + p.z * m[6] + t.x, p.x * m[1] + p.y * m[4] + p.z * m[7] + t.y,
                  p.x * m[2] + p.y * m[5] + p.z * m[8] + t.z};
}

COORD3 unit(COORD3 v) {
    const float n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return n > 0 ? COORD3{v.x / n, v.y / n, v.z / n} : COORD3{0, 0, 0};
}

// Rotation by angle about axis; without an axis (parallel directions) the
// identity.
COORD4 quatFromAxisAngle(COORD3 axis, float angle) {
    axis = unit(axis);
    if (axis.x == 0 && axis.y == 0 && axis.z == 0) return COORD4{0, 0, 0, 1};
    const float s = std::sin(angle / 2);
    return COORD4{axis.x * s, axis.y * s, axis.z * s, std::cos(angle / 2)};
}

void calcShoulderBone(const MOPOSE_BUFFER *in, MOPOSE_BUFFER *out, int32_t a, int32_t b, int32_t c, COORD3 offset) {
    const COORD3 reach = {12.869731f, 0, 0}, none = {0, 0, 0};
    MATRIX3 ma, mb;
    const COORD4 qa = quatOf(in->bone[a]), qb = quatOf(in->bone[b]);
    quattom3(&qa, &ma);
    quattom3(&qb, &mb);
    const COORD3 tb = {in->bone[b].t[0] / 65536.0f, in->bone[b].t[1] / 65536.0f, in->bone[b].t[2] / 65536.0f};
    const COORD3 p1 = apply(offset, ma, none), p2 = apply(apply(reach, mb, tb), ma, none), p0 = apply(none, ma, none);
    const COORD3 u = unit({p2.x - p1.x, p2.y - p1.y, p2.z - p1.z}), v = unit({p1.x - p0.x, p1.y - p0.y, p1.z - p0.z});
    float dot = v.x * u.x + v.y * u.y + v.z * u.z;
    dot = dot > 1 ? 1 : dot < -1 ? -1 : dot;
    const COORD3 axis = {u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
    store(out->bone[c], offset, quatFromAxisAngle(axis, std::acos(dot)));
}

void calcWristBone(const MOPOSE_BUFFER *in, MOPOSE_BUFFER *out, int32_t b, int32_t c) {
    const COORD4 q = quatOf(in->bone[b]);
    float rx, ry, rz;
    quattoxyzrot(&q, &rx, &ry, &rz);
    // The x angle comes in turns; half of it is taken as the half angle in
    // radians.
    const float h = rx / 2;
    store(out->bone[c], COORD3{5.6938f, 0, 0}, COORD4{-std::sin(h), 0, 0, -std::cos(h)});
}

}  // namespace

void MOPOSE_calcConstraintBones(const MOPOSE_BUFFER *in, MOPOSE_BUFFER *out) {
    *out = *in;
    calcShoulderBone(in, out, 5, 6, 22, COORD3{3.3134429f, 0.1144570f, -0.1063230f});
    calcShoulderBone(in, out, 9, 10, 23, COORD3{3.3581800f, 0.1057420f, 0.0784350f});
    calcWristBone(in, out, 8, 24);
    calcWristBone(in, out, 12, 25);
}
