// The sound library's shared arithmetic: its own random generator, an integer
// sine on a quarter-wave table, float series for filter design, primes for
// delay lengths and 64-bit multiply and divide for stream timing.
#include "sound/cmn/sndmath.h"

#include <cmath>

const uint32_t SNDIrandseedorig[SNDI_RANDWORDS] = {0xF22D0E56u, 0x883126E9u, 0xC624DD2Fu,
                                                   0x0702C49Cu, 0x9E353F7Du, 0x6FDF3B64u};
uint32_t SNDIrandseed[SNDI_RANDWORDS];

// 65535 x sin(i x pi / 512), rounded: a quarter wave and its end point.
const uint16_t sndsintbl[SNDI_SINENTRIES] = {
    0, 402, 804, 1206, 1608, 2010, 2412, 2814, 3216, 3617, 4019, 4420,
    4821, 5222, 5623, 6023, 6424, 6824, 7223, 7623, 8022, 8421, 8820, 9218,
    9616, 10014, 10411, 10808, 11204, 11600, 11996, 12391, 12785, 13179, 13573, 13966,
    14359, 14751, 15142, 15533, 15924, 16313, 16703, 17091, 17479, 17866, 18253, 18639,
    19024, 19408, 19792, 20175, 20557, 20939, 21319, 21699, 22078, 22456, 22834, 23210,
    23586, 23960, 24334, 24707, 25079, 25450, 25820, 26189, 26557, 26925, 27291, 27656,
    28020, 28383, 28745, 29106, 29465, 29824, 30181, 30538, 30893, 31247, 31600, 31952,
    32302, 32651, 32999, 33346, 33692, 34036, 34379, 34721, 35061, 35400, 35738, 36074,
    36409, 36743, 37075, 37406, 37736, 38064, 38390, 38715, 39039, 39361, 39682, 40001,
    40319, 40635, 40950, 41263, 41575, 41885, 42194, 42500, 42806, 43109, 43411, 43712,
    44011, 44308, 44603, 44897, 45189, 45479, 45768, 46055, 46340, 46624, 46905, 47185,
    47464, 47740, 48014, 48287, 48558, 48827, 49095, 49360, 49624, 49885, 50145, 50403,
    50659, 50913, 51166, 51416, 51664, 51911, 52155, 52398, 52638, 52877, 53113, 53348,
    53580, 53811, 54039, 54266, 54490, 54713, 54933, 55151, 55367, 55582, 55794, 56003,
    56211, 56417, 56620, 56822, 57021, 57218, 57413, 57606, 57797, 57985, 58171, 58356,
    58537, 58717, 58895, 59070, 59243, 59414, 59582, 59749, 59913, 60075, 60234, 60391,
    60546, 60699, 60850, 60998, 61144, 61287, 61429, 61567, 61704, 61838, 61970, 62100,
    62227, 62352, 62475, 62595, 62713, 62829, 62942, 63053, 63161, 63267, 63371, 63472,
    63571, 63668, 63762, 63853, 63943, 64030, 64114, 64196, 64276, 64353, 64428, 64500,
    64570, 64638, 64703, 64765, 64826, 64883, 64939, 64992, 65042, 65090, 65136, 65179,
    65219, 65258, 65293, 65327, 65357, 65386, 65412, 65435, 65456, 65475, 65491, 65504,
    65515, 65524, 65530, 65534, 65535,
};

void SNDI_randomseed(uint32_t seed) {
    for (int32_t k = 0; k < SNDI_RANDWORDS; k++) SNDIrandseed[k] = SNDIrandseedorig[k] + seed;
}

uint32_t iSNDrandom() {
    uint32_t *s = SNDIrandseed;
    uint32_t t[5];
    t[4] = s[4] + s[5];
    uint32_t carry = (t[4] < s[5] || t[4] < s[4]) ? 1u : 0u;
    for (int32_t k = 3; k >= 0; k--) {
        t[k] = s[k] + t[k + 1] + carry;
        carry = t[k] < s[k] ? 1u : 0u;
    }
    for (int32_t k = 0; k < 5; k++) s[k] = t[k];
    if (++s[5] == 0) {
        // The counter word wrapped: carry the one upward through the state.
        for (int32_t k = 4; k >= 0; k--)
            if (++s[k] != 0) break;
    }
    return s[0];
}

