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

void SIDELINEGUY_init() { CALLLOG_add("SIDELINEGUY_init"); }
void SIDELINEGUY_initmatch() { CALLLOG_add("SIDELINEGUY_initmatch"); }
void SIDELINEGUY_purge() { CALLLOG_add("SIDELINEGUY_purge"); }
void SIDELINEGUY_control() { CALLLOG_tally("SIDELINEGUY_control"); }
void TARGET_movecursor() { CALLLOG_tally("TARGET_movecursor"); }
void TARGET_clearArrow() { CALLLOG_add("TARGET_clearArrow"); }
void ACCUMETER_init() { CALLLOG_add("ACCUMETER_init"); }
void ACCUMETER_update() { CALLLOG_tally("ACCUMETER_update"); }
void BALLTARGET_init() { CALLLOG_add("BALLTARGET_init"); }
void RECVBALL_reset() { CALLLOG_add("RECVBALL_reset"); }

void player_initCollisionDetection() { CALLLOG_add("player_initCollisionDetection"); }
