// Integer and 16.16 fixed-point trigonometry, square root and division.
#include "core/intmath.h"

// The tables below were generated once in double precision from the rules
// given with each declaration; they are literal data so that no machine's
// libm can change them.
constexpr int32_t sintbl[257] = {
    0, 402, 804, 1206, 1608, 2010, 2412, 2814, 3215, 3617,
    4018, 4420, 4821, 5222, 5622, 6023, 6423, 6823, 7223, 7623,
    8022, 8421, 8819, 9218, 9616, 10013, 10410, 10807, 11204, 11600,
    11995, 12390, 12785, 13179, 13573, 13966, 14359, 14751, 15142, 15533,
    15923, 16313, 16702, 17091, 17479, 17866, 18253, 18638, 19024, 19408,
    19792, 20175, 20557, 20938, 21319, 21699, 22078, 22456, 22833, 23210,
    23586, 23960, 24334, 24707, 25079, 25450, 25820, 26189, 26557, 26925,
    27291, 27656, 28020, 28383, 28745, 29105, 29465, 29824, 30181, 30538,
    30893, 31247, 31600, 31952, 32302, 32651, 32999, 33346, 33692, 34036,
    34379, 34721, 35061, 35400, 35738, 36074, 36409, 36743, 37075, 37406,
    37736, 38064, 38390, 38716, 39039, 39362, 39682, 40002, 40319, 40636,
    40950, 41263, 41575, 41885, 42194, 42501, 42806, 43110, 43412, 43712,
    44011, 44308, 44603, 44897, 45189, 45480, 45768, 46055, 46340, 46624,
    46906, 47186, 47464, 47740, 48015, 48288, 48558, 48828, 49095, 49360,
    49624, 49886, 50146, 50403, 50660, 50914, 51166, 51416, 51665, 51911,
    52155, 52398, 52639, 52877, 53114, 53348, 53581, 53811, 54040, 54266,
    54491, 54713, 54933, 55152, 55368, 55582, 55794, 56004, 56212, 56417,
    56621, 56822, 57022, 57219, 57414, 57606, 57797, 57986, 58172, 58356,
    58538, 58718, 58895, 59070, 59243, 59414, 59583, 59749, 59913, 60075,
    60235, 60392, 60547, 60700, 60850, 60998, 61144, 61288, 61429, 61568,
    61705, 61839, 61971, 62100, 62228, 62353, 62475, 62596, 62714, 62829,
    62942, 63053, 63162, 63268, 63371, 63473, 63571, 63668, 63762, 63854,
    63943, 64030, 64115, 64197, 64276, 64353, 64428, 64501, 64571, 64638,
    64703, 64766, 64826, 64884, 64939, 64992, 65043, 65091, 65136, 65179,
    65220, 65258, 65294, 65327, 65358, 65386, 65412, 65436, 65457, 65475,
    65491, 65505, 65516, 65524, 65531, 65534, 65536,
};
const uint8_t atantbl[257] = {
    0, 1, 1, 2, 3, 3, 4, 4, 5, 6, 6, 7, 8, 8, 9, 10,
    10, 11, 11, 12, 13, 13, 14, 15, 15, 16, 16, 17, 18, 18, 19, 20,
    20, 21, 22, 22, 23, 23, 24, 25, 25, 26, 27, 27, 28, 28, 29, 30,
    30, 31, 31, 32, 33, 33, 34, 34, 35, 36, 36, 37, 38, 38, 39, 39,
    40, 41, 41, 42, 42, 43, 44, 44, 45, 45, 46, 46, 47, 48, 48, 49,
    49, 50, 51, 51, 52, 52, 53, 53, 54, 55, 55, 56, 56, 57, 57, 58,
    58, 59, 60, 60, 61, 61, 62, 62, 63, 63, 64, 65, 65, 66, 66, 67,
    67, 68, 68, 69, 69, 70, 70, 71, 71, 72, 72, 73, 74, 74, 75, 75,
    76, 76, 77, 77, 78, 78, 79, 79, 80, 80, 81, 81, 82, 82, 83, 83,
    84, 84, 84, 85, 85, 86, 86, 87, 87, 88, 88, 89, 89, 90, 90, 91,
    91, 91, 92, 92, 93, 93, 94, 94, 95, 95, 96, 96, 96, 97, 97, 98,
    98, 99, 99, 99, 100, 100, 101, 101, 102, 102, 102, 103, 103, 104, 104, 104,
    105, 105, 106, 106, 106, 107, 107, 108, 108, 108, 109, 109, 110, 110, 110, 111,
    111, 112, 112, 112, 113, 113, 113, 114, 114, 115, 115, 115, 116, 116, 116, 117,
    117, 118, 118, 118, 119, 119, 119, 120, 120, 120, 121, 121, 121, 122, 122, 122,
    123, 123, 123, 124, 124, 124, 125, 125, 125, 126, 126, 126, 127, 127, 127, 128,
    128,
};
const int32_t fatantbl[258] = {
    0, 41, 81, 122, 163, 204, 244, 285, 326, 367,
    407, 448, 489, 529, 570, 610, 651, 692, 732, 773,
    813, 854, 894, 935, 975, 1015, 1056, 1096, 1136, 1177,
    1217, 1257, 1297, 1337, 1377, 1417, 1457, 1497, 1537, 1577,
    1617, 1656, 1696, 1736, 1775, 1815, 1854, 1894, 1933, 1973,
    2012, 2051, 2090, 2129, 2168, 2207, 2246, 2285, 2324, 2363,
    2401, 2440, 2478, 2517, 2555, 2594, 2632, 2670, 2708, 2746,
    2784, 2822, 2860, 2897, 2935, 2973, 3010, 3047, 3085, 3122,
    3159, 3196, 3233, 3270, 3307, 3344, 3380, 3417, 3453, 3490,
    3526, 3562, 3599, 3635, 3670, 3706, 3742, 3778, 3813, 3849,
    3884, 3920, 3955, 3990, 4025, 4060, 4095, 4129, 4164, 4199,
    4233, 4267, 4302, 4336, 4370, 4404, 4438, 4471, 4505, 4539,
    4572, 4605, 4639, 4672, 4705, 4738, 4771, 4803, 4836, 4869,
    4901, 4933, 4966, 4998, 5030, 5062, 5094, 5125, 5157, 5188,
    5220, 5251, 5282, 5313, 5344, 5375, 5406, 5437, 5467, 5498,
    5528, 5559, 5589, 5619, 5649, 5679, 5708, 5738, 5768, 5797,
    5826, 5856, 5885, 5914, 5943, 5972, 6000, 6029, 6058, 6086,
    6114, 6142, 6171, 6199, 6227, 6254, 6282, 6310, 6337, 6365,
    6392, 6419, 6446, 6473, 6500, 6527, 6554, 6580, 6607, 6633,
    6660, 6686, 6712, 6738, 6764, 6790, 6815, 6841, 6867, 6892,
    6917, 6943, 6968, 6993, 7018, 7043, 7068, 7092, 7117, 7141,
    7166, 7190, 7214, 7238, 7262, 7286, 7310, 7334, 7358, 7381,
    7405, 7428, 7451, 7475, 7498, 7521, 7544, 7566, 7589, 7612,
    7635, 7657, 7679, 7702, 7724, 7746, 7768, 7790, 7812, 7834,
    7856, 7877, 7899, 7920, 7942, 7963, 7984, 8005, 8026, 8047,
    8068, 8089, 8110, 8131, 8151, 8172, 8192, 8192,
};
const uint8_t asintbl[514] = {
    0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 4, 5,
    5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10,
    10, 11, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15,
    15, 16, 16, 16, 17, 17, 17, 18, 18, 18, 19, 19, 19, 19, 20, 20,
    20, 21, 21, 21, 22, 22, 22, 23, 23, 23, 24, 24, 24, 25, 25, 25,
    26, 26, 26, 27, 27, 27, 28, 28, 28, 28, 29, 29, 29, 30, 30, 30,
    31, 31, 31, 32, 32, 32, 33, 33, 33, 34, 34, 34, 35, 35, 35, 36,
    36, 36, 37, 37, 37, 38, 38, 38, 39, 39, 39, 40, 40, 40, 41, 41,
    41, 42, 42, 42, 42, 43, 43, 43, 44, 44, 44, 45, 45, 45, 46, 46,
    46, 47, 47, 47, 48, 48, 48, 49, 49, 49, 50, 50, 50, 51, 51, 51,
    52, 52, 52, 53, 53, 53, 54, 54, 54, 55, 55, 55, 56, 56, 57, 57,
    57, 58, 58, 58, 59, 59, 59, 60, 60, 60, 61, 61, 61, 62, 62, 62,
    63, 63, 63, 64, 64, 64, 65, 65, 65, 66, 66, 66, 67, 67, 67, 68,
    68, 69, 69, 69, 70, 70, 70, 71, 71, 71, 72, 72, 72, 73, 73, 73,
    74, 74, 75, 75, 75, 76, 76, 76, 77, 77, 77, 78, 78, 78, 79, 79,
    80, 80, 80, 81, 81, 81, 82, 82, 82, 83, 83, 84, 84, 84, 85, 85,
    85, 86, 86, 86, 87, 87, 88, 88, 88, 89, 89, 89, 90, 90, 91, 91,
    91, 92, 92, 92, 93, 93, 94, 94, 94, 95, 95, 95, 96, 96, 97, 97,
    97, 98, 98, 99, 99, 99, 100, 100, 100, 101, 101, 102, 102, 102, 103, 103,
    104, 104, 104, 105, 105, 106, 106, 106, 107, 107, 108, 108, 108, 109, 109, 110,
    110, 110, 111, 111, 112, 112, 112, 113, 113, 114, 114, 115, 115, 115, 116, 116,
    117, 117, 118, 118, 118, 119, 119, 120, 120, 120, 121, 121, 122, 122, 123, 123,
    124, 124, 124, 125, 125, 126, 126, 127, 127, 128, 128, 128, 129, 129, 130, 130,
    131, 131, 132, 132, 133, 133, 133, 134, 134, 135, 135, 136, 136, 137, 137, 138,
    138, 139, 139, 140, 140, 141, 141, 142, 142, 143, 143, 144, 144, 145, 145, 146,
    146, 147, 147, 148, 148, 149, 149, 150, 150, 151, 151, 152, 152, 153, 153, 154,
    155, 155, 156, 156, 157, 157, 158, 158, 159, 160, 160, 161, 161, 162, 162, 163,
    164, 164, 165, 165, 166, 167, 167, 168, 169, 169, 170, 170, 171, 172, 172, 173,
    174, 174, 175, 176, 176, 177, 178, 178, 179, 180, 180, 181, 182, 183, 183, 184,
    185, 186, 186, 187, 188, 189, 190, 190, 191, 192, 193, 194, 195, 195, 196, 197,
    198, 199, 200, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 213, 214,
    215, 216, 218, 219, 221, 222, 224, 225, 227, 229, 231, 233, 236, 238, 242, 246,
    0, 0,
};
const int32_t sqrttablea[33] = {
    6949350, 4913933, 3474675, 2456966, 1737338, 1228483, 868669, 614242,
    434334, 307121, 217167, 153560, 108584, 76780, 54292, 38390,
    27146, 19195, 13573, 9598, 6786, 4799, 3393, 2399,
    1697, 1200, 848, 600, 424, 300, 212, 150,
    106,
};
const int32_t sqrttableb[33] = {
    152, 215, 304, 430, 608, 860, 1217, 1721,
    2433, 3441, 4867, 6883, 9734, 13765, 19467, 27531,
    38934, 55061, 77868, 110122, 155736, 220244, 311472, 440488,
    622945, 880977, 1245890, 1761954, 2491779, 3523908, 4983558, 7047816,
    9967116,
};

