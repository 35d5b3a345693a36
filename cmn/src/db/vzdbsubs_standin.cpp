// Standing in for the database's substitution queue until it is built:
// records each request in the call log; the result is scripted
// ("VZDB_subRequest", 1 by default).
#include "cmn/src/arch/calllog.h"
#include "cmn/src/db/vzdbsubs.h"

int32_t VZDB_subRequest(uint32_t teamId, uint16_t playerA, uint16_t playerB, uint32_t statFlags) {
    CALLLOG_add("VZDB_subRequest(%u,%u,%u,%u)", static_cast<unsigned>(teamId), static_cast<unsigned>(playerA),
                static_cast<unsigned>(playerB), static_cast<unsigned>(statFlags));
    return CALLLOG_result("VZDB_subRequest", 1);
}
