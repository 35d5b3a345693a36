// The end-of-game tie screen (type 102, layout "pmendg"): a match level at
// the end of regular time goes on to extra time decided by the first goal
// ("GOLD"), straight to penalties ("PNLT"), or ends drawn ("DRAW").
#pragma once
#include <cstdint>

struct FESCREENREC;

enum { PMTIE_SKIPTICKS = 15 };

int32_t PMTIE_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
// Nothing binds the layout by name in this build.
void PMTIE_init();
