// Chunked streams: building a stream in the caller's block, handles,
// filters and greedy settings, the request queue, taking and releasing
// chunks, cancelling, killing and destroying.  The reading engine is in
// streamread.cpp.
#include "core/stream.h"

#include <cstring>

#include "core/synctask.h"
#include "platform/kernel/kernel.h"
#include "platform/memory/eemap.h"

namespace {

// Request ids: bits 0-7 the record, above them a counter shared by every
// stream (never 0, so an id is never below 256).
uint32_t requestcounter = 0;

// The top byte of a chunk's size word names its tap. STREAM_get rewrites the word with the bare
// size, so 0 here means the chunk has been taken.
int32_t tapof(const uint8_t *p) { return static_cast<int32_t>(LE_read32(p + 4) >> 24); }

// The stream of a valid handle, else null.
STREAMHEADERtag *streamof(STREAMHANDLE h) {
    // A handle is the address of a tap record inside the stream, so it must be exactly the record
    // its own number points to. The tag is present only between STREAM_create and STREAM_destroy,
    // which turns away handles of a destroyed stream while its block is left untouched.
    if (!h || !h->stream) return nullptr;
    STREAMHEADERtag *s = h->stream;
    if (std::memcmp(s->tag, "STRM", 4) != 0) return nullptr;
    if (h->tapnum < 1 || h->tapnum > s->ntaps || &s->taps[h->tapnum - 1] != h) return nullptr;
    return s;
}

// Locks the stream of a handle; null (nothing locked) for an invalid one.
STREAMHEADERtag *lockstream(STREAMHANDLE h) {
    STREAMHEADERtag *s = streamof(h);
    if (s) MUTEX_lock(&s->mutex);
    return s;
}

int32_t readpriority(const STREAMHEADERtag *s) {
    return s->greedystate ? s->greedypriority : s->normalpriority;
}

// Calls fn(chunk, request) for every chunk from the release pointer to the
// parse pointer, with the request the chunk came from.
template <typename F>
void walk(STREAMHEADERtag *s, F fn) {
    // Chunks don't record their request, so the owner is found by position: requests are listed in
    // queue order, and the next one takes over where its data starts. Several requests may start
    // at the same place; the loop then steps to the last of them, passing those that produced no
    // chunk.
    REQUESTSTRUCTtag *owner = s->first;
    uint8_t *pos = s->release;
    for (;;) {
        while (owner && owner->next && iSTREAM_started(owner->next) && owner->next->datastart == pos) owner = owner->next;
        // Tested before the header is read, since the bytes at the parse pointer are not yet a
        // parsed chunk.
        if (pos == s->parse) return;
        if (LE_read32(pos) == STREAM_WRAPID) {
            pos = s->wrapstart;
            continue;
        }
        // The step is worked out before fn runs, so fn may rewrite the chunk's header. A true
        // result from fn ends the walk.
        uint8_t *next = pos + iSTREAM_chunksize(pos);
        if (fn(pos, owner)) return;
        pos = next;
    }
}

// Takes a chunk that waits for its tap off the tap and the usage and marks
// it released.
void dropwaiting(STREAMHEADERtag *s, uint8_t *chunk) {
    // Tap and size are read first because they are needed after the chunk is marked. Only the id
    // is overwritten: the size must survive, or a later walk could not step over the released
    // chunk.
    int32_t t = tapof(chunk);
    int32_t size = iSTREAM_chunksize(chunk);
    TAPSTRUCTtag &tap = s->taps[t - 1];
    LE_write32(chunk, STREAM_FREEID);
    tap.waiting -= size;
    iSTREAM_decusage(s, size);
    // The tap moves on only if this was its next chunk. With 96 bytes waiting and 32 dropped, 64
    // remain and the next chunk is searched for; with nothing left, next becomes null.
    if (tap.next == chunk) tap.next = tap.waiting > 0 ? iSTREAM_findtap(s, chunk, t, false) : nullptr;
}

// A taken chunk fails the range test because its tap byte is 0, so cancelling never pulls a chunk
// away from a caller who holds it.
bool waitingchunk(const STREAMHEADERtag *s, const uint8_t *chunk) {
    uint32_t id = LE_read32(chunk);
    int32_t t = tapof(chunk);
    return id != STREAM_FREEID && id != STREAM_WRAPID && t >= 1 && t <= s->ntaps;
}

// Cancels a request; with restart, a stalled stream whose current request
// this is moves on to the next request (no release may ever come to end
// the stall).
void cancel(STREAMHEADERtag *s, REQUESTSTRUCTtag *r, bool restart) {
    // The caller holds the lock. A queued request has no data in the buffer, so its record can go
    // at once. One that is reading or done keeps its record, marked cancelled, because the buffer
    // may still hold its chunks and walk needs it to tell them apart.
    if (r->state == STREAMREQ_QUEUED) {
        iSTREAM_freerequest(s, r);
        return;
    }
    if (r->state != STREAMREQ_READING && r->state != STREAMREQ_DONE) return;
    r->state = STREAMREQ_CANCELLED;
    walk(s, [&](uint8_t *chunk, REQUESTSTRUCTtag *owner) {
        if (owner == r && waitingchunk(s, chunk)) dropwaiting(s, chunk);
        return false;
    });
    if (restart && r == s->current && s->state == STREAM_STALLED) {
        s->state = STREAM_READING;
        iSTREAM_drive(s, readpriority(s), true);
    }
}

uint32_t queue(STREAMHANDLE h, int32_t kind, const char *name, const uint8_t *mem, int32_t offset, uint32_t endid) {
    STREAMHEADERtag *s = lockstream(h);
    if (!s) return 0;
    // Records of finished requests are freed as the release pointer passes
    // their chunks, which happens when the stream reads; an idle stream
    // whose chunks have all been given back catches up here.
    if (!s->freelist) iSTREAM_settle(s);
    REQUESTSTRUCTtag *r = s->freelist;
    if (!r) {
        MUTEX_unlock(&s->mutex);
        return 0;
    }
    s->freelist = r->next;
    // Steps of 256 leave the low byte free for the record index: counter 0x300 with record 5 makes
    // id 0x305. When the counter overflows to 0 it skips to 256. A reused record gets a new id, so
    // an old id no longer matches it.
    requestcounter += 256;
    if (requestcounter == 0) requestcounter = 256;
    r->id = requestcounter | static_cast<uint32_t>(r - s->requests);
    r->state = STREAMREQ_QUEUED;
    r->kind = static_cast<int16_t>(kind);
    r->ending = STREAMEND_CHUNK;
    r->name[0] = 0;
    if (name) {
        std::strncpy(r->name, name, FILESYS_NAMEMAX - 1);
        r->name[FILESYS_NAMEMAX - 1] = 0;
    }
    r->mem = mem;
    r->offset = offset;
    r->endid = endid;
    r->datastart = nullptr;
    r->next = nullptr;
    r->prev = s->last;
    if (s->last)
        s->last->next = r;
    else
        s->first = r;
    s->last = r;
    uint32_t id = r->id;
    // Only an idle stream is driven from here; in other states the request simply waits in the
    // list.
    if (s->state == STREAM_IDLE) iSTREAM_drive(s, readpriority(s), true);
    MUTEX_unlock(&s->mutex);
    return id;
}

}  // namespace

