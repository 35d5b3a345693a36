// The chase tackle (task 46): an outfield player closes in on an opponent
// dribbling the ball and, once the ball will come within reach, launches a
// two-player tackle animation fitted to the dribbler's facing.  At its
// ball-contact tick he takes the ball and dribbles it away while the
// dribbler staggers, or misses and is stunned.  A chaser shoulder to
// shoulder with the dribbler turns the chase into a jostle (task 47).
//
// The block and ball collection (task 53) are in block.h.
#pragma once
#include <cstdint>

#include "cmn/src/ai/ptask/defend/block.h"
#include "cmn/src/ai/ptask/ptask.h"

struct PLAYER;
struct ANIMSEQUENCE;

enum { CHASESTEP_SETUP = 0, CHASESTEP_CHASING = 1, CHASESTEP_TACKLING = 2 };
// Chase tackle sequences: type 7 with flag 1 and a "TACKLER" marker.
enum { CHASETACKLE_TYPE = 7, CHASETACKLE_FLAGS = 1, PLAYERINFO_KIND = 11 };

// Task 46's own record in the player's task-local area.
struct CHASETACKLETASK {
    int32_t contactTick;             // match tick of the tackle's ball contact
    const ANIMSEQUENCE *sequence;    // the tackle playing
    int32_t mirrored;
    int32_t point[3];                // where the ball is expected at contact
    int32_t success;                 // 1 when the tackle will take the ball
    int32_t ballMotion;              // the ball's flight number at the launch
    int32_t reactionSeq;             // the dribbler's partner sequence id
    int32_t stickAngle;              // a human chaser's last stick angle
    int32_t human;                   // 1 when the chase started under human control
};
static_assert(sizeof(CHASETACKLETASK) <= 320);
#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(CHASETACKLETASK) == 11 * 4);
#endif
CHASETACKLETASK *CHASETACKLE_task(PLAYER *player);

// Handler of task 46.
void PLAYERTASK_chaseTackle(PLAYER *player);

// 1 when a tackle on the dribbler should be launched now: somebody has the
// ball, the tackler is within 96 of its 12-tick forecast, no more than 127
// off the dribbler's line to the ball and facing within 255 of it, the
// dribbler is the next possessor and the forecast is at most 15 high.
int32_t CHASETACKLE_shouldSucceed(PLAYER *tackler, PLAYER *dribbler);
// 1 when the tackler should jostle the dribbler instead: close beside him
// while the dribbler's sequence carries a jostle tag, and on the other side
// from a jostler already there.
int32_t CHASETACKLE_shouldJostle(PLAYER *tackler, PLAYER *dribbler);
// A human chaser's run target (y 0): mode 0 640 out along the stick, mode 1
// the goal-side blend.  Returns the sprint permission.
int32_t CHASETACKLE_getTarget(PLAYER *tackler, PLAYER *dribbler, int32_t mode, int32_t *out);
// Where the ball will be in `ticks` ticks; returns out.
int32_t *CHASETACKLE_getTackleTarget(int32_t *out, PLAYER *dribbler, int32_t ticks);
// The best chase tackle sequence (null when none) with its mirror flag and
// the dribbler's partner sequence id (-1 none).
const ANIMSEQUENCE *CHASETACKLE_getTackleAnim(PLAYER *tackler, PLAYER *dribbler, int32_t *mirrorOut,
                                              int32_t *partnerOut);
// The score of one tackle sequence and its best partner (-1 none).  The
// partner chain is walked at most as many links as the table has
// sequences and stops at an id outside the table or one seen before.
float CHASETACKLE_scoreAnim(const ANIMSEQUENCE *sequence, int32_t mirrored, PLAYER *tackler, PLAYER *dribbler,
                            int32_t *partnerOut);
// Always "M_JOG" next, with no further callback.
int32_t CHASETACKLE_callback(int32_t currentSeq, int32_t defaultNext, void **outNextCallback, void *data,
                             int32_t *inoutFacing, int32_t *inoutStartTick, int32_t *inoutMirrored);
// The dribbling declared the announced tackle successful: it takes the
// ball whatever flight the touch started.
void CHASETACKLE_setSuccessful(PLAYER *tackler);
// The ball's position `ticks` ahead when it rolls straight on at its
// present horizontal speed.
void TACKLE_forecastPositionAnimControl(int32_t ticks, int32_t *out);
