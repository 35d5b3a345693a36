// Stands in until the tackle module provides it (see the header).
#include "cmn/src/ai/ptask/defend/tackle_seam_i.h"

#include "cmn/src/ai/actors.h"
#include "cmn/src/arch/calllog.h"

void TACKLE_setTacklee(PLAYER *tackler, PLAYER *tacklee, int32_t kind) {
    const auto id = [](const PLAYER *p) { return p ? static_cast<int>(p->team * TEAM_PLAYERS + p->slot) : -1; };
    CALLLOG_add("TACKLE_setTacklee(%d,%d,%d)", id(tackler), id(tacklee), static_cast<int>(kind));
}