// The id is left in the record, so STREAM_requeststate still answers STREAMREQ_FREE for a finished
// request until the record is reused. Clearing current keeps the stream from pointing at a freed
// record. The free list links through next alone.
void iSTREAM_freerequest(STREAMHEADERtag *s, REQUESTSTRUCTtag *r) {
    if (r->prev)
        r->prev->next = r->next;
    else
        s->first = r->next;
    if (r->next)
        r->next->prev = r->prev;
    else
        s->last = r->prev;
    if (s->current == r) s->current = nullptr;
    r->state = STREAMREQ_FREE;
    r->prev = nullptr;
    r->next = s->freelist;
    s->freelist = r;
}

// ------------------------------------------------------------ building

int32_t STREAM_overhead(int32_t requests, int32_t filters, int32_t taps) {
    return static_cast<int32_t>(sizeof(STREAMHEADERtag)) + requests * static_cast<int32_t>(sizeof(REQUESTSTRUCTtag)) +
           filters * static_cast<int32_t>(sizeof(FILTERSTRUCTtag)) + taps * static_cast<int32_t>(sizeof(TAPSTRUCTtag)) +
           64;
}

// Lays header, requests, filters, taps and data buffer one after another in the caller's block,
// which must stay in place until STREAM_destroy and is never freed here. The limit of 256 requests
// comes from the 8-bit record index in request ids. The result is the handle of tap 1.
STREAMHANDLE STREAM_create(int32_t requests, int32_t filters, int32_t taps, void *block, int32_t blocksize) {
    if (requests < 2 || requests > 256 || filters < 1 || filters > 16 || taps < 1 || taps > filters || !block)
        return nullptr;
    int32_t buffer = blocksize - STREAM_overhead(requests, filters, taps);
    if (buffer < STREAM_MINBUFFER) return nullptr;
    uint8_t *base = static_cast<uint8_t *>(block);
    STREAMHEADERtag *s = static_cast<STREAMHEADERtag *>(block);
    std::memset(s, 0, sizeof(*s));
    MUTEX_create(&s->mutex);
    // The header has already been cleared, so the block carries no tag and is not taken for a
    // stream after this failure.
    if (s->mutex.sema == 0) return nullptr;
    s->requests = reinterpret_cast<REQUESTSTRUCTtag *>(base + sizeof(STREAMHEADERtag));
    s->nrequests = requests;
    s->filters = reinterpret_cast<FILTERSTRUCTtag *>(s->requests + requests);
    s->nfilters = filters;
    s->taps = reinterpret_cast<TAPSTRUCTtag *>(s->filters + filters);
    s->ntaps = taps;
    std::memset(s->requests, 0, sizeof(REQUESTSTRUCTtag) * requests);
    // Pushing from the last record down makes record 0 the first to be handed out.
    for (int32_t i = requests - 1; i >= 0; i--) {
        s->requests[i].next = s->freelist;
        s->freelist = &s->requests[i];
    }
    for (int32_t i = 0; i < filters; i++) s->filters[i] = {0, 0, 1};
    for (int32_t i = 0; i < taps; i++) s->taps[i] = {s, i + 1, 0, nullptr};
    // Leaves a gap of 64 bytes after the last tap and then rounds up to a multiple of 64: records
    // ending at 0x1010 put the buffer at 0x1080. The rounding can make the real buffer up to 63
    // bytes smaller than the value computed above.
    uintptr_t start = (reinterpret_cast<uintptr_t>(s->taps + taps) + 64 + 63) & ~uintptr_t{63};
    s->bufstart = reinterpret_cast<uint8_t *>(start);
    s->bufend = base + blocksize;
    // Equal pointers mean an empty buffer: walk returns at once when release meets parse.
    s->wrapstart = s->release = s->parse = s->write = s->bufstart;
    s->normalpriority = STREAM_NORMALPRIORITY;
    s->greedypriority = STREAM_GREEDYPRIORITY;
    // The read size grows with the buffer: 40000 bytes give reads of 8192. From 8192 bytes up, one
    // read is at most a quarter of the buffer.
    s->readsize = buffer < 16384 ? 2048 : buffer < 32768 ? 4096 : buffer < 65536 ? 8192 : buffer < 131072 ? 16384 : 32768;
    std::memcpy(s->tag, "STRM", 4);
    return &s->taps[0];
}

