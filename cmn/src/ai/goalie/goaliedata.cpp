// The goalkeepers' records and their accessors (see goaliedata.h).
#include "cmn/src/ai/goalie/goaliedata.h"

#include <cstring>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"

// Holds one record per side, indexed by team number 0 or 1, and one that both sides share. The
// calls that take a goalkeeper reach their record through dataOf, while the receive and
// shot-difficulty calls go straight to the shared record.
GOALIEDATA GoalieData[2];
SHAREDGOALIEDATA SharedGoalieData;

namespace {
// The one place that checks the goalkeeper: null, or a team other than 0 and 1, gives null, which
// keeps the array index in range.
GOALIEDATA *dataOf(const PLAYER *goalie) {
    return goalie && (goalie->team == 0 || goalie->team == 1) ? &GoalieData[goalie->team] : nullptr;
}
void copy3(int32_t *to, const int32_t *from) { std::memcpy(to, from, 3 * sizeof(int32_t)); }
}  // namespace

void GOALIEDATA_Init() {
    // A cleared moveDir of 0 equals none of the direction bits, so the first direction stored
    // afterwards starts a fresh count.
    GoalieData[0] = GOALIEDATA{};
    GoalieData[1] = GOALIEDATA{};
    SharedGoalieData = SHAREDGOALIEDATA{};
}

// Expands to a setter and a getter for each row of GOALIEDATA_FIELDS. The static_cast lets one
// fallback serve numbers and pointers alike: 0 for int32_t, null for the pointer types.
#define GOALIEDATA_DEFINE(Name, field, Type)                       \
    void GOALIEDATA_Set##Name(const PLAYER *goalie, Type value) {  \
        if (GOALIEDATA *d = dataOf(goalie)) d->field = value;      \
    }                                                              \
    Type GOALIEDATA_Get##Name(const PLAYER *goalie) {              \
        const GOALIEDATA *d = dataOf(goalie);                      \
        return d ? d->field : static_cast<Type>(0);                           \
    }
GOALIEDATA_FIELDS(GOALIEDATA_DEFINE)
#undef GOALIEDATA_DEFINE

void GOALIEDATA_SetSaveLocation(const PLAYER *goalie, const int32_t *point) {
    if (GOALIEDATA *d = dataOf(goalie)) copy3(d->saveLocation, point);
}
const int32_t *GOALIEDATA_GetSaveLocation(const PLAYER *goalie) {
    GOALIEDATA *d = dataOf(goalie);
    // The pointer shows later changes to the record, so copy the three values to keep them.
    return d ? d->saveLocation : nullptr;
}
void GOALIEDATA_SetFreeSaveDest(const PLAYER *goalie, const int32_t *point) {
    if (GOALIEDATA *d = dataOf(goalie)) copy3(d->freeSaveDest, point);
}
void GOALIEDATA_GetFreeSaveDest(const PLAYER *goalie, int32_t *out) {
    static const int32_t zero[3] = {0, 0, 0};
    const GOALIEDATA *d = dataOf(goalie);
    copy3(out, d ? d->freeSaveDest : zero);
}
void GOALIEDATA_SetThrowInfo(const PLAYER *goalie, const GOALIETHROWINFO *info) {
    if (GOALIEDATA *d = dataOf(goalie)) d->throwInfo = *info;
}
void GOALIEDATA_GetThrowInfo(const PLAYER *goalie, GOALIETHROWINFO *out) {
    const GOALIEDATA *d = dataOf(goalie);
    *out = d ? d->throwInfo : GOALIETHROWINFO{};
}

void GOALIEDATA_SetMoveDir(const PLAYER *goalie, int32_t dir) {
    GOALIEDATA *d = dataOf(goalie);
    if (!d) return;
    // The first store of a direction counts as 0, so the ninth in a row brings the count to 8, the
    // value GOALIEDATA_GetMoveDir waits for. A single different direction starts it over.
    if (dir == d->moveDir) {
        ++d->moveDirCount;
    } else {
        d->moveDir = dir;
        d->moveDirCount = 0;
    }
}

int32_t GOALIEDATA_GetMoveDir(const PLAYER *goalie) {
    const GOALIEDATA *d = dataOf(goalie);
    if (!d) return GOALIEDIR_STANDING;
    if (Game.state == GAMESTATE_PENALTY || Game.state == GAMESTATE_SHOOTOUT)
        return d->penaltySaveDir == 1 ? GOALIEDIR_LEFT : d->penaltySaveDir == 2 ? GOALIEDIR_RIGHT : GOALIEDIR_STANDING;
    return d->moveDirCount < 8 ? GOALIEDIR_STANDING : d->moveDir;
}

void GOALIEDATA_SetPredictedBallReceiveInfo(const PLAYER *receiver, const int32_t *point, int32_t delay) {
    SharedGoalieData.valid = 1;
    copy3(SharedGoalieData.receivePoint, point);
    SharedGoalieData.receiver = const_cast<PLAYER *>(receiver);
    SharedGoalieData.receiveTick = GAMETIME_getTimer() + delay;
}
int32_t GOALIEDATA_IsPredictedBallReceiveValid() {
    if (Ball.possessor || !Ball.nextPossessor) return 0;
    // The receive tick itself still counts: set at tick 100 with a delay of 20, the prediction
    // lasts through tick 120.
    if (GAMETIME_getTimer() > SharedGoalieData.receiveTick) return 0;
    return SharedGoalieData.valid;
}
PLAYER *GOALIEDATA_GetPredictedBallReceivePlayer() { return SharedGoalieData.receiver; }
const int32_t *GOALIEDATA_GetPredictedBallReceiveLocation() { return SharedGoalieData.receivePoint; }
int32_t GOALIEDATA_GetPredictedBallReceiveTime() { return SharedGoalieData.receiveTick; }
int32_t GOALIEDATA_GetPredictedBallReceiveLocationIfValid(int32_t *point, PLAYER **receiver) {
    // Only the flag is tested, so a prediction past its receive tick is still handed out;
    // GOALIEDATA_IsPredictedBallReceiveValid adds the possession and time checks.
    if (!SharedGoalieData.valid) return 0;
    copy3(point, SharedGoalieData.receivePoint);
    *receiver = SharedGoalieData.receiver;
    return 1;
}

void GOALIEDATA_ClearShotDifficulty() { SharedGoalieData.shotDifficulty = 0; }
void GOALIEDATA_SetShotDifficulty(int32_t value) { SharedGoalieData.shotDifficulty = value; }
void GOALIEDATA_AddShotDifficulty(int32_t value) { SharedGoalieData.shotDifficulty += value; }
int32_t GOALIEDATA_GetShotDifficulty() { return SharedGoalieData.shotDifficulty; }
