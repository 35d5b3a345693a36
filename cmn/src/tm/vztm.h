// Tournament memory: the "TM PERM" memory class that holds the groups and
// schedules of the competition scripts, and the tournament save block.
#pragma once
#include <cstdint>

#include "cmn/src/tm/vzsave.h"

enum { VZTM_PERMBYTES = 0x14000 };

// Makes the "TM PERM" class over a cleared block of the default class, marks
// the scripts not loaded and empties the friendly-match history.  1, or 0
// when there is no block or no free class number (the competition engine
// then starts no mode).
int32_t VZTM_initTournamentMemory();
void VZTM_purgeTournamentMemory();
// The class number, -1 while there is none.
int32_t VZTM_getMemClass();
void VZTM_setScriptsLoaded(int32_t loaded);
int32_t VZTM_areScriptsLoaded();

// The running competition saved into out (VZSAVE_BYTES): the season data
// stored, the statistics written, the block copied.
void VZTM_saveGame(uint8_t *out);
// Loads a saved image (size bytes): checked first (a damaged image changes
// nothing), copied into the block, then the season data, the competition
// rebuilt from the init data and the results, and the statistics read.  1,
// or 0 for a damaged image or a competition that does not rebuild (the
// block and the season data are then as they were).
int32_t VZTM_loadGame(const uint8_t *image, uint32_t size);