STREAMHANDLE STREAM_taphandle(STREAMHANDLE handle, int32_t n) {
    STREAMHEADERtag *s = streamof(handle);
    if (!s || n < 1 || n > s->ntaps) return nullptr;
    return &s->taps[n - 1];
}

int32_t STREAM_tapnum(STREAMHANDLE handle) { return streamof(handle) ? handle->tapnum : 0; }

// ------------------------------------------------------------ settings

int32_t STREAM_setfilter(STREAMHANDLE handle, int32_t slot, uint32_t mask, uint32_t value, int32_t tap) {
    STREAMHEADERtag *s = lockstream(handle);
    if (!s) return 0;
    // Filters change only while the stream is idle; a stalled stream refuses too. The last slot
    // may change its tap, but its mask and value must stay 0.
    bool ok = slot >= 1 && slot <= s->nfilters && s->state == STREAM_IDLE &&
              ((tap >= 1 && tap <= s->ntaps) || tap == STREAM_DISCARD || tap == STREAM_DROP) &&
              (slot < s->nfilters || (mask == 0 && value == 0));
    if (ok) s->filters[slot - 1] = {mask, value, tap};
    MUTEX_unlock(&s->mutex);
    return ok;
}

int32_t STREAM_setpriority(STREAMHANDLE handle, int32_t normal, int32_t greedy) {
    STREAMHEADERtag *s = lockstream(handle);
    if (!s) return 0;
    s->normalpriority = normal;
    s->greedypriority = greedy;
    MUTEX_unlock(&s->mutex);
    return 1;
}

