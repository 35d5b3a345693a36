// Stands in for the database's match mode until it is built: records its calls in the call log;
// results are scripted by tests (CALLLOG_setResult) where a function has one.
#include "cmn/src/db/vzdbplaceholder.h"

#include "cmn/src/arch/calllog.h"

void VZDB_setDatabaseBackEnd() {
    CALLLOG_add("VZDB_setDatabaseBackEnd");
}

void VZDB_setDatabaseFrontEnd() {
    CALLLOG_add("VZDB_setDatabaseFrontEnd");
}
