// 4x4 and 3x3 float matrices.
#include "core/matrix.h"

#include <cmath>

#include "core/pipe.h"

// Builds, combines and transposes float matrices held as flat row-major arrays, and applies them
// to points. Angles pass through one sine and cosine helper, then go into a whole matrix or into a
// helper that updates just the two columns or rows a rotation affects. Single points funnel into
// one four-component product, while arrays go to the point pipe. The pipe's settings are shared
// state, so the array functions save them, set their own and restore them.
const MATRIX3 identitymatrix3 = {{1, 0, 0, 0, 1, 0, 0, 0, 1}};
const MATRIX4 identitymatrix4 = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};

namespace {

// Radians in one turn: a quarter turn, 0.25, becomes about 1.5708.
constexpr float TWOPI = 6.28318530717958647692f;

inline void sincosturns(float turns, float *s, float *c) {
    float a = turns * TWOPI;
    *s = std::sin(a);
    *c = std::cos(a);
}

// The upper 3x3 of the rotation by turns about axis, rows of three floats
// placed stride floats apart.
void axisrotation(const COORD3 *axis, float turns, float *out, int stride) {
    COORD3 u;
    // The formula below holds for a unit axis only; any other length would scale and skew the
    // result.
    v3unit(axis, &u);
    float s, c;
    sincosturns(turns, &s, &c);
    float t = 1.0f - c;
    // With stride 4 the fourth float of each row is left unwritten, so a 4x4 caller must fill it
    // in.
    float *r0 = out, *r1 = out + stride, *r2 = out + 2 * stride;
    r0[0] = t * u.x * u.x + c;
    r0[1] = t * u.x * u.y + s * u.z;
    r0[2] = t * u.x * u.z - s * u.y;
    r1[0] = t * u.x * u.y - s * u.z;
    r1[1] = t * u.y * u.y + c;
    r1[2] = t * u.y * u.z + s * u.x;
    r2[0] = t * u.x * u.z + s * u.y;
    r2[1] = t * u.y * u.z - s * u.x;
    r2[2] = t * u.z * u.z + c;
}

}  // namespace

void MATRIX4_mult(const MATRIX4 *a, const MATRIX4 *b, MATRIX4 *out) {
    MATRIX4 tmp;
    // Each result element needs a whole row of a and column of b, so writing straight into either
    // would spoil later elements. The temporary is used only when out is one of them.
    MATRIX4 *dst = (out == a || out == b) ? &tmp : out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            (*dst)[r * 4 + c] = (*a)[r * 4] * (*b)[c] + (*a)[r * 4 + 1] * (*b)[4 + c] +
                                (*a)[r * 4 + 2] * (*b)[8 + c] + (*a)[r * 4 + 3] * (*b)[12 + c];
    if (dst != out) *out = tmp;
}

// out = in x R changes two columns i and j of every row:
//   out[i] = in[i] ci + in[j] cj,  out[j] = in[i] di + in[j] dj.
namespace {

void rotatecolumns(const MATRIX4 *in, MATRIX4 *out, int i, int j, float ci, float cj, float di, float dj) {
    // After this copy the work is in place, and the two columns not named by i and j are already
    // final.
    if (out != in) *out = *in;
    for (int r = 0; r < 16; r += 4) {
        // Both old values are read first, because the second result still needs the a that the
        // first one overwrites.
        float a = (*out)[r + i], b = (*out)[r + j];
        (*out)[r + i] = a * ci + b * cj;
        (*out)[r + j] = a * di + b * dj;
    }
}

}  // namespace

void MATRIX4_multxrot(const MATRIX4 *in, MATRIX4 *out, float turns) {
    float s, c;
    sincosturns(turns, &s, &c);
    // The coefficients are columns 1 and 2 of R: new column 1 is c times the old one minus s times
    // old column 2.
    rotatecolumns(in, out, 1, 2, c, -s, s, c);
}

void MATRIX4_multyrot(const MATRIX4 *in, MATRIX4 *out, float turns) {
    float s, c;
    sincosturns(turns, &s, &c);
    // The sines have the opposite signs to the x and z cases, as the y rotation has its -s in the
    // top row.
    rotatecolumns(in, out, 0, 2, c, s, -s, c);
}

void MATRIX4_multzrot(const MATRIX4 *in, MATRIX4 *out, float turns) {
    float s, c;
    sincosturns(turns, &s, &c);
    rotatecolumns(in, out, 0, 1, c, -s, s, c);
}

