// The rules' event senders: every record goes out inside a zero-filled
// block as large as any subscriber may declare, so a listener never reads
// past what was sent.
#pragma once
#include <cstdint>
#include <cstring>

#include "cmn/src/event/eventmgr.h"

struct PLAYER;

template <class T>
void RULES_sendRecord(int32_t id, const T &record) {
    static_assert(sizeof(T) <= EVENTMGR_MAXPAYLOAD);
    alignas(8) uint8_t block[EVENTMGR_MAXPAYLOAD];
    std::memset(block, 0, sizeof block);
    std::memcpy(block, &record, sizeof record);
    EVENTMGR_sendEvent(id, block);
}

// An event without a payload.
inline void RULES_send(int32_t id) { EVENTMGR_sendEvent(id, nullptr); }

// An event whose payload is the player in word 0.
inline void RULES_sendPlayer(int32_t id, PLAYER *player) { RULES_sendRecord(id, player); }
