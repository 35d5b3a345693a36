// PLACEHOLDER: simulated results are built later; until then the call is
// only recorded and the fixture is left as it is.
#include "cmn/src/tm/tourn/simulate.h"

#include "cmn/src/arch/calllog.h"

void SIMULATE_match(TMCOMPETITION *, SCHEDULE *, int32_t restoring) {
    CALLLOG_add("SIMULATE_match(%d)", static_cast<int>(restoring));
}
