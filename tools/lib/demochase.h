// The demo's chase tackles and blocks: standing tackles from behind and
// from the side with the dribbler's reactions as their partner chains, and
// blocks that meet a rolling ball straight ahead or to either side.
#pragma once
#include <cstdint>

#include "tools/lib/animlistwriter.h"

enum { DEMOCHASE_TYPE = 7, DEMOCHASE_TACKLEFLAG = 1, DEMOCHASE_BLOCKFLAG = 8 };

// Appends the tackles, their reactions and the blocks (all type 7); each
// goes on into stand.
void DEMOCHASE_addTackles(ANIMLIST &list, uint16_t stand);
// Once the dribbling strides are in the list: a won tackle and a block go
// on into the jog dribble ("DR_JOG"), whose touches carry the ball away.
void DEMOCHASE_leadIntoDribbles(ANIMLIST &list);
