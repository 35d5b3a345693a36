// The DTS encoder's own records, tables and steps (see dts.h).
#pragma once
#include <cstddef>
#include <cstdint>

enum {
    DTSI_SUBBANDS = 24,  // carried subbands of the 32
    DTSI_BANDS = 32,
    DTSI_SLOTS = 16,  // subband samples per frame
    DTSI_MAXCHANNELS = 5,
    DTSI_LFESAMPLES = 8,
    DTSI_PREAMBLEBITS = 64,   // Pa..Pd ahead of the frame in the burst
    DTSI_FRAMESAMPLES = 512,  // samples per channel and frame
};

// One encoded channel (16-byte aligned, its history behind it).
struct DTSCHANNEL {
    float *history;                // the last prototype length - 32 inputs
    uint8_t scale[DTSI_SUBBANDS];  // this frame's scale-factor indices
};

// The encoder's persistent state, at the start of the caller's memory.
struct DTSSTATE {
    uint8_t mode;
    uint8_t channels;                  // 4 or 5
    uint16_t historylen;               // 224, 352 or 480 floats
    uint16_t cursor;                   // bit cursor of the template writer, from the burst start
    const uint8_t *lastoutput;         // the burst the template was last built in
    float quantfactor[DTSI_SUBBANDS];  // 1/511, 1/127 or 1/15 by allocation
    float lfestate[6];                 // w' and w'' of the three LFE sections
    DTSCHANNEL *channel[DTSI_MAXCHANNELS];
};

// The encoder's per-frame scratch, at the start of the scratch memory.
struct DTSSCRATCH {
    float subband[DTSI_SUBBANDS][DTSI_SLOTS];  // row = subband, column = time
    float partial[4][64];                      // the window sums of the four slots of a block
    int32_t codes[DTSI_SLOTS];                 // one subband's quantised codes
    float *work;                               // history + 512 inputs
    const float *prototype;                    // the table in use (its copy in fast memory)
    uint32_t fast;                             // 1: the scratch lies in the mapped scratchpad
};

#if UINTPTR_MAX == 0xFFFFFFFFu
// On the console's 32-bit layout the state is (history x 4 + 60) x channels
// + 168 bytes with its alignment slack.
static_assert(sizeof(DTSSTATE) == 152 && sizeof(DTSCHANNEL) == 28);
#endif

// Bytes of the state for a history length and channel count, and of the
// scratch, each with the slack of aligning its parts to 16 bytes.
constexpr uint32_t DTSI_persistentbytes(uint32_t history, uint32_t channels) {
    return sizeof(DTSSTATE) + 16 + channels * (sizeof(DTSCHANNEL) + 32 + history * 4);
}
constexpr uint32_t DTSI_scratchbytes(uint32_t history) {
    // The record, the work buffer, and the prototype's copy in fast memory.
    return sizeof(DTSSCRATCH) + 16 + (history + 512) * 4 + (history + 32) * 4;
}

// Fixed allocation of a mode: bits per subband sample (10, 8 or 5).
int32_t DTSI_bits(int32_t mode, int32_t subband);
// Prototype of a length (256, 384 or 512): h[L-1-n] = -h[n].
const float *DTSI_prototype(int32_t length);
extern const float *const DTSIfilter256, *const DTSIfilter384, *const DTSIfilter512;
// Factor M[k][i] of the cosine modulation without the step size.
const float *DTSI_cosine();  // 24 rows of 64
// 1/step of each carried subband for the mode DTS_init last set.
extern float DTSI_substep[DTSI_SUBBANDS];
void DTSI_setsteps(int32_t mode);

extern const int32_t DTSIrms7bit[128];
extern const int32_t DTSIscaletable[4];
extern const float DTSIlfecoef[13];

// The scale-factor index of a peak already multiplied by the quantiser's
// factor: the smallest level at least p, by the bit pattern of p, at most 124.
int32_t DTSI_scaleindex(float p);

// Filter bank of one channel: 512 samples (with the history) into the
// scratch's 24 x 16 subband samples; the history is carried on.
void DTSI_qmf(const int16_t *samples, DTSSCRATCH *scratch, float *history, int32_t historylen);
// Scale factors of one channel from the scratch's subband samples, and its
// codes into both subsubframes of the burst.
void DTSI_scalefactor(DTSSTATE *state, int32_t channel, DTSSCRATCH *scratch, uint8_t *burst);
// The LFE of one frame: eight codes and their scale-factor index.
void DTSI_encodelfe(const int16_t *samples, float *filterstate, int32_t *index, int8_t codes[DTSI_LFESAMPLES]);

// Frame layout of a mode: bit positions from the frame's sync word (the
// burst's preamble adds DTSI_PREAMBLEBITS).
struct DTSILAYOUT {
    int32_t scales, lfe, lfescale, audio, channelbits, subsubbits, dsync;
};
const DTSILAYOUT &DTSI_layout(int32_t mode);

// Writes the low count bits of value, most significant first, at stream bit
// pos of the burst, keeping the other bits of the bytes it touches; stream
// byte n lives at burst byte n ^ 1.
void DTSI_putbits(uint8_t *burst, uint32_t pos, uint32_t value, int32_t count);
