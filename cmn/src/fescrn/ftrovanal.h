// The club analysis screen (screen type 29 of the club championship): the
// clubs of league 332 in name order (only the user clubs while the mode
// holds the list locked) with facts on the highlighted one (manager, league
// rank, top scorer and his goals, founding date, nickname, stadium name,
// capacity and picture, the club's chart) from the language's club facts
// file.  The club shown stays chosen between visits; the roster screen lists
// its players.
#pragma once
#include <cstdint>

struct FESCREENREC;

enum { TROV_LEAGUE = 332, TROV_STADIUMS = 28 };

// List index and team id of the club whose facts are shown; -1 before the
// first visit.
extern int32_t gTeamSelectedIndex;
extern int32_t gTeamSelectedID;

void FESCREEN_TROVANAL_init();
int32_t FESCREEN_TROVANAL_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
// The name string of an options stadium number (0 outside 0 to 27).
int32_t TROVANAL_stadiumTextID(int32_t stadium);
// The clubs listed, in list order, and how many.
int32_t TROVANAL_clubCount();
int32_t TROVANAL_club(int32_t index);
