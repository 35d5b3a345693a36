// The defensive wall: task 17 takes each member given it by the wall set-up
// to his spot and into the stance facing the ball, lets a human member
// shuffle the whole wall sideways with the stick, makes the wall react as
// the kick comes (by itself for a computer wall, on the wall-jump button
// for a human one) and breaks it up once the ball has passed.
#pragma once
#include <cstdint>

struct PLAYER;
struct ANIMSEQUENCE;

// Task steps.
enum {
    WALLSTEP_TOSPOT = 0,
    WALLSTEP_FACE = 1,
    WALLSTEP_INTOSTANCE = 2,
    WALLSTEP_STAND = 3,
    WALLSTEP_SHUFFLE = 4,
    WALLSTEP_REACT = 5,
    WALLSTEP_PLAYING = 6,
    WALLSTEP_BREAKUP = 7,
};

// The tick at which the wall breaks up, shared by all members: 0 outside
// play, taken from the free-kick record's wall crossing tick on the first
// wall tick in play.
extern int32_t exitWallTime;

// Clears the exit tick for a new match.
void WALL_initMatch();

void PLAYERTASK_wall(PLAYER *player);

// The wall reaction (sequence type 9) whose ball-position tag fits the
// crossing at distance, height and angle (relative to the member's facing)
// best; null when none qualifies.  Flag 0x1 keeps a sequence from inner
// members, 0x2 from the outer end member.
const ANIMSEQUENCE *WALL_getBestAnimation(const PLAYER *player, int32_t outerEnd, int32_t mirror, int32_t distance,
                                          int32_t height, int32_t angle);

// The two steps that move the wall: the shuffle (step 4) and the reaction
// to the kick (step 5).  Each sets the member's next step.
void WALL_shuffle(PLAYER *player);
void WALL_react(PLAYER *player);
