// Small helpers the jostle and shield tasks share: named sequences, playing
// one in place and the stun that follows a lost contest.
#pragma once
#include <cstdint>

#include "cmn/src/ai/ptask/ptask.h"

struct ANIMSEQUENCE;
struct PLAYER;

enum { TASK_SHIELDTACKLE = 52 };

// The named sequence, null when the table has none.
const ANIMSEQUENCE *SHIELD_named(const char *name);
// Plays the sequence starting at facing (nothing without it).
void SHIELD_play(PLAYER *player, const ANIMSEQUENCE *sequence, int32_t facing, int32_t mirror, int32_t blend);
// Ends the player's task and stuns him (task 8, at once) for ticks, with
// the second parameter given.
void SHIELD_stun(PLAYER *player, int32_t ticks, int32_t param2);
// Stops a canned animation unless the actor plays a type-1 sequence.
void SHIELD_interrupt(PLAYER *player);
// Ends the player's task and starts task 4 at once.
void SHIELD_backToPosition(PLAYER *player);
// The human's stick angle; 0 (angle untouched) for a computer player or a
// neutral stick.
int32_t SHIELD_stick(PLAYER *player, int32_t *angle);
