// The core library's pseudo-random generator.
#include "core/random.h"

namespace {

// Each word of a seeded state is the seed plus its own offset.
constexpr uint32_t SEEDOFFSET[6] = {0xF22D0E56u, 0x883126E9u, 0xC624DD2Fu,
                                    0x0702C49Cu, 0x9E353F7Du, 0x6FDF3B64u};

// w0 (most significant in the carry chain) .. w5; starts as seed 0.
uint32_t seed[6] = {SEEDOFFSET[0], SEEDOFFSET[1], SEEDOFFSET[2],
                    SEEDOFFSET[3], SEEDOFFSET[4], SEEDOFFSET[5]};

}  // namespace

uint32_t RANDOM_next() {
    // Add-with-carry from w5 up to w0; the carry out of w0 is dropped.
    uint64_t sum = static_cast<uint64_t>(seed[4]) + seed[5];
    seed[4] = static_cast<uint32_t>(sum);
    uint32_t carry = static_cast<uint32_t>(sum >> 32);
    for (int j = 3; j >= 0; --j) {
        sum = static_cast<uint64_t>(seed[j]) + seed[j + 1] + carry;
        seed[j] = static_cast<uint32_t>(sum);
        carry = static_cast<uint32_t>(sum >> 32);
    }
    // Then the six words count up as one 192-bit number, w5 lowest.
    for (int j = 5; j >= 0; --j)
        if (++seed[j] != 0) break;
    return seed[0];
}

void seedrandom(uint32_t s) {
    for (int j = 0; j < 6; ++j) seed[j] = s + SEEDOFFSET[j];
}
