// Stands in until the computer ball-carrier tactics provide these: recorded.
#include "cmn/src/ai/ptact/tactic_seam_e.h"

#include "cmn/src/ai/actors.h"
#include "cmn/src/arch/calllog.h"

// Writes each requested clearance or smart pass to the call log and does nothing else; players
// appear as their index in MEM_Players, with -1 for a null player, a null option or an option
// without a receiver.
void TACTIC_executeClearance(PLAYER *player) {
    CALLLOG_add("TACTIC_executeClearance(%d)", player ? static_cast<int>(player - MEM_Players) : -1);
}
void TACTIC_executeSmartPass(PLAYER *player, TACTICOPTION *option, int32_t shortPass, int32_t angle) {
    CALLLOG_add("TACTIC_executeSmartPass(%d,%d,%d,%d)", player ? static_cast<int>(player - MEM_Players) : -1,
                option && option->receiver ? static_cast<int>(option->receiver - MEM_Players) : -1,
                static_cast<int>(shortPass), static_cast<int>(angle));
}
