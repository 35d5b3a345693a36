// Tournament memory: the "TM PERM" memory class that holds the groups and
// schedules of the competition scripts, and the tournament save block.
#pragma once
#include <cstdint>

enum { VZTM_PERMBYTES = 0x14000 };

struct TMINITDATA;

// Makes the "TM PERM" class over a cleared block of the default class, marks
// the scripts not loaded and empties the friendly-match history.  1, or 0 when there is no block or no free
// class number (the competition engine then starts no mode).
int32_t VZTM_initTournamentMemory();
void VZTM_purgeTournamentMemory();
// The class number, -1 while there is none.
int32_t VZTM_getMemClass();
void VZTM_setScriptsLoaded(int32_t loaded);
int32_t VZTM_areScriptsLoaded();

void VZSAVE_alloc();
void VZSAVE_purge();
// The save block's init data (60 bytes) and post-init data (the game mode).
void VZSAVE_storeInitData(const TMINITDATA *data);
void VZSAVE_getInitData(TMINITDATA *out);
void VZSAVE_storePostInitData(const uint8_t *data);
void VZSAVE_getPostInitData(uint8_t *out);

// PLACEHOLDER (until the match interface is built): what the commentary
// asks of the current match, scripted under each name (CALLLOG_result):
// the two sides' database team ids (0 by default), the world-tour stage (0)
// and the stored earlier friendlies of the two teams (none: 0; nothing is
// written to the arrays).
uint32_t VZTMAI_getHomeTeamID();
uint32_t VZTMAI_getAwayTeamID();
int32_t VZTMAI_getWorldTourStage();
int32_t VZTMAI_previousFriendlyResults(uint8_t *winners, uint8_t *homeGoals, uint8_t *awayGoals);
