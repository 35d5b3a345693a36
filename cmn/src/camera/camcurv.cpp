// The camera-curve runner: picks the piece covering the elapsed time,
// evaluates its cubics by Horner's rule and mirrors the point about the
// origin in x and z.
#include "cmn/src/camera/camcurv.h"

#include <cstring>

#include "cmn/src/ai/script/script.h"
#include "cmn/src/ai/script/scriptblob.h"

namespace {

// Plays a block of cubic pieces along a clock kept in the runner. The caller sets the block,
// CAMBZ_initCurve resets the clock and places the runner at the first piece's start, and
// CAMBZ_updateCurve then advances it. Both evaluate a piece with CAMBZ_calcResultCoord, which
// writes the point into the piece itself, and then let place read it back, so evaluation must come
// first.
enum { BLOCK_PIECES = 0, BLOCK_DURATION = 8, BLOCK_WORD = 12, BLOCK_VALUE = 16, BLOCK_PPIECES = 28 };
enum { PIECE_COEFFS = 48, PIECE_RESULT = 96, PIECE_START = 140, PIECE_DURATION = 144 };

float readFloat(const uint8_t *p) {
    float f;
    std::memcpy(&f, p, sizeof f);
    return f;
}

int32_t pieceCount(const CAMBZ_RUNNER *r) {
    if (!r->block) return 0;
    // A count that would turn negative as a signed number is treated as no pieces.
    const uint32_t n = SCRIPTBLOB_u32(r->block + BLOCK_PIECES);
    return n > 0x7FFFFFFFu ? 0 : static_cast<int32_t>(n);
}

uint8_t *pieceAt(const CAMBZ_RUNNER *r, int32_t i) {
    const int32_t n = pieceCount(r);
    if (n == 0) return nullptr;
    uint8_t *first = SCRIPTBLOB_pointer(r->block, BLOCK_PPIECES);
    if (!first) return nullptr;
    // The index is clamped, so with 3 pieces index 5 gives the last one. Null comes back only for
    // an empty block or an unresolved pointer.
    if (i < 0) i = 0;
    if (i >= n) i = n - 1;
    return first + static_cast<size_t>(i) * SCRIPTBLOB_PIECEBYTES;
}

// The runner's point from the origin and the piece's mirrored result.
void place(CAMBZ_RUNNER *r, const uint8_t *piece) {
    const float *o = r->origin;
    if (!piece) {
        std::memcpy(r->position, o, sizeof r->position);
        return;
    }
    const float x = readFloat(piece + PIECE_RESULT), y = readFloat(piece + PIECE_RESULT + 4),
                z = readFloat(piece + PIECE_RESULT + 8);
    // The mirror acts on the offset, not on the origin: origin 10, offset 3 and mirrorX -1 give 7.
    // Height is not mirrored.
    r->position[0] = o[0] + x * static_cast<float>(ScriptControl.mirrorX);
    r->position[1] = o[1] + y;
    r->position[2] = o[2] + z * static_cast<float>(ScriptControl.mirrorZ);
}

}  // namespace

void CAMBZ_calcResultCoord(uint8_t *piece, float t) {
    for (int32_t axis = 0; axis < 3; ++axis) {
        const uint8_t *c = piece + PIECE_COEFFS + axis * 16;
        // Coefficients run from the cubic term down, 16 bytes to an axis: 1, 2, 3, 4 at t = 2 give
        // 26, and t = 0 leaves just the last one.
        const float v = ((readFloat(c) * t + readFloat(c + 4)) * t + readFloat(c + 8)) * t + readFloat(c + 12);
        std::memcpy(piece + PIECE_RESULT + axis * 4, &v, sizeof v);
    }
}

void CAMBZ_initCurve(const int32_t start[3], CAMBZ_RUNNER *r) {
    r->piece = 0;
    r->elapsed = r->localTime = 0.0f;
    r->reserved0 = r->reserved1 = 0;
    r->duration = r->blockValue = r->blockWord = 0.0f;
    // Without a block the duration stays 0 and the runner rests at its origin.
    if (r->block) {
        r->duration = readFloat(r->block + BLOCK_DURATION);
        r->blockWord = static_cast<float>(static_cast<int32_t>(SCRIPTBLOB_u32(r->block + BLOCK_WORD)));
        r->blockValue = readFloat(r->block + BLOCK_VALUE);
    }
    for (int32_t i = 0; i < 3; ++i) r->origin[i] = static_cast<float>(start[i]) / 65536.0f;
    uint8_t *piece = pieceAt(r, 0);
    if (piece) CAMBZ_calcResultCoord(piece, 0.0f);  // the constant terms
    place(r, piece);
}

int32_t CAMBZ_updateCurve(CAMBZ_RUNNER *r, float step) {
    r->elapsed += step;
    // Reached with a zero step straight after the start, or when the steps cancel out; the runner
    // is put back at the first piece's start.
    if (r->elapsed == 0.0f) {
        uint8_t *piece = pieceAt(r, 0);
        if (piece) CAMBZ_calcResultCoord(piece, 0.0f);
        place(r, piece);
        return 0;
    }
    // Stopping at the total duration keeps the curve from running on past its end.
    if (r->elapsed > r->duration) r->elapsed = r->duration;
    uint8_t *piece = pieceAt(r, r->piece);
    if (!piece) {
        place(r, nullptr);
        return 1;
    }
    // The comparison is strict, so a piece from 0 to 10 still serves time 10, at its end, and only
    // a later time moves on. The last piece has no successor and stays.
    if (readFloat(piece + PIECE_START) + readFloat(piece + PIECE_DURATION) < r->elapsed &&
        r->piece + 1 < pieceCount(r)) {
        ++r->piece;
        piece = pieceAt(r, r->piece);
    }
    // Local time is in ticks, t a fraction of the piece: start 10, length 20 and elapsed 15 give 5
    // and 0.25.
    const float start = readFloat(piece + PIECE_START), length = readFloat(piece + PIECE_DURATION);
    r->localTime = r->elapsed - start;
    // A piece of no length stands at its end.
    const float t = length > 0.0f ? r->localTime / length : 1.0f;
    CAMBZ_calcResultCoord(piece, t);
    place(r, piece);
    return 1;
}
