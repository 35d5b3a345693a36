// Stands in for the music player until match audio is built: records its calls in the call log;
// results are scripted by tests (CALLLOG_setResult) where a function has one.
#include "cmn/src/audio/audmsc.h"

#include "cmn/src/arch/calllog.h"

void AUDMSC_setJukeboxCategory(const char *category) {
    CALLLOG_add("AUDMSC_setJukeboxCategory(%s)", category ? category : "");
}

void AUDMSC_update() {
    CALLLOG_add("AUDMSC_update");
}

void AUDMSC_startMusicFECallback() {
    CALLLOG_add("AUDMSC_startMusicFECallback");
}

void AUDMSC_stopMusicFECallback() {
    CALLLOG_add("AUDMSC_stopMusicFECallback");
}
