// Stands in for the tournament memory until the competitions is built: records its calls in the call log;
// results are scripted by tests (CALLLOG_setResult) where a function has one.
#include "cmn/src/tm/vztm.h"

#include "cmn/src/arch/calllog.h"

void VZTM_initTournamentMemory() {
    CALLLOG_add("VZTM_initTournamentMemory");
}

void VZTM_purgeTournamentMemory() {
    CALLLOG_add("VZTM_purgeTournamentMemory");
}

void VZSAVE_alloc() {
    CALLLOG_add("VZSAVE_alloc");
}

void VZSAVE_purge() {
    CALLLOG_add("VZSAVE_purge");
}
