// Stands in for the simulation pads until player control is built: keeps the
// eight pad records and records the calls in the call log; results are
// scripted by tests (CALLLOG_setResult) where a function has one.
#include "cmn/src/ai/pad/aipad.h"

#include <cstring>

#include "cmn/src/arch/calllog.h"

namespace {
AIPAD gPads[AIPAD_COUNT];
}

void AIPAD_setVibrationCallback(AIPADVIBRATEFN callback) {
    (void)callback;
    CALLLOG_add("AIPAD_setVibrationCallback");
}

void AIPAD_init() {
    memset(gPads, 0, sizeof gPads);
    for (int32_t i = 0; i < AIPAD_COUNT; ++i) {
        gPads[i].front = &gPads[i].frames[0];
        gPads[i].back = &gPads[i].frames[1];
        gPads[i].index = i;
    }
    CALLLOG_add("AIPAD_init");
}

void AIPAD_read_all() { CALLLOG_add("AIPAD_read_all"); }

AIPAD *AIPAD_getPad(int32_t index) {
    if (index < 0 || index >= AIPAD_COUNT) return nullptr;
    return &gPads[index];
}

PLAYER *AIPAD_getPlayer(const AIPAD *pad) { return pad ? pad->player : nullptr; }

void AIPAD_setPlayer(AIPAD *pad, PLAYER *player) {
    if (pad) pad->player = player;
}

void AIPAD_setModeIndex(AIPAD *pad, int32_t mode) {
    if (!pad) return;
    pad->modeIndex = mode;
    CALLLOG_add("AIPAD_setModeIndex(%d,%d)", static_cast<int>(pad->index), static_cast<int>(mode));
}

void AIPAD_assignPads() { CALLLOG_add("AIPAD_assignPads"); }

void AIPAD_vibrateAll(int32_t level, int32_t angle, int32_t duration) {
    CALLLOG_add("AIPAD_vibrateAll(%d,%d,%d)", static_cast<int>(level), static_cast<int>(angle),
                static_cast<int>(duration));
}

void AIPAD_vibrate(AIPAD *pad, int32_t strength, int32_t angle, int32_t duration) {
    int32_t index = -1;
    for (int32_t i = 0; i < AIPAD_COUNT; ++i)
        if (AIPAD_getPad(i) == pad) index = i;
    CALLLOG_add("AIPAD_vibrate(%d,%d,%d,%d)", static_cast<int>(index), static_cast<int>(strength),
                static_cast<int>(angle), static_cast<int>(duration));
}
