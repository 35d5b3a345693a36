// The goalkeepers: life cycle, the save decision and the shot log.
//
// PLACEHOLDER: stands in for the goalkeeper AI until it is built.  Calls
// are recorded in the call log, answers scripted; GOALIEMATH_getAngle is
// exact.
#pragma once
#include <cstdint>

struct PLAYER;

void GOALIE_init();
// Non-zero while the goalkeeper holds the ball: scripted
// ("GOALIE_isHoldingBall", 0).
int32_t GOALIE_isHoldingBall(const PLAYER *goalkeeper);
// Non-zero when the goalkeeper attempts a save: scripted
// ("GGETSAVE_ShouldSave", 0).
int32_t GGETSAVE_ShouldSave(const PLAYER *goalkeeper);
void SAVELOGGER_SetInitialMiss(int32_t kind);
void SAVELOGGER_Goal();
void SAVELOGGER_Stoppage();
void SAVELOGGER_Possession();
// The integer angle (1,024 to a turn, 0 along +z) from one point to another
// in x and z; 0 when they coincide.
int32_t GOALIEMATH_getAngle(const int32_t *from, const int32_t *to);
