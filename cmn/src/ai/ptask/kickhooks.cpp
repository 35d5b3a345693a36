// The receiver's notification hook of the ball's kicks (see kickhooks.h).
#include "cmn/src/ai/ptask/kickhooks.h"

#include "cmn/src/ai/actors.h"
#include "core/calllog.h"

void PLAYER_notifyReceiver(PLAYER *receiver) {
    CALLLOG_add("PLAYER_notifyReceiver(%d)", receiver ? receiver->team * TEAM_PLAYERS + receiver->slot : -1);
}
