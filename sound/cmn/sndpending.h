// PLACEHOLDER (until the library's DTS link and stream channels are
// built): the calls the game's audio layer makes of them, one definition each, where the library will keep them.  Every call
// records itself in the shared call log (the per-frame queries as tallies)
// and answers success, or the result a test scripts under the call's name.
//
// Stream channels play silently on a clock of their own: a queued file's
// request is 1 (queued) behind others, 2 (playing) at the front of its
// channel and 3 once its duration has passed; durations come from a table
// set by the caller (default SNDPENDING_DEFAULTMS).  The clock advances by
// SNDPENDING_advance, and while the library runs also by 10 ms per 100 Hz
// tick of the library (a service client).
#pragma once
#include <cstdint>

// The play options record and its defaults are the voice controls'.
#include "sound/cmn/sndctrl.h"
// The bank table and the MIDI player are built; the audio layer reaches
// them through this header too.
#include "sound/cmn/sndbank.h"
#include "sound/cmn/sndmidi.h"

// DTS encoder link; 0.
int32_t SNDSYS_linkdts();

// Stream channels.
struct SNDSTRMSTATUS {
    int32_t playstate;   // 2 while a file plays, 0 when nothing is queued
    int32_t requests;    // files in the channel
    int32_t msqueued;    // milliseconds of sound still queued
    int32_t spare[5];
};
struct SNDSTRMREQSTATUS {
    int32_t state;  // 1 queued, 2 playing, 3 played to its end
    int32_t spare[3];
};

enum {
    SNDPENDING_CHANNELS = 8,
    SNDPENDING_QUEUE = 32,     // files a channel holds
    SNDPENDING_REQUESTS = 256, // request states remembered
    SNDPENDING_DURATIONS = 64,
    SNDPENDING_DEFAULTMS = 1000,
};

int32_t SNDSTRM_overhead(int32_t requests, int32_t count);
// A channel handle, -1 without memory, or the scripted "SNDSTRM_create".
int32_t SNDSTRM_create(const SNDPLAYOPTS *opts, int32_t requests, int32_t count, void *memory, int32_t bytes);
int32_t SNDSTRM_destroy(int32_t handle);
int32_t SNDSTRM_purge(int32_t handle);
// A request id (1 or more), or -8 for a bad handle, -13 for a full channel.
int32_t SNDSTRM_queuefile(int32_t handle, int32_t hold, const char *name, int32_t offset);
int32_t SNDSTRM_queuemem(int32_t handle, int32_t hold, const void *memory, int32_t offset);
int32_t SNDSTRM_vol(int32_t handle, int32_t volume);
int32_t SNDSTRM_autovol(int32_t handle, int32_t ms, int32_t volume);
int32_t SNDSTRM_getprogvol(int32_t handle);
int32_t SNDSTRM_3dpos(int32_t handle, int32_t azimuth, int32_t second);
int32_t SNDSTRM_setpriority(int32_t handle, int32_t normal, int32_t greedy);
int32_t SNDSTRM_status(int32_t handle, SNDSTRMSTATUS *out);
int32_t SNDSTRM_requeststatus(int32_t request, SNDSTRMREQSTATUS *out);

// Controls of the silent channels.
// Forgets every channel, request and duration; the clock goes back to 0.
void SNDPENDING_reset();
// Duration of the file name from byte offset (offset -1: any offset).
void SNDPENDING_setDuration(const char *name, int32_t offset, int32_t ms);
void SNDPENDING_advance(int32_t ms);
// What a channel was last told (tests read it); null for a bad handle.
struct SNDPENDINGCHANNEL {
    int32_t inuse;
    int32_t volume;       // set or ramp target
    int32_t rampfrom, rampms, rampstart;  // the ramp in progress
    int32_t azimuth, second;
    int32_t normalpriority, greedypriority;
    int32_t count;        // files in the channel
    int32_t ids[SNDPENDING_QUEUE];
    int32_t left[SNDPENDING_QUEUE];  // ms left of each
    int32_t offsets[SNDPENDING_QUEUE];
    char names[SNDPENDING_QUEUE][32];  // the names' last 31 characters
};
const SNDPENDINGCHANNEL *SNDPENDING_channel(int32_t handle);
