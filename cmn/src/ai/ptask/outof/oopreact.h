// Task 43, the out-of-play reaction: when play stops every player reacts
// with a short animation.  The player the moment is about (the last kicker
// at a goal kick, the scorer, the shoot-out kicker, the fouler, the man of
// the match) gets a reaction of his own, announced by event 216; every
// other player reacts by how fast he was running.  A goalkeeper outside the
// moments that concern him goes back to positioning; during a shoot-out
// only the kicker who has just kicked reacts.  When play resumes the player
// returns to positioning.
#pragma once
#include <cstdint>

struct PLAYER;
struct ANIMSEQUENCE;

enum { TASK_OOPREACT = 43, OOP_REACTIONTYPE = 10, OOP_NOREACTION = -1, OOP_DURATION = 120, EVENT_FOCUSREACTION = 216 };
// Mask bits: the low four ask for a direction from the focus point.
enum : uint32_t { OOP_DIRECTIONBITS = 0xF };

// The reaction record in the task-local area, rebuilt as the task starts.
struct OOPREACT {
    int32_t delay;     // ticks step 1 waits before the reaction
    int32_t duration;  // ticks the task lasts once the reaction started
    int32_t type;      // sequence type: OOP_REACTIONTYPE, or OOP_NOREACTION
    uint32_t mask;     // flags the reaction sequence must all carry
    const ANIMSEQUENCE *sequence;  // the chosen reaction, null before
    int32_t focus[3];  // the point a direction reaction refers to
};
#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(OOPREACT) == 32);
#endif

void PLAYERTASK_oopReact(PLAYER *player);
OOPREACT *oop_record(PLAYER *player);
// 1 when the player goes on with the reaction, 0 after he was given
// another task.
int32_t oop_handleGoop(PLAYER *player);
// Fills the record when the player is the focus of the moment.
void oop_chooseFocusPlayerReaction(PLAYER *player, OOPREACT *record);
// By the player's running speed.
void oop_chooseGenericPlayerReaction(PLAYER *player, OOPREACT *record);
void oop_chooseReactionSequence(PLAYER *player, OOPREACT *record);
