// The DMA controller stand-in's state, shared by its sources: dmac.cpp (the
// registers, the plain channels and the records) and dmachain.cpp (channels
// 1 and 2: normal transfers, the chain walker and the scheduler).
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/dmac/dmac.h"
#include "platform/memory/eemap.h"

namespace dmacstate {

// Channels 1 and 2: their registers and what they keep beyond them.
struct Channel {
    uint32_t chcr = 0, madr = 0, qwc = 0, tadr = 0, asr[2] = {0, 0};
    bool active = false;     // started and not yet stopped
    bool chain = false;      // walking tags (else one normal block)
    bool toMemory = false;   // channel 1 reading towards memory
    bool blockDone = true;   // the block in progress has been moved
    bool recorded = false;   // the block in progress has its record
    bool lastBlock = false;  // the block in progress ends the run
    bool error = false;      // the last run stopped with an error
    bool atOnce = false;     // a normal transfer that costs no time
    uint32_t tags = 0;       // tags read since the kick
    uint32_t tagAddress = 0; // tag of the block in progress
    // The host bytes its record found for the block at blockMadr of
    // blockQwc quadwords (moving it finds them again if either changed).
    uint8_t *blockBytes = nullptr;
    uint32_t blockMadr = 0, blockQwc = 0;
    uint64_t readyAt = 0;    // virtual time of the next step
};

struct State {
    bool installed = false;
    std::map<uint32_t, uint32_t> registers;
    // D_STAT and the enable pair, read at every step of a chain, kept
    // beside the store instead of in it.
    uint32_t stat = 0, enabler = 0, enablew = 0;
    std::vector<DMACWRITE> writes;
    std::vector<DMACTRANSFER> transfers;
    uint64_t perTransfer = 0, perQuadword = 0;
    bool channel1First = false;
    uint32_t tagLimit = DMAC_TAGLIMIT;
    std::string message;
    DMACSINKFN sink = nullptr;
    uint32_t generation = 0;  // a reset drops the work still scheduled
    Channel channels[3];      // [1] and [2] are used
    std::vector<uint64_t> passes;  // due times of the scheduler passes pending
    int32_t running = 0;      // > 0 while a channel steps (no nested runs)
};

State &S();

inline bool graphicsChannel(int32_t channel) { return channel == DMAC_VIF1 || channel == DMAC_GIF; }
// The register at an address: a field of channels 1 and 2, else the store.
uint32_t &registerAt(uint32_t address);
uint32_t readRegister(uint32_t address);
inline uint32_t reg(int32_t channel, uint32_t offset) { return readRegister(DMAC_BLOCK[channel] + offset); }
inline void setReg(int32_t channel, uint32_t offset, uint32_t value) {
    registerAt(DMAC_BLOCK[channel] + offset) = value;
}
// Appends to a log, dropping its older half when it is full, so that a long
// run keeps the recent entries in bounded memory.
template <typename T> void logAppend(std::vector<T> &log, const T &entry) {
    constexpr size_t LIMIT = 1u << 16;
    if (log.size() >= LIMIT) log.erase(log.begin(), log.begin() + LIMIT / 2);
    log.push_back(entry);
}

// The host bytes of [address, address + size) of a transfer, or null when
// the range is not memory (see dmac.h).  The heap's plain addresses, where
// nearly every list and block lies, are memory as they are; the other
// views and areas are looked at out of line.
uint8_t *otherBytes(uint32_t address, uint32_t size);
inline uint8_t *memoryBytes(uint32_t address, uint32_t size) {
    if (address >= EEMAP_ramBase() && static_cast<uint64_t>(address) + size <= EEMAP_ramEnd())
        return static_cast<uint8_t *>(EEMAP_ptr(address));
    return otherBytes(address, size);
}
bool costless();

// Channels 1 and 2 (dmachain.cpp).
void chainStart(int32_t channel, uint32_t chcr);
void chainStop(int32_t channel);
void requestPass(uint64_t due);

}  // namespace dmacstate
