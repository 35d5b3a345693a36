// Controller vibration; see sysvibrate.h.
#include "ps2/src/sys/sysvibrate.h"

#include "cmn/src/arch/platformhooks.h"
#include "cmn/src/be/betime.h"
#include "cmn/src/input/inputsel.h"
#include "cmn/src/options/options.h"
#include "core/pad.h"
#include "platform/kernel/kernel.h"

namespace {

constexpr int32_t PADS = 8;
constexpr int32_t MOTORS = 2;

const VIBRATIONSTEP effect0[] = {{1, 0, 0, 0}};
// With updates on each tick: at tick 0 motor 0 goes on and motor 1 runs at 70, at tick 1 motor 0
// stops, and at tick 11 the closing step of kind 1 stops both. Each list needs that closing step,
// since no length is stored.
const VIBRATIONSTEP effect1[] = {{0, 0, 0, 1}, {0, 1, 1, 70}, {0, 10, 0, 0}, {1, 0, 0, 0}};
const VIBRATIONSTEP effect2[] = {{0, 0, 0, 1}, {0, 1, 1, 100}, {0, 3, 0, 0}, {0, 1, 0, 1}, {0, 5, 0, 0}, {1, 0, 0, 0}};
const VIBRATIONSTEP effect3[] = {{0, 0, 0, 1}, {0, 4, 1, 160}, {0, 6, 0, 0}, {1, 0, 0, 0}};
const VIBRATIONSTEP effect4[] = {{0, 3, 1, 220}, {0, 5, 0, 1}, {0, 2, 0, 0}, {1, 0, 0, 0}};
const VIBRATIONSTEP effect5[] = {{0, 2, 1, 255}, {0, 3, 0, 1}, {0, 1, 0, 0}, {0, 3, 0, 1}, {0, 2, 0, 0}, {1, 0, 0, 0}};

struct SLOT {
    // Links the slot into either the free list or the active list; -1 ends both.
    int32_t next;
    int32_t pad;
    const VIBRATIONSTEP *effect;
    int32_t step;
    int32_t time;  // local tick of the next step
};

SLOT slots[SYSVIBRATE_SLOTS];
int32_t padSlot[PADS];
int32_t freeHead;
int32_t activeHead = -1;

// Cycle totals per motor: requested runs from the command to switch on, observed for as long as
// the pad library reports the actuator on. Zero means off.
uint64_t requested[PADS][MOTORS];
uint64_t observed[PADS][MOTORS];
uint32_t lastCycles;
int32_t BlockAllVibration;
int32_t ResetTimer;
int32_t ready;  // the slots are set up (SYSVIBRATE_init has run)

void bothOff(int32_t pad) {
    setVibration(pad, 0, 0);
    setVibration(pad, 1, 0);
}

// Unlinks slot n (whose predecessor in the active list is prev, -1 for the
// head) into the free list.
void freeSlot(int32_t n, int32_t prev) {
    if (prev < 0)
        activeHead = slots[n].next;
    else
        slots[prev].next = slots[n].next;
    slots[n].next = freeHead;
    freeHead = n;
    // The slot's pad field must still be intact here, as it tells which pad becomes free.
    padSlot[slots[n].pad] = -1;
}

// One motor over the limit blocks new vibration on all pads until SYSVIBRATE_init runs again.
// Commands to switch off still pass.
void cut(int32_t pad, int32_t motor) {
    setVibration(pad, motor, 0);
    BlockAllVibration = 1;
}

void vibrationFailureControl() {
    const uint32_t now = CpuGetCycleCount();
    // When the cycle counter has wrapped, delta becomes 0 and this check adds no time.
    if (now < lastCycles) lastCycles = now;
    const uint64_t delta = now - lastCycles;
    lastCycles = now;
    for (int32_t pad = 0; pad < PADS; ++pad)
        for (int32_t motor = 0; motor < MOTORS; ++motor) {
            if (!requested[pad][motor]) continue;
            requested[pad][motor] += delta;
            if (requested[pad][motor] > SYSVIBRATE_LIMITCYCLES) cut(pad, motor);
        }
    for (int32_t pad = 0; pad < PADS; ++pad)
        for (int32_t motor = 0; motor < MOTORS; ++motor) {
            if (!PAD_getactuator(pad, motor)) {
                observed[pad][motor] = 0;
                continue;
            }
            observed[pad][motor] += delta;
            if (observed[pad][motor] > SYSVIBRATE_LIMITCYCLES) cut(pad, motor);
        }
    // Every 128 checks each pad's motors are forced off once.
    if (ResetTimer >= SYSVIBRATE_RESETCYCLE - PADS) bothOff(ResetTimer - (SYSVIBRATE_RESETCYCLE - PADS));
    if (++ResetTimer >= SYSVIBRATE_RESETCYCLE) ResetTimer = 0;
}

}  // namespace

