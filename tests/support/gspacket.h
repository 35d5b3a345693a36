// Test support: assembles DMA chains, VIF code streams, GIF tags and A+D
// register writes in console memory, as the graphics library lays them out,
// for the tests of the graphics stand-ins and of the graphics library.
//
// The buffer is 16-byte aligned and comes from memory class 0 (the test
// sets it up with TESTRAM_init), so every address in a tag is a console
// address the DMA controller can reach.  Words are written in stream order;
// the quadword builders (tags, GIF tags, A+D writes, raw quadwords) first
// fill the current quadword with zero words (VIF NOPs).  Writing past the
// capacity stops the test program with a message.
#pragma once
#include <cstdint>
#include <initializer_list>

// VIF codes (command in bits 24-30, interrupt bit 31).
constexpr uint32_t GSPACKET_NOP = 0x00000000u;
constexpr uint32_t GSPACKET_MARK = 0x07000000u;    // | the mark
constexpr uint32_t GSPACKET_FLUSHE = 0x10000000u;
constexpr uint32_t GSPACKET_FLUSH = 0x11000000u;
constexpr uint32_t GSPACKET_FLUSHA = 0x13000000u;
constexpr uint32_t GSPACKET_IRQ = 0x80000000u;     // | any code
// UNPACK formats (vn << 2 | vl) and flags.
constexpr uint32_t GSPACKET_V4_32 = 0xC, GSPACKET_V4_16 = 0xD, GSPACKET_V4_8 = 0xE, GSPACKET_V3_32 = 0x8,
                   GSPACKET_V2_32 = 0x4, GSPACKET_V1_32 = 0x0;
constexpr uint32_t GSPACKET_USN = 0x4000u, GSPACKET_FLG = 0x8000u, GSPACKET_MASKED = 0x10000000u;
// GIF PACKED register descriptors.
constexpr uint32_t GSPACKET_AD = 0xE;

class GsPacket {
public:
    explicit GsPacket(uint32_t quadwords = 256);
    ~GsPacket();
    GsPacket(const GsPacket &) = delete;
    GsPacket &operator=(const GsPacket &) = delete;

    // Console address of quadword qw, and of the next free quadword.
    uint32_t at(uint32_t qw) const { return base_ + qw * 16; }
    uint32_t here() const { return at(size()); }
    // Quadwords used (a part-written quadword counts).
    uint32_t size() const { return (words_ + 3) / 4; }
    uint32_t *words() const { return data_; }

    // DMA tags: one quadword each, the upper half 0; each returns the tag's
    // quadword index for close() and setaddr().
    uint32_t tag(uint32_t id, uint32_t qwc, uint32_t addr, bool irq);
    uint32_t cnt(uint32_t qwc = 0, bool irq = false) { return tag(1, qwc, 0, irq); }
    uint32_t next(uint32_t addr, uint32_t qwc = 0, bool irq = false) { return tag(2, qwc, addr, irq); }
    uint32_t ref(uint32_t addr, uint32_t qwc, bool irq = false) { return tag(3, qwc, addr, irq); }
    uint32_t refs(uint32_t addr, uint32_t qwc, bool irq = false) { return tag(4, qwc, addr, irq); }
    uint32_t refe(uint32_t addr, uint32_t qwc, bool irq = false) { return tag(0, qwc, addr, irq); }
    uint32_t call(uint32_t addr, uint32_t qwc = 0, bool irq = false) { return tag(5, qwc, addr, irq); }
    uint32_t ret(uint32_t qwc = 0, bool irq = false) { return tag(6, qwc, 0, irq); }
    uint32_t end(uint32_t qwc = 0, bool irq = false) { return tag(7, qwc, 0, irq); }
    // Sets a tag's QWC to the quadwords written after it so far.
    void close(uint32_t tagIndex);
    // Sets a tag's address (a NEXT or CALL to a place built later).
    void setaddr(uint32_t tagIndex, uint32_t addr);

    // One 32-bit word of a VIF stream: a code or a data word.
    void vif(uint32_t word);
    // NOPs up to the last word of a quadword, then DIRECT qwc: the qwc
    // quadwords that follow go to the GIF.
    void direct(uint32_t qwc);
    // UNPACK of num elements of a format to VU address addr.
    void unpack(uint32_t format, uint32_t num, uint32_t addr, uint32_t flags = 0);
    // A GIF tag in PACKED mode: NLOOP, EOP and the register descriptors.
    void gifPacked(uint32_t nloop, std::initializer_list<uint32_t> regs, bool eop = true);
    // An A+D register write.
    void ad(uint32_t reg, uint64_t value);
    void quad(uint64_t lo, uint64_t hi);

private:
    void word(uint32_t w);
    void align();
    uint32_t *data_ = nullptr;
    uint32_t base_ = 0, capacity_ = 0, words_ = 0;
};
