// The team selection screen (screen type 7): each choosing side picks a
// league, then a team of it: the two sides of a friendly one after the
// other, every user team of a season or tournament in turn and, in a custom
// tournament, the computer teams after them.  The choices go into the
// selection slots of FEDB.  The module also offers the attract-mode teams
// and stadium, the league of a team and the default teams of a new mode.
#pragma once
#include <cstdint>

struct FESCREENREC;

// The side now choosing and the list that has the focus (0 leagues, 1
// teams); both survive leaving the screen, FTS_setDefaultTeams resets them.
extern int32_t gCurrentPlayerChoosing;
extern int32_t gTeamSelectMenuLevel;

// Registers the screen procedure for type 7.
void FESCREEN_FTEAMSELECT_init();
int32_t FESCREEN_FTEAMSELECT_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
// The league id list (ended by 0) for the internal game mode of the active
// options and the tournament kind.
const uint32_t *FESCREEN_FTEAMSELECT_getLeagueIDList();
// Segments of the ten-segment rating bar lit for a team rating (7 bits):
// segment 0 always, segment k when rating / 2 >= k + 1.
int32_t FESCREEN_FTEAMSELECT_litSegments(int32_t rating);

// Picks the attract match's two sides (selection slots 0 and 1, with their
// leagues) from the fixed pairs by one simrand draw, and marks kit 0 for
// side 0 and kit 1 for side 1.  "ATTRACT_HOME_TEAMID" and
// "ATTRACT_AWAY_TEAMID", where they exist, replace side 0 and side 1.
void FESCREEN_FTEAMSELECT_setAttractModeTeams();
// A random stadium (never 0, 19 or 21) for the active options.
void FESCREEN_FTEAMSELECT_setAttractModeStadium();
// The league of a team: 193 for ids of 5000 or more, else the first group of
// the league table whose member list holds it; 0 when none does.
int32_t _getLeagueGivenTeam(uint32_t team);
// The default sides a mode starts from, by text language, "VIDEO_MODE",
// internal game mode and tournament kind; the chooser and level back to 0.
void FTS_setDefaultTeams();
