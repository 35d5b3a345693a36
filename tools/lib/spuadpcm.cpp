/*
 * Encodes 16-bit samples into ADPCM blocks by exhaustive search. For each block the encoder tries
 * every pairing of 4 filters and 13 shifts, and each trial decodes its own output to measure the
 * squared error. The best trial's block is kept, and its decoded history starts the next block, so
 * blocks must be encoded in order. Loop and end flags are added after the search, since they don't
 * affect the error.
 */
#include "tools/lib/spuadpcm.h"

#include <cstring>

#include "platform/snddrv/adpcm.h"

namespace {

// Encodes one block from state with filter and shift; returns the squared
// error of its decode and leaves the block and the new state.
int64_t tryBlock(const int16_t *in, int32_t filter, int32_t shift, ADPCMSTATE state, uint8_t *block,
                 ADPCMSTATE *after) {
    static constexpr int32_t C1[4] = {0, 60, 115, 98};
    static constexpr int32_t C2[4] = {0, 0, -52, -55};
    // Cleared because the nibbles are OR-ed in; the flag byte stays 0 for the caller to fill.
    std::memset(block, 0, ADPCM_BLOCK_BYTES);
    block[0] = static_cast<uint8_t>(filter << 4 | shift);
    int64_t err = 0;
    int32_t y1 = state.y1, y2 = state.y2;
    for (int32_t i = 0; i < ADPCM_BLOCK_SAMPLES; i++) {
        // The coefficients are in 64ths, and adding 32 rounds to nearest.
        const int32_t predicted = (C1[filter] * y1 + C2[filter] * y2 + 32) >> 6;
        // The nibble whose decoded residual is nearest.
        int32_t best = 0;
        int64_t bestErr = -1;
        int32_t bestOut = 0;
        for (int32_t nib = -8; nib <= 7; nib++) {
            // A larger shift means finer steps over a smaller range: 0 gives steps of 4096, 12
            // gives residuals from -8 to 7.
            int32_t s = ((nib * 4096) >> shift) + predicted;
            if (s > 32767) s = 32767;
            if (s < -32768) s = -32768;
            const int64_t e = static_cast<int64_t>(s - in[i]) * (s - in[i]);
            if (bestErr < 0 || e < bestErr) bestErr = e, best = nib, bestOut = s;
        }
        err += bestErr;
        const uint8_t nibble = static_cast<uint8_t>(best & 15);
        block[2 + i / 2] |= (i & 1) ? nibble : static_cast<uint8_t>(nibble << 4);
        y2 = y1;
        // The history takes the decoded value, not the input, so that errors don't build up unseen
        // between encoder and decoder.
        y1 = bestOut;
    }
    after->y1 = y1;
    after->y2 = y2;
    return err;
}

}  // namespace

std::vector<uint8_t> SPUADPCM_encode(const int16_t *samples, int32_t count, const SPUADPCMOPTS &opts) {
    if (count < 0 || !samples) count = 0;
    // Empty input still gives one silent block, which carries the end flag.
    const int32_t blocks = count > 0 ? (count + ADPCM_BLOCK_SAMPLES - 1) / ADPCM_BLOCK_SAMPLES : 1;
    std::vector<uint8_t> out(static_cast<size_t>(blocks) * ADPCM_BLOCK_BYTES);
    ADPCMSTATE state = {0, 0};
    // Rounds the loop start down to the block that holds it; a start outside the sound falls back
    // to the first block.
    int32_t loopBlock = opts.loopStart / ADPCM_BLOCK_SAMPLES;
    if (loopBlock < 0 || loopBlock >= blocks) loopBlock = 0;
    for (int32_t b = 0; b < blocks; b++) {
        int16_t in[ADPCM_BLOCK_SAMPLES] = {};
        for (int32_t i = 0; i < ADPCM_BLOCK_SAMPLES; i++) {
            const int32_t at = b * ADPCM_BLOCK_SAMPLES + i;
            if (at < count) in[i] = samples[at];
        }
        uint8_t best[ADPCM_BLOCK_BYTES], trial[ADPCM_BLOCK_BYTES];
        ADPCMSTATE bestState = {}, trialState;
        int64_t bestErr = -1;
        for (int32_t filter = 0; filter < 4; filter++)
            for (int32_t shift = 0; shift <= 12; shift++) {
                const int64_t e = tryBlock(in, filter, shift, state, trial, &trialState);
                // On a tie the earlier filter and shift win.
                if (bestErr < 0 || e < bestErr) {
                    bestErr = e;
                    bestState = trialState;
                    std::memcpy(best, trial, sizeof best);
                }
            }
        uint8_t flags = 0;
        if (opts.loop && b == loopBlock) flags |= ADPCM_LOOPSTART;
        // In a one-block loop, this block carries the start, end and repeat flags together.
        if (b == blocks - 1) flags |= ADPCM_LOOPEND | (opts.loop ? ADPCM_REPEAT : 0);
        best[1] = flags;
        std::memcpy(out.data() + static_cast<size_t>(b) * ADPCM_BLOCK_BYTES, best, sizeof best);
        state = bestState;
    }
    return out;
}
