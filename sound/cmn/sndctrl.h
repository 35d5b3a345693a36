// Playing sounds and steering them by handle: the play options every start
// takes, playing a patch or one timbre of it on voices, and the controls
// (volume and ramps, pitch and bend, dry and effect levels, filters, time
// stretch, 3D position, release and stop).  Every control acts on each voice
// of the sound (iSNDpatchkey) and fails with -8 for a bad handle; unless
// said otherwise it returns the head voice's index.  Game calls are made
// inside the critical section.
#pragma once
#include <cstdint>

#include "sound/cmn/sndpatch.h"
#include "sound/cmn/sndsys.h"

struct SNDPLAYOPTS {
    uint8_t volume;        // 0..127, the programmed volume
    uint8_t pitchbend;     // 0..127, 64 none
    uint8_t note;          // selects timbres and transposes from the root note
    uint8_t velocity;      // selects timbres and scales the timbre volume
    uint8_t drylevel;
    uint8_t fxsend;
    uint16_t azimuth;      // added to the timbre's pan azimuth
    int16_t position2;     // second 3D value, kept with the voice only
    uint16_t pitchmult;    // 4096 = 1.0
    uint16_t timemult;     // 4096 = 1.0 (time stretch on the software mixer)
    uint16_t tempomult;    // sequences only
    uint16_t distortion;
    uint16_t lowpass;      // 65535 open
    uint16_t highpass;     // 0 open
};
static_assert(sizeof(SNDPLAYOPTS) == 22);

// Fills the defaults (volume 127, bend 64, note 60, velocity 127, dry and
// effect 127, multipliers 4096, low-pass 65535, the rest 0); 0.
int32_t SNDplaysetdef(SNDPLAYOPTS *opts);

// Plays the patch at `patch` (its 4 leading bytes, then its timbres) that
// lies inside the image of `imagebytes` bytes at `image` (bank sample data
// offsets count from it; with no image the patch is its own image of
// `imagebytes` bytes).  Timbres whose velocity and note ranges hold the
// options' velocity and note each play; several playing sounds share a key
// group whose handle is the last one's.  The handle, -8 for no patch or a
// patch that does not check out, -9 when nothing could play.
int32_t SNDBANKI_playpatch(const void *image, uint32_t imagebytes, const uint8_t *patch, int32_t bank,
                           int32_t number, const SNDPLAYOPTS *opts);
// Plays one parsed timbre on the first voice class of the options that
// suits it and has voices: its handle, or -9.
// Sample data are read no further than imagebytes from base.
int32_t SNDBANKI_playtimbre(int32_t bank, int32_t number, const void *base, const SNDPLAYOPTS *opts,
                            const SNDIPATCHHEADER *h, int32_t note, int32_t velocity, int32_t extradetune,
                            uint32_t imagebytes = 0xFFFFFFFFu);
// The next voice class of the options' list from *pos on that the timbre
// accepts (place | panning), *pos moved past it; 0 when none is left.
int32_t SNDI_validrendermode(int32_t *pos, const SNDIPATCHHEADER *h);

int32_t SNDvol(int32_t handle, int32_t volume);
// Ramps the programmed volume to `volume` over `ticks` 100 Hz ticks (0 is
// one tick); a negative volume fades the sound out and stops it.
int32_t SNDautovol(int32_t handle, int32_t ticks, int32_t volume);
// The head's programmed volume 0..127.
int32_t SNDCTRL_getprogvol(int32_t handle);
int32_t SNDpitchmult(int32_t handle, int32_t mult);
int32_t SNDpitchbend(int32_t handle, int32_t bend);
// 0 always (also for a bad handle).
int32_t SNDCTRL_timemult(int32_t handle, int32_t mult);
int32_t SNDCTRL_drylevel(int32_t handle, int32_t level);
int32_t SNDfxlevel(int32_t handle, int32_t bus, int32_t level);
int32_t SNDCTRL_lowpass(int32_t handle, int32_t value);
int32_t SNDCTRL_highpass(int32_t handle, int32_t value);
// Custom filters on every voice of the sound (software-mixer voices only):
// the head's index, -7 for a sound on another voice class (nothing is
// changed), -1 when the mixer cannot take it, -8 for a bad handle.
struct SNDFILTERDEF;
int32_t SNDCTRL_filteradd(int32_t handle, const SNDFILTERDEF *def);
// Removes the first filter of that priority from every voice.
int32_t SNDCTRL_filterremove(int32_t handle, int32_t priority);
int32_t SND3dpos(int32_t handle, int32_t azimuth, int32_t position2);
// Moves every voice of the sound into its release segment (a voice without
// one stops).
int32_t SNDrelease(int32_t handle);
// 1 when the handle no longer plays, else 0.
int32_t SNDover(int32_t handle);
// The longest remaining time of the sound's voices in 1/100 s, or -7 (a
// looping sound, no position, a bad handle, a time multiplier of 0).
int32_t SNDtimeremaining(int32_t handle);

// Effect buses: selector bits 0..2 the bus, 0x10 the software-mixer bus,
// 0x20 the I/O-processor bus, 0x40 the hardware bus; none of 0x1F8 selects
// all three.
int32_t SNDfxmasterlevel(int32_t selector, int32_t level);
int32_t SNDCTRL_fxoutputbalance(int32_t bus, int32_t place, int32_t unused, const float *balance);
// The bus record of the place in flags (8 hardware, 4 mixer, 0x100 I/O
// processor), or null.
SNDFXBUS *SNDCTRLI_getfxbus(int32_t bus, int32_t flags);
// The place bits of a selector.
int32_t SNDCTRLI_fxbustoplayloc(int32_t selector);
