#include "platform/gs/gsfront.h"

#include <linux/futex.h>
#include <pthread.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/gs/gsbands.h"
#include "platform/gs/gsspin.h"

namespace {

// The queue: a ring of entries, each a 16-byte header (kind, path,
// quadwords) and its data, every entry on a 16-byte boundary.  An entry
// that would run past the ring's end is put at its start, a SKIP header
// taking the rest.
constexpr uint32_t RING = 1u << 20;  // bytes, a power of two
constexpr uint32_t HEADER = 16;
constexpr uint32_t DATA = 1, SKIP = 2;
static_assert(HEADER + GSFRONT_MOSTQ * 16 <= RING / 4);

// What is shared between the calling side and the front thread, and why
// each ordering holds:
// - `head` counts the bytes of entries posted, `tail` those consumed, both
//   only growing (modulo 2^32).  The calling side alone writes an entry's
//   bytes and then `head` (release); a consumer reads `head` (acquire)
//   before the entry, so it sees the whole entry.
// - Consuming is a role, held under `consuming`: the front thread takes it
//   for one entry at a time, and the calling side takes it in GSFRONT_sync
//   (and when the ring is full) to consume what is left itself once the
//   front thread has made no progress for a while, so that a front thread
//   the host does not run holds nothing up for long.  Whoever holds the lock consumes the entry at `tail` completely
//   (every register write, transfer, batch submission to the bands) and
//   moves `tail` on; the lock orders one holder's work on the GS's state
//   before the next holder's, so entries are consumed in their order, one
//   at a time, whichever thread consumes them.
// - After GSFRONT_sync the queue is empty, and the GS's state is the
//   caller's alone until it posts again: a front thread that takes the
//   lock meanwhile finds `tail` at `head` and touches nothing.  The post
//   (release) hands the state back with everything the caller did to it in
//   the meantime (register writes in place, resets, reads), which the next
//   consumer sees through its acquire of `head`.  So the state is never
//   touched by two threads at once and needs no lock of its own.
// - Sleeping: a front thread that found nothing to do for a while sets
//   `frontAsleep`, reads `head` again and sleeps on it (the futex sleeps only
//   while `head` still holds what it read); the caller writes `head`, then
//   reads `frontAsleep` and wakes it.  Both pairs are sequentially
//   consistent, so either the front thread sees the new `head` or the
//   caller sees it asleep.
// - The spins before sleeping are measured on the host clock; they decide
//   only which thread consumes an entry and when a thread sleeps, never what
//   is consumed or in what order.
struct Front {
    alignas(64) std::atomic<uint32_t> head{0};
    std::atomic<int32_t> frontAsleep{0};
    alignas(64) std::atomic<uint32_t> tail{0};
    std::mutex consuming;
    alignas(64) uint8_t *ring = nullptr;
    uint32_t copied = 0;  // bytes of the entry being copied (and of a SKIP before it), not yet posted
    uint64_t posted = 0, waits = 0;
};

Front *front = nullptr;  // made with the thread, when data is first queued; never destroyed
int32_t threaded = -1;   // -1: not decided yet (read from the environment)
bool forked = false;     // a child of fork: the front thread stayed in the parent
uint32_t (*consumer)(int32_t, const void *, uint32_t) = nullptr;
// The calling thread holds the consuming role (the front thread always,
// the calling side while it consumes in GSFRONT_sync), or draws bands for
// its holder: syncing there does nothing.
thread_local bool onFront = false;
std::atomic<bool> paused{false};  // GSFRONT_setpaused

bool decided() {
    if (threaded < 0) {
        const char *env = std::getenv("QURO_GS_FRONT");
        threaded = env && std::strcmp(env, "0") == 0 ? 0 : 1;
    }
    return threaded != 0;
}

long futex(std::atomic<uint32_t> &word, int32_t op, uint32_t value) {
    return syscall(SYS_futex, reinterpret_cast<uint32_t *>(&word), op, value, nullptr, nullptr, 0);
}

constexpr std::chrono::microseconds FRONT_SPIN{300};
constexpr std::chrono::microseconds CALLER_SPIN{30};

// With the consuming role held: consumes the entry at `tail`, if any.
bool consumeOne(Front &f) {
    const uint32_t t = f.tail.load(std::memory_order_relaxed);
    if (t == f.head.load(std::memory_order_acquire)) return false;
    const uint8_t *e = f.ring + (t & (RING - 1));
    uint32_t word[3];
    std::memcpy(word, e, sizeof word);
    if (word[0] == SKIP) {
        f.tail.store(t + RING - (t & (RING - 1)), std::memory_order_release);
    } else {
        consumer(static_cast<int32_t>(word[1]), e + HEADER, word[2]);
        f.tail.store(t + HEADER + word[2] * 16, std::memory_order_release);
    }
    return true;
}

// The calling side takes the role (waiting for the entry the front thread
// is on, if any) and consumes entries until done() says so.
template <class Done>
void consumeHere(Front &f, Done done) {
    // Never asleep: on a busy host a thread woken from a lock may wait long
    // for a core, far longer than the entry the front thread is on.
    while (!GSSPIN_for<64>(CALLER_SPIN, [&] { return f.consuming.try_lock(); })) sched_yield();
    std::lock_guard<std::mutex> held(f.consuming, std::adopt_lock);
    onFront = true;
    while (!done() && consumeOne(f)) {
    }
    onFront = false;
}

// The calling side waits for ready() while the front thread moves `tail`
// on, and takes the role over (consumeHere) once `tail` has stood still
// for STALL: a front thread at work keeps the GS's state in its own
// caches, and taking turns with it entry by entry would move it back and
// forth; one the host does not run holds nothing up for long.
constexpr std::chrono::microseconds STALL{200};
template <class Ready>
void awaitFront(Front &f, Ready ready) {
    uint32_t seen = f.tail.load(std::memory_order_acquire);
    for (;;) {
        if (GSSPIN_for<64>(STALL, [&] { return ready() || f.tail.load(std::memory_order_acquire) != seen; })) {
            if (ready()) return;
            seen = f.tail.load(std::memory_order_acquire);
            continue;
        }
        return consumeHere(f, ready);
    }
}

void run(Front *f) {
    onFront = true;
    for (;;) {
        const uint32_t t = f->tail.load(std::memory_order_acquire);
        auto work = [&] { return f->head.load(std::memory_order_acquire) != t && !paused.load(std::memory_order_relaxed); };
        if (!work()) {
            if (!GSSPIN_for<64>(FRONT_SPIN, work)) {
                // Asleep until the next post (paused, with entries left: a
                // sync consumes them, or the next post wakes it).
                const uint32_t h = f->head.load(std::memory_order_seq_cst);
                f->frontAsleep.store(1, std::memory_order_seq_cst);
                if (f->head.load(std::memory_order_seq_cst) == h && !work()) futex(f->head, FUTEX_WAIT_PRIVATE, h);
                f->frontAsleep.store(0, std::memory_order_relaxed);
            }
            continue;
        }
        std::lock_guard<std::mutex> held(f->consuming);
        consumeOne(*f);
    }
}

void beforeFork() { GSFRONT_sync(); }
void inChild() { forked = true; }

Front &made() {
    if (!front) {
        // The bands' pool first: fork handlers run in the reverse order of
        // their registration, so this one (syncing, which leaves the bands
        // to this side) runs before the bands' wait.
        GSBANDS_threads();
        Front *f = new Front;
        f->ring = static_cast<uint8_t *>(std::aligned_alloc(64, RING));
        std::thread(run, f).detach();
        pthread_atfork(beforeFork, nullptr, inChild);
        std::atexit(GSFRONT_sync);  // nothing half-drawn while the process ends
        front = f;
    }
    return *front;
}

// Copies n bytes as the hardware reads them: the data may lie between the
// allocator's blocks, whose headers a sanitizer build poisons.
#if defined(QURO_SANITIZE)
__attribute__((no_sanitize("address"))) void copyIn(uint8_t *to, const uint8_t *from, uint32_t n) {
    for (uint32_t i = 0; i < n; i++) to[i] = from[i];
}
#else
void copyIn(uint8_t *to, const uint8_t *from, uint32_t n) { std::memcpy(to, from, n); }
#endif

}  // namespace

