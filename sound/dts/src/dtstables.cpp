// The encoder's constant tables: scale-factor levels, LFE filter, the fixed
// allocation, the three analysis prototypes and the cosine modulation.
#include <cmath>

#include "sound/dts/src/dtsi.h"

const int32_t DTSIrms7bit[128] = {
    1,       1,       2,       2,       2,       2,       3,       3,       3,       4,       4,       5,       6,
    7,       7,       8,       10,      11,      12,      14,      16,      18,      20,      23,      26,      30,
    34,      38,      44,      50,      56,      64,      72,      82,      93,      106,     120,     136,     155,
    176,     200,     226,     257,     292,     331,     376,     427,     484,     550,     624,     708,     804,
    912,     1035,    1175,    1334,    1514,    1718,    1950,    2213,    2512,    2851,    3236,    3673,    4169,
    4732,    5370,    6095,    6918,    7852,    8913,    10116,   11482,   13032,   14791,   16788,   19055,   21627,
    24547,   27861,   31623,   35892,   40738,   46238,   52481,   59566,   67608,   76736,   87096,   98855,   112202,
    127350,  144544,  164059,  186209,  211349,  239883,  272270,  309030,  350752,  398107,  451856,  512861,  582103,
    660693,  749894,  851138,  966051,  1096478, 1244515, 1412538, 1603245, 1819701, 2065380, 2344229, 2660725, 3019952,
    3427678, 3890451, 4415704, 5011872, 5688529, 6456542, 7328245, 8317638, 0,       0,       0};

const int32_t DTSIscaletable[4] = {0, 2, 6, 9};

// Input gain, then (a2, a1, b2, b1) of each of the three sections.
const float DTSIlfecoef[13] = {0.0079433f, -0.9698531f, 1.969604f,   1.0f,       -1.9643358f, -0.9787939f, 1.9785546f,
                               1.0f,       -1.9951848f, -0.9925096f, 1.9922787f, 1.0f,        -1.997418f};

int32_t DTSI_bits(int32_t mode, int32_t subband) {
    if (mode == 1) return subband < 14 ? 10 : 8;
    return subband < 5 ? 10 : (subband < 14 ? 8 : 5);
}

float DTSI_substep[DTSI_SUBBANDS];

void DTSI_setsteps(int32_t mode) {
    for (int32_t k = 0; k < DTSI_SUBBANDS; k++) {
        const int32_t bits = DTSI_bits(mode, k);
        const float step = bits == 10 ? 0.010999918f : (bits == 8 ? 0.035000086f : 0.19000006f);
        DTSI_substep[k] = 1.0f / step;
    }
}

namespace {

// Zeroth-order modified Bessel function, by its power series.
double bessel0(double x) {
    double sum = 1, term = 1;
    for (int32_t k = 1; k < 40; k++) {
        term *= (x / (2 * k)) * (x / (2 * k));
        sum += term;
    }
    return sum;
}

// The low pass of a 32-band prototype at time t (in units of 64 samples,
// half a band's period) about its middle: a root-raised-cosine with the
// given roll-off, whose square falls to half at the band edge (1/128 of the
// sample rate).  Neighbouring subbands then add up to a flat response
// across their shared edge, as the decoder's synthesis bank expects.
double rootraisedcosine(double t, double rolloff) {
    const double b = rolloff, q = 4 * b * t;
    if (std::fabs(t) < 1e-12) return 1 - b + 4 * b / M_PI;
    if (std::fabs(std::fabs(q) - 1) < 1e-9)
        return b / std::sqrt(2.0) *
               ((1 + 2 / M_PI) * std::sin(M_PI / (4 * b)) + (1 - 2 / M_PI) * std::cos(M_PI / (4 * b)));
    return (std::sin(M_PI * t * (1 - b)) + q * std::cos(M_PI * t * (1 + b))) / (M_PI * t * (1 - q * q));
}

// A 32-band prototype of length L: the root-raised-cosine low pass under a
// Kaiser window, with the sign of each 64-tap block folded in so that the
// window sums need no signs: h[n] = -p[n] (-1)^(n/64).  The low pass sums
// to sqrt(2): with the sqrt(2) of the cosine modulation every subband passes
// the frequency at its centre at unity gain, the level a decoder's
// synthesis bank gives back unchanged.  (A windowed sinc instead falls to
// half at the band edge, which leaves a 3 dB dip at every edge.)
struct Prototype {
    float h[512];
    Prototype(int32_t L, double rolloff, double beta) {
        const double c = (L - 1) / 2.0;
        double p[512], sum = 0;
        for (int32_t n = 0; n < L; n++) {
            const double t = n - c, r = t / c;
            p[n] = rootraisedcosine(t / 64, rolloff) * bessel0(beta * std::sqrt(1 - r * r)) / bessel0(beta);
            sum += p[n];
        }
        for (int32_t n = 0; n < L; n++) {
            const double v = p[n] * std::sqrt(2.0) / sum;
            h[n] = static_cast<float>((n / 64) % 2 ? v : -v);
        }
        for (int32_t n = L; n < 512; n++) h[n] = 0;
    }
};

struct Cosine {
    float m[DTSI_SUBBANDS * 64];
    Cosine() {
        for (int32_t k = 0; k < DTSI_SUBBANDS; k++) {
            const double sign = (k % 4 == 0 || k % 4 == 3) ? 1 : -1;
            for (int32_t i = 0; i < 64; i++)
                m[k * 64 + i] =
                    static_cast<float>(std::sqrt(2.0) * sign * std::cos((2 * k + 1) * (2 * i + 33) * M_PI / 128));
        }
    }
};

}  // namespace

const float *DTSI_prototype(int32_t length) {
    // Roll-off and window by length: the longer the prototype, the sharper
    // the band split it affords (adjacent-band aliasing from -30 to -37 dB
    // through a decoder, the response flat within 0.6 dB).
    static const Prototype p256(256, 0.45, 2.0), p384(384, 0.45, 3.0), p512(512, 0.45, 5.0);
    return length == 256 ? p256.h : (length == 384 ? p384.h : p512.h);
}

const float *const DTSIfilter256 = DTSI_prototype(256);
const float *const DTSIfilter384 = DTSI_prototype(384);
const float *const DTSIfilter512 = DTSI_prototype(512);

const float *DTSI_cosine() {
    static const Cosine c;
    return c.m;
}
