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
