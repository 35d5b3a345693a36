#include "platform/gs/gsbands.h"
#include "platform/gs/gsfront.h"
#include "platform/gs/gsspin.h"

#include <pthread.h>
#include <sched.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// At most this many threads draw; the rest of the host's cores are left
// to the game and to whatever else runs beside it.
constexpr int32_t MOST = 8;

// A call's bands are handed out by one ticket word: the call's number in
// the high half, its band count in bits 16 to 31 and the next band in the
// low 16 bits.  A worker that comes late finds another call's number (or no
// band left) and takes nothing, so the caller waits only for bands, never
// for a worker that has not started.
//
// What is shared, and how (no lock on the way of a band):
// - work and arg are written by the caller before it posts the ticket
//   (release) and read by a worker only after its compare-exchange took a
//   band of that ticket (acquire): they cannot change under it, as the
//   caller writes them again only once `finished` says every band of the
//   call is done, which this band's increment (release, after the reads)
//   has not yet said.
// - `call` is what workers watch: posted after the ticket; a worker spins on
//   it a while after a call and then sleeps on `wake` (counted in
//   `sleepers`).  The caller posts, then reads `sleepers`; the worker counts
//   itself, then reads `call` again under the lock: each pair in sequential
//   order, so either the worker sees the new call or the caller sees it
//   sleeping and wakes it (under the lock, so not between its test and its
//   wait).  The caller wakes one sleeper; a woken worker wakes the rest.
// - the caller waiting for the last bands does the same with `waiting`,
//   `finished` and `done`.
// - a worker the load leaves out (its index not below `active`) sleeps on
//   `enlist` instead, uncounted, so that calls do not wake it; `active` is
//   changed under the lock and a rise wakes them all.
struct Pool {
    std::mutex lock;
    std::condition_variable wake, done, enlist;
    std::atomic<uint32_t> call{0};
    void (*work)(void *, int32_t) = nullptr;
    void *arg = nullptr;
    std::atomic<uint64_t> ticket{0};
    std::atomic<int32_t> finished{0};
    std::atomic<int32_t> sleepers{0};
    std::atomic<bool> waiting{false};
    int32_t workers = 0;
    int32_t cores = 1;
    // The workers that take part in calls now (the first `active` of them),
    // from the host's load, and the queries until it is looked at again.
    std::atomic<int32_t> active{0};
    uint32_t untilLook = 0;
    int32_t forced = -1;  // GSBANDS_setworkers: the workers whatever the load (-1: none set)
    pid_t owner = 0;  // the process the workers run in
    // The call GSBANDS_start left running (touched by the starting side
    // only): its number and band count, 0 when none is out.
    uint32_t out = 0;
    int32_t outCount = 0;
    uint32_t numbered = 0;  // the last call's number
};

// How long a worker that ran out of bands (or the caller waiting for the
// last ones) watches for more before it sleeps: a frame's calls come a few
// hundred microseconds apart, and a wake through the kernel costs the
// caller several microseconds a worker.
constexpr std::chrono::microseconds WORKER_SPIN{200};
constexpr std::chrono::microseconds CALLER_SPIN{500};

// The load is looked at again after this many queries (a few a frame).
constexpr uint32_t LOOK_EVERY = 256;

// The workers worth waking on a host this busy.  A call is waited for
// before the next one (or a read of memory), so on a host with no core to
// spare each wait would be for a worker the host has not run yet, at every
// one of the calls a frame: the drawing then goes slower than on the
// caller alone.  The
// one-minute load average counts this process's own threads too, so they
// are taken off it (as if all were busy) before the others' load is compared
// with the cores: on a host left to the game every worker draws.
int32_t workersForLoad(const Pool &p) {
    if (p.forced >= 0) return std::min(p.forced, p.workers);
    double load = 0.0;
    if (getloadavg(&load, 1) != 1) return p.workers;
    const double others = std::max(0.0, load - 1.0 - p.active.load(std::memory_order_relaxed));
    const int32_t idle = p.cores - static_cast<int32_t>(others + 0.5);
    return std::clamp(idle - 1, 0, p.workers);
}

// Takes bands of call `call` until none is left.
void drain(Pool &p, uint32_t call) {
    for (;;) {
        uint64_t t = p.ticket.load(std::memory_order_acquire);
        int32_t k, count;
        do {
            k = static_cast<int32_t>(t & 0xFFFFu);
            count = static_cast<int32_t>(t >> 16 & 0xFFFFu);
            if (static_cast<uint32_t>(t >> 32) != call || k >= count) return;
        } while (!p.ticket.compare_exchange_weak(t, t + 1, std::memory_order_acq_rel, std::memory_order_acquire));
        p.work(p.arg, k);
        if (p.finished.fetch_add(1, std::memory_order_seq_cst) + 1 == count && p.waiting.load(std::memory_order_seq_cst)) {
            std::lock_guard<std::mutex> hold(p.lock);
            p.done.notify_all();
        }
    }
}

