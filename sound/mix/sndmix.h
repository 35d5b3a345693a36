// The software mixer's interface as the platform layer calls it.  Until the
// mixer is built this is a stand-in that records its calls in the shared
// call log (per-frame calls as tallies): its voices play silently and report
// frame 0, and the mix leaves the output planes as they are.
#pragma once
#include <cstdint>

typedef void (*MIXVOICEFREEFN)(int32_t mixervoice);

// Sets the mixer up for rate, voices and output channels; 0.
int32_t MIX_init(int32_t rate, int32_t voices, int32_t channels, MIXVOICEFREEFN freefn);
void MIX_destroy();
// The effect buffer of F floats, or null to detach it.
void MIX_setwetbuffer(float *buffer);
void MIX_setresamplequality(int32_t quality);
// Mixes frames samples of every voice into the output planes.
void MIX_audio(int16_t *const *planes, int32_t frames);

void MIX_playinit(int32_t voice, int32_t format, int32_t one, const void *data, int32_t patchword,
                  int32_t keyword, int32_t keys, uint32_t length, int32_t loopstart, int32_t loopend,
                  int32_t a, int32_t b, int32_t key);
void MIX_play(int32_t voice);
void MIX_stop(int32_t voice);
int32_t MIX_getframe(int32_t voice);
// 16.16 speed, 65536 unchanged.
void MIX_setpitch(int32_t voice, int32_t speed);
void MIX_timemult(int32_t voice, int32_t mult);
void MIX_setdistortlevel(int32_t voice, int32_t level);
// Cut-off as a share of half the mixer rate.
void MIX_lowpass(int32_t voice, float cutoff);
void MIX_highpass(int32_t voice, int32_t value);
// Gains 0..1 of one output channel / one effect bus.
void SNDMIX_setdrygain(int32_t voice, int32_t channel, float gain);
void SNDMIX_setwetgain(int32_t voice, int32_t bus, float gain);
