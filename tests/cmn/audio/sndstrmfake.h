// A scripted double of the sound library's stream channels for the match
// audio's tests: channels play silently on a clock of their own.  A queued
// file's request is 1 (queued) behind others, 2 (playing) at the front of
// its channel and 3 once its duration has passed; durations come from a
// table set by the test (default SNDPENDING_DEFAULTMS).  The clock advances
// by SNDPENDING_advance, and while the library runs also by 10 ms per
// 100 Hz tick.  Include it in exactly one source of a test executable: its
// definitions stand in for the library's, which are then not linked.
#pragma once
#include <cstdio>
#include <cstring>

#include "sound/cmn/sndlog.h"
#include "sound/cmn/sndstrm.h"
#include "sound/cmn/sndsys.h"

// Stream channels.

enum {
    SNDPENDING_CHANNELS = 8,
    SNDPENDING_QUEUE = 32,     // files a channel holds
    SNDPENDING_REQUESTS = 256, // request states remembered
    SNDPENDING_DURATIONS = 64,
    SNDPENDING_DEFAULTMS = 1000,
};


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


namespace sndstrmfake {

struct DURATION {
    char name[SNDPENDING_QUEUE];  // last 31 characters
    int32_t offset;
    int32_t ms;
};

SNDPENDINGCHANNEL channels[SNDPENDING_CHANNELS];
int32_t requestState[SNDPENDING_REQUESTS];  // by id modulo the table
int32_t nextRequest = 1;
DURATION durations[SNDPENDING_DURATIONS];
int32_t durationCount;
int32_t clockMs;
uint32_t lastLibraryTick;

// The tail of a name, so that long paths keep what tells them apart.
void copyTail(char *out, const char *name) {
    const size_t n = std::strlen(name);
    std::snprintf(out, SNDPENDING_QUEUE, "%s", n > SNDPENDING_QUEUE - 1 ? name + n - (SNDPENDING_QUEUE - 1) : name);
}

void setState(int32_t id, int32_t state) { requestState[id % SNDPENDING_REQUESTS] = state; }

SNDPENDINGCHANNEL *channelOf(int32_t handle) {
    if (handle < 0 || handle >= SNDPENDING_CHANNELS || !channels[handle].inuse) return nullptr;
    return &channels[handle];
}

// Plays the front files of every channel for ms.
void play(int32_t ms) {
    clockMs += ms;
    for (SNDPENDINGCHANNEL &c : channels) {
        if (!c.inuse) continue;
        int32_t budget = ms;
        while (c.count > 0) {
            setState(c.ids[0], 2);
            if (c.left[0] > budget) {
                c.left[0] -= budget;
                break;
            }
            budget -= c.left[0];
            setState(c.ids[0], 3);
            std::memmove(c.ids, c.ids + 1, sizeof c.ids[0] * (c.count - 1));
            std::memmove(c.left, c.left + 1, sizeof c.left[0] * (c.count - 1));
            std::memmove(c.offsets, c.offsets + 1, sizeof c.offsets[0] * (c.count - 1));
            std::memmove(c.names, c.names + 1, sizeof c.names[0] * (c.count - 1));
            --c.count;
            if (c.count > 0) setState(c.ids[0], 2);
        }
    }
}

// While the library runs its 100 Hz ticks move the clock too.
void follow() {
    if (!sndgs.inited) return;
    if (sndgs.ticks < lastLibraryTick) lastLibraryTick = sndgs.ticks;
    const uint32_t passed = sndgs.ticks - lastLibraryTick;
    lastLibraryTick = sndgs.ticks;
    if (passed) play(static_cast<int32_t>(passed) * 10);
}

int32_t durationOf(const char *name, int32_t offset) {
    char tail[SNDPENDING_QUEUE];
    copyTail(tail, name);
    int32_t any = -1;
    for (int32_t i = 0; i < durationCount; ++i) {
        if (std::strcmp(durations[i].name, tail) != 0) continue;
        if (durations[i].offset == offset) return durations[i].ms;
        if (durations[i].offset == -1) any = durations[i].ms;
    }
    return any >= 0 ? any : SNDPENDING_DEFAULTMS;
}

int32_t currentVolume(const SNDPENDINGCHANNEL &c) {
    if (c.rampms <= 0) return c.volume;
    const int32_t age = clockMs - c.rampstart;
    if (age >= c.rampms) return c.volume;
    return c.rampfrom + (c.volume - c.rampfrom) * age / c.rampms;
}

int32_t queue(int32_t handle, int32_t hold, const char *name, int32_t offset, int32_t ms) {
    follow();
    SNDPENDINGCHANNEL *c = channelOf(handle);
    if (!c) return SNDERR_BADHANDLE;
    if (c->count >= SNDPENDING_QUEUE) return SNDERR_NOROOM;
    const int32_t id = nextRequest++;
    if (nextRequest <= 0) nextRequest = 1;
    c->ids[c->count] = id;
    c->left[c->count] = ms;
    c->offsets[c->count] = offset;
    copyTail(c->names[c->count], name);
    setState(id, c->count == 0 ? 2 : 1);
    ++c->count;
    (void)hold;
    return id;
}

void log(const char *format, int32_t a, int32_t b, int32_t c) {
    if (CALLLOG_add) CALLLOG_add(format, static_cast<int>(a), static_cast<int>(b), static_cast<int>(c));
}

}  // namespace



