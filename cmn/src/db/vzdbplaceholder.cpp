// Stands in for the database's match teams until they are built: records its calls in the call log;
// results are scripted by tests (CALLLOG_setResult) where a function has one.
#include "cmn/src/db/vzdbplaceholder.h"

#include "cmn/src/arch/calllog.h"

namespace {
int16_t ingame[2];
}  // namespace

void VZDB_setIngameTeams(int32_t home, int32_t away) {
    CALLLOG_add("VZDB_setIngameTeams(%d,%d)", static_cast<int>(home), static_cast<int>(away));
    ingame[0] = static_cast<int16_t>(home);
    ingame[1] = static_cast<int16_t>(away);
}

void VZDB_getIngameTeams(int16_t *home, int16_t *away) {
    CALLLOG_add("VZDB_getIngameTeams");
    if (home) *home = ingame[0];
    if (away) *away = ingame[1];
}
