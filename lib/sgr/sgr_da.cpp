// Draw arrays; see sgr_da.h (placeholder).
#include "lib/sgr/sgr_da.h"

void sgrda_purge() {}
