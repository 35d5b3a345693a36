// The filter library: processing nodes for voice chains (RC low-pass, 8-tap
// high-pass, distortion) and for the modular effect graph (RC low-pass,
// 8-tap low-, high- and band-pass, two-pole resonator, amplifier, allpass
// echo, two-input mixer, splitter).  Every state begins with an
// SFILTERNODE and follows the pull protocol of sfilter.h; samples are
// floats in the 16-bit scale.  Each node has a create function that clears
// its header and state and a modify function taking integer parameters
// (frequencies and times marked x256 are Hz or ms multiplied by 256).
#pragma once
#include <cstdint>

#include "sound/mix/sfilter.h"

// 9-tap linear-phase FIR: h[0] the outermost tap (also the last), h[4] the
// middle one.  The matrix lays the taps out so that four outputs come from
// one pass over 12 inputs; it is rebuilt when the taps have changed.
struct SNDFIRSTATE {
    float matrix[12 * 4];
    float history[8];  // the 8 newest inputs, oldest first
    float h[5];
    float fc1, fc2;    // band edges, 2 x frequency / rate (1.0 is Nyquist)
    int32_t changed;
};

struct LPFRCSTATE {
    SFILTERNODE node;
    float y, a, b;
};
struct LPFSTATE {
    SFILTERNODE node;
    SNDFIRSTATE fir;
};
struct HPFSTATE {
    SFILTERNODE node;
    SNDFIRSTATE fir;
};
struct BPFSTATE {
    SFILTERNODE node;
    SNDFIRSTATE fir;
};
struct RESONSTATE {
    SFILTERNODE node;
    int32_t rate;
    float frequency, bandwidth, r, cospsi, gain, y1, y2;
};
struct AMPLFSTATE {
    SFILTERNODE node;
    float gain;
};
struct ECHOSTATE {
    SFILTERNODE node;
    float *buffer;  // 16-byte aligned view of raw
    void *raw;
    int32_t position;
    int32_t length;  // frames
    float g, ng;
};
struct MIXERSTATE {
    SFILTERNODE node;
    float *buffer;
    int32_t capacity;  // frames
};
struct SPLITSTATE {
    SFILTERNODE node;
    float *buffer;
    int32_t capacity;
    uint16_t servedonce;
    uint16_t pullnext;
};
// The gain is kept in 32 bits: at the highest level it reaches 4,185,600.
struct DISTORTSTATE {
    SFILTERNODE node;
    int16_t low, high;
    int32_t gain;  // x 128
};

enum {
    SFILTER_DISTORTMAX = 33553,  // above it the high limit would not be positive
    SFILTER_FIRLOWPASS = 2,
    SFILTER_FIRHIGHPASS = 3,
    SFILTER_FIRBANDPASS = 4,
};

void SNDI_fir8init(SNDFIRSTATE *fir);
// Designs the taps for kind 2 (low-pass), 3 (high-pass) or 4 (band-pass).
void calcFIRCoeffs(SNDFIRSTATE *fir, int32_t kind);
// Runs the 9-tap filter over frames (a multiple of 16) from in to out; the
// filter delays by 4 frames.
void SNDI_fir8(SNDFIRSTATE *fir, int32_t frames, const float *in, float *out);

void SFILTER_createLPFRC(SFILTERNODE *node);
// cutoff x256, rate x256, gain (256 = 1.0).
void SFILTER_modifyLPFRC(SFILTERNODE *node, const int32_t *params);
int32_t SFILTER_lpfRC(SFILTERNODE *node, int32_t frames, float *in, float *out, int32_t port);

void SFILTER_createLPFFIR8(SFILTERNODE *node);
void SFILTER_modifyLPFFIR8(SFILTERNODE *node, const int32_t *params);  // cutoff x256, rate x256
int32_t SFILTER_lpfFIR8(SFILTERNODE *node, int32_t frames, float *in, float *out, int32_t port);
void SFILTER_createHPFFIR8(SFILTERNODE *node);
void SFILTER_modifyHPFFIR8(SFILTERNODE *node, const int32_t *params);  // cutoff x256, rate x256
int32_t SFILTER_hpfFIR8(SFILTERNODE *node, int32_t frames, float *in, float *out, int32_t port);
void SFILTER_createBPFFIR8(SFILTERNODE *node);
// lower edge x256, upper edge x256, rate x256.
void SFILTER_modifyBPFFIR8(SFILTERNODE *node, const int32_t *params);
int32_t SFILTER_bpfFIR8(SFILTERNODE *node, int32_t frames, float *in, float *out, int32_t port);

void SFILTER_createRESON(SFILTERNODE *node);
// frequency x256, rate x256, bandwidth x256, gain (256 = 1.0).
void SFILTER_modifyRESON(SFILTERNODE *node, const int32_t *params);
int32_t SFILTER_reson(SFILTERNODE *node, int32_t frames, float *in, float *out, int32_t port);
void resonx87(SFILTERNODE *node, int32_t frames, const float *in, float *out);

void SFILTER_createAMPLF(SFILTERNODE *node);
void SFILTER_modifyAMPLF(SFILTERNODE *node, const int32_t *params);  // gain (256 = 1.0)
int32_t SFILTER_amplf(SFILTERNODE *node, int32_t frames, float *in, float *out, int32_t port);

void SFILTER_createECHO(SFILTERNODE *node);
// feedback byte, rate x256, delay ms x256.  0, or -1 when the line cannot
// be allocated (the echo then passes its input through unchanged).
int32_t SFILTER_modifyECHO(SFILTERNODE *node, const int32_t *params);
int32_t SFILTER_echo(SFILTERNODE *node, int32_t frames, float *in, float *out, int32_t port);
void SFILTER_echorestore(SFILTERNODE *node);

void SFILTER_createMIX(SFILTERNODE *node);
int32_t SFILTER_mixer(SFILTERNODE *node, int32_t frames, float *in, float *out, int32_t port);
void SFILTER_mixerrestore(SFILTERNODE *node);

void SFILTER_createSPLIT(SFILTERNODE *node);
int32_t SFILTER_splitter(SFILTERNODE *node, int32_t frames, float *in, float *out, int32_t port);
void SFILTER_splitrestore(SFILTERNODE *node);

void SFILTER_distortinit(SFILTERNODE *node);
// Level held to 1 .. SFILTER_DISTORTMAX.
void SFILTER_distortsetlevel(SFILTERNODE *node, int32_t level);
int32_t SFILTER_distort(SFILTERNODE *node, int32_t frames, float *in, float *out, int32_t port);
