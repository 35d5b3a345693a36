// PLACEHOLDERS of the engine's later modules; see festubs.h.
#include "cmn/src/feeng/engine/festubs.h"

#include "cmn/src/arch/calllog.h"

void FENAV_init() {}
void FENAV_purge() {}
void FENAV_buildTable(FESCREENREC *) {}
void FENAV_clearTable() {}
void FENAV_navigate(FESCREENREC *, uint32_t) {}

int32_t FELAY_loadLayout(const char *name, const char *, FESCREENREC *) {
    CALLLOG_add("FELAY_loadLayout(%s)", name ? name : "");
    return 0;
}

void FEDIALOG_initMessageBox() {}

