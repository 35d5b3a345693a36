// Replay frames and their delta code.
//
// A frame is a flat snapshot of one tick (no pointers).  Before coding it is
// rearranged into 541 words that group equal fields of all people, with
// positions shifted right by 11 bits; a delta frame codes the word by word
// difference to the previous frame in 3-bit codes and their data bytes:
//   u16 length L, u16 data bytes D (even), D data bytes, code words, u16 L.
// L is a multiple of 4 and at most REPLAY_MAXDELTABYTES.
#pragma once
#include <cstddef>
#include <cstdint>

#include "cmn/src/mo/moreplay.h"
#include "cmn/src/mo/mosecondary.h"

enum {
    REPLAY_BODIES = 25,
    REPLAY_FRAMEBYTES = 2164,
    REPLAY_FRAMEWORDS = 541,
    REPLAY_MAXDELTABYTES = 2388,  // 4 + 541 x 4 + 109 x 2 + 2
    REPLAY_POSSHIFT = 11,
};

struct REPLAY_POSITION {
    int32_t x, y, z;  // 16.16
    int32_t facing;
};

struct REPLAY_FRAME {
    MOREPLAYRECORD anim[REPLAY_BODIES];
    MOSECONDARY_SNAPSHOT secondary[REPLAY_BODIES];
    REPLAY_POSITION pos[REPLAY_BODIES];
    int32_t ball[3];  // 16.16
    uint16_t counts;  // bits 0-3, 4-7 player counts; 8-11, 12-15 ball state values
    uint16_t holder;  // bits 0-5 index in team, 0x40 held, 0x200 team 0
    float ballOrientation[4];
    int32_t gameTime;
    uint32_t misc[7];
};
static_assert(sizeof(REPLAY_FRAME) == REPLAY_FRAMEBYTES);
static_assert(offsetof(REPLAY_FRAME, anim) == 0 && offsetof(REPLAY_FRAME, secondary) == 700);
static_assert(offsetof(REPLAY_FRAME, pos) == 1700 && offsetof(REPLAY_FRAME, ball) == 2100);
static_assert(offsetof(REPLAY_FRAME, counts) == 2112 && offsetof(REPLAY_FRAME, ballOrientation) == 2116);
static_assert(offsetof(REPLAY_FRAME, gameTime) == MOREPLAY_TICKOFFSET && offsetof(REPLAY_FRAME, misc) == 2136);
static_assert(size_t{MOREPLAY_RECORDBYTES} * REPLAY_BODIES == offsetof(REPLAY_FRAME, secondary));
static_assert((-1 >> 1) == -1, "positions need an arithmetic right shift");

// Frame to coding order and back.
void REPLAY_regular2Optimized(const REPLAY_FRAME *frame, uint32_t words[REPLAY_FRAMEWORDS]);
void REPLAY_optimized2Regular(const uint32_t words[REPLAY_FRAMEWORDS], REPLAY_FRAME *frame);

// Codes current against previous (both in coding order) into out, which
// holds REPLAY_MAXDELTABYTES; returns the length L.
int32_t REPLAY_buildDelta(const uint32_t previous[REPLAY_FRAMEWORDS], const uint32_t current[REPLAY_FRAMEWORDS],
                          uint8_t *out);
// Checks the delta frame at delta (available bytes from it) and applies it
// to words, adding when forward, else subtracting.  Returns its length, or 0
// when it is damaged (words are then unspecified).
int32_t REPLAY_applyDelta(uint32_t words[REPLAY_FRAMEWORDS], const uint8_t *delta, int32_t available,
                          int32_t forward);
// The length a delta frame announces at its start, its end checked too; 0
// when it is not a plausible delta frame within available bytes.
int32_t REPLAY_deltaLength(const uint8_t *delta, int32_t available);
// Frame to frame through one delta frame; returns its length or 0.
int32_t REPLAY_uncompressDeltaFrame(const REPLAY_FRAME *source, REPLAY_FRAME *destination, const uint8_t *delta,
                                    int32_t available, int32_t forward);
