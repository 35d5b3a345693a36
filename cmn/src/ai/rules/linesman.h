// The linesmen: their reactions to match events, life cycle and control.
//
// PLACEHOLDER: stands in for the linesmen until they are built: the real
// subscriptions, with a handler that does nothing yet; the calls are
// recorded in the call log (per tick: tallied).  At match start their
// actors (MEM_Actors[23] and [24]) stand on the two touchlines and their
// control moves them each tick.
#pragma once
#include <cstdint>

int32_t LINESMAN_ProcessEvent(int32_t id, void *payload);
void LINESMAN_registerEvents();
void LINESMAN_init();
void LINESMAN_initmatch();
void LINESMAN_purge();
void LINESMAN_control();
void LINESMAN_HideLinesMan();
void LINESMAN_blipToDest();
