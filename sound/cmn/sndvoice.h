// The voice record: one per voice of the one table shared by every place a
// sound can play (hardware voices first, then voices mixed by the I/O
// processor, then software-mixer voices; the index is the platform's voice
// number).  A sound of c channels takes c voices, its head and one per
// further channel.  Volumes and levels are 16.16 with 0..127 in the high half.
#pragma once
#include <cstdint>

enum { SNDVOICE_CHANNELS = 6 };

enum {
    SNDVOICE_FREE = 0,
    SNDVOICE_PLAYING = 1,
    SNDVOICE_ENDED = 2,  // over, but still holding its key group's handle
};

// One envelope segment as the timbre stores it: a tick count (negative: hold)
// and the level reached at its end.
struct SNDENVSEG {
    int32_t ticks;
    int32_t level;  // 0..127
};
static_assert(sizeof(SNDENVSEG) == 8);

struct SNDVOICE {
    int32_t handle;                         // -1 on a further channel of another voice
    int16_t channelvoice[SNDVOICE_CHANNELS];  // on a head: each channel's voice (0 is the head)
    int16_t patch;                          // -1 when none
    int16_t bank;                           // -1 when none
    uint32_t samplelength;                  // frames
    int32_t loopend;                        // frame; 0 or less: not looping
    uint16_t azimuth;                       // 65536 to the turn
    int16_t position2;                      // second 3D value, kept only
    uint16_t samplerate;                    // Hz
    uint8_t sampleformat;
    uint8_t channelcount;
    uint16_t voiceclass;                    // voice-class word the sound plays on
    uint8_t keygroup;                       // 0 or the key shared by one sound's voices
    uint8_t groupholder;                    // 1 on the voice whose handle stands for the group
    int16_t headvoice;                      // on a channel voice its head; -1 on a head
    uint8_t priority;                       // above 100 never stolen
    uint32_t timestamp;                     // 100 Hz tick of allocation or release
    int32_t rampstep;                       // 16.16 per tick
    int32_t ramptarget;                     // 16.16
    int32_t progvol;                        // programmed volume, 16.16
    int32_t envstep;                        // 16.16 per tick
    int32_t envlevel;                       // 16.16
    int32_t envticks;                       // ticks left in the current segment
    int8_t voicevol;                        // velocity-scaled timbre volume
    int8_t outvol;                          // the volume handed to the platform
    uint16_t panazimuth;
    uint16_t channelazimuth[SNDVOICE_CHANNELS];
    int8_t envsegments;                     // segment count
    int8_t envsegment;                      // current segment
    int8_t releasesegment;
    int8_t drylevel;
    int8_t timbrefxsend;
    int8_t fxsend;
    int16_t fxlevel;                        // send to effect bus 0, up to 32767
    int8_t pitchbend;                       // 64 = none
    uint8_t vollfolength;
    uint8_t pitchlfolength;
    uint8_t vollfoindex;
    uint8_t pitchlfoindex;
    int8_t state;                           // SNDVOICE_FREE, _PLAYING or _ENDED
    uint16_t timemult;                      // 4096 = 1.0
    const SNDENVSEG *envelope;
    const uint8_t *volcurve;
    const uint8_t *bendcurve;
    const int8_t *vollfo;                   // signed bytes, /127
    const uint8_t *pitchlfo;                // 64 = no change
    int16_t pitchlfodepth;                  // cents for a table step of 64
    int16_t bendrange;                      // cents
    int16_t detune;                         // cents
    uint16_t linearpitch;                   // cached, 4096 = 1.0; 0 = to be recomputed
    uint16_t pitchmult;                     // 4096 = 1.0
    uint16_t pitch;                         // linear pitch x multiplier / 4096
};
static_assert(sizeof(SNDVOICE) == 136);

// A handle is (counter | head voice index): the counter advances by 256 at
// every allocation, so a handle goes stale once its head voice is reused.
enum { SNDVOICE_INDEXMASK = 0xFF, SNDVOICE_HANDLESTEP = 256, SNDVOICE_NOSTEAL = 100 };

// Pitch ratios within an octave in 256ths: entry i is 256 x 2^((i+1)/256) -
// 256 rounded down, at most 255, for i steps of 1200/256 cents.
extern const uint8_t sndcents[256];

// Reserves count voices of lo..hi-1 at priority: free voices first (the one
// released longest ago), then by stealing the lowest priority (at most 100),
// oldest first.  The head is the lowest index; *out gets its handle.  The
// head index, or -9 with nothing changed.
int32_t SNDVOICEI_alloc(int32_t count, int32_t priority, int32_t *out, int32_t lo, int32_t hi);
// Ends the use of voice v (the platform: the voice has finished or was
// stopped; a failed start).  A key group's holder outlives its own end
// until the last other voice of its group ends.
void SNDVOICEI_free(int32_t v);
// The head voice of a live handle, or -8.
int32_t SNDVOICEI_get(int32_t handle);
// 1 when v is among the first count voices reserved by the last allocation.
int32_t SNDVOICEI_isreserved(int32_t v, int32_t count);
// Steps *it (start at -1) over the voices of the sound whose head is `head`:
// the head alone, or every playing head of its key group in table order.
// 1 with *it on the next voice, 0 when done.
int32_t iSNDpatchkey(int32_t head, int32_t *it);
// A key group no voice in use carries (never 0).
int32_t SNDBANKI_findfreekey();

// 2^(cents/1200) x 4096, saturating at 1 and 0xFFFF.
int32_t iSNDdetunetolinear(int32_t cents);
// The output volume of voice v from its volumes, envelope, LFO and curve.
void iSNDcalcvol(SNDVOICE *v);
// The pitch of voice v (the cached linear pitch first, when it is 0).
void iSNDcalcpitch(SNDVOICE *v);
// The send of voice v to the effect bus of its place (bus 0 only; 0 for
// any other).
int32_t SNDI_calcfxlevel(int32_t bus, SNDVOICE *v);

// Stops the sound with this handle (every voice of it): its head voice, or -8.
int32_t SNDstop(int32_t handle);
// Stops every sound, inside the critical section.
int32_t SNDstopall();
// Sets up effect bus `selector` with a level, an effect type and its two
// parameters.
int32_t SNDfxinitbus(int32_t selector, int32_t level, int32_t type, int32_t param1, int32_t param2);
// Builds the azimuth-to-speaker gain table for the current output.
void SNDI_precalcaztospkrvol();
// The gain of each main output channel for azimuth (65536 to the turn),
// 32766 at full, in the speaker order of the options' row.
void SNDI_aztospkrvol(uint16_t azimuth, int16_t *out);
// 2x - x * x / 127 for x in 0..127.
int32_t SNDI_equalpower(int32_t x);
// The azimuth of pan 0..127 (0 full left, 64 ahead, 127 full right);
// out-of-range pans are clamped.
uint16_t SNDI_pantoazimuth(int32_t pan);
