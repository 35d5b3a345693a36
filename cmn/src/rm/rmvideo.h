// PLACEHOLDER: the movie player's calls as the video widget makes them.
// VIDEO_play records the movie index and the file name it would play and
// returns at once (as after a movie that has ended); the others record
// themselves and do nothing, until the movie player is built.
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
// Plays the movie to its end before returning.
void VIDEO_play(const VIDEOPARAMS *parameters);
