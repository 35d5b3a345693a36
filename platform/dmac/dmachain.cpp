// Channels 1 (VIF1) and 2 (GIF) of the DMA controller stand-in: normal
// transfers, the source-chain walker and the scheduler that runs both
// channels on the virtual clock.
#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "platform/dmac/dmacstate.h"
#include "platform/gs/gsbus.h"
#include "platform/kernel/kernel.h"

using namespace dmacstate;

namespace {

constexpr uint32_t QWC_MASK = 0xFFFFu;

struct Tag {
    uint32_t word;     // low word: QWC 0-15, ID 28-30, IRQ 31
    uint32_t address;  // ADDR (bits 32-62) with the scratchpad flag (63)
    uint32_t qwc() const { return word & QWC_MASK; }
    uint32_t id() const { return (word >> 28) & 7u; }
    bool irq() const { return (word >> 31) != 0; }
};

int32_t placeOf(int32_t channel, const Channel &c) {
    if (c.toMemory) return GSBUS_READBACK;
    return channel == DMAC_VIF1 ? GSBUS_VIF1 : GSBUS_GIF;
}

// The controller reads memory as the hardware does: a list may point between
// the allocator's blocks, whose headers a sanitizer build poisons.
// Tags lie on quadword boundaries, so their words are read whole.
__attribute__((no_sanitize("address"))) Tag readTagWords(const uint8_t *bytes) {
    typedef uint32_t Word __attribute__((may_alias));
    const Word *w = reinterpret_cast<const Word *>(bytes);
    return Tag{w[0], w[1]};
}

bool held(const State &s) { return (s.enablew & DMAC_ENABLE_HOLD) != 0; }  // D_ENABLEW's field (see channelField)

uint32_t aspOf(uint32_t chcr) { return (chcr & DMAC_CHCR_ASP) >> 4; }

// Stops the channel with the bus-error state and a message.
void fail(int32_t channel, const char *format, ...) __attribute__((format(printf, 2, 3)));
void fail(int32_t channel, const char *format, ...) {
    char text[200];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    State &s = S();
    char line[240];
    std::snprintf(line, sizeof line, "DMAC channel %d: %s", static_cast<int>(channel), text);
    s.message = line;
    std::fprintf(stderr, "%s\n", line);
    Channel &c = s.channels[channel];
    c.active = false;
    c.error = true;
    c.chcr &= ~DMAC_START;
    registerAt(DMAC_STAT) |= DMAC_STAT_BUSERROR;
}

void failBlock(int32_t channel, const Channel &c) {
    fail(channel, "block of %u quadwords at 0x%08x is outside memory", c.qwc & QWC_MASK, c.madr);
}

// The end of a run: STR clears, the channel's status bit is set and its
// line raised.
void finish(int32_t channel) {
    Channel &c = S().channels[channel];
    c.active = false;
    c.chcr &= ~DMAC_START;
    registerAt(DMAC_STAT) |= 1u << channel;
    KERNEL_raiseDmac(channel);
}

// The record of the block in progress; false (the channel stopped) when its
// bytes are not memory.
inline __attribute__((always_inline)) bool recordBlock(State &s, int32_t channel, Channel &c) {
    c.recorded = true;
    const uint32_t qwc = c.qwc & QWC_MASK;
    DMACTRANSFER t{channel, c.chcr, c.madr, qwc, c.tagAddress, 0, DMAC_DONE_RECORDED};
    c.blockBytes = qwc ? memoryBytes(c.madr, qwc * 16) : nullptr;
    c.blockMadr = c.madr, c.blockQwc = qwc;
    bool inMemory = qwc == 0 || c.blockBytes != nullptr;
    if (!inMemory) {
        t.done = DMAC_DONE_REFUSED;
    } else if (qwc > 0 && c.toMemory) {
        if (GSBUS_attached(GSBUS_READBACK)) t.done = DMAC_DONE_COPIED;
    } else if (qwc > 0 && (GSBUS_attached(placeOf(channel, c)) || s.sink)) {
        t.done = DMAC_DONE_SINK;
    }
    logAppend(s.transfers, t);
    if (!inMemory) failBlock(channel, c);
    return inMemory;
}

// Moves what is left of the block in progress; returns the quadwords moved
// and sets blockDone when nothing is left.  A read-back source that gives
// fewer than asked ends the block, QWC keeping the shortfall.  Checked again
// here: the program may have rewritten MADR or QWC during a stall.
uint32_t moveBlock(const State &s, int32_t channel, Channel &c) {
    const uint32_t qwc = c.qwc & QWC_MASK;
    uint32_t moved = 0;
    if (qwc > 0) {
        uint8_t *bytes = c.blockBytes && c.madr == c.blockMadr && qwc == c.blockQwc ? c.blockBytes
                                                                                    : memoryBytes(c.madr, qwc * 16);
        if (!bytes) {
            failBlock(channel, c);
            return 0;
        }
        if (c.toMemory) {
            moved = GSBUS_give(bytes, qwc);
        } else {
            moved = GSBUS_take(placeOf(channel, c), bytes, c.madr, qwc);
            if (moved > 0 && s.sink) s.sink(channel, c.chcr, c.madr, moved, c.tagAddress);
        }
    }
    c.madr += moved * 16;
    c.qwc = qwc - moved;
    c.blockDone = c.qwc == 0 || c.toMemory;
    return moved;
}

// Reads the tag at TADR and makes its data the block in progress; false
// (the channel stopped) on a bad tag.
bool readTag(State &s, int32_t channel, Channel &c) {
    if (++c.tags > s.tagLimit) {
        fail(channel, "chain read %u tags without reaching an END tag (stopped at 0x%08x)", s.tagLimit, c.tadr);
        return false;
    }
    const uint32_t at = c.tadr;
    const uint8_t *bytes = (at & 15u) ? nullptr : memoryBytes(at, 16);
    if (!bytes) {
        fail(channel, "tag at 0x%08x is %s", at, (at & 15u) ? "not on a quadword boundary" : "outside memory");
        return false;
    }
    const Tag tag = readTagWords(bytes);
    const uint32_t next = at + 16;                       // the quadword after the tag
    const uint32_t after = next + tag.qwc() * 16;        // after the data that follows it
    uint32_t asp = aspOf(c.chcr);
    uint32_t madr = next, tadr = after;
    bool last = false;
    switch (tag.id()) {
    case DMAC_TAG_REFE: madr = tag.address, tadr = next, last = true; break;
    case DMAC_TAG_CNT: break;
    case DMAC_TAG_NEXT: tadr = tag.address; break;
    case DMAC_TAG_REF:
    case DMAC_TAG_REFS: madr = tag.address, tadr = next; break;
    case DMAC_TAG_CALL:
        if (asp >= 2) {
            fail(channel, "CALL tag at 0x%08x with the return stack full", at);
            return false;
        }
        c.asr[asp++] = after;
        tadr = tag.address;
        break;
    case DMAC_TAG_RET:
        if (asp > 0) tadr = c.asr[--asp];
        else last = true;  // nothing to return to: the chain ends
        break;
    default: last = true; break;  // END
    }
    if (tag.irq() && (c.chcr & DMAC_CHCR_TIE)) last = true;
    c.chcr = (c.chcr & ~(DMAC_CHCR_TAG | DMAC_CHCR_ASP)) | (tag.word & DMAC_CHCR_TAG) | (asp << 4);
    c.madr = madr;
    c.qwc = tag.qwc();
    c.tadr = tadr;
    c.tagAddress = at;
    c.lastBlock = last;
    c.blockDone = false;
    return recordBlock(s, channel, c);
}

// Runs a channel up to its next stop: the end of its run, an error, a
// stall of its unit, a hold, or a step not yet due (costed transfers).
void runChannel(int32_t channel, uint64_t now) {
    State &s = S();
    Channel &c = s.channels[channel];
    s.running++;
    while (c.active && !held(s)) {
        if (c.readyAt > now) {
            requestPass(c.readyAt);
            break;
        }
        if (c.blockDone && (!c.chain || c.lastBlock)) {
            finish(channel);
            break;
        }
        if (!c.toMemory && GSBUS_stalled(placeOf(channel, c))) break;  // the unit wakes the bus
        uint64_t quadwords = 0;
        if (c.blockDone) {
            if (!readTag(s, channel, c)) break;
            quadwords = 1;
        } else if (!c.recorded && !recordBlock(s, channel, c)) {
            break;
        }
        quadwords += moveBlock(s, channel, c);
        if (!c.active) break;
        if (!c.atOnce) c.readyAt = s.perQuadword ? now + s.perQuadword * quadwords : now;
        if (!c.blockDone) break;  // the unit stalled part-way
    }
    s.running--;
}

void pass(void *arg) {
    State &s = S();
    if (static_cast<uint32_t>(reinterpret_cast<uintptr_t>(arg)) != s.generation) return;
    if (!s.passes.empty()) s.passes.erase(std::min_element(s.passes.begin(), s.passes.end()));
    const uint64_t now = VCLOCK_now();
    const int32_t first = s.channel1First ? DMAC_VIF1 : DMAC_GIF;
    runChannel(first, now);
    runChannel(first == DMAC_VIF1 ? DMAC_GIF : DMAC_VIF1, now);
}

}  // namespace

