// Stands in for the referee until he is built (see referee.h).
#include "cmn/src/ai/rules/referee.h"

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/arch/calllog.h"

void REFEREE_init() { CALLLOG_add("REFEREE_init"); }
void REFEREE_initmatch() {
    CALLLOG_add("REFEREE_initmatch");
    ACTOR *a = &MEM_Actors[ACTOR_REFEREE];
    const int32_t at[3] = {-Field.halfWidth / 3, 0, 0};
    _ACTOR_initRecord__X(a, 1, at, nullptr, ACTOR_REFEREE);
    _ACTOR_setAccel__X(a, 0x18000);
}
void REFEREE_inithalf(int32_t periodType) { CALLLOG_add("REFEREE_inithalf(%d)", static_cast<int>(periodType)); }
void REFEREE_purge() { CALLLOG_add("REFEREE_purge"); }
void REFEREE_findRestartPosition(int32_t kind) { CALLLOG_add("REFEREE_findRestartPosition(%d)", static_cast<int>(kind)); }
