// Fixed-point pose maths: key loading and blending, normalisation, head
// turns, mirroring and global matrices.
#include "cmn/src/mo/mopose.h"

#include "cmn/src/mo/mokeys.h"
#include "cmn/src/mo/moworld.h"
#include "cmn/src/util/intmath.h"
#include "core/mem.h"

// Every parent has a lower index than its child, so one ascending pass finds each parent's matrix
// finished. Keep that order when changing the table.
const int32_t MO_skelParent[MO_BONES] = {-1, 0, 1, 2, 3, 2, 5, 6, 7, 2, 9, 10, 11,
                                         0, 13, 14, 15, 16, 13, 18, 19, 20, 5, 9, 7, 11};
// Its own inverse: 5..8 swap with 9..12, 14..17 with 18..21, 22 with 23 and 24 with 25; the
// remaining bones map to themselves.
const int32_t MO_skelMirror[MO_BONES] = {0, 1, 2, 3, 4, 9, 10, 11, 12, 5, 6, 7, 8,
                                         13, 18, 19, 20, 21, 14, 15, 16, 17, 23, 22, 25, 24};

namespace {

struct FixedArith {
    typedef int32_t T;
    typedef int32_t F;
    static T mul(T a, T b) { return fixmul(a, b); }
    static T trans(int32_t a, int32_t b, F f) { return MOANIM_lerpKey(a, b, 11, f); }
    static T rot(int32_t a, int32_t b, F f) { return MOANIM_lerpKey(a, b, 2, f); }
};

// Cosine and sine of minus the angle for the root's position, ch and sh of half of it for its
// quaternion.
struct Turn {
    int32_t c, s, ch, sh;
};

Turn turnOf(int32_t angle) {
    Turn t;
    intsincos(-angle, &t.s, &t.c);
    // The shift rounds down, so an odd angle loses half a unit: angle 5 gives -5 >> 1 = -3.
    intsincos((-angle) >> 1, &t.sh, &t.ch);
    return t;
}

// Weight 0 gives p, 0x10000 gives q. The difference q - p has to fit 32 bits.
int32_t lerp(int32_t p, int32_t q, int32_t weight) { return p + fixmul(q - p, weight); }

int64_t sq(int32_t v) { return static_cast<int64_t>(v) * v; }

// q' = r x q for r = (rx, 0, rz, c) with one of rx, rz zero; components
// shifted right 8 before each product.
void turnHead(int32_t *q, int32_t sx, int32_t sz, int32_t c) {
    // Dropping 8 bits from each factor keeps the product in 32 bits and in 16.16: 0x10000 gives
    // 256, and 256 * 256 = 0x10000. The low 8 bits of each component are lost.
    auto m = [](int32_t a, int32_t b) { return (a >> 8) * (b >> 8); };
    const int32_t x = q[0], y = q[1], z = q[2], w = q[3];
    q[0] = m(c, x) + m(sx, w) - m(sz, y);
    q[1] = m(c, y) - m(sx, z) + m(sz, x);
    q[2] = m(c, z) + m(sx, y) + m(sz, w);
    q[3] = m(c, w) - m(sx, x) - m(sz, z);
}

// q' = (c qx + s qw, c qy - s qz, c qz + s qy, c qw - s qx), rounded products.
void twist(int32_t *q, int32_t s, int32_t c) {
    // The same turn about x as turnHead with sz = 0, but through fixmul, so the low bits are kept.
    const int32_t x = q[0], y = q[1], z = q[2], w = q[3];
    q[0] = fixmul(c, x) + fixmul(s, w);
    q[1] = fixmul(c, y) - fixmul(s, z);
    q[2] = fixmul(c, z) + fixmul(s, y);
    q[3] = fixmul(c, w) - fixmul(s, x);
}

// Spreads the twist over three chained bones. As half angles, a >> 3 turns by a/4 and a >> 2 by
// a/2: for a = 80 the bones turn by 20, 40 and 20, together 80.
void ankleTwist(MOPOSE_BUFFER *pose, int32_t a, int32_t first) {
    int32_t s8, c8, s4, c4;
    intsincos(a >> 3, &s8, &c8);
    intsincos(a >> 2, &s4, &c4);
    twist(pose->bone[first].q, s8, c8);
    twist(pose->bone[first + 1].q, s4, c4);
    int32_t *q = pose->bone[first + 2].q;
    const int32_t x = q[0], y = q[1], z = q[2], w = q[3];
    // This bone turns about its parent's y axis instead of x. All four components are also
    // negated, which leaves the rotation the same.
    q[0] = -fixmul(c8, x) - fixmul(s8, z);
    q[1] = -fixmul(c8, y) - fixmul(s8, w);
    q[2] = -fixmul(c8, z) + fixmul(s8, x);
    q[3] = -fixmul(c8, w) + fixmul(s8, y);
}

}  // namespace

