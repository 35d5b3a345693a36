// Stands in until the target module provides it (see target_seam_r.h).
#include "cmn/src/ctl/target_seam_r.h"

#include "cmn/src/ai/actors.h"
#include "cmn/src/arch/calllog.h"

// Passes the calls that open, turn and close the aim to the call log and changes no aim state; a
// player is written as his index in MEM_Players, null as -1.
void TARGET_setup(PLAYER *taker, int32_t facing, int32_t announce) {
    CALLLOG_add("TARGET_setup(%d,%d,%d)", taker ? static_cast<int>(taker - MEM_Players) : -1, static_cast<int>(facing),
                static_cast<int>(announce));
}

void TARGET_updatefacing(PLAYER *thrower) {
    CALLLOG_tally("TARGET_updatefacing(%d)", thrower ? static_cast<int>(thrower - MEM_Players) : -1);
}

void TARGET_done() { CALLLOG_add("TARGET_done"); }
