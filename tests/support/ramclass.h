// Test support: memory class 0 over the console's main memory.
#pragma once

// (Re)creates class 0 ("RAM") over [EEMAP_ramBase(), EEMAP_ramEnd()) as the
// console's start-up does, dropping any class 0 made before, so that a test
// allocates console-addressed memory.  Every block of the old class is gone.
void TESTRAM_init();
