// The shared record of a dead-ball kick from the ground (free kick, corner,
// goal kick): the aim, the chosen kick and animation, the event payload,
// the defensive kick's direction, the wall crossing, the flight parameters
// the ball's curled kick reads, and the aiming state the cursor and the
// power meter display read.  The taker's task owns it; it is cleared at
// every set-up.
#pragma once
#include <cstdint>

struct PLAYER;
struct ANIMSEQUENCE;

// Kick types.
enum { FKTYPE_NONE = 0, FKTYPE_SHOT = 1, FKTYPE_LOFTED = 2, FKTYPE_GROUND = 3 };

// The payload of the free-kick events.
struct FREEKICKEVENT {
    PLAYER *taker;
    int32_t spare;  // 0
    int32_t kickCode;
    int32_t restartValue;
};

struct FREEKICKDATA {
    int32_t aim[3];  // a height above 0 aims at the goal
    int32_t kickDirection;  // 1024 a turn
    int32_t goalMiddle[3];
    int32_t kickType;  // FKTYPE_*; the human's set-piece actions write it
    const ANIMSEQUENCE *kickSequence;
    FREEKICKEVENT event;
    int32_t directionStep;  // 0..4, 2 straight at goal
    int32_t lastStepTick;
    int32_t wallCrossing[3];
    int32_t wallCrossingTick;  // absolute
    int32_t footFlag;          // 1: animations mirrored, curl reversed
    int32_t steppedFlag;
    int32_t notAShot;
    // The flight parameters of a shot, in table order: the start fractions
    // of the two curl phases, the spin, the speed (whole units per tick),
    // then the first phase's duration and multiplier and the second's.
    float start1, start2;
    int32_t spin;
    int32_t speed;
    int32_t duration1;
    float multiplier1;
    int32_t duration2;
    float multiplier2;
    int32_t stepAnimation;  // 0 standing, 1 stepping right, 2 stepping left
    int32_t promptTimer;
    int32_t targetVisible;
    int32_t probableOutcome;
};
#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(FREEKICKEVENT) == 16);
static_assert(sizeof(FREEKICKDATA) == 136);
#endif

extern FREEKICKDATA g_FreeKickData;