void MOPOSE_loadFrameTween(MOPOSE_BUFFER *pose, const MOANIM *row, MOFRAME keyA, MOFRAME keyB, int32_t mirrored,
                           int32_t angle, int32_t fraction) {
    const Turn t = turnOf(angle);
    MOKEYS_decode<FixedArith>(
        row, keyA, keyB, mirrored, t.c, t.s, t.ch, t.sh, fraction,
        [&](int32_t b, const int32_t *v) { MEM_copy(pose->bone[b].t, v, 12); },
        [&](int32_t b, const int32_t *q) { MEM_copy(pose->bone[b].q, q, 16); });
}

// no
void MOPOSE_loadFrame(MOPOSE_BUFFER *pose, const MOANIM *row, MOFRAME key, int32_t mirrored, int32_t angle) {
    MOPOSE_loadFrameTween(pose, row, key, key, mirrored, angle, 0);
}

void MOPOSE_addFrameTween(MOPOSE_BUFFER *pose, const MOANIM *row, MOFRAME keyA, MOFRAME keyB, int32_t mirrored,
                          int32_t angle, int32_t fraction, int32_t weight) {
    // no
    const Turn t = turnOf(angle);
    MOKEYS_decode<FixedArith>(
        row, keyA, keyB, mirrored, t.c, t.s, t.ch, t.sh, fraction,
        [&](int32_t b, const int32_t *v) {
            for (int32_t k = 0; k < 3; k++) pose->bone[b].t[k] = lerp(pose->bone[b].t[k], v[k], weight);
        },
        [&](int32_t b, const int32_t *key) {
            // A local copy, because the sign matching below may negate it and the decoder hands
            // out const values.
            int32_t q[4] = {key[0], key[1], key[2], key[3]};
            // Has to come before the lerp, which would otherwise take the long way round or shrink
            // the quaternion toward zero.
            MOQUAT_qmatchPair(pose->bone[b].q, q);
            for (int32_t k = 0; k < 4; k++) pose->bone[b].q[k] = lerp(pose->bone[b].q[k], q[k], weight);
        });
}

void MOPOSE_addFrame(MOPOSE_BUFFER *pose, const MOANIM *row, MOFRAME key, int32_t mirrored, int32_t angle,
                     int32_t weight) {
    MOPOSE_addFrameTween(pose, row, key, key, mirrored, angle, 0, weight);
}

void MOQUAT_qmatchPair(const int32_t *a, int32_t *b) {
    int64_t diff = 0, sum = 0;
    for (int32_t k = 0; k < 4; k++) {
        // The shift trims the terms before squaring, and the squares are summed in 64 bits.
        diff += sq((a[k] - b[k]) >> 4);
        sum += sq((a[k] + b[k]) >> 4);
    }
    // A tie also negates. For a = (0,0,0,0x10000) and b = (0,0,0,-0x10000), diff is 8192 squared
    // and sum is 0, so b becomes equal to a.
    if (diff >= sum)
        for (int32_t k = 0; k < 4; k++) b[k] = -b[k];
}

