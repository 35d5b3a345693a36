// Match replay control: the replay menu's playback, its speed and frame step.
#pragma once
#include <cstdint>

void BEREP_begin();
void BEREP_end();
void BEREP_updateSynched(int32_t ticks);
int32_t BEREP_isActive();
// Playback speed, 16.16 (1.0 normal).
int32_t BEREP_getSpeed();
// Frame step of the current synched update during playback, 16.16.
int32_t BEREP_getFrameDelta();
// Match entry: the recorder's buffer of bytes and the replay-event
// subscriptions.  BEREP_purge ends playback and frees the recorder.
void BEREP_init(int32_t bytes);
void BEREP_purge();
int32_t berep_cbEventAutoReplay(int32_t id, void *payload);
