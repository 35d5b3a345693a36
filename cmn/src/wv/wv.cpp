// The world view's life cycle and its small accessors over gWVWorld.
//
// WV_init clears the record and gives it the counts of every match; the
// record's match content (people, kits, stadium, lighting) and the per-frame
// refresh of WV_update are still to be built: until then they leave the
// record as WV_init made it.  Each entry point records its call (one line of
// the shared call log) so the match loop's order stays readable by tests.
#include "cmn/src/wv/wv.h"

#include <cstring>

#include "cmn/src/arch/calllog.h"
#include "cmn/src/wv/wvworld.h"

namespace {
// People shown (WV_setState(1, ...)): 0 hides every person.
int32_t peopleShown = 1;
}  // namespace

int32_t WV_setState(int32_t which, int32_t value) {
    CALLLOG_add("WV_setState(%d,%d)", which, value);
    if (which == 0) {
        const int32_t previous = gWVWorld.overlay.bShowRadar;
        gWVWorld.overlay.bShowRadar = value;
        return previous;
    }
    if (which == 1) peopleShown = value;
    return 0;
}

int32_t WV_peopleShown() { return peopleShown; }

int32_t WV_setStadiumOptions(int32_t *, int32_t *, int32_t *) {
    CALLLOG_add("WV_setStadiumOptions");
    return 0;
}

int32_t WV_getStadiumModelFromOptions() { return 0; }
int32_t WV_isSunset() { return gWVWorld.nLightingType == 4; }
int32_t WV_isOvercast() { return gWVWorld.nLightingType == 0; }

void WV_initOnce() { CALLLOG_add("WV_initOnce"); }

void WV_init() {
    CALLLOG_add("WV_init");
    std::memset(&gWVWorld, 0, sizeof gWVWorld);
    gWVWorld.nNumPlayers = WV_PLAYERS;
    gWVWorld.nNumKits = WV_KITS;
}

void WV_purge() { CALLLOG_add("WV_purge"); }
void WV_purgeOnce() { CALLLOG_add("WV_purgeOnce"); }
void WV_resetPlayers() { CALLLOG_add("WV_resetPlayers"); }
void WV_update() { CALLLOG_add("WV_update"); }

void WV_setPauseMode(int32_t mode) {
    CALLLOG_add("WV_setPauseMode(%d)", mode);
    gWVWorld.overlay.nPauseMode = mode;
}

int32_t WV_getSaveInfoSize() { return 0; }
int32_t WV_restoreSaveInfo() { return 0; }
void WV_storeSaveInfo() {}
