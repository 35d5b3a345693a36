// The stream request manager of the audio and loading streams.
#pragma once
#include <cstdint>

void SRM_init();
void SRM_update();
void SRM_stop();
void SRM_purge();
