#include "platform/dmac/dmac.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "platform/dmac/dmacstate.h"
#include "platform/kernel/kernel.h"
#include "platform/memory/eemap.h"

namespace dmacstate {

State &S() {
    static State s;
    return s;
}

// The field that holds a register of channels 1 and 2 (or D_STAT and the
// enable pair), or null.
uint32_t *channelField(uint32_t address) {
    switch (address) {
    case DMAC_STAT: return &S().stat;
    case DMAC_ENABLER: return &S().enabler;
    case DMAC_ENABLEW: return &S().enablew;
    default: break;
    }
    if (address < DMAC_BLOCK[DMAC_VIF1] || address >= DMAC_BLOCK[DMAC_GIF] + 0x1000u) return nullptr;
    for (int32_t c : {DMAC_VIF1, DMAC_GIF}) {
        Channel &ch = S().channels[c];
        switch (address - DMAC_BLOCK[c]) {
        case DMAC_CHCR: return &ch.chcr;
        case DMAC_MADR: return &ch.madr;
        case DMAC_QWC: return &ch.qwc;
        case DMAC_TADR: return &ch.tadr;
        case DMAC_ASR0: return &ch.asr[0];
        case DMAC_ASR1: return &ch.asr[1];
        default: break;
        }
    }
    return nullptr;
}

uint32_t &registerAt(uint32_t address) {
    uint32_t *field = channelField(address);
    return field ? *field : S().registers[address];
}

uint32_t readRegister(uint32_t address) {
    if (uint32_t *field = channelField(address)) return *field;
    auto it = S().registers.find(address);
    return it == S().registers.end() ? 0 : it->second;
}

bool costless() { return S().perTransfer == 0 && S().perQuadword == 0; }

}  // namespace dmacstate

using namespace dmacstate;

namespace {

constexpr uint32_t CHANNELS_BASE = 0x10008000u, CHANNELS_SIZE = 0x5500u;
// D_CTRL, D_STAT, D_PCR, D_SQWC, D_RBSR, D_RBOR and D_STADR.
constexpr uint32_t CONTROL_SIZE = 0x70u;
constexpr uint32_t PROGRAM_BASE = 0x00100000u;  // the console's load address
// D_STAT: status bits are cleared by a 1, mask bits toggled by a 1.
constexpr uint32_t STAT_CLEARED = 0x0000E3FFu, STAT_TOGGLED = 0x63FF0000u;

int32_t channelOf(uint32_t chcrAddress) {
    for (int32_t c = 0; c < DMAC_CHANNELCOUNT; c++)
        if (DMAC_BLOCK[c] + DMAC_CHCR == chcrAddress) return c;
    return -1;
}

// A flagged address is an offset into the scratchpad: the flag and the
// scratchpad's own region bits (0x70000000) go; an offset that would run
// past the scratchpad's end is refused, never wrapped.
uint8_t *scratchpadBytes(uint32_t address, uint32_t size) {
    uint32_t offset = address & 0x0FFFFFFFu;
    if (offset > EEMAP_SCRATCHPAD_SIZE || size > EEMAP_SCRATCHPAD_SIZE - offset) return nullptr;
    return static_cast<uint8_t *>(EEMAP_scratchpad()) + offset;
}

// The program's own image lies below the mapped main memory; its pages are
// checked one by one, since its segments need not be contiguous.  The image
// stays mapped while the program runs, so the runs of pages found mapped are
// kept (apart, sorted and merged where they touch) and a block inside one of
// them is not checked again: lists in the static data and in the heap
// alternate without a new check each time.
struct Run {
    uint64_t from, to;  // [from, to): pages found mapped
};

bool inProgramImage(uint32_t address, uint32_t size) {
    uint64_t end = static_cast<uint64_t>(address) + size;
    if (address < PROGRAM_BASE || end > EEMAP_ramBase()) return false;
    static std::vector<Run> runs;
    auto after = std::upper_bound(runs.begin(), runs.end(), static_cast<uint64_t>(address),
                                  [](uint64_t a, const Run &r) { return a < r.from; });
    if (after != runs.begin() && end <= std::prev(after)->to) return true;
    static const uint32_t page = static_cast<uint32_t>(sysconf(_SC_PAGESIZE));
    unsigned char resident;
    const uint64_t first = address & ~static_cast<uint64_t>(page - 1);
    for (uint64_t p = first; p < end; p += page)
        if (mincore(EEMAP_ptr(static_cast<uint32_t>(p)), page, &resident) != 0) return false;
    const uint64_t last = (end + page - 1) & ~static_cast<uint64_t>(page - 1);
    Run merged{first, last};
    auto lo = std::lower_bound(runs.begin(), runs.end(), first, [](const Run &r, uint64_t a) { return r.to < a; });
    auto hi = lo;
    while (hi != runs.end() && hi->from <= last) {
        merged.from = std::min(merged.from, hi->from), merged.to = std::max(merged.to, hi->to);
        ++hi;
    }
    runs.insert(runs.erase(lo, hi), merged);
    return true;
}

int32_t copyScratchpad(int32_t channel, uint32_t madr, uint32_t sadr, uint32_t qwc) {
    if (qwc > EEMAP_SCRATCHPAD_SIZE / 16) return DMAC_DONE_REFUSED;
    uint32_t size = qwc * 16;
    if (size == 0) return DMAC_DONE_COPIED;
    uint8_t *memory = memoryBytes(madr, size);
    uint8_t *spr = scratchpadBytes(sadr, size);
    if (!memory || !spr) return DMAC_DONE_REFUSED;
    if (channel == DMAC_TOSPR) std::memmove(spr, memory, size);
    else std::memmove(memory, spr, size);
    return DMAC_DONE_COPIED;
}

// A transfer of the channels without a model of their own: it happens as a
// whole when it completes.
void complete(int32_t channel) {
    DMACTRANSFER t{channel, reg(channel, DMAC_CHCR), reg(channel, DMAC_MADR), reg(channel, DMAC_QWC) & 0xFFFFu,
                   reg(channel, DMAC_TADR), reg(channel, DMAC_SADR), DMAC_DONE_RECORDED};
    if (channel == DMAC_TOSPR || channel == DMAC_FROMSPR) {
        t.done = copyScratchpad(channel, t.madr, t.sadr, t.qwc);
    } else if (channel == DMAC_VIF0 && S().sink) {
        S().sink(channel, t.chcr, t.madr, t.qwc, t.tadr);
        t.done = DMAC_DONE_SINK;
    }
    logAppend(S().transfers, t);
    setReg(channel, DMAC_CHCR, t.chcr & ~DMAC_START);
    registerAt(DMAC_STAT) |= 1u << channel;
    KERNEL_raiseDmac(channel);
}

struct Pending {
    int32_t channel;
    uint32_t generation;
};

void completeLater(void *arg) {
    Pending *p = static_cast<Pending *>(arg);
    if (p->generation == S().generation) complete(p->channel);
    delete p;
}

void start(int32_t channel, uint32_t chcr) {
    if (graphicsChannel(channel)) return chainStart(channel, chcr);
    uint64_t cost = S().perTransfer + S().perQuadword * (reg(channel, DMAC_QWC) & 0xFFFFu);
    if (cost == 0) {
        complete(channel);
    } else {
        VCLOCK_schedule(VCLOCK_now() + cost, completeLater, new Pending{channel, S().generation});
    }
}

void writeRegister(uint32_t address, uint32_t value) {
    State &s = S();
    logAppend(s.writes, DMACWRITE{address, value});
    if (address == DMAC_STAT) {
        uint32_t &stat = registerAt(DMAC_STAT);
        stat = (stat & ~(value & STAT_CLEARED)) ^ (value & STAT_TOGGLED);
        return;
    }
    if (address == DMAC_ENABLER) return;  // read only
    if (address == DMAC_ENABLEW) {
        registerAt(DMAC_ENABLEW) = registerAt(DMAC_ENABLER) = value;
        if (!(value & DMAC_ENABLE_HOLD)) requestPass(VCLOCK_now());
        return;
    }
    registerAt(address) = value;
    int32_t channel = channelOf(address);
    if (channel < 0) return;
    if (value & DMAC_START) start(channel, value);
    else if (graphicsChannel(channel)) chainStop(channel);
}

}  // namespace

