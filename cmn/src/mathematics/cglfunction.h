// Function curves: a configuration variable whose text describes a curve,
// for instance
//   interpolation=Linear numpoints=3 scalars=[0 100 0 1] data=[0 0 0.5 1 1 0.5]
// is parsed once, when it is set, into a block of points stored as the
// variable's block data, and can then be evaluated at any x.  The data
// pairs (u, v) may be given in a unit range: each point is stored as
// x = u (x1 - x0) + x0, y = v (y1 - y0) + y0 with scalars [x0 x1 y0 y1].
#pragma once
#include <cstdint>

constexpr uint32_t CGLFUNCTION_TAG = 0x1D1D;  // one input, one output
constexpr int32_t CGLFUNCTION_BLOCKBYTES = 348;
constexpr int32_t CGLFUNCTION_MAXPOINTS = 15;
// Room for the longest text a curve prints as.
constexpr int32_t CGLFUNCTION_TEXTBYTES = 4096;

enum { CGLFUNCTION_LINEAR = 1, CGLFUNCTION_CSPLINE = 2 };

// One point; b, c and d are the cubic coefficients of the segment that starts
// here (0 for linear curves and for the last point).
struct CGLFUNCTIONPOINT {
    float x, y, b, c, d;
};

struct CGLFUNCTIONBLOCK {
    uint32_t tag;
    int32_t count;
    int32_t kind;
    CGLFUNCTIONPOINT points[CGLFUNCTION_MAXPOINTS];
    uint32_t spare[4];
    float scalars[4];  // x0, x1, y0, y1 as written in the text
    uint32_t spare2;
};
static_assert(sizeof(CGLFUNCTIONBLOCK) == CGLFUNCTION_BLOCKBYTES);

// 1 when the text holds every part of a curve text.
int32_t CGLFUNCTION_stringIsFunction(const char *text);
// 1 when the block bytes hold a curve record (its byte count sits just before).
int32_t CGLFUNCTION_dataIsFunction(const void *block);
// Parses the text and stores its block under the key; 1 when stored.  Nothing
// is stored (0) when the text is not a curve, names an interpolation other
// than "Linear" and "CSpline", has fewer than 2 or more than 15 points or
// fewer data pairs than it counts, or when its x values do not increase.
int32_t CGLFUNCTION_newFunction(const char *key, const char *text);
// Writes the key's curve as text, its points as stored (scaled), within
// CGLFUNCTION_TEXTBYTES bytes; 0 (and an empty text) when the key holds no
// curve.
int32_t CGLFUNCTION_getFunction(const char *key, char *out);
// 1 and the curve's value at x in y; 0 and y untouched when the key holds no
// curve.  Below the first point the first segment extends; beyond the last
// the curve holds the last point's value.
int32_t CGLFUNCTION_evaluate1D1D(const char *key, float *y, float x);
