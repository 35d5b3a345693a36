// The main menu (screen type 6, a carousel of four game entries beside a
// column of buttons; left idle it starts the attract-mode match) and the
// options hub (type 13: options, team management, loads, the program's end
// and the text language, switched in place).  Both only send mode
// messages; the mode "topMenu" decides where they lead.
#pragma once
#include <cstdint>

struct FESCREENREC;

enum {
    FETOPMENU_SCREEN = 6,
    FEMATCHSEL_SCREEN = 13,
    FETOPMENU_ENTRIES = 4,
    FETOPMENU_ATTRACT = 30000,  // idle ticks before the attract match
    FETOPMENU_NEXT = 0x10000000,
    FETOPMENU_PREVIOUS = 0x20000000,
    FETOPMENU_POINTER = static_cast<int32_t>(0x80000000u),
};

// The attract-mode match, as an idle title or main menu starts it:
// internal game mode 1, the attract teams and stadium, competition mode 1
// with the selected teams of slots 0 and 1, then the loading screen.
void FESCREEN_TOPMENU_startAttract();

int32_t FESCREEN_TOPMENU_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
// The carousel entry shown (0 to 3).
int32_t FESCREEN_TOPMENU_getEntry();

int32_t FESCREEN_MATCHSELECT_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
// Sends message 2 (set-up) to every object of type on the screen (602: the
// text objects reload their texts).
void FESCREEN_reloadTexts(FESCREENREC *screen, uint8_t type);
