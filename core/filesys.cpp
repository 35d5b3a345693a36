// The file system's operation queue: record reservation, queueing by
// priority, carrying operations out on the devices, completion and waiting.
#include "core/filesys.h"

#include <cstring>

#include "core/big.h"
#include "core/kova.h"
#include "core/mem.h"
#include "core/print.h"
#include "core/synctask.h"
#include "platform/kernel/kernel.h"

// Runs file requests one at a time, smallest priority number first. A request reserves a record in
// optable and is sorted into the list at gFileDevice.head, from which iFILESYS_ExecCommand takes
// the first one the ceiling admits and hands it to carryout. The device answers through
// iFILESYS_CommandCompleteCallback, which sets the status, runs the callback and starts the next
// operation. A record stays taken until FILESYS_completeop fetches its result, so finished
// requests must be completed too. The mutex in gFileDevice guards the list, the ceiling and the
// records.
FILESYSOPTS gFileSysOpts = {32, MEM_alloc, MEM_free, 0, 0, 0, nullptr, nullptr};
FILEDEVICE gFileDevice;
const char *hostdevicename = "host0:";
char currentdirectory[FILESYS_NAMEMAX];

namespace {

constexpr uint32_t SEQMASK = 0xFFFFF;
constexpr int32_t MAXOPS = 256;  // the slot has 8 bits of the id

uint32_t sequence = 1;
bool running = false;
void *ownblock = nullptr;  // the block FILESYS_init allocated

// An id holds the sequence number in bits 0-19, the kind in bits 20-23 and the slot in bits 24-31:
// slot 3, kind 2 and sequence 0x15 give 0x03200015.
uint32_t kindof(const FILEOPERATION_def *op) { return op->id >> 20 & 0xF; }

void lock() { MUTEX_lock(&gFileDevice.mutex); }
void unlock() { MUTEX_unlock(&gFileDevice.mutex); }

// The record an id names, or null when the id is not (or no longer) valid.
// Call with the mutex held.
FILEOPERATION_def *opfromid(uint32_t id) {
    // Sequence numbers start at 1, so 0, which a request returns when it gets no record, names no
    // operation.
    if (!running || (id & SEQMASK) == 0) return nullptr;
    uint32_t slot = id >> 24;
    if (slot >= static_cast<uint32_t>(gFileDevice.ops)) return nullptr;
    FILEOPERATION_def *op = &gFileDevice.optable[slot];
    // The whole id is compared, so an old id stops matching once its slot serves a request with
    // another sequence number.
    if (kindof(op) == FILEOP_FREE || op->id != id) return nullptr;
    return op;
}

// Equal priorities keep their order of arrival: 50 inserted into 10, 50, 60 lands between 50 and
// 60. Call with the mutex held.
void insert(FILEOPERATION_def *op) {
    FILEOPERATION_def **link = &gFileDevice.head;
    while (*link && (*link)->priority <= op->priority) link = &(*link)->next;
    op->next = *link;
    *link = op;
}

void setkind(FILEOPERATION_def *op, uint32_t kind) { op->id = (op->id & ~0x00F00000u) | kind << 20; }

// Finishes a request that never enters the queue (no callback can be set yet).
uint32_t finishnow(FILEOPERATION_def *op, int32_t status) {
    lock();
    // The record stays reserved, so status and error can be read through the id until
    // FILESYS_completeop frees it.
    op->status = status;
    uint32_t id = op->id;
    unlock();
    return id;
}

// Device 0 marks a free handle and 1 a reserved one that is not open yet; real device handles
// start at 0x01000000. A nonzero offset marks an archive member, which has no device file of its
// own to close.
bool devicefile(const HANDLE_def *h) { return h->offset == 0 && h->device != 0 && h->device != 1; }

// Device handle and position of byte offset of h, through the archives that
// hold it (an archive may itself be a member of another).
int32_t devicepos(const HANDLE_def *h, int32_t offset, int32_t *pos) {
    // A member's device field holds the address of its archive's BIGFILE_def. Byte 0x20 of a
    // member at 0x800, in an archive that itself lies at 0x10000 of another, gives 0x10820.
    while (h->offset != 0) {
        offset += h->offset;
        h = reinterpret_cast<const BIGFILE_def *>(h->device)->handle;
    }
    *pos = offset;
    return h->device;
}

// Called without the mutex for the operation in gFileDevice.executing. Each case ends in one
// completion call, made here or by the device, and the record may be released from then on, so op
// must not be used after it.
void carryout(FILEOPERATION_def *op) {
    HANDLE_def *h = op->handle;
    switch (kindof(op)) {
    case FILEOP_OPEN:
    case FILEOP_EXISTS: {
        bool exists = kindof(op) == FILEOP_EXISTS;
        int32_t found = iFILESYS_openname(h->name, exists ? 1 : op->a, exists ? 1 : op->a & 1, h);
        if (exists) {
            // The check really opens the file, so the device file is closed again and only the
            // answer in op->a is kept.
            if (found && devicefile(h)) FILEDEV_close(h->device);
            lock();
            // iFILESYS_freehandle locks again, so the mutex must let its owner take it twice.
            // Clearing op->handle in the same section keeps FILESYS_completeop from releasing the
            // handle a second time.
            iFILESYS_freehandle(h);
            op->handle = nullptr;
            op->a = found;
            unlock();
        }
        iFILESYS_CommandCompleteCallback(found);
        return;
    }
    case FILEOP_CLOSE:
        if (devicefile(h)) FILEDEV_close(h->device);
        lock();
        iFILESYS_freehandle(h);
        op->handle = nullptr;
        unlock();
        iFILESYS_CommandCompleteCallback(1);
        return;
    case FILEOP_READ: {
        // Nothing to read, as at the end of the file, is a success with 0 bytes.
        if (op->count < 1) {
            iFILESYS_CommandCompleteCallback(1);
            return;
        }
        int32_t pos;
        int32_t device = devicepos(h, op->a, &pos);
        FILEDEV_readreq(device, op->buffer, pos, op->count);
        return;
    }
    case FILEOP_WRITE:
        // Members are read-only parts of their archive.
        if (h->offset != 0) {
            iFILESYS_CommandCompleteCallback(0);
        } else if (op->count < 1) {
            iFILESYS_CommandCompleteCallback(1);
        } else {
            // op->count is replaced by the bytes really written before the completion runs, which
            // derives the new file size from it.
            FILEDEV_write(h->device, op->buffer, op->a, op->count, &op->count);
        }
        return;
    default:
        // Null, mount and unmount finish when they reach the head.
        iFILESYS_CommandCompleteCallback(op->error == 0 && op->a == 0);
        return;
    }
}

// syncblockio's context, on the caller's stack.
struct BLOCKIO {
    int32_t priority;
    HANDLE_def *handle;
    int32_t offset;
    // Bytes still to move; also set to 0 to stop the chain after a failure or a short chunk.
    volatile int32_t remaining;
    int32_t done;
    // Size of the current request, kept to recognise a short result.
    int32_t chunk;
    uint8_t *buffer;
    int32_t write;
    // Id of the current request; 0 once the chain has ended.
    volatile uint32_t op;
};

uint32_t blockrequest(BLOCKIO *io);

void synccallback(uint32_t id, int32_t status, void *user) {
    BLOCKIO *io = static_cast<BLOCKIO *>(user);
    // Completing first frees the record, so the next chunk can reserve one even if the table was
    // full.
    int32_t n = FILESYS_completeop(id);
    if (status != FILESTATUS_DONE) {
        // remaining is cleared before op. The waiter leaves when it sees op 0 with nothing
        // remaining, and io then vanishes with its stack frame, so op has to be written last.
        io->remaining = 0;
        io->op = 0;
        return;
    }
    io->done += n;
    io->offset += n;
    io->buffer += n;
    // FILESYS_read clips at the end of the file, so a short chunk means there is no more to fetch.
    if (n < io->chunk) {
        io->remaining = 0;
        io->op = 0;
        return;
    }
    io->remaining = io->remaining - n;
    io->op = io->remaining > 0 ? blockrequest(io) : 0;
}

uint32_t blockrequest(BLOCKIO *io) {
    io->chunk = io->remaining < FILESYS_CHUNK ? io->remaining : FILESYS_CHUNK;
    uint32_t id = io->write ? FILESYS_write(io->handle, io->offset, io->buffer, io->chunk, io->priority, io)
                            : FILESYS_read(io->handle, io->offset, io->buffer, io->chunk, io->priority, io);
    if (id == 0) {
        io->remaining = 0;
        return 0;
    }
    // The request is queued but cannot finish before the callback is set:
    // either the caller is a callback (completion depth above 0) or the
    // callback is set straight after, finishing it at once if it already has.
    io->op = id;
    FILESYS_callbackop(id, synccallback);
    // Read back instead of returning id: synccallback may already have run inside
    // FILESYS_callbackop and moved op on to a later request or to 0.
    return io->op;
}


// Moves the data as a chain of requests of at most FILESYS_CHUNK bytes, each queued by the
// callback of the one before, so more urgent requests can run between chunks. The result counts
// finished chunks: if the third fails, the bytes of the first two are returned.
int32_t syncblockio(HANDLE_def *handle, int32_t offset, void *buffer, int32_t size, int32_t priority, int32_t write) {
    if (size <= 0) return 0;
    BLOCKIO io{priority, handle, offset, size, 0, 0, static_cast<uint8_t *>(buffer), write, 0};
    blockrequest(&io);
    // Wait on whichever chunk is current: a finished chunk's id turns invalid
    // once its callback has completed it and queued the next.
    for (;;) {
        uint32_t id = io.op;
        if (id == 0) {
            if (io.remaining <= 0) break;
            iFILESYS_waitpass();
            continue;
        }
        FILESYS_waitop(id);
        // Finished but its callback has not yet moved on to the next chunk.
        if (io.op == id) iFILESYS_waitpass();
    }
    return io.done;
}

}  // namespace

