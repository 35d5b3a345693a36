// Kernel stand-in: interrupt handler chains, the interrupt mask, the data
// cache and the cycle counter.
#include <atomic>

#include "platform/kernel/kstate.h"

using namespace kstate;

namespace {

// Set before the program's threads start (a device's static set-up), read
// with the state locked.
std::atomic<INTCWATCHFN> watcher;

// Callers run this after changing the chain and with the state still locked, so the watcher gets
// the new handler count. DMAC changes are not reported.
void watched(bool dmac, int32_t n, const Line &line) {
    const INTCWATCHFN fn = watcher.load(std::memory_order_acquire);
    if (!dmac && fn) fn(n, static_cast<int32_t>(line.chain.size()));
}

Line *findLine(bool dmac, int32_t n) {
    State &s = S();
    if (dmac) return n >= 0 && n < DMAC_CHANNELS ? &s.dmac[n] : nullptr;
    return n >= 0 && n < INTC_LINES ? &s.intc[n] : nullptr;
}

int32_t addHandler(bool dmac, int32_t n, INTCHANDLER handler, int32_t next) {
    Call c;
    Line *line = findLine(dmac, n);
    if (!line || !handler) return -1;
    State &s = S();
    // INTC and DMAC lines draw ids from this one sequence.
    if (++s.handlerSeq <= 0) s.handlerSeq = 1;
    Handler h{s.handlerSeq, handler};
    // With chain [A], adding B with next 0 gives [B, A], so B can return non-zero and keep A from
    // running.
    if (next == 0)
        line->chain.insert(line->chain.begin(), h);
    else
        line->chain.push_back(h);
    watched(dmac, n, *line);
    return h.id;
}

// Searches just the named line, so an id from another line gives -1. A chain already being
// delivered runs from a copy, so a handler removed during it can still run once more.
int32_t removeHandler(bool dmac, int32_t n, int32_t handlerId) {
    Call c;
    Line *line = findLine(dmac, n);
    if (!line) return -1;
    for (size_t i = 0; i < line->chain.size(); i++) {
        if (line->chain[i].id == handlerId) {
            line->chain.erase(line->chain.begin() + static_cast<std::ptrdiff_t>(i));
            watched(dmac, n, *line);
            return 0;
        }
    }
    return -1;
}

int32_t setEnabled(bool dmac, int32_t n, bool enabled) {
    Call c;
    if (!findLine(dmac, n)) return -1;
    State &s = S();
    const uint32_t bit = dmac ? dmacBit(n) : intcBit(n);
    // Compared before the mask is written, since the result tells whether this call changed it.
    bool changed = ((s.lineEnabled & bit) != 0) != enabled;
    // Pending bits are left alone: a line raised while disabled stays pending, and leaving this
    // call after enabling it can deliver it.
    if (enabled)
        s.lineEnabled |= bit;
    else
        s.lineEnabled &= ~bit;
    return changed ? 1 : 0;
}

}  // namespace

// A bad line gives 0, the same as an empty chain.
int32_t KERNEL_intcHandlers(int32_t cause) {
    Guard g;
    const Line *line = findLine(false, cause);
    return line ? static_cast<int32_t>(line->chain.size()) : 0;
}

// Takes no kernel lock, so it works before the kernel starts. The release store pairs with the
// acquire load in watched. Handlers already on a chain are not reported here.
void KERNEL_watchIntc(INTCWATCHFN fn) { watcher.store(fn, std::memory_order_release); }

int32_t AddIntcHandler(int32_t cause, INTCHANDLER handler, int32_t next) { return addHandler(false, cause, handler, next); }
int32_t RemoveIntcHandler(int32_t cause, int32_t handlerId) { return removeHandler(false, cause, handlerId); }
int32_t EnableIntc(int32_t cause) { return setEnabled(false, cause, true); }
int32_t DisableIntc(int32_t cause) { return setEnabled(false, cause, false); }
int32_t AddDmacHandler(int32_t channel, INTCHANDLER handler, int32_t next) { return addHandler(true, channel, handler, next); }
int32_t RemoveDmacHandler(int32_t channel, int32_t handlerId) { return removeHandler(true, channel, handlerId); }
int32_t EnableDmac(int32_t channel) { return setEnabled(true, channel, true); }
int32_t DisableDmac(int32_t channel) { return setEnabled(true, channel, false); }

int32_t DIntr() {
    Guard g;
    State &s = S();
    // Lets sections nest: a caller that gets 0 was already masked and can leave EIntr to the outer
    // section.
    int32_t was = s.intrEnabled ? 1 : 0;
    s.intrEnabled = false;
    return was;
}

int32_t EIntr() {
    Call c;  // leaving the call delivers what came due while masked
    State &s = S();
    int32_t was = s.intrEnabled ? 1 : 0;
    s.intrEnabled = true;
    return was;
}

void FlushCache(int32_t) {}
void iFlushCache(int32_t) {}

uint32_t CpuGetCycleCount() {
    Guard g;
    const State &s = S();
    // The cast keeps the low 32 bits, which wrap about every 14.6 seconds, so intervals need
    // unsigned subtraction. The clock is not synced here, so reading it does not move time.
    return static_cast<uint32_t>(s.mode == VCLOCK_HOST ? s.lastWait : s.now);
}
