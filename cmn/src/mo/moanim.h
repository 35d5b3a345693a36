// Motion animations: rows of the animation table and the reads of one
// animation's key frames.
//
// An animation (little-endian, inside a registered ".big" image): u16 frame-0
// offset at 2, u16 key-frame count F at 6, i16 contact, release + 2 and hit
// ticks at 8, 10 and 12, u16 flags at 14 (bit 0: a key every 4 ticks, else
// every 2; bit 15: every frame whole, else frames after the first packed),
// u16 value count V at 16, u32 translation and rotation bone masks at 28 and
// 32, and from 45 one bit width (0 to 16) per packed value.  A frame is V + 1
// words: u16 size, i16 AI flags, facing and phase, i16 root x, y, z, i16 ball
// x, y, z, then the pose values (translations of the translation mask's
// bones, then rotations of the rotation mask's bones, bones ascending).
//
// Motion time is in 1/256 tick: key = t >> k and the 16-bit fraction is
// ((t >> (k - 8)) << 8) & 0xFFFF, k = 9 for two ticks per key, 10 for four.
#pragma once
#include <cstdint>

#include "core/lebytes.h"

enum {
    MOANIM_FREE = 0xFFFF,           // slot of a free row
    MOANIM_PURGEPENDING = 0x8000,   // flag: its image was unregistered
    MOANIM_FRAME0ONLY = 257,        // V from which only frame 0 is shown
    MOANIM_FOURTICKS = 0x1,
    MOANIM_WHOLEFRAMES = 0x8000,
    MOANIM_WIDTHS = 45,             // header offset of the packed widths
    MOANIM_FRAMEPOSE = 20,          // frame offset of the pose values
};

struct MOANIM {
    char name[10];
    uint16_t slot;
    uint16_t flags;
    uint32_t status;  // 0xFFFFFFFF: no data
    const uint8_t *data;
};
static_assert(sizeof(MOANIM) == 24);

typedef const uint8_t *MOFRAME;

// Header fields (the ones read every tick are inline).
inline uint32_t MOANIM_valueCount(const MOANIM *row) { return LE_read16(row->data + 16); }
inline uint32_t MOANIM_headerFlags(const MOANIM *row) { return LE_read16(row->data + 14); }
inline int32_t MOANIM_keyShift(const MOANIM *row) {  // 9 or 10
    return (MOANIM_headerFlags(row) & MOANIM_FOURTICKS) ? 10 : 9;
}
int32_t MOANIM_keyLength(const MOANIM *row);   // 512 or 1024
uint32_t MOANIM_transMask(const MOANIM *row);
uint32_t MOANIM_rotMask(const MOANIM *row);
const uint8_t *MOANIM_widths(const MOANIM *row);

// Key index and 16-bit fraction of motion time t.
inline int32_t MOANIM_keyOf(const MOANIM *row, int32_t t) { return t >> MOANIM_keyShift(row); }
inline int32_t MOANIM_fractionOf(const MOANIM *row, int32_t t) {
    return static_cast<int32_t>((static_cast<uint32_t>(t >> (MOANIM_keyShift(row) - 8)) << 8) & 0xFFFF);
}

// Frame fields.
// The i16 at offset.
inline int32_t MOFRAME_read(MOFRAME frame, int32_t offset) { return static_cast<int16_t>(LE_read16(frame + offset)); }
inline int32_t MOFRAME_aiFlags(MOFRAME f) { return MOFRAME_read(f, 2); }
inline int32_t MOFRAME_facing(MOFRAME f) { return MOFRAME_read(f, 4); }
inline int32_t MOFRAME_phase(MOFRAME f) { return MOFRAME_read(f, 6); }

const char *MOANIM_getName(const MOANIM *row);
uint32_t MOANIM_getFlags(const MOANIM *row);
void MOANIM_setFlags(MOANIM *row, uint32_t flags);
inline int32_t MOANIM_getFrameCount(const MOANIM *row) { return static_cast<int32_t>(LE_read16(row->data + 6)); }
int32_t MOANIM_isLoaded(const MOANIM *row);

inline MOFRAME MOANIM_locateFrame0(const MOANIM *row) { return row->data + LE_read16(row->data + 2); }
// Key frames after frame 0 are all one size (the loader checks it).
inline MOFRAME MOANIM_locateFrame(const MOANIM *row, int32_t i) {
    const int32_t last = MOANIM_getFrameCount(row) - 1;
    if (i > last) i = last;
    MOFRAME f0 = MOANIM_locateFrame0(row);
    if (i <= 0) return f0;
    MOFRAME f1 = f0 + LE_read16(f0);
    return f1 + static_cast<uint32_t>(i - 1) * LE_read16(f1);
}
MOFRAME MOANIM_advanceFrame(MOFRAME frame, int32_t n);

int32_t MOANIM_getDuration(const MOANIM *row);
int32_t MOANIM_getBallContactTime(const MOANIM *row);
int32_t MOANIM_getBallReleaseTime(const MOANIM *row);
int32_t MOANIM_getHitTime(const MOANIM *row);

int32_t MOANIM_getAIFlags(const MOANIM *row, int32_t t);
int32_t MOANIM_searchAIFlags(const MOANIM *row, int32_t mask, int32_t value);
int32_t MOANIM_getFacing(const MOANIM *row, int32_t t, int32_t mirrored);
int32_t MOANIM_getFacingInterpolate(const MOANIM *row, int32_t t, int32_t mirrored);
// Root position at t (16.16), x negated when mirrored, z scaled about frame
// 0's z by zScale (16.16).
void MOANIM_getPosition(const MOANIM *row, int32_t t, int32_t mirrored, int32_t zScale, int32_t *out);
void MOANIM_getBall(const MOANIM *row, int32_t t, int32_t mirrored, int32_t *out);
void MOANIM_getScaledBallPosition(const MOANIM *row, int32_t t, int32_t mirrored, int32_t *out, int32_t scale);
// Start time of the key pair that best continues previousPhase ->
// targetPhase; minus one key length when there is none.
int32_t MOANIM_searchPhase(const MOANIM *row, int32_t ignored, int32_t mirrored, int32_t wholeLength,
                           int32_t previousPhase, int32_t targetPhase, int32_t maxKeys);

// Interpolated value between two key values a and b: (a << shift) plus the
// rounded fraction of the difference.
inline int32_t MOANIM_lerpKey(int32_t a, int32_t b, int32_t shift, int32_t fraction) {
    const int64_t d = static_cast<int64_t>(static_cast<int32_t>(static_cast<uint32_t>(b - a) << shift)) * fraction;
    return static_cast<int32_t>((static_cast<uint32_t>(a) << shift) + static_cast<uint32_t>((d + 0x8000) >> 16));
}
