// Statistics recorders the rules call that the statistics do not provide
// yet.
//
// SEAM: stands in until the stats module provides it; each call is recorded
// in the call log.  STATS_setcard keeps the card flags of the player's
// statistics word (0x10000 yellow, 0x40000 red, 0x200000 sent off), so that
// the rules can read a booking and a sending-off back; STATS_forfeit is
// scripted ("STATS_forfeit", 0).
#pragma once
#include <cstdint>

struct FAULT;
struct PLAYER;

void STATS_setcard(int32_t team, int32_t statsIndex, int32_t card);
int32_t STATS_isPlayerYellowCarded(const PLAYER *player);
void STATS_addBooking(int32_t team, int32_t playerIndex, int32_t yellow, int32_t time);
void STATS_updatefoul(const FAULT *fault);
void STATS_addScoring(int32_t team, int32_t playerIndex, int32_t ownGoal, int32_t penalty, int32_t time,
                      int32_t direct);
void STATS_updateOffsideCount();
int32_t STATS_forfeit(int32_t team);
void STATS_setForfeitStats(int32_t team);
