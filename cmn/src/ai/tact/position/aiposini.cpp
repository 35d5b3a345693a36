// The positioning's tuning values; see aiposini.h.
#include "cmn/src/ai/tact/position/aiposini.h"

#include "cmn/src/ai/attrib/aicpubig.h"
#include "cmn/src/ai/attrib/difficulty.h"
#include "cmn/src/util/var.h"
#include "core/print.h"
#include "ps2/src/fs/fs.h"

// Holds the positioning's tuning values and fills them from three sources. At match start
// AIDATA_InitInputData calls AIPOSINI_load to apply the archive's member, AIPOSINI_readKeys to
// copy the keyed variables into the globals, and AIPOSINI_setDefaults for values that have no key.
// During play AIPOSINI_refreshFromDifficulty renews the per-side values at the end of each input
// update, while its switch is on. The key table ties each variable name to the global it fills.
const char AIPOSINI_MEMBER[] = "Positioning.ini";

// Seven thresholds for marking moves: four to start a pace or a turn, three to stop one. The next
// two groups repeat the same seven for attacking and for regular moves, and all are filled from
// the key table.
int32_t gMarkDistanceToRunBeforeWeFace, gMarkDistanceToRunBeforeWeSlowJog, gMarkDistanceToRunBeforeWeRun,
    gMarkDistanceToRunBeforeWeSprint, gMarkDistanceToRunBeforeWeStopSlowJogging,
    gMarkDistanceToRunBeforeWeStopRunning, gMarkDistanceToRunBeforeWeStopSprinting;
int32_t gAttackDistanceToRunBeforeWeFace, gAttackDistanceToRunBeforeWeSlowJog, gAttackDistanceToRunBeforeWeRun,
    gAttackDistanceToRunBeforeWeSprint, gAttackDistanceToRunBeforeWeStopSlowJogging,
    gAttackDistanceToRunBeforeWeStopRunning, gAttackDistanceToRunBeforeWeStopSprinting;
int32_t gDistanceToRunBeforeWeFace, gDistanceToRunBeforeWeSlowJog, gDistanceToRunBeforeWeRun,
    gDistanceToRunBeforeWeSprint, gDistanceToRunBeforeWeStopSlowJogging, gDistanceToRunBeforeWeStopRunning,
    gDistanceToRunBeforeWeStopSprinting;
// Like the distances above, each of these has a row in the key table and becomes 0 when its key is
// missing.
int32_t giDistanceToKeepFormationGuysFromAction, giDistanceToKeepAttackersFromTheBall,
    giAccelerationToConsiderForError, giNumberOfFramesDeakedOut, giFramesToCloseDownTackle,
    gPositioningOptions_TimeToBeginTackle, giOptimizerBonusForTheBallCarrier, giOptimizerPenaltyForNoMarking,
    giForcastTicksForNonPositionMotion, gDistanceToAlwaysFaceBall, giDistanceUpFieldToIgnoreAttackers,
    giNumberOfAttackers;
// Keys give these in hundredths: a stored 75 is read as 0.75.
float gPositioningOptions_WeightDistanceFromMark, gPositioningOptions_WeightDistanceFromFormation;

// None of these has a key; AIPOSINI_setDefaults gives them fixed values.
int32_t giNumberOfAttackersToMoveFast, giStandOffDistanceForMarking, gPositioningOptions_Algorithm0,
    gPositioningOptions_Algorithm1, gPositioningOptions_Algorithm2, gPositioningOptions_MarkBetweenPlayerAndBall,
    gPositioningOptions_TakeValuesFromDifficulty;

// Indexed by side, 0 or 1. AIPOSINI_setDefaults gives both sides the same start, and the
// difficulty lookup can then set them apart.
int32_t gPositioningOptions_DistanceToBeginTackle[2], gPositioningOptions_CloseDownRateDefending[2],
    gPositioningOptions_CloseDownRateAttacking[2], gPositioningOptions_CloseDownPerSecondInDefending[2],
    gPositioningOptions_CloseDownPerSecondInAttacking[2], gPositioningOptions_ErrorsPerHundredAgainstGuyWithBall[2],
    gPositioningOptions_ErrorsPerHundredAgainstGuyWithoutBall[2], gPositioningOptions_DistanceAtHalf[2],
    gPositioningOptions_DistanceAtThird[2], gPositioningOptions_DistanceAt18Yards[2],
    gPositioningOptions_DistanceAtGoal[2];

// Set at match start and cleared at the end of the first input update. While it is set, a player's
// whole formation ring is filled with his current target, so a lagged lookup does not read the
// zeros left by the initial clear.
int32_t RefreshFormationBuffers;

