// The goalkeepers: life cycle, the save decision and the shot log.
//
// PLACEHOLDER: stands in for the goalkeeper AI until it is built.  Calls
// are recorded in the call log, answers scripted; GOALIEMATH_getAngle is
// exact.
#pragma once
#include <cstdint>

struct PLAYER;
struct AIPAD;

void GOALIE_init();
// The goalkeeper's per-tick control: until his own logic is built, the
// common control steps of every player around none.
void GOALIE_control(PLAYER *goalkeeper);
// 1 while the goalkeeper faces a penalty: 0 for now.
int32_t GOALIE_isPenaltyShot(const PLAYER *goalkeeper);
// Non-zero while the goalkeeper holds the ball: scripted
// ("GOALIE_isHoldingBall", 0).
int32_t GOALIE_isHoldingBall(const PLAYER *goalkeeper);
// Hands a human-controlled goalkeeper back to the computer: recorded.
void GOALIE_switchFromHuman(PLAYER *goalkeeper);
// Non-zero when the goalkeeper attempts a save: scripted
// ("GGETSAVE_ShouldSave", 0).
int32_t GGETSAVE_ShouldSave(const PLAYER *goalkeeper);
// Non-zero with the point (whole units) and tick the ball must reach for the
// chosen save: scripted ("GGETSAVE_GetBestSave", 0; the point from
// "GGETSAVE_GetBestSave.x", ".y", ".z" and the tick from ".tick", each left
// alone when not scripted).
int32_t GGETSAVE_GetBestSave(const PLAYER *goalkeeper, int32_t *point, int32_t *tick, int32_t missKind, int32_t flag);
void GGETSAVE_ClearDebug();

// The goalkeeper records, one per side, set and read by name.
struct GOALIEDATA {
    int32_t holdingBall;
    int32_t opponentShotInProgress;
    int32_t allowNextGoal;
    int32_t untouchableTrajectory;  // the ball's motion counter
    int32_t ballTrajectoryId;
    int32_t shotDifficulty;
    AIPAD *chargePad;  // the defending human's pad asking the keeper to come out
};
extern GOALIEDATA GoalieData[2];
void GOALIEDATA_SetHoldingBall(const PLAYER *goalkeeper, int32_t flag);
void GOALIEDATA_SetOpponentShotInProgress(const PLAYER *goalkeeper, int32_t flag);
int32_t GOALIEDATA_GetAllowNextGoal(const PLAYER *goalkeeper);
void GOALIEDATA_SetAllowNextGoal(const PLAYER *goalkeeper, int32_t value);
void GOALIEDATA_SetUntouchableTrajectory(const PLAYER *goalkeeper, int32_t motionCounter);
void GOALIEDATA_SetBallTrajectoryID(const PLAYER *goalkeeper, int32_t motionCounter);
void GOALIEDATA_ClearShotDifficulty(const PLAYER *goalkeeper);
// The receiver chosen for a loose ball, its point and tick (recorded).
void GOALIEDATA_SetPredictedBallReceiveInfo(const PLAYER *receiver, const int32_t *point, int32_t tick);
// The last receiver and tick set above (null and 0 before any).
PLAYER *GOALIEDATA_GetPredictedBallReceivePlayer();
int32_t GOALIEDATA_GetPredictedBallReceiveTime();
int32_t GOALIEDATA_GetHoldingBall(const PLAYER *goalkeeper);
void GOALIEDATA_SetChargePad(const PLAYER *goalkeeper, AIPAD *pad);
AIPAD *GOALIEDATA_GetChargePad(const PLAYER *goalkeeper);
// How well the shooter's opponents' goalkeeper stands for his shot: 0 in
// position (recorded, always 0 until the goalkeeper is built).
int32_t GOALIEDATA_GoalieInPositionForShotByPlayer(const PLAYER *shooter);

void SAVELOGGER_SetInitialMiss(int32_t kind);
void SAVELOGGER_Goal();
void SAVELOGGER_Stoppage();
void SAVELOGGER_Possession();
// The integer angle (1,024 to a turn, 0 along +z) from one point to another
// in x and z; 0 when they coincide.
int32_t GOALIEMATH_getAngle(const int32_t *from, const int32_t *to);
