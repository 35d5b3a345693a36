// The core library's pseudo-random generator: an add-with-carry chain over
// six 32-bit words followed by a 192-bit increment.  It is not the match
// simulation's generator; draws whose results need not replay use it.
#pragma once
#include <cstdint>
// The C library declares its own random() with a signed result.  Its header
// is read first, so that the name below can take over the calls: random()
// gives the next unsigned 32-bit value of this generator.
#include <cstdlib>
#include <stdlib.h>

uint32_t RANDOM_next();
#define random() RANDOM_next()

// Restarts the sequence; a program that never seeds draws the sequence of
// seed 0.
void seedrandom(uint32_t s);
