// The loading-screen music.
#pragma once
#include <cstdint>

void AUDLOAD_next();
void AUDLOAD_play();
void AUDLOAD_stop();
void AUDLOAD_purge();

// Called by the audio system (records; 1/0 results are scripted under the name).
void AUDLOAD_init();
