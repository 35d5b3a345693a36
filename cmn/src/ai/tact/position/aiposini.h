// The positioning's tuning values: the keys of the member "Positioning.ini"
// of the archive "data\cmn\be\aicpu.big", the values fixed in the program,
// and the per-side values taken from the difficulty table.
#pragma once
#include <cstdint>

extern const char AIPOSINI_MEMBER[];
enum { AIPOSINI_KEYS = 35 };

// One key of the member and the value it sets (weights: divided by 100).
struct AIPOSINIKEY {
    const char *key;
    int32_t *value;  // null for a weight
    float *weight;   // null for an integer
};
extern const AIPOSINIKEY AIPOSINI_keys[AIPOSINI_KEYS];

extern int32_t gMarkDistanceToRunBeforeWeFace, gMarkDistanceToRunBeforeWeSlowJog, gMarkDistanceToRunBeforeWeRun,
    gMarkDistanceToRunBeforeWeSprint, gMarkDistanceToRunBeforeWeStopSlowJogging,
    gMarkDistanceToRunBeforeWeStopRunning, gMarkDistanceToRunBeforeWeStopSprinting;
extern int32_t gAttackDistanceToRunBeforeWeFace, gAttackDistanceToRunBeforeWeSlowJog, gAttackDistanceToRunBeforeWeRun,
    gAttackDistanceToRunBeforeWeSprint, gAttackDistanceToRunBeforeWeStopSlowJogging,
    gAttackDistanceToRunBeforeWeStopRunning, gAttackDistanceToRunBeforeWeStopSprinting;
extern int32_t gDistanceToRunBeforeWeFace, gDistanceToRunBeforeWeSlowJog, gDistanceToRunBeforeWeRun,
    gDistanceToRunBeforeWeSprint, gDistanceToRunBeforeWeStopSlowJogging, gDistanceToRunBeforeWeStopRunning,
    gDistanceToRunBeforeWeStopSprinting;
extern int32_t giDistanceToKeepFormationGuysFromAction, giDistanceToKeepAttackersFromTheBall,
    giAccelerationToConsiderForError, giNumberOfFramesDeakedOut, giFramesToCloseDownTackle,
    gPositioningOptions_TimeToBeginTackle, giOptimizerBonusForTheBallCarrier, giOptimizerPenaltyForNoMarking,
    giForcastTicksForNonPositionMotion, gDistanceToAlwaysFaceBall, giDistanceUpFieldToIgnoreAttackers,
    giNumberOfAttackers;
extern float gPositioningOptions_WeightDistanceFromMark, gPositioningOptions_WeightDistanceFromFormation;

// Fixed in the program.
extern int32_t giNumberOfAttackersToMoveFast, giStandOffDistanceForMarking, gPositioningOptions_Algorithm0,
    gPositioningOptions_Algorithm1, gPositioningOptions_Algorithm2, gPositioningOptions_MarkBetweenPlayerAndBall,
    gPositioningOptions_TakeValuesFromDifficulty;

// Per side, from the difficulty table while TakeValuesFromDifficulty is set.
extern int32_t gPositioningOptions_DistanceToBeginTackle[2], gPositioningOptions_CloseDownRateDefending[2],
    gPositioningOptions_CloseDownRateAttacking[2], gPositioningOptions_CloseDownPerSecondInDefending[2],
    gPositioningOptions_CloseDownPerSecondInAttacking[2], gPositioningOptions_ErrorsPerHundredAgainstGuyWithBall[2],
    gPositioningOptions_ErrorsPerHundredAgainstGuyWithoutBall[2], gPositioningOptions_DistanceAtHalf[2],
    gPositioningOptions_DistanceAtThird[2], gPositioningOptions_DistanceAt18Yards[2],
    gPositioningOptions_DistanceAtGoal[2];

// Set at match start, cleared after the first refresh of the records.
extern int32_t RefreshFormationBuffers;

// Loads the archive and applies its member (a missing archive: nothing).
void AIPOSINI_load();
// Applies the member of a loaded archive image to the configuration table:
// AICPUBIG_APPLIED, or AICPUBIG_ABSENT / AICPUBIG_OUTSIDE (a warning, once)
// when the image holds no whole member of that name or is no archive.
int32_t AIPOSINI_applyImage(const uint8_t *image, int32_t size);
// Reads the 35 keys from the configuration table (a missing key reads 0).
void AIPOSINI_readKeys();
// The fixed values and the per-side values of match start.
void AIPOSINI_setDefaults();
// The per-side values of the difficulty table; the tackle distance is at
// least 64.
void AIPOSINI_refreshFromDifficulty();
