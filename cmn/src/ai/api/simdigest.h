// The state digest of the match simulation: a 64-bit FNV-1a hash over a
// canonical little-endian serialisation of the match records (Game,
// GameTime, GameHalf and the frame's module state), the simulation
// generator's state, the ball (its record, the possessor chain as player
// indices and the forecast ring by values), the Voronoi diagrams (header,
// vertices and edges in use, site slots) with the players' site indices,
// every actor's 16.16 position and facing, the eight controllers' frame
// buffers with the index of the current one, the sides' and players'
// records, and the rules state with the last foul.  Pointers enter as
// indices (player, actor, pad or edge index, or a code for a pitch point;
// -1 for none), never as addresses, so equal matches give equal digests in
// every build.  Two runs of the same command stream and seed give the same
// digest after every tick.
#pragma once
#include <cstdint>

uint64_t SIMDIGEST_compute();
// Folds both sides' records (pointers as player indices) and every player's
// task fields, role, flags and energy into a digest.
void SIMDIGEST_addTeams(uint64_t &hash);
// Folds the rules state (mode, task, step, timer, pending kind and flags)
// and the last foul (pointers as player and pad indices) into a digest.
void SIMDIGEST_addReferee(uint64_t &hash);
