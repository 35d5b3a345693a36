// Stands in for the out-of-play audio until match audio is built: the real
// subscriptions, with handlers that play nothing yet; calls are recorded.
#include "cmn/src/audio/audoop.h"

#include "cmn/src/arch/calllog.h"
#include "cmn/src/event/eventmgr.h"

int32_t AUDOOP_scriptedAudio(int32_t, void *) { return 0; }
int32_t AUDOOP_scriptEnded(int32_t, void *) { return 0; }
int32_t AUDOOP_momentZoomOver(int32_t, void *) { return 0; }

void AUDOOP_init() {
    CALLLOG_add("AUDOOP_init");
    EVENTMGR_registerEvent(191, 8, AUDOOP_scriptedAudio);
    EVENTMGR_registerEvent(44, 0, AUDOOP_scriptEnded);
    EVENTMGR_registerEvent(61, 4, AUDOOP_momentZoomOver);
}

void AUDOOP_stop() { CALLLOG_add("AUDOOP_stop"); }

void AUDOOP_update() {
    CALLLOG_add("AUDOOP_update");
}

void AUDOOP_purge() {
    CALLLOG_add("AUDOOP_purge");
}

void AUDOOP_fadeOut(int32_t ms) {
    CALLLOG_add("AUDOOP_fadeOut(%d)", static_cast<int>(ms));
}
void AUDOOP_setVolGivenRelValue(int32_t volume) {
    CALLLOG_add("AUDOOP_setVolGivenRelValue(%d)", static_cast<int>(volume));
}
void AUDOOP_queueStadiumAnnouncer(int32_t announcement, int32_t a, int32_t b) {
    CALLLOG_add("AUDOOP_queueStadiumAnnouncer(%d,%d,%d)", static_cast<int>(announcement), static_cast<int>(a),
                static_cast<int>(b));
}
void AUDOOP_clearAnnouncerQueue() { CALLLOG_add("AUDOOP_clearAnnouncerQueue"); }
int32_t AUDOOP_isPlaying() {
    CALLLOG_tally("AUDOOP_isPlaying");
    return CALLLOG_result("AUDOOP_isPlaying", 0);
}
