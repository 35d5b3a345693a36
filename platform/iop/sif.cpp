// The I/O processor stand-in's SIF services: its memory arena and heap, SIF
// DMA from main memory into the arena, and command packets both ways.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <vector>

#include "platform/iop/iop.h"
#include "platform/kernel/kernel.h"
#include "platform/memory/eemap.h"

namespace {

// The processor's memory lies outside the console's main memory, as on the
// console: kept in the program's image it took 2 MB of the main processor's
// heap (an optimised build, whose code is larger, then had no room left for
// the match's replay buffer).  Zeroed, as the image's was.
uint8_t *arena() {
    static uint8_t *const bytes = static_cast<uint8_t *>(std::calloc(IOP_ARENA_SIZE, 1));
    return bytes;
}

struct Block {
    uint32_t start, size;
};
std::vector<Block> blocks;  // allocated heap blocks, sorted by start

uint32_t dmaids = 0;

enum { CMDS = 32 };
struct Handler {
    SIFCMDHANDLER fn;
    void *data;
};
Handler eeHandlers[CMDS];
Handler iopHandlers[CMDS];

struct Pending {
    int32_t event;
    int32_t cid;
    int32_t size;
    uint8_t bytes[SIF_CMD_MAX];
};
std::deque<Pending> pending;  // packets on their way to the I/O processor
uint32_t sendids = 0;
uint64_t lastDue = 0;

// A command packet needs this long to reach the I/O processor.
constexpr uint64_t CMD_LATENCY = VCLOCK_us(20);

// Hands the oldest packet to its handler (one event per packet, so packets
// arrive in sending order).
void deliverEvent(void *) {
    if (pending.empty()) return;
    Pending p = pending.front();
    pending.pop_front();
    const Handler &h = iopHandlers[p.cid];
    if (h.fn) h.fn(p.bytes, h.data);
}

uint32_t setDma(const SIFDMADESC *desc, int32_t count) {
    if (!desc || count <= 0) return 0;
    for (int32_t i = 0; i < count; i++) {
        const SIFDMADESC &d = desc[i];
        if (d.size < 0 || (d.size > 0 && !d.data)) {
            std::fprintf(stderr, "sif: dma of %d bytes refused\n", static_cast<int>(d.size));
            return 0;
        }
        if (d.size == 0) continue;
        const uint32_t size = static_cast<uint32_t>(d.size);
        if (!EEMAP_isMapped(EEMAP_addr(d.data), size)) {
            std::fprintf(stderr, "sif: dma source 0x%08x (+%u) outside main memory refused\n",
                         static_cast<unsigned>(EEMAP_addr(d.data)), static_cast<unsigned>(size));
            return 0;
        }
        uint8_t *dest = IOP_mem(d.addr, size);
        if (!dest) {
            std::fprintf(stderr, "sif: dma target 0x%08x (+%u) outside the arena refused\n",
                         static_cast<unsigned>(d.addr), static_cast<unsigned>(size));
            return 0;
        }
        std::memcpy(dest, d.data, size);
    }
    if (++dmaids == 0) dmaids = 1;
    return dmaids;
}

uint32_t sendCmd(int32_t cid, const void *packet, int32_t size, const void *srcExtra, int32_t sizeExtra) {
    if (cid < 0 || cid >= CMDS || !packet || size < 16 || size > SIF_CMD_MAX || srcExtra || sizeExtra) {
        std::fprintf(stderr, "sif: command %d of %d bytes refused\n", static_cast<int>(cid),
                     static_cast<int>(size));
        return 0;
    }
    Pending p = {};
    p.cid = cid;
    p.size = size;
    std::memcpy(p.bytes, packet, static_cast<size_t>(size));
    p.bytes[0] = static_cast<uint8_t>(size);
    std::memcpy(p.bytes + 8, &cid, 4);
    uint64_t due = VCLOCK_now() + CMD_LATENCY;
    if (due < lastDue) due = lastDue;  // never overtake an earlier packet
    lastDue = due;
    p.event = VCLOCK_schedule(due, deliverEvent, nullptr);
    pending.push_back(p);
    if (++sendids == 0) sendids = 1;
    return sendids;
}

}  // namespace

