// PLACEHOLDER (until the sound library's filter library is built): the
// voice filters the mixer keeps in its distortion, high-pass and low-pass
// slots.  The low-pass is a one-pole smoother with factor k, the high-pass
// a one-pole high-pass at the designed cut-off; distortion passes the sound
// through unchanged and only keeps its level.
#pragma once
#include <cstdint>

#include "sound/mix/sfilter.h"

struct DISTORTSTATE {
    SFILTERNODE node;
    int32_t level;
};
struct HPFSTATE {
    SFILTERNODE node;
    float a;
    float x1, y1;
};
struct LPFRCSTATE {
    SFILTERNODE node;
    float k;
    float y1;
};

void SFILTER_distortinit(SFILTERNODE *node);
void SFILTER_distortsetlevel(SFILTERNODE *node, int32_t level);
void SFILTER_hpfinit(SFILTERNODE *node);
// Cut-off and rate both x 256.
void SFILTER_hpfdesign(SFILTERNODE *node, int32_t cutoff256, int32_t rate256);
void SFILTER_lpfrcinit(SFILTERNODE *node);
void SFILTER_lpfrcset(SFILTERNODE *node, float k);
