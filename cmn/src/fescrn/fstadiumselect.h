// The stadium selection screen (screen type 10): a carousel of 25 stadiums
// with each one's picture, capacity, year of opening and home club from the
// club facts file of the loaded language ("data\cmn\fe\<ext>Clubs.csv");
// locked stadiums are shown as such and cannot be chosen.  Forward stores
// the chosen stadium in the active options.
#pragma once
#include <cstdint>

struct FESCREENREC;

enum { FSTADIUM_COUNT = 25 };

// Registers the screen procedure as screen type 10.
void FESCREEN_FSTADIUMSELECT_init();
// 1, or 0 after a refused forward (a locked stadium), which is not passed on.
int32_t FESCREEN_FSTADIUMSELECT_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
// Redraws the pictures and facts of the current stadium.
void _updateStadium(FESCREENREC *screen);
// The current screen index (0 to 24).
int32_t FSTADIUM_current();
