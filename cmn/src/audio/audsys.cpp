// Stands in for the audio system until match audio is built: the layout
// switch only records the mode in "AUDIO_MODE", as the real restart does;
// the match calls are recorded in the call log.
#include "cmn/src/audio/audsys.h"

#include "cmn/src/arch/calllog.h"
#include "cmn/src/audio/auddbg.h"
#include "cmn/src/audio/audstrm.h"
#include "core/synctask.h"
#include "cmn/src/util/var.h"

void AUDSYS_changeAudioMode(int32_t mode) { VAR_setInt("AUDIO_MODE", mode); }
void AUDSYS_pause() { CALLLOG_add("AUDSYS_pause"); }
void AUDSYS_resume() { CALLLOG_add("AUDSYS_resume"); }
void AUDSYS_initMatchAudio() { CALLLOG_add("AUDSYS_initMatchAudio"); }

void AUDSYS_init() {
    CALLLOG_add("AUDSYS_init");
    static int32_t started;
    if (started || !AUDDBG_isSoundOn()) return;
    started = 1;
    SYNCTASK_add(AUDSTRM_update, 1, 0);
}

void AUDSYS_purge() {
    CALLLOG_add("AUDSYS_purge");
}

void AUDSYS_update() {
    CALLLOG_add("AUDSYS_update");
}

void AUDSYS_purgeMatchAudio() {
    CALLLOG_add("AUDSYS_purgeMatchAudio");
}

int32_t AUDSYS_setFEVolCallBack(int32_t control, int32_t volume) {
    CALLLOG_add("AUDSYS_setFEVolCallBack(%d,%d)", static_cast<int>(control), static_cast<int>(volume));
    return 0;
}
