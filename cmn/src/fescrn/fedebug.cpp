// Stands in for the front end's match set-up until the front-end flows is built: records its calls in the call log;
// results are scripted by tests (CALLLOG_setResult) where a function has one.  The sides' players come with the
// match the competition sets up (FETM_gotoBackEnd).
#include "cmn/src/fescrn/fedebug.h"

#include "cmn/src/arch/calllog.h"

void FEDEBUG_setDefaultFEOptions() {
    CALLLOG_add("FEDEBUG_setDefaultFEOptions");
}

void FEDEBUG_setDefaultFETeamInfo(int32_t side, int32_t team) {
    CALLLOG_add("FEDEBUG_setDefaultFETeamInfo(%d,%d)", static_cast<int>(side), static_cast<int>(team));
}

void FEDEBUG_shutdown() {
    CALLLOG_add("FEDEBUG_shutdown");
}

namespace {

struct FEDBSLOT {
    int32_t team;
    int32_t league;
};
FEDBSLOT fedbSlots[2];

}  // namespace

void FEDB_setSelectedTeam(int32_t side, int32_t team) {
    CALLLOG_add("FEDB_setSelectedTeam(%d,%d)", static_cast<int>(side), static_cast<int>(team));
    if (side == 0 || side == 1) fedbSlots[side].team = team;
}

int32_t FEDB_getSelectedTeam(int32_t side) { return side == 0 || side == 1 ? fedbSlots[side].team : 0; }

void FEDB_setSelectedLeague(int32_t side, int32_t league) {
    CALLLOG_add("FEDB_setSelectedLeague(%d,%d)", static_cast<int>(side), static_cast<int>(league));
    if (side == 0 || side == 1) fedbSlots[side].league = league;
}

int32_t FEDB_getSelectedLeague(int32_t side) { return side == 0 || side == 1 ? fedbSlots[side].league : 0; }

void FEDB_clear() {
    fedbSlots[0] = FEDBSLOT{};
    fedbSlots[1] = FEDBSLOT{};
}