// Normalises without a square root or division, by four rounds of a polynomial for 1/sqrt(n). An
// all-zero quaternion stays zero.
void MOPOSE_norm(MOPOSE_BUFFER *pose) {
    for (MOBONE &bone : pose->bone) {
        int64_t q[4];
        // Works with 14 fraction bits, where 16384 is 1.0.
        for (int32_t k = 0; k < 4; k++) q[k] = bone.q[k] >> 2;
        auto length = [&]() { return (q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]) >> 14; };
        int64_t n = length();
        for (int32_t step = 0; step < 4; step++) {
            // This is 1.875 - 1.25 n + 0.375 n², the expansion of 1/sqrt(n) around 1. At n = 16384
            // it gives 30720 - 20480 + 6144 = 16384, a factor of one; at n = 4096 (length 0.5) it
            // gives 25984, about 1.59. The factor is one again at n = 7/3 and larger beyond it, so
            // the squared length has to start below that.
            const int64_t k = 30720 - ((n * 20480) >> 14) + ((((n * n) >> 14) * 6144) >> 14);
            for (int64_t &c : q) c = (c * k) >> 14;
            n = length();
        }
        for (int32_t k = 0; k < 4; k++) bone.q[k] = static_cast<int32_t>(q[k] * 4);
    }
}

void MOPOSE_addHeadAngle(MOPOSE_BUFFER *pose, int32_t yaw) {
    int32_t s, c;
    // intsincos gets half of the wanted turn: for yaw 256, a quarter turn, -64 turns bone 2 by an
    // eighth and -128 below turns bone 4 by the full quarter.
    intsincos((-yaw) >> 2, &s, &c);
    turnHead(pose->bone[2].q, s, 0, c);
    intsincos((-yaw) >> 1, &s, &c);
    turnHead(pose->bone[4].q, s, 0, c);
}

void MOPOSE_addHeadTilt(MOPOSE_BUFFER *pose, int32_t tilt) {
    int32_t s, c;
    // One sine and cosine pair serves both bones, each turning by half the tilt.
    intsincos((-tilt) >> 2, &s, &c);
    turnHead(pose->bone[2].q, 0, s, c);
    turnHead(pose->bone[4].q, 0, s, c);
}

// May negate b's quaternion in place. The result is not normalised, and out's spare word is left
// alone; out may be a or b.
void MOSEG_blend(MOBONE *out, const MOBONE *a, MOBONE *b, int32_t weight) {
    for (int32_t k = 0; k < 3; k++) out->t[k] = lerp(a->t[k], b->t[k], weight);
    MOQUAT_qmatchPair(a->q, b->q);
    for (int32_t k = 0; k < 4; k++) out->q[k] = lerp(a->q[k], b->q[k], weight);
}

void MOPOSE_blend(MOPOSE_BUFFER *out, const MOPOSE_BUFFER *a, MOPOSE_BUFFER *b, int32_t weight) {
    for (int32_t i = 0; i < MO_BONES; i++) MOSEG_blend(&out->bone[i], &a->bone[i], &b->bone[i], weight);
    // The linear blend shortens quaternions, so unit length is restored once for the whole pose.
    MOPOSE_norm(out);
}

namespace {
// The joint's position: its offset turned by the parent's frame, from the
// parent's position.
void placeJoint(MOMATRIX *out, const MOMATRIX *parent, const MOBONE *bone) {
    int32_t t[3];
    transform(bone->t, parent->r, t);
    for (int32_t k = 0; k < 3; k++) out->t[k] = t[k] + parent->t[k];
}

// Identity rotation, so bone 0 lands at the given position plus its own translation.
MOMATRIX rootAt(const int32_t *p) { return {{0x10000, 0, 0, 0, 0x10000, 0, 0, 0, 0x10000}, {p[0], p[1], p[2]}}; }
}  // namespace

void segxformquat(MOMATRIX *out, const MOMATRIX *parent, const MOBONE *bone) {
    const int32_t x = bone->q[0], y = bone->q[1], z = bone->q[2], w = bone->q[3];
    // Every matrix term is a doubled product, so the 2 goes into the factor. The matrix is a pure
    // rotation only for a unit quaternion.
    auto p = [](int32_t a, int32_t b) { return fixmul(a, 2 * b); };
    const int32_t one = 0x10000;
    const int32_t local[9] = {
        one - p(y, y) - p(z, z), p(x, y) - p(w, z), p(x, z) + p(w, y),
        p(x, y) + p(w, z), one - p(x, x) - p(z, z), p(y, z) - p(w, x),
        p(x, z) - p(w, y), p(y, z) + p(w, x), one - p(x, x) - p(y, y),
    };
    placeJoint(out, parent, bone);
    // Points are row vectors, so the local rotation stands left of the parent's and applies first.
    transmult(local, parent->r, out->r);
}