const VIBRATIONSTEP *const paVibrationEffects[SYSVIBRATE_EFFECTS] = {effect0, effect1, effect2,
                                                                     effect3, effect4, effect5};

void SYSVIBRATE_init() {
    for (int32_t i = 0; i < SYSVIBRATE_SLOTS; ++i) slots[i] = SLOT{i + 1 < SYSVIBRATE_SLOTS ? i + 1 : -1, 0, nullptr, 0, 0};
    freeHead = 0;
    activeHead = -1;
    for (int32_t &s : padSlot) s = -1;
    for (int32_t pad = 0; pad < PADS; ++pad)
        for (int32_t motor = 0; motor < MOTORS; ++motor) requested[pad][motor] = observed[pad][motor] = 0;
    // Taken here so that the first check does not count the cycles that passed before set-up.
    lastCycles = CpuGetCycleCount();
    BlockAllVibration = 0;
    ResetTimer = 0;
    ready = 1;
}

void setVibration(int32_t pad, int32_t motor, int32_t value) {
    const uint8_t v = static_cast<uint8_t>(value);
    if (!(BlockAllVibration && v)) PAD_setactuator(pad, motor, v);
    // Timing starts at 1, because 0 stands for off. A motor that is already on keeps its total, so
    // effects that follow one another without a pause still reach the limit.
    if (!v)
        requested[pad][motor] = 0;
    else if (!requested[pad][motor])
        requested[pad][motor] = 1;
}

int32_t SYSVIBRATE_triggerCallback(int32_t padId, int32_t effect) {
    if (!ready || effect < 0 || effect >= SYSVIBRATE_EFFECTS) return 1;
    if (!OPTIONS_getVibration(OPTIONS_getCurrActiveOptions())) return 1;
    const int32_t pad = INPUTSEL_padIDToPadHardwareIndex(padId);
    // An index that names no pad of this console starts nothing.
    if (pad < 0 || pad >= PADS) return 1;
    int32_t n = padSlot[pad];
    // A pad that is already playing keeps its slot and the new effect replaces the old one, so a
    // pad holds at most one slot. With no slot free the request is dropped.
    if (n < 0) {
        n = freeHead;
        if (n < 0) return 1;
        freeHead = slots[n].next;
        slots[n].next = activeHead;
        activeHead = n;
        padSlot[pad] = n;
    }
    slots[n].pad = pad;
    slots[n].effect = paVibrationEffects[effect];
    slots[n].step = 0;
    slots[n].time = BETIME_getLocalTick();
    return 1;
}

void SYSVIBRATE_update() {
    if (!ready) return;
    const int32_t now = BETIME_getLocalTick();
    int32_t prev = -1;
    for (int32_t n = activeHead; n >= 0;) {
        SLOT &s = slots[n];
        // Read before the slot can be freed, since freeSlot points next into the free list.
        const int32_t next = s.next;
        const int32_t away = s.time - now;
        // A due time this far from now, in either direction, means the tick has jumped. The effect
        // is ended, or a motor could stay on while waiting.
        bool ended = away >= SYSVIBRATE_STALETICKS || away <= -SYSVIBRATE_STALETICKS;
        // Steps of duration 0 run together in one update. The next due time counts from now, so a
        // late update delays the remaining steps instead of skipping them.
        while (!ended && now - s.time >= 0) {
            const VIBRATIONSTEP &step = s.effect[s.step];
            if (step.kind == 1) {
                ended = true;
            } else if (step.kind == 0) {
                setVibration(s.pad, step.motor, static_cast<int32_t>(step.value & 0xFF));
                s.time = now + step.duration;
                ++s.step;
            } else {
                // A step of another kind holds the effect in place until the stale test ends it.
                break;
            }
        }
        if (ended) {
            bothOff(s.pad);
            freeSlot(n, prev);
        } else {
            // Moves on only past slots that stay linked, so freeSlot gets the true predecessor.
            prev = n;
        }
        n = next;
    }
    // Runs even with no active effect, because a motor may still be on.
    vibrationFailureControl();
}

void SYSVIBRATE_cancelAll() {
    if (!ready) return;
    // The head is freed each time, so the predecessor is -1 and the list shrinks to empty.
    while (activeHead >= 0) {
        bothOff(slots[activeHead].pad);
        freeSlot(activeHead, -1);
    }
}

int32_t SYSVIBRATE_isBlocked() { return BlockAllVibration; }

const VIBRATIONSTEP *SYSVIBRATE_activeEffect(int32_t pad) {
    return pad >= 0 && pad < PADS && padSlot[pad] >= 0 ? slots[padSlot[pad]].effect : nullptr;
}
