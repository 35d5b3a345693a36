// Back-buffer capture; see sgr_backbuffer.h (placeholder).
#include "lib/sgr/sgr_backbuffer.h"

void _doActualGrab() {}
