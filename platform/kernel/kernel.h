// Stand-in for the console kernel: threads, semaphores, alarms, interrupt
// handlers and the processor's cycle counter, on one virtual processor.
//
// Model
// - One virtual processor.  Every kernel thread is a host thread, but only the
//   thread that holds the processor executes program code; the others are
//   parked inside a kernel call.  The ready thread of the most urgent priority
//   (the smallest number, 0..127) runs; it keeps the processor until it
//   blocks, sleeps, rotates the ready queue or a more urgent thread becomes
//   ready.  Threads of equal priority never time-slice.
// - The first host thread that makes a kernel call (the program's main
//   thread, or the test runner's) is adopted as kernel thread 1 at priority 1.
//   Thread id 0 is never handed out.  A kernel call from any other host
//   thread that is not a kernel thread stops the program.
// - Time is a virtual clock counting processor cycles (294,912,000 a second).
//   Interrupts (timer 1, alarms, device events) become due on that clock and
//   are delivered only at kernel-call boundaries (on entry and on exit of
//   every call below), inside every wait, and in VCLOCK_step/KERNEL_spin.
//   Handlers run in interrupt context, serialised with kernel calls, and may
//   use only the calls marked "interrupt context".
// - The clock starts in manual mode: it moves only when a test steps it
//   (VCLOCK_step) or when the processor would otherwise wait (no thread is
//   ready, or a busy-wait calls KERNEL_spin): then it jumps straight to the
//   next due interrupt, so waits finish at once in host time and tests never
//   sleep.  A wait that never ends would jump on for ever: once such jumps
//   take the clock past 6 hours the program stops with a message.
//   VCLOCK_start(VCLOCK_HOST) ties it to the host's monotonic clock
//   for interactive and headless runs; an idle processor then blocks the host
//   until the next interrupt is due instead of spinning.
// - Calls that take a thread id accept 0 for the calling thread.
//
// Results follow the console's habits: ids are 1 or more; 0 from a create
// call means it failed; other calls return 0 or a positive value for success
// and -1 for a bad id or a refused request, unless stated otherwise.
#pragma once
#include <cstdint>

// ---------------------------------------------------------------- constants

constexpr uint32_t KERNEL_CPU_HZ = 294912000u;   // cycle counter rate
constexpr uint32_t KERNEL_BUS_HZ = 147456000u;   // bus clock (timers count it)
constexpr uint32_t KERNEL_ALARM_HZ = 15748u;     // alarm units per second
constexpr int32_t KERNEL_MAX_PRIORITY = 127;     // priorities are 0..127
constexpr int32_t KERNEL_MAX_THREADS = 256;
constexpr int32_t KERNEL_MAX_SEMAS = 1024;
constexpr int32_t KERNEL_MAX_ALARMS = 64;

// Thread status bits reported by ReferThreadStatus.
constexpr int32_t THS_RUN = 0x01;
constexpr int32_t THS_READY = 0x02;
constexpr int32_t THS_WAIT = 0x04;
constexpr int32_t THS_DORMANT = 0x10;

// Wait kinds reported by ReferThreadStatus for a waiting thread.
constexpr int32_t TSW_NONE = 0;
constexpr int32_t TSW_SLEEP = 1;
constexpr int32_t TSW_SEMA = 2;

// Interrupt controller lines (INTC causes) used by the program.
constexpr int32_t INTC_VBLANK_START = 2;
constexpr int32_t INTC_VBLANK_END = 3;
constexpr int32_t INTC_VIF1 = 5;
constexpr int32_t INTC_TIM0 = 9;
constexpr int32_t INTC_TIM1 = 10;
constexpr int32_t INTC_LINES = 16;
constexpr int32_t DMAC_CHANNELS = 16;

// Timer 1 registers (read and written with KREG_read32/KREG_write32).
constexpr uint32_t T1_COUNT = 0x10000800u;  // 16-bit counter
constexpr uint32_t T1_MODE = 0x10000810u;   // mode, see below
constexpr uint32_t T1_COMP = 0x10000820u;   // 16-bit compare value
constexpr uint32_t T1_HOLD = 0x10000830u;   // unused, reads 0
// Mode bits: clock select in bits 0-1 (0 bus clock, 1 bus/16, 2 bus/256,
// 3 horizontal blank), 0x40 clear the counter on a compare match, 0x80
// counting on, 0x100 compare interrupt on, 0x400 compare flag (reads 1 after
// a match; writing 1 clears it).
constexpr uint32_t T_MODE_CLKS = 0x003u;
constexpr uint32_t T_MODE_ZRET = 0x040u;
constexpr uint32_t T_MODE_CUE = 0x080u;
constexpr uint32_t T_MODE_CMPE = 0x100u;
constexpr uint32_t T_MODE_EQUF = 0x400u;

