// The goalkeepers: life cycle, per-tick control, the services other
// subsystems ask of them, their styles and the goalkeeper maths.
//
// PLACEHOLDER: the save choice (GGETSAVE_*) still stands in until it is
// built: calls are recorded in the call log, answers scripted.
#pragma once
#include <cstdint>

#include "cmn/src/ai/goalie/goaliedata.h"

struct PLAYER;
struct AIPAD;

// Zeroes the goalkeeper records: at system start, match start and every half.
void GOALIE_init();
// One tick of the goalkeeper's control, in place of the outfield player's.
void GOALIE_control(PLAYER *goalie);

void GOALIE_setChargePad(const PLAYER *goalie, AIPAD *pad);
AIPAD *GOALIE_getChargePad(const PLAYER *goalie);
// The holding-ball flag of the player's side's goalkeeper record.
int32_t GOALIE_isHoldingBall(const PLAYER *player);
// Goalkeepers never handle the ball: always 0.
int32_t GOALIE_canUseHands();
int32_t GOALIE_canUseHandsAtCoord(const PLAYER *goalie, const int32_t *point);
// Always 0; the entry does nothing.
int32_t GOALIE_isPenaltyShot(const PLAYER *goalie);
void GOALIE_enterPenaltyShot();
// Gives the goalkeeper the ball in hands and the free-kick task.
void GOALIE_startGoalKick(PLAYER *goalie);
// Moves a goalkeeper's controller to the team-mate nearest the restart.
void GOALIE_switchFromHuman(PLAYER *goalie);
// How well the goalkeeper facing the shooter stands for the ball's path:
// 0 in position, 1 off, 2 badly off; 1 when that side has no goalkeeper.
int32_t GOALIEDATA_GoalieInPositionForShotByPlayer(const PLAYER *shooter);

// The styles, from the configuration keys read at each call.
int32_t GOALIESTYLE_Flamboyant(const PLAYER *goalie);
int32_t GOALIESTYLE_Bad(const PLAYER *goalie);
// 16.16 speed of the goalkeeper's deflections.
int32_t GOALIESTYLE_GetDeflectionSpeed(const PLAYER *goalie);

// The integer angle (1,024 to a turn, 0 along +z) from one point to another
// in x and z; 0 when they coincide.
int32_t GOALIEMATH_getAngle(const int32_t *from, const int32_t *to);
// Goalkeeper space puts his own goal line at +half length: x and z negated
// for a side at end 0.  The operation is its own inverse; out may be in.
void GOALIEMATH_coordToGoaliespace(const PLAYER *goalie, const int32_t *in, int32_t *out);

// Non-zero when the goalkeeper attempts a save: scripted
// ("GGETSAVE_ShouldSave", 0).
int32_t GGETSAVE_ShouldSave(const PLAYER *goalkeeper);
// Non-zero with the point (whole units) and tick the ball must reach for the
// chosen save: scripted ("GGETSAVE_GetBestSave", 0; the point from
// "GGETSAVE_GetBestSave.x", ".y", ".z" and the tick from ".tick", each left
// alone when not scripted).
int32_t GGETSAVE_GetBestSave(const PLAYER *goalkeeper, int32_t *point, int32_t *tick, int32_t missKind, int32_t flag);
void GGETSAVE_ClearDebug();

// The shot log for debugging: it writes only to an open log file, and none
// is opened.
void SAVELOGGER_SetInitialMiss(int32_t kind);
int32_t SAVELOGGER_GetInitialMiss();
void SAVELOGGER_SetShotType(int32_t type);
void SAVELOGGER_Goal();
void SAVELOGGER_Saved();
void SAVELOGGER_Stoppage();
void SAVELOGGER_Possession();