// ------------------------------------------------------------ shared inside

FILEOPERATION_def *iFILESYS_reserveop(uint32_t kind, int32_t priority, void *user) {
    if (!running) return nullptr;
    lock();
    FILEOPERATION_def *op = nullptr;
    for (int32_t i = 0; i < gFileDevice.ops; i++) {
        if (kindof(&gFileDevice.optable[i]) == FILEOP_FREE) {
            op = &gFileDevice.optable[i];
            break;
        }
    }
    if (op) {
        std::memset(op, 0, sizeof *op);
        uint32_t seq = sequence;
        // After 0xFFFFF the count restarts at 1, because sequence 0 marks an invalid id.
        sequence = seq >= SEQMASK ? 1 : seq + 1;
        op->id = seq | FILEOP_RESERVED << 20 | static_cast<uint32_t>(op - gFileDevice.optable) << 24;
        op->priority = priority;
        op->user = user;
        setkind(op, kind);
    }
    unlock();
    return op;
}

// Claims a free handle by setting device to 1 under the mutex, so no other caller can take it
// before the open stores the real device. Returns null when the table is full.
HANDLE_def *iFILESYS_reservehandle() {
    lock();
    HANDLE_def *found = nullptr;
    for (int32_t i = 0; i < gFileDevice.handles && !found; i++) {
        HANDLE_def *h = &gFileDevice.handletable[i];
        if (h->device == 0) {
            std::memset(h, 0, sizeof *h);
            h->device = 1;
            found = h;
        }
    }
    unlock();
    return found;
}

