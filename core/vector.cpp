// Single-precision vectors.
#include "core/vector.h"

#include <cmath>

namespace {

// Divides radians into turns: perpendicular vectors give 0.25 and opposite ones 0.5, the largest
// result.
constexpr double TWOPI = 6.283185307179586;

// Arc cosine in turns.  A dot product of unit vectors that rounding pushes
// just past 1 in magnitude is taken as 1, so the angle is never NaN.
float acosturns(float d) {
    if (d > 1.0f) d = 1.0f;
    if (d < -1.0f) d = -1.0f;
    return static_cast<float>(std::acos(static_cast<double>(d)) / TWOPI);
}

}  // namespace

void v3add(int32_t n, const COORD3 *a, const COORD3 *b, COORD3 *out) {
    // b is one vector applied to all n elements. The copy keeps it unchanged if out overlaps it.
    const COORD3 d = *b;
    for (int32_t i = 0; i < n; ++i) out[i] = {a[i].x + d.x, a[i].y + d.y, a[i].z + d.z};
}

void v3sub(int32_t n, const COORD3 *a, const COORD3 *b, COORD3 *out) {
    const COORD3 d = *b;
    for (int32_t i = 0; i < n; ++i) out[i] = {a[i].x - d.x, a[i].y - d.y, a[i].z - d.z};
}

void v3scale(int32_t n, const COORD3 *in, COORD3 *out, float s) {
    for (int32_t i = 0; i < n; ++i) out[i] = {in[i].x * s, in[i].y * s, in[i].z * s};
}

void v3dot(int32_t n, const COORD3 *a, const COORD3 *b, float *out) {
    const COORD3 d = *b;
    for (int32_t i = 0; i < n; ++i) out[i] = a[i].x * d.x + a[i].y * d.y + a[i].z * d.z;
}

float v3dotprod(const COORD3 *a, const COORD3 *b) {
    return a->x * b->x + a->y * b->y + a->z * b->z;
}

float v3length(const COORD3 *v) {
    // The sum in single precision, the root in double.
    float sum = v->x * v->x + v->y * v->y + v->z * v->z;
    return static_cast<float>(std::sqrt(static_cast<double>(sum)));
}

float v3distance(const COORD3 *a, const COORD3 *b) {
    COORD3 d = {b->x - a->x, b->y - a->y, b->z - a->z};
    return v3length(&d);
}

void v3crossprod(const COORD3 *a, const COORD3 *b, COORD3 *out) {
    // Built in a local first, so out may be a or b.
    COORD3 r = {a->y * b->z - a->z * b->y, a->z * b->x - a->x * b->z, a->x * b->y - a->y * b->x};
    *out = r;
}

void v3unit(const COORD3 *in, COORD3 *out) {
    float len = v3length(in);
    // A zero vector has no direction and stays zero instead of dividing by 0. So v3unitcrossprod
    // of exactly parallel inputs can return zero, and v3directed of a zero vector ignores length.
    if (len == 0.0f) {
        *out = {0.0f, 0.0f, 0.0f};
        return;
    }
    float r = 1.0f / len;
    *out = {in->x * r, in->y * r, in->z * r};
}

void v3unitcrossprod(const COORD3 *a, const COORD3 *b, COORD3 *out) {
    v3crossprod(a, b, out);
    v3unit(out, out);
}

void v3directed(const COORD3 *in, COORD3 *out, float length) {
    v3unit(in, out);
    v3scale(1, out, out, length);
}

float v3angle(const COORD3 *a, const COORD3 *b) {
    COORD3 ua, ub;
    v3unit(a, &ua);
    v3unit(b, &ub);
    // If either vector is zero the dot product is 0 and the result is 0.25, as for a right angle.
    return acosturns(v3dotprod(&ua, &ub));
}