using namespace sndstrmfake;

int32_t SNDSTRM_overhead(int32_t requests, int32_t count) {
    // A request record of 32 bytes and a 64-byte second record each, and the
    // channel's own header.
    return 256 + (requests > 0 ? requests : 0) * 32 + (count > 0 ? count : 0) * 64;
}

int32_t SNDSTRM_create(const SNDPLAYOPTS *opts, int32_t requests, int32_t count, void *memory, int32_t bytes) {
    follow();
    log("SNDSTRM_create(%d,%d,%d)", requests, count, bytes);
    if (!memory || bytes < SNDSTRM_overhead(requests + 1, count)) return SNDERR_NOMEMORY;
    const int32_t scripted = SNDLOG_result("SNDSTRM_create", 0);
    if (scripted < 0) return scripted;
    for (int32_t h = 0; h < SNDPENDING_CHANNELS; ++h) {
        if (channels[h].inuse) continue;
        channels[h] = SNDPENDINGCHANNEL{};
        channels[h].inuse = 1;
        channels[h].volume = opts ? opts->volume : 127;
        return h;
    }
    return SNDERR_NOSLOT;
}

int32_t SNDSTRM_destroy(int32_t handle) {
    log("SNDSTRM_destroy(%d)", handle, 0, 0);
    SNDPENDINGCHANNEL *c = channelOf(handle);
    if (!c) return SNDERR_BADHANDLE;
    for (int32_t i = 0; i < c->count; ++i) setState(c->ids[i], 3);
    *c = SNDPENDINGCHANNEL{};
    return 0;
}

int32_t SNDSTRM_purge(int32_t handle) {
    follow();
    log("SNDSTRM_purge(%d)", handle, 0, 0);
    SNDPENDINGCHANNEL *c = channelOf(handle);
    if (!c) return SNDERR_BADHANDLE;
    for (int32_t i = 0; i < c->count; ++i) setState(c->ids[i], 3);
    c->count = 0;
    return 0;
}

int32_t SNDSTRM_queuefile(int32_t handle, int32_t hold, const char *name, int32_t offset) {
    if (!name) name = "";
    if (CALLLOG_add) CALLLOG_add("SNDSTRM_queuefile(%d,%d,%s,%d)", static_cast<int>(handle), static_cast<int>(hold), name,
                                 static_cast<int>(offset));
    return queue(handle, hold, name, offset, durationOf(name, offset));
}

int32_t SNDSTRM_queuemem(int32_t handle, int32_t hold, const void *memory, int32_t offset) {
    log("SNDSTRM_queuemem(%d,%d,%d)", handle, hold, offset);
    (void)memory;
    return queue(handle, hold, "(memory)", offset, SNDPENDING_DEFAULTMS);
}

int32_t SNDSTRM_vol(int32_t handle, int32_t volume) {
    follow();
    log("SNDSTRM_vol(%d,%d)", handle, volume, 0);
    SNDPENDINGCHANNEL *c = channelOf(handle);
    if (!c) return SNDERR_BADHANDLE;
    c->volume = volume;
    c->rampms = 0;
    return 0;
}

