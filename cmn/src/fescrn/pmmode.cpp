// The pause-menu mode's screen changes by name; see pmmode.h.
#include "cmn/src/fescrn/pmmode.h"

#include <cstring>

#include "cmn/src/arch/calllog.h"
#include "cmn/src/feeng/engine/femode.h"

// Finds the first "pauseMenu" table row whose layout equals name and sends its type as a
// FEMODE_SCREEN message. A type of 0 ends the table early, and the call is logged before the null
// checks.
void PMMODE_gotoScreenHack(const char *name) {
    CALLLOG_add("PMMODE_gotoScreenHack(%s)", name ? name : "");
    const FEMODEREC *pause = FEMODE_findRegistered("pauseMenu");
    if (!name || !pause || !pause->table) return;
    for (int32_t i = 0; i < FEMODE_TABLEROWS && pause->table[i].type != 0; ++i) {
        if (std::strcmp(pause->table[i].layout, name) != 0) continue;
        FEMODE_sendMessage(0, FEMODE_SCREEN, 0, static_cast<uint32_t>(pause->table[i].type));
        return;
    }
}
