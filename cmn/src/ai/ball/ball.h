// The ball: its record, possession and spin, and its motion along the
// forecast ring.
//
// Units: world units (48 to a yard), x across, z along the pitch, y up (the
// height of the ball's lowest point).  16.16 values carry 16 fraction bits;
// a fixed product is the 64-bit product plus 0x8000 shifted right by 16.
// Angles have 1,024 units to a turn, 0 along +z.  Quaternions are x, y, z, w.
//
// The forecast: when a motion starts the ball's path is computed ahead into
// a ring of 480 records (offset 0 is where the ball is after the first
// tick); each tick the ball takes the next record.  A query t ticks ahead
// reads ring index (start + t - 1) mod 480; an event offset o lies
// o - forecastClock + 1 ticks ahead.
#pragma once
#include <cstdint>

struct PLAYER;
struct ACTOR;

enum { BALLFORECAST_RECORDS = 480, BALLFORECAST_LIST = 20 };

// The ball's radius in a match, world units.
enum { BALL_RADIUS = 7 };

// Ball flags.
constexpr uint32_t BALLFLAG_OUT = 0x01, BALLFLAG_GOAL = 0x02, BALLFLAG_GOAL_END = 0x04, BALLFLAG_IN_HANDS = 0x20,
                   BALLFLAG_FOLLOW_ANIM = 0x40, BALLFLAG_LANDING_FIXED = 0x80;

// Forecast record flags.
constexpr uint32_t BALLREC_OUT = 0x10, BALLREC_GOAL = 0x20, BALLREC_BOUNCE = 0x40, BALLREC_PENALTY_BOX = 0x80,
                   BALLREC_GOAL_BOX = 0x100, BALLREC_FALLING = 0x200, BALLREC_CROSS_120 = 0x400,
                   BALLREC_CROSS_76 = 0x800, BALLREC_POST = 0x1000, BALLREC_CROSSBAR = 0x2000,
                   BALLREC_CONTACT_MASK = 0x00FF0000, BALLREC_CONTACT_OUTSIDE = 0x00700000,
                   BALLREC_IN_NET = 0x01000000, BALLREC_APEX = 0x02000000, BALLREC_ROLLING = 0x04000000,
                   BALLREC_OUT_GOAL = 0x08000000, BALLREC_BUMP = 0x10000000, BALLREC_HOP = 0x20000000;

// Forecast flags.
constexpr uint32_t BALLFORECAST_AT_REST = 0x1, BALLFORECAST_SPECULATIVE = 0x2;

struct BALLFORECAST_RECORD {
    int32_t x, y, z;  // 16.16 position after that tick
    uint32_t flags;
};
static_assert(sizeof(BALLFORECAST_RECORD) == 16);

struct BALLFORECAST {
    BALLFORECAST_RECORD ring[BALLFORECAST_RECORDS];
    int32_t start;   // ring index the ball takes next
    int32_t newest;  // ring index of the newest record, -1 when none
    int32_t room;    // records that may still be computed
    int32_t count;   // computed records not yet taken
    uint32_t startTick;
    int32_t nextOffset;  // offset of the next record to compute
    int32_t netTimer;
    int32_t netState;  // 0 free, 2 held by a net, 1 just released
    int32_t netSide;
    int32_t startPos[3];
    int32_t startVel[3];
    int32_t startSpin;
    int32_t netContact[3];
    int32_t netPrevPos[3];
    int32_t wVel[3];
    int32_t wPos[3];
    int32_t wPrevPos[3];
    int32_t absX, absZ, absPrevX, absPrevZ;
    int32_t wSpin;
    // Event offsets, -1 when none.
    int16_t vxFlipOffset, vzFlipOffset, restOffset, firstBounceOffset, firstOutOffset, goalOffset,
        firstStadiumHitOffset, firstFrameHitOffset, firstPenaltyAreaOffset, firstGoalAreaOffset, firstRollOffset;
    int16_t cross120Count, cross76Count, bounceCount, apexCount;
    int16_t cross120List[BALLFORECAST_LIST];
    int16_t cross76List[BALLFORECAST_LIST];
    int16_t bounceList[BALLFORECAST_LIST];
    int16_t apexList[BALLFORECAST_LIST];
    int32_t contractPos[3];
    int32_t contractOffset;  // -1 when no contract
    uint32_t forecastFlags;
};
static_assert(sizeof(BALLFORECAST) == 480 * 16 + 4 * 9 + 4 * 7 + 4 * 6 + 4 * 9 + 4 * 5 + 2 * 15 + 2 * 80 + 2 + 4 * 5);

