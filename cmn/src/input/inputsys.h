// The input system's message entry.
#pragma once
#include <cstdint>

// Message 2 samples the input devices; 3 is the front end's per-frame pass.
// Commands 12 (a local hot key is waiting) and 13 (the pending hot key's
// code; a is then the three-byte hot-key record it fills) answer what a
// test scripts: "INPUTSYS_localHotkey" and "INPUTSYS_hotkey" (0 by default),
// the record's bytes from "INPUTSYS_hotkeyByte0" and "INPUTSYS_hotkeyPad".
// Commands 6, 8 and 9 are accepted and recorded.
int32_t INPUTSYS_message(int32_t message, int32_t a, int32_t b);
// Throws away the input gathered so far.
void INPUTSYS_clearInput();
