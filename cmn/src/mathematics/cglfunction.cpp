/*
 * Turns curve text into a fixed-size block of points, keeps that block under a variable's key, and
 * later prints it or evaluates it. CGLFUNCTION_newFunction builds the block on its stack and
 * stores it only after the last check has passed. The order matters: the scalars are read before
 * the points they scale, the x values are checked before fitSpline divides by their gaps, and
 * finite runs last so that it also sees the spline coefficients. Readers go through curveOf, which
 * checks the stored block again on each call.
 */
#include "cmn/src/mathematics/cglfunction.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cmn/src/util/var.h"

namespace {

// Gives null when the key is absent. CGLFUNCTION_newFunction uses the result unchecked, so
// CGLFUNCTION_stringIsFunction must have found the keys first.
const char *after(const char *text, const char *key) {
    const char *at = strstr(text, key);
    return at ? at + strlen(key) : nullptr;
}

int32_t kindNamed(const char *name) {
    // The name runs up to the first space or the end of the text, and the length test makes the
    // match exact: "Linear2" has length 7 and is refused.
    size_t len = strcspn(name, " ");
    if (len == 6 && strncmp(name, "Linear", 6) == 0) return CGLFUNCTION_LINEAR;
    if (len == 7 && strncmp(name, "CSpline", 7) == 0) return CGLFUNCTION_CSPLINE;
    return 0;
}

// Reads count pairs from the text after "data=[", moving past two spaces
// after every pair but the last; false when a pair is missing.
bool readPoints(const char *data, CGLFUNCTIONBLOCK *block) {
    const float *s = block->scalars;
    for (int32_t i = 0; i < block->count; ++i) {
        float u, v;
        if (sscanf(data, "%f %f", &u, &v) != 2) return false;
        // With scalars [0 100 0 1] the pair "0.5 1" is stored as x = 50, y = 1.
        block->points[i].x = u * (s[1] - s[0]) + s[0];
        block->points[i].y = v * (s[3] - s[2]) + s[2];
        // The last pair may have no space after it, only the closing bracket, so searching on
        // would reject a complete text.
        if (i == block->count - 1) break;
        for (int k = 0; k < 2; ++k) {
            // sscanf does not move data, so one space is passed for u and one for v: "0 0 0.5 1"
            // becomes "0.5 1".
            data = strchr(data, ' ');
            if (!data) return false;
            ++data;
        }
    }
    return true;
}

// Equal neighbours fail as well, because a segment of zero width would be a division by zero in
// the fit and in the evaluation. The negated test also refuses a NaN.
bool increasing(const CGLFUNCTIONBLOCK *block) {
    for (int32_t i = 0; i + 1 < block->count; ++i)
        if (!(block->points[i + 1].x > block->points[i].x)) return false;
    return true;
}

// Whether the curve evaluates to finite numbers: every point finite (a NaN
// or infinite value in the text, or one the scalars take past the float
// range, is not), every step between points and every spline coefficient.
bool finite(const CGLFUNCTIONBLOCK *block) {
    const CGLFUNCTIONPOINT *p = block->points;
    for (int32_t i = 0; i < block->count; ++i) {
        if (!std::isfinite(p[i].x) || !std::isfinite(p[i].y)) return false;
        if (!std::isfinite(p[i].b) || !std::isfinite(p[i].c) || !std::isfinite(p[i].d)) return false;
        // Two finite values can still lie further apart than a float can hold: -3e38 and 3e38
        // differ by infinity.
        if (i + 1 < block->count && (!std::isfinite(p[i + 1].x - p[i].x) || !std::isfinite(p[i + 1].y - p[i].y)))
            return false;
    }
    return true;
}

// The natural cubic spline (second derivative 0 at both ends) through the
// points: the symmetric tridiagonal system for c by elimination down and
// back up, then b and d per segment.
void fitSpline(CGLFUNCTIONBLOCK *block) {
    CGLFUNCTIONPOINT *p = block->points;
    const int32_t n = block->count;
    // h[i] is the width of segment i; diag and rhs are filled only for the inner points 1 to n -
    // 2. With two points there are none, so c and d are 0 and the spline is a straight line.
    float h[CGLFUNCTION_MAXPOINTS], diag[CGLFUNCTION_MAXPOINTS], rhs[CGLFUNCTION_MAXPOINTS];
    for (int32_t i = 0; i + 1 < n; ++i) h[i] = p[i + 1].x - p[i].x;
    for (int32_t i = 1; i + 1 < n; ++i) {
        diag[i] = 2.0f * (h[i - 1] + h[i]);
        // Three times the change of slope at point i. For (0,0), (1,1), (2,0) diag is 4 and rhs is
        // -6, so c = -1.5 in the middle, and the first segment gets b = 1.5 and d = -0.5.
        rhs[i] = 3.0f * ((p[i + 1].y - p[i].y) / h[i] - (p[i].y - p[i - 1].y) / h[i - 1]);
        if (i > 1 && diag[i - 1] != 0.0f) {
            float m = h[i - 1] / diag[i - 1];
            diag[i] -= m * h[i - 1];
            rhs[i] -= m * rhs[i - 1];
        }
    }
    p[0].c = 0.0f;
    p[n - 1].c = 0.0f;
    // Runs from the last inner point down, since each c needs the one after it.
    for (int32_t i = n - 2; i >= 1; --i)
        p[i].c = diag[i] != 0.0f ? (rhs[i] - h[i] * p[i + 1].c) / diag[i] : 1.0f;
    for (int32_t i = 0; i + 1 < n; ++i) {
        p[i].b = (p[i + 1].y - p[i].y) / h[i] - h[i] * (p[i + 1].c + 2.0f * p[i].c) / 3.0f;
        p[i].d = (p[i + 1].c - p[i].c) / (3.0f * h[i]);
    }
}

// The key's curve block when it holds one that can be read safely.
const CGLFUNCTIONBLOCK *curveOf(const char *key) {
    const void *bytes = VAR_getBlockData(key);
    if (!bytes || !CGLFUNCTION_dataIsFunction(bytes)) return nullptr;
    const CGLFUNCTIONBLOCK *block = static_cast<const CGLFUNCTIONBLOCK *>(bytes);
    // The tag alone is not enough: count bounds the loops over points, and the evaluation reads
    // points[1] without asking.
    if (block->kind != CGLFUNCTION_LINEAR && block->kind != CGLFUNCTION_CSPLINE) return nullptr;
    if (block->count < 2 || block->count > CGLFUNCTION_MAXPOINTS) return nullptr;
    return block;
}

// Appends formatted text to out, never past CGLFUNCTION_TEXTBYTES bytes.
__attribute__((format(printf, 3, 4))) void append(char *out, int32_t *used, const char *format, ...) {
    int32_t room = CGLFUNCTION_TEXTBYTES - *used;
    if (room <= 1) return;
    va_list args;
    va_start(args, format);
    int written = vsnprintf(out + *used, room, format, args);
    va_end(args);
    // vsnprintf returns the length the full text would have had. On a cut, used moves only to the
    // terminator, so room becomes 1 and later calls add nothing.
    if (written > 0) *used += written < room ? written : room - 1;
}

}  // namespace

