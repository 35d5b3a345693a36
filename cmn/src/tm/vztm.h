// Tournament memory and the tournament save block.
#pragma once
#include <cstdint>

void VZTM_initTournamentMemory();
void VZTM_purgeTournamentMemory();
void VZSAVE_alloc();
void VZSAVE_purge();
