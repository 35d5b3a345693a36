// The clock and score box of the match screen.
//
// PLACEHOLDER: stands in for the clock and score box until rendering is
// built.  Nothing is drawn.  Once a match is over its first frame prints one
// line on the debug print channel: the final score and the scorers with the
// minutes of their goals, read from the match statistics, for example
//   "FINAL SCORE 1318 2 - 1 1335: 12' 1305 (1318), 47' 1310 (1318) pen, 80' 1402 (1318) og"
// (the sides' team ids, then per goal the minute, the scorer's player id, the side the
// goal counted for, "pen" or "og"); then a second line with each side's
// shots, saves, fouls, cards, corners and offsides from the same record,
//   "MATCH STATS 1318 shots 9 saves 2 fouls 4 cards 1 corners 3 offsides 0 - 1335 shots ..."
// Both lines go when rendering is built.
#pragma once
#include <cstdint>

// Scene slot functions: the render-layer object handle of the slot is unused.
void RMCLOCK_init(void *object = nullptr);
// Per frame: prints the final-score and statistics lines once when the
// match is over.
void RMCLOCK_render(void *object = nullptr);
void RMCLOCK_purge(void *object = nullptr);
// Writes the final-score line (no newline) into out, cut to size - 1
// characters; its length.
int32_t RMCLOCK_formatFinalScore(char *out, int32_t size);
// Writes the statistics line (no newline) the same way; its length.
int32_t RMCLOCK_formatMatchStatistics(char *out, int32_t size);
