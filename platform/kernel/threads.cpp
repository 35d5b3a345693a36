// Kernel stand-in: the scheduler of the one virtual processor and the thread
// calls.
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "platform/kernel/kstate.h"

using namespace kstate;

namespace {

// The run of the kernel thread that this host thread belongs to. preempt and block hand it to
// waitCpu, which compares it with Thread::generation, so a host thread left from an ended run can
// never go on as the new one.
thread_local uint32_t tlsGeneration = 0;
// Where a host thread begun by StartThread goes when its kernel thread ends.
thread_local std::jmp_buf *tlsHostEnd = nullptr;

// Host stack of every kernel thread after the first: the console stack given
// to CreateThread is far smaller than a host function needs.
constexpr size_t HOST_STACK = 2u << 20;

// Finds the most urgent ready thread without taking it off its queue; a lower number is more
// urgent. Each mask word covers 32 priorities, so bit 3 of word 1 is priority 35. Ids begin at 1,
// hence the step back by one into the table.
Thread *pickReady() {
    State &s = S();
    for (uint32_t w = 0; w < std::size(s.readyMask); w++)
        if (s.readyMask[w]) return &s.threads[s.ready[w * 32 + __builtin_ctz(s.readyMask[w])].front() - 1];
    return nullptr;
}

// Makes t the running thread. It leaves its ready queue first, so a running thread is never
// queued; the notify then lets its host thread out of waitCpu, which tests s.current.
void switchTo(Thread *t) {
    State &s = S();
    unready(t);
    t->status = THS_RUN;
    t->waitType = TSW_NONE;
    s.current = t;
    t->cv.notify_all();
}

// Ends a thread's run; its host thread, if parked, stays parked.
void endThread(Thread *t, bool remove) {
    State &s = S();
    if (t->status == THS_READY) unready(t);
    // A thread ended while waiting on a semaphore must leave the waiter list too, or a later
    // signal could be spent on it.
    if (t->status == THS_WAIT && t->waitType == TSW_SEMA) {
        Sema &sema = s.semas[t->waitId - 1];
        sema.waiters.erase(std::remove(sema.waiters.begin(), sema.waiters.end(), t->id), sema.waiters.end());
    }
    t->status = THS_DORMANT;
    t->waitType = TSW_NONE;
    // The new generation is what tells the host thread of this run, once it wakes in waitCpu, that
    // its run is over.
    t->generation++;
    if (remove) t->used = false;
    if (s.current == t) s.current = nullptr;
    t->cv.notify_all();  // a host thread waiting for it ends (waitCpu)
}

[[noreturn]] void parkForever() {
    // Never destroyed: destroying a condition variable that parked host
    // threads still wait on would block the program's exit.
    static std::condition_variable_any *never = new std::condition_variable_any;
    for (;;) waitOn(*never);
}

// The kernel thread this host thread ran has ended: a host thread begun by
// StartThread ends too, its frames dropped as the console drops the context
// of an ended thread (nothing on them runs again); any other parks.
[[noreturn]] void endHost() {
    if (tlsHostEnd) {
        unlock();  // held once, as by every wait
        std::longjmp(*tlsHostEnd, 1);
    }
    parkForever();
}

// What StartThread passes to the new host thread. It is allocated there and freed by hostMain.
struct StartInfo {
    Thread *thread;
    uint32_t generation;
    void *arg;
};

void *hostMain(void *p) {
    StartInfo info = *static_cast<StartInfo *>(p);
    delete static_cast<StartInfo *>(p);
    Thread *t = info.thread;
    tlsSelf = t;
    tlsGeneration = info.generation;
    std::jmp_buf hostEnd;
    // endHost jumps back to here with the lock already released, so the host thread can simply
    // return. The buffer lies in this frame, which outlives the entry function called below.
    if (setjmp(hostEnd)) return nullptr;
    tlsHostEnd = &hostEnd;
    void (*entry)(void *);
    {
        // The entry is read only once the thread has the processor in this same run. If the run
        // was ended before it began, waitCpu leaves through endHost and the entry is never called.
        // The guard is gone before the entry runs.
        Guard g;
        waitCpu(t, info.generation);
        entry = t->param.entry;
    }
    entry(info.arg);
    // The entry returned: the thread ends as with ExitThread, and so does
    // its host thread.
    Guard g;
    // When the generation has moved on, this run was already ended by another thread, and ending
    // it again would hit a later run of the same slot.
    if (t->generation == info.generation) {
        endThread(t, false);
        runNext();
    }
    return nullptr;
}

bool inInterruptCheck(const char *call) {
    if (S().inInterrupt) fatal("%s called in interrupt context", call);
    return false;
}

}  // namespace

