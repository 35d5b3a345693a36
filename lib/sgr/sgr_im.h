// Immediate-mode drawing of the render layer (the calls themselves are
// declared in sgr.h).
//
// PLACEHOLDER (until immediate mode is built): start-up and purge do nothing.
#pragma once

void sgrim_init();
void sgrim_purge();
