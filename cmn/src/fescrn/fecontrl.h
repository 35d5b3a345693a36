// The controller-side screen (screen type 8): up to eight controllers, each
// in the column of the side it plays for (home left, away right, neither in
// the middle).  The input selection moves the pads; this module sets up the
// default assignment, draws the columns and names the two teams.  It also
// keeps the number each controller slot is shown under, which the match's
// world view reads.
#pragma once
#include <cstdint>

struct FESCREENREC;

void FECONTRL_initScreen();
int32_t FECONTRL_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
// The engine's last pressed controller becomes the user's (hot-key) one.
void FECONTRL_setControllerUser();
// Every pad off its side, then the hot-key controller onto the user's side
// of the next fixture (home when its home team is a user team, else away).
void FECONTRL_setControllerSide();
// The sides the screen starts from (outside a match only).
void FECONTRL_setSides();
// The row a controller slot was last drawn in on a side, by match pad id.
int32_t FECONTRL_getPlayerNumber(int32_t padId);
void FECONTRL_setPlayerNumber(int32_t slot, int32_t number);
// The team of a side, by the internal game mode.
int32_t FECONTRL_getTeamID(int32_t side);
int32_t FECONTRL_isDeviceActive(int32_t slot);
// The hot-key controller slot (0 to 7).
int32_t FECONTRL_hotkeyController();
