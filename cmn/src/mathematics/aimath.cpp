#include "cmn/src/mathematics/aimath.h"

uint32_t simseed[6] = {45029, 62759, 54005, 22199, 2765, 5688};

void seedsimrand(uint32_t seed) {
    static const char text[] = "ArCaDe-CoInOp";
    for (int i = 0; i < 6; ++i)
        simseed[i] = seed + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(text[i])));
}

uint32_t simrand() {
    uint32_t *s = simseed;
    // Add-with-carry up the digits: s4 += s5, then each higher digit gains
    // the carry and the new digit below it.  Carries are logical shifts and
    // may exceed 1 while the words still hold unmasked seed sums.
    uint32_t a = s[5] + s[4];
    uint32_t carry = a >> 16;
    s[4] = a & 0xFFFF;
    for (int i = 3; i >= 0; --i) {
        a = s[i] + carry + (a & 0xFFFF);
        carry = a >> 16;
        s[i] = a & 0xFFFF;
    }
    // Then the whole number counts up by one; the ripple stops at the first
    // digit that did not wrap to 0.
    for (int i = 5; i >= 0; --i) {
        s[i] = (s[i] + 1) & 0xFFFF;
        if (s[i] != 0) break;
    }
    return s[0];
}

void simrand_getState(uint32_t out[6]) {
    for (int32_t i = 0; i < 6; ++i) out[i] = simseed[i];
}

int32_t AIMATH_randNumInRange(int32_t lo, int32_t hi) {
    uint32_t r = simrand();
    if (hi < lo) return lo;
    // n wraps to 0 only for the full 32-bit range, where every draw fits.
    uint32_t n = static_cast<uint32_t>(hi) - static_cast<uint32_t>(lo) + 1;
    if (n != 0) r %= n;
    return static_cast<int32_t>(static_cast<uint32_t>(lo) + r);
}
