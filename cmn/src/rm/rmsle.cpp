// The sideline flag placements; see rmstadium.h.
#include "cmn/src/rm/rmstadium.h"

#include <cstring>

#include "cmn/src/rm/rmmodules.h"
#include "cmn/src/wv/wvworld.h"
#include "core/calllog.h"
#include "core/print.h"

namespace {

enum { SIDE_HOME = 0, SIDE_AWAY = 1 };

void rmsle_clearSLEData() {
    for (auto &side : gWVWorld.smallFlags.aFlag)
        for (auto &flag : side) flag.nWhichFlag = 0;
}

// The side named by the word before the placement name's first underscore
// (the name read no further than its field): 0 for "home", 1 for "away",
// else the side of the record before.
int32_t sideOf(const char (&name)[RMEFFECTS_NAMEBYTES], int32_t previous) {
    // The length must be exactly 4, so "home_1" matches but "homes_1" does not and takes the
    // previous side.
    size_t n = 0;
    while (n < sizeof name && name[n] && name[n] != '_') ++n;
    if (n == 4 && std::memcmp(name, "home", 4) == 0) return SIDE_HOME;
    if (n == 4 && std::memcmp(name, "away", 4) == 0) return SIDE_AWAY;
    return previous;
}

}  // namespace

void RMSLE_loadSLEData() {
    CALLLOG_add("RMSLE_loadSLEData");
    rmsle_clearSLEData();
    static const int32_t caps[2] = {RMSLE_MAXHOME, RMSLE_MAXAWAY};
    int32_t cursor = 0;
    // The cursor is set up first, then passed to the count and to each fetch in turn.
    RMEFFECTS_initCursor("flag", &cursor);
    const int32_t count = RMEFFECTS_getNumEffect("flag", &cursor);
    // Records before the first recognised name count as home.
    int32_t side = SIDE_HOME;
    bool warned = false;
    for (int32_t i = 0; i < count; ++i) {
        const RMEFFECT *e = RMEFFECTS_getNext("flag", &cursor);
        if (!e) break;
        side = sideOf(e->name, side);
        // A reference into the world view, so the increment at the end of the loop updates the
        // stored count directly.
        int32_t &filled = gWVWorld.smallFlags.nCount[side];
        if (filled < 0) filled = 0;
        // A full side drops its record, but the loop continues because later records may belong to
        // the other side. The alert appears once per load, for whichever side overflows first.
        if (filled >= caps[side]) {
            if (!warned)
                PRINT_string(PRINT_ALERT, "RMSLE: more than %d %s flags, the rest dropped\n",
                             static_cast<int>(caps[side]), side == SIDE_HOME ? "home" : "away");
            warned = true;
            continue;
        }
        auto &flag = gWVWorld.smallFlags.aFlag[side][filled];
        flag.nWhichFlag = 1;
        flag.position = {e->A[0], e->A[1], e->A[2], 1.0f};
        flag.rotation = {e->B[0], e->B[1], e->B[2], 1.0f};
        flag.placementC = {e->C[0], e->C[1], e->C[2], 1.0f};
        flag.nLightSetA = 0;
        flag.nLightSetB = 1;
        // Scales 0 to 255 down to 0 to 1 and limits the result: 51 gives 0.2 and 300 gives 1.
        const float light = e->D[3] / 255.0f;
        flag.fLightInterpolateValue = light < 0.0f ? 0.0f : light > 1.0f ? 1.0f : light;
        // Raised only after the slot is filled.
        ++filled;
    }
}