int32_t STREAM_setgreedylevel(STREAMHANDLE handle, int32_t level) {
    STREAMHEADERtag *s = lockstream(handle);
    if (!s) return 0;
    // Greedy mode is touched only when the new level moves to the other side of the current usage.
    // With 5000 bytes in use, raising the level from 4000 to 8000 turns it on, while lowering it
    // from 8000 to 6000 leaves a state set by STREAM_setgreedystate as it is.
    bool before = s->usage < s->greedylevel;
    bool after = s->usage < level;
    s->greedylevel = level;
    if (before != after) {
        if (after)
            iSTREAM_greedyon(s);
        else
            s->greedystate = 0;
    }
    MUTEX_unlock(&s->mutex);
    return 1;
}

int32_t STREAM_setgreedystate(STREAMHANDLE handle, int32_t state) {
    STREAMHEADERtag *s = lockstream(handle);
    if (!s) return 0;
    if (state)
        iSTREAM_greedyon(s);
    else
        s->greedystate = 0;
    MUTEX_unlock(&s->mutex);
    return 1;
}

// ------------------------------------------------------------ requests

uint32_t STREAM_queuefile(STREAMHANDLE handle, const char *name, int32_t offset, uint32_t endid) {
    if (!name) return 0;
    return queue(handle, 0, name, nullptr, offset, endid);
}

uint32_t STREAM_queuemem(STREAMHANDLE handle, const void *memory, int32_t size, uint32_t endid) {
    // Measuring needs only the buffer bounds, which are set at creation, so it runs without the
    // lock; queue checks the handle again and locks.
    STREAMHEADERtag *s = streamof(handle);
    if (!s || !memory || size < 0) return 0;
    const uint8_t *image = static_cast<const uint8_t *>(memory);
    if (size == 0) {
        // Measure the image by its chunks, up to and including the end
        // chunk.  A header that is not a chunk ends the request when parsed,
        // so it ends the walk too (its 8 bytes included).  Nothing outside
        // mapped memory is read: the walk also stops before a header or a
        // chunk that does not lie wholly inside it.
        int64_t total = 0;
        int64_t largest = s->bufend - s->bufstart - 64;
        for (;;) {
            // Added up in 64 bits, so an image running past the end of the 32-bit address range is
            // noticed instead of wrapping to low addresses.
            uint64_t at = EEMAP_addr(image) + static_cast<uint64_t>(total);
            if (at > 0xFFFFFFFFu || !EEMAP_isMapped(static_cast<uint32_t>(at), 8)) break;
            const uint8_t *header = image + total;
            uint32_t id = LE_read32(header);
            uint32_t chunk = LE_read32(header + 4);
            // The lower bound also keeps the walk moving: a chunk size of 0 would otherwise repeat
            // the same header forever.
            if (chunk > STREAM_MAXSIZE || chunk < 8 || chunk > largest) {
                total += 8;
                break;
            }
            // Keeps the total within 31 bits for the cast below. Chunks of 32 and 48 bytes
            // followed by an end chunk of 16 give a size of 96.
            if (total + chunk > 0x7FFFFFFF || !EEMAP_isMapped(static_cast<uint32_t>(at), chunk)) break;
            total += chunk;
            if (id == endid) break;
        }
        size = static_cast<int32_t>(total);
    }
    // For a memory request the offset argument carries the size of the image.
    return queue(handle, 1, nullptr, image, size, endid);
}

int32_t STREAM_requeststate(STREAMHANDLE handle, uint32_t id) {
    STREAMHEADERtag *s = lockstream(handle);
    if (!s) return 0;
    uint32_t index = id & 0xFF;
    int32_t state = 0;
    if (id >= 256 && index < static_cast<uint32_t>(s->nrequests) && s->requests[index].id == id)
        state = s->requests[index].state;
    MUTEX_unlock(&s->mutex);
    return state;
}