void MATRIX4_multxlate(const MATRIX4 *in, const COORD4 *t, MATRIX4 *out) {
    // Copied so that t may point into out, for example at its bottom row.
    const COORD4 d = *t;
    for (int r = 0; r < 16; r += 4) {
        // A row with weight 0 keeps its first three values, and one with weight 1 gains all of t.
        // From the identity, t = (5, 0, 0, 1) gives the bottom row (5, 0, 0, 1).
        float w = (*in)[r + 3];
        (*out)[r] = (*in)[r] + w * d.x;
        (*out)[r + 1] = (*in)[r + 1] + w * d.y;
        (*out)[r + 2] = (*in)[r + 2] + w * d.z;
        (*out)[r + 3] = w * d.w;
    }
}

void MATRIX4_multproj(const MATRIX4 *in, MATRIX4 *out, float a, float b) {
    for (int r = 0; r < 16; r += 4) {
        // Both are saved because columns 2 and 3 are each built from old values. With a = 2 and b
        // = 3, a row ending in 4, 1 ends in 11, 4.
        float z = (*in)[r + 2], w = (*in)[r + 3];
        (*out)[r] = (*in)[r];
        (*out)[r + 1] = (*in)[r + 1];
        (*out)[r + 2] = z * a + w * b;
        (*out)[r + 3] = z;
    }
}

void MATRIX4_multscale(const MATRIX4 *in, const COORD4 *s, MATRIX4 *out) {
    const COORD4 d = *s;
    for (int r = 0; r < 16; r += 4) {
        (*out)[r] = (*in)[r] * d.x;
        (*out)[r + 1] = (*in)[r + 1] * d.y;
        (*out)[r + 2] = (*in)[r + 2] * d.z;
        (*out)[r + 3] = (*in)[r + 3] * d.w;
    }
}

void MATRIX4_transpose(const MATRIX4 *in, MATRIX4 *out) {
    MATRIX4 tmp;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) tmp[c * 4 + r] = (*in)[r * 4 + c];
    *out = tmp;
}

void MATRIX4_vect3mult(const COORD3 *v, const MATRIX4 *m, COORD4 *out) {
    // The weight of 1 adds the matrix's bottom row, its translation, in full.
    COORD4 p = {v->x, v->y, v->z, 1.0f};
    MATRIX4_vect4mult(&p, m, out);
}

void MATRIX4_vect3mult3(const COORD3 *v, const MATRIX4 *m, COORD3 *out) {
    COORD4 p = {v->x, v->y, v->z, 1.0f};
    MATRIX4_vect4mult3(&p, m, out);
}

void MATRIX4_vect4mult(const COORD4 *v, const MATRIX4 *m, COORD4 *out) {
    const COORD4 p = *v;
    const MATRIX4 &a = *m;
    COORD4 r;
    r.x = p.x * a[0] + p.y * a[4] + p.z * a[8] + p.w * a[12];
    r.y = p.x * a[1] + p.y * a[5] + p.z * a[9] + p.w * a[13];
    r.z = p.x * a[2] + p.y * a[6] + p.z * a[10] + p.w * a[14];
    r.w = p.x * a[3] + p.y * a[7] + p.z * a[11] + p.w * a[15];
    *out = r;
}

void MATRIX4_vect4mult3(const COORD4 *v, const MATRIX4 *m, COORD3 *out) {
    // The product writes four floats and out has room for three, so it lands here first.
    COORD4 r;
    MATRIX4_vect4mult(v, m, &r);
    *out = {r.x, r.y, r.z};
}

void MATRIX4_axisrotate(const COORD3 *axis, MATRIX4 *out, float turns) {
    MATRIX4 r;
    // Fills elements 0-2, 4-6 and 8-10; the lines below complete the last column and row. There is
    // no shortcut for a zero angle here, so the axis is read even then.
    axisrotation(axis, turns, r.m, 4);
    r[3] = r[7] = r[11] = 0.0f;
    r[12] = r[13] = r[14] = 0.0f;
    r[15] = 1.0f;
    *out = r;
}

void m3mult(const MATRIX3 *a, const MATRIX3 *b, MATRIX3 *out) {
    MATRIX3 tmp;
    MATRIX3 *dst = (out == a || out == b) ? &tmp : out;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            (*dst)[r * 3 + c] =
                (*a)[r * 3] * (*b)[c] + (*a)[r * 3 + 1] * (*b)[3 + c] + (*a)[r * 3 + 2] * (*b)[6 + c];
    if (dst != out) *out = tmp;
}

