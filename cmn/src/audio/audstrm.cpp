// Audio streams over the sound library's stream channels.
#include "cmn/src/audio/audstrm.h"

#include <cstring>

#include "core/intmath.h"
#include "core/mem.h"
#include "core/print.h"
#include "core/thread.h"
#include "sound/cmn/sndpending.h"
#include "sound/cmn/sndsys.h"

// Plays queued files over sound-library stream channels, out of a fixed table of records.
// AUDSTRM_queue copies a request into a record and, if the stream is stopped, AUDSTRM_play hands
// the head and the files chained to it to the channel. AUDSTRM_update then moves the stream
// through starting, playing and fading, after which the head run is dropped and the next file
// starts. So queue[0] is the file in play, and state times are measured from stateTime. Streams
// sharing a channel list one another, and the one marked owner is the one that the update
// advances.
AUDSTRMREC gAudStrm[AUDSTRM_MAXSTREAMS];

namespace {

// One past the highest record in use. takeRecord raises it and AUDSTRM_release lowers it over free
// records at the end. A record released in the middle leaves a hole below it, so loops up to this
// mark still test inUse.
int32_t recordCount;

// The ducking settings, with times already in ticks. Ending the ducking clears active but leaves
// the rest, because the release time given at the start is needed at the end.
struct DUCKING {
    int32_t active;
    int32_t releaseTicks;
    int32_t attackTicks;
    int32_t boostPercent;
    int32_t duckPercent;
} ducking;

int32_t microphone[3];

// Every call that reads or changes the library's state is made inside its
// critical section, because its server runs on the driver thread.
struct CRITICAL {
    CRITICAL() { SNDSYS_entercritical(); }
    ~CRITICAL() { SNDSYS_leavecritical(); }
    // A copy would leave the critical section a second time when destroyed.
    CRITICAL(const CRITICAL &) = delete;
    CRITICAL &operator=(const CRITICAL &) = delete;
};

int32_t clampPercent(int32_t v) { return v < 0 ? 0 : v > 100 ? 100 : v; }

// The product is formed in 64 bits and saturated, and the division cuts towards zero. With TIMERhz
// at 100, 250 ms gives 25 ticks and 5 ms gives 0, which then counts as no time at all.
int32_t msToTicks(int32_t ms) {
    const int64_t t = static_cast<int64_t>(ms) * TIMERhz / 1000;
    return t > INT32_MAX ? INT32_MAX : t < INT32_MIN ? INT32_MIN : static_cast<int32_t>(t);
}

// Negative ticks give 0 ms, so a fade whose time has already run out becomes an immediate volume
// change. The test of TIMERhz also guards the division.
int32_t ticksToMs(int32_t ticks) {
    if (TIMERhz <= 0 || ticks <= 0) return 0;
    const int64_t ms = static_cast<int64_t>(ticks) * 1000 / TIMERhz;
    return ms > INT32_MAX ? INT32_MAX : static_cast<int32_t>(ms);
}

uint32_t now() { return static_cast<uint32_t>(TIMER_gettick()); }

// The unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 is 32
// ticks.
int32_t ageOf(const AUDSTRMREC *s) { return static_cast<int32_t>(now() - s->stateTime); }

bool chained(const AUDSTRMITEM &item) { return (item.flags & AUDSTRM_CHAINED) != 0; }

// The stream drives its channel: it has no sharers or it owns the channel.
bool drives(const AUDSTRMREC &s) { return s.inUse && (s.sharerCount == 0 || s.owner); }

// The caller must hold the critical section. The request id is replaced on each call, so after a
// chain it belongs to the last file handed over.
void queueOnChannel(AUDSTRMREC *s, int32_t slot) {
    const AUDSTRMITEM &item = s->queue[slot];
    const int32_t hold = (item.flags & AUDSTRM_HOLDFLAG) ? AUDSTRM_HOLD : 0;
    s->request = SNDSTRM_queuefile(s->channel, hold, item.name, item.offset);
}

// Removes the head; its end callback runs once it has left the queue.
void dropHead(AUDSTRMREC *s) {
    const AUDSTRMITEM head = s->queue[0];
    std::memmove(&s->queue[0], &s->queue[1], sizeof(AUDSTRMITEM) * static_cast<size_t>(s->count - 1));
    --s->count;
    if ((head.flags & AUDSTRM_CALLBACK) && head.callback) head.callback(head.callbackArg);
}

// Cuts the queue to its first keep files; each dropped file with an end
// callback has it called, in queue order, so that nobody waits for a file
// that will never play.
void dropFrom(AUDSTRMREC *s, int32_t keep) {
    if (keep < 0) keep = 0;
    // count is read afresh on each pass because a callback may change the queue. With keep 1 and
    // three files, the second is dropped, the third moves into slot 1 and is dropped next.
    while (s->count > keep) {
        const AUDSTRMITEM item = s->queue[keep];
        std::memmove(&s->queue[keep], &s->queue[keep + 1], sizeof(AUDSTRMITEM) * static_cast<size_t>(s->count - keep - 1));
        --s->count;
        if ((item.flags & AUDSTRM_CALLBACK) && item.callback) item.callback(item.callbackArg);
    }
}

// The head and the files chained to it: one play on the channel.
int32_t headRun(const AUDSTRMREC *s) {
    if (s->count == 0) return 0;
    int32_t n = 1;
    while (n < s->count && chained(s->queue[n])) ++n;
    return n;
}

void construct(AUDSTRMREC *s, int32_t kind, const char *name) {
    *s = AUDSTRMREC{};
    if (name) {
        // The name field holds 16 bytes, so longer names are cut to 15 characters and the
        // terminator.
        std::strncpy(s->name, name, sizeof s->name - 1);
        s->name[sizeof s->name - 1] = '\0';
    }
    s->inUse = 1;
    s->duckType = AUDSTRM_DUCKED;
    s->state = AUDSTRM_STOPPED;
    s->channel = -1;
    s->kind = kind;
}

// Reuses the first hole before raising recordCount. The record is not marked as taken here:
// construct does that and has to follow before the next call.
AUDSTRMREC *takeRecord() {
    for (int32_t i = 0; i < recordCount; ++i)
        if (!gAudStrm[i].inUse) return &gAudStrm[i];
    if (recordCount < AUDSTRM_MAXSTREAMS) return &gAudStrm[recordCount++];
    return nullptr;
}

// Re-aims every ducked or boosted stream at its new maximum: in state 0
// over what is left of its fade-in, in state 1 over ticks.
void reaim(int32_t ticks) {
    for (int32_t i = 0; i < recordCount; ++i) {
        AUDSTRMREC *s = &gAudStrm[i];
        if (!drives(*s) || s->duckType == AUDSTRM_UNAFFECTED || s->count == 0) continue;
        // A fading stream matches neither branch, so a change of ducking does not pull a fade-out
        // back up. For a starting stream with a fade-in of 60 ticks and an age of 20, the new
        // target is reached over the remaining 40.
        if (s->state == AUDSTRM_STARTING) {
            const CRITICAL lock;
            SNDSTRM_autovol(s->channel, ticksToMs(s->queue[0].fadeIn - ageOf(s)), AUDSTRM_maxVolume(s));
        } else if (s->state == AUDSTRM_PLAYING) {
            const CRITICAL lock;
            SNDSTRM_autovol(s->channel, ticksToMs(ticks), AUDSTRM_maxVolume(s));
        }
    }
}

void updateStream(AUDSTRMREC *s) {
    if (s->state == AUDSTRM_STOPPED) return;
    // The queue can be emptied from outside while the stream runs; there is then no head to look
    // at.
    if (s->count == 0) {
        s->state = AUDSTRM_STOPPED;
        return;
    }
    // This refers to the queue slot, not to a copy. AUDSTRM_stop shifts the queue, so head must
    // not be read after it.
    const AUDSTRMITEM &head = s->queue[0];
    const int32_t age = ageOf(s);
    switch (s->state) {
    case AUDSTRM_STARTING: {
        SNDSTRMREQSTATUS status{};
        int32_t result;
        {
            const CRITICAL lock;
            result = SNDSTRM_requeststatus(s->request, &status);
        }
        // A file the channel refused (no request id) will never play: it
        // counts as played, so the stream moves on instead of waiting.
        if (s->request < 0) {
            s->state = AUDSTRM_PLAYING;
            s->stateTime = now();
            return;
        }
        // A failed query or a state of 0 or less leaves the stream starting, and the next update
        // asks again.
        if (result < 0 || status.state <= 0) return;
        if (status.state == 1 || status.state == 2) {
            // The volume ramp is issued once. Later updates wait until the fade-in time, counted
            // from AUDSTRM_play, has passed.
            if (!s->fadeInStarted) {
                const CRITICAL lock;
                SNDSTRM_autovol(s->channel, ticksToMs(head.fadeIn), AUDSTRM_maxVolume(s));
                s->fadeInStarted = 1;
            } else if (age >= head.fadeIn) {
                s->state = AUDSTRM_PLAYING;
                s->stateTime = now();
            }
        } else if (status.state == 3) {
            s->state = AUDSTRM_PLAYING;
            s->stateTime = now();
        }
        return;
    }
    case AUDSTRM_PLAYING:
        // A looping head is handed to the channel again once the channel has no requests left.
        // This branch does not change the state, so a loop goes on until something outside stops
        // or fades it.
        if (head.length == AUDSTRM_LOOP) {
            SNDSTRMSTATUS status{};
            const CRITICAL lock;
            if (SNDSTRM_status(s->channel, &status) >= 0 && status.requests == 0) queueOnChannel(s, 0);
        } else if (head.length == AUDSTRM_TOEND || head.length < 0) {
            // The end is seen by the channel running out of requests. The fading state is still
            // passed through: with a fadeOut of 0 the next update drops the file and starts the
            // one behind it.
            if (!AUDSTRM_currentlyPlaying(s)) {
                s->state = AUDSTRM_FADING;
                s->stateTime = now();
            }
        } else if (age >= head.length) {
            s->state = AUDSTRM_FADING;
            s->stateTime = now();
            const CRITICAL lock;
            SNDSTRM_autovol(s->channel, ticksToMs(head.fadeOut), 0);
        }
        return;
    case AUDSTRM_FADING:
        if (age >= head.fadeOut) {
            AUDSTRM_stop(s);
            // An end callback run by the stop may have appended a file. The state was still fading
            // then, so AUDSTRM_queue did not start it; this call does.
            if (s->count > 0) AUDSTRM_play(s);
        }
        return;
    default:
        return;
    }
}

}  // namespace

