// Controller vibration: effects of timed motor steps played in eight slots,
// under a safety rule: a motor asked to run, or reported running, for more
// than one second of processor time is switched off and all vibration is
// blocked until the next SYSVIBRATE_init.  SYSVIBRATE_triggerCallback and
// SYSVIBRATE_update are declared in cmn/src/arch/platformhooks.h.
#pragma once
#include <cstdint>

enum : int32_t {
    SYSVIBRATE_SLOTS = 8,
    SYSVIBRATE_EFFECTS = 6,
    SYSVIBRATE_STALETICKS = 31,  // an effect whose next step is this far away ends
    SYSVIBRATE_RESETCYCLE = 128,
};
constexpr uint64_t SYSVIBRATE_LIMITCYCLES = 294912000;  // one second of processor time

// One step of an effect: kind 0 sets the motor to the value and waits the
// duration (1/60 s), kind 1 ends the effect.
struct VIBRATIONSTEP {
    int32_t kind;
    int32_t duration;
    int32_t motor;
    uint32_t value;  // low byte
};
static_assert(sizeof(VIBRATIONSTEP) == 16);

extern const VIBRATIONSTEP *const paVibrationEffects[SYSVIBRATE_EFFECTS];

// Empties the slots, clears the safety counters and lifts the block.
void SYSVIBRATE_init();
// Both motors off for every active effect, and the slots freed.
void SYSVIBRATE_cancelAll();
// The only way the motors are driven.
void setVibration(int32_t pad, int32_t motor, int32_t value);
// 1 while all vibration is blocked.
int32_t SYSVIBRATE_isBlocked();
// The pad's active effect pattern, null when none.
const VIBRATIONSTEP *SYSVIBRATE_activeEffect(int32_t pad);