namespace dmacstate {

uint8_t *otherBytes(uint32_t address, uint32_t size) {
    if (address & DMAC_SPRFLAG) return scratchpadBytes(address, size);
    address = EEMAP_addr(EEMAP_cached(EEMAP_ptr(address)));
    if (!EEMAP_isMapped(address, size) && !inProgramImage(address, size)) return nullptr;
    return static_cast<uint8_t *>(EEMAP_ptr(address));
}

}  // namespace dmacstate

void DMAC_install() {
    if (S().installed) return;
    S().installed = true;
    KREG_addDevice(CHANNELS_BASE, CHANNELS_SIZE, readRegister, writeRegister);
    KREG_addDevice(DMAC_CTRL, CONTROL_SIZE, readRegister, writeRegister);
    KREG_addDevice(DMAC_ENABLER, 4, readRegister, writeRegister);
    KREG_addDevice(DMAC_ENABLEW, 4, readRegister, writeRegister);
}

void DMAC_reset() {
    State &s = S();
    s.registers.clear();
    s.stat = s.enabler = s.enablew = 0;
    s.writes.clear();
    s.transfers.clear();
    s.perTransfer = s.perQuadword = 0;
    s.channel1First = false;
    s.tagLimit = DMAC_TAGLIMIT;
    s.message.clear();
    s.sink = nullptr;
    s.generation++;
    for (Channel &c : s.channels) c = Channel{};
    s.passes.clear();
}

void DMAC_setcost(uint64_t perTransfer, uint64_t perQuadword) {
    S().perTransfer = perTransfer;
    S().perQuadword = perQuadword;
}
void DMAC_setdelay(uint64_t cycles) { DMAC_setcost(cycles, 0); }
void DMAC_setchannel1first(int32_t on) { S().channel1First = on != 0; }
void DMAC_settaglimit(uint32_t tags) { S().tagLimit = tags ? tags : DMAC_TAGLIMIT; }
void DMAC_setsink(DMACSINKFN sink) { S().sink = sink; }
void DMAC_wake() { requestPass(VCLOCK_now()); }

int32_t DMAC_error(int32_t channel) { return graphicsChannel(channel) && S().channels[channel].error ? 1 : 0; }
const char *DMAC_message() { return S().message.c_str(); }

int32_t DMAC_writecount() { return static_cast<int32_t>(S().writes.size()); }
DMACWRITE DMAC_write(int32_t index) {
    if (index < 0 || index >= DMAC_writecount()) return DMACWRITE{0, 0};
    return S().writes[static_cast<size_t>(index)];
}

int32_t DMAC_transfercount() { return static_cast<int32_t>(S().transfers.size()); }
DMACTRANSFER DMAC_transfer(int32_t index) {
    if (index < 0 || index >= DMAC_transfercount()) return DMACTRANSFER{-1, 0, 0, 0, 0, 0, 0};
    return S().transfers[static_cast<size_t>(index)];
}
