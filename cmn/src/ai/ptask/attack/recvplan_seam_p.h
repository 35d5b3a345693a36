// The complete kicks of the receiving plans that the goalkeeper's
// distribution plays to a team-mate.
//
// PLACEHOLDER: stands in until the receiving-plan module provides them.
// Each records its call and launches the ball with the plain ball kick
// towards the receiver (or the target), so that a release still sends the
// ball; no receiving plan is set up.
#pragma once
#include <cstdint>

struct PLAYER;

// A ground pass at speed (units a tick) to the receiver.
void PLANB_groundPassToPlayer(PLAYER *passer, PLAYER *receiver, int32_t speed);
// A high lob to the receiver.
void PLANB_highLobToPlayer(PLAYER *passer, PLAYER *receiver);
// A mid-height lob to target (the receiver's position when he stands 97 or
// more from it).
void PLANB_midLobToPlayer(PLAYER *passer, PLAYER *receiver, const int32_t *target);
