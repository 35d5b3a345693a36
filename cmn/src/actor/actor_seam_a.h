// Stands in until the actor module provides them: what the ball's kicks ask
// of the kicker's current animation sequence.  Scripted through the call
// log's results.
#pragma once
#include <cstdint>

struct ACTOR;

// The facing change of the actor's current sequence up to the current time,
// mirrored as the actor plays it (ANIMSEQUENCE_getSequenceRelFacingAngle of
// the current sequence): scripted ("ACTOR_getSequenceRelFacing", 0).
int32_t ACTOR_getSequenceRelFacing(const ACTOR *actor);
// 1 when the actor plays its current sequence mirrored: scripted
// ("ACTOR_isMirrored", 0).
int32_t ACTOR_isMirrored(const ACTOR *actor);
// The type of the actor's current sequence: scripted ("ACTOR_getSequenceType",
// 1).
int32_t ACTOR_getSequenceType(const ACTOR *actor);
