// SEAM: stands in until the tactics module provides it (see tactic_seam_h.h).
#include "cmn/src/ai/ptact/tactic_seam_h.h"

#include "cmn/src/ai/actors.h"
#include "cmn/src/arch/calllog.h"

// Gives the shared decision state its storage; nothing here fills the tables or sets gASP and
// gTOV, so these must point at rows before a reader uses them.
int32_t *gASP;
int32_t *gTOV;
DISTANGLE mateDist[11];
DISTANGLE rivalDist[11];
DISTANGLE gMyDist2Net;
PLAYER *gGoalie;
int32_t gNumDefender;
int32_t gIsBreakAway;
int32_t gUpdatedFrame = -1;
int32_t gDoBadDribble;
int32_t gCurrAttackDirection[2] = {3, 3};

void TACTIC_initFindOption(PLAYER *player) {
    CALLLOG_tally("TACTIC_initFindOption(%d)", player ? static_cast<int>(player - MEM_Players) : -1);
}

// 40 at 30 percent gives 30, 250 gives 75.
int32_t TACTIC_weightASP(int32_t value, int32_t percent) { return (value < 100 ? 100 : value) * percent / 100; }