namespace {

// Magnitude of a 32-bit value as unsigned, so that the most negative value
// gives 2^31 instead of overflowing.
inline uint32_t magnitude(int32_t v) {
    return v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
}

// 2 pi in 16.16, truncated: k below is the angle remainder in radians x 2^23.
constexpr int32_t TWOPI_16 = 411774;

}  // namespace

int32_t fixeddiv(int32_t a, int32_t b) {
    return static_cast<int32_t>((static_cast<int64_t>(a) * 65536) / b);
}

int32_t intsin(int32_t angle) {
    uint32_t i = static_cast<uint32_t>(angle) & 255;
    switch ((static_cast<uint32_t>(angle) >> 8) & 3) {
    case 0: return sintbl[i];
    case 1: return sintbl[256 - i];
    case 2: return -sintbl[i];
    default: return -sintbl[256 - i];
    }
}

int32_t intcos(int32_t angle) {
    return intsin(static_cast<int32_t>(static_cast<uint32_t>(angle) + 256));
}

void intsincos(int32_t angle, int32_t *sinOut, int32_t *cosOut) {
    uint32_t i = static_cast<uint32_t>(angle) & 255;
    int32_t s, c;
    switch ((static_cast<uint32_t>(angle) >> 8) & 3) {
    case 0: s = sintbl[i]; c = sintbl[256 - i]; break;
    case 1: s = sintbl[256 - i]; c = -sintbl[i]; break;
    case 2: s = -sintbl[i]; c = -sintbl[256 - i]; break;
    default: s = -sintbl[256 - i]; c = sintbl[i]; break;
    }
    *sinOut = s;
    *cosOut = c;
}