int32_t SNDSTRM_autovol(int32_t handle, int32_t ms, int32_t volume) {
    follow();
    log("SNDSTRM_autovol(%d,%d,%d)", handle, ms, volume);
    SNDPENDINGCHANNEL *c = channelOf(handle);
    if (!c) return SNDERR_BADHANDLE;
    c->rampfrom = currentVolume(*c);
    c->volume = volume;
    c->rampms = ms;
    c->rampstart = clockMs;
    return 0;
}

int32_t SNDSTRM_getprogvol(int32_t handle) {
    follow();
    if (CALLLOG_tally) CALLLOG_tally("SNDSTRM_getprogvol");
    const SNDPENDINGCHANNEL *c = channelOf(handle);
    return c ? currentVolume(*c) : SNDERR_BADHANDLE;
}

int32_t SNDSTRM_3dpos(int32_t handle, int32_t azimuth, int32_t second) {
    if (CALLLOG_tally) CALLLOG_tally("SNDSTRM_3dpos");
    SNDPENDINGCHANNEL *c = channelOf(handle);
    if (!c) return SNDERR_BADHANDLE;
    c->azimuth = azimuth;
    c->second = second;
    return 0;
}

int32_t SNDSTRM_setpriority(int32_t handle, int32_t normal, int32_t greedy) {
    log("SNDSTRM_setpriority(%d,%d,%d)", handle, normal, greedy);
    SNDPENDINGCHANNEL *c = channelOf(handle);
    if (!c) return SNDERR_BADHANDLE;
    c->normalpriority = normal;
    c->greedypriority = greedy;
    return 0;
}

int32_t SNDSTRM_status(int32_t handle, SNDSTRMSTATUS *out) {
    follow();
    if (CALLLOG_tally) CALLLOG_tally("SNDSTRM_status");
    const SNDPENDINGCHANNEL *c = channelOf(handle);
    if (!c || !out) return SNDERR_BADHANDLE;
    *out = SNDSTRMSTATUS{};
        out->requests = c->count;
    for (int32_t i = 0; i < c->count; ++i) out->msqueued += c->left[i];
    return 0;
}

int32_t SNDSTRM_requeststatus(int32_t request, SNDSTRMREQSTATUS *out) {
    follow();
    if (CALLLOG_tally) CALLLOG_tally("SNDSTRM_requeststatus");
    if (!out || request <= 0 || request >= nextRequest || nextRequest - request > SNDPENDING_REQUESTS)
        return SNDERR_BADHANDLE;
    *out = SNDSTRMREQSTATUS{};
    out->state = requestState[request % SNDPENDING_REQUESTS];
    return 0;
}

// The movie player's tapping channels are not played by the double: a tap
// finds no slot, so a movie here runs on its clock alone.
int32_t SNDSTRM_overheadtap(int32_t, int32_t) { return 64; }
int32_t SNDSTRM_createtap(STREAMHANDLE, const SNDPLAYOPTS *, int32_t, int32_t, void *, int32_t) { return -9; }
int32_t SNDSTRM_queuerequestid(int32_t, int32_t, uint32_t) { return -8; }
int32_t SNDSTRM_modifyhold(int32_t, int32_t) { return -8; }
int32_t SNDSTRM_pitchmult(int32_t, int32_t) { return -8; }

void SNDPENDING_reset() {
    for (SNDPENDINGCHANNEL &c : channels) c = SNDPENDINGCHANNEL{};
    std::memset(requestState, 0, sizeof requestState);
    nextRequest = 1;
    durationCount = 0;
    clockMs = 0;
    lastLibraryTick = sndgs.ticks;
}

void SNDPENDING_setDuration(const char *name, int32_t offset, int32_t ms) {
    if (!name) return;
    char tail[SNDPENDING_QUEUE];
    copyTail(tail, name);
    for (int32_t i = 0; i < durationCount; ++i) {
        if (durations[i].offset == offset && std::strcmp(durations[i].name, tail) == 0) {
            durations[i].ms = ms;
            return;
        }
    }
    if (durationCount >= SNDPENDING_DURATIONS) return;
    std::memcpy(durations[durationCount].name, tail, sizeof tail);
    durations[durationCount].offset = offset;
    durations[durationCount].ms = ms;
    ++durationCount;
}

void SNDPENDING_advance(int32_t ms) {
    if (ms > 0) play(ms);
}

const SNDPENDINGCHANNEL *SNDPENDING_channel(int32_t handle) { return channelOf(handle); }

