#include "cmn/src/util/intmath.h"

#include <cmath>

#include "core/mem.h"
#include "core/refpack.h"

namespace {

inline int32_t add3(int32_t a, int32_t b, int32_t c) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b) + static_cast<uint32_t>(c));
}

}  // namespace

const uint8_t isqrttbl[256] = {
     16,  22,  27,  32,  35,  39,  42,  45,  48,  50,  53,  55,  57,  59,  61,  64,
     65,  67,  69,  71,  73,  75,  76,  78,  80,  81,  83,  84,  86,  87,  89,  90,
     91,  93,  94,  96,  97,  98,  99, 101, 102, 103, 104, 106, 107, 108, 109, 110,
    112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 128,
    128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 141, 142, 143,
    144, 144, 145, 146, 147, 148, 149, 150, 150, 151, 152, 153, 154, 155, 155, 156,
    157, 158, 159, 160, 160, 161, 162, 163, 163, 164, 165, 166, 167, 167, 168, 169,
    170, 170, 171, 172, 173, 173, 174, 175, 176, 176, 177, 178, 178, 179, 180, 181,
    181, 182, 183, 183, 184, 185, 185, 186, 187, 187, 188, 189, 189, 190, 191, 192,
    192, 193, 193, 194, 195, 195, 196, 197, 197, 198, 199, 199, 200, 201, 201, 202,
    203, 203, 204, 204, 205, 206, 206, 207, 208, 208, 209, 209, 210, 211, 211, 212,
    212, 213, 214, 214, 215, 215, 216, 217, 217, 218, 218, 219, 219, 220, 221, 221,
    222, 222, 223, 224, 224, 225, 225, 226, 226, 227, 227, 228, 229, 229, 230, 230,
    231, 231, 232, 232, 233, 234, 234, 235, 235, 236, 236, 237, 237, 238, 238, 239,
    240, 240, 241, 241, 242, 242, 243, 243, 244, 244, 245, 245, 246, 246, 247, 247,
    248, 248, 249, 249, 250, 250, 251, 251, 252, 252, 253, 253, 254, 254, 255, 255,
};

int32_t isqrt(uint32_t x) {
    // The floor of the square root. x is exact as a double and the double
    // root is correctly rounded; a root that is not a whole number lies at
    // least 2^-17 from the nearest one, far beyond that rounding, so the
    // truncation is exact for every 32-bit x.
    return static_cast<int32_t>(std::sqrt(static_cast<double>(x)));
}

int32_t clamp(int32_t value, int32_t low, int32_t high) {
    int32_t r = value < low ? low : value;
    if (high < r) r = high;
    return r;
}

void transform(const int32_t *v, const int32_t *m, int32_t *out) {
    const int32_t x = add3(fixmul(v[0], m[0]), fixmul(v[1], m[3]), fixmul(v[2], m[6]));
    const int32_t y = add3(fixmul(v[0], m[1]), fixmul(v[1], m[4]), fixmul(v[2], m[7]));
    const int32_t z = add3(fixmul(v[0], m[2]), fixmul(v[1], m[5]), fixmul(v[2], m[8]));
    out[0] = x;
    out[1] = y;
    out[2] = z;
}

void transmult(const int32_t *a, const int32_t *b, int32_t *out) {
    int32_t r[9];
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            r[i * 3 + j] = add3(fixmul(a[i * 3], b[j]), fixmul(a[i * 3 + 1], b[3 + j]), fixmul(a[i * 3 + 2], b[6 + j]));
    MEM_copy(out, r, static_cast<int32_t>(sizeof r));
}

void translatemany(int32_t count, const int32_t *in, const int32_t *offset, int32_t *out) {
    for (int32_t i = 0; i < count; i++)
        for (int c = 0; c < 3; c++)
            out[i * 3 + c] =
                static_cast<int32_t>(static_cast<uint32_t>(in[i * 3 + c]) + static_cast<uint32_t>(offset[c]));
}

int32_t strnicmp(const char *a, const char *b, int32_t n) {
    for (int32_t i = 0; i < n; i++) {
        int32_t ca = static_cast<signed char>(a[i]);
        int32_t cb = static_cast<signed char>(b[i]);
        if (ca >= 'A' && ca <= 'Z') ca += 'a' - 'A';
        if (cb >= 'A' && cb <= 'Z') cb += 'a' - 'A';
        if (ca != cb) return ca - cb;
        if (ca == 0) return 0;
    }
    return 0;
}

int32_t unrefpack(const void *source, void *destination) {
    // The core decoder reads the header the same way (width from bit 7, a
    // skipped compressed size when bit 0 is set) and stops at the first
    // damaged command instead of running off the end.
    if (!source) return 0;
    return REF_decode(destination, source, nullptr);
}
