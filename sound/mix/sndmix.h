// The software mixer: renders the software voices on the main processor.
// Each slice pulls every playing voice through its filter chain (unpacker,
// time stretch, resampler, distortion, high-pass, low-pass), adds the result
// into one float buffer per output channel with a dry gain and into the wet
// bus with a wet gain, and converts every channel to signed 16-bit samples.
// Gain changes ramp over the first 16 frames of the next slice; a stopped
// voice's last sample fades out over the first 16 frames of the next slice.
// All audio is float in the 16-bit scale.  Slices are at most 512 frames
// and a multiple of 16; buffers are 16-byte aligned (work and channel
// buffers 64).
#pragma once
#include <cstdint>

#include "sound/mix/sfilter.h"

typedef void (*MIXVOICEENDFN)(int32_t mixervoice);

struct MIXCONFIG {
    uint32_t samplerate;
    uint8_t voices;
    uint8_t channels;  // 1..6
    uint8_t reserved0;
    uint8_t reserved1;
    MIXVOICEENDFN voiceended;  // a voice ended by itself
};
static_assert(sizeof(void *) != 4 || sizeof(MIXCONFIG) == 12);

enum {
    MIX_MAXCHANNELS = 6,
    MIX_SLICE = 512,
    MIX_RAMP = 16,
    MIX_WORKBYTES = 8280,
    MIX_CHANNELBYTES = 2112,
    MIX_MAXPITCH = 0x20000,
    MIX_UNPACKERS = 33,
    // Chain priorities.
    MIX_PRIUNPACK = 240,
    MIX_PRISTRETCH = 200,
    MIX_PRIRESAMPLE = 160,
    MIX_PRIDISTORT = 120,
    MIX_PRIHIGHPASS = 80,
    MIX_PRILOWPASS = 40,
};

typedef int32_t (*MIXGETFRAMEFN)(SFILTERNODE *unpacker);

struct SNDMIXVOICE {
    int8_t state;         // 0 free, 1 initialised, 2 playing
    int8_t gainschanged;
    float drygain[MIX_MAXCHANNELS];
    float drytarget[MIX_MAXCHANNELS];
    float wetgain;
    float wettarget;
    float lastsample;
    SFILTERNODE *chain;
    MIXGETFRAMEFN getframe;
    SFILTERNODE *unpacker;
    SFILTERNODE *stretch;
    SFILTERNODE *resampler;
    SFILTERNODE *distortion;
    SFILTERNODE *lowpass;
    SFILTERNODE *highpass;
};

// What the mixer hands an unpacker's init.  databytes bounds every read of
// data: lengths and loop points are clipped to the frames that fit.
struct UNPACKINITPARAMS {
    const void *data;
    uint32_t p1;
    int32_t channels;
    uint32_t length;
    int32_t loopstart;
    int32_t loopend;    // inclusive
    int32_t decode;     // 0 leaves the output as it was
    int32_t voice;      // mixer voice index
    uint8_t resample;   // the sound options' resample setting
    MIXGETFRAMEFN getframe;  // out
    uint32_t databytes;
};

// Returns 0 when the state was set up, negative when it cannot be (no
// memory for the decoder).
typedef int32_t (*UNPACKINITFN)(SFILTERNODE *node, UNPACKINITPARAMS *params);
struct MIXUNPACKER {
    UNPACKINITFN init;
    uint32_t statebytes;
};

typedef void *(*MIXALLOCFN)(uint32_t bytes);  // zeroed, or null
typedef void (*MIXFREEFN)(void *block);

// Every mixer allocation goes through these (the sound heap by default;
// null arguments restore it).
void MIX_setallocator(MIXALLOCFN alloc, MIXFREEFN release);
void *MIXI_alloc(uint32_t bytes);
void MIXI_free(void *block);

