// The state digest of the match simulation: a 64-bit FNV-1a hash over a
// canonical little-endian serialisation of the match records (Game,
// GameTime, GameHalf and the frame's module state), the simulation
// generator's state, the ball (its record, the possessor chain as player
// indices and the forecast ring by values) and every actor's 16.16 position and
// facing.  Pointers enter as indices (player, actor or pad index, or a code
// for a pitch point; -1 for none), never as addresses, so equal matches
// give equal digests in every build.  Two runs of the same command stream
// and seed give the same digest after every tick.
#pragma once
#include <cstdint>

uint64_t SIMDIGEST_compute();
