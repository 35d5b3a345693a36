// The sound processor's ADPCM: blocks of 16 bytes holding 28 samples.
// Byte 0: high nibble filter index (0-3; 4-15 read as 0), low nibble shift
// (0-12; 13-15 read as 12).  Byte 1: flags.  Bytes 2-15: 28 signed 4-bit
// residuals, the high nibble first.  Sample = clip16((residual << 12 >>
// shift) + ((c1 * y1 + c2 * y2 + 32) >> 6)), the coefficient pairs (c1, c2)
// being (0, 0), (60, 0), (115, -52), (98, -55) in 64ths.
#pragma once
#include <cstdint>

enum : uint8_t {
    ADPCM_LOOPEND = 0x01,    // last block of the sample or of its loop
    ADPCM_REPEAT = 0x02,     // with ADPCM_LOOPEND: go on at the loop start
    ADPCM_LOOPSTART = 0x04,  // the loop starts at this block
};
constexpr int32_t ADPCM_BLOCK_BYTES = 16;
constexpr int32_t ADPCM_BLOCK_SAMPLES = 28;

struct ADPCMSTATE {
    int32_t y1, y2;  // the last two samples
};

// Decodes one block into 28 samples, carrying the predictor in *state.
void ADPCM_decodeblock(const uint8_t *block, int16_t *out, ADPCMSTATE *state);

// Decodes four blocks of four independent voices side by side (SSE2 lanes),
// each exactly as ADPCM_decodeblock would: block[l] into out[l] carrying
// *state[l].  Lanes may repeat no state; an idle lane points at any block
// and scratch out/state.
void ADPCM_decodeblocks4(const uint8_t *const block[4], int16_t *const out[4], ADPCMSTATE *const state[4]);
// The same with eight voices (two SSE2 halves joined by the pack).
void ADPCM_decodeblocks8(const uint8_t *const block[8], int16_t *const out[8], ADPCMSTATE *const state[8]);
// And with sixteen, as two such halves whose chains run interleaved.
void ADPCM_decodeblocks16(const uint8_t *const block[16], int16_t *const out[16], ADPCMSTATE *const state[16]);
