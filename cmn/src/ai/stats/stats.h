// The match statistics.
//
// PLACEHOLDER: stands in for the statistics until they are built: the match
// goals first, per-side blocks with per-player records, the shoot-out
// record; the calls are recorded in the call log (per tick: tallied).
#pragma once
#include <cstdint>

enum { STATS_PLAYERS = 16 };

struct STATSPLAYER {
    int32_t roster;  // the player's roster number
    uint8_t build;   // build class 0, 1, 2 or another value
    int32_t goals;
    int32_t cards;
    uint32_t word;  // bit 21: sent off
};

struct STATSSIDE {
    int32_t corners;
    STATSPLAYER player[STATS_PLAYERS];
};

struct STATSSHOOTOUT {
    int32_t goals[2];
    int32_t kicks[2];
};

struct AISTATS {
    int32_t goals[2];  // the match goals per side
    STATSSIDE side[2];
    STATSSHOOTOUT shootOut;
};

extern AISTATS AIstats;

void STATS_initMatch();
void STATS_updatetime(int32_t ticks, int32_t side, int32_t who, int32_t ballZ);
void STATS_addTouch(int32_t side, int32_t who);
void STATS_addSuccessfulPass(int32_t side, int32_t who);
void STATS_addFailedPass(int32_t side, int32_t who);
