// Immediate-mode start-up and purge; see sgr_im.h (placeholder).
#include "lib/sgr/sgr_im.h"

void sgrim_init() {}
void sgrim_purge() {}