void iFILESYS_freehandle(HANDLE_def *h) {
    if (!h) return;
    lock();
    std::memset(h, 0, sizeof *h);
    unlock();
}

uint32_t iFILESYS_finish(FILEOPERATION_def *op, int32_t status) { return finishnow(op, status); }

void iFILESYS_lock() { lock(); }
void iFILESYS_unlock() { unlock(); }
bool iFILESYS_running() { return running; }

// Queues op, if given, and starts the head of the list when nothing is running. With null it only
// tries to start something, as after a completion or a change of the ceiling.
void iFILESYS_ExecCommand(FILEOPERATION_def *op) {
    lock();
    if (op) {
        insert(op);
        gFileDevice.waiting++;
    }
    // While a completion callback is active, requests are only queued; the completion that brings
    // depth back to 0 starts the next one.
    if (gFileDevice.executing || gFileDevice.depth != 0) {
        unlock();
        return;
    }
    FILEOPERATION_def *take = gFileDevice.head;
    // The list is sorted, so if the head is above the ceiling, the rest is too. With a ceiling of
    // 100, a request at 100 starts and one at 101 stays queued.
    if (take && take->priority <= gFileDevice.ceiling) {
        gFileDevice.head = take->next;
        take->next = nullptr;
        gFileDevice.waiting--;
        gFileDevice.executing = take;
    } else {
        take = nullptr;
    }
    unlock();
    if (!take) return;
    // A request cancelled while waiting does no device work but still completes, so its callback
    // runs and waiters see a final status.
    if (take->cancel)
        iFILESYS_CommandCompleteCallback(0);
    else
        carryout(take);
}

