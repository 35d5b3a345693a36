// The penalty kick taker: tasks 15 (a penalty) and 16 (a shoot-out kick).
// The taker is placed behind the ball, waits for the goalkeeper and the
// restart, chooses a side and a power (the human by stick and shot meter,
// the computer by draws, see penaltyaim.h), picks a kick animation by a tag
// search and strikes the ball at the animation's contact tick.  The aim,
// kick direction, kick sequence and foot flag live in g_FreeKickData.
#pragma once
#include <cstdint>

struct PLAYER;
struct ANIMSEQUENCE;

enum { PENALTY_TASK = 15, PENALTY_SHOOTOUTTASK = 16 };

// The taker's choice, kept in his task-local area: quadrant (-1 before the
// choice) and power class.
struct PENALTYCHOICE {
    int32_t quadrant;
    int32_t power;
};
const PENALTYCHOICE *PENALTYKICK_choice(const PLAYER *taker);

// Ticks of a critical penalty counted for the controller's pulse.
extern int32_t gPenaltyPulse;

// Clears the pulse and the shared kick record for a new match.
void PENALTYKICK_initMatch();

void PLAYERTASK_penalty_kick(PLAYER *player);

// Sequence type of the set-piece kicks the tag search looks through.  The
// demo table keeps its penalty kicks in that group beside its falls, which
// carry no bit-field tag and so never score in the search.
enum { SEQTYPE_SETPIECEKICK = 3 };

// The taker's kicking-foot byte (0 without a database record).
int32_t PENALTYKICK_footByte(const PLAYER *taker);
// The direction, relative to his facing, in which the kick sequence takes
// the taker up to its ball contact (mirrored by the foot flag, scaled by
// his stride).
int32_t PENALTYKICK_approachAngle(const PLAYER *taker, const ANIMSEQUENCE *seq);

// The set-piece kick sequence for the kick type of g_FreeKickData: a ground
// pass by name, else the best fit of the set-piece kicks' tags for the
// kick direction, else the plain shot.  Null only when the table lacks
// even the fallback.
const ANIMSEQUENCE *PLAYER_getAnimForFreeKick_Taker(const PLAYER *taker);
