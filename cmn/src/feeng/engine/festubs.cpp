// PLACEHOLDERS of the engine's later modules; see festubs.h.
#include "cmn/src/feeng/engine/festubs.h"

#include "cmn/src/arch/calllog.h"

void FENAV_init() {}
void FENAV_purge() {}
void FENAV_buildTable(FESCREENREC *) {}
void FENAV_clearTable() {}
void FENAV_navigate(FESCREENREC *, uint32_t) {}

void FEDIALOG_initMessageBox() {}

