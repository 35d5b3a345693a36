// Stands in for the chant streams until match audio is built: records its
// calls.
#include "cmn/src/audio/audcht.h"

#include "cmn/src/arch/calllog.h"

void AUDCHT_stop(int32_t which) { CALLLOG_add("AUDCHT_stop(%d)", which); }
int32_t IsUKTeam(int32_t side) { return CALLLOG_result("IsUKTeam", 0) && side >= 0; }

void AUDCHT_loadBigFiles() {
    CALLLOG_add("AUDCHT_loadBigFiles");
}

void AUDCHT_initAnnouncer() {
    CALLLOG_add("AUDCHT_initAnnouncer");
}

void AUDCHT_update() {
    CALLLOG_add("AUDCHT_update");
}

void AUDCHT_init(const void *localArchive) {
    CALLLOG_add("AUDCHT_init(%s)", localArchive ? "local" : "null");
}
void AUDCHT_purge() {
    CALLLOG_add("AUDCHT_purge");
}
int32_t AUDCHT_isActive() {
    CALLLOG_tally("AUDCHT_isActive");
    return CALLLOG_result("AUDCHT_isActive", 0);
}
void AUDCHT_setVol() {
    CALLLOG_add("AUDCHT_setVol");
}
void AUDCHT_pause() {
    CALLLOG_add("AUDCHT_pause");
}
void AUDCHT_resume() {
    CALLLOG_add("AUDCHT_resume");
}
void AUDCHT_fade(int32_t frames) {
    CALLLOG_add("AUDCHT_fade(%d)", static_cast<int>(frames));
}
void AUDCHT_play(int32_t type, int32_t fadeIn, int32_t fadeOut, int32_t, int32_t volume, int32_t mode, int32_t index) {
    CALLLOG_add("AUDCHT_play(%d,%d,%d,%d,%d,%d)", static_cast<int>(type), static_cast<int>(fadeIn), static_cast<int>(fadeOut),
                static_cast<int>(volume), static_cast<int>(mode), static_cast<int>(index));
}
