// Stands in for the in-match line-ups until they are built: records its
// calls.  Purging the match clears the database's match flags and its
// substitution requests.
#include "cmn/src/ai/lineup.h"

#include "cmn/src/arch/calllog.h"
#include "cmn/src/db/vzdbmanage.h"
#include "cmn/src/db/vzdbsubs.h"

void LINEUP_purgeMatch() {
    CALLLOG_add("LINEUP_purgeMatch");
    VZDB_clearDefaultFlags(DBM_STOREDONLY | DBM_INJUREDKEEP | DBM_NORESERVES);
    VZDB_clearSubRequests();
}
