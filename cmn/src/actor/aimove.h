// Move branches: the branch table and the default branch callback.
//
// PLACEHOLDER: stands in for the branch logic until it is built: no branch
// point is ever reached and no branch is chosen; the life-cycle calls are
// recorded in the call log.
#pragma once
#include <cstdint>

#include "cmn/src/actor/actor.h"

void AIMOVE_init();
void AIMOVE_purge();
void MOVE_initPlanning(int32_t a, int32_t b);
// 1 when the actor stands at a branch point of its sequence; here always 0.
int32_t MOVE_atBranch(const ACTOR *actor);
// The default move-branch callback: 1 with out filled when a branch is to
// be played; here always 0.
int32_t ACTORTASK_move(ACTOR *actor, void *parent, ACTORBRANCH *out);