void workerLoop(Pool *p, int32_t index) {
    GSFRONT_onthread();
    uint32_t seen = 0;
    for (;;) {
        auto enlisted = [&] { return index < p->active.load(std::memory_order_relaxed); };
        if (!enlisted()) {
            // Left out by the load: asleep until it takes this worker in
            // again, whatever calls come.
            std::unique_lock<std::mutex> hold(p->lock);
            p->enlist.wait(hold, enlisted);
            seen = p->call.load(std::memory_order_relaxed);
            continue;
        }
        auto posted = [&] { return p->call.load(std::memory_order_seq_cst) != seen; };
        if (!GSSPIN_for<32>(WORKER_SPIN, posted)) {
            {
                std::unique_lock<std::mutex> hold(p->lock);
                p->sleepers.fetch_add(1, std::memory_order_seq_cst);
                p->wake.wait(hold, posted);
                p->sleepers.fetch_sub(1, std::memory_order_relaxed);
            }
            p->wake.notify_all();  // the others asleep wake too
        }
        seen = p->call.load(std::memory_order_acquire);
        if (enlisted()) drain(*p, seen);
    }
}

// A new count of workers taking part; those it takes in again wake.
void setActive(Pool &p, int32_t n) {
    const int32_t was = p.active.load(std::memory_order_relaxed);
    if (n == was) return;
    {
        std::lock_guard<std::mutex> hold(p.lock);
        p.active.store(n, std::memory_order_relaxed);
    }
    if (n > was) p.enlist.notify_all();
}

// Made on first use and never destroyed: the workers wait on it until the
// process ends.
Pool *pool() {
    static Pool *p = [] {
        Pool *made = new Pool;
        // The cores this process may run on (a process pinned to one core
        // draws alone).
        cpu_set_t set;
        CPU_ZERO(&set);
        const int32_t cores = sched_getaffinity(0, sizeof set, &set) == 0
                                  ? CPU_COUNT(&set)
                                  : static_cast<int32_t>(std::thread::hardware_concurrency());
        made->workers = std::clamp(cores - 1, 0, MOST - 1);
        made->cores = cores;
        made->active = workersForLoad(*made);
        made->untilLook = LOOK_EVERY;
        made->owner = getpid();
        for (int32_t i = 0; i < made->workers; i++) std::thread(workerLoop, made, i).detach();
        // A child gets none of the workers: bands they hold when the
        // process forks would never be done in it.
        pthread_atfork(GSBANDS_wait, nullptr, nullptr);
        return made;
    }();
    return p;
}

// True when the call cannot go to the workers: it runs on the calling thread.
bool alone(const Pool &p, int32_t count) {
    return count <= 1 || count > 0xFFFF || p.active.load(std::memory_order_relaxed) == 0 || p.owner != getpid();
}

uint32_t openCall(Pool &p, int32_t count, void (*work)(void *, int32_t), void *arg) {
    const uint32_t call = ++p.numbered;
    p.work = work, p.arg = arg;
    p.finished.store(0, std::memory_order_relaxed);
    p.ticket.store(static_cast<uint64_t>(call) << 32 | static_cast<uint64_t>(count) << 16, std::memory_order_release);
    p.call.store(call, std::memory_order_seq_cst);
    if (p.sleepers.load(std::memory_order_seq_cst) > 0) {
        { std::lock_guard<std::mutex> hold(p.lock); }
        p.wake.notify_one();
    }
    return call;
}

// Takes what is left of the call and waits for the bands the workers hold.
void closeCall(Pool &p, uint32_t call, int32_t count) {
    drain(p, call);
    auto all = [&] { return p.finished.load(std::memory_order_seq_cst) == count; };
    if (GSSPIN_for<32>(CALLER_SPIN, all)) return;
    std::unique_lock<std::mutex> hold(p.lock);
    p.waiting.store(true, std::memory_order_seq_cst);
    p.done.wait(hold, all);
    p.waiting.store(false, std::memory_order_relaxed);
}

}  // namespace

void GSBANDS_start(int32_t count, void (*work)(void *, int32_t), void *arg) {
    Pool *p = pool();
    GSBANDS_wait();
    if (alone(*p, count)) {
        for (int32_t k = 0; k < count; k++) work(arg, k);
        return;
    }
    p->out = openCall(*p, count, work, arg);
    p->outCount = count;
}

int32_t GSBANDS_busy() {
    const Pool *p = pool();
    return p->out != 0 && p->finished.load(std::memory_order_acquire) != p->outCount;
}

void GSBANDS_wait() {
    Pool *p = pool();
    if (p->out == 0) return;
    const uint32_t call = p->out;
    p->out = 0;
    closeCall(*p, call, p->outCount);
}

int32_t GSBANDS_threads() {
    Pool *p = pool();
    if (p->owner != getpid()) return 1;
    if (--p->untilLook == 0) {
        p->untilLook = LOOK_EVERY;
        setActive(*p, workersForLoad(*p));
    }
    return p->active.load(std::memory_order_relaxed) + 1;
}

void GSBANDS_setworkers(int32_t n) {
    GSFRONT_sync();  // the bands may be the front thread's
    Pool *p = pool();
    GSBANDS_wait();
    p->forced = n < 0 ? -1 : n;
    setActive(*p, workersForLoad(*p));
}
