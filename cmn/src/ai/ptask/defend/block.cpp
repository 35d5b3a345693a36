// PLACEHOLDER for the block search (see block.h).
#include "cmn/src/ai/ptask/defend/block.h"

#include "cmn/src/ai/actors.h"
#include "cmn/src/arch/calllog.h"

int32_t BLOCK_findSequence(PLAYER *player) {
    CALLLOG_tally("BLOCK_findSequence(%d)", player ? static_cast<int>(player - MEM_Players) : -1);
    return 0;
}
