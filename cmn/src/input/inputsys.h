// The input system's entry: turns the devices into one input record per
// fetch, in the layout of the current input mode (0 menu, 1 select, 2 game).
#pragma once
#include <cstdint>

#include "cmn/src/input/inputrec.h"

enum : int32_t {
    INPUTMODE_MENU = 0,
    INPUTMODE_SELECT = 1,
    INPUTMODE_GAME = 2,
};

// One command of the input system; buffer is read or written by commands
// 4, 5 (an INPUTRECORD), 13 (three bytes), 17, 28 and 29 (int32 words).
// Commands not handled, and 32 and above, return 0 and do nothing.
//   0 start, 1 shut down, 2 fetch, 3 fetch out, 4 and 5 copy the fetched-out
//   record, 6 set the mode (argument), 7 the mode, 8 and 10 the record
//   index, 12 the fetched-out press code, 13 the last press, 14 and 15 its
//   record and hardware index, 16 the key code, 17, 21, 28 and 29 the button
//   options of pad argument, 23 to 26 key options (nothing), 30 and 31 lock
//   and unlock device argument.
int32_t INPUTSYS_message(int32_t command, void *buffer, int32_t argument);
// Clears the last press and both records.
void INPUTSYS_clearInput();
// The camera's yaw in 1024 units to the turn: 0 without a camera or for a
// yaw whose conversion does not fit.
int32_t INPUTSYS_yawUnits(float radians);
int32_t INPUTSYS_cameraYaw();
