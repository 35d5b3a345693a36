// Stands in for the ambience stream until match audio is built: records its calls in the call log;
// results are scripted by tests (CALLLOG_setResult) where a function has one.
#include "cmn/src/audio/audamb.h"

#include "cmn/src/arch/calllog.h"

void AUDAMB_stop() {
    CALLLOG_add("AUDAMB_stop");
}

void AUDAMB_init() {
    CALLLOG_add("AUDAMB_init");
}
void AUDAMB_postInit() {
    CALLLOG_add("AUDAMB_postInit");
}
void AUDAMB_purge() {
    CALLLOG_add("AUDAMB_purge");
}
void AUDAMB_update() {
    CALLLOG_tally("AUDAMB_update");
}
void AUDAMB_setVol() {
    CALLLOG_add("AUDAMB_setVol");
}
void AUDAMB_updateType() {
    CALLLOG_add("AUDAMB_updateType");
}
int32_t AUDAMB_getType() {
    CALLLOG_tally("AUDAMB_getType");
    return CALLLOG_result("AUDAMB_getType", 0);
}
void AUDAMB_setToStopped() {
    CALLLOG_add("AUDAMB_setToStopped");
}
void AUDAMB_fadeOut(int32_t ms) {
    CALLLOG_add("AUDAMB_fadeOut(%d)", static_cast<int>(ms));
}
void AUDAMB_queue(int32_t fadeInFrames) {
    CALLLOG_add("AUDAMB_queue(%d)", static_cast<int>(fadeInFrames));
}
void AUDAMB_play(int32_t fadeInMs) {
    CALLLOG_add("AUDAMB_play(%d)", static_cast<int>(fadeInMs));
}
void AUDAMB_fade(int32_t volume, int32_t ms) {
    CALLLOG_tally("AUDAMB_fade(%d,%d)", static_cast<int>(volume), static_cast<int>(ms));
}
