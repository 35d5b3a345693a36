// The kit hall (screen type 33 of the competition flows): a gallery that
// pages through 18 leagues and scrolls through a league's teams two at a
// time, each team with its home, away and third kit.  Nothing is chosen or
// stored.  The kit pictures come from one shape file per league and kit
// type ("|kits_" + the league's name with the kit letter H, A or E, cut to
// 8 characters), one image per team named by its shape id, loaded through
// the flag loader only once a league has stayed 20 frames on screen.
#pragma once
#include <cstdint>

#include "cmn/src/feeng/engine/feobj.h"

struct FESCREENREC;

enum { KITHALL_LEAGUES = 18, KITHALL_SETTLE = 20 };

void FESCREEN_KITHALL_init();
int32_t FESCREEN_KITHALL_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
// The league id at a paging index (0 to 17), and the kit file name of that
// index and kit type (0 home, 1 away, 2 third) into out (9 characters).
int32_t KITHALL_leagueID(int32_t index);
void KITHALL_kitFileName(int32_t index, int32_t kit, char (&out)[9]);
// The shown state: league index, upper row's team index, team count and
// the team at a list index (0 past the list).
int32_t KITHALL_leagueIndex();
int32_t KITHALL_teamIndex();
int32_t KITHALL_teamCount();
int32_t KITHALL_team(int32_t index);
// The arrow a button word presses ("SUA1", "SDA1", "ARWL", "ARWR" by the
// word's upper or lower half), 0 for a word of no arrow.
FEOBJID KITHALL_arrowOf(uint32_t word);
