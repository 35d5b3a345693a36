// The fixed-rate part of a match render frame: refresh steps measured from
// the cycle counter, then one synched update per elapsed synch tick.
#pragma once
#include <cstdint>

enum {
    SKUBE_MAXSTEPS = 4,       // refresh steps caught up in one frame at most
    SKUBE_STARTUPFRAMES = 10, // frames after start-up that run one step each
};

int32_t SKUBE_preUpdate();
