// Stands in for the game maths module until the match simulation is built:
// only the random source, which the options record draws from.
#include "cmn/src/mathematics/aimath.h"

namespace {
uint32_t s[6];
}

void seedsimrand(uint32_t seed) {
    static const char letters[] = "ArCaDe-CoInOp";
    for (int i = 0; i < 6; ++i) s[i] = seed + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(letters[i])));
}

uint32_t simrand() {
    uint32_t a = s[5] + s[4];
    uint32_t carry = a >> 16;
    s[4] = a & 0xFFFF;
    for (int i = 3; i >= 0; --i) {
        a = s[i] + carry + (a & 0xFFFF);
        carry = a >> 16;
        s[i] = a & 0xFFFF;
    }
    for (int i = 5; i >= 0; --i) {
        s[i] = (s[i] + 1) & 0xFFFF;
        if (s[i] != 0) break;
    }
    return s[0];
}