void iFILESYS_CommandCompleteCallback(int32_t result) {
    lock();
    FILEOPERATION_def *op = gFileDevice.executing;
    if (!op) {
        unlock();
        return;
    }
    // Raising depth and clearing executing share one locked section; otherwise another thread
    // could start an operation before the callback has run.
    gFileDevice.depth++;
    gFileDevice.executing = nullptr;
    int32_t status = op->cancel ? FILESTATUS_CANCELLED : result ? FILESTATUS_DONE : FILESTATUS_FAILED;
    if (status == FILESTATUS_DONE && kindof(op) == FILEOP_WRITE) {
        // Writing 50 bytes at offset 80 of a 100-byte file raises the size to 130, against which
        // later reads are clipped.
        int32_t end = op->a + op->count;
        if (end > op->handle->size) op->handle->size = end;
    }
    // The callback is read under the same lock as FILESYS_callbackop sets it
    // and reads the status, so it runs exactly once.
    op->status = status;
    FILEOPCALLBACK callback = op->callback;
    // Copied under the lock, because the record may be completed and reused as soon as the status
    // is visible.
    uint32_t id = op->id;
    void *user = op->user;
    unlock();
    if (callback) callback(id, status, user);
    lock();
    int32_t depth = --gFileDevice.depth;
    unlock();
    if (depth == 0) iFILESYS_ExecCommand(nullptr);
}

// ------------------------------------------------------------ lifecycle

namespace {
void defaults(int32_t *handles, int32_t *discfiles, int32_t *ops) {
    if (*handles <= 0) *handles = 16;
    if (*discfiles <= 0) *discfiles = 1000;
    if (*ops <= 0) *ops = 32;
}
}  // namespace

// The bytes FILESYS_initadr lays out and clears for the same arguments: zero
// arguments count at their defaults, so that a caller's block is never too
// small for them.
int32_t FILESYS_overhead(int32_t handles, int32_t discfiles, int32_t ops) {
    // Arguments of 0, 0, 0 give room for 32 records, 16 handles and 1,000 disc files.
    defaults(&handles, &discfiles, &ops);
    if (ops > MAXOPS) ops = MAXOPS;
    return ops * static_cast<int32_t>(sizeof(FILEOPERATION_def)) + handles * static_cast<int32_t>(sizeof(HANDLE_def)) +
           discfiles * (gDiscOpts.namebytes + static_cast<int32_t>(sizeof(CDVDENTRY))) + 64;
}

