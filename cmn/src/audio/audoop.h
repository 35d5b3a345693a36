// Out-of-play audio: the scripted sound of restarts and moment zooms.
#pragma once
#include <cstdint>

// Creates the out-of-play stream and subscribes its three event handlers.
void AUDOOP_init();
void AUDOOP_stop();
int32_t AUDOOP_scriptedAudio(int32_t id, void *payload);
int32_t AUDOOP_scriptEnded(int32_t id, void *payload);
int32_t AUDOOP_momentZoomOver(int32_t id, void *payload);
void AUDOOP_update();
void AUDOOP_purge();

// Called by the audio system (records; 1/0 results are scripted under the name).
void AUDOOP_fadeOut(int32_t ms);
// 1 while the out-of-play stream plays (tallied; scripted under the name).
int32_t AUDOOP_isPlaying();
// The out-of-play volume from a relative value, and the stadium announcer's
// queue (records).
void AUDOOP_setVolGivenRelValue(int32_t volume);
void AUDOOP_queueStadiumAnnouncer(int32_t announcement, int32_t a, int32_t b);
void AUDOOP_clearAnnouncerQueue();
