// PLACEHOLDER of the screens' mode specifics; see scrmode.h.
#include "cmn/src/fescrn/scrmode.h"

#include "cmn/src/arch/calllog.h"

void setScreenModeSpecifics(FESCREENREC *) { CALLLOG_tally("setScreenModeSpecifics"); }
void purgeTerritoryText() {}
