// The platform half of the sound library: output capabilities and set-up,
// start-up and shut-down of the driver link, the platform voices, and the
// recursive mutex behind the library's critical section.  Voice calls take
// the platform voice number of the sound's head voice.
#pragma once
#include <cstdint>

// Writes the capabilities and the default options into sndgs.opts.
int32_t SNDPLATFORM_outputcaps();
// Checks the options just stored by SNDSYS_setopts; before start-up it also
// sets the total voice count.
int32_t SNDPLATFORM_outputset();
// Starts the driver link: 0 or a negative code.
int32_t SNDPLATFORM_init();
int32_t SNDPLATFORM_restore();
int32_t SNDPLATFORM_outputlatency();
// Applies the voice record's current pitch / volume.
int32_t SNDPLATFORM_setpitch(int32_t voice);
int32_t SNDPLATFORM_setvol(int32_t voice);
// Keys off every key of the voice and frees them.
int32_t SNDPLATFORM_stop(int32_t voice);
// The platform's work at every 100 Hz tick.
void iSNDserve();

// The library's recursive mutex: one owner thread, nested any number of times.
void SNDI_mutexalloc();
void SNDI_mutexfree();
void SNDI_mutexlock();
void SNDI_mutexunlock();
