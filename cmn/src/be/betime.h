// Match clocks: the 60 Hz synch and input ticks stepped once per display
// refresh, and the local (render) tick measured from the cycle counter.
#pragma once
#include <cstdint>

struct BETIME {
    int32_t synchTick;
    int32_t synchPhase;        // + synch frequency per refresh step, wraps at 60
    int32_t lastSynchTick;     // synch tick at the last BETIME_updateSynchTick
    int32_t synchElapsed;      // synch ticks elapsed at that call
    int32_t localTick;         // 1/60 s units
    int32_t localElapsed;      // local ticks of the last render frame
    int32_t localFraction;     // low 16 bits of the 16.16 local accumulator
    int32_t localElapsedFixed; // local ticks of the last render frame, 16.16
    int32_t inputTick;
    int32_t inputPhase;        // + input frequency per refresh step, wraps at 60
    int32_t lastCycle;         // cycle counter at the last local update
};
static_assert(sizeof(BETIME) == 44);

extern BETIME betime;

void BETIME_init();
inline void BETIME_purge() {}
void BETIME_reset();
void BETIME_updateSynchTick();
void BETIME_updateLocalTick();
void betime_timer();

int32_t BETIME_getSynchTick();
int32_t BETIME_getSynchElapsedTicks();
int32_t BETIME_getInputTick();
int32_t BETIME_getLocalTick();
int32_t BETIME_getLocalElapsedTicks();
int32_t BETIME_getLocalElapsedTicksFixed();
int32_t BETIME_getSynchFrequency();
int32_t BETIME_getInputFrequency();
int32_t BETIME_getTicksPerSynchUpdate();
void BETIME_setSynchFrequency(int32_t hz);
void BETIME_setInputFrequency(int32_t hz);
void BETIME_setTicksPerSynchUpdate(int32_t n);

// The processor's cycle counter, read through a replaceable source so tests
// can drive the clocks; null restores the processor's own counter.
typedef uint32_t (*BETIMECYCLEFN)();
void BETIME_setCycleSource(BETIMECYCLEFN source);
uint32_t betime_getCycle();
// Cycles as seconds in 16.16.
int32_t betime_cyclesToSecondsFixed(uint32_t cycles);

// World time step of the current synched update (16.16 ticks).
void BEWORLDTIME_updateSynched(int32_t ticks);
int32_t BEWORLDTIME_getWorldTimeIncrement();