namespace {

// out[i] = a[i] + sign x b in a[i]'s weight.  The ratio of the weights is
// formed again only when a[i].w differs from the weight it was formed for.
void v4addscaled(int32_t n, const COORD4 *a, const COORD4 *b, COORD4 *out, float sign) {
    // The sign goes on x, y and z only; negating w as well would cancel it in the ratio.
    const COORD4 d = {b->x * sign, b->y * sign, b->z * sign, b->w};
    bool haveratio = false;
    float ratiow = 0.0f, ratio = 1.0f;
    for (int32_t i = 0; i < n; ++i) {
        const COORD4 p = a[i];
        if (p.w == d.w) {
            out[i] = {p.x + d.x, p.y + d.y, p.z + d.z, p.w};
            continue;
        }
        // haveratio covers a first weight of 0, which equals the initial ratiow and would
        // otherwise use the ratio 1 unset.
        if (!haveratio || p.w != ratiow) {
            // Brings b to the weight of a[i]: (4, 0, 0, 2) plus (3, 0, 0, 1) has ratio 2 and gives
            // (10, 0, 0, 2), that is 2 + 3 = 5.
            ratio = p.w / d.w;
            ratiow = p.w;
            haveratio = true;
        }
        out[i] = {p.x + d.x * ratio, p.y + d.y * ratio, p.z + d.z * ratio, p.w};
    }
}

}  // namespace

void v4add(int32_t n, const COORD4 *a, const COORD4 *b, COORD4 *out) {
    v4addscaled(n, a, b, out, 1.0f);
}

void v4sub(int32_t n, const COORD4 *a, const COORD4 *b, COORD4 *out) {
    v4addscaled(n, a, b, out, -1.0f);
}

void v4scale(int32_t n, const COORD4 *in, COORD4 *out, float s) {
    // w is left alone; scaling it too would cancel the effect of s.
    for (int32_t i = 0; i < n; ++i) out[i] = {in[i].x * s, in[i].y * s, in[i].z * s, in[i].w};
}

float v4length(const COORD4 *v) {
    COORD3 xyz = {v->x, v->y, v->z};
    // The weight divides the root once: (6, 8, 0, 2) has length 10 / 2 = 5.
    return v3length(&xyz) / v->w;
}

float v4distance(const COORD4 *a, const COORD4 *b) {
    COORD4 d;
    // The difference carries the weight of a, which v4length then divides out, so the two weights
    // may differ.
    v4sub(1, a, b, &d);
    return v4length(&d);
}

float v4dotprod(const COORD4 *a, const COORD4 *b) {
    // Each factor is its stored value over its own weight, so the sum is divided by both.
    return (a->x * b->x + a->y * b->y + a->z * b->z) / (a->w * b->w);
}

void v4crossprod(const COORD4 *a, const COORD4 *b, COORD4 *out) {
    // Every input is read before out is written, so out may be a or b.
    COORD4 r = {a->y * b->z - a->z * b->y, a->z * b->x - a->x * b->z, a->x * b->y - a->y * b->x,
                a->w * b->w};
    *out = r;
}

void v4unitcrossprod(const COORD4 *a, const COORD4 *b, COORD4 *out) {
    v4crossprod(a, b, out);
    v4unit(out, out);
}

void v4unit(const COORD4 *in, COORD4 *out) {
    COORD3 xyz = {in->x, in->y, in->z};
    float len = v3length(&xyz);
    if (len == 0.0f) {
        *out = {0.0f, 0.0f, 0.0f, in->w};
        return;
    }
    // Multiplying by w makes the length 1 after division by the weight: (6, 8, 0, 2) has f = 0.2
    // and becomes (1.2, 1.6, 0, 2), which stands for (0.6, 0.8, 0).
    float f = in->w / len;
    *out = {in->x * f, in->y * f, in->z * f, in->w};
}

void v4directed(const COORD4 *in, COORD4 *out, float length) {
    v4unit(in, out);
    // in is not read again after v4unit, so out may be the same vector.
    v4scale(1, out, out, length);
}

float v4angle(const COORD4 *a, const COORD4 *b) {
    COORD4 ua, ub;
    v4unit(a, &ua);
    v4unit(b, &ub);
    // The unit vectors keep their own weights, and v4dotprod divides them out before the arc
    // cosine.
    return acosturns(v4dotprod(&ua, &ub));
}
