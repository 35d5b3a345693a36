// ZIVOZ speech (format 4): a linear-predictive coder with 12 reflection
// coefficients a frame, a long-term (pitch) predictor and an entropy-coded
// excitation on a two-position grid.  Frames of 432 samples (4 subframes of
// 108) follow one another in one bit stream, read least significant bit
// first.  A stream begins with a 15-bit header (1 bit not used, 4 bits t:
// excitation threshold 32 - t, 4 bits a: gain base (a + 1) x 8, 6 bits r:
// gain ratio 1.04 + 0.001 r).
//
// Every read stays inside the data it was given: a stream that runs out
// decodes silence for the rest of that frame (and, with nothing more to
// read, every later one; a continuation packet brings new data).
//
// Packets (packet play): byte 0 a flag; non-zero starts a new stream (a
// header follows), zero continues the previous packet's bit stream with the
// decoder's state kept.
#pragma once
#include <cstdint>

#include "sound/mix/sfilter.h"
#include "sound/mix/sndmix.h"

enum {
    ZIVOZ_FORMAT = 4,
    ZIVOZ_FRAME = 432,
    ZIVOZ_SUBFRAME = 108,
    ZIVOZ_PULSES = 54,
    ZIVOZ_ORDER = 12,
    ZIVOZ_HISTORY = 324,
    ZIVOZ_HEADERBITS = 15,
};

// The 64 reflection coefficients the codes index.
extern const float coeff_table[64];

struct UTALKSTATE {
    const uint8_t *next;  // next byte to take into the buffer
    uint32_t bits;        // bit buffer, the next bit lowest
    int32_t valid;        // bits in the buffer
    int32_t threshold;    // full excitation code below it (coefficient 1's code)
    float gain[64];
    float k[ZIVOZ_ORDER];       // current reflection coefficients
    float memory[ZIVOZ_ORDER];  // synthesis memory, the last output first
    float history[ZIVOZ_HISTORY];
    float frame[ZIVOZ_FRAME];
    const uint8_t *end;   // one past the last byte that may be read
    int32_t padding;      // zero bits in the buffer from beyond end
    int32_t exhausted;    // a read needed bits beyond end
};

// Starts a stream on bytes bytes at data: reads the header and clears the
// coefficients, the filter memory and the excitation history.
void initmut(const uint8_t *data, uint32_t bytes, UTALKSTATE *s);
// Points the reader at a continuation (empty buffer, decoder state kept).
void ZIVOZ_continue(UTALKSTATE *s, const uint8_t *data, uint32_t bytes);
// Decodes the next frame into s->frame.
void decodemut(UTALKSTATE *s);
// The n-bit field (n <= 8) next in the stream.
uint32_t ZIVOZ_getbits(UTALKSTATE *s, int32_t n);

struct UNPACKMTSTATE {
    SFILTERNODE node;
    int32_t length;    // frames
    int32_t position;
    int32_t left;      // samples left in the decoded frame
    UTALKSTATE talk;
};
struct UNPACKMTPSTATE {
    SFILTERNODE node;
    const uint8_t *packet;
    int32_t frames;    // in the packet
    int32_t handle;    // packet player
    int32_t consumed;  // frames since the last call
    int32_t position;  // in the packet
    uint16_t left;     // samples left in the decoded frame
    UTALKSTATE talk;
    uint8_t channel;
};

// Registers the one-shot (entry 9) and packet (entry 11) unpackers; there
// is no looped one.
void MIXI_initunpackmt();
int32_t SFILTER_unpackmtfinit(SFILTERNODE *node, UNPACKINITPARAMS *p);
int32_t SFILTER_unpackmtpfinit(SFILTERNODE *node, UNPACKINITPARAMS *p);
// One-shot: 1, or -1 once the length has been played (frames past the
// length are zeros).
int32_t SFILTER_unpackmtf(SFILTERNODE *node, int32_t frames, float *in, float *out, int32_t port);
// Packet: the frames taken from packets (the rest zeros once any were), 0
// when none waits.
int32_t SFILTER_unpackmtpf(SFILTERNODE *node, int32_t frames, float *in, float *out, int32_t port);
int32_t SFILTER_unpackgetframemtf(SFILTERNODE *node);