int32_t FILESYS_init(int32_t handles, int32_t discfiles, int32_t ops) {
    if (running) return 0;
    defaults(&handles, &discfiles, &ops);
    if (ops > MAXOPS) ops = MAXOPS;
    if (!gFileSysOpts.alloc) return 0;
    void *block = gFileSysOpts.alloc("File Sys", FILESYS_overhead(handles, discfiles, ops), MEMF_TOP);
    if (!block) return 0;
    ownblock = block;
    return FILESYS_initadr(handles, discfiles, ops, block);
}

int32_t FILESYS_initadr(int32_t handles, int32_t discfiles, int32_t ops, void *block) {
    if (running || !block) return 0;
    defaults(&handles, &discfiles, &ops);
    // Ids keep the slot in 8 bits: more records could not be told apart.
    if (ops > MAXOPS) ops = MAXOPS;
    gFileDevice = FILEDEVICE{};
    gFileDevice.ops = ops;
    gFileDevice.handles = handles;
    gFileDevice.ceiling = 255;
    MUTEX_create(&gFileDevice.mutex);
    // Clearing marks the records and handles as free. The records come first, then the handles,
    // and the disc directory gets the rest.
    std::memset(block, 0, static_cast<size_t>(FILESYS_overhead(handles, discfiles, ops)));
    uint8_t *p = static_cast<uint8_t *>(block);
    gFileDevice.optable = reinterpret_cast<FILEOPERATION_def *>(p);
    p += ops * sizeof(FILEOPERATION_def);
    gFileDevice.handletable = reinterpret_cast<HANDLE_def *>(p);
    p += handles * sizeof(HANDLE_def);
    // Set only once the mutex and both tables exist, because requests are accepted from here on.
    running = true;
    // Without the disc, files is 0 and FILEDEV_init makes the host the current device.
    int32_t files = gDiscOpts.usedisc ? CDVD_init(discfiles, p) : 0;
    FILEDEV_init(handles, files);
    KOVA_addexit(FILESYS_restore);
    return 1;
}

void iFILESYS_setsequence(uint32_t next) {
    // 0 and values above 0xFFFFF are ignored, since they cannot form a valid id.
    if (next >= 1 && next <= SEQMASK) sequence = next;
}

void FILESYS_restore() {
    if (!running) return;
    CDVD_shutdown();
    // The archives are closed through the queue, so this comes before the mutex is destroyed and
    // running is cleared. Each handle is fetched before its node is freed.
    while (BIGFILE_def *node = gFileDevice.bigs) {
        gFileDevice.bigs = node->next;
        HANDLE_def *h = node->handle;
        gFileSysOpts.free(node->dir);
        gFileSysOpts.free(node);
        FILESYS_closesync(h, 0);
    }
    MUTEX_destroy(&gFileDevice.mutex);
    gFileDevice = FILEDEVICE{};
    running = false;
    // A block that a caller passed to FILESYS_initadr is not freed here.
    if (ownblock && gFileSysOpts.free) gFileSysOpts.free(ownblock);
    ownblock = nullptr;
}

void FILESYS_setmemcallbacks(FILESYSALLOCFN alloc, FILESYSFREEFN free) {
    gFileSysOpts.alloc = alloc;
    gFileSysOpts.free = free;
}

void FILESYS_seteventcb() {}

// ------------------------------------------------------------ requests

uint32_t FILESYS_close(HANDLE_def *handle, int32_t priority, void *user) {
    FILEOPERATION_def *op = iFILESYS_reserveop(FILEOP_CLOSE, priority, user);
    if (!op) return 0;
    if (!handle) {
        // The caller gets a valid id with a failed status and a readable error, unlike id 0, which
        // means that no record was reserved.
        op->error = FILEERR_NOFILE;
        return finishnow(op, FILESTATUS_FAILED);
    }
    op->handle = handle;
    uint32_t id = op->id;
    iFILESYS_ExecCommand(op);
    return id;
}