// ---------------------------------------------------------------- records

// Parameters of CreateThread.  The entry point is called with the argument
// given to StartThread.  The stack and the global pointer are kept for the
// record only: a host thread runs on a host stack.
struct ThreadParam {
    void (*entry)(void *arg);
    void *stack;
    int32_t stackSize;
    void *gpReg;
    int32_t initPriority;
};

// What ReferThreadStatus reports.
struct ThreadStatus {
    int32_t status;        // THS_* bits; 0 when there is no such thread
    int32_t priority;      // current priority
    int32_t initPriority;  // priority given to CreateThread
    int32_t waitType;      // TSW_* while THS_WAIT
    int32_t waitId;        // semaphore id while waiting on one
    int32_t wakeupCount;   // wake-ups received while not sleeping
};

// What ReferSemaStatus reports.
struct SemaStatus {
    int32_t count;
    int32_t maxCount;
    int32_t waitThreads;
};

typedef void (*ALARMHANDLER)(int32_t alarmId, uint16_t time, void *arg);
typedef int32_t (*INTCHANDLER)(int32_t cause);
typedef void (*VCLOCKEVENTFN)(void *arg);

// ---------------------------------------------------------------- threads

// Creates a dormant thread; returns its id, or 0 when the parameters are bad
// or no thread record is free.
int32_t CreateThread(const ThreadParam *param);
// Deletes a dormant thread (not the caller); 0, or -1 when it is not dormant.
int32_t DeleteThread(int32_t tid);
// Starts a dormant thread with arg; it becomes ready (and runs at once when
// more urgent than the caller).  0, or -1 when it is not dormant.
int32_t StartThread(int32_t tid, void *arg);
// Ends the calling thread; it becomes dormant and may be started again.
[[noreturn]] void ExitThread();
// Ends and deletes the calling thread.
[[noreturn]] void ExitDeleteThread();
// Makes another thread dormant wherever it is (ready or waiting); 0, or -1
// for the calling thread, a dormant thread or a bad id.
int32_t TerminateThread(int32_t tid);
// Id of the calling thread (1 or more).
int32_t GetThreadId();
// Status of a thread (0: the caller): fills *info when not null and returns
// the THS_* status bits, or 0 when there is no such thread.
int32_t ReferThreadStatus(int32_t tid, ThreadStatus *info);
// Sets a thread's priority (0..127); a ready thread goes to the back of its
// new priority's queue.  Returns the old priority, or -1.
int32_t ChangeThreadPriority(int32_t tid, int32_t priority);
// Moves the front thread of priority's ready queue to its back; when the
// caller has that priority it goes behind the ready threads of its priority.
int32_t RotateThreadReadyQueue(int32_t priority);
// Sleeps until woken; returns at once, using one up, when wake-ups are
// pending.  Returns the caller's id.
int32_t SleepThread();
// Wakes a sleeping thread, or counts a wake-up for its next SleepThread.
int32_t WakeupThread(int32_t tid);
// WakeupThread from interrupt context.
int32_t iWakeupThread(int32_t tid);
// Drops a thread's pending wake-ups; returns how many there were.
int32_t CancelWakeupThread(int32_t tid);

// ---------------------------------------------------------------- semaphores

// Creates a semaphore with a count of init and a ceiling of maxCount
// (maxCount >= 1, 0 <= init <= maxCount); returns its id, or 0.
int32_t CreateSema(int32_t init, int32_t maxCount);
// Deletes a semaphore; its waiters return -1 from WaitSema.
int32_t DeleteSema(int32_t sid);
// Wakes the first waiter, or raises the count (never above its ceiling).
int32_t SignalSema(int32_t sid);
// SignalSema from interrupt context.
int32_t iSignalSema(int32_t sid);
// Takes one from the count, waiting while it is 0.  Returns sid, or -1 for a
// bad id or when the semaphore is deleted during the wait.
int32_t WaitSema(int32_t sid);
// Takes one from the count without waiting: sid when one was taken, 0 when
// nothing was pending, -1 for a bad id.
int32_t PollSema(int32_t sid);
// PollSema from interrupt context.
int32_t iPollSema(int32_t sid);
// Fills *info; returns sid or -1.
int32_t ReferSemaStatus(int32_t sid, SemaStatus *info);

