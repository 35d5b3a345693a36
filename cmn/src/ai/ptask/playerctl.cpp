// Stands in for the player modules not built yet (see ptask.h); with the
// player module's start-up.
#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/arch/calllog.h"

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
void PLAYER_clear_dribble() { CALLLOG_add("PLAYER_clear_dribble"); }

