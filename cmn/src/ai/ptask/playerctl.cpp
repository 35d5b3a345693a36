// The player module's start-up and the dribble record.
#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "core/calllog.h"

DRIBBLE Dribble;
PLAYER *FreeSeekPlayer;

void PLAYER_initmem() {
    CALLLOG_add("PLAYER_initmem");
    FreeSeekPlayer = nullptr;
    TBL_invtime[0] = 0;
    for (int32_t i = 1; i < TBL_INVTIME; ++i) TBL_invtime[i] = 65536 / i;
    player_initCollisionDetection();
    PLAYER_bindSwitches();
}
// A restart from the centre spot: no dribble contest or direction carries
// over from the play before.
void PLAYER_clear_dribble() {
    CALLLOG_add("PLAYER_clear_dribble");
    Dribble = DRIBBLE{};
}

