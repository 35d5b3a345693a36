// Stands in for the audio system until match audio is built: the layout
// switch only records the mode in "AUDIO_MODE", as the real restart does.
#include "cmn/src/audio/audsys.h"

#include "cmn/src/util/var.h"

void AUDSYS_changeAudioMode(int32_t mode) { VAR_setInt("AUDIO_MODE", mode); }
