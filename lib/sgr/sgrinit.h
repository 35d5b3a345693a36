// The render layer's start-up and final purge of its text drawing.
#pragma once
#include <cstdint>

// Installs the graphics library's font driver and its extension, makes the
// built-in standard font (FONT_init) and gives it its driver setting.
void SGR_init();
// Destroys the standard font (FONT_restore).
void SGR_purge();
