// Competition-stakes colour: after a save, a goal or a shot against the
// woodwork, one line about what the moment means for the competition
// (through or out whatever happens, a result that secures or keeps alive
// qualification, goals still needed in a tie, a title, a top place, escape
// from relegation).  side is the side the line is about: the saving
// keeper's, the scoring side, the side that hit the woodwork.
#pragma once
#include <cstdint>

// The save's lines, candidates for list 5 (possibly several, one per group
// of league rules).
void AiAUDIO_stakesSaveColour(int32_t side);
// The goal's line, which becomes goalPhraseB (unchanged when none applies).
void AiAUDIO_stakesGoalColour(int32_t side);
// The woodwork's lines (list 5), judged as if the shot had gone in.
void AiAUDIO_stakesWoodworkColour(int32_t side);
