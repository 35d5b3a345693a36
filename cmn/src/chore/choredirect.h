// The automatic-replay director: decides what a replay of the moment shows
// (its replay context, from the game state, the context manager's ball
// touches and the saved highlights) and plays that context's rows of the
// replay contexts file (chorereplay.h), one update at a time.  While a
// replay plays it hands the camera pipe a focus point, the end of interest
// and whether the goalkeeper is looked at.
#pragma once
#include <cstdint>

// Loads "data\cmn\be\replays.bin" (a missing or short file leaves empty
// lists: every replay ends at once); the current row back to 0.
void AUTOREPLAY_init();
// Starts a replay: of the current saved highlight (highlight 1) or of the
// live recording (0).  0 when there is nothing to play (no replay buffer,
// fewer than two frames recorded, a highlight that does not load): the
// replay is not announced and is over at once, since the match shell would
// otherwise hold the match for a playback whose end never comes.
int32_t AUTOREPLAY_initReplay(int32_t highlight);
// Runs the current context's rows; 1 when its list is finished.  elapsed:
// ticks since the replay started.
int32_t AUTOREPLAY_update(int32_t elapsed);
// Ends the replay.
void AUTOREPLAY_cleanup();
int32_t AUTOREPLAY_isActive();

// The focus point, 16.16 world units, x negated as the camera pipe takes it.
void AUTOREPLAY_getCamFocus(int32_t out[3]);
// 1 while the +z goal is of interest.
int32_t AUTOREPLAY_getEndOfInterest();
// 1 while the director looks at the goalkeeper (focus mode 9).
int32_t AUTOREPLAY_isGoalieFocus();
// A goal's score for the highlights, of team counted with extra more goals.
int32_t AUTOREPLAY_determineHighlightScore(int32_t team, int32_t extra);

// The replay context for the current game state (also stored as the
// current context); time gets the chosen touch's tick (0 when none).
int32_t AUTOREPLAY_determineReplayContext(int32_t highlight, int32_t *time);