struct BALL {
    int32_t spin;
    int32_t landingDist, landingDx, landingDz;
    int32_t prevVel[3];
    int32_t vel[3];
    int32_t speedXZ;
    PLAYER *lastKicker;
    int32_t peakHeight;
    int32_t landingOffset;
    int32_t forecastClock;
    int32_t cross120Offset, cross76Offset;
    int32_t tickStartPos[3];
    int32_t motionCount;
    BALLFORECAST forecast;
    int32_t pos[3];
    int32_t prevPos[3];
    int32_t landingPos[3];
    int32_t outPos[3];
    int32_t cross120Pos[3];
    int32_t cross76Pos[3];
    int32_t restartPos[3];
    PLAYER *teamKicker[2];
    int32_t radius;
    int32_t heading;
    float orientation[4];
    float spinQuat[4];
    int32_t bounceXZ, rolling;
    int32_t maxSpeedXZ, maxSpeedY;
    float airResXZ, airResY, gravity;
    int32_t airResXZFixed, airResYFixed, gravityFixed;
    uint32_t curFlags;
    uint32_t possessionTick;
    int32_t contactState;
    int32_t contactKind;
    int32_t fixedPos[3];
    int32_t prevFixedPos[3];
    PLAYER *controller;
    int32_t animPos[3];
    int32_t deflectionMarker;
    uint32_t kickKind;
    uint32_t flags;
    PLAYER *possessor, *nextPossessor, *lastPossessor, *prevLastPossessor;
    float weatherPhysics[3][3];  // rows of bounce y, bounce xz, rolling
};
#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(BALL) == 4 * 21 + sizeof(BALLFORECAST) + 4 * 73);
#endif

extern BALL Ball;
extern int32_t BallInverseRadius;  // 0.8 / radius, 16.16

// Event records: the player in word 0, zero-filled to the declared size.
struct BALLPLAYEREVENT {
    PLAYER *player;
    int32_t rest[7];
};
static_assert(sizeof(BALLPLAYEREVENT) == 32);

// Life cycle.
void BALL_initMatch();
void BALL_initHalf();
// ball null means Ball; a weather of 3 or more uses row 0.
void BALL_resetWeather(BALL *ball, int32_t weather);
// Stops the ball at pos: whole units, or 16.16 when isFixed is not 0.
void BALL_resetPosition(const int32_t *pos, int32_t keepAnimControl, int32_t isFixed);

// Possession.
int32_t BALL_isPossessor(const PLAYER *p);
int32_t BALL_isOrWillBePossessor(const PLAYER *p);
int32_t BALL_possessingTeam();
int32_t BALL_willPossessTeam();
void BALL_setDribblePossessor(PLAYER *p);
void BALL_setIsInHands(int32_t f);
void BALL_setPossessor(PLAYER *p, int32_t inHands);
void BALL_clearPossessorAccidental(PLAYER *p, int32_t clearTeamMarks);

// The ball carried by the possessor's animation (ballhold.cpp): pos is three
// 16.16 values; a "HOLDBALLR"/"HOLDBALLL" tag in force puts the ball in that
// hand instead, turned with it.
void BALL_animationSetPositionFixed(const int32_t *pos);
// The actor callback: the ball position held by the carrying actor's
// animation (as BALL_animationSetPositionFixed).
void BALL_animationSetPosition(const int32_t *pos);

// What the hand hold last computed: recomputed when the sequence, the tag or
// the time moves back, kept otherwise.
struct ANIMSEQUENCE;
struct BALLHOLDCACHE {
    const ANIMSEQUENCE *sequence;
    int32_t tagTick, t, counter;
    float hold[4];      // the orientation relative to the hand
    int32_t offset[3];  // 16.16, from the hand bone
};
extern BALLHOLDCACHE BallHold;

