// Reads of one motion animation: header fields, frames, event times, facing,
// root and ball positions and the phase search.
#include "cmn/src/mo/moanim.h"

#include "cmn/src/mo/moworld.h"
#include "core/lebytes.h"

namespace {

uint32_t header16(const MOANIM *row, int32_t offset) { return LE_read16(row->data + offset); }

// Sign-extended, so a stored 0xFFFF reads as -1 and event ticks may be negative.
int32_t header16s(const MOANIM *row, int32_t offset) {
    return static_cast<int16_t>(header16(row, offset));
}

int32_t absolute(int32_t v) { return v < 0 ? -v : v; }

// Position-like triple at frame offset: keys k and k + 1 of t interpolated.
void lerpTriple(const MOANIM *row, int32_t t, int32_t offset, int32_t *out) {
    // MOANIM_locateFrame clamps both indices, so before the first key or past the last one a and b
    // are the same frame and the triple holds still.
    const int32_t key = MOANIM_keyOf(row, t), f = MOANIM_fractionOf(row, t);
    MOFRAME a = MOANIM_locateFrame(row, key), b = MOANIM_locateFrame(row, key + 1);
    // Shift 11 takes a value with 5 fraction bits to 16.16: a stored 32 becomes 65536, or 1.0.
    for (int32_t c = 0; c < 3; c++)
        out[c] = MOANIM_lerpKey(MOFRAME_read(a, offset + 2 * c), MOFRAME_read(b, offset + 2 * c), 11, f);
}

}  // namespace

int32_t MOANIM_keyLength(const MOANIM *row) { return 1 << MOANIM_keyShift(row); }
uint32_t MOANIM_transMask(const MOANIM *row) { return LE_read32(row->data + 28); }
uint32_t MOANIM_rotMask(const MOANIM *row) { return LE_read32(row->data + 32); }
const uint8_t *MOANIM_widths(const MOANIM *row) { return row->data + MOANIM_WIDTHS; }

const char *MOANIM_getName(const MOANIM *row) { return row->name; }
uint32_t MOANIM_getFlags(const MOANIM *row) { return row->flags; }
void MOANIM_setFlags(MOANIM *row, uint32_t flags) {
    // Only the low 16 bits are kept.
    row->flags = static_cast<uint16_t>(flags);
    MO_rowsChanged();
}

int32_t MOANIM_isLoaded(const MOANIM *row) {
    return row && !(row->flags & MOANIM_PURGEPENDING) && row->status != 0xFFFFFFFFu && row->data;
}

MOFRAME MOANIM_advanceFrame(MOFRAME frame, int32_t n) {
    // Each frame starts with its own byte size, so this can step over frames of unequal length; n
    // of 0 or less returns frame unchanged.
    for (int32_t i = 0; i < n; i++) frame += LE_read16(frame);
    return frame;
}

int32_t MOANIM_getDuration(const MOANIM *row) {
    // F keys bound F - 1 intervals: 11 keys of length 512 last 5120, or 20 ticks, and a single
    // frame lasts 0.
    return (MOANIM_getFrameCount(row) - 1) * MOANIM_keyLength(row);
}

int32_t MOANIM_getBallContactTime(const MOANIM *row) { return header16s(row, 8) * 256; }
int32_t MOANIM_getBallReleaseTime(const MOANIM *row) { return (header16s(row, 10) - 2) * 256; }
int32_t MOANIM_getHitTime(const MOANIM *row) { return header16s(row, 12) * 256; }

int32_t MOANIM_getAIFlags(const MOANIM *row, int32_t t) {
    return MOFRAME_aiFlags(MOANIM_locateFrame(row, MOANIM_keyOf(row, t)));
}

// Returns a key index, not a time. 0 means a match in frame 0 or no match at all.
int32_t MOANIM_searchAIFlags(const MOANIM *row, int32_t mask, int32_t value) {
    const int32_t n = MOANIM_getFrameCount(row);
    for (int32_t i = 0; i < n; i++)
        if ((MOFRAME_aiFlags(MOANIM_locateFrame(row, i)) & mask) == value) return i;
    return 0;
}

int32_t MOANIM_getFacing(const MOANIM *row, int32_t t, int32_t mirrored) {
    const int32_t f = MOFRAME_facing(MOANIM_locateFrame(row, MOANIM_keyOf(row, t)));
    return mirrored ? -f : f;
}

