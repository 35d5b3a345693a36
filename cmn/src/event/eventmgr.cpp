#include "cmn/src/event/eventmgr.h"

#include <cstring>

#include "cmn/src/ai/rules/linesman.h"
#include "cmn/src/ai/rules/rules.h"
#include "cmn/src/aiaud/aiaudio.h"
#include "cmn/src/event/conman.h"
#include "cmn/src/mo/mostream.h"
#include "core/calllog.h"

EVENTENTRY EVENTMGR_table[EVENTMGR_NUMEVENTS];

namespace {
// Shared by every event: holds the last payload sent with data, of any id.
alignas(4) uint8_t payloadBuffer[EVENTMGR_BUFFERBYTES];

bool validId(int32_t id) { return id >= 0 && id < EVENTMGR_NUMEVENTS; }
}  // namespace

int32_t EVENTMGR_registerEvent(int32_t id, int32_t payloadBytes, EVENTHANDLER handler) {
    if (!validId(id)) return 0;
    EVENTENTRY &e = EVENTMGR_table[id];
    bool subscribed = false;
    for (EVENTHANDLER &slot : e.handlers) {
        if (slot == handler) {
            subscribed = true;
            break;
        }
        if (!slot) {
            slot = handler;
            subscribed = true;
            break;
        }
    }
    if (!subscribed) {
        // No caller checks the result: the call log keeps the refusal.
        CALLLOG_add("EVENTMGR_registerEvent(%d) refused", static_cast<int>(id));
        return 0;
    }
    if (e.size < payloadBytes) e.size = static_cast<int16_t>(payloadBytes > EVENTMGR_MAXPAYLOAD ? EVENTMGR_MAXPAYLOAD : payloadBytes);
    e.id = static_cast<int16_t>(id);
    return 1;
}

void EVENTMGR_sendEvent(int32_t id, void *payload) {
    if (!validId(id)) return;
    const EVENTENTRY &e = EVENTMGR_table[id];
    if (payload && e.size > 0) memmove(payloadBuffer, payload, e.size);
    for (int32_t i = 0; i < EVENTMGR_MAXHANDLERS; ++i) {
        EVENTHANDLER handler = e.handlers[i];
        if (!handler) break;
        if (payload || e.size == 0)
            handler(id, payload);
        else
            handler(id, payloadBuffer);
    }
}

void EVENTMGR_sendAudio(int32_t a, int32_t b, int32_t c) {
    // Room for the largest size a subscriber may declare, so the copy of the
    // declared size never reads past the record.
    union {
        EVENTAUDIO words;
        uint8_t bytes[EVENTMGR_MAXPAYLOAD];
    } record{};
    record.words = {a, b, c};
    EVENTMGR_sendEvent(EVENTMGR_AUDIOEVENT, &record);
}

int32_t EVENTMGR_payloadSize(int32_t id) { return validId(id) ? EVENTMGR_table[id].size : 0; }

void EVENTMGR_init() {
    AiAUDIO_registerEvents();
    CONMAN_registerEvents();
    LINESMAN_registerEvents();
    RULES_registerEvents();
    MOSTREAM_registerEvents();
}

void EVENTMGR_purge() {
    for (EVENTENTRY &e : EVENTMGR_table) {
        for (EVENTHANDLER &slot : e.handlers) slot = nullptr;
        e.size = 0;
        e.id = -1;
    }
}