uint32_t FILESYS_read(HANDLE_def *handle, int32_t offset, void *buffer, int32_t size, int32_t priority, void *user) {
    FILEOPERATION_def *op = iFILESYS_reserveop(FILEOP_READ, priority, user);
    if (!op) return 0;
    if (!handle) {
        op->error = FILEERR_NOFILE;
        return finishnow(op, FILESTATUS_FAILED);
    }
    // A negative offset would read in front of the file (or of a member, in
    // its archive's other members).
    if (offset < 0) return finishnow(op, FILESTATUS_FAILED);
    // Clipped when the request is made: at offset 80 of a 100-byte file, 50 bytes become 20, and
    // at offset 120 they become 0. Data of a write still in the queue is not counted.
    int32_t left = handle->size > offset ? handle->size - offset : 0;
    op->a = offset;
    op->count = size < 0 ? 0 : size < left ? size : left;
    op->buffer = buffer;
    op->handle = handle;
    uint32_t id = op->id;
    iFILESYS_ExecCommand(op);
    return id;
}

uint32_t FILESYS_write(HANDLE_def *handle, int32_t offset, const void *buffer, int32_t size, int32_t priority,
                       void *user) {
    FILEOPERATION_def *op = iFILESYS_reserveop(FILEOP_WRITE, priority, user);
    if (!op) return 0;
    if (!handle) {
        op->error = FILEERR_NOFILE;
        return finishnow(op, FILESTATUS_FAILED);
    }
    // Testing by subtraction cannot overflow: at offset 0x7FFFFFF0 at most 15 bytes pass, so op->a
    // + op->count stays within 32 bits.
    if (offset < 0 || size > 0x7FFFFFFF - offset) return finishnow(op, FILESTATUS_FAILED);
    op->a = offset;
    op->count = size < 0 ? 0 : size;
    op->buffer = const_cast<void *>(buffer);
    op->handle = handle;
    uint32_t id = op->id;
    iFILESYS_ExecCommand(op);
    return id;
}

uint32_t FILESYS_size(HANDLE_def *handle, int32_t priority, void *user) {
    FILEOPERATION_def *op = iFILESYS_reserveop(FILEOP_SIZE, priority, user);
    if (!op) return 0;
    if (!handle) {
        op->error = FILEERR_NOFILE;
        return finishnow(op, FILESTATUS_FAILED);
    }
    op->handle = handle;
    // Answered from the handle without entering the queue, so writes still waiting are not
    // reflected.
    op->a = handle->size;
    return finishnow(op, FILESTATUS_DONE);
}

// Serves as a marker in the queue: unless priorities change, it finishes after the requests queued
// earlier with the same or a smaller number.
uint32_t FILESYS_null(void *, int32_t priority, void *user) {
    FILEOPERATION_def *op = iFILESYS_reserveop(FILEOP_NULL, priority, user);
    if (!op) return 0;
    uint32_t id = op->id;
    iFILESYS_ExecCommand(op);
    return id;
}

// ------------------------------------------------------------ control

int32_t FILESYS_opstatus(uint32_t id) {
    if (!running) return FILESTATUS_INVALID;
    lock();
    FILEOPERATION_def *op = opfromid(id);
    int32_t status = op ? op->status : FILESTATUS_INVALID;
    unlock();
    return status;
}

int32_t FILESYS_operror(uint32_t id) {
    if (!running) return 0;
    lock();
    FILEOPERATION_def *op = opfromid(id);
    int32_t error = op ? op->error : 0;
    unlock();
    return error;
}

void *FILESYS_opuserdata(uint32_t id) {
    if (!running) return nullptr;
    lock();
    FILEOPERATION_def *op = opfromid(id);
    void *user = op ? op->user : nullptr;
    unlock();
    return user;
}

