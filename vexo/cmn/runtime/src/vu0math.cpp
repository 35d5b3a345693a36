/*
 * Carries out matrix, quaternion and sine operations on plain floats, handing the full product,
 * axis rotations and sine to platform/vu0. Matrices hold four floats per row with translation in
 * row 3, and vectors multiply from the left. The matrix routines worked out here gather their rows
 * in locals and write them through store at the end, so an output may also be an input. Angles are
 * given in turns, not radians.
 */
#include "vexo/include/cmn/vexo/vu0math.h"

#include <cmath>
#include <cstdint>

#include "platform/vu0/vu0.h"
#include "vexo/include/cmn/vexo/print.h"

// The program's call log, when one is linked in.
void CALLLOG_add(const char *format, ...) __attribute__((weak, format(printf, 1, 2)));

namespace VEXO {
namespace {
// The sine polynomial, the 4 x 4 product and the axis rotations are the
// vector unit's own (platform/vu0), shared with the unit's stand-in.
float sine(float t) { return VU0_sinTurns(t); }

// The rows of q's rotation, as four floats each (w = 0).
void rotationRows(const COORD4 &q, float rows[3][4]) {
    // q must have unit length; nothing here normalises it. For a quarter turn about z, z = w =
    // 0.7071 and row 0 becomes (0, 1, 0).
    float x = q.x, y = q.y, z = q.z, w = q.w;
    rows[0][0] = 1.0f - 2.0f * (y * y + z * z);
    rows[0][1] = 2.0f * (x * y + z * w);
    rows[0][2] = 2.0f * (x * z - y * w);
    rows[1][0] = 2.0f * (x * y - z * w);
    rows[1][1] = 1.0f - 2.0f * (x * x + z * z);
    rows[1][2] = 2.0f * (y * z + x * w);
    rows[2][0] = 2.0f * (x * z + y * w);
    rows[2][1] = 2.0f * (y * z - x * w);
    rows[2][2] = 1.0f - 2.0f * (x * x + y * y);
    for (int r = 0; r < 3; ++r) rows[r][3] = 0.0f;
}

// Builds one row of a product as a weighted sum of the first rows of b. Passing 3 terms leaves b's
// translation row out.
void rowCombination(const float *coefficients, int terms, const MATRIX4 &b, float out[4]) {
    for (int c = 0; c < 4; ++c) {
        float acc = coefficients[0] * b[c];
        for (int k = 1; k < terms; ++k) acc = acc + coefficients[k] * b[4 * k + c];
        out[c] = acc;
    }
}

void store(MATRIX4 &m, int firstRow, int rows, const float (*values)[4]) {
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 4; ++c) m[4 * (firstRow + r) + c] = values[r][c];
}

void axis(const COORD4 &q, int row, float out[3]) {
    float rows[3][4];
    rotationRows(q, rows);
    for (int c = 0; c < 3; ++c) out[c] = rows[row][c];
}

void setRotation(MATRIX4 &m, float t, int a, int b) { VU0_setRotation(m.m, t, a, b); }

float det3(const float m[3][3]) {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}
}  // namespace

void VU0_MATRIX4_mult(const MATRIX4 &a, const MATRIX4 &b, MATRIX4 &out) { VU0_mul44(a.m, b.m, out.m); }

// The result equals the transpose of b times a.
void VU0_MATRIX4_multb(const MATRIX4 &a, const MATRIX4 &b, MATRIX4 &out) {
    // Row i of the result = sum over k of a_ki times column k of b.
    float rows[4][4];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float acc = a[i] * b[4 * j];
            for (int k = 1; k < 4; ++k) acc = acc + a[4 * k + i] * b[4 * j + k];
            rows[i][j] = acc;
        }
    store(out, 0, 4, rows);
}

// Ignores a's fourth column and leaves row 3 of out untouched.
void VU0_MATRIX3x4_mult(const MATRIX4 &a, const MATRIX4 &b, MATRIX4 &out) {
    float rows[3][4];
    for (int i = 0; i < 3; ++i) rowCombination(&a[4 * i], 3, b, rows[i]);
    store(out, 0, 3, rows);
}

void VU0_MATRIX3x4_multtrans(const MATRIX4 &a, const MATRIX4 &b, MATRIX4 &out) {
    float rows[4][4];
    for (int i = 0; i < 4; ++i) rowCombination(&a[4 * i], 3, b, rows[i]);
    // Treats a's last column as (0, 0, 0, 1), so b's translation is added once, to row 3 alone.
    // Translations (1, 0, 0) and (0, 2, 0) combine to (1, 2, 0).
    for (int c = 0; c < 4; ++c) rows[3][c] = rows[3][c] + b[12 + c];
    store(out, 0, 4, rows);
}

