// Stands in for the front-end flow until it is built: the side-selection
// flag stays as a test sets it.
#include "cmn/src/fescrn/feflow.h"

int32_t gInSideSelect;
