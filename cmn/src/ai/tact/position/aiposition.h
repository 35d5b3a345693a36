// The team positioning: once a tick in play every player who is not on the
// ball is given a target point, a point to face, a speed class and two
// flags (tackle now, turn sharply), read by the positioning task.  On the
// side without the ball up to six defenders are matched to the most
// dangerous attackers by an optimal assignment and mark them (aiposmark.cpp);
// the others follow their lagged formation point, spread apart and held
// behind a defensive line (aipospread.cpp).  The tick itself is in
// aiposition.cpp.
//
// Records are addressed by absolute index (team x 11 + slot, aidata.h).
// Every sort here is stable: players of equal distance or cost keep the
// order of the list they came from, so ties fall the same way in every build.
#pragma once
#include <cstdint>

#include "cmn/src/ai/tact/position/aidata.h"
#include "core/vector.h"

enum : int32_t {
    AIPOS_WALK = 0x10000,
    AIPOS_SLOWJOG = 0x30000,
    AIPOS_JOG = 0x50000,
    AIPOS_SPRINT = 0x70000,
    AIPOS_ROWS = 6,             // the assignment's table is AIPOS_ROWS x AIPOS_ROWS
    AIPOS_NOTCANDIDATE = 100000,  // the cost of a goalkeeper or a stunned player
};

// Outputs by [team][index in the team].
extern int32_t gCurrentTargetPositions[2][11][3];
extern int32_t gCurrentFacingPositions[2][11][3];
extern int32_t gCurrentSpeed[2][11];  // one of the four AIPOS_ classes
extern int32_t gCurrentChangeToTackle[2][11];
extern int32_t gCurrentSpecialTurn[2][11];
// Read by the player switching.
extern int32_t gPlaceToMarkTheBall[3];
extern int32_t gThreatToTheBall[3];
extern int32_t gBreakawayLogic;

// Clears the outputs and loads the input records (match start).
void AIPOSITION_Init();
void AIPOSITION_InitHalf();
// The tick; only in play.
void AIPOSITION_Update();

// Copy the player's target or facing point to out; out.
int32_t *AIPOSITION_GetCurrentTargetExternal(int32_t *out, int32_t team, int32_t index);
int32_t *AIPOSITION_GetCurrentFacingExternal(int32_t *out, int32_t team, int32_t index);
int32_t AIPOSITION_GetCurrentSpeedExternal(int32_t team, int32_t index);
int32_t AIPOSITION_GetCurrentShouldTackle(int32_t team, int32_t index);
int32_t AIPOSITION_GetCurrentShouldSpecialTurn(int32_t team, int32_t index);
// The place to mark the ball carrier, the threat to the ball and the
// breakaway flag, which it also returns.
int32_t AIPOSITION_placeToMarkBallCarrier(COORD3 *place, COORD3 *threat, int32_t *breakaway);

// An (index, value) pair of the positioning's sorted lists.
struct AIPOSPAIR {
    int32_t index;
    int32_t value;
};
// -1, 0 or 1 by value, ascending.
int32_t AIPOSITION_distanceCmp(const AIPOSPAIR &a, const AIPOSPAIR &b);
// Stable ascending sort by AIPOSITION_distanceCmp.
void AIPOSITION_sortPairs(AIPOSPAIR *pairs, int32_t n);

// A threshold family of the speed classes: above slowJog, jog or sprint a
// player takes that class; a player already in a class keeps it above its
// stop distance.
struct AIPOSTHRESHOLDS {
    int32_t slowJog, jog, sprint, stopSlowJog, stopJog, stopSprint;
};
AIPOSTHRESHOLDS AIPOSITION_markingThresholds();
AIPOSTHRESHOLDS AIPOSITION_attackThresholds();
// The regular family, each distance multiplied by k and truncated.
AIPOSTHRESHOLDS AIPOSITION_regularThresholds(float k);
// The class for distance d to the destination from the current class c.
int32_t AIPOSITION_speedClass(const AIPOSTHRESHOLDS &t, int32_t d, int32_t c);
// The same by AIPOSITION_regularThresholds(k), each threshold scaled only
// when its test is reached.
int32_t AIPOSITION_regularSpeedClass(float k, int32_t d, int32_t c);
// The factor of the regular thresholds for a player behind the ball
// (relative to the goal under attack): 1 to 4.
float AIPOSITION_regularScale(const AIDATAINPUT &r);

// Steps of the tick.
void AIPOSITION_SetupFormationData();
void AIPOSITION_SpreadOutFormationData(int32_t lineZ);
void AIPOSITION_SetDefaultDestinationsAndSpeeds();

// The middle of the goal line under attack (the global record's
// defendingEnd): z = +half length for end 1, else -half length.
void AIPOSITION_goal(int32_t *out);
// 1 when a record holds a player.
inline bool AIPOSITION_inUse(const AIDATAINPUT &r) { return r.team >= 0 && r.player; }

// Attackers and markers (aiposmark.cpp).
void AIPOSITION_MakePlayerAnAttacker(AIDATAINPUT *record);
// The stand-off of an attacker distance units from the goal, from the
// side's four mark distances (feet); world units.
int32_t AIPOSTION_StandOffDistance(int32_t distance, int32_t team);
// The point distance units from `from` toward `to`, or `to` when nearer
// (y 0); returns the distance between the two.
int32_t AIPOSITION_SetupPlaceToMark(int32_t *out, const int32_t *from, const int32_t *to, int32_t distance);
// Pulls the attacker's mark back onto the defensive line.
void AIPOSITION_RepairMarkingPosition(AIDATAINPUT *record, int32_t lineZ);
// Defender and attacker by absolute index; place the point to mark from.
void AIPOSITION_MakeDefenderAMarker(int32_t defender, int32_t attacker, const int32_t *place);
