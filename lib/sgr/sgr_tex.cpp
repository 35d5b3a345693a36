// Texture pages; see sgr_tex.h (placeholder).
#include "lib/sgr/sgr_tex.h"

void sgrtex_init() {}
void sgrtex_purge() {}
void sgrtex_deleteAllTextures() {}
