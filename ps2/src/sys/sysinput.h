// The controller watch of a match: a controller of a side that goes missing
// raises the pause menu (event 199), again every 31 synched updates while
// the menu is awaited.
#pragma once
#include <cstdint>

enum : int32_t {
    SYSINPUT_PAUSEEVENT = 199,
    SYSINPUT_REPEAT = 31,    // synched updates between repeats of the event
    SYSINPUT_BACKMSG = 10015,
};

// Once per synched update: 0 when the match update should stop handling
// input this time, else 1.
int32_t SYSINPUT_output();
// Re-tests the controllers after a disconnection.
void SYSINPUT_testControllerReset();
// Test hook: forgets the watch's state (pad count, waiting for the menu).
void SYSINPUT_reset();
void SYSINPUT_exit();
void SYSINPUT_processLocalHotkey();
void SYSINPUT_processGlobalHotkey();
