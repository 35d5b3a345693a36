// Chant streams of the match crowd.
#pragma once
#include <cstdint>

void AUDCHT_stop(int32_t which);
void AUDCHT_loadBigFiles();
void AUDCHT_initAnnouncer();
void AUDCHT_update();