void GSFRONT_setthreaded(int32_t on) {
    GSFRONT_sync();
    threaded = on != 0;
}

int32_t GSFRONT_threaded() { return decided() ? 1 : 0; }

void GSFRONT_onthread() { onFront = true; }

int32_t GSFRONT_queueing() { return decided() && !forked && !onFront; }

void GSFRONT_setconsumer(uint32_t (*consume)(int32_t, const void *, uint32_t)) { consumer = consume; }

const uint8_t *GSFRONT_copy(int32_t path, const void *data, uint32_t qwc) {
    Front &f = made();
    const uint32_t h = f.head.load(std::memory_order_relaxed);
    const uint32_t need = HEADER + qwc * 16, room = RING - (h & (RING - 1));
    const uint32_t skip = room < need ? room : 0;
    auto fits = [&] { return RING - (h - f.tail.load(std::memory_order_acquire)) >= skip + need; };
    if (!fits()) awaitFront(f, fits);
    if (skip) {
        const uint32_t header[4] = {SKIP, 0, 0, 0};
        std::memcpy(f.ring + (h & (RING - 1)), header, sizeof header);
    }
    uint8_t *e = f.ring + ((h + skip) & (RING - 1));
    const uint32_t header[4] = {DATA, static_cast<uint32_t>(path), qwc, 0};
    std::memcpy(e, header, sizeof header);
    copyIn(e + HEADER, static_cast<const uint8_t *>(data), qwc * 16);
    f.copied = skip + need;
    return e + HEADER;
}

void GSFRONT_post() {
    Front &f = *front;
    f.head.store(f.head.load(std::memory_order_relaxed) + f.copied, std::memory_order_seq_cst);
    f.copied = 0;
    f.posted++;
    if (f.frontAsleep.load(std::memory_order_seq_cst)) futex(f.head, FUTEX_WAKE_PRIVATE, 1);
}

void GSFRONT_sync() {
    Front *f = front;
    if (!f || onFront) return;
    const uint32_t h = f->head.load(std::memory_order_relaxed);
    if (f->tail.load(std::memory_order_acquire) == h) return;
    f->waits++;
    awaitFront(*f, [f, h] { return f->tail.load(std::memory_order_acquire) == h; });
}

void GSFRONT_setpaused(int32_t on) {
    paused.store(on != 0);
    if (!on && front) futex(front->head, FUTEX_WAKE_PRIVATE, 1);
}

uint64_t GSFRONT_posted() { return front ? front->posted : 0; }
uint64_t GSFRONT_waits() { return front ? front->waits : 0; }
