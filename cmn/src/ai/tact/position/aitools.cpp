// Positioning tools: integer geometry, scalars and units; see aitools.h.
#include "cmn/src/ai/tact/position/aitools.h"

#include <cmath>

#include "cmn/src/ai/rules/field.h"
#include "cmn/src/ai/spatial/spatial.h"
#include "cmn/src/util/intmath.h"

namespace {

constexpr float PI = 3.14159265f;

// Takes its bounds in either order, so callers can pass the two ends of a segment without sorting
// them.
int32_t clampBetween(int32_t v, int32_t a, int32_t b) {
    const int32_t low = a < b ? a : b, high = a < b ? b : a;
    return v < low ? low : v > high ? high : v;
}

}  // namespace

// The root is floored: an offset of (3, 4) gives 5, and (1, 1) gives 1.
int32_t AITOOLS_GetIntDistanceBetweenPoints(const int32_t *a, const int32_t *b) {
    const int32_t dx = b[0] - a[0], dz = b[2] - a[2];
    return isqrt(static_cast<uint32_t>(dx * dx + dz * dz));
}

int32_t AITOOLS_IsDistanceBetweenPointsBelow(const int32_t *a, const int32_t *b, int32_t limit) {
    // A limit of -10 would square to 100 and let near points pass, though no distance is below
    // zero.
    if (limit <= 0) return 0;
    const uint32_t square = AITOOLS_SquaredOffset(a[0], a[2], b[0], b[2]);
    // The limit is squared in 64 bits because 65536 squared would already wrap to 0 in 32.
    return square < static_cast<uint64_t>(limit) * static_cast<uint64_t>(limit) ? 1 : 0;
}

int32_t AITOOLS_VectorOfLength(int32_t *v, int32_t length) {
    // A zero vector has no direction and would make n 0, the divisor below.
    if (v[0] == 0 && v[2] == 0) v[0] = v[2] = 5;
    const int32_t n = isqrt(static_cast<uint32_t>(v[0] * v[0] + v[2] * v[2]));
    // Multiplying before dividing keeps the fraction until the final cast, which truncates toward
    // zero: (3, 4) scaled to 10 has n = 5 and becomes (6, 8).
    v[0] = static_cast<int32_t>(static_cast<float>(v[0]) * static_cast<float>(length) / static_cast<float>(n));
    v[2] = static_cast<int32_t>(static_cast<float>(v[2]) * static_cast<float>(length) / static_cast<float>(n));
    return n;
}

float AITOOLS_2DLengthFromInt(const int32_t *a) {
    const float ax = static_cast<float>(a[0]), az = static_cast<float>(a[2]);
    return std::sqrt(ax * ax + az * az);
}

// aLength must be a's own length, or the result is not a cosine.
float AITOOLS_2DUnitDotProductFromIntLength(const int32_t *a, float aLength, const int32_t *b) {
    const float ax = static_cast<float>(a[0]), az = static_cast<float>(a[2]);
    const float bx = static_cast<float>(b[0]), bz = static_cast<float>(b[2]);
    const float lengths = aLength * std::sqrt(bx * bx + bz * bz);
    return lengths == 0.0f ? 0.0f : (ax * bx + az * bz) / lengths;
}

float AITOOLS_2DUnitDotProductFromInt(const int32_t *a, const int32_t *b) {
    return AITOOLS_2DUnitDotProductFromIntLength(a, AITOOLS_2DLengthFromInt(a), b);
}

// t is not clamped, so values outside 0 to 1 give points beyond the ends. The offset from a is
// what gets truncated, which rounds the result toward a.
void AITOOLS_GetInterpPointOnLineSegment(int32_t *out, const int32_t *a, const int32_t *b, float t) {
    out[0] = a[0] + static_cast<int32_t>(static_cast<float>(b[0] - a[0]) * t);
    out[1] = 0;
    out[2] = a[2] + static_cast<int32_t>(static_cast<float>(b[2] - a[2]) * t);
}

void AITOOLS_CutLineSegAtZ(int32_t *out, const int32_t *a, const int32_t *b, int32_t z) {
    if (b[2] == a[2]) {
        out[0] = a[0];
        out[1] = 0;
        out[2] = a[2];
        return;
    }
    // z may lie outside the segment: with a at z 0 and b at z 100, a cut at 150 gives t = 1.5, a
    // point past b. The level case has returned already, so the divisor is not zero.
    const float t = static_cast<float>(z - a[2]) / static_cast<float>(b[2] - a[2]);
    AITOOLS_GetInterpPointOnLineSegment(out, a, b, t);
}

void AITOOLS_GetClosestPointOnLineSeg(int32_t *out, const int32_t *a, const int32_t *b, const int32_t *p) {
    SPATIAL_nearestPointOnLine(out, a, b, p);
    // A point of the line past one end is past it on both axes, so clamping x and z separately
    // brings it to that end.
    out[0] = clampBetween(out[0], a[0], b[0]);
    out[1] = 0;
    out[2] = clampBetween(out[2], a[2], b[2]);
}

