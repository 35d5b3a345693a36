// Stands in for the referee until he is built (see referee.h).
#include "cmn/src/ai/rules/referee.h"

#include "cmn/src/arch/calllog.h"

void REFEREE_init() { CALLLOG_add("REFEREE_init"); }
void REFEREE_initmatch() { CALLLOG_add("REFEREE_initmatch"); }
void REFEREE_inithalf(int32_t periodType) { CALLLOG_add("REFEREE_inithalf(%d)", static_cast<int>(periodType)); }
void REFEREE_purge() { CALLLOG_add("REFEREE_purge"); }
void REFEREE_findRestartPosition(int32_t kind) { CALLLOG_add("REFEREE_findRestartPosition(%d)", static_cast<int>(kind)); }
