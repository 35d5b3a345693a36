// The platform half of the sound library: output capabilities and set-up,
// start-up and shut-down of the driver link, the platform voices, and the
// recursive mutex behind the library's critical section.  Voice calls take
// the platform voice number of the sound's head voice.
//
// Platform voices are numbered hardware voices first (0 .. H-1, ADPCM in
// sound RAM), then voices mixed by the I/O processor (H .. H+I-1), then
// software-mixer voices (H+I .. H+I+M-1).
#pragma once
#include <cstdint>

struct SNDIPATCHHEADER;

// Writes the capabilities and the default options into sndgs.opts.
int32_t SNDPLATFORM_outputcaps();
// Checks the options just stored by SNDSYS_setopts; before start-up it also
// sets the total voice count.  While running only the resample quality,
// the driver byte and the number of main channels change, and a change of
// output format is refused without any change.
int32_t SNDPLATFORM_outputset();
// Starts the driver link: 0 or -1.
int32_t SNDPLATFORM_init();
int32_t SNDPLATFORM_restore();
int32_t SNDPLATFORM_outputlatency();
// The first and one-past-last platform voice of a class (place bit 8, 0x100
// or 4, tested in that order).
int32_t SNDPLATFORM_getvoicerange(int32_t classflags, int32_t *first, int32_t *end);
// Starts every key of the voice from the timbre; software-mixer voices read
// their samples no further than imagebytes from sampledata.  0, or -1 when
// the mixer cannot set the voice up.
int32_t SNDPLATFORM_playtimbre(const SNDIPATCHHEADER *patch, const void *sampledata, int32_t voice,
                               int32_t timemult, int32_t distortion, int32_t lowpass, int32_t highpass,
                               uint32_t imagebytes = 0xFFFFFFFFu);
// Keys off every key of the voice and frees them.
int32_t SNDPLATFORM_stop(int32_t voice);
// Apply the voice record's current values.
int32_t SNDPLATFORM_setvol(int32_t voice);
int32_t SNDPLATFORM_setdrylevel(int32_t voice);
int32_t SNDPLATFORM_setfxlevel(int32_t voice, int32_t bus);
int32_t SNDPLATFORM_setpitch(int32_t voice);
int32_t SNDPLATFORM_set3dpos(int32_t voice);
// Software-mixer voices only; other voices ignore them.
int32_t SNDPLATFORM_timemult(int32_t voice, int32_t mult);
int32_t SNDPLATFORM_setdistortlevel(int32_t voice, int32_t level);
int32_t SNDPLATFORM_lowpass(int32_t voice, int32_t cutoff);
int32_t SNDPLATFORM_highpass(int32_t voice, int32_t value);
// Filters exist for mixer voices only: adds the filter to every key (the
// key index is its argument): 0, -7 for another class, -1 when a key
// cannot take it (none then keeps it).
struct SNDFILTERDEF;
int32_t SNDPLATFORM_filteradd(int32_t voice, const SNDFILTERDEF *def);
// Removes the first filter of that priority from every key: 0.
int32_t SNDPLATFORM_filterremove(int32_t voice, int32_t priority);
// Applies the effect of bus `bus` at a place (8, 0x100 or 4) while running.
int32_t SNDPLATFORM_fxinit(int32_t bus, int32_t place);
int32_t SNDPLATFORM_fxoutputbalance(int32_t bus, int32_t place);
// Sample frames the voice has played.
int32_t SNDPLATFORM_getcurframe(int32_t voice);
// The platform's work at every 100 Hz tick.
void iSNDserve();
// The surround phase choice for the new gains *a, *b after the pair prevA,
// prevB: signs follow the previous pair, then one gain may be negated.
void SNDI_dolby(uint16_t azimuth, int16_t *a, int16_t *b, int16_t preva, int16_t prevb);

// The library's recursive mutex: one owner thread, nested any number of times.
void SNDI_mutexalloc();
void SNDI_mutexfree();
void SNDI_mutexlock();
void SNDI_mutexunlock();
// 1 when the calling thread owns the mutex (or there is none).
int32_t SNDI_mutexheld();

// Packet playback on the platform: no overhead, nothing to create.
int32_t SNDPLATFORM_packetoverhead();
int32_t SNDPLATFORM_packetplaycreate();
int32_t SNDPLATFORM_packetplaydestroy();
// Starts the packet unpackers of player's sound on the head voice's mixer
// voices (each channel's data block, of its length, is its stretch data): 0, or a negative code for a voice class the mixer does not play
// (so that the next class is tried).
struct SNDSAMPLEFORMAT;
int32_t SNDPLATFORM_packetplay(int32_t player, int32_t head, int32_t timemult, int32_t distortion, int32_t lowpass,
                               int32_t highpass, const SNDSAMPLEFORMAT *format, void *const *chandata,
                               const uint32_t *chandatalength);