int32_t STREAM_requestending(STREAMHANDLE handle, uint32_t id, char *name, int32_t bytes) {
    // Cleared before any check, so the caller gets an empty string for a bad handle, an unknown id
    // or a memory request, which has no name.
    if (name && bytes > 0) name[0] = 0;
    STREAMHEADERtag *s = lockstream(handle);
    if (!s) return -1;
    uint32_t index = id & 0xFF;
    int32_t ending = -1;
    if (id >= 256 && index < static_cast<uint32_t>(s->nrequests) && s->requests[index].id == id &&
        s->requests[index].state != STREAMREQ_FREE) {
        const REQUESTSTRUCTtag &r = s->requests[index];
        ending = r.ending;
        if (name && bytes > 0 && r.kind == 0) {
            std::strncpy(name, r.name, static_cast<size_t>(bytes) - 1);
            name[bytes - 1] = 0;
        }
    }
    MUTEX_unlock(&s->mutex);
    return ending;
}

uint32_t STREAM_taprequestid(STREAMHANDLE handle) {
    STREAMHEADERtag *s = lockstream(handle);
    if (!s) return 0;
    uint32_t id = 0;
    // Reports on the chunk STREAM_get would return next, found by walking the buffer up to it. The
    // result is 0 when nothing waits.
    if (handle->waiting > 0) {
        walk(s, [&](uint8_t *chunk, REQUESTSTRUCTtag *owner) {
            if (chunk != handle->next) return false;
            id = owner ? owner->id : 0;
            return true;
        });
    }
    MUTEX_unlock(&s->mutex);
    return id;
}

// ------------------------------------------------------------ chunks

void *STREAM_get(STREAMHANDLE handle) {
    STREAMHEADERtag *s = lockstream(handle);
    if (!s) return nullptr;
    uint8_t *chunk = nullptr;
    if (handle->waiting > 0 && handle->next) {
        chunk = handle->next;
        int32_t size = iSTREAM_chunksize(chunk);
        // Writing the bare size clears the tap byte and so marks the chunk as taken: 0x02000040
        // becomes 0x00000040. The caller gets a pointer into the buffer, not a copy, and the bytes
        // still count as usage until STREAM_release.
        LE_write32(chunk + 4, static_cast<uint32_t>(size));
        handle->waiting -= size;
        handle->next = handle->waiting > 0 ? iSTREAM_findtap(s, chunk, handle->tapnum, false) : nullptr;
    }
    MUTEX_unlock(&s->mutex);
    return chunk;
}

int32_t STREAM_release(STREAMHANDLE handle, void *chunk) {
    STREAMHEADERtag *s = streamof(handle);
    if (!s) return 0;
    uint8_t *p = static_cast<uint8_t *>(chunk);
    // The pointer must leave room for an 8-byte header inside the buffer, since both header words
    // are read below. Null falls below the start and is refused as well.
    if (p < s->bufstart || p > s->bufend - 8) return 0;
    MUTEX_lock(&s->mutex);
    int32_t done = 0;
    uint32_t id = LE_read32(p);
    // Only a taken chunk (tap byte cleared) is given back: a released one,
    // a wrap marker or one still waiting for its tap is left alone.
    if (id != STREAM_FREEID && id != STREAM_WRAPID && tapof(p) == 0) {
        // The size word stays intact, because the chunk remains in place and walk must still step
        // over it.
        LE_write32(p, STREAM_FREEID);
        iSTREAM_decusage(s, iSTREAM_chunksize(p));
        // A stall ends here: the space given back may be what the stream was waiting for, so
        // reading is resumed at once.
        if (s->state == STREAM_STALLED) {
            s->state = STREAM_READING;
            iSTREAM_drive(s, readpriority(s), false);
        }
        done = 1;
    }
    MUTEX_unlock(&s->mutex);
    return done;
}

// ------------------------------------------------------------ queries

int32_t STREAM_gettable(STREAMHANDLE handle) { return streamof(handle) ? handle->waiting : 0; }

int32_t STREAM_state(STREAMHANDLE handle) {
    STREAMHEADERtag *s = streamof(handle);
    return s ? s->state : 0;
}

int32_t STREAM_isendofstream(STREAMHANDLE handle) {
    STREAMHEADERtag *s = lockstream(handle);
    if (!s) return 0;
    // The answer is for this tap alone; other taps may still have chunks waiting. The lock makes
    // both values belong to the same moment.
    int32_t end = s->state == STREAM_IDLE && handle->waiting == 0;
    MUTEX_unlock(&s->mutex);
    return end;
}

int32_t STREAM_buffersize(STREAMHANDLE handle) {
    STREAMHEADERtag *s = streamof(handle);
    return s ? static_cast<int32_t>(s->bufend - s->bufstart) : 0;
}