int32_t randrange(int32_t x) {
    const int32_t range = x < 0 ? 0 : (x > 65536 ? 65536 : x);
    const int32_t r = static_cast<int32_t>(iSNDrandom() & 0x7FFFu) - 16384;
    return (range * r) >> 14;
}

int32_t iSNDsin(int32_t a) {
    const int32_t i = a & 255;
    switch ((a >> 8) & 3) {
    case 0: return sndsintbl[i];
    case 1: return sndsintbl[256 - i];
    case 2: return -static_cast<int32_t>(sndsintbl[i]);
    default: return -static_cast<int32_t>(sndsintbl[256 - i]);
    }
}

namespace {

constexpr float SNDMATH_TWOPI = 6.28318530717958647692f;

// Brings x down to at most 2 pi by whole turns (negative x is left alone).  A
// value so large that a turn no longer changes it is reduced by the
// remainder instead of looping for ever.
float sndmath_reduce(float x) {
    while (x > SNDMATH_TWOPI) {
        const float y = x - SNDMATH_TWOPI;
        if (y == x) return std::fmod(x, SNDMATH_TWOPI);
        x = y;
    }
    return x;
}

}  // namespace

// Both series to the 13th power, each term made from the one before.
float SNDI_sin(float x) {
    x = sndmath_reduce(x);
    const float x2 = x * x;
    float term = x;
    float sum = x;
    for (int32_t n = 2; n <= 12; n += 2) {
        term = -term * x2 / static_cast<float>(n * (n + 1));
        sum += term;
    }
    return sum;
}

float SNDI_cos(float x) {
    x = sndmath_reduce(x);
    const float x2 = x * x;
    float term = 1.0f;
    float sum = 1.0f;
    for (int32_t n = 1; n <= 11; n += 2) {
        term = -term * x2 / static_cast<float>(n * (n + 1));
        sum += term;
    }
    return sum;
}

float SNDI_rootof1plusx(float x) {
    static const float factors[6] = {-0.25f, -0.5f, -0.625f, -0.7f, -0.75f, -0.7857f};
    float term = x * 0.5f;
    float sum = 1.0f + term;
    for (float f : factors) {
        term = term * x * f;
        sum += term;
    }
    return sum;
}

int32_t SNDI_cheapsqrt(int32_t n) {
    int32_t root = 0;
    while (static_cast<int64_t>(root + 1) * (root + 1) <= n) root++;
    return root;
}

namespace {

bool sndmath_isprime(int32_t n) {
    const int32_t last = SNDI_cheapsqrt(n) + 1;
    for (int32_t d = 2; d <= last && d < n; d++)
        if (n % d == 0) return false;
    return true;
}

}  // namespace

int32_t SNDI_findprime(int32_t a, int32_t b) {
    int64_t want = static_cast<int64_t>(a) * b / 1000;
    if (want < 3) want = 3;
    // The largest 32-bit value is itself prime, so the search ends there.
    if (want > INT32_MAX) want = INT32_MAX;
    int32_t n = static_cast<int32_t>(want);
    while (!sndmath_isprime(n)) n++;
    return n;
}

int32_t SNDI_findmult16(int32_t a, int32_t b) { return 16 * SNDI_findprime(a, b / 16); }

uint64_t iSNDmulu64(uint32_t a, uint32_t b) {
    const uint64_t alo = a & 0xFFFFu, ahi = a >> 16;
    const uint64_t blo = b & 0xFFFFu, bhi = b >> 16;
    return alo * blo + ((alo * bhi + ahi * blo) << 16) + ((ahi * bhi) << 32);
}

uint32_t iSNDdivu64(uint64_t x, uint32_t d) {
    uint64_t rem = static_cast<uint32_t>(x >> 32);
    const uint32_t low = static_cast<uint32_t>(x);
    uint32_t quotient = 0;
    for (int32_t bit = 31; bit >= 0; bit--) {
        rem = (rem << 1) | ((low >> bit) & 1u);
        if (rem >= d) {
            rem -= d;
            quotient |= 1u << bit;
        }
    }
    return quotient;
}
