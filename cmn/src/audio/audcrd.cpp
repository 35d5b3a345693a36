// Stands in for the crowd sounds until match audio is built: records its
// calls.
#include "cmn/src/audio/audcrd.h"

#include "cmn/src/arch/calllog.h"

void AUDCRD_stop() { CALLLOG_add("AUDCRD_stop"); }

void AUDCRD_init(const void *localArchive) {
    CALLLOG_add("AUDCRD_init(%s)", localArchive ? "local" : "null");
}
void AUDCRD_purge() {
    CALLLOG_add("AUDCRD_purge");
}
int32_t AUDCRD_isActive() {
    CALLLOG_tally("AUDCRD_isActive");
    return CALLLOG_result("AUDCRD_isActive", 0);
}
void AUDCRD_update() {
    CALLLOG_tally("AUDCRD_update");
}
void AUDCRD_setVol() {
    CALLLOG_add("AUDCRD_setVol");
}
void AUDCRD_resetRainVol() {
    CALLLOG_add("AUDCRD_resetRainVol");
}
void AUDCRD_crowdVol() {
    CALLLOG_add("AUDCRD_crowdVol");
}
void AUDCRD_setAutoVol(int32_t ticks) {
    CALLLOG_add("AUDCRD_setAutoVol(%d)", static_cast<int>(ticks));
}
void AUDCRD_pause() {
    CALLLOG_add("AUDCRD_pause");
}
void AUDCRD_resume() {
    CALLLOG_add("AUDCRD_resume");
}
void AUDCRD_eventFadeVol(int32_t frames, int32_t volume) {
    CALLLOG_add("AUDCRD_eventFadeVol(%d,%d)", static_cast<int>(frames), static_cast<int>(volume));
}
void AUDCRD_loopFadeRelVol(int32_t frames, int32_t volume) {
    CALLLOG_add("AUDCRD_loopFadeRelVol(%d,%d)", static_cast<int>(frames), static_cast<int>(volume));
}
void AUDCRD_playCrowdEvent(int32_t id, int32_t volume) {
    CALLLOG_add("AUDCRD_playCrowdEvent(%d,%d)", static_cast<int>(id), static_cast<int>(volume));
}
void AUDCRD_playHomeAwayEvents(int32_t homeId, int32_t awayId, int32_t percent) {
    CALLLOG_add("AUDCRD_playHomeAwayEvents(%d,%d,%d)", static_cast<int>(homeId), static_cast<int>(awayId), static_cast<int>(percent));
}
void AUDCRD_startCrowd(int32_t relativeVolume) {
    CALLLOG_add("AUDCRD_startCrowd(%d)", static_cast<int>(relativeVolume));
}
void AUDCRD_setCrowdVol(int32_t volume) { CALLLOG_add("AUDCRD_setCrowdVol(%d)", static_cast<int>(volume)); }
void AUDCRD_setCrowdIntensity(int32_t percent) {
    CALLLOG_add("AUDCRD_setCrowdIntensity(%d)", static_cast<int>(percent));
}