void FILESYS_callbackop(uint32_t id, FILEOPCALLBACK fn) {
    if (!running) return;
    lock();
    FILEOPERATION_def *op = opfromid(id);
    if (!op) {
        unlock();
        return;
    }
    op->callback = fn;
    int32_t status = op->status;
    void *user = op->user;
    unlock();
    // The operation finished before fn was set, so it is called here, on the caller's thread and
    // outside the lock.
    if (status != FILESTATUS_PENDING && fn) fn(id, status, user);
}

void FILESYS_priorityop(uint32_t id, int32_t priority) {
    if (!running) return;
    lock();
    FILEOPERATION_def *op = opfromid(id);
    if (op) {
        int32_t old = op->priority;
        op->priority = priority;
        // Reinsertion puts the operation behind others of its new priority. With fewer than two
        // waiting there is no order to change, so storing the number is enough.
        if (gFileDevice.waiting >= 2 && op->status == FILESTATUS_PENDING && op != gFileDevice.executing &&
            old != priority) {
            // Only an operation that is in the queue moves (a mount waits
            // outside it while its file opens).
            FILEOPERATION_def **link = &gFileDevice.head;
            while (*link && *link != op) link = &(*link)->next;
            if (*link) {
                *link = op->next;
                op->next = nullptr;
                insert(op);
            }
        }
    }
    unlock();
}

void FILESYS_cancelop(uint32_t id) {
    if (!running) return;
    lock();
    FILEOPERATION_def *op = opfromid(id);
    // This only sets a mark, which the completion turns into the cancelled status. Closes and
    // archive removals are exempt; a skipped close would leave its file open and its handle taken.
    if (op && kindof(op) != FILEOP_CLOSE && kindof(op) != FILEOP_DELBIG) op->cancel = 1;
    unlock();
}

int32_t FILESYS_waitop(uint32_t id) {
    int32_t status = FILESYS_opstatus(id);
    while (status == FILESTATUS_PENDING) {
        iFILESYS_waitpass();
        status = FILESYS_opstatus(id);
    }
    return status;
}

int32_t FILESYS_completeop(uint32_t id) {
    if (!running) return 0;
    lock();
    FILEOPERATION_def *op = opfromid(id);
    // A pending record still belongs to the queue and must not be cleared.
    if (!op || op->status == FILESTATUS_PENDING) {
        unlock();
        return 0;
    }
    int32_t result = 0;
    HANDLE_def *release = nullptr;
    uint32_t kind = kindof(op);
    if (op->status == FILESTATUS_DONE) {
        switch (kind) {
        case FILEOP_OPEN:
        // The handle's address travels as a 32-bit integer, which relies on 32-bit pointers.
        case FILEOP_ADDBIG: result = reinterpret_cast<int32_t>(op->handle); break;
        case FILEOP_READ:
        case FILEOP_WRITE: result = op->count; break;
        case FILEOP_SIZE:
        case FILEOP_EXISTS: result = op->a; break;
        default: result = op->status; break;
        }
    } else if (kind == FILEOP_OPEN || kind == FILEOP_EXISTS) {
        // A mount's handle is never released here: it is closed by the
        // mount's own failure path or still belongs to a mounted archive.
        release = op->handle;
    }
    // Frees the slot and ends the id, so a second call with the same id returns 0.
    std::memset(op, 0, sizeof *op);
    unlock();
    if (release) {
        // An open cancelled while it ran has its device file open.
        if (devicefile(release)) FILEDEV_close(release->device);
        iFILESYS_freehandle(release);
    }
    return result;
}

// ------------------------------------------------------------ synchronous

