// Stands in for the goalkeeper AI until it is built (see goalie.h).
#include "cmn/src/ai/goalie/goalie.h"

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/ptask/player/playercontrol.h"
#include "cmn/src/arch/calllog.h"
#include "core/intmath.h"

namespace {
const PLAYER *gPredictedReceiver;
int32_t gPredictedTick;
}  // namespace

void GOALIE_init() {
    CALLLOG_add("GOALIE_init");
    GoalieData[0] = GOALIEDATA{};
    GoalieData[1] = GOALIEDATA{};
    gPredictedReceiver = nullptr;
    gPredictedTick = 0;
}
void GOALIE_control(PLAYER *goalkeeper) {
    CALLLOG_tally("GOALIE_control(%d)", goalkeeper ? static_cast<int>(goalkeeper - MEM_Players) : -1);
    if (!goalkeeper) return;
    PLAYER_commonControlBegin(goalkeeper);
    PLAYER_move(goalkeeper);
    PLAYER_commonControlMiddle(goalkeeper);
    PLAYER_commonControlMiddle2(goalkeeper);
    PLAYER_commonControlEnd(goalkeeper);
}
int32_t GOALIE_isPenaltyShot(const PLAYER *) { return 0; }
int32_t GOALIE_isHoldingBall(const PLAYER *) { return CALLLOG_result("GOALIE_isHoldingBall", 0); }
void GOALIE_switchFromHuman(PLAYER *goalkeeper) {
    CALLLOG_add("GOALIE_switchFromHuman(%d)", goalkeeper ? static_cast<int>(goalkeeper - MEM_Players) : -1);
}
int32_t GGETSAVE_ShouldSave(const PLAYER *) { return CALLLOG_result("GGETSAVE_ShouldSave", 0); }
GOALIEDATA GoalieData[2];

namespace {
// The record of the goalkeeper's side; null for no goalkeeper.
GOALIEDATA *dataOf(const PLAYER *goalkeeper) {
    return goalkeeper && (goalkeeper->team == 0 || goalkeeper->team == 1) ? &GoalieData[goalkeeper->team] : nullptr;
}
}  // namespace

int32_t GGETSAVE_GetBestSave(const PLAYER *, int32_t *point, int32_t *tick, int32_t missKind, int32_t) {
    CALLLOG_add("GGETSAVE_GetBestSave(%d)", static_cast<int>(missKind));
    const int32_t found = CALLLOG_result("GGETSAVE_GetBestSave", 0);
    if (!found) return 0;
    point[0] = CALLLOG_result("GGETSAVE_GetBestSave.x", point[0]);
    point[1] = CALLLOG_result("GGETSAVE_GetBestSave.y", point[1]);
    point[2] = CALLLOG_result("GGETSAVE_GetBestSave.z", point[2]);
    *tick = CALLLOG_result("GGETSAVE_GetBestSave.tick", *tick);
    return found;
}
void GGETSAVE_ClearDebug() { CALLLOG_add("GGETSAVE_ClearDebug"); }

void GOALIEDATA_SetHoldingBall(const PLAYER *g, int32_t flag) {
    if (GOALIEDATA *d = dataOf(g)) d->holdingBall = flag;
}
void GOALIEDATA_SetOpponentShotInProgress(const PLAYER *g, int32_t flag) {
    if (GOALIEDATA *d = dataOf(g)) d->opponentShotInProgress = flag;
}
int32_t GOALIEDATA_GetAllowNextGoal(const PLAYER *g) {
    const GOALIEDATA *d = dataOf(g);
    return d ? d->allowNextGoal : 0;
}
void GOALIEDATA_SetAllowNextGoal(const PLAYER *g, int32_t value) {
    if (GOALIEDATA *d = dataOf(g)) d->allowNextGoal = value;
}
void GOALIEDATA_SetUntouchableTrajectory(const PLAYER *g, int32_t motionCounter) {
    if (GOALIEDATA *d = dataOf(g)) d->untouchableTrajectory = motionCounter;
}
void GOALIEDATA_SetBallTrajectoryID(const PLAYER *g, int32_t motionCounter) {
    if (GOALIEDATA *d = dataOf(g)) d->ballTrajectoryId = motionCounter;
}
void GOALIEDATA_ClearShotDifficulty(const PLAYER *g) {
    if (GOALIEDATA *d = dataOf(g)) d->shotDifficulty = 0;
}
void GOALIEDATA_SetPredictedBallReceiveInfo(const PLAYER *receiver, const int32_t *point, int32_t tick) {
    gPredictedReceiver = receiver;
    gPredictedTick = tick;
    CALLLOG_add("GOALIEDATA_SetPredictedBallReceiveInfo(%d,%d,%d,%d)",
                receiver ? receiver->team * TEAM_PLAYERS + receiver->slot : -1, point[0], point[2], tick);
}
int32_t GOALIEDATA_GoalieInPositionForShotByPlayer(const PLAYER *shooter) {
    CALLLOG_add("GOALIEDATA_GoalieInPositionForShotByPlayer(%d)",
                shooter ? shooter->team * TEAM_PLAYERS + shooter->slot : -1);
    return 0;
}

PLAYER *GOALIEDATA_GetPredictedBallReceivePlayer() { return const_cast<PLAYER *>(gPredictedReceiver); }
int32_t GOALIEDATA_GetPredictedBallReceiveTime() { return gPredictedTick; }
int32_t GOALIEDATA_GetHoldingBall(const PLAYER *g) {
    const GOALIEDATA *d = dataOf(g);
    return d ? d->holdingBall : 0;
}
void GOALIEDATA_SetChargePad(const PLAYER *g, AIPAD *pad) {
    if (GOALIEDATA *d = dataOf(g)) d->chargePad = pad;
}
AIPAD *GOALIEDATA_GetChargePad(const PLAYER *g) {
    const GOALIEDATA *d = dataOf(g);
    return d ? d->chargePad : nullptr;
}

void SAVELOGGER_SetInitialMiss(int32_t kind) { CALLLOG_add("SAVELOGGER_SetInitialMiss(%d)", static_cast<int>(kind)); }
void SAVELOGGER_Goal() { CALLLOG_add("SAVELOGGER_Goal"); }
void SAVELOGGER_Stoppage() { CALLLOG_add("SAVELOGGER_Stoppage"); }
void SAVELOGGER_Possession() { CALLLOG_add("SAVELOGGER_Possession"); }

int32_t GOALIEMATH_getAngle(const int32_t *from, const int32_t *to) {
    const int32_t dx = to[0] - from[0], dz = to[2] - from[2];
    return dx == 0 && dz == 0 ? 0 : intatan(dx, dz);
}
