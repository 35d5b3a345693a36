// Positioning tools: geometry on integer points (x, z; y ignored), scalars
// and unit conversions, metre and float vector helpers, and nearest-player
// searches over the positioning's input records.  Angles are radians;
// metres are 0.0190625 per world unit.
#pragma once
#include <cstdint>

#include "cmn/src/ai/tact/position/aidata.h"
#include "core/vector.h"

struct PLAYER;

// Integer points.
int32_t AITOOLS_GetIntDistanceBetweenPoints(const int32_t *a, const int32_t *b);
// 1 when AITOOLS_GetIntDistanceBetweenPoints(a, b) < limit, without the root:
// isqrt is the floor of the square root, so the distance is below limit
// exactly when its square is below limit squared.
int32_t AITOOLS_IsDistanceBetweenPointsBelow(const int32_t *a, const int32_t *b, int32_t limit);
// The square of the offset from (ax, az) to (bx, bz) as the test above
// takes it (the 32-bit sums wrapping).
inline uint32_t AITOOLS_SquaredOffset(int32_t ax, int32_t az, int32_t bx, int32_t bz) {
    const int32_t dx = bx - ax, dz = bz - az;
    return static_cast<uint32_t>(dx * dx + dz * dz);
}
// Scales v (a zero vector first becomes (5, 5)) to length; returns its
// length before.
int32_t AITOOLS_VectorOfLength(int32_t *v, int32_t length);
// The cosine of the angle between a and b; 0 when either is zero.
float AITOOLS_2DUnitDotProductFromInt(const int32_t *a, const int32_t *b);
// The same with a's length (AITOOLS_2DLengthFromInt) already known, for a
// caller that takes one a against many b.
float AITOOLS_2DUnitDotProductFromIntLength(const int32_t *a, float aLength, const int32_t *b);
// The length of a's x and z, in float.
float AITOOLS_2DLengthFromInt(const int32_t *a);
void AITOOLS_GetInterpPointOnLineSegment(int32_t *out, const int32_t *a, const int32_t *b, float t);
// The point of line a-b at depth z; a for a level line.
void AITOOLS_CutLineSegAtZ(int32_t *out, const int32_t *a, const int32_t *b, int32_t z);
void AITOOLS_GetClosestPointOnLineSeg(int32_t *out, const int32_t *a, const int32_t *b, const int32_t *p);
int32_t AITOOLS_DoLineSegmentsIntersect(const int32_t *a1, const int32_t *a2, const int32_t *b1, const int32_t *b2);
int32_t AITOOLS_IsPointOutside(const int32_t *p, const int32_t *limit);

// Scalars and units.
float AITOOLS_fclamp(float v, float low, float high);
int32_t AITOOLS_iclamp(int32_t v, int32_t a, int32_t b);
float AITOOLS_fabsf(float v);
int32_t AITOOLS_iabs(int32_t v);
// (v - a) / (b - a); 0 when a equals b.
float AITOOLS_GetLinearInterp(float v, float a, float b);
float AITOOLS_GetLinearInterpOver(float v, float a, float b);
float AITOOLS_GetLinearInterpAndClamp(float v, float a, float b);
float AITOOLS_deg2rad(float d);
float AITOOLS_rad2deg(float r);
float AITOOLS_GetAngularDiff(float a, float b);
float AITOOLS_NormalizedZToMetres(float v);
float AITOOLS_MetresToNormalizedZ(float m);
float AITOOLS_SpeedMS(int32_t s);
int32_t AITOOLS_SpeedAIUnits(float m);

// Metres and float vectors (y 0).
void AITOOLS_GetPositionInMetres(COORD3 *out, const int32_t *p);
void AITOOLS_GetVecBetweenPoints(const COORD3 *a, const COORD3 *b, COORD3 *out);
float AITOOLS_GetDistanceBetweenPointsInMetres(const int32_t *a, const int32_t *b);
float AITOOLS_GetDistanceBetweenInMetres(const AIDATAINPUT *p, const AIDATAINPUT *q);
void AITOOLS_GetVecBetweenPlayers(const AIDATAINPUT *p, const AIDATAINPUT *q, COORD3 *out);
void AITOOLS_GetVecBetweenPlayerAndPoint(const AIDATAINPUT *p, const int32_t *point, COORD3 *out);
void AITOOLS_GetPlayerPositionCOORD3(COORD3 *out, const AIDATAINPUT *p);
float AITOOLS_GetAngleBetweenRadians(const COORD3 *a, const COORD3 *b);
float AITOOLS_GetAngleBetweenNormalized(const COORD3 *a, const COORD3 *b);
int32_t AITOOLS_IsPointInAngularThreshold(const int32_t *p, const int32_t *apex, const int32_t *q, float threshold);
void AITOOLS_ClipPointToWedge(int32_t *out, const int32_t *p, const int32_t *apex, const int32_t *axisPoint,
                              float halfAngle);

// Nearest players: strictly nearer than any earlier one, p excluded, the
// test non-zero; null when none.
typedef int32_t (*AITOOLSTESTFN)(const AIDATAINPUT *p, const AIDATAINPUT *candidate, void *argument);
typedef int32_t (*AITOOLSPOINTTESTFN)(const int32_t *point, const AIDATAINPUT *candidate, int32_t team,
                                      void *argument);
AIDATAINPUT *AITOOLS_GetClosestPlayerFunc(const AIDATAINPUT *p, int32_t team, AITOOLSTESTFN test, void *argument);
AIDATAINPUT *AITOOLS_GetClosestPlayerOnMyTeamFunc(const AIDATAINPUT *p, AITOOLSTESTFN test, void *argument);
AIDATAINPUT *AITOOLS_GetClosestPlayerOnOppositionFunc(const AIDATAINPUT *p, AITOOLSTESTFN test, void *argument);
AIDATAINPUT *AITOOLS_GetClosestPlayerToPointFunc(const int32_t *point, int32_t team, AITOOLSPOINTTESTFN test,
                                                 void *argument);
// Over the opponents' 11 slots, goalkeepers skipped.
AIDATAINPUT *AITOOLS_GetClosestOpposingPlayer(const AIDATAINPUT *p, const AIDATAINPUT *exclude);
AIDATAINPUT *AITOOLS_GetClosestTwoOpposingPlayers(const AIDATAINPUT *p, AIDATAINPUT **out);
int32_t AITOOLS_GetAllOpposingPlayersInDist(const AIDATAINPUT *p, AIDATAINPUT **out, float metres);
int32_t AITOOLS_AreYouLookingAtMe(const AIDATAINPUT *p, const AIDATAINPUT *q, float threshold);
int32_t AITOOLS_QueryPlayerThreshold(const AIDATAINPUT *p, const AIDATAINPUT *candidate, void *thresholdPointer);
PLAYER *AITOOLS_GetClosestPlayerInAngularThreshold(const PLAYER *player, float threshold);
PLAYER *AITOOLS_GetClosestOpposingPlayerInAngularThreshold(const PLAYER *player, float threshold);
