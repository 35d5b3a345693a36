// Stands in for the linesmen until the match simulation is built: the real
// subscriptions, with a handler that does nothing yet.
#include "cmn/src/ai/rules/linesman.h"

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/arch/calllog.h"
#include "cmn/src/event/eventmgr.h"

int32_t LINESMAN_ProcessEvent(int32_t, void *) { return 0; }

void LINESMAN_registerEvents() {
    static const int16_t ids[] = {0, 4, 8, 19, 73, 81, 82, 83};
    for (int16_t id : ids) EVENTMGR_registerEvent(id, 0, LINESMAN_ProcessEvent);
}

void LINESMAN_init() { CALLLOG_add("LINESMAN_init"); }
void LINESMAN_initmatch() {
    CALLLOG_add("LINESMAN_initmatch");
    for (int32_t i = 0; i < 2; ++i) {
        ACTOR *a = &MEM_Actors[ACTOR_REFEREE + 1 + i];
        const int32_t side = i ? -1 : 1;
        const int32_t at[3] = {side * (Field.halfWidth + 48), 0, -side * Field.halfLength / 4};
        _ACTOR_initRecord__X(a, 1, at, nullptr, ACTOR_REFEREE + 1 + i);
        _ACTOR_setAccel__X(a, 0x18000);
    }
}
void LINESMAN_purge() { CALLLOG_add("LINESMAN_purge"); }
void LINESMAN_control() {
    CALLLOG_tally("LINESMAN_control");
    for (int32_t i = 1; i <= 2; ++i)
        if (MEM_Actors[ACTOR_REFEREE + i].mostate) _ACTOR_update__X(&MEM_Actors[ACTOR_REFEREE + i], GAMETIME_getFrameTime());
}
void LINESMAN_HideLinesMan() { CALLLOG_add("LINESMAN_HideLinesMan"); }
void LINESMAN_blipToDest() { CALLLOG_add("LINESMAN_blipToDest"); }
