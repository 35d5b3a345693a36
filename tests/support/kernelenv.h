// Test helpers for code that runs on the kernel stand-in.
//
// The test runner's thread is kernel thread 1 (adopted on its first kernel
// call).  The virtual clock starts in manual mode: it moves only when a test
// steps it, or when every thread waits (it then jumps to the next due
// interrupt), so timing tests never sleep.  Kernel state lives for the whole
// test executable: a test ends the threads it starts and restores the timer
// rate it changed.
#pragma once
#include <cstdint>

// THREAD_init (the runner becomes the main thread, priority 100) and
// TIMER_init(hz) when the timer is not running; returns TIMERhz.  A running
// timer keeps its rate (use TIMER_restore first to change it).
int32_t KERNELENV_start(int32_t hz = 100);
// Moves the virtual clock on until the timer has counted n more ticks,
// delivering every interrupt on the way (more urgent threads it wakes run).
void KERNELENV_stepTicks(int32_t n);
// Moves the virtual clock on by ms milliseconds.
void KERNELENV_stepMs(uint32_t ms);
