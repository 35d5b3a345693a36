// Effect maths; see rmeffectsmath.h.
#include "cmn/src/rm/rmeffectsmath.h"

#include <cmath>

#include "core/calllog.h"
#include "core/matrix.h"

float fxSinTable[RMEFFECTSMATH_TABLE];
const float *const fxCosTable = fxSinTable + 1024;

namespace {
float randNums[RMEFFECTSMATH_RANDOMS];
int32_t randPosition;

// The sequence's own generator (the library generator is left alone): a
// 31-bit linear congruential draw, each value drawn after reseeding with a
// draw of its own, as the values only need to look random.
uint32_t randState = 1;
uint32_t nextDraw() {
    randState = randState * 1103515245u + 12345u;
    return (randState >> 1) & 0x7FFFFFFFu;
}
}  // namespace

float *g_pRandNums = randNums;

void RMEFFECTSMATH_init() {
    CALLLOG_add("RMEFFECTSMATH_init");
    for (int32_t i = 0; i < RMEFFECTSMATH_TABLE; ++i)
        fxSinTable[i] = static_cast<float>(std::sin(i * 2.0 * 3.14159265358979323846 / static_cast<double>(RMEFFECTSMATH_STEPS)));
    randState = 1;
    for (float &r : randNums) {
        randState = nextDraw();
        r = static_cast<float>(nextDraw()) * 4.656613e-10f;
        if (r >= 1.0f) r = 0.99999994f;
    }
    randPosition = 0;
}

float RMEFFECTSMATH_randomize() {
    randPosition = (randPosition + 1) % RMEFFECTSMATH_RANDOMS;
    return randNums[randPosition];
}

int32_t RMEFFECTSMATH_index(float radians) {
    float f = radians * 4096.0f / 6.283185f;
    if (!(std::fabs(f) < 1.0e9f)) {
        // Far outside the int range (or not a number): reduce first.
        f = std::isfinite(f) ? std::fmod(f, 4096.0f) : 0.0f;
    }
    const int32_t i = static_cast<int32_t>(f >= 0.0f ? f + 0.5f : f - 0.5f);
    return i & (RMEFFECTSMATH_STEPS - 1);
}

float RMEFFECTSMATH_fSin(float radians) { return fxSinTable[RMEFFECTSMATH_index(radians)]; }
float RMEFFECTSMATH_fCos(float radians) { return fxCosTable[RMEFFECTSMATH_index(radians)]; }

int32_t RMEFFECTSMATH_convert3DtoScr(const MATRIX4 *m, const float *screenCentre, const COORD3 *point,
                                     float *screenOut) {
    const float cx = screenCentre[0], cy = screenCentre[1];
    COORD4 p;
    MATRIX4_vect3mult(point, m, &p);
    if (p.w == 0.0f) {
        screenOut[0] = cx;
        screenOut[1] = cy;
        return 0;
    }
    const float sx = p.x / p.w * cx + cx;
    const float sy = -(p.y / p.w) * cy + cy;
    const float depth = p.z / p.w;
    screenOut[0] = sx;
    screenOut[1] = sy;
    const float margin = -0.1f * (2.2f * cx);
    return sx >= margin && sy >= margin && sx <= 2.42f * cx && sy <= 2.42f * cy && depth >= 0.0f && depth <= 1.0f;
}
