// The in-match screens' flags; see feflow.h.
#include "cmn/src/fescrn/feflow.h"

int32_t gInSideSelect;
int32_t gInOptions;
int32_t gInTeamManagement;