// Null means that no record was free. When the memory or the channel cannot be had, a record in
// use is still returned, with channel -1, and the caller has to release it as usual.
AUDSTRMREC *AUDSTRM_create(int32_t kind, int32_t bufferBytes, int32_t maxRequests, const char *name) {
    AUDSTRMREC *s = takeRecord();
    if (!s) return nullptr;
    construct(s, kind, name);
    if (bufferBytes < 0) bufferBytes = 0;
    if (maxRequests < 0) maxRequests = 0;
    SNDPLAYOPTS opts;
    SNDplaysetdef(&opts);
    // The channel starts silent; AUDSTRM_play sets the volume before it queues a file.
    opts.volume = 0;
    // For example, 17410 buffer bytes give 10 + 6 = 16 seconds.
    const int32_t seconds = bufferBytes / AUDSTRM_SECONDBYTES + 6;
    const int64_t size = static_cast<int64_t>(SNDSTRM_overhead(maxRequests + 1, seconds)) + bufferBytes;
    void *block = size > 0 && size <= INT32_MAX ? MEM_alloc("Aud:audstrm", static_cast<int32_t>(size), 0) : nullptr;
    if (!block) return s;
    int32_t channel;
    {
        const CRITICAL lock;
        channel = SNDSTRM_create(&opts, maxRequests, seconds, block, static_cast<int32_t>(size));
    }
    if (channel < 0) {
        MEM_free(block);
        return s;
    }
    s->channel = channel;
    // The channel works inside this block, so it is kept until the channel is destroyed. Sharers
    // copy the pointer, and the last of the group to be released frees it.
    s->memory = block;
    return s;
}

