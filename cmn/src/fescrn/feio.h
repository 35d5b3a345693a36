// The front end's load/save state machines; the card jobs are feeng/engine/feio.
#pragma once
#include <cstdint>

#include "cmn/src/feeng/engine/feio.h"

void loadsaveInit();
void LOADSAVEFSM_enter();
void LOADSAVEFSM_leave();
