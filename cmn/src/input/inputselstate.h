// The selection layer's state, shared by its modules (inputsel, inputframe).
#pragma once
#include <cstdint>

#include "cmn/src/input/inputsel.h"

struct INPUTSELSTATE {
    int32_t initialised;
    int32_t sideCount[3];  // home, away, none (only the first two kept)
    KOVAQUEUE assignedSlots;
    KOVAQUEUE freeSlots;
    INPUTSELSLOT slots[INPUT_SLOTS];
    INPUTSELSLOT *padIds[INPUTSEL_PADIDS];  // pad id to slot record, null when unbound
};

extern INPUTSELSTATE inputSel;
