// The sound processor stand-in's frame: hardware and I/O-processor voices
// from the voice block, the PCM planes and the reverb, summed in float and
// sent to the sink as 16-bit frames (and, in DTS mode, into the capture
// buffers).
#pragma once
#include <cstdint>

#include "platform/snddrv/blockcache.h"
#include "platform/snddrv/iopfx.h"
#include "platform/snddrv/reverb.h"
#include "platform/snddrv/voice.h"

struct AUDIOSINK;

constexpr uint32_t MIX_VOICEBLOCK = 672;
constexpr int32_t MIX_MAXCH = 6;

struct SPUMIXCONFIG {
    int32_t rate, ioprate;
    int32_t channels, lfe, iopvoices;
    int32_t dts;
    uint32_t capture;  // main-memory address of the capture buffers (DTS)
    const uint8_t *spuram;
};

struct MIXHW {
    SPUVOICE v;
    uint32_t key;       // last key word applied
    int32_t counter;    // key-on counter of the last key-on, -1 none
    uint32_t pitch;
    float gain[2], prev[2];  // first and second volume (dry), this and last frame
    int32_t dry, fx;
};

struct MIXIOP {
    SPUVOICE v;
    int32_t counter;
    int32_t keyed;      // has been keyed since the start
    uint32_t pitch;
    float gain[MIX_MAXCH], prev[MIX_MAXCH];
    float send, prevSend;  // into the I/O processor's effect (send 0, the place's one bus)
};

struct MIXSTATE {
    SPUMIXCONFIG cfg;
    int32_t frame;      // samples per frame
    int32_t planes;     // PCM planes a tag buffer carries
    int32_t outch;      // internal channels (speaker order, LFE last)
    MIXHW hw[48];
    MIXIOP iop[16];
    uint8_t fxmode, depth, feedback;
    int16_t balance[2];
    SPUREVERB reverb;
    const uint8_t *burst;  // DTS burst of this frame's tag buffer, or null
    float bus[MIX_MAXCH][512];
    float wet[512];
    float iopwet[512];
    float voicebuf[8][512];  // hardware voices' frames before they are summed
    IOPFX iopfx;
    SPUAHEAD ahead[16];  // blocks of one group of voices decoded ahead of their renders
    SPUBLOCKCACHE blocks;  // decoded blocks of every voice, kept for reuse
};

void MIX_init(MIXSTATE *m, const SPUMIXCONFIG *c);
void MIX_free(MIXSTATE *m);
void MIX_beginframe(MIXSTATE *m);
void MIX_applyvoiceblock(MIXSTATE *m, const uint8_t *block);
// Adds the tag buffer's PCM planes (planes x frame samples).
void MIX_addpcm(MIXSTATE *m, const uint8_t *planes);
void MIX_render(MIXSTATE *m, AUDIOSINK *sink);
// The I/O-processor voices' effect descriptor (null: off).
void MIX_setiopfx(MIXSTATE *m, const uint8_t *descriptor, int32_t length);
uint32_t MIX_hwstatus(const MIXSTATE *m, int32_t v);
int32_t MIX_iopstatus(const MIXSTATE *m, int32_t i);
int32_t MIX_sinkrate(const MIXSTATE *m);
int32_t MIX_sinkchannels(const MIXSTATE *m);
