// The tackle event record a standing tackle sends, and its sender.
#pragma once
#include <cstdint>

#include "cmn/src/ai/ptask/defend/tackle.h"

struct PLAYER;

enum { TACKLESTYLE_SIDE = 1, TACKLESTYLE_CHARGE = 4 };
enum { TACKLEOUTCOME_MISSED = 1, TACKLEOUTCOME_CHARGEWON = 5, TACKLEOUTCOME_STANDINGWON = 6 };

// {tackler, tacklee} with the tackle style in word 8.
TACKLEEVENT TACKLE_eventRecord(PLAYER *tackler, PLAYER *tacklee, int32_t style);
void TACKLE_send(int32_t id, TACKLEEVENT *record);
// A won contact: 139 (result 1, word 7 0), 141 with the outcome, then 135.
void TACKLE_sendWon(TACKLEEVENT *record, int32_t outcome);
// A miss: 141 with outcome 1, then 135.
void TACKLE_sendMissed(TACKLEEVENT *record);
// Event 47 about one player.
void TACKLE_sendPlayerEvent(PLAYER *player);