// A recursive lock over a semaphore made with a count of 1 (the program's
// mutex): *owner is the owner's thread id (0 while free), *depth how often
// it holds the lock.  KERNEL_lockSema is GetThreadId and, unless the caller
// owns the lock, WaitSema(sid) before it becomes the owner at depth 1;
// KERNEL_unlockSema is GetThreadId and, for the owner, one level less, the
// last one freeing the lock and then SignalSema(sid).  They make exactly
// those kernel calls, so interrupts are delivered and threads switched where
// the calls one by one would; when nothing is due that costs a few
// comparisons.
void KERNEL_lockSema(int32_t sid, int32_t *owner, int32_t *depth);
void KERNEL_unlockSema(int32_t sid, int32_t *owner, int32_t *depth);

// ---------------------------------------------------------------- alarms

// Arms a one-shot alarm of time units of 1/15748 s (1..65535; 0 is refused)
// whose handler runs in interrupt context.  Returns its id, or -1 when
// refused (no alarm free, time 0, no handler).
int32_t SetAlarm(uint16_t time, ALARMHANDLER handler, void *arg);
// SetAlarm from interrupt context.
int32_t iSetAlarm(uint16_t time, ALARMHANDLER handler, void *arg);
// Cancels an alarm that has not fired: 0, or -1 when it already fired or the
// id is unknown.  The check and the cancel are one step: an alarm either
// fires or is cancelled, never both.
int32_t ReleaseAlarm(int32_t alarmId);
// ReleaseAlarm from interrupt context.
int32_t iReleaseAlarm(int32_t alarmId);

// ---------------------------------------------------------------- interrupts

// Adds a handler to an interrupt line's chain: next 0 at the head, any other
// value at the tail.  Handlers run in interrupt context in chain order; one
// returning non-zero ends the chain.  Returns the handler id, or -1.
int32_t AddIntcHandler(int32_t cause, INTCHANDLER handler, int32_t next);
// Removes a handler by id; 0 or -1.
int32_t RemoveIntcHandler(int32_t cause, int32_t handlerId);
// Enables a line; an interrupt raised while it was disabled is delivered then.
// Return 1 when the state changed, 0 when it already was so, -1 bad line.
int32_t EnableIntc(int32_t cause);
int32_t DisableIntc(int32_t cause);
// The same for the DMA controller's channel-completion interrupts.
int32_t AddDmacHandler(int32_t channel, INTCHANDLER handler, int32_t next);
int32_t RemoveDmacHandler(int32_t channel, int32_t handlerId);
int32_t EnableDmac(int32_t channel);
int32_t DisableDmac(int32_t channel);
// The handlers on an interrupt line's chain.
int32_t KERNEL_intcHandlers(int32_t cause);
// A device whose periodic source raises a line only while somebody listens
// (the vertical blank) watches the chains: fn(cause, handlers) runs after
// every AddIntcHandler and RemoveIntcHandler, with the kernel state locked,
// and may use the interrupt-context calls.  One watcher; null removes it;
// callable before the kernel starts (a device's static set-up).
typedef void (*INTCWATCHFN)(int32_t cause, int32_t handlers);
void KERNEL_watchIntc(INTCWATCHFN fn);
// Masks and unmasks interrupt delivery for the calling thread's critical
// section (do not wait while masked).  Return 1 when delivery was enabled
// before the call, else 0.
int32_t DIntr();
int32_t EIntr();

// ---------------------------------------------------------------- processor

// Writes back (mode 0) or invalidates the data cache: nothing to do on a host
// with coherent memory; kept so callers make the call where the console must.
void FlushCache(int32_t mode);
void iFlushCache(int32_t mode);
// The processor's 32-bit cycle counter: the virtual clock at 294,912,000 a
// second, wrapping.  Reading it is not a kernel-call boundary.  In host mode
// it reads the clock as the last wait of the processor left it (an idle
// processor, KERNEL_spin), so it stands still between waits, however long the
// host takes to run the code in between; waits still pace to host time.
uint32_t CpuGetCycleCount();

