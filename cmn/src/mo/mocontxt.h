// Frame cache of a motion state: a ring of the last four decoded key frames
// of one animation, decoded incrementally in forward play (two frames read
// ahead) and restarted from frame 0 on backward access.
#pragma once
#include <cstdint>

#include "cmn/src/mo/moanim.h"

enum { MOCONTXT_RING = 4, MOCONTXT_FRAMEBYTES = 512 };

struct MOCONTXT {
    MOANIM *row;
    int32_t slot;      // slot of the cached animation, -1 none
    int32_t lowest;    // lowest cached key
    int32_t next;      // one past the highest decoded key
    int32_t lowestPos;
    int32_t nextPos;
    MOFRAME source[MOCONTXT_RING];
    MOFRAME frame[MOCONTXT_RING];
    uint8_t buffer[MOCONTXT_RING][MOCONTXT_FRAMEBYTES];
};
static_assert(sizeof(MOCONTXT) == 2104);

// Statistics, only counted: look-ups, decode runs, packed frames decoded and
// whole frames stepped over.
extern int32_t gMoContextCalls;
extern int32_t gMoContextCount;
extern int32_t gMoContextPacked;
extern int32_t gMoContextUnpacked;

void MOCONTXT_setAnim(MOCONTXT *cache, MOANIM *row);
// Empties the cache and forgets its animation.
void MOCONTXT_clear(MOCONTXT *cache);
MOFRAME MOCONTXT_locateFrame(MOCONTXT *cache, int32_t i);
// Decodes count values of a packed frame's stream against the previous
// frame's values; out may be previous itself, but no other overlap.
void MOANIM_unpackFrame(int16_t *out, const int16_t *previous, const uint8_t *packed, const uint8_t *widths,
                        int32_t count);