void m3setxrot(MATRIX3 *m, float turns) {
    float s, c;
    sincosturns(turns, &s, &c);
    *m = {{1, 0, 0, 0, c, s, 0, -s, c}};
}

void m3setyrot(MATRIX3 *m, float turns) {
    float s, c;
    sincosturns(turns, &s, &c);
    *m = {{c, 0, -s, 0, 1, 0, s, 0, c}};
}

void m3setzrot(MATRIX3 *m, float turns) {
    float s, c;
    sincosturns(turns, &s, &c);
    *m = {{c, s, 0, -s, c, 0, 0, 0, 1}};
}

// out = R x in changes two rows i and j:
//   out row i = ci in row i + cj in row j,  out row j = di in row i + dj in row j.
namespace {

void rotaterows(const MATRIX3 *in, MATRIX3 *out, int i, int j, float ci, float cj, float di, float dj) {
    if (out != in) *out = *in;
    for (int c = 0; c < 3; ++c) {
        float a = (*out)[i * 3 + c], b = (*out)[j * 3 + c];
        (*out)[i * 3 + c] = ci * a + cj * b;
        (*out)[j * 3 + c] = di * a + dj * b;
    }
}

}  // namespace

void m3multxrot(const MATRIX3 *in, MATRIX3 *out, float turns) {
    float s, c;
    sincosturns(turns, &s, &c);
    // Multiplying on the left takes the coefficients from the rows of R, not its columns, so the
    // sines have the opposite signs to MATRIX4_multxrot.
    rotaterows(in, out, 1, 2, c, s, -s, c);
}

void m3multyrot(const MATRIX3 *in, MATRIX3 *out, float turns) {
    float s, c;
    sincosturns(turns, &s, &c);
    rotaterows(in, out, 0, 2, c, -s, s, c);
}

void m3multzrot(const MATRIX3 *in, MATRIX3 *out, float turns) {
    float s, c;
    sincosturns(turns, &s, &c);
    rotaterows(in, out, 0, 1, c, s, -s, c);
}

void m3axisrotate(const COORD3 *axis, MATRIX3 *out, float turns) {
    // An exact test: a tiny angle or a full turn of 1.0 still goes through the formula and needs a
    // usable axis.
    if (turns == 0.0f) {
        *out = identitymatrix3;
        return;
    }
    MATRIX3 r;
    axisrotation(axis, turns, r.m, 3);
    *out = r;
}

void m3scale(const MATRIX3 *in, const COORD3 *s, MATRIX3 *out) {
    const float k[3] = {s->x, s->y, s->z};
    // i / 3 is the row: with s = (2, 3, 4), elements 3 to 5 are multiplied by 3.
    for (int i = 0; i < 9; ++i) (*out)[i] = (*in)[i] * k[i / 3];
}

void m3transpose(const MATRIX3 *in, MATRIX3 *out) {
    MATRIX3 tmp;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) tmp[c * 3 + r] = (*in)[r * 3 + c];
    *out = tmp;
}

void m3xform(int32_t n, const COORD3 *in, const MATRIX3 *m, COORD3 *out) {
    // Each setter hands back the previous setting, which is kept for the restore after the run.
    const MATRIX3 *oldxform = rmpipexform(m);
    int32_t oldin = rmpipeinputsize(sizeof(COORD3));
    int32_t oldout = rmpipeoutputsize(sizeof(COORD3));
    rmpipe(RMP_XFORM, n, in, out);
    rmpipeoutputsize(oldout);
    rmpipeinputsize(oldin);
    rmpipexform(oldxform);
}

void m3xformxlatev(int32_t n, const COORD3 *in, const MATRIX3 *m, const COORD3 *t, void *out,
                   int32_t outStride) {
    const MATRIX3 *oldxform = rmpipexform(m);
    const COORD3 *oldxlate = rmpipexlate(t);
    int32_t oldin = rmpipeinputsize(sizeof(COORD3));
    // Only the output spacing is the caller's; the input is read as packed COORD3 values.
    int32_t oldout = rmpipeoutputsize(outStride);
    rmpipe(RMP_XFORM | RMP_XLATE, n, in, out);
    rmpipeoutputsize(oldout);
    rmpipeinputsize(oldin);
    rmpipexlate(oldxlate);
    rmpipexform(oldxform);
}