namespace dmacstate {

void requestPass(uint64_t due) {
    State &s = S();
    for (uint64_t d : s.passes)
        if (d <= due) return;  // that pass comes first and asks again if need be
    s.passes.push_back(due);
    VCLOCK_schedule(due, pass, reinterpret_cast<void *>(static_cast<uintptr_t>(s.generation)));
}

void chainStart(int32_t channel, uint32_t chcr) {
    State &s = S();
    Channel &c = s.channels[channel];
    const uint32_t mode = (chcr & DMAC_CHCR_MOD) >> 2;
    c.active = true;
    c.error = false;
    c.tags = 0;
    // Channel 1 towards memory is a normal transfer whatever the mode bits
    // say: the in-frame read-back starts it with the chain bit set.
    c.toMemory = channel == DMAC_VIF1 && !(chcr & DMAC_CHCR_DIR);
    c.chain = !c.toMemory && mode == 1;
    if (!c.toMemory && mode > 1) {
        fail(channel, "transfer mode %u is not modelled on this channel", mode);
        return;
    }
    // A chain started with quadwords left moves them before its next tag.
    c.qwc &= QWC_MASK;
    c.blockDone = c.chain && c.qwc == 0;
    c.recorded = false;
    c.lastBlock = false;
    c.tagAddress = c.tadr;
    const uint64_t now = VCLOCK_now();
    // Normal transfers run inside the write when they cost nothing or when
    // nothing could wait for them (interrupt context); chains always wait
    // for the scheduler.
    c.atOnce = !c.chain && (costless() || KERNEL_inInterrupt());
    c.readyAt = c.atOnce ? now : now + s.perTransfer;
    if (c.atOnce && s.running == 0) runChannel(channel, now);
    else requestPass(c.readyAt);
}

void chainStop(int32_t channel) { S().channels[channel].active = false; }

}  // namespace dmacstate
