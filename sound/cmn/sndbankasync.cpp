// Background bank loading: the bank file is read through four buffers in
// the caller's work buffer; the header goes to where the header callback
// says, the sample data straight on to its two memories, so no second copy
// of the samples is ever kept in main memory (see sndbank.h).
//
// The file's open and its first read are looked after by a service client
// on the main thread; once the header has arrived a 100 Hz client streams
// the rest.  A load that fails (the file does not open, a read fails or
// comes back short, no sound memory, an impossible header) gives back its
// slot and blocks at once, then finishes the file operations it has in
// flight before it reports its error, so nothing writes into the work
// buffer after SNDBANK_asyncdone has answered.
#include <cstring>

#include "core/filesys.h"
#include "sound/cmn/sndbank.h"
#include "sound/cmn/sndsys.h"
#include "sound/ps2/snddrvmem.h"

namespace {

enum { FREE = 0, READING = 1, READ = 2, SENDING = 3 };
constexpr uint32_t SENDTICKS = 200;

struct BUFFER {
    uint32_t readop;
    uint32_t download;  // id awaited, 0 none
    uint8_t *addr;      // 64-byte aligned
    int32_t state;
    uint32_t have;      // bytes of the bank in it
    uint32_t read;      // which read of the file (0, 1, ...)
    uint32_t senttick;  // 100 Hz tick of its send
};

// The loader's record, at the start of the work buffer; the buffers follow
// it on the next 64-byte boundary.
struct LOAD {
    uint8_t serviceactive;
    uint8_t serveractive;
    uint8_t version;
    uint8_t closequeued;
    uint32_t openop, closeop;
    uint8_t *header;
    SNDBANKHEADERFN callback;
    int32_t offset;
    HANDLE_def *file;
    uint32_t used;  // bytes of the buffer being sent already used
    uint32_t total;  // 0 until the header is in
    uint32_t headerbytes, headerleft;
    uint32_t iopblock, iopsent, iopleft;
    uint32_t sramblock, sramsent, sramleft;
    uint16_t readsize, slot, issued, completed, sent, finished;
    int32_t error;  // set once the load has failed: only draining is left
    BUFFER buf[SNDBANK_BUFFERS];
};
static_assert(sizeof(LOAD) <= 204, "four buffers of C + 64 bytes must fit behind the record");

struct SNDBAS {
    LOAD *current;
    int32_t priority;
    int32_t lasterror;
};
SNDBAS sndbas = {nullptr, SNDBANK_FILEPRIORITY, 0};

uint32_t rd32(const uint8_t *p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

uint32_t minu(uint32_t a, uint32_t b) { return a < b ? a : b; }

// Bytes the bank has in read k (0 when the bank ends before it).
uint32_t wanted(const LOAD &l, uint32_t k) {
    const uint64_t from = uint64_t{k} * l.readsize;
    return from >= l.total ? 0 : minu(l.readsize, static_cast<uint32_t>(l.total - from));
}

// Gives back the slot and the blocks and marks the load failed; its file
// operations still in flight are finished by drain().
void fail(LOAD &l, int32_t error) {
    if (l.error) return;
    l.error = error;
    if (l.iopblock) SNDPLATFORM_memfree(SNDDRV_KINDIOP, l.iopblock);
    if (l.sramblock) SNDPLATFORM_memfree(SNDCLASS_HARDWARE, l.sramblock);
    l.iopblock = l.sramblock = 0;
    if (sndgs.banks && l.slot < sndgs.opts.set.banks) sndgs.banks[l.slot] = SNDBANK{};
}

void finish(LOAD &l, int32_t error) {
    if (l.serviceactive) iSNDserverremoveclient(SNDBANKI_asyncservice);
    if (l.serveractive) SNDSYS_remove100hzclient(SNDBANKI_asyncserver);
    l.serviceactive = l.serveractive = 0;
    sndbas.lasterror = error;
    sndbas.current = nullptr;
}

// A failed load: waits for its reads, closes the file, then ends.
void drain(LOAD &l) {
    bool busy = false;
    if (l.openop) {
        const int32_t status = FILESYS_opstatus(l.openop);
        if (status == FILESTATUS_PENDING) return;
        const int32_t result = FILESYS_completeop(l.openop);
        l.openop = 0;
        if (status == FILESTATUS_DONE && result)
            l.file = reinterpret_cast<HANDLE_def *>(static_cast<uintptr_t>(static_cast<uint32_t>(result)));
    }
    for (BUFFER &b : l.buf) {
        if (b.state != READING) continue;
        if (FILESYS_opstatus(b.readop) == FILESTATUS_PENDING) {
            busy = true;
            continue;
        }
        FILESYS_completeop(b.readop);
        b.state = FREE;
    }
    if (busy) return;
    if (l.file && !l.closequeued) {
        l.closeop = FILESYS_close(l.file, sndbas.priority, nullptr);
        if (!l.closeop) return;
        l.closequeued = 1;
    }
    if (l.closeop) {
        if (FILESYS_opstatus(l.closeop) == FILESTATUS_PENDING) return;
        FILESYS_completeop(l.closeop);
        l.closeop = 0;
    }
    finish(l, l.error);
}

void issuereads(LOAD &l) {
    while (static_cast<uint16_t>(l.issued - l.completed) < SNDBANK_BUFFERS &&
           static_cast<uint16_t>(l.issued - l.finished) < SNDBANK_BUFFERS) {
        BUFFER &b = l.buf[l.issued % SNDBANK_BUFFERS];
        if (b.state != FREE) return;
        uint32_t size = l.readsize;
        if (l.total) {
            size = wanted(l, l.issued);
            if (size == 0) return;
        }
        const uint64_t at = uint64_t{static_cast<uint32_t>(l.offset)} + uint64_t{l.issued} * l.readsize;
        if (at > 0x7FFFFFFF) {
            fail(l, SNDERR_NOFILE);
            return;
        }
        const uint32_t op = FILESYS_read(l.file, static_cast<int32_t>(at), b.addr, static_cast<int32_t>(size),
                                         sndbas.priority, nullptr);
        if (!op) return;  // no operation record free now: later
        b.readop = op;
        b.state = READING;
        b.read = l.issued;
        b.have = 0;
        l.issued++;
    }
}

// One pass of the streaming steps.
void process(LOAD &l) {
    // Reads done, oldest first.
    while (l.completed != l.issued) {
        BUFFER &b = l.buf[l.completed % SNDBANK_BUFFERS];
        if (b.state != READING || FILESYS_opstatus(b.readop) == FILESTATUS_PENDING) break;
        const int32_t got = FILESYS_completeop(b.readop);
        const uint32_t want = wanted(l, b.read);
        l.completed++;
        b.state = READ;
        b.have = want;
        if (want && (got < 1 || static_cast<uint32_t>(got) < want)) {
            fail(l, SNDERR_NOFILE);
            return;
        }
    }
    // The header, buffer by buffer.
    while (l.headerleft && l.sent != l.completed) {
        BUFFER &b = l.buf[l.sent % SNDBANK_BUFFERS];
        if (b.state != READ) break;
        const uint32_t n = minu(l.headerleft, l.readsize);
        std::memcpy(l.header + uint32_t{l.readsize} * l.finished, b.addr, n);
        l.headerleft -= n;
        if (!l.headerleft && n < b.have) {
            l.used = n;
            break;
        }
        b.state = FREE;
        l.sent++;
        l.finished++;
    }
    // Sends done, oldest first.  A driver that has not answered a send for
    // two seconds is given up on.
    while (l.finished != l.sent) {
        BUFFER &b = l.buf[l.finished % SNDBANK_BUFFERS];
        if (b.state == SENDING && !SNDPLATFORM_downloadcomplete(b.download)) {
            if (sndgs.ticks - b.senttick > SENDTICKS) {
                SNDDRVI_dmflush();
                fail(l, SNDERR_FAIL);
                return;
            }
            break;
        }
        b.state = FREE;
        l.finished++;
    }
    // New sends.
    while (!l.headerleft && (l.iopleft || l.sramleft) &&
           static_cast<uint16_t>(l.sent - l.finished) < SNDBANK_BUFFERS) {
        BUFFER &b = l.buf[l.sent % SNDBANK_BUFFERS];
        if (b.state != READ) break;
        uint32_t id = 0;
        bool sentsome = false;
        if (l.iopleft && l.used < b.have) {
            const uint32_t n = minu(l.iopleft, b.have - l.used);
            id = SNDPLATFORM_download(SNDDRV_KINDIOP, b.addr + l.used, l.iopblock + l.iopsent, static_cast<int32_t>(n));
            sentsome = true;
            l.iopsent += n;
            l.iopleft -= n;
            l.used += n;
        }
        if (!l.iopleft && l.sramleft && l.used < b.have) {
            const uint32_t n = minu(l.sramleft, b.have - l.used);
            id = SNDPLATFORM_download(SNDCLASS_HARDWARE, b.addr + l.used, l.sramblock + l.sramsent,
                                      static_cast<int32_t>(n));
            sentsome = true;
            l.sramsent += n;
            l.sramleft -= n;
            l.used += n;
        }
        if (!id && sentsome) {
            // The queue gave up on the driver: the data is lost.
            fail(l, SNDERR_FAIL);
            return;
        }
        b.state = id ? SENDING : FREE;
        b.download = id;
        b.senttick = sndgs.ticks;
        l.used = 0;
        l.sent++;
    }
    issuereads(l);
}

// The bank is in: the slot takes the header and the blocks.
void resolve(LOAD &l) {
    SNDBANKINFO info;
    if (SNDBANKI_check(l.header, SNDBANK_UNKNOWNSIZE, &info) < 0 || info.headerbytes != l.headerbytes) {
        fail(l, SNDERR_FAIL);
        return;
    }
    SNDBANK &b = sndgs.banks[l.slot];
    b.header = l.header;
    b.iopdata = l.iopblock;
    b.sramdata = l.sramblock;
    if (l.version == 5 && l.iopblock) SNDBANKI_resolve(l.header, SNDCLASS_IOP, l.iopblock);
    if (l.sramblock) SNDBANKI_resolve(l.header, SNDCLASS_HARDWARE, l.sramblock);
    b.loading = 0;
}

// The first buffer has the bank's head: sizes, the header's home, blocks.
void start(LOAD &l, BUFFER &b, int32_t got) {
    l.completed++;
    b.state = READ;
    if (got < SNDBANK_HEADBYTES) {
        fail(l, SNDERR_NOFILE);
        return;
    }
    const uint8_t *h = b.addr;
    l.version = h[4];
    const uint32_t patches = static_cast<uint32_t>(h[6] | h[7] << 8);
    l.headerbytes = rd32(h + 8);
    const uint32_t s8 = rd32(h + 12);
    const uint32_t s256 = l.version == 5 ? rd32(h + 16) : 0;
    const uint64_t total = uint64_t{l.headerbytes} + s8 + s256;
    if (l.headerbytes < SNDBANK_HEADBYTES + 4 * patches || total > 0x7FFFFFFF) {
        fail(l, SNDERR_FAIL);
        return;
    }
    l.total = static_cast<uint32_t>(total);
    b.have = wanted(l, 0);
    if (static_cast<uint32_t>(got) < b.have) {
        fail(l, SNDERR_NOFILE);
        return;
    }
    l.headerleft = l.headerbytes;
    l.iopleft = s256;
    l.sramleft = s8;
    l.header = static_cast<uint8_t *>(l.callback(static_cast<int32_t>(l.headerbytes), b.addr, 4));
    if (!l.header) {
        fail(l, SNDERR_NOMEMORY);
        return;
    }
    if (s256) l.iopblock = SNDPLATFORM_memalloc(SNDDRV_KINDIOP, static_cast<int32_t>(s256));
    if (s8) l.sramblock = SNDPLATFORM_memalloc(SNDCLASS_HARDWARE, static_cast<int32_t>(s8 + 64));
    if ((s256 && !l.iopblock) || (s8 && !l.sramblock)) {
        fail(l, SNDERR_NOMEMORY);
        return;
    }
    process(l);
    if (l.error) return;
    // Failures until here are drained by the service; from now on the
    // 100 Hz client has the load.
    if (SNDSYS_add100hzclient(SNDBANKI_asyncserver) < 0) {
        fail(l, SNDERR_NOSLOT);
        return;
    }
    iSNDserverremoveclient(SNDBANKI_asyncservice);
    l.serviceactive = 0;
    l.serveractive = 1;
}

}  // namespace

int32_t SNDBANKI_readsize(int32_t bytes) {
    if (bytes < 460) return 0;
    int32_t c = (bytes - 460) / 4;
    if (c > SNDBANK_READMAX) c = SNDBANK_READMAX;
    return c & ~63;
}

int32_t SNDBANK_asyncload(const char *name, int32_t offset, void *buffer, int32_t bytes, SNDBANKHEADERFN callback) {
    if (!sndgs.banks) return SNDERR_NOTINIT;
    // One load at a time, and a load without a callback could never finish.
    if (sndbas.current || !name || !buffer || !callback || offset < 0) return SNDERR_FAIL;
    const int32_t c = SNDBANKI_readsize(bytes);
    if (c < 64) return SNDERR_FAIL;
    const int32_t slot = SNDBANKI_alloc();
    if (slot < 0) return slot;
    sndgs.bankrestore = SNDbankremove;

    LOAD &l = *static_cast<LOAD *>(buffer);
    l = LOAD{};
    l.callback = callback;
    l.offset = offset;
    l.readsize = static_cast<uint16_t>(c);
    l.slot = static_cast<uint16_t>(slot);
    const uintptr_t first = (reinterpret_cast<uintptr_t>(buffer) + sizeof(LOAD) + 63) & ~uintptr_t{63};
    for (int32_t i = 0; i < SNDBANK_BUFFERS; i++) {
        l.buf[i].addr = reinterpret_cast<uint8_t *>(first + static_cast<uintptr_t>(i) * (c + 64));
        l.buf[i].state = FREE;
    }
    sndgs.banks[slot] = SNDBANK{reinterpret_cast<uint8_t *>(1), 0, 0, 1};
    sndbas.current = &l;
    sndbas.lasterror = 0;
    l.openop = FILESYS_open(name, 1, sndbas.priority, nullptr);
    if (!l.openop) {
        fail(l, SNDERR_NOFILE);
        finish(l, l.error);
        return sndbas.lasterror;
    }
    if (iSNDserveraddclient(SNDBANKI_asyncservice) < 0) {
        // The open is queued: the load drains it from the 100 Hz clients.
        fail(l, SNDERR_NOSLOT);
        if (SNDSYS_add100hzclient(SNDBANKI_asyncserver) >= 0) l.serveractive = 1;
    } else {
        l.serviceactive = 1;
    }
    SNDBANKI_asyncservice();
    return sndbas.current == &l ? slot : sndbas.lasterror;
}

int32_t SNDBANK_asyncdone() {
    if (sndbas.current) return 0;
    return sndbas.lasterror ? sndbas.lasterror : 1;
}

void SNDBANKI_asyncservice() {
    LOAD *lp = sndbas.current;
    if (!lp) return;
    LOAD &l = *lp;
    if (l.openop && !l.error) {
        const int32_t status = FILESYS_opstatus(l.openop);
        if (status == FILESTATUS_PENDING) return;
        const int32_t result = FILESYS_completeop(l.openop);
        l.openop = 0;
        if (status == FILESTATUS_DONE && result) {
            l.file = reinterpret_cast<HANDLE_def *>(static_cast<uintptr_t>(static_cast<uint32_t>(result)));
            issuereads(l);
        } else {
            fail(l, SNDERR_NOFILE);
        }
    }
    if (l.error) {
        drain(l);
        return;
    }
    BUFFER &b = l.buf[0];
    if (!l.serviceactive || b.state != READING || FILESYS_opstatus(b.readop) == FILESTATUS_PENDING) return;
    start(l, b, FILESYS_completeop(b.readop));
    if (l.error) drain(l);
}

void SNDBANKI_asyncserver() {
    LOAD *lp = sndbas.current;
    if (!lp) return;
    LOAD &l = *lp;
    if (l.serviceactive) return;  // the service still has the load
    if (!l.error) process(l);
    if (l.error) {
        drain(l);
        return;
    }
    if (l.headerleft || l.iopleft || l.sramleft || l.completed != l.issued) return;
    if (!l.closequeued) {
        l.closeop = FILESYS_close(l.file, sndbas.priority, nullptr);
        if (!l.closeop) return;
        l.closequeued = 1;
    }
    if (l.finished != l.sent) return;
    if (FILESYS_opstatus(l.closeop) == FILESTATUS_PENDING) return;
    FILESYS_completeop(l.closeop);
    l.closeop = 0;
    l.file = nullptr;
    resolve(l);
    finish(l, l.error);
}
