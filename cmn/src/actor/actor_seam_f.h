// Actor calls of the rules that the actor module does not declare yet.
//
// SEAM: stands in until the actor module provides it; each call is recorded
// in the call log and answers a neutral value.
#pragma once
#include <cstdint>

struct ACTOR;

void _ACTOR_playSeqStartFacing__X(ACTOR *actor, int32_t seqId, int32_t facing, void *callback, void *tagCb,
                                  int32_t mode, int32_t keep, int32_t mirror, void *data, int32_t startTick,
                                  int32_t blend);
void _ACTOR_playSeqMatchFacing__X(ACTOR *actor, int32_t seqId, void *callback, void *tagCb, int32_t mode,
                                  int32_t keep, int32_t mirror, void *data, int32_t startTick, int32_t blend);
// The actor's facing.
int32_t _ACTOR_getMoveAngle__X(const ACTOR *actor);
// Answers 0 (unchanged).
int32_t _ACTOR_setSecondaryDest__X(ACTOR *actor, const int32_t *pos);
void _ACTOR_clearAnim__X(ACTOR *actor);
void _ACTOR_interruptCannedAnim__X(ACTOR *actor);
// Answers -1 (no sequence).
int32_t _ACTOR_getSeqID__X(const ACTOR *actor);
