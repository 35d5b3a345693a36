// Stands in until the controller hand-over module provides it (see the header).
#include "cmn/src/ai/ptask/player/handover_seam_i.h"

#include "cmn/src/ai/actors.h"
#include "cmn/src/arch/calllog.h"

void PLAYER_movepad(PLAYER *from, PLAYER *to, int32_t clearBoth) {
    const auto id = [](const PLAYER *p) { return p ? static_cast<int>(p->team * TEAM_PLAYERS + p->slot) : -1; };
    CALLLOG_add("PLAYER_movepad(%d,%d,%d)", id(from), id(to), static_cast<int>(clearBoth));
}
