// Scripted sequences of the match.
#pragma once
#include <cstdint>

void BESCRIPT_init();
void BESCRIPT_purge();