namespace {

// Remainder of a fixed angle below its integer angle, in radians x 2^23.
inline int32_t fixedremainder(int32_t angle) {
    return ((angle & 63) * TWOPI_16) >> 9;
}

}  // namespace

int32_t fixedsin(int32_t angle) {
    int32_t i = angle >> 6;
    int32_t k = fixedremainder(angle);
    return intsin(i) + (((intcos(i) >> 2) * k) >> 21);
}

int32_t fixedcos(int32_t angle) {
    int32_t i = angle >> 6;
    int32_t k = fixedremainder(angle);
    // The sine is negated before the shift.
    return intcos(i) + ((((-intsin(i)) >> 2) * k) >> 21);
}

void fixedsincos(int32_t angle, int32_t *sinOut, int32_t *cosOut) {
    int32_t s, c;
    intsincos(angle >> 6, &s, &c);
    int32_t k = fixedremainder(angle);
    *sinOut = s + (((c >> 2) * k) >> 21);
    // The sine is shifted before the negation.
    *cosOut = c - (((s >> 2) * k) >> 21);
}

namespace {

// (lo << 32) / hi for lo below hi: the quotient fits 32 bits, so one
// 64-by-32 division gives it in place of the library's 64-by-64 routine.
inline uint32_t fraction32(uint32_t lo, uint32_t hi) {
#if defined(__i386__) || defined(__x86_64__)
    uint32_t q, r;
    __asm__("divl %4" : "=a"(q), "=d"(r) : "a"(0u), "d"(lo), "rm"(hi) : "cc");
    return q;
#else
    return static_cast<uint32_t>((static_cast<uint64_t>(lo) << 32) / hi);
#endif
}

// The table index of the arc tangent of lo / hi (lo below hi): the ratio
// in 256ths, rounded.
inline uint32_t atanindex(uint32_t lo, uint32_t hi) {
    if (lo < (1u << 23)) return (lo * 256 + (hi >> 1)) / hi;
    uint32_t q = fraction32(lo, hi);
    return (q >> 24) + ((q >> 23) & 1);
}

// inthypot's divisors, sintbl[256 - v] >> 1 for v from 0 to 128 (23170 to
// 32768), each with the reciprocal r = ceil(2^46 / d), below 2^32.  For n
// below 2^31, (n r) >> 46 is n / d exactly: n r / 2^46 exceeds n / d by
// n e / (d 2^46), with e = r d - 2^46 below d, so by less than 1 / d, and
// n / d is at least 1 / d short of the next whole number.
struct HYPOTDIVISOR {
    uint32_t d, r;
};
constexpr int32_t HYPOTDIVISORS = 129;
constexpr int32_t cosineEntry(int32_t v) { return sintbl[256 - v]; }
struct HYPOTTABLE {
    HYPOTDIVISOR at[HYPOTDIVISORS];
};
constexpr HYPOTTABLE hypotTable() {
    HYPOTTABLE t{};
    for (int32_t v = 0; v < HYPOTDIVISORS; ++v) {
        const uint64_t d = static_cast<uint64_t>(cosineEntry(v) >> 1);
        t.at[v] = {static_cast<uint32_t>(d), static_cast<uint32_t>(((uint64_t{1} << 46) + d - 1) / d)};
    }
    return t;
}
constexpr HYPOTTABLE hypotDivisors = hypotTable();
static_assert(hypotDivisors.at[0].d == 32768 && hypotDivisors.at[HYPOTDIVISORS - 1].d == 23170);

inline uint32_t hypotQuotient(uint32_t n, uint32_t v) {
    const HYPOTDIVISOR &h = hypotDivisors.at[v];
    if (n < (1u << 31)) return static_cast<uint32_t>((static_cast<uint64_t>(n) * h.r) >> 46);
    return n / h.d;
}

}  // namespace