void VU0_quattom4(const COORD4 &q, MATRIX4 &m) {
    float rows[4][4];
    rotationRows(q, rows);
    rows[3][0] = rows[3][1] = rows[3][2] = 0.0f;
    rows[3][3] = 1.0f;
    store(m, 0, 4, rows);
}

void VU0_SQTquattom4(const COORD4 &s, const COORD4 &q, const COORD4 &t, MATRIX4 &m) {
    float rows[4][4];
    rotationRows(q, rows);
    const float scale[3] = {s.x, s.y, s.z};
    // Scaling whole rows applies the scale before the rotation.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) rows[r][c] = rows[r][c] * scale[r];
    rows[3][0] = t.x;
    rows[3][1] = t.y;
    rows[3][2] = t.z;
    // t.w goes into the corner unchanged, so an ordinary affine matrix needs t.w = 1.
    rows[3][3] = t.w;
    store(m, 0, 4, rows);
}

// Expects a rotation without scale. A positive trace makes s greater than 1, so that branch needs
// no zero test.
void VU0_m4toquat(const MATRIX4 &m, COORD4 &q) {
    auto e = [&](int r, int c) { return m[4 * r + c]; };
    float tr = e(0, 0) + e(1, 1) + e(2, 2);
    if (tr > 0.0f) {
        float s = sqrtf(tr + 1.0f);
        q.w = 0.5f * s;
        float r = 0.5f / s;
        q.x = (e(1, 2) - e(2, 1)) * r;
        q.y = (e(2, 0) - e(0, 2)) * r;
        q.z = (e(0, 1) - e(1, 0)) * r;
        return;
    }
    int i = e(0, 0) < e(1, 1) ? 1 : 0;
    // A half turn about z has diagonal (-1, -1, 1): index 2 wins, s = 2, q.z = 1 and r = 0.25.
    if (e(i, i) < e(2, 2)) i = 2;
    float s, r;
    switch (i) {
    case 0:
        s = sqrtf(e(0, 0) - e(1, 1) - e(2, 2) + 1.0f);
        r = s == 0.0f ? 0.0f : 0.5f / s;
        q.x = 0.5f * s;
        q.w = (e(1, 2) - e(2, 1)) * r;
        q.y = (e(0, 1) + e(1, 0)) * r;
        q.z = (e(0, 2) + e(2, 0)) * r;
        break;
    case 1:
        s = sqrtf(e(1, 1) - e(2, 2) - e(0, 0) + 1.0f);
        r = s == 0.0f ? 0.0f : 0.5f / s;
        q.y = 0.5f * s;
        q.w = (e(2, 0) - e(0, 2)) * r;
        q.x = (e(0, 1) + e(1, 0)) * r;
        q.z = (e(1, 2) + e(2, 1)) * r;
        break;
    default:
        s = sqrtf(e(2, 2) - e(0, 0) - e(1, 1) + 1.0f);
        r = s == 0.0f ? 0.0f : 0.5f / s;
        q.z = 0.5f * s;
        q.w = (e(0, 1) - e(1, 0)) * r;
        q.x = (e(0, 2) + e(2, 0)) * r;
        q.y = (e(1, 2) + e(2, 1)) * r;
        break;
    }
}

// Blends linearly and normalises, so the path is that of a slerp but the speed along it is not
// constant.
void VU0_fastqslerp(const COORD4 &q0, const COORD4 &q1, COORD4 &out, float t) {
    const float a[4] = {q0.x, q0.y, q0.z, q0.w}, b[4] = {q1.x, q1.y, q1.z, q1.w};
    float minus = 0.0f, plus = 0.0f;
    for (int i = 0; i < 4; ++i) {
        float dm = b[i] - a[i], dp = b[i] + a[i];
        minus = minus + dm * dm;
        plus = plus + dp * dp;
    }
    // Equals -4 times the dot product of the inputs. Above zero they lie in opposite halves, and
    // subtracting q0 takes the shorter way round.
    float d = minus - plus;
    float u = 1.0f - t;
    float r[4];
    for (int i = 0; i < 4; ++i) r[i] = d > 0.0f ? t * b[i] - u * a[i] : t * b[i] + u * a[i];
    float dot = r[0] * r[0] + r[1] * r[1] + r[2] * r[2] + r[3] * r[3];
    // For unit inputs and t from 0 to 1 the squared length is at least 0.5, so the root is not
    // near zero.
    float k = 1.0f / sqrtf(dot);
    out = COORD4{r[0] * k, r[1] * k, r[2] * k, r[3] * k};
}

