// Transform builders and compositions.
#include "vexo/include/cmn/vexo/transform.h"

#include <cmath>

#include "vexo/include/cmn/vexo/vu0math.h"

namespace VEXO {
namespace {
// Degrees to radians: one unit in the last place above the float nearest
// to pi / 180.
constexpr float DEGREES = 0.017453294f;

// Writes only the upper 3x3; row 3 and column 3 keep their contents, which ReplaceRotate depends
// on.
void identity3x3(Transform &t) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) t.at(r, c) = r == c ? 1.0f : 0.0f;
}

// The upper 3x3; a zero angle or a zero axis gives no turn.
void rotation3x3(Transform &t, float radians, float ax, float ay, float az) {
    if (radians == 0.0f) return identity3x3(t);
    // The axis may have any length, since it is normalised here. The zero test has to come before
    // the divisions.
    float length = sqrtf(ax * ax + ay * ay + az * az);
    if (length == 0.0f) return identity3x3(t);
    float x = ax / length, y = ay / length, z = az / length;
    float s = sinf(radians), c = cosf(radians), u = 1.0f - c;
    // Rows are the images of the axes, for row vectors. A turn of 90 degrees about z has s = 1, c
    // near 0 and u near 1, so row 0 is about (0, 1, 0): x turns towards y.
    const float rows[3][3] = {{u * x * x + c, u * x * y + s * z, u * x * z - s * y},
                              {u * x * y - s * z, u * y * y + c, u * y * z + s * x},
                              {u * x * z + s * y, u * y * z - s * x, u * z * z + c}};
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) t.at(r, k) = rows[r][k];
}

// Expects a unit quaternion and does not normalise it. (0, 0, 0, 1) gives the identity, and (0, 0,
// 0.7071, 0.7071) gives row 0 of about (0, 1, 0), the same 90-degree turn as rotation3x3. Row 3 is
// left for the caller to fill.
void quaternionRows(Transform &t, float x, float y, float z, float w) {
    const float rows[3][3] = {{1.0f - 2.0f * (y * y + z * z), 2.0f * (x * y + w * z), 2.0f * (x * z - w * y)},
                              {2.0f * (x * y - w * z), 1.0f - 2.0f * (x * x + z * z), 2.0f * (y * z + w * x)},
                              {2.0f * (x * z + w * y), 2.0f * (y * z - w * x), 1.0f - 2.0f * (x * x + y * y)}};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) t.at(r, c) = rows[r][c];
        t.at(r, 3) = 0.0f;
    }
}

void setRow3(Transform &t, float x, float y, float z, float w) {
    t.at(3, 0) = x;
    t.at(3, 1) = y;
    t.at(3, 2) = z;
    t.at(3, 3) = w;
}

// The inputs must be non-zero and not parallel, because the length of their cross product is used
// as a divisor.
COORD3 unitCross(const COORD3 &a, const COORD3 &b) {
    COORD3 v{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    float length = sqrtf(v.x * v.x + v.y * v.y + v.z * v.z);
    return COORD3{v.x / length, v.y / length, v.z / length};
}
}  // namespace

void Transform::BuildIdentity() { BuildScale(1.0f, 1.0f, 1.0f, 1.0f); }

// The corner stays 1, so a point maps to the origin with w = 1.
void Transform::BuildZero() {
    BuildScale(0.0f, 0.0f, 0.0f, 0.0f);
    m[15] = 1.0f;
}

void Transform::BuildScale(float sx, float sy, float sz, float sw) {
    for (float &e : m) e = 0.0f;
    m[0] = sx;
    m[5] = sy;
    m[10] = sz;
    m[15] = sw;
}

void Transform::BuildTranslate(float x, float y, float z) {
    BuildIdentity();
    setRow3(*this, x, y, z, 1.0f);
}

// The identity is needed first because rotation3x3 leaves row 3 and column 3 alone.
void Transform::BuildRotate(float degrees, float ax, float ay, float az) {
    BuildIdentity();
    rotation3x3(*this, degrees * DEGREES, ax, ay, az);
}

// Keeps the translation in row 3, but any scale held in the upper 3x3 is overwritten.
void Transform::ReplaceRotate(float degrees, float ax, float ay, float az) {
    rotation3x3(*this, degrees * DEGREES, ax, ay, az);
}

void Transform::BuildMatrix(const MATRIX4 *source) {
    for (int i = 0; i < 16; ++i) m[i] = (*source)[i];
}

// r is nine floats packed by rows, so row 1, column 2 is element 5. The w of t goes into the
// corner unchanged and should be 1 for an ordinary position.
void Transform::BuildRotTrans(const MATRIX3 *r, const COORD4 *t) {
    for (int row = 0; row < 3; ++row) {
        for (int c = 0; c < 3; ++c) at(row, c) = (*r)[3 * row + c];
        at(row, 3) = 0.0f;
    }
    setRow3(*this, t->x, t->y, t->z, t->w);
}

void Transform::BuildRotTrans(const MATRIX3 *r, const COORD3 *t) {
    COORD4 t4{t->x, t->y, t->z, 1.0f};
    BuildRotTrans(r, &t4);
}