// Each row sets exactly one of the two pointers: the first for a whole number, the second for a
// weight. AIPOSINI_KEYS must equal the number of rows, since a shorter list would leave null rows
// that AIPOSINI_readKeys would write through. The JOG keys fill the variables named Run, and
// SLOW_JOG those named SlowJog.
const AIPOSINIKEY AIPOSINI_keys[AIPOSINI_KEYS] = {
    {"IDC_POS_MOVE_MARKING_FACE", &gMarkDistanceToRunBeforeWeFace, nullptr},
    {"IDC_POS_MOVE_MARKING_SLOW_JOG", &gMarkDistanceToRunBeforeWeSlowJog, nullptr},
    {"IDC_POS_MOVE_MARKING_JOG", &gMarkDistanceToRunBeforeWeRun, nullptr},
    {"IDC_POS_MOVE_MARKING_SPRINT", &gMarkDistanceToRunBeforeWeSprint, nullptr},
    {"IDC_POS_MOVE_MARKING_STOP_SLOW_JOG", &gMarkDistanceToRunBeforeWeStopSlowJogging, nullptr},
    {"IDC_POS_MOVE_MARKING_STOP_JOG", &gMarkDistanceToRunBeforeWeStopRunning, nullptr},
    {"IDC_POS_MOVE_MARKING_STOP_SPRINT", &gMarkDistanceToRunBeforeWeStopSprinting, nullptr},
    {"IDC_POS_MOVE_ATTACK_FACE", &gAttackDistanceToRunBeforeWeFace, nullptr},
    {"IDC_POS_MOVE_ATTACK_SLOW_JOG", &gAttackDistanceToRunBeforeWeSlowJog, nullptr},
    {"IDC_POS_MOVE_ATTACK_JOG", &gAttackDistanceToRunBeforeWeRun, nullptr},
    {"IDC_POS_MOVE_ATTACK_SPRINT", &gAttackDistanceToRunBeforeWeSprint, nullptr},
    {"IDC_POS_MOVE_ATTACK_STOP_SLOW_JOG", &gAttackDistanceToRunBeforeWeStopSlowJogging, nullptr},
    {"IDC_POS_MOVE_ATTACK_STOP_JOG", &gAttackDistanceToRunBeforeWeStopRunning, nullptr},
    {"IDC_POS_MOVE_ATTACK_STOP_SPRINT", &gAttackDistanceToRunBeforeWeStopSprinting, nullptr},
    {"IDC_POS_MOVE_REGULAR_FACE", &gDistanceToRunBeforeWeFace, nullptr},
    {"IDC_POS_MOVE_REGULAR_SLOW_JOG", &gDistanceToRunBeforeWeSlowJog, nullptr},
    {"IDC_POS_MOVE_REGULAR_JOG", &gDistanceToRunBeforeWeRun, nullptr},
    {"IDC_POS_MOVE_REGULAR_SPRINT", &gDistanceToRunBeforeWeSprint, nullptr},
    {"IDC_POS_MOVE_REGULAR_STOP_SLOW_JOG", &gDistanceToRunBeforeWeStopSlowJogging, nullptr},
    {"IDC_POS_MOVE_REGULAR_STOP_JOG", &gDistanceToRunBeforeWeStopRunning, nullptr},
    {"IDC_POS_MOVE_REGULAR_STOP_SPRINT", &gDistanceToRunBeforeWeStopSprinting, nullptr},
    {"IDC_POS_FINE_REPULSION", &giDistanceToKeepFormationGuysFromAction, nullptr},
    {"IDC_POS_FINE_REPULSION_ATTACK", &giDistanceToKeepAttackersFromTheBall, nullptr},
    {"IDC_POS_FINE_MIN_ACCEL", &giAccelerationToConsiderForError, nullptr},
    {"IDC_POS_FINE_DEAK_FRAMES", &giNumberOfFramesDeakedOut, nullptr},
    {"IDC_POS_FINE_TIME_TO_CLOSE", &giFramesToCloseDownTackle, nullptr},
    {"IDC_POS_FINE_SNIPER", &gPositioningOptions_TimeToBeginTackle, nullptr},
    {"IDC_POS_FINE_CARRIER_BONUS", &giOptimizerBonusForTheBallCarrier, nullptr},
    {"IDC_POS_FINE_NOT_USED_PENALTY", &giOptimizerPenaltyForNoMarking, nullptr},
    {"IDC_POS_FINE_PREDICTER_LENGTH", &giForcastTicksForNonPositionMotion, nullptr},
    {"IDC_POS_FINE_ALWAY_FACE_BALL", &gDistanceToAlwaysFaceBall, nullptr},
    {"IDC_POS_FINE_BEHIND_IGNORE", &giDistanceUpFieldToIgnoreAttackers, nullptr},
    {"IDC_POSITION_MARKING_DESTINATION", nullptr, &gPositioningOptions_WeightDistanceFromMark},
    {"IDC_POSITION_MARKING_FORMATION", nullptr, &gPositioningOptions_WeightDistanceFromFormation},
    {"IDC_POSITION_NUM_ATTACKERS", &giNumberOfAttackers, nullptr},
};

namespace {
// Not cleared again here, so the message below appears once however many matches are started.
bool warned;
}

