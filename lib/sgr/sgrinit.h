// The render layer's start-up, render methods and final purge.
#pragma once
#include <cstdint>

// Brings up the render layer, in order: the graphics library's allocation
// hooks on the core allocator, the device ("SGR - Device Init", drawing
// lists of 220,160 words, texture lists of 81,920), the screen context (PAL
// signal and screen offset in PAL mode), its size and depths from the
// resolution, the clear flags, the viewport, the font driver with the
// standard font (its depth value 2^zDepth - 1), the default lighting, the
// published colour blocks and the shadow colour, the texture, animation,
// movie, fog and immediate-mode services, the projection and the frame
// timer; then "SGR: Initialized" on the console.  The device is made once.
// Records "SGR_init" in the call log.
void SGR_init();
// Loads "data\vexorm.o" and links it as the first loader (its symbols stay
// for the model files that link to its render methods).  A missing file or
// a render method the file lacks is reported on the console.
void SGR_loadRenderMethods();
// Undoes SGR_init in reverse: objects, the render-method file, animation,
// immediate mode, textures, the standard font, the device.
void SGR_purge();