// Without a usable partner the new stream has no channel. Otherwise it joins the whole group: if A
// and B share, a C made from A is listed by both and lists both. Five slots are enough, since six
// records leave at most five others. The new stream is not owner until it plays.
AUDSTRMREC *AUDSTRM_createShared(int32_t kind, AUDSTRMREC *other, const char *name) {
    AUDSTRMREC *s = takeRecord();
    if (!s) return nullptr;
    construct(s, kind, name);
    if (!other || !other->inUse) return s;
    // Everyone in the group lists everyone else.
    for (int32_t i = 0; i < other->sharerCount && s->sharerCount < AUDSTRM_MAXSHARERS; ++i) {
        AUDSTRMREC *member = other->sharers[i];
        s->sharers[s->sharerCount++] = member;
        if (member->sharerCount < AUDSTRM_MAXSHARERS) member->sharers[member->sharerCount++] = s;
    }
    if (s->sharerCount < AUDSTRM_MAXSHARERS) s->sharers[s->sharerCount++] = other;
    if (other->sharerCount < AUDSTRM_MAXSHARERS) other->sharers[other->sharerCount++] = s;
    s->channel = other->channel;
    s->memory = other->memory;
    return s;
}

void AUDSTRM_release(AUDSTRMREC *stream) {
    if (!stream || !stream->inUse) return;
    // The last user of the channel destroys it, and only then frees the memory that the channel
    // works in.
    if (stream->sharerCount == 0) {
        if (stream->channel >= 0) {
            const CRITICAL lock;
            SNDSTRM_destroy(stream->channel);
        }
        if (stream->memory) MEM_free(stream->memory);
        stream->channel = -1;
        stream->memory = nullptr;
    }
    stream->inUse = 0;
    for (int32_t i = 0; i < stream->sharerCount; ++i) {
        AUDSTRMREC *member = stream->sharers[i];
        // The stream is taken out of the lists of its former sharers, so that none of them keeps a
        // pointer to a free record.
        for (int32_t j = 0; j < member->sharerCount; ++j) {
            if (member->sharers[j] != stream) continue;
            std::memmove(&member->sharers[j], &member->sharers[j + 1],
                         sizeof(AUDSTRMREC *) * static_cast<size_t>(member->sharerCount - j - 1));
            --member->sharerCount;
            break;
        }
    }
    const bool shared = stream->sharerCount > 0;
    const bool owned = stream->owner != 0;
    if (owned && shared) stream->sharers[0]->owner = 1;
    if (stream->state != AUDSTRM_STOPPED) {
        // A sharer that does not own the channel has nothing on it to purge.
        const int32_t channel = stream->channel;
        if (shared && !owned) stream->channel = -1;
        AUDSTRM_stop(stream);
        stream->channel = channel;
    }
    // Files still waiting have their end callbacks run. The record is no longer in use, so a
    // callback that queues on it again is refused.
    dropFrom(stream, 0);
    stream->sharerCount = 0;
    stream->owner = 0;
    while (recordCount > 0 && !gAudStrm[recordCount - 1].inUse) --recordCount;
}

