// The kit selection screen (screen type 9): first the home side, then the
// away side turns a carousel of its team's kits (home, away, third kit);
// leaving forward stores both choices as the kits worn in the match.  The
// pictures come from one kit shape file per team ("|kits_%04d.ssh") through
// the flag loader.  The choices stay in the module between visits; only
// KITSELECT_resetMenuLevel returns them to the home team's first kit and the
// away team's second.
#pragma once
#include <cstdint>

struct FESCREENREC;
struct VZDBTEAM;

// Registers the screen procedure as screen type 9.
void FESCREEN_FKITSELECT_init();
int32_t FESCREEN_FKITSELECT_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
// Home kit 0, away kit 1, back to the home side's level.
void KITSELECT_resetMenuLevel();
// The current kit of a side (0 home, 1 away) and the level (0 home, 1 away).
int32_t KITSELECT_currentKit(int32_t side);
int32_t KITSELECT_menuLevel();
// The kits a team has by its record: 3, 2 when the third kit is marked
// missing, 1 when the second is (that wins).
int32_t KITSELECT_kitCount(const VZDBTEAM *team);
