// The goalkeepers' records: what each side's goalkeeper has decided about
// the ball (GOALIEDATA, one per side by team index), and the record both
// share (SHAREDGOALIEDATA: who receives the travelling ball, where and when,
// and the difficulty of the last shot).
//
// Every accessor takes the goalkeeper first and reaches his side's record
// through his team; a null goalkeeper or one without a side reads 0 and
// writes nothing.
#pragma once
#include <cstdint>

struct PLAYER;
struct AIPAD;

// Move-direction bits of the goalkeeper and of the save tables.
enum : int32_t {
    GOALIEDIR_STANDING = 1,
    GOALIEDIR_LEFT = 2,
    GOALIEDIR_RIGHT = 4,
    GOALIEDIR_FORWARD = 8,
    GOALIEDIR_BACKWARD = 16,
};

// Save types.
enum : int32_t {
    GOALIESAVE_CATCH = 0,
    GOALIESAVE_DEFLECT = 1,
    GOALIESAVE_MISS = 2,
    GOALIESAVE_NOCHANCE = 3,
    GOALIESAVE_FREENOHANDS = 4,
    GOALIESAVE_FREEDIVE = 5,
};

// How the goalkeeper delivers the held ball: ten words, copied whole; the
// assisted-pass search fills the same layout.
struct GOALIETHROWINFO {
    int32_t roll;  // nonzero: a short delivery is rolled
    int32_t word1;
    int32_t kickFlags;  // filled when the ball is released
    PLAYER *receiver;   // null for none
    int32_t word4;
    int32_t x, z;  // the receiving point
    int32_t word7;
    int32_t distance;  // from the goalkeeper to the receiving point
    int32_t word9;
};

struct GOALIEDATA {
    int32_t saveSelected;
    int32_t saving;
    int32_t moveMode;
    int32_t walkMode;
    const char *saveSequence;
    const char *moveSequence;  // null for none
    int32_t freeSaveFrames;
    int32_t contactFrame;  // absolute tick
    int32_t moveDir;
    int32_t moveDirCount;
    int32_t saveLocation[3];
    int32_t freeSaveDest[3];
    int32_t saveType;
    int32_t releaseType;
    int32_t ballTrajectoryId;
    int32_t fakeFacing;
    int32_t holdingBall;
    int32_t saveDir;
    int32_t audio;
    GOALIETHROWINFO throwInfo;
    const char *nextPosition;
    int32_t positionTime;
    int32_t allowNextGoal;
    int32_t delayedFreeSave;
    int32_t penaltySaveDir;  // 0 central, 1 his left, 2 his right
    int32_t opponentShotInProgress;
    int32_t untouchableTrajectory;
    AIPAD *chargePad;
    int32_t freeSaveAngle;
    int32_t delayedFreeSaveTrajectory;
};

struct SHAREDGOALIEDATA {
    int32_t valid;
    int32_t receivePoint[3];
    PLAYER *receiver;
    int32_t receiveTick;  // absolute tick
    int32_t shotDifficulty;
};

#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(GOALIETHROWINFO) == 10 * 4);
static_assert(sizeof(GOALIEDATA) == 43 * 4);
static_assert(sizeof(SHAREDGOALIEDATA) == 7 * 4);
#endif

extern GOALIEDATA GoalieData[2];
extern SHAREDGOALIEDATA SharedGoalieData;

// Zeroes both records and the shared one.
void GOALIEDATA_Init();

