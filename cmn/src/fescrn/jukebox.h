// The front end's jukebox caption.
#pragma once
#include <cstdint>

void JUKEBOX_init();