// Device registers: reads and writes of the modelled hardware registers
// (timer 1 here; later devices add theirs with KREG_addDevice).  An address no
// device claims stops the program.
uint32_t KREG_read32(uint32_t address);
void KREG_write32(uint32_t address, uint32_t value);
// Claims [base, base + size) for a device stand-in; its functions run with
// the kernel's state locked and may use the interrupt-context calls.
typedef uint32_t (*KREGREADFN)(uint32_t address);
typedef void (*KREGWRITEFN)(uint32_t address, uint32_t value);
int32_t KREG_addDevice(uint32_t base, uint32_t size, KREGREADFN read, KREGWRITEFN write);

// ---------------------------------------------------------------- virtual clock

constexpr int32_t VCLOCK_MANUAL = 0;  // moves by VCLOCK_step and idle jumps
constexpr int32_t VCLOCK_HOST = 1;    // follows the host's monotonic clock

// Sets the clock's mode; the clock goes on from its current value.
void VCLOCK_start(int32_t mode);
int32_t VCLOCK_mode();
// Current virtual time in cycles since the program started.
uint64_t VCLOCK_now();
// Manual mode: advances the clock by cycles, delivering every interrupt at
// its due time on the way (a more urgent thread woken on the way runs before
// the step goes on).  A kernel-call boundary; ignored in host mode.
void VCLOCK_step(uint64_t cycles);
// Manual mode: steps the clock to an absolute time (no-op if it has passed).
void VCLOCK_stepTo(uint64_t time);
// Converts between seconds-based units and cycles.
constexpr uint64_t VCLOCK_ms(uint64_t ms) { return ms * (KERNEL_CPU_HZ / 1000u); }
constexpr uint64_t VCLOCK_us(uint64_t us) { return us * (KERNEL_CPU_HZ / 1000000u); }
// Cycles of n alarm units (1/15748 s each), rounded down.
constexpr uint64_t VCLOCK_alarmUnits(uint64_t n) { return n * KERNEL_CPU_HZ / KERNEL_ALARM_HZ; }

// Device interrupt sources.  fn(arg) runs in interrupt context at virtual
// time `due` (or at the next boundary when it has passed); it may update the
// device's state, raise a line with KERNEL_raiseIntc/KERNEL_raiseDmac and
// schedule its next event (a periodic source such as the vertical blank
// re-schedules itself).  Events due at the same time run in the order they
// were scheduled.  Returns the event id (1 or more); callable from thread or
// interrupt context.
int32_t VCLOCK_schedule(uint64_t due, VCLOCKEVENTFN fn, void *arg);
// Cancels a scheduled event; 0, or -1 when it already ran or is unknown.
int32_t VCLOCK_cancel(int32_t eventId);
// From any host thread, also one outside the virtual processor (a device
// worker): runs fn(arg) in interrupt context at the next boundary, waking an
// idle processor.
void VCLOCK_post(VCLOCKEVENTFN fn, void *arg);

// Interrupt context: raises an interrupt line / a DMA channel's completion;
// its handler chain runs now when enabled, else when it is enabled.
void KERNEL_raiseIntc(int32_t cause);
void KERNEL_raiseDmac(int32_t channel);

// The busy-wait point: a loop that waits for an interrupt's effect (a tick,
// a flag set by a handler) calls this on every pass, and so does the body of
// the program's idle thread.  Delivers what is due; when nothing was, waits
// for the next due interrupt (manual mode: moves the clock to it; host mode:
// blocks the host until it is due) and delivers it.  Returns at once when no
// interrupt is due at all.
void KERNEL_spin();

// 1 while the calling host thread runs an interrupt handler.
int32_t KERNEL_inInterrupt();

// Ends the program with the given status, from any thread: flushes the
// buffered output and leaves the process without running the host's
// destructors (the other kernel threads stay parked inside the kernel).
[[noreturn]] void KERNEL_exit(int32_t status);
// Registers fn to run once when the program ends, by KERNEL_exit or by
// returning from main (the host's exit); at most 8, the last first.
void KERNEL_atexit(void (*fn)());
// The files a run writes on the host (its call log, frame files, sound file
// and card folders, and the standard output) are its results: a writer whose
// write fails calls KERNEL_outputfailed with the file's name, which gives 1
// the first time for that name (the writer then says so in one line naming
// the file) and 0 after.  A run with a failed output ends with status 1
// however it ends (a non-zero status it ends with stays); the standard
// output and error are flushed and checked as it ends.  From any thread.
int32_t KERNEL_outputfailed(const char *file);
int32_t KERNEL_outputsfailed();
// Forgets the failed outputs (for a test that provokes one).
void KERNEL_forgetoutputs();
