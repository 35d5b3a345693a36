// The roster screen (screen type 30 of the club championship): the players
// of the club chosen on the club analysis screen (gTeamSelectedID) with
// facts on the highlighted one: position, shirt number, birthplace and
// year, four numbers of his record, his debut for the club and his
// international appearances and goals, from the language's player facts
// file.
#pragma once
#include <cstdint>

struct FESCREENREC;

enum { ROSTER_POSITIONS = 36, ROSTER_SLOTS = 40 };

void FESCREEN_TROVROSTER_init();
int32_t FESCREEN_TROVROSTER_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
// The name string of a line-up position code (0 outside 0 to 35).
int32_t TROVROSTER_positionTextID(int32_t code);
