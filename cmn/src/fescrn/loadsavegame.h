// The load/save game screen (type 16): the games saved on the card, one
// line per used slot, to load (load/save mode 2) or delete (mode 3).  Its
// list machine checks the card again and again while the screen is shown
// and rebuilds the list whenever the card's answer changes; picking hands
// over to the load/save machine.
#pragma once
#include <cstdint>

#include "cmn/src/feeng/engine/feiofile.h"

struct FESCREENREC;

enum : int32_t {
    FESVLD_SCREEN = 16,
    FESVLD_LINECHARS = 256,  // a list line, with its terminator
    FESVLD_CLUBCHARS = 15,   // a club's name on a line
};

void FESCREEN_LOADSAVEGAME_init();
int32_t FESCREEN_LOADSAVEGAME_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
// Hides the panel the screen keeps out of sight.
void FESVLD_hideMessageWin(FESCREENREC *screen);
// The list has been built once since the screen opened.
int32_t FESVLD_isListBuilt();
// While the screen is shown it ticks the load/save machine itself.
int32_t FESVLD_isShown();
// A dialog handler that forwards d to the load/save machine when c is -456
// and goes back one screen when c is -457 (nothing installs it).
int32_t loadsaveDialogs(int32_t a, int32_t b, int32_t c, int32_t d);
// The list line of a used slot: date, clubs, the competition's name, the
// season and the user teams; unknown modes and teams give empty names and
// counts out of range show as 0.  Cut to capacity (the terminator
// included).
void FESVLD_formatLine(const FEIOSLOTINFO *slot, uint16_t *out, int32_t capacity);
