// The taker of free kicks, corners and goal kicks (tasks 13 and 14): he is
// placed by the ball, a human aims with the cursor and the power meter or
// the computer chooses, a kick animation is picked, and at its contact tick
// the ball leaves as a curled shot, a lofted pass or a ground pass.  The
// state of the kick is the shared record g_FreeKickData (freekickdata.h).
#pragma once
#include <cstdint>

#include "cmn/src/ai/ptask/outof/freekickdata.h"

struct PLAYER;
struct ANIMSEQUENCE;

// Set 100 ticks before the kick (the set-piece runners start), cleared by
// the clean-up.
extern int32_t gFreeKickIsBeingTakenStartRunningNow;

// Ranges from the restart position for the side whose end flag is `end`:
// in the opponents' half and within 48 x "FK_MAX_RANGE" (yards) of their
// goal line; the shot range is the same with "FK_MAX_SHOT_RANGE" and never
// at a corner.
int32_t InRangeForOffensiveFK(int32_t end);
int32_t InRangeForOffensiveFKShot(int32_t end);

// Match start: the record cleared and the run signal down.
void FREEKICK_initMatch();

// The handler of tasks 13 and 14 (ptask.h).
void PLAYERTASK_free_kick(PLAYER *taker);

// Set-up and the stages of the task, each taking the taker.
void FREEKICK_init(PLAYER *taker);
void FREEKICK_setInitialState(PLAYER *taker);
// 1 once the restart may go ahead.
int32_t FREEKICK_waitForRestart(PLAYER *taker);
// 1 once the human has chosen his kick.
int32_t FREEKICK_getUserTarget(PLAYER *taker);
void FREEKICK_stopMeter(PLAYER *taker);
void FREEKICK_setupKickAnimation(PLAYER *taker);
// Each 1 once the ball is away.
int32_t FREEKICK_executeShotOnGoal(PLAYER *taker);
int32_t FREEKICK_executeCross(PLAYER *taker);
int32_t FREEKICK_executeGroundPass(PLAYER *taker);
void FREEKICK_cleanup(PLAYER *taker);

// The human's aim in free-kick range: the cursor's movement of this tick.
void PLAYER_getOffensiveFreeKickTarget(PLAYER *taker);
// The defensive kick: the stick steps the direction; the taker walks round.
void PLAYER_processDefensiveKick(PLAYER *taker);
void PLAYER_processMotion(PLAYER *taker);

// The computer's choice of aim and kick, and whether his shot may go in.
void _FREEKICK_getCPUTarget(PLAYER *taker);
void _FREEKICK_doCPU_AI(PLAYER *taker);
// 1 when a shot at the aim passes the opposing goalkeeper's reach.
int32_t FREEKICK_determineProbableShotOutcome(PLAYER *taker);

// The kick animation for the choice made (null when the table lacks it),
// and the taker placed so that his run meets the ball at its contact.
const ANIMSEQUENCE *_FREEKICK_findGoodAnimation(PLAYER *taker);
void _FREEKICK_blipPlayerToStartingPosition(PLAYER *taker, const ANIMSEQUENCE *sequence);

// The ball-settings table: seven distance bands of six shot kinds (low
// curl left, low straight, low curl right, then the same high).
enum { FK_BANDS = 7, FK_KINDS = 6 };
struct FKBALLSETTING {
    int32_t speed;
    float flight1, flight2;
    int32_t flight3, flight4;
    float flight5;
    int32_t flight6;
    float flight7;
};
extern const int32_t ga_BallBandDistance[FK_BANDS];
extern const FKBALLSETTING ga_BallSettings[FK_BANDS][FK_KINDS];
// Copies the flight parameters of a shot at the aim into g_FreeKickData.
void _SetupBallPropertiesForShot(PLAYER *taker);

// 0 with tick -1 when no wall stands or the ball's forecast never crosses
// the wall's plane; else 1 with the first crossing (whole units) and its
// forecast tick.
int32_t WALL_getWallPlaneIntersection(PLAYER *taker, int32_t *point, int32_t *tick);

// The angle from a to b folded into -511..512; x lies left of a->b when the
// folded difference of the two directions is negative.
int32_t _angleBetween(const int32_t *a, const int32_t *b);
int32_t _isXOnLeftOfAB(const int32_t *a, const int32_t *b, const int32_t *x);

// The signature animations and the database players they belong to.
struct FKSIGNATURE {
    const char *name;
    uint16_t dbId;
    int32_t needsCurl;  // 1: only with a curl of 0 or more
};
enum { FK_SIGNATURES = 3 };
extern const FKSIGNATURE ga_FreeKickSignatures[FK_SIGNATURES];