int32_t intatan(int32_t x, int32_t y) {
    bool neg = false;
    int32_t base = 0;
    uint32_t ux = static_cast<uint32_t>(x), uy = static_cast<uint32_t>(y);
    if (y < 0) {
        uy = magnitude(y);
        neg = true;
        base = 512;
    }
    if (x < 0) {
        ux = magnitude(x);
        neg = !neg;
        base = -base;
    }
    if (uy < ux) {
        uint32_t t = ux;
        ux = uy;
        uy = t;
        base += neg ? -256 : 256;
        neg = !neg;
    }
    const int32_t v = ux == uy ? 128 : atantbl[atanindex(ux, uy)];
    return neg ? base - v : base + v;
}

int32_t fixedatan(int32_t x, int32_t y) {
    uint32_t octant = 0;
    uint32_t ux = static_cast<uint32_t>(x), uy = static_cast<uint32_t>(y);
    if (y < 0) {
        octant = 2;
        uy = magnitude(y);
    }
    if (x < 0) {
        octant |= 4;
        ux = magnitude(x);
    }
    int32_t r;
    if (ux == uy) {
        r = 8192;
    } else {
        if (uy < ux) {
            octant |= 1;
            uint32_t t = ux;
            ux = uy;
            uy = t;
        }
        uint32_t q = fraction32(ux, uy);
        uint32_t index = q >> 24;
        uint32_t frac = (q >> 8) & 0xFFFF;
        uint32_t step = static_cast<uint32_t>(fatantbl[index + 1] - fatantbl[index]);
        r = fatantbl[index] + static_cast<int32_t>((step * frac) >> 16);
    }
    switch (octant) {
    case 0: return r;
    case 1: return 16384 - r;
    case 2: return 32768 - r;
    case 3: return r + 16384;
    case 4: return -r;
    case 5: return r - 16384;
    case 6: return r - 32768;
    default: return -r - 16384;
    }
}

