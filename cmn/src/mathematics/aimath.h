// The simulation's deterministic random source.
#pragma once
#include <cstdint>

// The next value, 0 to 65535, of the simulation's random sequence.
uint32_t simrand();
void seedsimrand(uint32_t seed);
