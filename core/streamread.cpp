// Chunked streams: the reading engine.  Starting requests, making room in
// the ring buffer (wrapping the unparsed tail to its start), reads through
// the file queue or copies from memory, and parsing the chunks read in.
// Everything here runs with the stream's mutex held; file operations that
// finish at once are carried on in the same loop, so neither fast devices
// nor memory images recurse.
#include <cstring>

#include "core/stream.h"

namespace {

enum Step { STOP, NEXT, OPEN, READ };

uint8_t *align64(uint8_t *p) { return reinterpret_cast<uint8_t *>((reinterpret_cast<uintptr_t>(p) + 63) & ~uintptr_t{63}); }

// Requests whose data began at from continue at to (the bytes moved).
void movestarts(STREAMHEADERtag *s, uint8_t *from, uint8_t *to) {
    for (REQUESTSTRUCTtag *r = s->first; r; r = r->next)
        if (iSTREAM_started(r) && r->datastart == from) r->datastart = to;
}

// Frees the first request while its successor has started and the release
// pointer stands at the successor's data: nothing of the first is in use.
void freepassed(STREAMHEADERtag *s) {
    while (s->first && s->first->next && iSTREAM_started(s->first->next) && s->first->next->datastart == s->release)
        iSTREAM_freerequest(s, s->first);
}

}  // namespace

void iSTREAM_settle(STREAMHEADERtag *s) {
    for (;;) {
        freepassed(s);
        if (s->release == s->parse) return;
        uint32_t id = LE_read32(s->release);
        if (id == STREAM_FREEID)
            s->release += iSTREAM_chunksize(s->release);
        else if (id == STREAM_WRAPID)
            s->release = s->wrapstart;
        else
            return;
    }
}

