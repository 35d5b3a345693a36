// World-view events; see wvevent.h.
#include "cmn/src/wv/wvevent.h"

#include <cstring>

#include "cmn/src/event/eventmgr.h"
#include "cmn/src/wv/wvworld.h"
#include "core/calllog.h"

// Match events reach the handlers registered here, which write focus values into gWVWorld or set
// gWVEvent's fields. Script starts and ends take effect later, when WVEVENT_updateSynched runs
// their countdowns out, so WVEVENT_init must come first.
WVEVENTSTATE gWVEvent;

namespace {

void clearFocus() {
    gWVWorld.stadium.fFocus = 0.0f;
    for (WVPLAYER &p : gWVWorld.player) p.fFocus = 0.0f;
}

int32_t visualEvent(int32_t, void *payload) {
    const auto *e = static_cast<const WVVISUALEVENT *>(payload);
    if (!e || !e->targetAndValue) return 0;
    // The bound keeps the compare inside the 20-byte field even when the name has no terminator.
    if (strncmp(e->name, "depthoffield", sizeof e->name) != 0) return 0;
    const int32_t target = e->targetAndValue[0];
    // The factor is 1/65536, so a payload value of 32768 becomes a focus of 0.5.
    const float value = static_cast<float>(e->targetAndValue[1]) * 1.5258789e-5f;
    if (target == WVEVENT_SCENE) gWVWorld.stadium.fFocus = value;
    else if (target >= 0 && target < WV_PLAYERS) gWVWorld.player[target].fFocus = value;
    return 0;
}

int32_t scriptStart(int32_t, void *) {
    gWVEvent.startCountdown = 6;
    return 0;
}

int32_t scriptEnd(int32_t, void *) {
    gWVEvent.endCountdown = 3;
    // A start still pending is hurried so that it lands before the end: with both events between
    // the same two ticks, scriptActive turns 1 on the first tick and 0 on the third.
    if (gWVEvent.startCountdown >= 3) gWVEvent.startCountdown = 1;
    return 0;
}

int32_t kickOffStart(int32_t, void *) {
    gWVEvent.kickOff = 1;
    return 0;
}

int32_t kickOffEnd(int32_t, void *) {
    gWVEvent.kickOff = 0;
    return 0;
}

int32_t restart(int32_t, void *) {
    gWVEvent.scriptActive = 0;
    return 0;
}

}  // namespace

void WVEVENT_init() {
    std::memset(&gWVEvent, 0, sizeof gWVEvent);
    EVENTMGR_registerEvent(185, sizeof(WVVISUALEVENT), visualEvent);
    EVENTMGR_registerEvent(41, 0, scriptStart);
    EVENTMGR_registerEvent(44, 0, scriptEnd);
    EVENTMGR_registerEvent(196, 0, kickOffStart);
    EVENTMGR_registerEvent(110, 0, kickOffEnd);
    EVENTMGR_registerEvent(19, 0, restart);
}

void WVEVENT_updateSynched() {
    CALLLOG_add("WVEVENT_updateSynched");
    if (gWVEvent.startCountdown && --gWVEvent.startCountdown == 0) gWVEvent.scriptActive = 1;
    if (gWVEvent.endCountdown && --gWVEvent.endCountdown == 0) {
        clearFocus();
        gWVEvent.scriptActive = 0;
    }
}