// Writes each segment's line as z = m * x + c, finds the x where the two lines meet and tests it
// against both x ranges.
int32_t AITOOLS_DoLineSegmentsIntersect(const int32_t *a1, const int32_t *a2, const int32_t *b1, const int32_t *b2) {
    // A segment standing along z has no x strictly inside its range.
    if (a1[0] == a2[0] || b1[0] == b2[0]) return 0;
    const float ma = static_cast<float>(a2[2] - a1[2]) / static_cast<float>(a2[0] - a1[0]);
    const float mb = static_cast<float>(b2[2] - b1[2]) / static_cast<float>(b2[0] - b1[0]);
    // Parallel lines, overlapping ones included, count as not meeting; this also keeps ma - mb
    // from being zero below.
    if (ma == mb) return 0;
    const float ca = static_cast<float>(a1[2]) - ma * static_cast<float>(a1[0]);
    const float cb = static_cast<float>(b1[2]) - mb * static_cast<float>(b1[0]);
    // For (0, 0)-(10, 10) and (0, 10)-(10, 0) the slopes are 1 and -1 and the offsets 0 and 10, so
    // x = 10 / 2 = 5.
    const float x = (cb - ca) / (ma - mb);
    const auto inside = [x](const int32_t *p, const int32_t *q) {
        const float lo = static_cast<float>(p[0] < q[0] ? p[0] : q[0]), hi = static_cast<float>(p[0] < q[0] ? q[0] : p[0]);
        // Both comparisons are strict, so a crossing exactly at an end point does not count.
        return x > lo && x < hi;
    };
    return inside(a1, a2) && inside(b1, b2) ? 1 : 0;
}

int32_t AITOOLS_IsPointOutside(const int32_t *p, const int32_t *limit) {
    // The sign of the limit's x picks the side: with a limit of -100, x = -120 is outside and x =
    // 120 is not. Only x is compared.
    return limit[0] >= 0 ? p[0] > limit[0] : p[0] < limit[0];
}

float AITOOLS_fclamp(float v, float low, float high) { return v < low ? low : v > high ? high : v; }
int32_t AITOOLS_iclamp(int32_t v, int32_t a, int32_t b) { return clampBetween(v, a, b); }
float AITOOLS_fabsf(float v) { return v < 0.0f ? -v : v; }
int32_t AITOOLS_iabs(int32_t v) { return static_cast<int32_t>(AITOOLS_fabsf(static_cast<float>(v))); }

float AITOOLS_GetLinearInterp(float v, float a, float b) { return b == a ? 0.0f : (v - a) / (b - a); }
float AITOOLS_GetLinearInterpOver(float v, float a, float b) { return AITOOLS_GetLinearInterp(v, a, b); }

float AITOOLS_GetLinearInterpAndClamp(float v, float a, float b) {
    const float low = a < b ? a : b, high = a < b ? b : a;
    if (a == b) return low;
    return (AITOOLS_fclamp(v, a, b) - low) / (high - low);
}

float AITOOLS_deg2rad(float d) { return d * (2.0f * PI) / 360.0f; }
float AITOOLS_rad2deg(float r) { return r * 360.0f / (2.0f * PI); }

// Gives a - b taken the short way round, for angles within -PI to PI. Only angles of opposite sign
// can differ by more than PI: a = 3 and b = -3 give s = 6, returned as about -0.28.
float AITOOLS_GetAngularDiff(float a, float b) {
    if (a > 0.0f && b < 0.0f) {
        const float s = a + AITOOLS_fabsf(b);
        return s > PI ? -(2.0f * PI - s) : s;
    }
    if (a < 0.0f && b > 0.0f) {
        const float s = AITOOLS_fabsf(a) + b;
        return s > PI ? 2.0f * PI - s : -s;
    }
    return a - b;
}

float AITOOLS_NormalizedZToMetres(float v) { return v * static_cast<float>(Field.length) * 0.0190625f; }
float AITOOLS_MetresToNormalizedZ(float m) { return m / (static_cast<float>(Field.length) * 0.0190625f); }
// s is in 16.16 units a tick, so the division by 65536 recovers whole units: 65536 gives about
// 1.143.
float AITOOLS_SpeedMS(int32_t s) { return static_cast<float>(s) / 65536.0f * 60.0f * 0.0625f * 0.3048f; }
int32_t AITOOLS_SpeedAIUnits(float m) {
    // The cast to int32_t drops the fraction before the shift, so the result is a whole number of
    // units in 16.16: m = 5 works out at about 4.37 and returns 4 << 16. The shift is done
    // unsigned so that a negative speed does not left-shift a negative signed value.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int32_t>(m * 0.016667f * 16.0f * 3.2808f)) << 16);
}
