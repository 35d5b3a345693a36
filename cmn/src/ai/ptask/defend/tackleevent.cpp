// The standing tackles' event record (see tackleevent.h).
#include "cmn/src/ai/ptask/defend/tackleevent.h"

#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/ptask/defend/slideevents.h"
#include "cmn/src/ai/ptask/defend/slidetask.h"
#include "cmn/src/be/beevents.h"
#include "cmn/src/event/eventmgr.h"

// The style travels in foulFlag; the words not named here start at 0.
TACKLEEVENT TACKLE_eventRecord(PLAYER *tackler, PLAYER *tacklee, int32_t style) {
    TACKLEEVENT record{};
    record.fouler = tackler;
    record.fouled = tacklee;
    record.foulFlag = style;
    return record;
}

void TACKLE_send(int32_t id, TACKLEEVENT *record) { EVENTMGR_SEND(id, record); }

// One record serves all three events, so each field is written just before the event that first
// needs it and stays set for the later ones. The end event comes last.
void TACKLE_sendWon(TACKLEEVENT *record, int32_t outcome) {
    record->result = 1;
    record->victimWord = 0;
    TACKLE_send(EV_TACKLE_CONTACT, record);
    record->outcome = outcome;
    record->receiver = nullptr;
    TACKLE_send(EV_TACKLE_OUTCOME, record);
    TACKLE_send(EV_TACKLE_END, record);
}

// Sends no contact event, and leaves the receiver as the caller had it.
void TACKLE_sendMissed(TACKLEEVENT *record) {
    record->outcome = TACKLEOUTCOME_MISSED;
    TACKLE_send(EV_TACKLE_OUTCOME, record);
    TACKLE_send(EV_TACKLE_END, record);
}

void TACKLE_sendPlayerEvent(PLAYER *player) {
    BALLPLAYEREVENT record{};
    record.player = player;
    EVENTMGR_SEND(EV_PLAYERS_COLLIDE, &record);
}
