// Team control: once a tick each side refreshes its shared facts (ball
// player, seeker, chaser, defender, last man, most advanced player, the
// attacking flag and the offside warning), advances its players' timers and
// lets them re-choose their tasks; then every player's control runs.  With
// the side's offside line, the back-pass state and the computer's
// substitution calls for injured players.
//
// Pitch regions of a side defending end e (0 at -z, 1 at +z): its own half
// is z < 0 for end 0 and z >= 0 for end 1; its defensive third z < -L/6
// (end 0) or z >= L/6 (end 1); its attacking third z >= L/6 (end 0) or
// z < -L/6 (end 1); the middle third between them.
#pragma once
#include <cstdint>

struct PLAYER;
struct TEAM;

int32_t TEAM_inOwnHalf(int32_t end, int32_t z);
int32_t TEAM_inDefensiveThird(int32_t end, int32_t z);
int32_t TEAM_inAttackingThird(int32_t end, int32_t z);
// The goal-line z of an end: -L/2 for end 0, +L/2 for end 1.
int32_t TEAM_goalLineZ(int32_t end);

// The point a side plays the ball at this tick: forecast point 0 while the
// ball is high (121 units or more, its height or its flight's peak) and its
// flight has not yet run half of that point's time; else its target point.
void TEAM_getBallPoint(int32_t *out);

// The per-tick update of side 0 or 1 (others are ignored); both sides run
// before any player's control.  The full refresh runs for the side whose
// turn the game's tick toggle gives.
void TEAM_control(int32_t side);
// Every player's control in roster order: the goalkeeper's for role 0.
void TEAM_runPlayerTasks(int32_t side);
// The possessor when he is the side's, else the defender when an opponent
// has the ball, else the chaser.
PLAYER *DetermineBallPlayer(TEAM *team);
// 1 when the side counts as attacking.
int32_t TEAM_attack(TEAM *team);
// Sets team flag 0x4 when the side's most advanced player stands offside.
void TEAM_checkOffsideWarning(TEAM *team);
// out := the opposing last man's z (0 when he stands in this side's half);
// 1.  With no opposing last man out := this side's own goal line; 0.
int32_t TEAM_getOffsideZ(int32_t side, int32_t *out);
// The offside line of the side's attackers: as TEAM_getOffsideZ, with the
// ball's z instead when the ball lies beyond it in the half they attack.
int32_t TEAM_getRealOffsideZ(int32_t side, int32_t *out);
// With an offside evaluation pending: clears it, the warning and every
// player's offside mark.
void TEAM_clearOffsideEval(int32_t side);
// Each side's last man := its player nearest its own goal line.
void TEAM_updateLastMan();
// A touch for the back-pass rule (gained: 1 taking, 0 losing the ball).
void TEAM_updateBackPasses(PLAYER *player, int32_t gained);
// Substitutes for the injured players of computer sides, once each.
void TEAM_callForSub();
