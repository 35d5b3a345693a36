// The link to the sound driver on the I/O processor: the driver state, the
// per-frame tag buffer, the remote calls, the frame requests and the driver
// thread that answers them.
#pragma once
#include <cstdint>

#include "sound/cmn/sndsys.h"

enum {
    SNDDRV_SENDAREA = 2048,
    SNDDRV_STATUSBYTES = 272,
    SNDDRV_STATUS_HW = 16,    // 48 words: play address, 0 once finished
    SNDDRV_STATUS_IOP = 208,  // 16 words: frame, -1 once finished
    SNDDRV_TAGBUFBYTES = 11264,
    SNDDRV_VOICEBLOCK = 24,   // offset of the voice block in the tag buffer
    SNDDRV_VOICEBYTES = 672,
    SNDDRV_DTSBURST = 2048,
    SNDDRV_CAPTUREBYTES = 1024,  // per output channel
    SNDDRV_MAXPLANES = 8,
    SNDDRV_PRIORITY = 6,
    SNDDRV_STACK = 8192,
    SNDDRV_XFERBYTES = 4096,
    SNDDRV_INITBYTES = 20,
};
constexpr uint32_t SNDDRV_SERVER = 0x00534E44u;
constexpr uint32_t SNDDRV_PROTOCOL = 0x00072801u;

// Voice-block offsets.
enum {
    SNDVB_FXMASK = 0,
    SNDVB_DRYMASK = 8,
    SNDVB_FXMODE = 16,
    SNDVB_FXDEPTH = 17,
    SNDVB_FXDELAY = 18,
    SNDVB_DRIVERBYTE = 19,
    SNDVB_BALANCE = 20,
    SNDVB_HW = 32,    // + 8v: key word, pitch, first and second volume
    SNDVB_IOP = 416,  // + 16i: key word, pitch, 6 channel levels, 4 sends
};

// One platform voice's speaker gains and sample start.
struct SNDSPEAKER {
    int16_t gain[SNDSYS_SPEAKERS];  // main channels, then LFE; 32767 full
    uint32_t start;                 // sample start in sound RAM
    int16_t prev[2];                // gains of the last surround update
};
static_assert(sizeof(SNDSPEAKER) == 20);

enum { SNDDRV_VOICES = 96 };

struct SNDDRVSTATE {
    uint8_t *status;      // the status area, in main memory the driver can see
    uint8_t *tagbuf;      // the tag buffer (uncached view)
    uint8_t *voiceblock;
    uint8_t *headstamp;
    uint8_t *tailstamp;
    uint8_t *dtsframe;
    float *wetbuffer;
    int16_t *planes[SNDDRV_MAXPLANES];
    int32_t planecount;
    int32_t mono;         // one main channel, sent as two equal planes
    uint8_t *capture;     // capture buffers, 64-byte aligned; null without DTS
    const int16_t *dtsinput[6];  // the encoder's channels inside the capture buffers
    void *captureblock;
    void *dtswork;        // the encoder's work memory (and its scratch when not in fast memory)
    void *dtsscratch;     // the encoder's scratch memory: in dtswork or the fast memory
    uint32_t fastbytes;   // bytes of the fast memory in use around a frame
    void *fastsave;       // the game's fast-memory bytes while a frame runs
    uint8_t *zeros;       // 64 zero bytes in main memory: the padding of transfers
    uint32_t tagbytes;
    uint32_t iopxfer;     // the I/O-processor transfer buffer
    uint32_t dest;        // where the next tag buffer goes
    int32_t sema;         // frame requests, at most one pending
    int32_t thread;
    int32_t running;
    int32_t stopping;
    int32_t onceinited;
    int32_t framesize;    // samples per frame
    uint32_t keycounter;  // advances by 0x800000 per key-on
    SNDSPEAKER speaker[SNDDRV_VOICES];
};

extern SNDDRVSTATE snddrv;

// Copies size bytes of data into the send area (none when size is 0) and
// calls function of the driver's server; functions 0 and 1 are waited for.
int32_t SNDDRV_rpc(int32_t function, const void *data, int32_t size);
// SIF command 1 from the driver (interrupt context): type 0 asks for the
// next tag buffer, type 2 reports a sound-RAM transfer done.
void SNDDRV_iopinterrupt(void *packet, void *data);
// One frame of the driver thread (the thread runs it once per request).
void SNDDRV_frame();
// Lays the tag buffer out for the current options.
void SNDDRV_resettagbuf();
// Frees the hardware and I/O-processor voices that have finished.
void SNDDRV_updatevoices();
// The software mixer's end of a voice.
void SNDDRV_mixvoicefree(int32_t mixervoice);
// Selects the effect of a place (8 sound processor, 0x100 I/O processor,
// 4 mixer) from its bus record.
void SNDDRV_setfx(int32_t place);
// The sound processor's reverb mode of a library effect type (a type that is
// neither listed nor a mode is off), and the bytes reserved for a mode.
int32_t SNDDRV_spumode(int32_t type);
uint32_t SNDDRV_spufxsize(int32_t mode);
void SNDDRV_setspufx(int32_t type);
void SNDDRV_setiopfx(int32_t selection);
void SNDDRV_setmixfx();
// Writes the effect output balance of a bus into the voice block.
int32_t SNDPLATFORM_fxoutputbalance(int32_t bus, int32_t place);

// The send area: the argument block of the last remote call.
const uint8_t *SNDDRVI_sendarea();

// Little-endian words of the wire formats.
inline uint32_t SNDDRV_rd32(const uint8_t *p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}
inline void SNDDRV_wr32(uint8_t *p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}
inline void SNDDRV_wr16(uint8_t *p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