namespace {

// Size of an end chunk at pos padded so that the next request starts on a
// 64-byte boundary, unless that would leave the parse pointer in the last 64
// bytes of the buffer or reach the chunks still in use ahead of it (after a
// wrap the data may come to one byte short of them).
int32_t padend(STREAMHEADERtag *s, uint8_t *pos, int32_t size) {
    uint8_t *next = align64(pos + size);
    if (next > s->bufend - 64 || next - pos > static_cast<int32_t>(STREAM_MAXSIZE)) return size;
    if (s->release > pos && next >= s->release) return size;
    return static_cast<int32_t>(next - pos);
}

int32_t filtertap(const STREAMHEADERtag *s, uint32_t id) {
    // The reserved ids mark wrap points and free space inside the buffer; a
    // chunk carrying one would be taken for them, so it is discarded.
    if (id == STREAM_WRAPID || id == STREAM_FREEID) return STREAM_DISCARD;
    for (int32_t i = 0; i < s->nfilters; i++) {
        const FILTERSTRUCTtag &f = s->filters[i];
        if ((id & f.mask) == f.value) return f.tap;
    }
    return STREAM_DISCARD;
}

// Hands the chunk at the parse pointer to its tap (or discards it) and moves
// the parse pointer over it.
void route(STREAMHEADERtag *s, uint32_t id, int32_t size, bool end) {
    uint8_t *p = s->parse;
    if (end) size = padend(s, p, size);
    int32_t tap = filtertap(s, id);
    if (tap <= 0 || tap > s->ntaps) {
        LE_write32(p, STREAM_FREEID);
        LE_write32(p + 4, static_cast<uint32_t>(size));
    } else {
        LE_write32(p + 4, static_cast<uint32_t>(tap) << 24 | static_cast<uint32_t>(size));
        TAPSTRUCTtag &t = s->taps[tap - 1];
        if (t.waiting == 0) t.next = p;
        t.waiting += size;
        iSTREAM_incusage(s, size);
    }
    s->parse = p + size;
}

// Turns the header at the parse pointer into the current request's end
// chunk and parses it.
void endhere(STREAMHEADERtag *s, int16_t ending) {
    s->current->ending = ending;
    LE_write32(s->parse, s->current->endid);
    LE_write32(s->parse + 4, 8);
    route(s, s->current->endid, 8, true);
}

// Parses whole chunks between the parse and write pointers; true when the
// request's end chunk was parsed.
bool parsechunks(STREAMHEADERtag *s) {
    REQUESTSTRUCTtag *req = s->current;
    // A chunk that can never lie whole in the buffer (data are never read
    // into its last 64 bytes) ends the request like a bad size.
    uint32_t largest = static_cast<uint32_t>(s->bufend - s->bufstart - 64);
    while (req->state != STREAMREQ_CANCELLED && s->write - s->parse >= 8) {
        uint32_t id = LE_read32(s->parse);
        uint32_t size = LE_read32(s->parse + 4);
        if (size > STREAM_MAXSIZE || size < 8 || size > largest) {
            endhere(s, STREAMEND_BADHEADER);
            return true;
        }
        if (static_cast<uint32_t>(s->write - s->parse) < size) return false;
        bool end = id == req->endid;
        route(s, id, static_cast<int32_t>(size), end);
        if (end) return true;
    }
    return false;
}

// Takes the bytes of a finished read or copy; true when the request is over.
bool afterread(STREAMHEADERtag *s, int32_t n) {
    REQUESTSTRUCTtag *req = s->current;
    if (n < 0) n = 0;
    s->filepos += n;
    s->write += n;
    bool ended = req->kind == 0 ? n < s->opbytes : s->filepos >= req->offset;
    if (ended && req->kind == 0 && s->filepos == req->offset) req->ending = STREAMEND_PASTEND;
    bool endchunk = parsechunks(s);
    if (req->state == STREAMREQ_CANCELLED) return true;
    if (ended || endchunk) {
        req->state = STREAMREQ_DONE;
        return true;
    }
    return false;
}

void readcallback(uint32_t id, int32_t status, void *user);
void opencallback(uint32_t id, int32_t status, void *user);
void closecallback(uint32_t id, int32_t status, void *user);

// Starts the current request's file after a close or for a new stream.
Step openfile(STREAMHEADERtag *s);

Step opened(STREAMHEADERtag *s, HANDLE_def *h) {
    s->fileop = 0;
    if (!h) {
        // Nothing can be read for this request: it is over.
        s->current->ending = STREAMEND_NOFILE;
        s->name[0] = 0;
        s->handle = nullptr;
        if (s->current->state != STREAMREQ_CANCELLED) s->current->state = STREAMREQ_DONE;
        return NEXT;
    }
    s->handle = h;
    return s->current->state == STREAMREQ_CANCELLED ? NEXT : READ;
}

Step openfile(STREAMHEADERtag *s) {
    REQUESTSTRUCTtag *req = s->current;
    std::strcpy(s->name, req->name);
    uint32_t id = FILESYS_open(req->name, 1, s->greedypriority, s);
    if (id == 0) return opened(s, nullptr);
    s->fileop = id;
    if (FILESYS_opstatus(id) != FILESTATUS_PENDING)
        return opened(s, reinterpret_cast<HANDLE_def *>(FILESYS_completeop(id)));
    FILESYS_callbackop(id, opencallback);
    return STOP;
}

Step closed(STREAMHEADERtag *s) {
    s->fileop = 0;
    s->handle = nullptr;
    s->name[0] = 0;
    return s->current->state == STREAMREQ_CANCELLED ? NEXT : OPEN;
}

Step startnext(STREAMHEADERtag *s) {
    REQUESTSTRUCTtag *req = s->current ? s->current->next : s->first;
    if (!req) {
        s->state = STREAM_IDLE;
        return STOP;
    }
    s->current = req;
    req->state = STREAMREQ_READING;
    req->datastart = s->parse;
    s->state = STREAM_READING;
    // Bytes read past the previous request's end are not part of this one.
    s->write = s->parse;
    if (req->kind != 0) {
        s->filepos = 0;
        return READ;
    }
    s->filepos = req->offset;
    if (s->handle && std::strcmp(s->name, req->name) == 0) return READ;
    if (!s->handle) return OPEN;
    uint32_t id = FILESYS_close(s->handle, s->greedypriority, s);
    if (id == 0) return closed(s);
    s->fileop = id;
    if (FILESYS_opstatus(id) != FILESTATUS_PENDING) {
        FILESYS_completeop(id);
        return closed(s);
    }
    FILESYS_callbackop(id, closecallback);
    return STOP;
}

// Whether space more bytes complete the chunk being gathered at the parse
// pointer (or at least its header).
bool gatherable(const STREAMHEADERtag *s, int32_t space) {
    int32_t tail = static_cast<int32_t>(s->write - s->parse);
    if (space <= 0) return false;
    return tail < 8 || iSTREAM_chunksize(s->parse) - tail <= space;
}

// Makes room for one read and reads (or copies) into it.  *n gets the bytes
// of a read that is already over.
enum Room { STALL, QUEUED, DONE, ENDED };

Room makeroom(STREAMHEADERtag *s, int32_t priority, int32_t *n) {
    iSTREAM_settle(s);
    REQUESTSTRUCTtag *req = s->current;
    bool file = req->kind == 0;
    int32_t space;
    if (s->write < s->release) {
        space = static_cast<int32_t>(s->release - s->write) - 65;
    } else {
        space = static_cast<int32_t>(s->bufend - s->write) - 64;
        if (space < s->readsize) {
            // Wrap: the unparsed tail (the start of a chunk) moves to the
            // buffer's start, for a file so that it ends on a 64-byte
            // boundary and reads stay aligned.
            int32_t tail = static_cast<int32_t>(s->write - s->parse);
            bool empty = s->release == s->parse;
            // With nothing in use every byte before the tail is free, so it
            // may also move over itself; else it must fit below the release
            // pointer.
            if (empty || s->release - s->wrapstart >= tail + (file ? 65 : 1)) {
                uint8_t *to = s->bufstart;
                if (file && tail % 64) to += 64 - tail % 64;
                // A chunk that fits the buffer only from its very start goes
                // there, its reads unaligned.
                if (empty && tail >= 8 && s->bufend - 64 - to < iSTREAM_chunksize(s->parse)) to = s->bufstart;
                uint8_t *old = s->parse;
                std::memmove(to, old, tail);
                if (to + tail <= old) {
                    LE_write32(old, STREAM_WRAPID);
                    LE_write32(old + 4, 8);
                }
                movestarts(s, old, to);
                s->parse = s->wrapstart = to;
                s->write = to + tail;
                if (empty) {
                    s->release = to;
                    space = static_cast<int32_t>(s->bufend - s->write) - 64;
                } else {
                    space = static_cast<int32_t>(s->release - s->write) - 1;
                }
            }
        }
    }
    int32_t want = s->readsize;
    if (space < want) {
        if (s->release != s->parse) {
            s->state = STREAM_STALLED;
            return STALL;
        }
        // Nothing is in use, so no release will ever make more room: read
        // what fits when the chunk being gathered fits, else it cannot fit
        // this buffer.
        if (!gatherable(s, space)) {
            endhere(s, STREAMEND_BADHEADER);
            if (req->state != STREAMREQ_CANCELLED) req->state = STREAMREQ_DONE;
            return ENDED;
        }
        want = space;
    }
    if (!file) {
        int32_t left = req->offset - s->filepos;
        int32_t count = space < left ? space : left;
        std::memcpy(s->write, req->mem + s->filepos, count);
        *n = count;
        return DONE;
    }
    s->opbytes = want;
    uint32_t id = FILESYS_read(s->handle, s->filepos, s->write, want, priority, s);
    if (id == 0) {
        // No operation record: end the request rather than wait for a read
        // that was never queued.
        *n = 0;
        return DONE;
    }
    s->fileop = id;
    if (FILESYS_opstatus(id) != FILESTATUS_PENDING) {
        s->fileop = 0;
        *n = FILESYS_completeop(id);
        return DONE;
    }
    FILESYS_callbackop(id, readcallback);
    return QUEUED;
}

void drive(STREAMHEADERtag *s, int32_t priority, Step step) {
    while (step != STOP) {
        switch (step) {
        case NEXT:
            step = startnext(s);
            break;
        case OPEN:
            step = openfile(s);
            priority = s->greedypriority;
            break;
        case READ: {
            int32_t n = 0;
            switch (makeroom(s, priority, &n)) {
            case STALL:
            case QUEUED: step = STOP; break;
            case ENDED: step = NEXT; break;
            case DONE: step = afterread(s, n) ? NEXT : READ; break;
            }
            priority = s->greedypriority;
            break;
        }
        case STOP: break;
        }
    }
}

void readcallback(uint32_t id, int32_t, void *user) {
    STREAMHEADERtag *s = static_cast<STREAMHEADERtag *>(user);
    int32_t n = FILESYS_completeop(id);
    MUTEX_lock(&s->mutex);
    s->fileop = 0;
    drive(s, s->greedypriority, afterread(s, n) ? NEXT : READ);
    MUTEX_unlock(&s->mutex);
}

void opencallback(uint32_t id, int32_t, void *user) {
    STREAMHEADERtag *s = static_cast<STREAMHEADERtag *>(user);
    HANDLE_def *h = reinterpret_cast<HANDLE_def *>(FILESYS_completeop(id));
    MUTEX_lock(&s->mutex);
    drive(s, s->greedypriority, opened(s, h));
    MUTEX_unlock(&s->mutex);
}

void closecallback(uint32_t id, int32_t, void *user) {
    STREAMHEADERtag *s = static_cast<STREAMHEADERtag *>(user);
    FILESYS_completeop(id);
    MUTEX_lock(&s->mutex);
    drive(s, s->greedypriority, closed(s));
    MUTEX_unlock(&s->mutex);
}

}  // namespace