int32_t CGLFUNCTION_stringIsFunction(const char *text) {
    if (!text) return 0;
    return strstr(text, "interpolation=") && strstr(text, "numpoints=") && strstr(text, "scalars=[") &&
                   strstr(text, "data=[")
               ? 1
               : 0;
}

int32_t CGLFUNCTION_dataIsFunction(const void *block) {
    if (!block) return 0;
    uint32_t tag = 0;
    int32_t size = 0;
    // The size is read from the four bytes before the pointer, so the argument must be block data
    // with that prefix, not a bare CGLFUNCTIONBLOCK. It is tested before the tag is read.
    memcpy(&size, static_cast<const uint8_t *>(block) - 4, 4);
    if (size != CGLFUNCTION_BLOCKBYTES) return 0;
    memcpy(&tag, block, 4);
    return tag == CGLFUNCTION_TAG ? 1 : 0;
}

int32_t CGLFUNCTION_newFunction(const char *key, const char *text) {
    if (!CGLFUNCTION_stringIsFunction(text)) return 0;
    CGLFUNCTIONBLOCK block;
    // Zeroing gives linear curves their 0 coefficients, leaves an unread scalar at 0 and keeps the
    // spare words defined.
    memset(&block, 0, sizeof block);
    block.tag = CGLFUNCTION_TAG;
    long count = strtol(after(text, "numpoints="), nullptr, 10);
    // Tested as a long, before the narrowing and before count is used to index points.
    if (count < 2 || count > CGLFUNCTION_MAXPOINTS) return 0;
    block.count = static_cast<int32_t>(count);
    float *s = block.scalars;
    sscanf(after(text, "scalars="), "[%f %f %f %f]", &s[0], &s[1], &s[2], &s[3]);
    block.kind = kindNamed(after(text, "interpolation="));
    if (block.kind == 0) return 0;
    if (!readPoints(after(text, "data=["), &block) || !increasing(&block)) return 0;
    if (block.kind == CGLFUNCTION_CSPLINE) fitSpline(&block);
    if (!finite(&block)) return 0;
    return VAR_setBlockData(key, &block, sizeof block) ? 1 : 0;
}

