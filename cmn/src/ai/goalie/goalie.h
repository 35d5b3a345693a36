// The goalkeepers: life cycle, per-tick control, the services other
// subsystems ask of them, their styles and the goalkeeper maths.
#pragma once
#include <cstdint>

#include "cmn/src/ai/goalie/goaliedata.h"
#include "cmn/src/ai/goalie/ggetsave.h"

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
// 1 when |p.x| is below width / 2 and p lies within depth of the goal line
// of that end.
int32_t GOALIEMATH_isInBox(int32_t end, const int32_t *p, int32_t width, int32_t depth);
// 1 when the opponents have no most advanced player, else whether he stands
// within 864 of the goalkeeper's goal line.
int32_t GOALIEMATH_OpponentsInBox(const PLAYER *goalie);

// The shot log for debugging: it writes only to an open log file, and none
// is opened.
void SAVELOGGER_SetInitialMiss(int32_t kind);
int32_t SAVELOGGER_GetInitialMiss();
void SAVELOGGER_SetShotType(int32_t type);
void SAVELOGGER_Goal();
void SAVELOGGER_Saved();
void SAVELOGGER_Stoppage();
void SAVELOGGER_Possession();
