/*
 * Builds a packet in one fixed buffer, with words_ as the only write position. Appended data goes
 * through word(), which checks the capacity. Tags return their quadword index, so close() and
 * setaddr() can patch them once the later contents are known.
 */
#include "tests/support/gspacket.h"

#include <cstdio>
#include <cstdlib>

#include "core/mem.h"
#include "platform/memory/eemap.h"

GsPacket::GsPacket(uint32_t quadwords) : capacity_(quadwords * 4) {
    data_ = static_cast<uint32_t *>(MEM_allocalign("GsPacket", static_cast<int32_t>(quadwords * 16), 16, 0, 0));
    if (!data_) {
        std::fprintf(stderr, "GsPacket: no memory for %u quadwords (TESTRAM_init first)\n", quadwords);
        std::abort();
    }
    base_ = EEMAP_addr(data_);
}

GsPacket::~GsPacket() { MEM_free(data_); }

void GsPacket::word(uint32_t w) {
    if (words_ >= capacity_) {
        std::fprintf(stderr, "GsPacket: more than %u quadwords\n", capacity_ / 4);
        std::abort();
    }
    data_[words_++] = w;
}

void GsPacket::align() {
    while (words_ % 4) word(0);
}

void GsPacket::quad(uint64_t lo, uint64_t hi) {
    align();
    word(static_cast<uint32_t>(lo));
    word(static_cast<uint32_t>(lo >> 32));
    word(static_cast<uint32_t>(hi));
    word(static_cast<uint32_t>(hi >> 32));
}

uint32_t GsPacket::tag(uint32_t id, uint32_t qwc, uint32_t addr, bool irq) {
    align();
    const uint32_t index = size();
    // A CNT tag with QWC 2 gives 0x10000002 in the first word; the address fills the second.
    uint64_t lo = (qwc & 0xFFFFu) | (id & 7u) << 28 | (irq ? 1u : 0u) << 31 | static_cast<uint64_t>(addr) << 32;
    quad(lo, 0);
    return index;
}

void GsPacket::close(uint32_t tagIndex) {
    uint32_t &w = data_[tagIndex * 4];
    // With a tag at index 0 and five words after it, size() is 3 and QWC becomes 2.
    w = (w & ~0xFFFFu) | ((size() - tagIndex - 1) & 0xFFFFu);
}

void GsPacket::setaddr(uint32_t tagIndex, uint32_t addr) { data_[tagIndex * 4 + 1] = addr; }

void GsPacket::vif(uint32_t w) { word(w); }

// DIRECT must end its quadword so that its data starts on the next boundary; at a boundary, three
// NOPs come first.
void GsPacket::direct(uint32_t qwc) {
    while (words_ % 4 != 3) word(GSPACKET_NOP);
    word(0x50000000u | (qwc & 0xFFFFu));
}

void GsPacket::unpack(uint32_t format, uint32_t num, uint32_t addr, uint32_t flags) {
    // num keeps eight bits, so 256 is stored as 0, which the VIF takes as 256.
    word(0x60000000u | (flags & GSPACKET_MASKED) | (format & 0xFu) << 24 | (num & 0xFFu) << 16 |
         (flags & (GSPACKET_USN | GSPACKET_FLG)) | (addr & 0x3FFu));
}

void GsPacket::gifPacked(uint32_t nloop, std::initializer_list<uint32_t> regs, bool eop) {
    uint64_t descriptors = 0;
    uint32_t n = 0;
    // The first register takes the lowest four bits: {1, 5} gives 0x51.
    for (uint32_t r : regs) descriptors |= static_cast<uint64_t>(r & 0xFu) << (4 * n++);
    uint64_t lo = (nloop & 0x7FFFu) | (eop ? 1u : 0u) << 15 | static_cast<uint64_t>(n & 0xFu) << 60;
    quad(lo, descriptors);
}

void GsPacket::ad(uint32_t reg, uint64_t value) { quad(value, reg & 0xFFu); }