int32_t CGLFUNCTION_getFunction(const char *key, char *out) {
    if (!out) return 0;
    out[0] = 0;
    const CGLFUNCTIONBLOCK *block = curveOf(key);
    if (!block) return 0;
    int32_t used = 0;
    append(out, &used, "interpolation=%s", block->kind == CGLFUNCTION_LINEAR ? "Linear " : "CSpline ");
    append(out, &used, "numpoints=%d ", static_cast<int>(block->count));
    append(out, &used, "scalars=[");
    for (float v : block->scalars) append(out, &used, "%f ", static_cast<double>(v));
    append(out, &used, "] data=[");
    // The points go out already scaled, next to the scalars that scaled them. With scalars [0 100
    // 0 1] a stored x of 50 prints as 50, not as the 0.5 it was read from.
    for (int32_t i = 0; i < block->count; ++i)
        append(out, &used, "%f %f ", static_cast<double>(block->points[i].x), static_cast<double>(block->points[i].y));
    append(out, &used, "]");
    return 1;
}

int32_t CGLFUNCTION_evaluate1D1D(const char *key, float *y, float x) {
    const CGLFUNCTIONBLOCK *block = curveOf(key);
    if (!block) return 0;
    const CGLFUNCTIONPOINT *p = block->points;
    int32_t i = 0;
    // An x at or below the second point uses segment 0, even left of the first point, where t is
    // negative. An x equal to a point belongs to the segment ending there. A NaN fails each
    // comparison and ends at the last point's value.
    if (!(x <= p[1].x)) {
        i = 1;
        while (i + 1 < block->count && !(x <= p[i + 1].x)) ++i;
        if (i + 1 == block->count) {
            *y = p[i].y;
            return 1;
        }
    }
    // The cubic is written around the segment's own start, so x must be made relative first. In
    // the three-point example above, x = 0.5 gives 0.5 * (1.5 - 0.125) = 0.6875.
    float t = x - p[i].x;
    if (block->kind == CGLFUNCTION_LINEAR)
        *y = p[i].y + (p[i + 1].y - p[i].y) * t / (p[i + 1].x - p[i].x);
    else
        *y = p[i].y + t * (p[i].b + t * (p[i].c + t * p[i].d));
    return 1;
}
