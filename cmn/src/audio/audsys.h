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
// Starts the sound system once: with the sound-on switch of AUDDBG_init set it
// registers the audio-stream task (period 1, delay 0) and starts the sound
// library on a heap of its own; returns at once when the switch is 0 and on
// a second call.
void AUDSYS_init();
// Shuts the sound library down when AUDSYS_init started it.
void AUDSYS_purge();
void AUDSYS_update();
void AUDSYS_purgeMatchAudio();
int32_t AUDSYS_setFEVolCallBack(int32_t control, int32_t volume);