int32_t AUDSTRM_recordCount() { return recordCount; }

int32_t AUDSTRM_initItem(AUDSTRMITEM *item, int32_t mode, int32_t volume, const char *name, int32_t offset) {
    if (!item) return 0;
    *item = AUDSTRMITEM{};
    // The item has been cleared by now, so a refused name leaves it empty and AUDSTRM_queue turns
    // it down. The longest name that fits has 129 characters.
    if (!name || std::strlen(name) >= AUDSTRM_NAMEBYTES) return 0;
    item->mode = mode;
    // Saturated rather than cast alone, which would turn 70000 into 4464.
    item->volume = static_cast<uint16_t>(volume < 0 ? 0 : volume > 0xFFFF ? 0xFFFF : volume);
    std::memcpy(item->name, name, std::strlen(name) + 1);
    item->offset = offset;
    item->length = AUDSTRM_TOEND;
    return 1;
}

int32_t AUDSTRM_queue(AUDSTRMREC *stream, const AUDSTRMITEM *request) {
    if (!stream || !stream->inUse || !request) return 0;
    // A name that is not terminated inside its field is refused.
    if (!std::memchr(request->name, 0, sizeof request->name) || request->name[0] == '\0') return 0;
    // A chained request skips the mode, because it extends the play of the file before it.
    const bool isChained = chained(*request);
    if (!isChained) {
        if (request->mode == AUDSTRM_MODE_IFEMPTY) {
            if (stream->count != 0) return 0;
        } else if (request->mode == AUDSTRM_MODE_INTERRUPT) {
            AUDSTRM_stop(stream);
            if (stream->count > 0 && chained(stream->queue[0]) && stream->channel >= 0) {
                // A waiting chain was left alone by the stop: the channel
                // is cleared with it.
                const CRITICAL lock;
                SNDSTRM_purge(stream->channel);
            }
            dropFrom(stream, 0);
            stream->state = AUDSTRM_STOPPED;
        } else if (request->mode != AUDSTRM_MODE_APPEND) {
            return 0;
        }
    }
    // Checked after the interrupt case, which clears the queue first, so an interrupt is accepted
    // even if all 16 slots were taken.
    if (stream->count >= AUDSTRM_QUEUE) return 0;
    const int32_t slot = stream->count;
    AUDSTRMITEM &item = stream->queue[slot];
    item = *request;
    // The times are converted in the queue's copy; the caller's request stays in ms and can be
    // used again.
    item.fadeIn = msToTicks(item.fadeIn);
    // Zero and the negative lengths are codes, not times. Converting them could turn -1 into 0,
    // which means fade out at once.
    if (item.length > 0) item.length = msToTicks(item.length);
    item.fadeOut = msToTicks(item.fadeOut);
    ++stream->count;
    if (!isChained) {
        if (stream->state == AUDSTRM_STOPPED) AUDSTRM_play(stream);
        return 1;
    }
    if (slot == 0) {
        PRINT_alert("AUDSTRM: %s: chained file %s queued with nothing before it; it waits for an interrupt\n",
                    stream->name, item.name);
        return 1;
    }
    // A chain reaches the channel at once only while the head is playing or
    // starting and everything after it is chained.
    if (chained(stream->queue[0]) || stream->state == AUDSTRM_STOPPED) return 1;
    // With A playing, B waiting unchained and C chained to B, C must not reach the channel now, or
    // it would sound straight after A.
    for (int32_t i = 1; i <= slot; ++i)
        if (!chained(stream->queue[i])) return 1;
    const CRITICAL lock;
    if (item.fadeIn) {
        SNDSTRM_vol(stream->channel, 0);
    } else {
        SNDSTRM_vol(stream->channel, item.volume);
        stream->fadeInStarted = 1;
    }
    queueOnChannel(stream, slot);
    return 1;
}

