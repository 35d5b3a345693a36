// The main command stream of a playing script: frame blocks of commands for
// the players, the referee, the ball and the presentation.
#pragma once
#include <cstdint>

struct SCRIPTREADER;

// Runs the block of the current script frame, if the block under the
// cursor belongs to it; every read stays inside the stream, which ends
// where a command would run past it.
void _SCRIPT_updatePlayerNewCommands();
// A visual record at the reader: aligned; a 16-byte name, a u32 word count,
// a u32 slot (set to where the words are, 0 for none) and the words.  Event
// 185 hands the record to the render effects.  Words running past the
// stream end it (the reader's ok flag is cleared).
void SCRIPT_visualCommand(SCRIPTREADER &r);
