// Background file loads: a fixed table of request records, each carried by a
// chain of file-queue operations whose callbacks queue the next step.
//
// The module's mutex guards the free queue, the flags and the operation in
// progress; it is never held while a file-queue request is made or a user
// callback runs, so a completion delivered on this thread cannot run a user
// callback with it held.  A cancel and the chain's next step meet through it:
// either the cancel sees the new operation and cancels it in the queue, or
// the step sees the flag when it records its operation and cancels it itself.
#include "core/asyncfile.h"

#include <cstring>

#include "core/filesys.h"
#include "core/kova.h"
#include "core/print.h"
#include "core/synctask.h"
#include "platform/kernel/kernel.h"

namespace {

// The request record; private to this module (the stream module has a
// request record of its own by the same name).
struct REQUESTSTRUCTtag {
    uint32_t id;                      // index | counter; a free record holds its index
    REQUESTSTRUCTtag *next;           // free queue
    int32_t loaded;                   // bytes loaded so far
    volatile int32_t releasewaiting;  // ASYNCFILE_release waits for it
    volatile int32_t cancelled;
    void *ownbuffer;                  // 1: to allocate; then the block; 0: caller's buffer
    ASYNCFILECALLBACK callback;
    volatile uint32_t op;             // file operation in progress, 0 when finished
    HANDLE_def *handle;
    int32_t offset;                   // file offset of the next read
    int32_t allowance;                // bytes still allowed; memory flags while opening
    uint8_t *dest;                    // where the next read goes
};
static_assert(sizeof(REQUESTSTRUCTtag) == 48);

enum { PRINT_FILE = 7 };
constexpr int32_t NOLIMIT = 0x7FFFFFFF;
constexpr int32_t FIRSTPRIORITY = 100;
constexpr int32_t NEXTPRIORITY = 99;
constexpr uint32_t COUNTERSTEP = 256;
void *const WANTBLOCK = reinterpret_cast<void *>(1);

REQUESTSTRUCTtag *request;
int32_t numrequests;
REQUESTSTRUCTtag *freefirst;
REQUESTSTRUCTtag *freelast;
uint32_t requestidcounter;
MUTEX mutex;
bool running;

void lock() { MUTEX_lock(&mutex); }
void unlock() { MUTEX_unlock(&mutex); }

uint32_t indexof(const REQUESTSTRUCTtag *r) { return static_cast<uint32_t>(r - request); }

bool realblock(const void *p) { return p != nullptr && p != WANTBLOCK; }

uint32_t newrequestid(const REQUESTSTRUCTtag *r) {
    requestidcounter += COUNTERSTEP;
    if (requestidcounter == 0) requestidcounter = COUNTERSTEP;
    return indexof(r) | requestidcounter;
}

// The record an id names, or null.  Call with the mutex held.
REQUESTSTRUCTtag *fromid(uint32_t id) {
    if (!running || id < COUNTERSTEP) return nullptr;
    uint32_t index = id & 0xFF;
    if (index >= static_cast<uint32_t>(numrequests)) return nullptr;
    REQUESTSTRUCTtag *r = &request[index];
    return r->id == id ? r : nullptr;
}

// Frees a record (a cancelled one with the block it owns) to the end of the
// free queue.  Call with the mutex held.
void releaserequest(REQUESTSTRUCTtag *r) {
    if (r->cancelled && realblock(r->ownbuffer) && gFileSysOpts.free) gFileSysOpts.free(r->ownbuffer);
    uint32_t index = indexof(r);
    std::memset(r, 0, sizeof *r);
    r->id = index;
    if (freelast)
        freelast->next = r;
    else
        freefirst = r;
    freelast = r;
}

REQUESTSTRUCTtag *takerecord() {
    if (!running) return nullptr;
    lock();
    REQUESTSTRUCTtag *r = freefirst;
    if (r) {
        freefirst = r->next;
        if (!freefirst) freelast = nullptr;
        r->next = nullptr;
    }
    unlock();
    return r;
}


void finishrequest(REQUESTSTRUCTtag *r) {
    lock();
    r->op = 0;
    uint32_t id = r->id;
    bool cancelled = r->cancelled != 0;
    ASYNCFILECALLBACK callback = r->callback;
    if (cancelled && !r->releasewaiting) releaserequest(r);
    unlock();
    if (!cancelled && callback) callback(id);
}

void opencallback(uint32_t id, int32_t status, void *user);
void sizecallback(uint32_t id, int32_t status, void *user);
void readcallback(uint32_t id, int32_t status, void *user);
void readonlycallback(uint32_t id, int32_t status, void *user);
void closecallback(uint32_t id, int32_t status, void *user);

enum Step { FINISH, SIZE, READ, CLOSE };

// Queues the next step of r's chain.  A cancelled request turns a size or a
// read into the close (or, for a read of the caller's file, the finish).  A
// step that finds no free operation record winds the request down.
void advance(REQUESTSTRUCTtag *r, Step step, bool readonly) {
    lock();
    bool cancelled = r->cancelled != 0;
    unlock();
    if (cancelled && (step == SIZE || step == READ)) step = readonly ? FINISH : CLOSE;
    uint32_t id = 0;
    FILEOPCALLBACK callback = nullptr;
    switch (step) {
    case FINISH: return finishrequest(r);
    case SIZE:
        id = FILESYS_size(r->handle, NEXTPRIORITY, r);
        callback = sizecallback;
        break;
    case READ: {
        int32_t n = r->allowance < FILESYS_CHUNK ? r->allowance : FILESYS_CHUNK;
        id = FILESYS_read(r->handle, r->offset, r->dest, n, NEXTPRIORITY, r);
        callback = readonly ? readonlycallback : readcallback;
        break;
    }
    case CLOSE:
        id = FILESYS_close(r->handle, NEXTPRIORITY, r);
        callback = closecallback;
        break;
    }
    if (!id) {
        PRINT_string(PRINT_FILE, "ASYNCFILE: no file operation free for request %u\n", r->id);
        if (step != CLOSE && !readonly) return advance(r, CLOSE, false);
        // The file cannot even be closed: the request ends all the same.
        return finishrequest(r);
    }
    lock();
    r->op = id;
    cancelled = r->cancelled != 0;
    unlock();
    if (cancelled) FILESYS_cancelop(id);
    FILESYS_callbackop(id, callback);
}

REQUESTSTRUCTtag *of(void *user) { return static_cast<REQUESTSTRUCTtag *>(user); }

void opencallback(uint32_t id, int32_t, void *user) {
    REQUESTSTRUCTtag *r = of(user);
    r->handle = reinterpret_cast<HANDLE_def *>(FILESYS_completeop(id));
    if (!r->handle) return finishrequest(r);
    advance(r, r->ownbuffer == WANTBLOCK ? SIZE : READ, false);
}

void sizecallback(uint32_t id, int32_t, void *user) {
    REQUESTSTRUCTtag *r = of(user);
    int32_t size = FILESYS_completeop(id);
    if (r->cancelled) return advance(r, CLOSE, false);
    uint32_t flags = static_cast<uint32_t>(r->allowance);
    void *block = gFileSysOpts.alloc ? gFileSysOpts.alloc("ASYNCFILEBUF", size, flags) : nullptr;
    lock();
    r->ownbuffer = block;
    r->dest = static_cast<uint8_t *>(block);
    r->allowance = NOLIMIT;
    unlock();
    if (!block) {
        // Nothing to read into: the load ends with no block and 0 bytes.
        PRINT_string(PRINT_FILE, "ASYNCFILE: no block of %d bytes for request %u\n", size, r->id);
        return advance(r, CLOSE, false);
    }
    advance(r, READ, false);
}

void readstep(uint32_t id, void *user, bool readonly) {
    REQUESTSTRUCTtag *r = of(user);
    int32_t n = FILESYS_completeop(id);
    r->loaded += n;
    r->dest += n;
    if (n >= FILESYS_CHUNK) {
        r->allowance -= n;
        r->offset += n;
        return advance(r, READ, readonly);
    }
    advance(r, readonly ? FINISH : CLOSE, readonly);
}

void readcallback(uint32_t id, int32_t, void *user) { readstep(id, user, false); }
void readonlycallback(uint32_t id, int32_t, void *user) { readstep(id, user, true); }

void closecallback(uint32_t id, int32_t, void *user) {
    REQUESTSTRUCTtag *r = of(user);
    FILESYS_completeop(id);
    r->handle = nullptr;
    finishrequest(r);
}

// Queues the first operation of a prepared record and gives the request its
// id; the record goes back to the free queue when nothing could be queued.
uint32_t start(REQUESTSTRUCTtag *r, const char *name) {
    uint32_t op = name ? FILESYS_open(name, 1, FIRSTPRIORITY, r)
                       : FILESYS_read(r->handle, r->offset, r->dest,
                                      r->allowance < FILESYS_CHUNK ? r->allowance : FILESYS_CHUNK, FIRSTPRIORITY, r);
    lock();
    uint32_t id = 0;
    if (op) {
        id = newrequestid(r);
        r->id = id;
        r->op = op;
    } else {
        releaserequest(r);
    }
    unlock();
    if (op) FILESYS_callbackop(op, name ? opencallback : readonlycallback);
    return id;
}

}  // namespace

