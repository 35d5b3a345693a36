// Sound-RAM allocation and the transfer queue (see snddrvmem.h).
#include "sound/ps2/snddrvmem.h"

#include <cstring>

#include "platform/iop/iop.h"
#include "platform/kernel/kernel.h"
#include "platform/memory/eemap.h"
#include "sound/cmn/sndpatch.h"
#include "sound/ps2/snddrvlink.h"

// Hands out sound RAM in 64-byte units from a table kept in address order, and feeds the driver
// through a fixed set of transfer slots with at most one transfer in flight. A queued chunk is
// picked by priority, copied by DMA into the I/O processor's buffer snddrv.iopxfer and announced
// with a command packet; the driver's answer, arriving in interrupt context, frees the slot and
// starts the next chunk. Threads and that interrupt share the queue in snddrvmem, so thread code
// masks interrupts while changing it.
SNDDRVMEM snddrvmem = {{}, 0, SNDDRV_MEMLOW, SNDDRV_MEMHIGH, SNDDRV_MEMHIGH, 0, 0, 0, -1, 0, {}};

namespace {

// Interrupts off around a change of the queue, outside interrupt context.
struct Masked {
    int32_t was;
    // In interrupt context was stays 0, so the destructor never turns interrupts on there. Nested
    // guards work the same way: the inner one finds interrupts already off and leaves them to the
    // outer one.
    explicit Masked(int32_t ininterrupt) : was(ininterrupt ? 0 : DIntr()) {}
    ~Masked() {
        if (was) EIntr();
    }
};

int32_t freeslots() {
    int32_t n = 0;
    for (const SNDDRVXFER &s : snddrvmem.slot) n += s.id == 0;
    return n;
}

uint32_t nextid() {
    // 0 is skipped when the counter wraps, because an id of 0 marks an empty slot and a failed
    // request.
    if (++snddrvmem.counter == 0) snddrvmem.counter = 1;
    return snddrvmem.counter;
}

// A busy wait that lets completions arrive: false once a second of virtual
// time (or a clock that no longer moves) has passed without `done`.
template <typename Done>
bool spinuntil(Done done) {
    const uint64_t until = VCLOCK_now() + KERNEL_CPU_HZ;
    uint64_t last = VCLOCK_now();
    int32_t still = 0;
    while (!done()) {
        // Restarts the queue if chunks are pending with nothing in flight; otherwise the wait
        // could have nothing to wait for.
        SNDDRV_dmservice(0);
        if (done()) break;
        KERNEL_spin();
        const uint64_t now = VCLOCK_now();
        if (now >= until) return done();
        still = now == last ? still + 1 : 0;
        last = now;
        if (still > 100000) return done();
    }
    return true;
}

}  // namespace

void SNDDRVI_memreset() {
    const Masked m(0);
    snddrvmem = SNDDRVMEM{};
    snddrvmem.lowlimit = SNDDRV_MEMLOW;
    snddrvmem.highlimit = SNDDRV_MEMHIGH;
    snddrvmem.fxlimit = SNDDRV_MEMHIGH;
    snddrvmem.current = -1;
}

// Limits later allocations only; blocks already in the table stay where they are.
void SNDDRV_setfxlimit(uint16_t units) { snddrvmem.fxlimit = units > uint16_t{SNDDRV_MEMHIGH} ? uint16_t{SNDDRV_MEMHIGH} : units; }

// Clips a range of 64-byte units to the usable part of sound RAM. With a low limit of 100 and an
// effect limit of 110, start 90 and size 30 become start 100 and size 20, then size 10. A range
// wholly outside ends with size 0.
void SNDDRV_memconstrain(int32_t *start, int32_t *size) {
    if (*start < snddrvmem.lowlimit) {
        *size -= snddrvmem.lowlimit - *start;
        *start = snddrvmem.lowlimit;
    }
    if (*start + *size > snddrvmem.highlimit) *size = snddrvmem.highlimit - *start;
    if (*start + *size > snddrvmem.fxlimit) *size = snddrvmem.fxlimit - *start;
    if (*size < 0) *size = 0;
}

