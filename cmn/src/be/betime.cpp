/*
 * Two kinds of clock share the betime record. SKUBE_preUpdate calls betime_timer once per refresh
 * step and then BETIME_updateSynchTick, whose difference says how many synched updates to run. The
 * local tick follows real time from the cycle counter, replay speed during a replay, and stands
 * still in the pause menu.
 */
#include "cmn/src/be/betime.h"

#include <cstring>

#include "cmn/src/be/berep.h"
#include "cmn/src/be/bestate.h"
#include "cmn/src/input/inputsys.h"
#include "core/cpu.h"
#include "platform/kernel/kernel.h"

BETIME betime;

namespace {
int32_t synchFrequency = 60;
int32_t inputFrequency = 60;
int32_t ticksPerSynchUpdate = 1;
BETIMECYCLEFN cycleSource = CpuGetCycleCount;
int32_t lastReplaySynchTick;  // synch tick at the previous replay frame
int32_t worldTimeIncrement;

enum { PHASE_WRAP = 60, REPLAY_MAXSTEP = 30, INPUT_SAMPLE = 2 };
}  // namespace

void BETIME_setCycleSource(BETIMECYCLEFN source) { cycleSource = source ? source : CpuGetCycleCount; }

uint32_t betime_getCycle() { return cycleSource(); }

// Dividing by CPUhz / 65536 avoids shifting the cycles left, which would overflow 32 bits. With
// CPUhz at 65536000 the divisor is 1000, so 500000 cycles give 500. CPUhz must be at least 65536.
int32_t betime_cyclesToSecondsFixed(uint32_t cycles) { return static_cast<int32_t>(cycles / (CPUhz >> 16)); }

void BETIME_reset() {
    // Starting one ahead of lastSynchTick makes the first measurement at least one tick.
    betime.synchTick = 1;
    betime.synchPhase = 0;
    betime.inputTick = 0;
    betime.inputPhase = PHASE_WRAP;  // the first refresh step samples input
    betime.lastSynchTick = 0;
    betime.synchElapsed = 0;
}

void BETIME_init() {
    memset(&betime, 0, sizeof betime);
    BETIME_reset();
    betime.lastCycle = static_cast<int32_t>(betime_getCycle());
}

void betime_timer() {
    // At a synch frequency of 30 the phase reaches 60 on every second call. A call adds at most
    // one tick, so frequencies belong between 0 and 60.
    betime.synchPhase += synchFrequency;
    betime.inputPhase += inputFrequency;
    if (betime.synchPhase >= PHASE_WRAP) {
        betime.synchPhase -= PHASE_WRAP;
        ++betime.synchTick;
    }
    if (betime.inputPhase >= PHASE_WRAP) {
        betime.inputPhase -= PHASE_WRAP;
        INPUTSYS_message(INPUT_SAMPLE, 0, 0);
        ++betime.inputTick;
    }
}

void BETIME_updateSynchTick() {
    betime.synchElapsed = betime.synchTick - betime.lastSynchTick;
    betime.lastSynchTick = betime.synchTick;
}

void BETIME_updateLocalTick() {
    const uint32_t now = betime_getCycle();
    const uint32_t d = now - static_cast<uint32_t>(betime.lastCycle);
    // Stored in every state, so time spent in a pause or replay is not added afterwards.
    betime.lastCycle = static_cast<int32_t>(now);
    int32_t fixed;
    if (BE_inReplayState()) {
        int32_t s = betime.synchTick - lastReplaySynchTick;
        lastReplaySynchTick = betime.synchTick;
        // On entering a replay the previous tick may be long past; a jump beyond 30 counts as no
        // step.
        if (s < -REPLAY_MAXSTEP || s > REPLAY_MAXSTEP) s = 0;
        fixed = BEREP_getSpeed() * s * 60 / synchFrequency;
    } else if (BE_inPauseMenuState()) {
        fixed = 0;
    } else {
        fixed = betime_cyclesToSecondsFixed(d) * 60;
    }
    betime.localElapsedFixed = fixed;
    const int32_t acc = betime.localFraction + fixed;
    // A negative step rounds down: -32768 from an empty fraction gives -1 tick and leaves 32768.
    const int32_t elapsed = acc >> 16;
    betime.localFraction = acc & 0xFFFF;
    betime.localTick += elapsed;
    betime.localElapsed = elapsed;
}

int32_t BETIME_getSynchTick() { return betime.synchTick; }
int32_t BETIME_getSynchElapsedTicks() { return betime.synchElapsed; }
int32_t BETIME_getInputTick() { return betime.inputTick; }
int32_t BETIME_getLocalTick() { return betime.localTick; }
int32_t BETIME_getLocalElapsedTicks() { return betime.localElapsed; }
int32_t BETIME_getLocalElapsedTicksFixed() { return betime.localElapsedFixed; }
int32_t BETIME_getSynchFrequency() { return synchFrequency; }
int32_t BETIME_getInputFrequency() { return inputFrequency; }
int32_t BETIME_getTicksPerSynchUpdate() { return ticksPerSynchUpdate; }
void BETIME_setSynchFrequency(int32_t hz) { synchFrequency = hz; }
void BETIME_setInputFrequency(int32_t hz) { inputFrequency = hz; }
void BETIME_setTicksPerSynchUpdate(int32_t n) { ticksPerSynchUpdate = n; }

void BEWORLDTIME_updateSynched(int32_t ticks) {
    // When be_updateSynched returns early on a state change this is not reached, and the previous
    // increment stands.
    if (BE_inPauseMenuState())
        worldTimeIncrement = 0;
    else if (BEREP_isActive())
        worldTimeIncrement = BEREP_getFrameDelta();
    else
        worldTimeIncrement = ticks;
}

int32_t BEWORLDTIME_getWorldTimeIncrement() { return worldTimeIncrement; }
