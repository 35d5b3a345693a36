// PLACEHOLDERS of screens not built yet that the mode flows call: each
// records itself in the call log and changes nothing.
#pragma once
#include <cstdint>

#include "cmn/src/fescrn/fecontrl.h"
#include "cmn/src/fescrn/fkitselect.h"

// Options screen: point it at the active options, and keep their image
// to compare with later.
void FOPTION_initOptionsPointer();
void FOPTION_copyOptionsToSavedDataImage();
// Options screen procedure: records its messages other than the ticks
// ("FESCREEN_FOPTION_messageProc(message,p2)") and runs the default one.
struct FESCREENREC;
int32_t FESCREEN_FOPTION_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
