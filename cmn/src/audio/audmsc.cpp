// Stands in for the music player until match audio is built: records its calls in the call log;
// results are scripted by tests (CALLLOG_setResult) where a function has one.
#include "cmn/src/audio/audmsc.h"

#include "cmn/src/arch/calllog.h"

void AUDMSC_setJukeboxCategory(const char *category) {
    CALLLOG_add("AUDMSC_setJukeboxCategory(%s)", category ? category : "");
}

namespace {
AUDMSCNEWSONGFN newSongCallback;
}

void AUDMSC_setOnNewSongCallback(AUDMSCNEWSONGFN callback) {
    CALLLOG_add("AUDMSC_setOnNewSongCallback");
    newSongCallback = callback;
}

AUDMSCNEWSONGFN AUDMSC_getOnNewSongCallback() { return newSongCallback; }

void AUDMSC_update() {
    CALLLOG_add("AUDMSC_update");
}

void AUDMSC_startMusicFECallback() {
    CALLLOG_add("AUDMSC_startMusicFECallback");
}

void AUDMSC_stopMusicFECallback() {
    CALLLOG_add("AUDMSC_stopMusicFECallback");
}

void AUDMSC_init() {
    CALLLOG_add("AUDMSC_init");
}
void AUDMSC_purge() {
    CALLLOG_add("AUDMSC_purge");
}
void AUDMSC_setVol() {
    CALLLOG_add("AUDMSC_setVol");
}
void AUDMSC_fade(int32_t volume, int32_t ms) {
    CALLLOG_add("AUDMSC_fade(%d,%d)", static_cast<int>(volume), static_cast<int>(ms));
}
void AUDMSC_fadeFECallback(int32_t volume, int32_t ms) {
    CALLLOG_add("AUDMSC_fadeFECallback(%d,%d)", static_cast<int>(volume), static_cast<int>(ms));
}
void AUDMSC_fadeOut(int32_t ms) {
    CALLLOG_add("AUDMSC_fadeOut(%d)", static_cast<int>(ms));
}
void AUDMSC_queue(int32_t volume, int32_t fadeIn, int32_t mode) {
    CALLLOG_add("AUDMSC_queue(%d,%d,%d)", static_cast<int>(volume), static_cast<int>(fadeIn), static_cast<int>(mode));
}
int32_t AUDMSC_isPlaying() {
    CALLLOG_tally("AUDMSC_isPlaying");
    return CALLLOG_result("AUDMSC_isPlaying", 0);
}
void AUDMSC_skipTrack() {
    CALLLOG_add("AUDMSC_skipTrack");
}