int32_t ASYNCFILE_init(int32_t records, uint32_t flags) {
    if (running || records < 1 || records > ASYNCFILE_MAXREQUESTS || !gFileSysOpts.alloc) return 0;
    int32_t bytes = records * static_cast<int32_t>(sizeof(REQUESTSTRUCTtag));
    request = static_cast<REQUESTSTRUCTtag *>(gFileSysOpts.alloc("ASYNCFILE", bytes, flags));
    if (!request) return 0;
    numrequests = records;
    freefirst = freelast = nullptr;
    MUTEX_create(&mutex);
    running = true;
    lock();
    for (int32_t i = 0; i < records; i++) {
        request[i] = REQUESTSTRUCTtag{};
        releaserequest(&request[i]);
    }
    unlock();
    KOVA_addexit(ASYNCFILE_restore);
    return 1;
}

void ASYNCFILE_restore() {
    if (!running) return;
    for (int32_t i = 0; i < numrequests; i++) {
        lock();
        uint32_t id = request[i].id;
        unlock();
        if (id >= COUNTERSTEP) ASYNCFILE_cancel(id);
    }
    for (;;) {
        bool busy = false;
        lock();
        for (int32_t i = 0; i < numrequests && !busy; i++) busy = request[i].op != 0;
        unlock();
        if (!busy) break;
        iFILESYS_waitpass();
    }
    running = false;
    if (gFileSysOpts.free) gFileSysOpts.free(request);
    request = nullptr;
    numrequests = 0;
    freefirst = freelast = nullptr;
    MUTEX_destroy(&mutex);
    KOVA_removeexit(ASYNCFILE_restore);
}