// Plain setters and getters, one pair per field.
#define GOALIEDATA_FIELDS(X)                                    \
    X(SaveSelected, saveSelected, int32_t)                      \
    X(IsSaving, saving, int32_t)                                \
    X(MoveMode, moveMode, int32_t)                              \
    X(WalkMode, walkMode, int32_t)                              \
    X(SaveSequence, saveSequence, const char *)                 \
    X(MoveSequence, moveSequence, const char *)                 \
    X(FreeSaveFrames, freeSaveFrames, int32_t)                  \
    X(ContactFrame, contactFrame, int32_t)                      \
    X(SaveType, saveType, int32_t)                              \
    X(ReleaseType, releaseType, int32_t)                        \
    X(BallTrajectoryID, ballTrajectoryId, int32_t)              \
    X(FakeFacing, fakeFacing, int32_t)                          \
    X(HoldingBall, holdingBall, int32_t)                        \
    X(Audio, audio, int32_t)                                    \
    X(SaveDir, saveDir, int32_t)                                \
    X(NextPosition, nextPosition, const char *)                 \
    X(PositionTime, positionTime, int32_t)                      \
    X(AllowNextGoal, allowNextGoal, int32_t)                    \
    X(DelayedFreeSave, delayedFreeSave, int32_t)                \
    X(DelayedFreeSaveTrajectory, delayedFreeSaveTrajectory, int32_t) \
    X(PenaltySaveDir, penaltySaveDir, int32_t)                  \
    X(OpponentShotInProgress, opponentShotInProgress, int32_t)  \
    X(UntouchableTrajectory, untouchableTrajectory, int32_t)    \
    X(ChargePad, chargePad, AIPAD *)                            \
    X(FreeSaveAngle, freeSaveAngle, int32_t)

#define GOALIEDATA_DECLARE(Name, field, Type)                \
    void GOALIEDATA_Set##Name(const PLAYER *goalie, Type value); \
    Type GOALIEDATA_Get##Name(const PLAYER *goalie);
GOALIEDATA_FIELDS(GOALIEDATA_DECLARE)
#undef GOALIEDATA_DECLARE

// The save location (whole units); the getter points into the record (null
// for no record).
void GOALIEDATA_SetSaveLocation(const PLAYER *goalie, const int32_t *point);
const int32_t *GOALIEDATA_GetSaveLocation(const PLAYER *goalie);
// The free save's start point; the getter copies it out (zero for no record).
void GOALIEDATA_SetFreeSaveDest(const PLAYER *goalie, const int32_t *point);
void GOALIEDATA_GetFreeSaveDest(const PLAYER *goalie, int32_t *out);
void GOALIEDATA_SetThrowInfo(const PLAYER *goalie, const GOALIETHROWINFO *info);
void GOALIEDATA_GetThrowInfo(const PLAYER *goalie, GOALIETHROWINFO *out);

// Stores the movement direction of this tick, counting repeats.
void GOALIEDATA_SetMoveDir(const PLAYER *goalie, int32_t dir);
// In a penalty or a shoot-out kick: the penalty save direction (1 left, 2
// right, else standing).  Otherwise standing until the same direction was
// stored nine ticks in a row, then that direction.
int32_t GOALIEDATA_GetMoveDir(const PLAYER *goalie);

// The receiver of the travelling ball, his point, and the tick he gets it
// (now + delay).
void GOALIEDATA_SetPredictedBallReceiveInfo(const PLAYER *receiver, const int32_t *point, int32_t delay);
// 0 once anybody possesses the ball, when it has no next possessor, or past
// the receive tick; else the valid flag.
int32_t GOALIEDATA_IsPredictedBallReceiveValid();
// Plain reads, whatever the valid flag says.
PLAYER *GOALIEDATA_GetPredictedBallReceivePlayer();
const int32_t *GOALIEDATA_GetPredictedBallReceiveLocation();
int32_t GOALIEDATA_GetPredictedBallReceiveTime();
// 0 when the valid flag is clear; else copies the point and the receiver out
// and answers 1.
int32_t GOALIEDATA_GetPredictedBallReceiveLocationIfValid(int32_t *point, PLAYER **receiver);

void GOALIEDATA_ClearShotDifficulty();
void GOALIEDATA_SetShotDifficulty(int32_t value);
void GOALIEDATA_AddShotDifficulty(int32_t value);
int32_t GOALIEDATA_GetShotDifficulty();
