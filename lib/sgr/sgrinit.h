// The render layer's start-up and final purge of its text drawing.
#pragma once
#include <cstdint>

// Render set-up: the graphics library allocates from the core allocator
// (16-byte aligned blocks labelled with its tag, MEM_free; an exhausted heap
// stops the program), the graphics device is made ("SGR - Device Init")
// with drawing lists of 220,160 words and texture lists of 81,920 words and
// initialised, and the variables that loaded
// models import are published before any model is loaded: "SpecularColour",
// "SpecularmapColour", "SpecularConstants", "DetailConstants",
// "EnvmapColour", "gShadowColour" (placeholder storage) and
// "VEXOAnimationBuffer" (the scratchpad).  Then installs the graphics
// library's font driver and its extension, makes the built-in standard font
// (FONT_init) and gives it its driver setting.  Records "SGR_init" in the
// call log.
void SGR_init();
// Destroys the standard font (FONT_restore), then the device.
void SGR_purge();
