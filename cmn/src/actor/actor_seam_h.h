// Stands in until the actor module provides it: makes the player the owner
// of the actor again after his slot changed; recorded in the call log.
#pragma once

struct ACTOR;

void _ACTOR_resetParent__X(ACTOR *actor, void *parent);