void VU0_ExtractXAxis3FromQuat(const COORD4 &q, COORD3 &out) { axis(q, 0, &out.x); }
void VU0_ExtractYAxis3FromQuat(const COORD4 &q, COORD3 &out) { axis(q, 1, &out.x); }
void VU0_ExtractZAxis3FromQuat(const COORD4 &q, COORD3 &out) { axis(q, 2, &out.x); }
void VU0_ExtractXAxis4FromQuat(const COORD4 &q, COORD4 &out) {
    axis(q, 0, &out.x);
    // axis fills just x, y and z, so w is set separately.
    out.w = 1.0f;
}
void VU0_ExtractYAxis4FromQuat(const COORD4 &q, COORD4 &out) {
    axis(q, 1, &out.x);
    out.w = 1.0f;
}
void VU0_ExtractZAxis4FromQuat(const COORD4 &q, COORD4 &out) {
    axis(q, 2, &out.x);
    out.w = 1.0f;
}

float VU0_Sin(float t) { return sine(t); }
// Cosine is sine a quarter turn ahead: t = 0 evaluates sine at 0.25, which is 1.
float VU0_Cos(float t) { return sine(t + 0.25f); }

void VU0_MATRIX4setxrot(MATRIX4 &m, float t) { setRotation(m, t, 1, 2); }
void VU0_MATRIX4setyrot(MATRIX4 &m, float t) { setRotation(m, t, 2, 0); }
void VU0_MATRIX4setzrot(MATRIX4 &m, float t) { setRotation(m, t, 0, 1); }

// Takes the x member as the scalar part, unlike the routines above. The quaternion difference
// gives four equations for three unknowns; one is dropped and Cramer's rule is applied to the
// rest.
void VU0_quatstoangvel(COORD3 &out, COORD4 &q0, COORD4 &q1, float dt) {
    const float p[4] = {q0.x, q0.y, q0.z, q0.w}, q[4] = {q1.x, q1.y, q1.z, q1.w};
    float a = q[0], v1 = q[1], v2 = q[2], v3 = q[3];
    // q1 (0, w) = (-v.w, a w + v x w): one row of coefficients of w per component.
    const float rows[4][3] = {{-v1, -v2, -v3}, {a, -v3, v2}, {v3, a, -v1}, {-v2, v1, a}};
    // Drops the row where q0 is largest in magnitude, a tie keeping the lower index. When q0 and
    // q1 are close, this keeps q[dropped], a divisor below, away from zero.
    int dropped = 0;
    for (int i = 1; i < 4; ++i)
        if (fabsf(p[i]) > fabsf(p[dropped])) dropped = i;
    float m[3][3], rhs[3];
    for (int i = 0, row = 0; i < 4; ++i) {
        if (i == dropped) continue;
        for (int c = 0; c < 3; ++c) m[row][c] = rows[i][c];
        // The factor 2 undoes the half in the quaternion derivative; dt is divided out later and
        // must not be zero.
        rhs[row++] = (q[i] - p[i]) * 2.0f;
    }
    // The exact determinant is +-q1[i] |q1|^2, alternating in sign with the
    // dropped index; dividing by q1[i] alone scales w by |q1|^2.
    float sign = dropped & 1 ? 1.0f : -1.0f;
    float divisor = dt * q[dropped];
    float w[3];
    for (int k = 0; k < 3; ++k) {
        float n[3][3];
        // Cramer's rule: column k gives way to the right-hand side.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) n[r][c] = c == k ? rhs[r] : m[r][c];
        w[k] = sign * det3(n) / divisor;
    }
    out = COORD3{w[0], w[1], w[2]};
}

float squ(float x) { return x * x; }
float cub(float x) { return (x * x) * x; }

void VU0_UploadMicrocode(const void *chain, bool waitBefore, bool waitAfter) {
    // The low four address bits must be clear: 0x1010 passes, 0x1008 does not.
    if (!chain || (reinterpret_cast<uintptr_t>(chain) & 15)) {
        PrintMessage(0, "VU0_UploadMicrocode: the chain %p is not a 16-byte aligned DMA chain.\n", chain);
        return;
    }
    // A weak function that is not linked in has a null address, so it is tested before the call.
    if (CALLLOG_add) CALLLOG_add("VU0_UploadMicrocode %p %d %d", chain, waitBefore, waitAfter);
}
}  // namespace VEXO