int32_t FILESYS_opensync(const char *name, int32_t mode, int32_t priority, HANDLE_def **handle) {
    // If id is 0, the wait ends at once as invalid, the completion gives 0, and the caller
    // receives 0 and a null handle.
    uint32_t id = FILESYS_open(name, mode, priority, nullptr);
    int32_t status = FILESYS_waitop(id);
    HANDLE_def *h = reinterpret_cast<HANDLE_def *>(FILESYS_completeop(id));
    if (handle) *handle = h;
    return status == FILESTATUS_DONE && h ? 1 : 0;
}

int32_t FILESYS_closesync(HANDLE_def *handle, int32_t priority) {
    uint32_t id = FILESYS_close(handle, priority, nullptr);
    int32_t status = FILESYS_waitop(id);
    FILESYS_completeop(id);
    return status == FILESTATUS_DONE ? 1 : 0;
}

// Returns 0 for an empty file as well as for a failed request.
int32_t FILESYS_sizesync(HANDLE_def *handle, int32_t priority) {
    uint32_t id = FILESYS_size(handle, priority, nullptr);
    FILESYS_waitop(id);
    return FILESYS_completeop(id);
}

int32_t FILESYS_existssync(const char *name, int32_t priority) {
    uint32_t id = FILESYS_exists(name, priority, nullptr);
    int32_t status = FILESYS_waitop(id);
    int32_t found = FILESYS_completeop(id);
    // A missing file ends with a failed status, not as done with the answer 0.
    return status == FILESTATUS_DONE && found ? 1 : 0;
}

int32_t FILESYS_addbigsync(const char *name, uint32_t memflags, int32_t priority, HANDLE_def **archive) {
    uint32_t id = FILESYS_addbig(name, memflags, priority, nullptr);
    int32_t status = FILESYS_waitop(id);
    HANDLE_def *h = reinterpret_cast<HANDLE_def *>(FILESYS_completeop(id));
    if (archive) *archive = h;
    return status == FILESTATUS_DONE && h ? 1 : 0;
}

int32_t FILESYS_delbigsync(HANDLE_def *archive, int32_t priority) {
    uint32_t id = FILESYS_delbig(archive, priority, nullptr);
    int32_t status = FILESYS_waitop(id);
    FILESYS_completeop(id);
    return status == FILESTATUS_DONE ? 1 : 0;
}

int32_t FILESYS_readsync(HANDLE_def *handle, int32_t offset, void *buffer, int32_t size, int32_t priority) {
    return syncblockio(handle, offset, buffer, size, priority, 0);
}

int32_t FILESYS_writesync(HANDLE_def *handle, int32_t offset, const void *buffer, int32_t size, int32_t priority) {
    return syncblockio(handle, offset, const_cast<void *>(buffer), size, priority, 1);
}

// ------------------------------------------------------------ queue control

int32_t FILESYS_atomic(FILESYSATOMFN fn, int32_t, int32_t priority, void *arg) {
    lock();
    // The ceiling holds back requests with a larger priority number while fn runs, but does not
    // stop one already executing. Keeping the old value lets sections nest.
    int32_t old = gFileDevice.ceiling;
    gFileDevice.ceiling = priority;
    unlock();
    int32_t result = fn(priority, arg);
    lock();
    gFileDevice.ceiling = old;
    unlock();
    // With the device idle no completion would come to start the requests held back, so they need
    // this call.
    iFILESYS_ExecCommand(nullptr);
    return result;
}

// priority is the largest number still allowed to start: with 50, requests at 51 and above stay
// queued.
void FILESYS_setminpriority(int32_t priority) {
    lock();
    gFileDevice.ceiling = priority;
    unlock();
    iFILESYS_ExecCommand(nullptr);
}

// One pass of a wait: the synchronous tasks on the main thread (they carry
// out host reads and the disc watchdog), else a short sleep.
void iFILESYS_waitpass() {
    if (THREAD_iscurrent(nullptr)) {
        // If the main thread only slept here, its wait for a host read could not end, because
        // FILEDEV_readexec runs from these tasks.
        SYNCTASK_run(0);
        KERNEL_spin();
    } else {
        THREAD_yield(1);
    }
}