namespace kstate {

__thread Thread *tlsSelf = nullptr;

// The first host thread to get here without a kernel thread is adopted as thread 1, running at
// priority 1. Both generations are set to 1 so that its later waits match. Another unknown host
// thread ends in fatal.
Thread *self() {
    if (tlsSelf) return tlsSelf;
    State &s = S();
    if (s.adopted) fatal("kernel call from a host thread that is not a kernel thread");
    Thread &t = s.threads[0];
    t.used = true;
    t.id = 1;
    t.status = THS_RUN;
    t.priority = t.initPriority = 1;
    t.generation = 1;
    s.current = &t;
    s.adopted = true;
    tlsSelf = &t;
    tlsGeneration = 1;
    return &t;
}

// Id 0 means the caller. Callers that must not act on themselves turn 0 into null before they ask.
Thread *findThread(int32_t tid) {
    if (tid == 0) return self();
    if (tid < 1 || tid > KERNEL_MAX_THREADS) return nullptr;
    Thread *t = &S().threads[tid - 1];
    return t->used ? t : nullptr;
}

// Queues t by its present priority, so the priority must be set before the call. A preempted
// thread goes to the front and so resumes ahead of its equals; a newly started or woken one goes
// to the back.
void makeReady(Thread *t, bool front) {
    t->status = THS_READY;
    t->waitType = TSW_NONE;
    t->waitId = 0;
    State &s = S();
    auto &q = s.ready[t->priority];
    if (front)
        q.push_front(t->id);
    else
        q.push_back(t->id);
    s.readyMask[t->priority / 32] |= 1u << (t->priority % 32);
}

void unready(Thread *t) {
    State &s = S();
    auto &q = s.ready[t->priority];
    q.erase(std::remove(q.begin(), q.end(), t->id), q.end());
    // A mask bit must be set exactly while its queue holds an id, since pickReady takes the front
    // of the queue without looking whether it is empty.
    if (q.empty()) s.readyMask[t->priority / 32] &= ~(1u << (t->priority % 32));
}

// Returns only when t has the processor in the given run. The state is tested before the first
// wait, so a switch made before the host thread got here is not missed.
void waitCpu(Thread *t, uint32_t generation) {
    State &s = S();
    while (!(s.current == t && t->generation == generation)) {
        if (t->generation != generation) endHost();
        waitOn(t->cv);
    }
}

// Gives the processor to the best ready thread, idling until there is one. The callers have
// cleared s.current by then, and those that live on follow it with waitCpu.
void runNext() {
    for (;;) {
        Thread *best = pickReady();
        if (best) {
            switchTo(best);
            return;
        }
        idleOnce();
    }
}

__thread uint32_t quietEpoch = 0;

// Records the present epoch when a scheduling pass would change nothing: the caller runs, nothing
// is due on the manual clock and no ready thread is more urgent. Otherwise it stores 0, meaning
// not calm.
void noteQuiet() {
    State &s = S();
    Thread *me = tlsSelf;
    bool calm = lockDepth == 1 && me && s.current == me && s.mode == VCLOCK_MANUAL && nothingDue(s);
    if (calm) {
        Thread *best = pickReady();
        calm = !best || best->priority >= me->priority;
    }
    quietEpoch = calm ? s.epoch.load(std::memory_order_relaxed) : 0;
}

void settleQuiet() { Call c; }

void preempt() {
    State &s = S();
    Thread *me = tlsSelf;
    if (s.inInterrupt || !me || s.current != me) return;
    Thread *best = pickReady();
    // Equal priority does not preempt: a thread at 10 yields to one at 8 but not to another at 10.
    if (!best || best->priority >= me->priority) return;
    makeReady(me, true);
    switchTo(best);
    waitCpu(me, tlsGeneration);
}

// The caller must first have set a wait state or queued itself, as SleepThread and
// RotateThreadReadyQueue do. If runNext picks the caller again, waitCpu returns at once.
void block() {
    State &s = S();
    Thread *me = tlsSelf;
    s.current = nullptr;
    runNext();
    waitCpu(me, tlsGeneration);
}

}  // namespace kstate

