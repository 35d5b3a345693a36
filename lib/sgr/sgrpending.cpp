// PLACEHOLDER: see sgrpending.h.
#include "lib/sgr/sgrpending.h"
