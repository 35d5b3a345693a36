// The common steps of a player's per-tick control.
//
// Stands in until the player control module provides it: each call is
// tallied in the call log and does nothing else.
#pragma once

struct PLAYER;

void PLAYER_commonControlBegin(PLAYER *player);
void PLAYER_commonControlMiddle(PLAYER *player);
void PLAYER_commonControlMiddle2(PLAYER *player);
void PLAYER_commonControlEnd(PLAYER *player);
