// Stands in for the audio system until match audio is built: the layout
// switch only records the mode in "AUDIO_MODE", as the real restart does;
// the match calls are recorded in the call log.
#include "cmn/src/audio/audsys.h"

#include "cmn/src/arch/calllog.h"
#include "cmn/src/util/var.h"

void AUDSYS_changeAudioMode(int32_t mode) { VAR_setInt("AUDIO_MODE", mode); }
void AUDSYS_pause() { CALLLOG_add("AUDSYS_pause"); }
void AUDSYS_resume() { CALLLOG_add("AUDSYS_resume"); }
void AUDSYS_initMatchAudio() { CALLLOG_add("AUDSYS_initMatchAudio"); }
