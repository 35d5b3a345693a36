// Team management entered as the front end enters it for a club, with the
// options of the single match: the set-up the team-management pages' tests
// share.
#pragma once

#include <cstdint>

#include "cmn/src/fescrn/tmmenu.h"
#include "cmn/src/options/options.h"

inline void TMTEST_enterTeamManagement(int32_t team) {
    OPTIONS_init();
    OPTIONS_setInternalGameMode(OPTIONS_getCurrActiveOptions(), 0);
    TMMENU_setSelectedTeam(team);
    TMMENU_enterTeamManagementMenu();
}
