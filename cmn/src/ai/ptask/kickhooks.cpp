// Stands in for player control's part in the ball's kicks (see kickhooks.h).
#include "cmn/src/ai/ptask/kickhooks.h"

#include "cmn/src/ai/actors.h"
#include "cmn/src/arch/calllog.h"

void PLANB_executeStandingHighPass(PLAYER *, int32_t *point, int32_t *tick, int32_t *bounce) {
    CALLLOG_add("PLANB_executeStandingHighPass(%d,%d,%d,%d)", point[0], point[2], *tick, *bounce);
}

void PLANB_executeGroundPass(PLAYER *, const int32_t *point, int32_t tick) {
    CALLLOG_add("PLANB_executeGroundPass(%d,%d,%d)", point[0], point[2], tick);
}

void PLAYER_notifyReceiver(PLAYER *receiver) {
    CALLLOG_add("PLAYER_notifyReceiver(%d)", receiver ? receiver->team * TEAM_PLAYERS + receiver->slot : -1);
}
