// Match replay control: the replay menu's playback over the recorder, its
// position, speed and frame step, and the automatic replay's events.
#pragma once
#include <cstdint>

struct BEREP {
    int32_t active;
    int32_t count;     // frames of the replay being played
    int32_t position;  // 16.16 frames
    int32_t previous;  // 16.16 frames
    int32_t speed;     // 16.16, 1.0 normal, 0 still
    int32_t buffer;    // replay buffer handed to the recorder
};
static_assert(sizeof(BEREP) == 24);

extern BEREP berep;

// Starts playback at the newest frame, still.
void BEREP_begin();
void BEREP_end();
void BEREP_updateSynched(int32_t ticks);
int32_t BEREP_isActive();
void BEREP_setBuffer(int32_t buffer);
void BEREP_setSpeed(int32_t speed);
// Playback speed, 16.16; the choreography's during the automatic replay.
int32_t BEREP_getSpeed();
// Moves the position by delta (16.16); with requireActive set, nothing
// while playback is off.  A move that reaches either end stops there with
// the speed 0.  Returns the recorder's answer (1 at an end).
int32_t BEREP_changeFrames(int32_t delta, int32_t requireActive);
int32_t BEREP_getFrame();
float BEREP_getPercentage();
void BEREP_setPercentage(float percent);
// Frame step of the current synched update during playback, 16.16.
int32_t BEREP_getFrameDelta();
int32_t BEREP_getTotalNumFrames();
// Match entry: the recorder's buffer of bytes and the replay-event
// subscriptions.  BEREP_purge ends playback and frees the recorder.
void BEREP_init(int32_t bytes);
void BEREP_purge();
int32_t berep_cbEventAutoReplay(int32_t id, void *payload);