int32_t AIPOSINI_applyImage(const uint8_t *image, int32_t size) {
    // The image is tested before its member is looked up; data that is no archive counts as
    // AICPUBIG_ABSENT and takes the same warning path.
    const int32_t r = AICPUBIG_isArchive(image, size) ? AICPUBIG_applyMember(image, size, AIPOSINI_MEMBER)
                                                      : AICPUBIG_ABSENT;
    if (r != AICPUBIG_APPLIED && !warned) {
        PRINT_alert("AIDATA: %s holds no whole %s; the tuning values keep the table's\n", AICPUBIG_ARCHIVE,
                    AIPOSINI_MEMBER);
        warned = true;
    }
    return r;
}

void AIPOSINI_load() {
    int32_t size = 0;
    void *image = VMFILE_loadSize(AICPUBIG_ARCHIVE, 256, &size);
    // With no image there is nothing to apply or unload, and no message is printed here;
    // AIPOSINI_readKeys then works with whatever the variables already hold.
    if (!image) return;
    AIPOSINI_applyImage(static_cast<const uint8_t *>(image), size);
    // Released only after the member has been applied, as that step reads from the image.
    VMFILE_unload(image);
}

void AIPOSINI_readKeys() {
    for (const AIPOSINIKEY &k : AIPOSINI_keys) {
        // Every key holds a whole number; another type reads as missing.
        const int32_t type = VAR_getType(k.key);
        // A negative type means the key does not exist, which passes without a message; only a key
        // of another type is reported. Both end up as 0 below.
        if (type >= 0 && type != VARTYPE_INT)
            PRINT_alert("AIDATA: %s holds no whole number (type %d), read as 0\n", k.key, static_cast<int>(type));
        const int32_t v = type == VARTYPE_INT ? VAR_getInt(k.key) : 0;
        // A null value pointer marks a weight row, so the else branch relies on the weight pointer
        // being set.
        if (k.value) *k.value = v;
        else *k.weight = static_cast<float>(v) / 100.0f;
    }
}

// Writes only variables that have no row in the key table, so it does not undo what
// AIPOSINI_readKeys has stored.
void AIPOSINI_setDefaults() {
    giNumberOfAttackersToMoveFast = 4;
    giStandOffDistanceForMarking = 160;
    gPositioningOptions_Algorithm0 = gPositioningOptions_Algorithm1 = gPositioningOptions_Algorithm2 = 0;
    gPositioningOptions_MarkBetweenPlayerAndBall = 1;
    // With this at 1, AIDATA_UpdateInputData calls AIPOSINI_refreshFromDifficulty on every run,
    // after the player records are refreshed. The per-side numbers below therefore serve the first
    // update and can be replaced at its end.
    gPositioningOptions_TakeValuesFromDifficulty = 1;
    for (int32_t t = 0; t < 2; t++) {
        gPositioningOptions_DistanceToBeginTackle[t] = 128;
        gPositioningOptions_CloseDownRateDefending[t] = 8;
        gPositioningOptions_CloseDownRateAttacking[t] = 8;
        gPositioningOptions_CloseDownPerSecondInDefending[t] = 4;
        gPositioningOptions_CloseDownPerSecondInAttacking[t] = 4;
        gPositioningOptions_ErrorsPerHundredAgainstGuyWithBall[t] = 0;
        gPositioningOptions_ErrorsPerHundredAgainstGuyWithoutBall[t] = 0;
        gPositioningOptions_DistanceAtHalf[t] = 17;
        gPositioningOptions_DistanceAtThird[t] = 10;
        gPositioningOptions_DistanceAt18Yards[t] = 6;
        gPositioningOptions_DistanceAtGoal[t] = 6;
    }
}

// Passes the address of each side's own element, so the lookup writes straight into the globals
// and the two sides can differ.
void AIPOSINI_refreshFromDifficulty() {
    for (int32_t t = 0; t < 2; t++) {
        DIFFICULTY_getDefendParametersSimRank(
            t, &gPositioningOptions_DistanceToBeginTackle[t], &gPositioningOptions_CloseDownRateDefending[t],
            &gPositioningOptions_CloseDownRateAttacking[t], &gPositioningOptions_CloseDownPerSecondInDefending[t],
            &gPositioningOptions_CloseDownPerSecondInAttacking[t],
            &gPositioningOptions_ErrorsPerHundredAgainstGuyWithBall[t],
            &gPositioningOptions_ErrorsPerHundredAgainstGuyWithoutBall[t]);
        DIFFICULTY_getMarkDistSimRank(t, &gPositioningOptions_DistanceAtHalf[t], &gPositioningOptions_DistanceAtThird[t],
                                      &gPositioningOptions_DistanceAt18Yards[t], &gPositioningOptions_DistanceAtGoal[t]);
        // Applied after the lookup, so the tackle distance is at least 64 whatever the difficulty
        // gives: 40 becomes 64, 128 stays.
        if (gPositioningOptions_DistanceToBeginTackle[t] < 64) gPositioningOptions_DistanceToBeginTackle[t] = 64;
    }
}