uint32_t ASYNCFILE_load(const char *name, uint32_t flags) {
    REQUESTSTRUCTtag *r = takerecord();
    if (!r) return 0;
    r->ownbuffer = WANTBLOCK;
    r->allowance = static_cast<int32_t>(flags);
    return start(r, name);
}

uint32_t ASYNCFILE_loadat(const char *name, void *buffer, int32_t maximum) {
    REQUESTSTRUCTtag *r = takerecord();
    if (!r) return 0;
    r->dest = static_cast<uint8_t *>(buffer);
    r->allowance = maximum > 0 ? maximum : NOLIMIT;
    return start(r, name);
}

uint32_t ASYNCFILE_read(HANDLE_def *handle, int32_t offset, void *buffer, int32_t size) {
    REQUESTSTRUCTtag *r = takerecord();
    if (!r) return 0;
    r->handle = handle;
    r->offset = offset;
    r->dest = static_cast<uint8_t *>(buffer);
    r->allowance = size;
    return start(r, nullptr);
}

void ASYNCFILE_setcallback(uint32_t id, ASYNCFILECALLBACK fn) {
    if (!running) return;
    lock();
    REQUESTSTRUCTtag *r = fromid(id);
    bool now = false;
    if (r && !r->callback) {
        r->callback = fn;
        // Read with the callback set, under the lock finishrequest takes: the
        // callback runs exactly once, here or there.
        now = r->op == 0 && !r->cancelled;
    }
    unlock();
    if (now && fn) fn(id);
}

int32_t ASYNCFILE_getstatus(uint32_t id) {
    if (!running) return -1;
    lock();
    REQUESTSTRUCTtag *r = fromid(id);
    int32_t status = !r ? -1 : r->op == 0 ? 1 : 0;
    unlock();
    return status;
}

int32_t ASYNCFILE_release(uint32_t id, void **buffer, int32_t *size) {
    if (buffer) *buffer = nullptr;
    if (size) *size = 0;
    if (!running) return -1;
    lock();
    REQUESTSTRUCTtag *r = fromid(id);
    // A request cancelled before this call is freed by its own chain.
    bool usable = r && !r->cancelled && !r->releasewaiting;
    if (usable) r->releasewaiting = 1;
    unlock();
    if (!usable) return -1;
    for (;;) {
        lock();
        uint32_t op = r->op;
        unlock();
        if (op == 0) break;
        FILESYS_waitop(op);
        // Finished, but its callback has not yet moved the chain on.
        if (r->op == op) iFILESYS_waitpass();
    }
    lock();
    int32_t result = -1;
    if (!r->cancelled) {
        if (buffer) *buffer = r->dest - r->loaded;
        if (size) *size = r->loaded;
        result = 1;
    }
    releaserequest(r);
    unlock();
    return result;
}

int32_t ASYNCFILE_cancel(uint32_t id) {
    if (!running) return -1;
    lock();
    REQUESTSTRUCTtag *r = fromid(id);
    if (!r || r->cancelled || (r->op == 0 && r->releasewaiting)) {
        unlock();
        return -1;
    }
    r->cancelled = 1;
    uint32_t op = r->op;
    if (op == 0) releaserequest(r);
    unlock();
    if (op) FILESYS_cancelop(op);
    return 1;
}
