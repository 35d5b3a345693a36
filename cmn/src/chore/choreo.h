// Match choreography: the two sequencer channels of the presentation.
#pragma once
#include <cstdint>

void CHOREO_update(int32_t ticks);
void CHOREO_reset();
void CHOREO_init();
void CHOREO_purge();
