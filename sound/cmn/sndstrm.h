// Sound streams: a stream channel plays a queue of chunked files or memory
// images read by a core chunk stream (its own, or a tap of another user's
// such as the movie player's).  "SCHl" chunks carry a one-timbre patch
// describing the sound, "SCDl" chunks the samples of every channel, "SCEl"
// ends each request.  Data chunks go to the channel's packet player; a
// request of the same format as the one before plays on without a gap, a
// new format waits for the old data to drain and restarts the voice.
#pragma once
#include <cstdint>

#include "core/stream.h"
#include "sound/cmn/sndctrl.h"

struct SNDSTRMSTATUS {
    int32_t requests;   // requests queued (the playing one included)
    int32_t firstid;    // id of the first of them
    int32_t msqueued;   // milliseconds of sound queued
};
struct SNDSTRMREQSTATUS {
    int32_t state;       // 0 waiting for data, 1 behind another, 2 playing, 3 finished or unknown
    int32_t msplayed;
    int32_t msremaining;
    int32_t msunheard;   // submitted, not yet played
};

enum : uint32_t {
    SNDSTRM_HEADERID = 0x6C484353u,  // "SCHl"
    SNDSTRM_DATAID = 0x6C444353u,    // "SCDl"
    SNDSTRM_ENDID = 0x6C454353u,     // "SCEl"
};

int32_t SNDSTRM_overhead(int32_t requests, int32_t packets);
int32_t SNDSTRM_overheadtap(int32_t requests, int32_t packets);
// A channel handle, -9 (no slot, or no room for the core stream), or the
// packet player's error.
int32_t SNDSTRM_create(const SNDPLAYOPTS *opts, int32_t requests, int32_t packets, void *memory, int32_t bytes);
int32_t SNDSTRM_createtap(STREAMHANDLE tapped, const SNDPLAYOPTS *opts, int32_t requests, int32_t packets, void *memory,
                          int32_t bytes);
int32_t SNDSTRM_destroy(int32_t handle);
int32_t SNDSTRM_purge(int32_t handle);
// A request id (its low byte the channel), -8, -13 (no free request) or -1
// (the core stream refused).  hold: milliseconds of data to buffer before
// playing; negative holds until changed.
int32_t SNDSTRM_queuefile(int32_t handle, int32_t hold, const char *name, int32_t offset);
int32_t SNDSTRM_queuemem(int32_t handle, int32_t hold, const void *memory, int32_t offset);
int32_t SNDSTRM_queuerequestid(int32_t handle, int32_t hold, uint32_t coreid);
int32_t SNDSTRM_status(int32_t handle, SNDSTRMSTATUS *out);
int32_t SNDSTRM_requeststatus(int32_t request, SNDSTRMREQSTATUS *out);
int32_t SNDSTRM_modifyhold(int32_t request, int32_t hold);
int32_t SNDSTRM_setgreedylevel(int32_t handle, int32_t level);
int32_t SNDSTRM_setpriority(int32_t handle, int32_t normal, int32_t greedy);

// Controls: kept in the channel's options and applied to the playing sound.
int32_t SNDSTRM_vol(int32_t handle, int32_t volume);
int32_t SNDSTRM_autovol(int32_t handle, int32_t ms, int32_t volume);
int32_t SNDSTRM_3dpos(int32_t handle, int32_t azimuth, int32_t second);
int32_t SNDSTRM_pitchmult(int32_t handle, int32_t mult);
int32_t SNDSTRM_drylevel(int32_t handle, int32_t level);
int32_t SNDSTRM_fxlevel(int32_t handle, int32_t bus, int32_t level);
int32_t SNDSTRM_lowpass(int32_t handle, int32_t value);
int32_t SNDSTRM_highpass(int32_t handle, int32_t value);
int32_t SNDSTRM_timemult(int32_t handle, int32_t mult);
// The playing sound's programmed volume, else the options' volume; -8.
int32_t SNDSTRM_getprogvol(int32_t handle);

// Reads a data chunk of `size` bytes for a sound of the format and channel
// count: 1 with its frame count and each channel's data offset (from the
// end of the offset table), 0 for a chunk of no frames, -1 when the chunk
// is malformed or a channel's data would reach past its end.
int32_t SNDSTRMI_parsedata(const uint8_t *chunk, uint32_t size, int32_t format, int32_t channels, uint32_t *frames,
                           uint32_t *offsets);
// Data rate in bytes a second of a sample format (0 when unknown).
int32_t SNDSTRMI_datarate(int32_t format, int32_t rate, int32_t channels);
// The stream service (a service client of the library).
void SNDSTRMI_service();
// The channel's core stream (tests), or null.
STREAMHANDLE SNDSTRMI_stream(int32_t handle);
