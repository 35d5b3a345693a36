// The payload layouts of the events the commentary director hears, one
// view per layout.  Senders put players in as pointers, which are 32-bit
// words in this build.
#pragma once
#include <cstdint>

struct PLAYER;

// One word: a player or a value.
struct AIAUDPAYWORD {
    uint32_t word0;
};
static_assert(sizeof(AIAUDPAYWORD) == 4);

// Two words (a screen transition).
struct AIAUDPAYPAIR {
    uint32_t word0, word1;
};
static_assert(sizeof(AIAUDPAYPAIR) == 8);

// The generic record of eight words: a player in word 0; kicks give the
// kind in word 2 and the contact in word 3, saves the class and difficulty
// in words 4 and 5, goals the conceding keeper and the scorer in words 0
// and 1, dribbles the move in word 7.
struct AIAUDPAYWORDS {
    uint32_t word[8];
};
static_assert(sizeof(AIAUDPAYWORDS) == 32);

// The tackle and foul record: the two players, the player a won ball went
// to, then words whose low 16 bits carry the tackle kind (word 8, byte 32),
// the contact severity (word 9, byte 36), the outcome (word 13, byte 52) and
// the sanction (word 14, byte 56).
struct AIAUDPAYTACKLE {
    uint32_t tackler, tackled, receiver;
    uint32_t word3, word4, word5, word6;
    uint32_t victimWord;  // word 7: 1 keeps an injuring contact from counting as one
    uint32_t kind;
    uint32_t severity;
    uint32_t word10, word11, word12;
    uint32_t outcome;
    uint32_t sanction;
    uint32_t word15, word16;
};
static_assert(sizeof(AIAUDPAYTACKLE) == 68);

// The simulation's speech request: a kind and two arguments.
struct AIAUDPAYSPEECH {
    uint32_t kind, arg1, arg2;
};
static_assert(sizeof(AIAUDPAYSPEECH) == 12);

// The player a payload word holds.
inline PLAYER *AIAUDPAY_player(uint32_t word) {
    return reinterpret_cast<PLAYER *>(static_cast<uintptr_t>(word));
}
// The 16-bit value at the start of a word.
inline uint16_t AIAUDPAY_low(uint32_t word) { return static_cast<uint16_t>(word & 0xFFFFu); }