// Spin and rotation (ballspin.cpp).
void MATH_makeQuaternion(const float *axis, float *out, float turns);
void MATH_quaternionProduct(const float *a, const float *b, float *out);
void MATH_quaternionNormalize(float *q);
void MATH_quaternionMakeUnit(float *q);
void MATH_quaternionFastBlend(const float *a, const float *b, float *out, float t);
void MATH_makeQuaternionMatrixRQUAT(float *m, const float *q);
// spinQuat of a motion start from its velocity, curve value and the
// kicker's facing (-1025: none).
void BALL_makeKickSpin(BALL *ball, int32_t vx, int32_t vy, int32_t vz, int32_t spin, int32_t facing);
void BALL_updateRotation(BALL *ball, int32_t ticks);

// Motion and the forecast (ballforecast.cpp).
void BALL_forecastInitiateMotion(BALLFORECAST *fc, int32_t vx, int32_t vy, int32_t vz, int32_t spin, int32_t n,
                                 int32_t facing);
void BALL_advanceForecast(BALL *ball, BALLFORECAST *fc, int32_t n);
void BALL_advanceForecastUsingAnimPos(BALL *ball, BALLFORECAST *fc, int32_t n);
void BALL_forecastBoundsChecks(BALL *ball, BALLFORECAST *fc, BALLFORECAST_RECORD *rec);
void BALL_setLaminarTime(int32_t t1, int32_t d1, int32_t t2, int32_t d2, float m1, float m2);
void BALL_allowLaminarPhysics(int32_t f);
void BALL_resetLaminar();
void BALL_setupContract(const int32_t *pos, int32_t offset);
int32_t BALL_speculativeForecast(int32_t vx, int32_t vy, int32_t vz, int32_t spin);
extern int32_t gNumAnimControlFrames;

// Taking records and the queries (ballwalk.cpp).
void BALL_move();
void BALL_updateFromForecast(BALL *ball, int32_t ticks);
void BALL_updateWithoutForecast(BALL *ball, int32_t ticks);
int32_t BALL_extendForecast(int32_t n);
int32_t BALL_getForecastTime(int32_t kind);
const int32_t *BALL_getForecastPosition(int32_t kind);
// Ring index of the record with offset forecastClock + d, -1 when none.
int32_t BALL_getForecastRecordFromTime(const BALLFORECAST *fc, int32_t d);
int32_t BALL_getTimeFromForecastRecord(const BALLFORECAST *fc, int32_t i);
int32_t BALL_getIndexInfo(int32_t o, int32_t *outPos, int32_t *outDelta, uint32_t *outFlags);
int32_t BALL_getIndexInfoFixed(int32_t o, int32_t *outPos, int32_t *outDelta, uint32_t *outFlags);
// Queries t ticks ahead: 2 answered, 0 not.
int32_t BALL_forecastPosition(int32_t t, int32_t extend, int32_t *outPos);
int32_t BALL_forecastPositionFlags(int32_t t, int32_t extend, int32_t *outPos, uint32_t *outFlags);
// The first t of 1 .. limit whose record has any of flags, as BALL_forecastPositionFlags
// (extending) asked for each t in turn would find it; its position in outPos
// (when not null).  -1 when none does or a query is not answered.
int32_t BALL_forecastFirstFlagged(int32_t limit, uint32_t flags, int32_t *outPos);
int32_t BALL_forecastVelocity(int32_t t, int32_t extend, int32_t *outVel);
int32_t BALL_forecastBounceHeight(int32_t t, int32_t extend, int32_t *outHeight);
int32_t BALL_forecastPosition_(int32_t t, int32_t extend, int32_t *outPos);
int32_t BALL_forecastVelocity_(int32_t t, int32_t extend, int32_t *outVel);
int32_t BALL_forecastBounceHeight_(int32_t t, int32_t extend, int32_t *outHeight);
int32_t BALL_forecastVelocityAndPosition_(int32_t t, int32_t extend, int32_t *outVel, int32_t *outPos,
                                          uint32_t *outFlags);
int32_t BALL_forecastPositionAtHeight(int32_t h, int32_t *outPos);