int32_t sceSifInitIopHeap() { return 0; }

uint32_t sceSifAllocIopHeap(int32_t size) {
    if (size <= 0 || static_cast<uint32_t>(size) > IOP_ARENA_SIZE) return 0;
    const uint32_t n = (static_cast<uint32_t>(size) + 63u) & ~63u;
    uint32_t start = IOP_HEAP_BASE;
    size_t at = 0;
    for (; at < blocks.size(); at++) {
        if (blocks[at].start - start >= n) break;
        start = blocks[at].start + blocks[at].size;
    }
    if (start > IOP_ARENA_SIZE || IOP_ARENA_SIZE - start < n) return 0;
    blocks.insert(blocks.begin() + static_cast<std::ptrdiff_t>(at), Block{start, n});
    return start;
}

int32_t sceSifFreeIopHeap(uint32_t address) {
    for (size_t i = 0; i < blocks.size(); i++) {
        if (blocks[i].start == address) {
            blocks.erase(blocks.begin() + static_cast<std::ptrdiff_t>(i));
            return 0;
        }
    }
    return -1;
}

uint8_t *IOP_mem(uint32_t address, uint32_t size) {
    if (address > IOP_ARENA_SIZE || size > IOP_ARENA_SIZE - address) return nullptr;
    return arena() + address;
}

uint32_t sceSifSetDma(const SIFDMADESC *desc, int32_t count) { return setDma(desc, count); }
uint32_t isceSifSetDma(const SIFDMADESC *desc, int32_t count) { return setDma(desc, count); }
int32_t sceSifDmaStat(uint32_t) { return -1; }
int32_t isceSifDmaStat(uint32_t) { return -1; }

void sceSifSetCmdBuffer(void *, int32_t) {}

int32_t sceSifAddCmdHandler(int32_t cid, SIFCMDHANDLER handler, void *data) {
    if (cid < 0 || cid >= CMDS) return -1;
    eeHandlers[cid] = Handler{handler, data};
    return 0;
}

void sceSifRemoveCmdHandler(int32_t cid) {
    if (cid >= 0 && cid < CMDS) eeHandlers[cid] = Handler{};
}

uint32_t sceSifSendCmd(int32_t cid, void *packet, int32_t packetSize, void *srcExtra, void *,
                       int32_t sizeExtra) {
    return sendCmd(cid, packet, packetSize, srcExtra, sizeExtra);
}

uint32_t isceSifSendCmd(int32_t cid, void *packet, int32_t packetSize, void *srcExtra, void *,
                        int32_t sizeExtra) {
    return sendCmd(cid, packet, packetSize, srcExtra, sizeExtra);
}

void IOP_setcmdhandler(int32_t cid, SIFCMDHANDLER handler, void *data) {
    if (cid >= 0 && cid < CMDS) iopHandlers[cid] = Handler{handler, data};
}

void IOP_sendcmd(int32_t cid, void *packet, int32_t packetSize) {
    if (cid < 0 || cid >= CMDS || !packet || packetSize < 16 || packetSize > SIF_CMD_MAX) return;
    static_cast<uint8_t *>(packet)[0] = static_cast<uint8_t>(packetSize);
    std::memcpy(static_cast<uint8_t *>(packet) + 8, &cid, 4);
    const Handler &h = eeHandlers[cid];
    if (h.fn) h.fn(packet, h.data);
}

// The processor restarts empty: called by IOP_reset once the modules stopped.
void IOP_resetsif() {
    blocks.clear();
    for (const Pending &p : pending) VCLOCK_cancel(p.event);
    pending.clear();
    for (Handler &h : iopHandlers) h = Handler{};
}