uint32_t SNDPLATFORM_memalloc(int32_t kind, int32_t bytes) {
    if (bytes < 0) return 0;
    // The 64 extra bytes leave room for the zero padding, at most 63 bytes, that SNDDRV_dmqueue
    // adds to a transfer.
    if (kind == SNDDRV_KINDIOP) return sceSifAllocIopHeap(bytes + 64);
    SNDDRVMEM &m = snddrvmem;
    if (m.count >= SNDDRV_MEMBLOCKS) return 0;
    // Rounds up to whole units: 100 bytes take 2 units, which is 128 bytes.
    const int32_t n = (bytes + 63) / 64;
    if (n == 0 || n > SNDDRV_MEMHIGH) return 0;
    // First fit: count blocks leave count + 1 gaps, including those before the first and after the
    // last block. Each gap is measured from its neighbours in the table, so this depends on the
    // address order.
    for (int32_t gap = 0; gap <= m.count; gap++) {
        int32_t start = gap == 0 ? m.lowlimit : m.table[gap - 1].start + m.table[gap - 1].length;
        const int32_t end = gap == m.count ? m.highlimit : m.table[gap].start;
        int32_t size = end - start;
        SNDDRV_memconstrain(&start, &size);
        if (size < n) continue;
        std::memmove(&m.table[gap + 1], &m.table[gap], sizeof m.table[0] * (m.count - gap));
        m.table[gap] = SNDDRVMEMBLOCK{static_cast<uint16_t>(start), static_cast<uint16_t>(n)};
        m.count++;
        return static_cast<uint32_t>(start) * 64;
    }
    return 0;
}

int32_t SNDPLATFORM_memfree(int32_t kind, uint32_t address) {
    if (kind == SNDDRV_KINDIOP) return sceSifFreeIopHeap(address) == 0 ? 0 : -8;
    SNDDRVMEM &m = snddrvmem;
    // Only the exact start of a block frees it; an address inside one gives -8.
    if (address % 64) return -8;
    for (int32_t i = 0; i < m.count; i++) {
        if (m.table[i].start != address / 64) continue;
        std::memmove(&m.table[i], &m.table[i + 1], sizeof m.table[0] * (m.count - i - 1));
        m.count--;
        return 0;
    }
    return -8;
}

uint32_t SNDDRVI_dmeetoiopxfer(const void *source, uint32_t dest, int32_t bytes, int32_t ininterrupt, int32_t pad) {
    // The padding of a transfer rounded up to the driver's 64-byte unit comes
    // from the link's block of zeros, not from the bytes behind the caller's
    // data.
    SIFDMADESC d[2] = {{source, dest, bytes, 0}, {snddrv.zeros, dest + static_cast<uint32_t>(bytes), pad, 0}};
    const int32_t count = snddrv.zeros && pad > 0 && pad <= 64 ? 2 : 1;
    if (ininterrupt) {
        // The data cache must be written back first, since DMA reads main memory and would
        // otherwise send stale bytes.
        iFlushCache(0);
        // The status call gives a negative value once the earlier DMA is over.
        while (snddrvmem.lastdma && isceSifDmaStat(snddrvmem.lastdma) >= 0) {
        }
        snddrvmem.lastdma = isceSifSetDma(d, count);
    } else {
        FlushCache(0);
        while (snddrvmem.lastdma && sceSifDmaStat(snddrvmem.lastdma) >= 0) KERNEL_spin();
        const Masked m(0);
        snddrvmem.lastdma = sceSifSetDma(d, count);
    }
    return snddrvmem.lastdma;
}

