// Decoding of a key pair's pose values into bone translations and rotations,
// shared by the fixed-point and float poses: interpolation, the turn of the
// root by the body's angle and the left/right mirror.  Arith supplies the
// number type, its product and the two key interpolations; c, s are the
// cosine and sine of minus the angle, ch, sh of half of it.
#pragma once
#include <cstdint>

#include "cmn/src/mo/moanim.h"
#include "cmn/src/mo/mopose.h"

template <class Arith, class OnTrans, class OnRot>
void MOKEYS_decode(const MOANIM *row, MOFRAME keyA, MOFRAME keyB, int32_t mirrored, typename Arith::T c,
                   typename Arith::T s, typename Arith::T ch, typename Arith::T sh, typename Arith::F fraction,
                   OnTrans onTrans, OnRot onRot) {
    using T = typename Arith::T;
    int32_t at = MOANIM_FRAMEPOSE;
    const uint32_t tmask = MOANIM_transMask(row), rmask = MOANIM_rotMask(row);
    for (int32_t b = 0; b < MO_BONES; b++) {
        if (!(tmask >> b & 1)) continue;
        T v[3];
        for (int32_t k = 0; k < 3; k++, at += 2)
            v[k] = Arith::trans(MOFRAME_read(keyA, at), MOFRAME_read(keyB, at), fraction);
        T out[3];
        if (b == 0) {
            const T x = mirrored ? -v[0] : v[0];
            out[0] = Arith::mul(x, c) - Arith::mul(v[2], s);
            out[1] = v[1];
            out[2] = Arith::mul(x, s) + Arith::mul(v[2], c);
        } else {
            out[0] = v[0], out[1] = v[1], out[2] = mirrored ? -v[2] : v[2];
        }
        onTrans(mirrored ? MO_skelMirror[b] : b, out);
    }
    for (int32_t b = 0; b < MO_BONES; b++) {
        if (!(rmask >> b & 1)) continue;
        T q[4];
        for (int32_t k = 0; k < 4; k++, at += 2)
            q[k] = Arith::rot(MOFRAME_read(keyA, at), MOFRAME_read(keyB, at), fraction);
        T out[4];
        if (b == 0) {
            if (mirrored) {
                const T m[4] = {-q[2], q[3], -q[0], q[1]};
                for (int32_t k = 0; k < 4; k++) q[k] = m[k];
            }
            out[0] = Arith::mul(q[0], ch) - Arith::mul(q[2], sh);
            out[1] = Arith::mul(q[3], sh) + Arith::mul(q[1], ch);
            out[2] = Arith::mul(q[2], ch) + Arith::mul(q[0], sh);
            out[3] = Arith::mul(q[3], ch) - Arith::mul(q[1], sh);
        } else if (mirrored) {
            out[0] = -q[0], out[1] = -q[1], out[2] = q[2], out[3] = q[3];
        } else {
            for (int32_t k = 0; k < 4; k++) out[k] = q[k];
        }
        onRot(mirrored ? MO_skelMirror[b] : b, out);
    }
}
