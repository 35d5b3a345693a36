// The audio system's start, stop and output-layout switch.
#pragma once
#include <cstdint>

// Restarts the audio system in output layout mode (0 to 3).
void AUDSYS_changeAudioMode(int32_t mode);

// Pause and resume of the match audio while a match menu is up.
void AUDSYS_pause();
void AUDSYS_resume();
// Loads the match audio at the first start of a match.
void AUDSYS_initMatchAudio();
