// The platform's video wrapper as the front end's video widget uses it:
// VIDEO_play names the widget's movie, plays it to its end (with sound
// when the sound system runs; any button skips) and deletes the player.
// The other calls do nothing.  Each call records itself in the call log.
#pragma once
#include <cstdint>

// The widget's play parameters: its rectangle, then the movie index.
struct VIDEOPARAMS {
    int32_t rect[4];
    int32_t movie;
};

void VIDEO_init();
void VIDEO_purge();
void VIDEO_update();
void VIDEO_stop();
// Plays the movie to its end before returning; a missing movie file is
// skipped with a message.
void VIDEO_play(const VIDEOPARAMS *parameters);
// The stop test while a movie plays: the front end's skip input.
int32_t VIDEO_input();
