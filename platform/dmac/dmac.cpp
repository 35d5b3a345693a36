#include "platform/dmac/dmac.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <vector>

#include "platform/kernel/kernel.h"
#include "platform/memory/eemap.h"

namespace {

constexpr uint32_t CHANNELS_BASE = 0x10008000u, CHANNELS_SIZE = 0x5500u;
constexpr uint32_t CONTROL_SIZE = 0x30u;
constexpr uint32_t PROGRAM_BASE = 0x00100000u;  // the console's load address

struct State {
    bool installed = false;
    std::map<uint32_t, uint32_t> registers;
    std::vector<DMACWRITE> writes;
    std::vector<DMACTRANSFER> transfers;
    uint64_t delay = 0;
    DMACSINKFN sink = nullptr;
    uint32_t generation = 0;  // a reset drops the completions still scheduled
};

State &S() {
    static State s;
    return s;
}

uint32_t reg(int32_t channel, uint32_t offset) {
    auto it = S().registers.find(DMAC_BLOCK[channel] + offset);
    return it == S().registers.end() ? 0 : it->second;
}

int32_t channelOf(uint32_t chcrAddress) {
    for (int32_t c = 0; c < DMAC_CHANNELCOUNT; c++)
        if (DMAC_BLOCK[c] + DMAC_CHCR == chcrAddress) return c;
    return -1;
}

// The host bytes of a memory address of a transfer, or null when the range
// is not memory.  A flagged address is an offset into the scratchpad.
uint8_t *scratchpadBytes(uint32_t address, uint32_t size) {
    uint32_t offset = address & (EEMAP_SCRATCHPAD_SIZE - 1);
    if (size > EEMAP_SCRATCHPAD_SIZE - offset) return nullptr;
    return static_cast<uint8_t *>(EEMAP_scratchpad()) + offset;
}

// The program's own image lies below the mapped main memory; its pages are
// checked one by one, since its segments need not be contiguous.
bool inProgramImage(uint32_t address, uint32_t size) {
    uint64_t end = static_cast<uint64_t>(address) + size;
    if (address < PROGRAM_BASE || end > EEMAP_ramBase()) return false;
    const uint32_t page = static_cast<uint32_t>(sysconf(_SC_PAGESIZE));
    unsigned char resident;
    for (uint64_t p = address & ~(page - 1); p < end; p += page)
        if (mincore(EEMAP_ptr(static_cast<uint32_t>(p)), page, &resident) != 0) return false;
    return true;
}

uint8_t *memoryBytes(uint32_t address, uint32_t size) {
    if (address & DMAC_SPRFLAG) return scratchpadBytes(address, size);
    if (!EEMAP_isMapped(address, size) && !inProgramImage(address, size)) return nullptr;
    return static_cast<uint8_t *>(EEMAP_ptr(address));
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

void complete(int32_t channel) {
    DMACTRANSFER t{channel, reg(channel, DMAC_CHCR), reg(channel, DMAC_MADR), reg(channel, DMAC_QWC) & 0xFFFFu,
                   reg(channel, DMAC_TADR), reg(channel, DMAC_SADR), DMAC_DONE_RECORDED};
    if (channel == DMAC_TOSPR || channel == DMAC_FROMSPR) {
        t.done = copyScratchpad(channel, t.madr, t.sadr, t.qwc);
    } else if ((channel == DMAC_VIF0 || channel == DMAC_VIF1 || channel == DMAC_GIF) && S().sink) {
        S().sink(channel, t.chcr, t.madr, t.qwc, t.tadr);
        t.done = DMAC_DONE_SINK;
    }
    S().transfers.push_back(t);
    S().registers[DMAC_BLOCK[channel] + DMAC_CHCR] = t.chcr & ~DMAC_START;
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

uint32_t readRegister(uint32_t address) {
    auto it = S().registers.find(address);
    return it == S().registers.end() ? 0 : it->second;
}

void writeRegister(uint32_t address, uint32_t value) {
    S().writes.push_back({address, value});
    S().registers[address] = value;
    int32_t channel = channelOf(address);
    if (channel < 0 || !(value & DMAC_START)) return;
    if (S().delay == 0) {
        complete(channel);
    } else {
        VCLOCK_schedule(VCLOCK_now() + S().delay, completeLater, new Pending{channel, S().generation});
    }
}

}  // namespace

void DMAC_install() {
    if (S().installed) return;
    S().installed = true;
    KREG_addDevice(CHANNELS_BASE, CHANNELS_SIZE, readRegister, writeRegister);
    KREG_addDevice(DMAC_CTRL, CONTROL_SIZE, readRegister, writeRegister);
}

void DMAC_reset() {
    State &s = S();
    s.registers.clear();
    s.writes.clear();
    s.transfers.clear();
    s.delay = 0;
    s.sink = nullptr;
    s.generation++;
}

void DMAC_setdelay(uint64_t cycles) { S().delay = cycles; }
void DMAC_setsink(DMACSINKFN sink) { S().sink = sink; }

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
