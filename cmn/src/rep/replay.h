// The replay recorder and player.
//
// The recorder stands in for the replay module until match presentation is
// built, but it records for real: REPLAY_init sizes a ring of frames from the
// buffer (three whole frames, then delta frames), every REPLAY_recordFrame
// outside playback keeps the match tick of one frame, and playback reports
// the frames held.  REPLAY_recordFrame and REPLAY_freeHighlights are also
// recorded in the call log.
#pragma once
#include <cstdint>

enum {
    REPLAY_FULLFRAMEBYTES = 2164,   // each of the three whole frames
    REPLAY_DELTAFRAMEBYTES = 1024,  // one delta frame of the ring
};

// 1 when more synched updates follow in the same render frame.
extern int32_t gReplay_updatePose;

// Allocates the recorder for a buffer of bytes; 0 when the buffer cannot
// hold the three whole frames and one delta frame (nothing is recorded then).
int32_t REPLAY_init(int32_t bytes, int32_t flags);
void REPLAY_purge();
void REPLAY_recordFrame();
void REPLAY_freeHighlights();
// Delta frames the ring holds at most (0 before REPLAY_init).
int32_t REPLAY_capacity();
// Frames recorded and still held (at most the capacity).
int32_t REPLAY_frameCount();
// Match tick of the newest recorded frame, -1 when none.
int32_t REPLAY_newestFrameTick();
// Frames available to play (0 when none); playback starts.
int32_t REPLAY_startPlayback(void *buffer, int32_t owner, int32_t highlight);
void REPLAY_endPlayback(int32_t owner);
int32_t REPLAY_playbackActive();
// Moves the playback position (16.16 frames, from the newest frame at the
// start) by delta; 1 when it reached the first or the last frame, where it
// stops.
int32_t REPLAY_changeFrames(int32_t delta);
