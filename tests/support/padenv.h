// Test support: the pad library started afresh over the pad stand-in.
#pragma once

// Kernel started, pad library and stand-in reset (nothing plugged in, no
// script), the I/O processor reset, analog locking on, no modules loaded,
// then PAD_init.  Returns PAD_init's result.
int PADENV_start();
// Runs n pad frames: the virtual clock moves a frame, then PAD_update.
void PADENV_frames(int n);