uint32_t SNDDRV_dmqueue(int32_t kind, const void *source, uint32_t dest, int32_t bytes, int32_t priority) {
    if (bytes <= 0) return 0;
    // The driver moves whole 64-byte units; only the caller's bytes are read.
    const int32_t pad = ((bytes + 63) & ~63) - bytes;
    // For 100 bytes pad is 28 and bytes becomes 128. The slot keeps both, so that
    // SNDDRV_dmtransfer can get the caller's 100 back as bytes - pad.
    bytes += pad;
    uint32_t id;
    {
        const Masked m(0);
        if (kind == SNDDRV_KINDIOP) {
            id = nextid();
            // Straight into the I/O processor's memory: no slot, no packet.
            SNDDRVI_dmeetoiopxfer(source, dest, bytes - pad, 0, pad);
            return id;
        }
        int32_t free = -1;
        for (int32_t i = 0; i < SNDDRV_XFERSLOTS && free < 0; i++)
            if (snddrvmem.slot[i].id == 0) free = i;
        if (free < 0) return 0;
        id = nextid();
        snddrvmem.slot[free] = SNDDRVXFER{id, EEMAP_addr(source), dest, static_cast<uint16_t>(bytes),
                                          static_cast<uint8_t>(priority), static_cast<uint8_t>(pad)};
        // pending counts every occupied slot, the one in flight included, until it completes or is
        // dropped.
        snddrvmem.pending++;
    }
    SNDDRV_dmservice(0);
    return id;
}

// Returns the id of the last chunk, or 0 as soon as one cannot be queued; chunks queued before
// that stay queued. All share one priority, and among equals the lower id goes first.
uint32_t SNDDRV_dmqueuesplit(int32_t kind, const void *source, uint32_t dest, int32_t bytes, int32_t priority) {
    const uint8_t *from = static_cast<const uint8_t *>(source);
    uint32_t id = 0;
    while (bytes > 0) {
        const int32_t chunk = bytes <= SNDDRV_XFERCHUNK - 1 ? bytes : SNDDRV_XFERCHUNK;
        if (!spinuntil([] { return freeslots() >= SNDDRV_SPLITFREE; })) return 0;
        id = SNDDRV_dmqueue(kind, from, dest, chunk, priority);
        if (!id) return 0;
        from += chunk;
        dest += static_cast<uint32_t>(chunk);
        bytes -= chunk;
    }
    return id;
}

void SNDDRV_dmservice(int32_t ininterrupt) {
    const Masked m(ininterrupt);
    // Does nothing while a chunk is in flight, so it may be called at any time to get an idle
    // queue moving.
    if (!snddrvmem.inflight && snddrvmem.pending > 0) SNDDRV_dmtransfer(ininterrupt);
}

void SNDDRV_dmtransfer(int32_t ininterrupt) {
    SNDDRVMEM &m = snddrvmem;
    while (m.pending > 0 && !m.inflight) {
        int32_t best = -1, seen = 0;
        for (int32_t i = 0; i < SNDDRV_XFERSLOTS && seen < m.pending; i++) {
            const SNDDRVXFER &s = m.slot[i];
            if (!s.id) continue;
            seen++;
            // Highest priority wins, then the lowest id. With (id 5, priority 1), (id 9, priority
            // 3) and (id 7, priority 3) the choice moves from 5 to 9 to 7.
            if (best < 0 || s.priority > m.slot[best].priority ||
                (s.priority == m.slot[best].priority && s.id < m.slot[best].id))
                best = i;
        }
        // The count disagrees with the slots; clearing it ends the loop, which would otherwise
        // never finish.
        if (best < 0) {
            m.pending = 0;
            return;
        }
        SNDDRVXFER &s = m.slot[best];
        uint8_t packet[48] = {};
        packet[0] = 48;
        SNDDRV_wr32(packet + 16, 1);
        SNDDRV_wr32(packet + 20, s.id);
        SNDDRV_wr32(packet + 24, snddrv.iopxfer);
        SNDDRV_wr32(packet + 28, s.dest);
        SNDDRV_wr16(packet + 32, s.bytes);
        SNDDRV_wr16(packet + 34, s.priority);
        uint32_t sent = 0;
        // The data goes ahead of the command that tells the driver to use it. There is a single
        // buffer, hence the single transfer in flight.
        if (snddrv.iopxfer && SNDDRVI_dmeetoiopxfer(EEMAP_ptr(s.source), snddrv.iopxfer, s.bytes - s.pad, ininterrupt, s.pad)) {
            m.inflight = 1;
            m.current = static_cast<int8_t>(best);
            sent = ininterrupt ? isceSifSendCmd(0, packet, 48, nullptr, nullptr, 0)
                               : sceSifSendCmd(0, packet, 48, nullptr, nullptr, 0);
        }
        // The slot stays occupied until SNDDRVI_dmcompleterequest gets its id back.
        if (sent) return;
        // A chunk that cannot travel is dropped, so that nobody waits for
        // it for ever; the next one is tried.
        m.inflight = 0;
        m.current = -1;
        s = SNDDRVXFER{};
        m.pending--;
    }
}

