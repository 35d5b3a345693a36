// Stands in until the actor module provides it: the actor's top (sprinting)
// speed, 16.16 world units per tick.
#pragma once
#include <cstdint>

struct ACTOR;

// PLACEHOLDER: tallies the call and answers the scripted result
// "_ACTOR_getMaxSpeed__X" when one is set, else the normal top speed.
int32_t _ACTOR_getMaxSpeed__X(const ACTOR *actor);