// Starts the head with its chain. On a stream that is already running the current file is stopped
// and dropped first, so with A playing and B waiting this skips to B.
void AUDSTRM_play(AUDSTRMREC *stream) {
    if (!stream || !stream->inUse || stream->count == 0) return;
    if (chained(stream->queue[0])) return;
    for (int32_t i = 0; i < stream->sharerCount; ++i) {
        AUDSTRMREC *other = stream->sharers[i];
        // The sharer that holds the channel is stopped and loses ownership before this stream
        // takes over, so that two streams do not drive one channel.
        if (!other->owner) continue;
        AUDSTRM_stop(other);
        other->owner = 0;
    }
    if (stream->sharerCount > 0) stream->owner = 1;
    if (stream->state != AUDSTRM_STOPPED) {
        AUDSTRM_stop(stream);
        if (stream->count == 0 || chained(stream->queue[0])) return;
    }
    {
        const CRITICAL lock;
        // With a fade-in the channel starts at 0, and updateStream raises it once the file is
        // reported as started.
        SNDSTRM_vol(stream->channel, stream->queue[0].fadeIn ? 0 : stream->queue[0].volume);
        queueOnChannel(stream, 0);
        // The chain is handed over in the same critical section as the head, so that its files
        // follow without a gap.
        for (int32_t i = 1; i < stream->count && chained(stream->queue[i]); ++i) queueOnChannel(stream, i);
    }
    stream->fadeInStarted = 0;
    stream->fadeInAux = 0;
    stream->state = AUDSTRM_STARTING;
    stream->stateTime = now();
}

// Ends the current play: the head and the files chained to it leave the queue with their
// callbacks. Files behind them stay but are not started here: of A, B chained and C, only C is
// left. A chained file at the head, which waits for an interrupt, is left untouched.
void AUDSTRM_stop(AUDSTRMREC *stream) {
    if (!stream || !stream->inUse) return;
    if (stream->count > 0 && chained(stream->queue[0])) return;
    if (stream->channel >= 0) {
        const CRITICAL lock;
        SNDSTRM_purge(stream->channel);
    }
    if (stream->count > 0) {
        do {
            dropHead(stream);
        } while (stream->count > 0 && chained(stream->queue[0]));
    }
    stream->state = AUDSTRM_STOPPED;
}