void MOPOSE_toGlobal(MOMATRIX *out, const MOPOSE_BUFFER *pose, const int32_t *rootPosition) {
    const MOMATRIX root = rootAt(rootPosition);
    for (int32_t b = 0; b < MO_BONES; b++)
        segxformquat(&out[b], b == 0 ? &root : &out[MO_skelParent[b]], &pose->bone[b]);
}

void MOPOSE_toGlobalJoints(MOMATRIX *out, const MOPOSE_BUFFER *pose, const int32_t *rootPosition, uint32_t joints) {
    // The bones a wanted joint hangs from need their whole matrix; a wanted
    // joint that none hangs from needs only its position.
    uint32_t frames = 0;
    // The walk stops at a marked bone because its ancestors were marked with it. For joint 8 alone
    // it marks 7, 6, 5, 2, 1 and 0, so frames is 0xE7.
    for (int32_t b = 0; b < MO_BONES; b++)
        if (joints >> b & 1)
            for (int32_t p = MO_skelParent[b]; p >= 0 && !(frames >> p & 1); p = MO_skelParent[p]) frames |= 1u << p;
    const MOMATRIX root = rootAt(rootPosition);
    for (int32_t b = 0; b < MO_BONES; b++) {
        const MOMATRIX *parent = b == 0 ? &root : &out[MO_skelParent[b]];
        // Tested before joints: a wanted bone that others hang from needs its rotation too, and
        // segxformquat also writes the position.
        if (frames >> b & 1) {
            segxformquat(&out[b], parent, &pose->bone[b]);
        } else if (joints >> b & 1) {
            // Only t is written; the r of this entry keeps whatever it held.
            placeJoint(&out[b], parent, &pose->bone[b]);
        }
    }
}

// out must be another buffer than in: bone 5 is written to entry 9 before entry 9 is read.
void MOPOSE_mirror(MOPOSE_BUFFER *out, const MOPOSE_BUFFER *in) {
    for (int32_t b = 0; b < MO_BONES; b++) {
        const MOBONE &s = in->bone[b];
        MOBONE &d = out->bone[MO_skelMirror[b]];
        if (b == 0) {
            // The root mirrors across x and swaps quaternion components; the other bones flip z,
            // qx and qy. MOKEYS_decode uses the same rules for mirrored keys.
            const MOBONE r = {{-s.t[0], s.t[1], s.t[2]}, s.spare, {-s.q[2], s.q[3], -s.q[0], s.q[1]}};
            d = r;
        } else {
            const MOBONE r = {{s.t[0], s.t[1], -s.t[2]}, s.spare, {-s.q[0], -s.q[1], s.q[2], s.q[3]}};
            d = r;
        }
    }
}

void MOPOSE_scaleHeight(MOPOSE_BUFFER *pose, int32_t scale) {
    static const int32_t bones[] = {2, 6, 7, 8, 10, 11, 12, 15, 16, 17, 19, 20, 21};
    // Scaled in place, so a second call scales it again. Up to 0x10000 an extra factor of about
    // 1.03 applies: scale 1.0 gives 1.03.
    pose->bone[1].t[1] = fixmul(pose->bone[1].t[1], scale > 0x10000 ? scale : fixmul(scale, 0x107AE));
    // These lengths start from the pose in pMo, not from the argument, so repeated calls do not
    // add up.
    for (int32_t b : bones) pose->bone[b].t[0] = fixmul(pMo->pose.bone[b].t[0], scale);
}

void MOPOSE_addLeftAnkleTwist(MOPOSE_BUFFER *pose, int32_t a) { ankleTwist(pose, a, 14); }

// Bones 18 to 20 are the mirror partners of 14 to 16, hence the negated angle.
void MOPOSE_addRightAnkleTwist(MOPOSE_BUFFER *pose, int32_t a) { ankleTwist(pose, -a, 18); }
