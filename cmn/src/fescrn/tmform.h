// The team sheet being edited during a team-management visit: the team's
// line-up record as read (the baseline) and as edited (the working copy),
// and the edits that touch it: kick takers, captain and player swaps (which
// become substitutions inside a match).  Every write goes through
// TMMENU_writeManage so that the visit's write permission applies.
#pragma once
#include <cstdint>

#include "cmn/src/db/vzdbmanage.h"

struct FESCREENREC;

enum : int32_t { TMFORM_PENALTYFIRST = 4, TMFORM_PENALTYLAST = 8 };

struct TMFORMSTATIC {
    int32_t teamId;  // -1 while no team is set
    VZDBMANAGE baseline;
    VZDBMANAGE working;
    int32_t numPlayers;  // starters counted when the team was set
};

void TMFORM_init();
void TMFORM_purge();
// The buffer (null outside a visit).
TMFORMSTATIC *TMFORM_get();
void TMFORM_setTeam(int32_t teamId);
int32_t TMFORM_getNumPlayers();
// The 10 kick takers, widened with their sign (an empty 0xFFFF stays -1).
void TMFORM_getKickTakers(int32_t *out);
int32_t TMFORM_setKickTaker(int32_t slot, int32_t playerId);
int32_t TMFORM_writeTeamKickerChanges();
int32_t TMFORM_changeCaptain(int32_t playerId);
int32_t TMFORM_swapPlayers(int32_t playerA, int32_t playerB);
// With the installed language 11 the screen's back button is disabled.
void TMFORMA_disableBackButtonForJapan(FESCREENREC *screen);