int32_t inthypot(int32_t a, int32_t b) {
    // The length divided by the cosine of the angle from the a axis, the
    // angle as intatan(b, a) gives it folded into 0 .. 256 (v from the a
    // axis while |b| <= |a|, else 256 - v): within 45 degrees of the a axis
    // that is |a| over the cosine, beyond it |b| over the sine, so that the
    // divisor never falls below half of 1.0.  Both divisors are the entry
    // 256 - v of the sine table, and an angle of exactly 128 (v = 128 with
    // |b| the larger) takes |a| with the 45-degree entry.
    const uint32_t ua = magnitude(a), ub = magnitude(b);
    const bool aLarger = ub <= ua;
    const uint32_t lo = aLarger ? ub : ua, hi = aLarger ? ua : ub;
    const uint32_t v = lo == hi ? 128 : atantbl[atanindex(lo, hi)];
    const uint32_t m = aLarger || v == 128 ? ua : ub;
    return static_cast<int32_t>(hypotQuotient(m << 15, v));
}

int32_t intarcsin(int32_t s) {
    uint32_t m = magnitude(s);
    int32_t r;
    if (m <= 64000) {
        r = asintbl[(m >> 7) + ((m >> 6) & 1)];
    } else if (m > 65535) {
        r = 256;
    } else {
        // Near 1.0 the table is too coarse: interpolate towards 256.
        uint32_t i = m >> 7, f = m & 127;
        int32_t upper = i == 511 ? 256 : asintbl[i + 1];
        r = asintbl[i] + (((upper - asintbl[i]) * static_cast<int32_t>(f)) >> 7);
    }
    return s < 0 ? -r : r;
}

int32_t intasin(int32_t a, int32_t b) {
    if (static_cast<int64_t>(a) <= -static_cast<int64_t>(b)) return -256;
    if (a >= b) return 256;
    int32_t ratio = static_cast<int32_t>(static_cast<uint32_t>(a) << 14) / b;
    return intarcsin(static_cast<int32_t>(static_cast<uint32_t>(ratio) * 4));
}

int32_t intarccos(int32_t c) {
    return 256 - intarcsin(c);
}

int32_t fixedsqrt(int32_t x) {
    if (x == 0) return 0;
    int n = 31 - __builtin_clz(static_cast<uint32_t>(x));
    return static_cast<int32_t>(static_cast<uint32_t>(fixmul(x, sqrttablea[n])) +
                                static_cast<uint32_t>(sqrttableb[n]));
}