void iSTREAM_drive(STREAMHEADERtag *s, int32_t priority, bool next) { drive(s, priority, next ? NEXT : READ); }

uint8_t *iSTREAM_advance(STREAMHEADERtag *s, uint8_t *chunk) {
    return LE_read32(chunk) == STREAM_WRAPID ? s->wrapstart : chunk + iSTREAM_chunksize(chunk);
}

uint8_t *iSTREAM_findtap(STREAMHEADERtag *s, uint8_t *pos, int32_t t, bool include) {
    if (!include) pos = iSTREAM_advance(s, pos);
    while (pos != s->parse) {
        uint32_t id = LE_read32(pos);
        if (id == STREAM_WRAPID) {
            pos = s->wrapstart;
            continue;
        }
        if (id != STREAM_FREEID && static_cast<int32_t>(LE_read32(pos + 4) >> 24) == t) return pos;
        pos += iSTREAM_chunksize(pos);
    }
    return nullptr;
}

void iSTREAM_incusage(STREAMHEADERtag *s, int32_t bytes) {
    int32_t old = s->usage;
    s->usage += bytes;
    if (old < s->greedylevel && s->usage >= s->greedylevel) s->greedystate = 0;
}

void iSTREAM_decusage(STREAMHEADERtag *s, int32_t bytes) {
    int32_t old = s->usage;
    s->usage -= bytes;
    if (old >= s->greedylevel && s->usage < s->greedylevel) iSTREAM_greedyon(s);
}

void iSTREAM_greedyon(STREAMHEADERtag *s) {
    s->greedystate = 1;
    if (s->state == STREAM_READING && s->fileop) FILESYS_priorityop(s->fileop, s->greedypriority);
}

void iSTREAM_alignparse(STREAMHEADERtag *s) {
    uint8_t *target = align64(s->parse);
    if (target == s->parse || target > s->bufend - 64) return;
    uint8_t *last = nullptr;
    for (uint8_t *pos = s->wrapstart; pos != s->parse; pos += iSTREAM_chunksize(pos)) last = pos;
    if (!last) return;
    uint32_t word = LE_read32(last + 4);
    uint32_t size = (word & STREAM_MAXSIZE) + static_cast<uint32_t>(target - s->parse);
    if (size > STREAM_MAXSIZE) return;
    LE_write32(last + 4, (word & ~STREAM_MAXSIZE) | size);
    movestarts(s, s->parse, target);
    s->parse = target;
    if (s->write < target) s->write = target;
}
