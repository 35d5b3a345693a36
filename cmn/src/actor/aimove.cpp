// Stands in for the branch logic until it is built (see aimove.h).
#include "cmn/src/actor/aimove.h"

#include "cmn/src/arch/calllog.h"

void AIMOVE_init() { CALLLOG_add("AIMOVE_init"); }
void AIMOVE_purge() { CALLLOG_add("AIMOVE_purge"); }
void MOVE_initPlanning(int32_t a, int32_t b) { CALLLOG_add("MOVE_initPlanning(%d,%d)", static_cast<int>(a), static_cast<int>(b)); }
int32_t MOVE_atBranch(const ACTOR *) { return 0; }
int32_t ACTORTASK_move(ACTOR *, void *, ACTORBRANCH *) { return 0; }
