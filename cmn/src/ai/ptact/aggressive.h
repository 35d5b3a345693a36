// The computer's aggressive tackle: whether a computer defender slides in
// on the ball carrier, and the defender and attacker counts it weighs.
#pragma once
#include <cstdint>

struct PLAYER;

// The match tick of the last aggressive tackle, shared by both sides.
extern int32_t gCPUprevAggressiveTackleTime;

// 1 when a defender was sent into a sliding tackle on the ball's possessor.
int32_t TACTIC_considerAggressiveTackle();
// Counts the opponents (into defenders) and the team-mates (into
// attackers), roster slots 1 and up, nearer the goal line the player
// attacks than the point.
void TACTIC_getNumDefAttRough(const PLAYER *player, const int32_t *point, int32_t *defenders, int32_t *attackers);