// Keeps the head and the sentence files directly behind it. From A, B (sentence), C, D (sentence)
// it keeps A and B, because the first file without the flag ends the run.
void AUDSTRM_clearPending(AUDSTRMREC *stream) {
    if (!stream || stream->count == 0) return;
    int32_t keep = 1;
    while (keep < stream->count && (stream->queue[keep].flags & AUDSTRM_SENTENCE)) ++keep;
    dropFrom(stream, keep);
}

void AUDSTRM_fadeOut(AUDSTRMREC *stream, int32_t ms) {
    if (!stream || stream->state == AUDSTRM_STOPPED || stream->count == 0) return;
    stream->state = AUDSTRM_FADING;
    // The head's own fade-out is replaced, so updateStream drops the file after this time.
    stream->queue[0].fadeOut = msToTicks(ms);
    stream->stateTime = now();
    {
        const CRITICAL lock;
        SNDSTRM_autovol(stream->channel, ms, 0);
    }
    // What follows the playing file goes; its chain is part of the same play.
    dropFrom(stream, headRun(stream));
}

void AUDSTRM_fade(AUDSTRMREC *stream, int32_t ms, int32_t volume) {
    if (!stream || stream->state == AUDSTRM_STOPPED || stream->count == 0) return;
    // Stored before AUDSTRM_maxVolume reads it, so the target includes the ducking: 80 at a duck
    // of 50 percent fades to 40. Later changes of the ducking start from the new volume too.
    stream->queue[0].volume = static_cast<uint16_t>(clampPercent(volume));
    const CRITICAL lock;
    SNDSTRM_autovol(stream->channel, ms, AUDSTRM_maxVolume(stream));
}

void AUDSTRM_updateVolume(AUDSTRMREC *stream, int32_t volume) {
    if (!stream) return;
    const uint16_t v = static_cast<uint16_t>(volume < 0 ? 0 : volume > 0xFFFF ? 0xFFFF : volume);
    stream->volume = v;
    if (stream->count > 0) stream->queue[0].volume = v;
    const CRITICAL lock;
    SNDSTRM_vol(stream->channel, v);
}

void AUDSTRM_setPriority(AUDSTRMREC *stream, int32_t normal, int32_t greedy) {
    if (!stream) return;
    const CRITICAL lock;
    SNDSTRM_setpriority(stream->channel, normal, greedy);
}

void AUDSTRM_stopAll() {
    for (int32_t i = 0; i < recordCount; ++i)
        if (gAudStrm[i].inUse) AUDSTRM_stop(&gAudStrm[i]);
}

int32_t AUDSTRM_getCurrentRequest(const AUDSTRMREC *stream, AUDSTRMITEM *out) {
    if (!stream || !out || stream->count == 0) return 0;
    *out = stream->queue[0];
    return 1;
}

// The bound is the size of the queue, not count, so a slot past the last queued file is also
// returned. The pointer is to the live slot, which holds another file once the head is dropped.
AUDSTRMITEM *AUDSTRM_getRequest(AUDSTRMREC *stream, int32_t i) {
    if (!stream || i < 0 || i >= AUDSTRM_QUEUE) return nullptr;
    return &stream->queue[i];
}

// Asks the channel, not the stream's state, so for a shared channel it also reports the play of
// another sharer.
int32_t AUDSTRM_currentlyPlaying(const AUDSTRMREC *stream) {
    if (!stream) return 0;
    SNDSTRMSTATUS status{};
    const CRITICAL lock;
    return SNDSTRM_status(stream->channel, &status) >= 0 && status.requests >= 1;
}

int32_t AUDSTRM_currentTimeLeft(const AUDSTRMREC *stream) {
    if (!stream) return 0;
    SNDSTRMSTATUS status{};
    const CRITICAL lock;
    return SNDSTRM_status(stream->channel, &status) >= 0 ? status.msqueued : 0;
}

int32_t AUDSTRM_totalRequests(const AUDSTRMREC *stream) { return stream ? stream->count : 0; }

