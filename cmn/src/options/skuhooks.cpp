// Stands in for the platform hooks until they are built: on this platform
// the options hook changes nothing.
#include "cmn/src/options/skuhooks.h"

void SKU_setDefaultOptions(GAMEOPTIONS *) {}
