// The loading-screen music.
#pragma once
#include <cstdint>

void AUDLOAD_next();
void AUDLOAD_play();
void AUDLOAD_stop();
void AUDLOAD_purge();
