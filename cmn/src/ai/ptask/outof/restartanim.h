// The restart tasks' reading of their named sequences: ids, tags (a missing
// sequence or tag reads as zero values, so that the restart is still taken)
// and the base facing by end.
#pragma once
#include <cstdint>

#include "cmn/src/anim/animseq.h"

struct PLAYER;

// -1 when the table has no sequence of that name.
int32_t RESTART_seqId(const char *name);
// The first tag of the id and kind of the named sequence; all zero when
// either is missing.
const ANIMSEQUENCE_TAG &RESTART_tag(const char *name, uint32_t id, int32_t kind);
// The sequence's length in ticks, 0 without it.
int32_t RESTART_seqTime(const char *name);
// 0 for a side with end flag 0, 512 for end flag 1.
int32_t RESTART_baseFacing(const PLAYER *player);
// Sends the event with a record whose first word is the player, as long as
// any event's payload.
void RESTART_sendPlayerEvent(int32_t id, PLAYER *player);
// Plays the named sequence keeping the facing, from startTick; nothing
// without it.
void RESTART_playKeepingFacing(PLAYER *player, const char *name, int32_t startTick, void *callback = nullptr);