int32_t CreateThread(const ThreadParam *param) {
    Call c;
    State &s = S();
    if (!param || !param->entry || param->initPriority < 0 || param->initPriority > KERNEL_MAX_PRIORITY) return 0;
    // Takes the first free slot; index 4 gives id 5. The slot's generation is left alone, so a
    // host thread from an earlier use cannot match a new run. Returns 0 when the table is full.
    for (Thread &t : s.threads) {
        if (t.used) continue;
        t.used = true;
        t.id = static_cast<int32_t>(&t - s.threads) + 1;
        t.status = THS_DORMANT;
        t.priority = t.initPriority = param->initPriority;
        t.waitType = TSW_NONE;
        t.waitId = 0;
        t.wakeupCount = 0;
        t.param = *param;
        return t.id;
    }
    return 0;
}

int32_t DeleteThread(int32_t tid) {
    Call c;
    Thread *t = tid == 0 ? nullptr : findThread(tid);
    if (!t || t == tlsSelf || t->status != THS_DORMANT) return -1;
    t->used = false;
    return 0;
}

int32_t StartThread(int32_t tid, void *arg) {
    Call c;
    inInterruptCheck("StartThread");
    Thread *t = tid == 0 ? nullptr : findThread(tid);
    if (!t || t->status != THS_DORMANT) return -1;
    // The generation is raised before it is copied into StartInfo, so the new host thread waits
    // for this run. The thread may be chosen before its host thread exists, which then finds
    // s.current already set.
    t->generation++;
    t->priority = t->initPriority;
    t->wakeupCount = 0;
    makeReady(t, false);
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, HOST_STACK);
    pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    pthread_t host;
    auto *info = new StartInfo{t, t->generation, arg};
    if (pthread_create(&host, &attr, hostMain, info) != 0) fatal("no host thread for kernel thread %d", tid);
    pthread_attr_destroy(&attr);
    return 0;
}

// Takes the lock without giving it back itself, since endHost does not return. The thread is ended
// before runNext, so it cannot be picked again.
void ExitThread() {
    lock();
    inInterruptCheck("ExitThread");
    endThread(self(), false);
    runNext();
    endHost();
}

void ExitDeleteThread() {
    lock();
    inInterruptCheck("ExitDeleteThread");
    endThread(self(), true);
    runNext();
    endHost();
}

// The caller keeps the processor. The ended thread's host thread notices the new generation in
// waitCpu and leaves from there.
int32_t TerminateThread(int32_t tid) {
    Call c;
    Thread *t = tid == 0 ? nullptr : findThread(tid);
    if (!t || t == tlsSelf || t->status == THS_DORMANT) return -1;
    endThread(t, false);
    return 0;
}

namespace {

__attribute__((noinline)) int32_t threadIdCall() {
    Call c;
    return self()->id;
}

}  // namespace

// A quiet moment is answered from the thread-local pointer without a Call. Otherwise the full path
// is taken, which can also adopt the first thread.
int32_t GetThreadId() {
    if (quiet()) return tlsSelf->id;
    return threadIdCall();
}

int32_t ReferThreadStatus(int32_t tid, ThreadStatus *info) {
    Call c;
    Thread *t = findThread(tid);
    if (!t) {
        if (info) *info = ThreadStatus{};
        return 0;
    }
    if (info) *info = ThreadStatus{t->status, t->priority, t->initPriority, t->waitType, t->waitId, t->wakeupCount};
    return t->status;
}

int32_t ChangeThreadPriority(int32_t tid, int32_t priority) {
    Call c;
    Thread *t = findThread(tid);
    if (!t || t->status == THS_DORMANT || priority < 0 || priority > KERNEL_MAX_PRIORITY) return -1;
    int32_t old = t->priority;
    // A ready thread must leave its queue under the old priority and join under the new one,
    // because both steps find the queue by t->priority. It goes behind those already waiting
    // there.
    if (t->status == THS_READY) {
        unready(t);
        t->priority = priority;
        makeReady(t, false);
    } else {
        t->priority = priority;
    }
    return old;
}