// 0, or -1 when the buffers or voices cannot be allocated (nothing is then
// left allocated).
int32_t MIX_create(const MIXCONFIG *config);
// Bytes of the options' fast scratch memory the mixer's buffers occupy (0
// before MIX_create).
uint32_t MIX_fastbytes();
void MIX_destroy();
void MIX_reset();
void MIX_setresamplequality(int32_t quality);
// Prepares voice to play; the unpacker is chosen by format and mode (0
// packet play, 1 sample: looped when loopend > 0).  Sample data are read no
// further than databytes, the stretch data no further than stretchbytes
// (stretch data shorter than their 6-byte head are ignored).  0, or -1 when
// the voice is out of range or its nodes cannot be allocated (the voice
// stays free).
int32_t MIX_playinit(int32_t voice, int32_t format, int32_t mode, const void *data, uint32_t p1,
                     const void *stretch, int32_t channels, uint32_t length, int32_t loopstart, int32_t loopend,
                     uint32_t databytes, uint32_t stretchbytes, int32_t channel);
void MIX_play(int32_t voice);
void MIX_stop(int32_t voice);
// MIX_stop, then the voice-ended callback.
void MIXI_stop(int32_t voice);
void SNDMIX_setdrygain(int32_t voice, int32_t channel, float gain);
void SNDMIX_setwetgain(int32_t voice, int32_t bus, float gain);
// 16.16 ratio, clamped to MIX_MAXPITCH; the first call adds the resampler.
void MIX_setpitch(int32_t voice, int32_t ratio);
// Time stretch ratio x 4096 (the voice's stretch, if it has one).
void MIX_settimemult(int32_t voice, int32_t ratio);
void MIX_setdistortlevel(int32_t voice, int32_t level);
void MIX_sethighpass(int32_t voice, int32_t cutoff);
void MIX_setlowpass(int32_t voice, float k);
// A custom filter: its state (statebytes, at least the node header) is
// allocated zeroed and made by create(state, data, argument).
struct SNDFILTERDEF {
    uint32_t data;
    uint32_t statebytes;
    uint16_t priority;
    void (*create)(SFILTERNODE *state, uint32_t data, uint32_t argument);
    SFILTERPROCESSFN process;
    SFILTERRESTOREFN restore;
};
enum { MIX_FILTERMAXBYTES = 1 << 20 };
// Adds def's filter to the voice's chain at its priority: 0, or -1 for a
// bad voice or definition (no process, a state smaller than the header or
// above MIX_FILTERMAXBYTES) or no memory.
int32_t MIX_filteradd(int32_t voice, uint32_t argument, const SNDFILTERDEF *def);
// Removes the first node with that priority.
void MIX_filterremove(int32_t voice, int32_t priority);
// The voice's source position in frames, or -1.
int32_t MIX_getframe(int32_t voice);
void MIX_setwetbuffer(float *buffer);
float *MIX_getwetbuffer();
// Wet bus type: 0 no effect (wet sends are not mixed), 1 effect graph, 2
// reverb; set by the effect code.
void SNDMIX_setwetbustype(int32_t type);
int32_t SNDMIX_wetbustype();
void SNDMIX_setmasterlowpass();

// The effect code's view of the mixer: its wet hook (run once per slice
// after the voices) and effect init hook, the external wet buffer, the
// output channels (their float buffers of this slice), the work buffers and
// the mix kernel.
typedef void (*MIXWETHOOKFN)(int32_t frames);
void MIXI_seteffecthooks(MIXWETHOOKFN wethook, void (*fxinit)());
void MIXI_setwethook(MIXWETHOOKFN wethook);
MIXWETHOOKFN MIXI_wethook();
float *MIXI_externalwet();
int32_t MIXI_channels();
float *MIXI_channel(int32_t channel);
float *MIXI_workbuffer(int32_t index);
void MIXI_mix(int32_t frames, const float *in, float *out, float gain);
// Renders frames frames into one 16-bit plane per output channel, in slices
// of 512; each plane pointer advances by the output step between slices.
void MIX_audio(int16_t *const *outputs, int32_t frames);

// The mixer's voice record (tests and the effect code read it), or null.
SNDMIXVOICE *MIXI_voice(int32_t voice);
// The mixer voice whose unpacker node is this, or -1.
int32_t MIXI_voiceof(const SFILTERNODE *unpacker);
// Registration of the unpackers into the table.
void MIXI_setunpacker(int32_t index, UNPACKINITFN init, uint32_t statebytes);
// Mixer output rate.
uint32_t MIXI_rate();
