// Kick requests of the ball carrier: a human action or the computer's
// tactics write what kick they want into the player's request; the
// dribbling task picks a kick animation for it at its next branch and
// launches the ball at the animation's contact tag.
//
// Setters refuse (write nothing) while the dribbler shields the ball from
// an opponent or while a kick animation already plays in the dribble; those
// marked "not in task 60" also while the player receives a cross.  The
// shield pass is written only while he shields.
#pragma once
#include <cstdint>

#include "cmn/src/ai/actors.h"

// The body of a direction kick.
struct KICKDIRECTION {
    int32_t angle;   // 1024 to the turn
    float power;     // 0 .. 1
    int32_t spin;
    int32_t kind;    // KICKKIND_*; a chip sequence adds 0x400
    int32_t chip;    // shots: non-zero lifts the shot
    int32_t groundPassMark;  // always 0
    int32_t unused[4];
};

// The body of a target kick (shares storage with the direction kick).
struct KICKTARGET {
    int32_t target[3];
    int32_t time;  // ticks of flight
    int32_t spin;
    int32_t groundPass;
    int32_t kind;
    PLAYER *receiver;  // may be null
    int32_t cross;
    int32_t headed;
};

struct KICKREQUEST {
    int32_t kickPending;
    int32_t kickTargeted;  // 0 the body is a direction kick, 1 a target kick
    union {
        KICKDIRECTION direction;
        KICKTARGET target;
    };
};
#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(KICKREQUEST) == 12 * 4);
static_assert(sizeof(KICKREQUEST) == sizeof(PLAYER::kickRequest));
#endif

enum : int32_t {
    KICKKIND_LOB = 1,
    KICKKIND_PASS = 2,
    KICKKIND_SHOT = 4,
    KICKKIND_HEADER = 8,
    KICKKIND_VOLLEY = 32,
    KICKKIND_CHIPPED = 0x400,
};

// Flags of the kick animations (dribble sequences).
enum : uint32_t {
    KICKSEQ_PASS = 0x100,
    KICKSEQ_SHOT = 0x200,
    KICKSEQ_LOB = 0x400,
    KICKSEQ_HPOWER = 0x800,
    KICKSEQ_MPOWER = 0x1000,
    KICKSEQ_LPOWER = 0x2000,
    KICKSEQ_HEADER = 0x200000,
    KICKSEQ_CHIP = 0x800000,
    KICKSEQ_VOLLEY = 0x1000000,
};

KICKREQUEST *DRIBBLE_kickRequest(PLAYER *player);
const KICKREQUEST *DRIBBLE_kickRequest(const PLAYER *player);

// Direction kicks.
void DRIBBLE_setupShot(PLAYER *player, int32_t angle, int32_t spin, int32_t chip, float power);
void DRIBBLE_setupLob(PLAYER *player, int32_t angle, int32_t spin, float power);  // not in task 60
void DRIBBLE_setupLobShot(PLAYER *player, int32_t angle, float power);           // not in task 60
void DRIBBLE_setupHeaderShot(PLAYER *player, int32_t angle, float power);
void DRIBBLE_setupVolleyShot(PLAYER *player, int32_t angle, float power);
// Target kicks.  The pass looks at the shieldee only in task 45; the
// receiver is the given one or the nearest to the target.
void DRIBBLE_setupPassTargetTime(PLAYER *player, const int32_t *target, int32_t time, int32_t spin,
                                 PLAYER *receiver);  // not in task 60
void DRIBBLE_setupLobTargetTime(PLAYER *player, const int32_t *target, int32_t time, int32_t spin, int32_t ignored,
                                int32_t cross);  // not in task 60
void DRIBBLE_setupCrossClearTargetTime(PLAYER *player, const int32_t *target, int32_t time, int32_t spin,
                                       int32_t ignored, int32_t cross, int32_t team);
void DRIBBLE_setupHeader(PLAYER *player, const int32_t *target, int32_t time);
void DRIBBLE_setupVolley(PLAYER *player, const int32_t *target, int32_t time);
// A pass along angle out of a shield, with the facing and follow-up the
// shield run takes afterward.
void DRIBBLE_setupShieldPass(PLAYER *player, int32_t angle, int32_t shieldFacing, int32_t shieldFollowUp);
// A shot on goal inside the opponents' penalty area when the angle points
// between the posts, else a headed (volleyed) pass.  Nothing in task 60.
void DRIBBLE_setupGenericHeader(PLAYER *player, int32_t angle);
void DRIBBLE_setupGenericVolley(PLAYER *player, int32_t angle);

// The dribbling state's accessors (neutral values outside task 45).
void DRIBBLE_setSprint(PLAYER *player, int32_t flag);
int32_t DRIBBLE_getSprint(PLAYER *player);
void DRIBBLE_setTuning(PLAYER *player, int32_t flag);
int32_t DRIBBLE_getDribbleAngle(PLAYER *player);
PLAYER *DRIBBLE_getShieldee(PLAYER *player);

// The animation flags a pending kick looks for: the kind flag into *must,
// the power flag into *optional.  A light shot looks for a hard pass.
void DRIBBLE_kickSequenceFlags(int32_t kind, float power, uint32_t *must, uint32_t *optional);
// Power of a target kick over distance in ticks: (initial speed - 10) / 45
// in 0 .. 1.
float DRIBBLE_targetKickPower(int32_t distance, int32_t ticks);