void Transform::BuildQuatTrans(const COORD4 *q, const COORD4 *t) {
    quaternionRows(*this, q->x, q->y, q->z, q->w);
    setRow3(*this, t->x, t->y, t->z, t->w);
}

void Transform::BuildQT(float qx, float qy, float qz, float qw, float tx, float ty, float tz) {
    quaternionRows(*this, qx, qy, qz, qw);
    setRow3(*this, tx, ty, tz, 1.0f);
}

void Transform::BuildSQT(float sx, float sy, float sz, float qx, float qy, float qz, float qw, float tx, float ty,
                         float tz) {
    BuildQT(qx, qy, qz, qw, tx, ty, tz);
    // Scaling whole rows applies the scale before the rotation for row vectors. An sx of 2 doubles
    // row 0 only, and the translation is not scaled.
    const float scale[3] = {sx, sy, sz};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) at(r, c) = at(r, c) * scale[r];
}

// The rows are the product of scale, turn about x, turn about y and turn about z, in that order
// for row vectors, written out. Angles are in degrees. With unit scale and only rz = 90, row 0 is
// about (0, 1, 0).
void Transform::BuildSRT(float sx, float sy, float sz, float rx, float ry, float rz, float tx, float ty, float tz) {
    float sa = sinf(rx * DEGREES), ca = cosf(rx * DEGREES);
    float sb = sinf(ry * DEGREES), cb = cosf(ry * DEGREES);
    float sc = sinf(rz * DEGREES), cc = cosf(rz * DEGREES);
    const float rows[3][3] = {{sx * cb * cc, sx * cb * sc, -sx * sb},
                              {sy * (sa * sb * cc - ca * sc), sy * (sa * sb * sc + ca * cc), sy * sa * cb},
                              {sz * (ca * sb * cc + sa * sc), sz * (ca * sb * sc - sa * cc), sz * ca * cb}};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) at(r, c) = rows[r][c];
        at(r, 3) = 0.0f;
    }
    setRow3(*this, tx, ty, tz, 1.0f);
}

// The values of a and b are used as the index of a row's first element, so they must be two
// different ones of 0, 4 and 8. 12 - a - b is then the remaining row: 8 and 4 leave 0.
void Transform::BuildAimedTrans(const COORD3 *aim, const COORD3 *up, Axis a, Axis b) {
    COORD3 r = unitCross(*up, *aim);
    // Crossing again makes the up row perpendicular to aim, so up itself need only point roughly
    // the right way.
    COORD3 u = unitCross(*aim, r);
    auto row = [&](int first, const COORD3 &v) {
        m[first] = v.x;
        m[first + 1] = v.y;
        m[first + 2] = v.z;
        m[first + 3] = 0.0f;
    };
    // aim is stored without normalising, so its length becomes the scale of that row; the other
    // two rows are unit length.
    row(a, *aim);
    row(b, u);
    row(12 - a - b, r);
    setRow3(*this, 0.0f, 0.0f, 0.0f, 1.0f);
}

// The result overwrites an operand here and in the one-argument PreMult, so the multiply must cope
// with its output being one of its inputs.
void Transform::PostMult(const MATRIX4 &b) { VU0_MATRIX4_mult(*this, b, *this); }
void Transform::PostMult(const MATRIX4 &b, MATRIX4 &out) const { VU0_MATRIX4_mult(*this, b, out); }
void Transform::PreMult(const MATRIX4 &a) { VU0_MATRIX4_mult(a, *this, *this); }
void Transform::PreMult(const MATRIX4 &a, MATRIX4 &out) const { VU0_MATRIX4_mult(a, *this, out); }
void MultMatrix(const MATRIX4 &a, const MATRIX4 &b, MATRIX4 &out) { VU0_MATRIX4_mult(a, b, out); }

// Each Append/Prepend builds its matrix as the builder of the same name.
#define VEXO_COMPOSE(Name, Params, Args) \
    void Transform::Append##Name Params {  \
        Transform made;                    \
        made.Build##Name Args;             \
        PostMult(made);                    \
    }                                      \
    void Transform::Prepend##Name Params { \
        Transform made;                    \
        made.Build##Name Args;             \
        PreMult(made);                     \
    }
// AppendScale builds a scale in a temporary and passes it to PostMult, while PrependScale passes
// it to PreMult. The temporary is complete before this matrix is written, so a pointer argument
// may refer to this matrix itself.
VEXO_COMPOSE(Scale, (float sx, float sy, float sz, float sw), (sx, sy, sz, sw))
VEXO_COMPOSE(Rotate, (float degrees, float ax, float ay, float az), (degrees, ax, ay, az))
VEXO_COMPOSE(Translate, (float x, float y, float z), (x, y, z))
VEXO_COMPOSE(RotTrans, (const MATRIX3 *r, const COORD4 *t), (r, t))
VEXO_COMPOSE(RotTrans, (const MATRIX3 *r, const COORD3 *t), (r, t))
VEXO_COMPOSE(Matrix, (const MATRIX4 *source), (source))
VEXO_COMPOSE(QuatTrans, (const COORD4 *q, const COORD4 *t), (q, t))
VEXO_COMPOSE(AimedTrans, (const COORD3 *aim, const COORD3 *up, Axis a, Axis b), (aim, up, a, b))
#undef VEXO_COMPOSE
}  // namespace VEXO
