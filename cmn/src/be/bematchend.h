// The match end's debug lines.  Once a match is over, its first frame prints
// on the debug print channel the final score and the scorers with the
// minutes of their goals, read from the match statistics, for example
//   "FINAL SCORE 1318 2 - 1 1335: 12' 1305 (1318), 47' 1310 (1318) pen, 80' 1402 (1318) og"
// (the sides' team ids, then per goal the minute, the scorer's player id, the
// side the goal counted for, "pen" or "og"); then a second line with each
// side's shots, saves, fouls, cards, corners and offsides from the same
// record,
//   "MATCH STATS 1318 shots 9 saves 2 fouls 4 cards 1 corners 3 offsides 0 - 1335 shots ..."
// A match that starts again (a soak restart) prints its own pair.
#pragma once
#include <cstdint>

// Per frame of the match loop: prints the two lines once when the match is
// over.
void BEMATCHEND_update();
// Writes the final-score line (no newline) into out, cut to size - 1
// characters; its length.
int32_t BEMATCHEND_formatFinalScore(char *out, int32_t size);
// Writes the statistics line (no newline) the same way; its length.
int32_t BEMATCHEND_formatMatchStatistics(char *out, int32_t size);