int32_t STREAM_bufferusage(STREAMHANDLE handle) {
    STREAMHEADERtag *s = streamof(handle);
    // Includes chunks already taken with STREAM_get but not yet released.
    return s ? s->usage : 0;
}

// ------------------------------------------------------------ ending

int32_t STREAM_cancelrequest(STREAMHANDLE handle, uint32_t id) {
    STREAMHEADERtag *s = lockstream(handle);
    if (!s) return 0;
    uint32_t index = id & 0xFF;
    int32_t done = 0;
    if (id >= 256 && index < static_cast<uint32_t>(s->nrequests) && s->requests[index].id == id &&
        s->requests[index].state != STREAMREQ_FREE) {
        // Cancelling an already cancelled request changes nothing but still returns 1.
        cancel(s, &s->requests[index], true);
        done = 1;
    }
    MUTEX_unlock(&s->mutex);
    return done;
}

int32_t STREAM_kill(STREAMHANDLE handle) {
    STREAMHEADERtag *s = lockstream(handle);
    if (!s) return 0;
    // Goes from the newest request backwards and without restart, so no queued request is started
    // while the others are being cancelled. prev is saved first because freeing a record clears
    // its links.
    for (REQUESTSTRUCTtag *r = s->last; r && (r->state == STREAMREQ_QUEUED || r->state == STREAMREQ_READING);) {
        REQUESTSTRUCTtag *prev = r->prev;
        cancel(s, r, false);
        r = prev;
    }
    while (s->first && s->current && s->first != s->current) iSTREAM_freerequest(s, s->first);
    // The current request is now the first in the list. It is marked and not freed, since a read
    // may still be under way for it.
    if (s->current) s->current->state = STREAMREQ_CANCELLED;
    for (int32_t i = 0; i < s->ntaps; i++) {
        s->taps[i].waiting = 0;
        s->taps[i].next = nullptr;
    }
    iSTREAM_decusage(s, s->usage);
    // Chunks the caller has taken are marked released too, so their pointers must no longer be
    // used, and a later STREAM_release of one returns 0.
    walk(s, [&](uint8_t *chunk, REQUESTSTRUCTtag *) {
        LE_write32(chunk, STREAM_FREEID);
        return false;
    });
    // With everything released, no later release could end the stall, so the stream goes idle
    // here. A stream that is still reading is left in that state, which is why STREAM_destroy
    // waits after the kill.
    if (s->state == STREAM_STALLED) {
        s->state = STREAM_IDLE;
        if (s->parse != s->wrapstart) {
            iSTREAM_alignparse(s);
        } else {
            // Moves the empty buffer back to its start. Requests and the release pointer that sat
            // at the old position move along; otherwise walk, which compares these addresses,
            // would miss its end or the right owner.
            uint8_t *old = s->parse;
            for (REQUESTSTRUCTtag *r = s->first; r; r = r->next)
                if (iSTREAM_started(r) && r->datastart == old) r->datastart = s->bufstart;
            if (s->release == old) s->release = s->bufstart;
            s->parse = s->wrapstart = s->write = s->bufstart;
        }
    }
    MUTEX_unlock(&s->mutex);
    return 1;
}

int32_t STREAM_destroy(STREAMHANDLE handle) {
    STREAMHEADERtag *s = streamof(handle);
    if (!s) return 0;
    STREAM_kill(handle);
    for (;;) {
        // The lock is held only to look at the state, so the read in progress can take it and
        // finish between rounds.
        MUTEX_lock(&s->mutex);
        int32_t state = s->state;
        MUTEX_unlock(&s->mutex);
        if (state != STREAM_READING) break;
        if (THREAD_iscurrent(nullptr)) {
            SYNCTASK_run(0);
            KERNEL_spin();
        } else {
            THREAD_yield(1);
        }
    }
    MUTEX_lock(&s->mutex);
    // From here on streamof refuses the handles of this stream. The tag is cleared under the lock,
    // before the mutex is destroyed.
    std::memset(s->tag, 0, sizeof(s->tag));
    HANDLE_def *file = s->handle;
    s->handle = nullptr;
    s->name[0] = 0;
    MUTEX_unlock(&s->mutex);
    MUTEX_destroy(&s->mutex);
    // The file was detached from the stream under the lock and is closed after it, so the lock is
    // not held during the close.
    if (file) FILESYS_closesync(file, FILESYS_SYNCPRIORITY);
    return 1;
}