int32_t AUDSTRM_isFading(const AUDSTRMREC *stream) { return stream && stream->state == AUDSTRM_FADING; }

int32_t AUDSTRM_getCurrentVolume(const AUDSTRMREC *stream) {
    if (!stream) return 0;
    const CRITICAL lock;
    const int32_t v = SNDSTRM_getprogvol(stream->channel);
    return v < 0 ? 0 : v;
}

void AUDSTRM_setSideChainCompressionType(AUDSTRMREC *stream, int32_t type) {
    if (stream) stream->duckType = type;
}

void AUDSTRM_startSideChainCompression(int32_t attackMs, int32_t releaseMs, int32_t boostPercent,
                                       int32_t duckPercent) {
    ducking.active = 1;
    ducking.releaseTicks = msToTicks(releaseMs);
    ducking.attackTicks = msToTicks(attackMs);
    ducking.boostPercent = boostPercent;
    ducking.duckPercent = duckPercent;
    // The settings must be stored by now, because reaim takes its targets from AUDSTRM_maxVolume.
    reaim(ducking.attackTicks);
}

void AUDSTRM_endSideChainCompression() {
    // Cleared before reaim, so that the streams head for their full volumes over the release time.
    ducking.active = 0;
    reaim(ducking.releaseTicks);
}

int32_t AUDSTRM_isSideChainCompressionActive() { return ducking.active; }

// The volume to aim at with ducking applied. A head at 80 gives 40 with a duck of 50 percent, and
// with a boost of 150 percent 120, which is held at 100. An empty queue falls back on the stream's
// own volume.
int32_t AUDSTRM_maxVolume(const AUDSTRMREC *stream) {
    if (!stream) return 0;
    const int32_t v = stream->count > 0 ? stream->queue[0].volume : stream->volume;
    if (!ducking.active) return v;
    switch (stream->duckType) {
    case AUDSTRM_BOOSTED:
        return clampPercent(v * ducking.boostPercent / 100);
    case AUDSTRM_DUCKED:
        return clampPercent(v * ducking.duckPercent / 100);
    case AUDSTRM_UNAFFECTED:
        return clampPercent(v);
    default:
        return 0;
    }
}

void AUDSTRM_setMicrophonePosition(const int32_t *position) {
    if (!position) return;
    microphone[0] = position[0];
    microphone[1] = position[1];
    microphone[2] = position[2];
}

void AUDSTRM_getMicrophonePosition(int32_t *out) {
    if (!out) return;
    out[0] = microphone[0];
    out[1] = microphone[1];
    out[2] = microphone[2];
}

void AUDSTRM_updatePositionalStreams() {
    for (int32_t i = 0; i < AUDSTRM_MAXSTREAMS; ++i) {
        const AUDSTRMREC &s = gAudStrm[i];
        if (!s.inUse || s.count == 0 || !(s.queue[0].flags & AUDSTRM_POSITIONAL)) continue;
        // 1024 units to the turn, a quarter turn on so that straight ahead
        // of the microphone is 0, folded into 0..1024.
        int32_t a = intatan(s.queue[0].z - microphone[2], s.queue[0].x - microphone[0]) + 256;
        if (a < 0) a += 1024;
        // An angle of 900 becomes 1156 with the quarter turn and folds to 132. The factor 64 below
        // makes 65536 units to the turn.
        if (a > 1024) a -= 1024;
        const CRITICAL lock;
        SNDSTRM_3dpos(s.channel, a * 64, 0);
    }
}

int32_t AUDSTRM_update(int32_t, int32_t) {
    // Directions are set before the streams advance, so a positional file started in this update
    // gets its direction on the next one.
    AUDSTRM_updatePositionalStreams();
    for (int32_t i = 0; i < recordCount; ++i)
        if (drives(gAudStrm[i])) updateStream(&gAudStrm[i]);
    return 0;
}

void AUDSTRM_resetAll() {
    for (int32_t i = recordCount - 1; i >= 0; --i) AUDSTRM_release(&gAudStrm[i]);
    for (AUDSTRMREC &s : gAudStrm) s = AUDSTRMREC{};
    recordCount = 0;
    ducking = DUCKING{};
    microphone[0] = microphone[1] = microphone[2] = 0;
}
