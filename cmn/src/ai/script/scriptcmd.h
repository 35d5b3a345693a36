// The main command stream of a playing script: frame blocks of commands for
// the players, the referee, the ball and the presentation.
#pragma once
#include <cstdint>

// Runs the block of the current script frame, if the block under the
// cursor belongs to it; every read stays inside the stream, which ends
// where a command would run past it.
void _SCRIPT_updatePlayerNewCommands();
