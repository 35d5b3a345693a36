// Stands in for the modules the human's actions call (see actionhooks.h).
#include "cmn/src/ai/pad/actionhooks.h"

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/pad/action.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/arch/calllog.h"

namespace {
// Keeps one penalty aim per player under his index in MEM_Players, where a new aim replaces the
// old one, and a null player gets index -1, which both calls turn away.
int index(const PLAYER *p) { return p ? static_cast<int>(p - MEM_Players) : -1; }
}  // namespace

namespace {
struct PENALTYAIM {
    int32_t set, x, y;
};
PENALTYAIM gPenaltyAim[MEM_PLAYERCOUNT];
}  // namespace

void PENALTYKICK_setAim(PLAYER *player, int32_t x, int32_t y) {
    const int i = index(player);
    if (i < 0 || i >= MEM_PLAYERCOUNT) return;
    gPenaltyAim[i] = PENALTYAIM{1, x, y};
    CALLLOG_add("PENALTYKICK_setAim(%d,%d,%d)", i, static_cast<int>(x), static_cast<int>(y));
}

int32_t PENALTYKICK_getAim(const PLAYER *player, int32_t *x, int32_t *y) {
    const int i = index(player);
    // On failure x and y are left unwritten. A successful read keeps the aim, so it can be read
    // again.
    if (i < 0 || i >= MEM_PLAYERCOUNT || !gPenaltyAim[i].set) return 0;
    *x = gPenaltyAim[i].x;
    *y = gPenaltyAim[i].y;
    return 1;
}