int32_t RotateThreadReadyQueue(int32_t priority) {
    Call c;
    inInterruptCheck("RotateThreadReadyQueue");
    State &s = S();
    if (priority < 0 || priority > KERNEL_MAX_PRIORITY) return -1;
    Thread *me = self();
    // The running thread is in no queue, so to rotate its own priority it joins the back and gives
    // up the processor. For another priority the front id just moves to the back.
    if (me->priority == priority) {
        makeReady(me, false);
        block();
    } else if (!s.ready[priority].empty()) {
        auto &q = s.ready[priority];
        q.push_back(q.front());
        q.pop_front();
    }
    return 0;
}

int32_t SleepThread() {
    Call c;
    inInterruptCheck("SleepThread");
    Thread *me = self();
    // A wakeup that came early is used up here instead of sleeping: after two early wakeups, the
    // next two calls return at once.
    if (me->wakeupCount > 0) {
        me->wakeupCount--;
        return me->id;
    }
    me->status = THS_WAIT;
    me->waitType = TSW_SLEEP;
    block();
    return me->id;
}

// Expects the caller to hold the lock. A thread that is not asleep, even one waiting for something
// else, has the wakeup counted for a later SleepThread.
static int32_t wakeup(int32_t tid) {
    Thread *t = tid == 0 ? nullptr : findThread(tid);
    if (!t || t->status == THS_DORMANT) return -1;
    if (t->status == THS_WAIT && t->waitType == TSW_SLEEP)
        makeReady(t, false);
    else
        t->wakeupCount++;
    return 0;
}

int32_t WakeupThread(int32_t tid) {
    Call c;
    return wakeup(tid);
}

int32_t iWakeupThread(int32_t tid) {
    Guard g;
    return wakeup(tid);
}

int32_t CancelWakeupThread(int32_t tid) {
    Call c;
    Thread *t = findThread(tid);
    if (!t) return -1;
    int32_t n = t->wakeupCount;
    t->wakeupCount = 0;
    return n;
}

namespace {
// Run last in, first out. The count drops before each hook is called, so no hook runs twice.
void (*exitHooks[8])();
int32_t exitHookCount;
int32_t exitStatus;  // the status KERNEL_exit was given; 0 when the host's exit runs the hooks

std::mutex outputLock;
std::vector<std::string> failedOutputs;

// After the output so far, so that what the hooks print comes last.  A run
// whose output failed does not end with status 0.
void runExitHooks() {
    std::fflush(nullptr);
    while (exitHookCount > 0) exitHooks[--exitHookCount]();
    // KERNEL_outputfailed returns 1 only for the first report of a name, so the message is not
    // repeated.
    if ((std::fflush(stdout) != 0 || std::ferror(stdout)) && KERNEL_outputfailed("the standard output"))
        std::fputs("cannot write the standard output\n", stderr);
    if (std::ferror(stderr)) KERNEL_outputfailed("the standard error");  // which cannot say so
    std::fflush(nullptr);
    // A failed output turns status 0 into 1 but leaves, say, 3 as it is.
    if (KERNEL_outputsfailed()) _exit(exitStatus != 0 ? exitStatus : 1);
}

void registerExit() {
    // The static is initialised once, so atexit gets the function a single time however often this
    // is called.
    static const bool registered = (std::atexit(runExitHooks), true);
    (void)registered;
}
}  // namespace

void KERNEL_atexit(void (*fn)()) {
    if (!fn || exitHookCount == static_cast<int32_t>(std::size(exitHooks))) return;
    registerExit();
    exitHooks[exitHookCount++] = fn;
}

// Returns 1 when the name is new and 0 when it was already recorded, which lets callers print one
// message per file.
int32_t KERNEL_outputfailed(const char *file) {
    registerExit();
    std::lock_guard<std::mutex> hold(outputLock);
    const std::string name = file ? file : "";
    if (std::find(failedOutputs.begin(), failedOutputs.end(), name) != failedOutputs.end()) return 0;
    failedOutputs.push_back(name);
    return 1;
}

int32_t KERNEL_outputsfailed() {
    std::lock_guard<std::mutex> hold(outputLock);
    return failedOutputs.empty() ? 0 : 1;
}

void KERNEL_forgetoutputs() {
    std::lock_guard<std::mutex> hold(outputLock);
    failedOutputs.clear();
}

void KERNEL_exit(int32_t status) {
    // Set before the hooks run, because runExitHooks reads it when an output has failed. The final
    // _exit skips the atexit list, so the hooks do not run again.
    exitStatus = status;
    runExitHooks();
    std::fflush(nullptr);
    _exit(status);
}
