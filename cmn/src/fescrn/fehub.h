// The competition hubs: the hub (type 22) shows the user's next match (both
// teams with flags and table positions, the date, the competition or
// division, the stadium) and plays it, a forfeit and the start of the next
// season; the central hub (type 23) is the competition's menu.  Both send
// the mode messages the competition flows act on.
#pragma once
#include <cstdint>

#include "cmn/src/feeng/engine/fescreen.h"

enum : int32_t {
    FEHUB_MODES = 34,     // rows of the flag and title tables (competition modes)
    FEHUB_STADIUMS = 26,  // stadium numbers with names, from 1
    FEHUB_OVER = 4,       // feNextMatchCompIndex once the competition is over
};

// The competition of the next match within the mode, FEHUB_OVER when the
// competition is over (read by other screens).
extern uint8_t feNextMatchCompIndex;

int32_t FESCREEN_HUB_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
int32_t FESCREEN_HUBCENTRAL_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
// Fills the hub from the competition (advancing it first).
void _initHub(FESCREENREC *screen);
// With another season to follow and the competition over: the next season
// started and the hub filled again (1); else 0.
int32_t _endOfSeasonCheck(FESCREENREC *screen);
// The league whose flag file holds the team's flag: 193 for ids from 5001,
// else the league of the first listed group that holds the team, else 0.
int32_t _getLeagueTeamIsin(uint32_t team);
// The text id of a table position (1 to 29: 8737 + p; multiples of 30:
// 8739); 0 for any other position.
int32_t _calculateTeamPositionTextID(int32_t position);
// The name text of a stadium number (1 to 26), 0 for any other.
int32_t FEHUB_stadiumTextID(int32_t stadium);
// The competition's emblem (the first flag id of the mode's row), 0 for a
// mode outside the table.
int32_t FEHUB_competitionEmblem(int32_t mode);