// An id found in no slot counts as complete, which includes 0, dropped chunks and flushed ones.
int32_t SNDDRV_dmiscomplete(uint32_t id) {
    if (snddrvmem.pending <= 0 || id == 0) return 1;
    for (const SNDDRVXFER &s : snddrvmem.slot)
        if (s.id == id) return 0;
    return 1;
}

void SNDDRVI_dmcompleterequest(uint32_t id) {
    SNDDRVMEM &m = snddrvmem;
    // An id of 0 would match an empty slot and spoil the pending count.
    if (!id) return;
    for (int32_t i = 0; i < SNDDRV_XFERSLOTS; i++) {
        if (m.slot[i].id != id) continue;
        m.inflight = 0;
        m.current = -1;
        m.pending--;
        m.slot[i] = SNDDRVXFER{};
        // The slot is already cleared, so it cannot be picked again; the next chunk starts from
        // the interrupt without waiting for a thread.
        SNDDRV_dmservice(1);
        return;
    }
}

// The id counter and lastdma are kept: new transfers get fresh ids, so a late answer for a flushed
// one matches nothing, and the next DMA still waits for the last.
void SNDDRVI_dmflush() {
    const Masked m(0);
    for (SNDDRVXFER &s : snddrvmem.slot) s = SNDDRVXFER{};
    snddrvmem.pending = 0;
    snddrvmem.inflight = 0;
    snddrvmem.current = -1;
}

uint32_t SNDPLATFORM_download(int32_t kind, const void *source, uint32_t dest, int32_t bytes) {
    if (bytes <= 0) return 0;
    return SNDDRV_dmqueuesplit(kind, source, dest, bytes, SNDDRV_DOWNLOADPRIORITY);
}

int32_t SNDPLATFORM_downloadcomplete(uint32_t id) { return SNDDRV_dmiscomplete(id); }

int32_t SNDDRVI_waitdownload(uint32_t id) {
    if (spinuntil([id] { return SNDDRV_dmiscomplete(id) != 0; })) return 1;
    // Giving up empties the whole queue, including transfers other callers have queued.
    SNDDRVI_dmflush();
    return 0;
}

int32_t SNDPLATFORM_asyncresolvetimbre(const SNDIPATCHHEADER *patch, uint32_t address, uint32_t *base) {
    if (!patch || !patch->addressword || !base) return 0;
    // The first patch sets the base for those that follow. If its offset is 0x100 and address is
    // 0x5000, it is placed at 0x5000, and a later patch with offset 0x180 at 0x5080.
    if (*base == 0) *base = patch->dataoffset[0];
    const uint32_t placed = address + (patch->dataoffset[0] - *base);
    // The word sits in the tag's data bytes, which need not be aligned.
    std::memcpy(const_cast<uint32_t *>(patch->addressword), &placed, sizeof placed);
    return 0;
}
