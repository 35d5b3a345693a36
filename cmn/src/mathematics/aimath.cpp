#include "cmn/src/mathematics/aimath.h"

uint32_t simseed[6] = {45029, 62759, 54005, 22199, 2765, 5688};

void AIMATH_seedState(uint32_t state[6], uint32_t seed) {
    static const char text[] = "ArCaDe-CoInOp";
    for (int i = 0; i < 6; ++i)
        state[i] = seed + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(text[i])));
}

void seedsimrand(uint32_t seed) { AIMATH_seedState(simseed, seed); }

namespace {

void step(uint32_t *s) {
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
}

// Once every word holds one digit, the state is a 96-bit number X (three
// 32-bit limbs, the low limb first) and a draw is X -> A * X + 1 modulo
// 2^96: the add-with-carry gives digit i the sum of the digits from i down,
// which is X times A = 1 + 2^16 + ... + 2^80.  n draws are then one
// multiply-add, X -> M[n] * X + C[n].
struct U96 {
    uint32_t w[3];
};

constexpr U96 mul(const U96 &a, const U96 &b) {
    const uint64_t p0 = static_cast<uint64_t>(a.w[0]) * b.w[0];
    const uint64_t p1 = static_cast<uint64_t>(a.w[0]) * b.w[1] + (p0 >> 32);
    const uint64_t p2 = static_cast<uint64_t>(a.w[1]) * b.w[0] + static_cast<uint32_t>(p1);
    const uint32_t top = static_cast<uint32_t>((p1 >> 32) + (p2 >> 32)) + a.w[0] * b.w[2] + a.w[1] * b.w[1] +
                         a.w[2] * b.w[0];
    return {{static_cast<uint32_t>(p0), static_cast<uint32_t>(p2), top}};
}

constexpr U96 add(const U96 &a, const U96 &b) {
    const uint64_t s0 = static_cast<uint64_t>(a.w[0]) + b.w[0];
    const uint64_t s1 = static_cast<uint64_t>(a.w[1]) + b.w[1] + (s0 >> 32);
    return {{static_cast<uint32_t>(s0), static_cast<uint32_t>(s1), a.w[2] + b.w[2] + static_cast<uint32_t>(s1 >> 32)}};
}

struct JUMP {
    U96 mul, add;
};

constexpr int32_t JUMPS = 128;

// JUMP_TABLE[n - 1] takes the state n draws on.
struct JUMPTABLE {
    JUMP j[JUMPS];
    constexpr JUMPTABLE() : j{} {
        const U96 a = {{0x00010001u, 0x00010001u, 0x00010001u}}, one = {{1, 0, 0}};
        j[0] = {a, one};
        for (int32_t n = 1; n < JUMPS; ++n) j[n] = {mul(a, j[n - 1].mul), add(mul(a, j[n - 1].add), one)};
    }
};
constexpr JUMPTABLE JUMP_TABLE;

bool digits(const uint32_t *s) { return ((s[0] | s[1] | s[2] | s[3] | s[4] | s[5]) >> 16) == 0; }

U96 pack(const uint32_t *s) { return {{s[4] << 16 | s[5], s[2] << 16 | s[3], s[0] << 16 | s[1]}}; }

U96 jumped(int32_t n) {
    const JUMP &j = JUMP_TABLE.j[n - 1];
    return add(mul(j.mul, pack(simseed)), j.add);
}

}  // namespace

uint32_t simrand() {
    step(simseed);
    return simseed[0];
}

uint32_t AIMATH_stepState(uint32_t state[6]) {
    step(state);
    return state[0];
}

uint32_t simrand_peek(int32_t n) {
    if (n >= 1 && n <= JUMPS && digits(simseed)) return jumped(n).w[2] >> 16;
    uint32_t s[6];
    simrand_getState(s);
    for (int32_t i = 0; i < n; ++i) step(s);
    return s[0];
}

void simrand_skip(int32_t n) {
    if (n <= 0) return;
    if (n > JUMPS || !digits(simseed)) {
        for (int32_t i = 0; i < n; ++i) step(simseed);
        return;
    }
    const U96 x = jumped(n);
    const uint32_t s[6] = {x.w[2] >> 16, x.w[2] & 0xFFFF, x.w[1] >> 16, x.w[1] & 0xFFFF, x.w[0] >> 16, x.w[0] & 0xFFFF};
    for (int32_t i = 0; i < 6; ++i) simseed[i] = s[i];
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