int32_t MOANIM_getFacingInterpolate(const MOANIM *row, int32_t t, int32_t mirrored) {
    const int32_t key = MOANIM_keyOf(row, t);
    int32_t a = MOFRAME_facing(MOANIM_locateFrame(row, key));
    int32_t b = MOFRAME_facing(MOANIM_locateFrame(row, key + 1));
    if (mirrored) a = -a, b = -b;
    // A full turn is 1024, so a is shifted by one turn when the keys lie more than half a turn
    // apart. From 500 to -500, a becomes -524 and the facing moves 24 units, not 1000. The result
    // is not wrapped back, so it can leave the range of the stored keys.
    if (a - b > 512) a -= 1024;
    else if (a - b < -512) a += 1024;
    const float f = static_cast<float>(MOANIM_fractionOf(row, t)) / 65535.0f;
    return a + static_cast<int32_t>(f * static_cast<float>(b - a));
}

void MOANIM_getPosition(const MOANIM *row, int32_t t, int32_t mirrored, int32_t zScale, int32_t *out) {
    lerpTriple(row, t, 8, out);
    if (mirrored) out[0] = -out[0];
    if (zScale != 0x10000) {
        // Only the travel from frame 0 is scaled, so the starting z stays put: with z0 at 2.0, z
        // at 6.0 and zScale 0x8000 the result is 4.0.
        const int32_t z0 = static_cast<int32_t>(static_cast<uint32_t>(MOFRAME_read(MOANIM_locateFrame0(row), 12)) << 11);
        out[2] = z0 + static_cast<int32_t>((static_cast<int64_t>(out[2] - z0) * zScale + 0x8000) >> 16);
    }
}

void MOANIM_getBall(const MOANIM *row, int32_t t, int32_t mirrored, int32_t *out) {
    lerpTriple(row, t, 14, out);
    if (mirrored) out[0] = -out[0];
}

void MOANIM_getScaledBallPosition(const MOANIM *row, int32_t t, int32_t mirrored, int32_t *out, int32_t scale) {
    // Uses the key at or before t as it stands, without interpolating towards the next one.
    MOFRAME f = MOANIM_locateFrame(row, MOANIM_keyOf(row, t));
    int32_t b[3];
    for (int32_t c = 0; c < 3; c++) b[c] = static_cast<int32_t>(static_cast<uint32_t>(MOFRAME_read(f, 14 + 2 * c)) << 11);
    if (mirrored) b[0] = -b[0];
    const int64_t eight = 8 << 16;
    out[0] = static_cast<int32_t>((static_cast<int64_t>(b[0]) * scale + 0x8000) >> 16);
    out[2] = static_cast<int32_t>((static_cast<int64_t>(b[2]) * scale + 0x8000) >> 16);
    // Height scales about 8.0, while x and z scale about 0. A height of 4.0 at scale 1.5 gives
    // 2.0; at scale 3.0 it would be -4.0 and is held at 0.
    const int32_t y = static_cast<int32_t>(eight + ((static_cast<int64_t>(b[1] - eight) * scale + 0x8000) >> 16));
    out[1] = y < 0 ? 0 : y;
}

int32_t MOANIM_searchPhase(const MOANIM *row, int32_t, int32_t mirrored, int32_t wholeLength, int32_t previousPhase,
                           int32_t targetPhase, int32_t maxKeys) {
    const int32_t frames = MOANIM_getFrameCount(row);
    // Without wholeLength the last frame can be a candidate too; its partner is clamped to itself,
    // so its phase change is 0.
    const int32_t n = wholeLength ? frames - 1 : (frames < maxKeys ? frames : maxKeys);
    if (n < 1) return -MOANIM_keyLength(row);
    int32_t best = 0, bestScore = 0;
    for (int32_t j = 0; j < n; j++) {
        int32_t a = MOFRAME_phase(MOANIM_locateFrame(row, j)), b = MOFRAME_phase(MOANIM_locateFrame(row, j + 1));
        if (mirrored) a = -a, b = -b;
        // Adds the miss in end phase to the miss in phase change. Going from 10 to 20, a pair 12
        // to 21 scores 1 + 1 = 2. On equal scores the earliest pair stays.
        const int32_t score = absolute(b - targetPhase) + absolute((b - a) - (targetPhase - previousPhase));
        if (j == 0 || score < bestScore) best = j, bestScore = score;
    }
    return best * MOANIM_keyLength(row);
}
