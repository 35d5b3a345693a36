// Out-of-play audio: the sound track of a scripted sequence (a goal
// celebration, a booking, a half-time scene) while it runs, faded out after
// it; and the timing of the stadium announcer's delayed announcements.
#pragma once
#include <cstdint>

struct AUDSTRMREC;

enum { AUDOOP_PLAYING = 0, AUDOOP_HELD = 1, AUDOOP_FADING = 2, AUDOOP_STOPPED = 3 };

struct AUDOOPSTATE {
    int32_t initialised;
    AUDSTRMREC *stream;
    int32_t state;
    int32_t volume;   // percent of volume group 8
    int32_t playing;  // reported by AUDOOP_isPlaying; nothing here sets it
    int32_t announcerQueued, announcement, announcerDelayed, useChantStream;
    uint32_t announcerDue;
};
extern AUDOOPSTATE gAudOop;

// Creates the out-of-play stream and subscribes its three event handlers.
void AUDOOP_init();
void AUDOOP_purge();
void AUDOOP_update();
void AUDOOP_stop();
void AUDOOP_fadeOut(int32_t ms);
int32_t AUDOOP_scriptedAudio(int32_t id, void *payload);
int32_t AUDOOP_scriptEnded(int32_t id, void *payload);
int32_t AUDOOP_momentZoomOver(int32_t id, void *payload);
// Plays the sequence's track "data\cmn\be\%s.str", else "data\audio\oop\%s.str".
void AUDOOP_play(const char *name);
void AUDOOP_setVol();
void AUDOOP_setVolGivenRelValue(int32_t volume);
void AUDOOP_useSCC(int32_t flag);
void AUDOOP_queueStadiumAnnouncer(int32_t announcement, int32_t delayed, int32_t useChantStream);
void AUDOOP_clearAnnouncerQueue();
int32_t AUDOOP_isPlaying();
AUDSTRMREC *AUDOOP_getStreamHandle();
// The sequence name of an event-191 payload: exactly 8 bytes, NUL-ended in
// out (9 bytes); 0 when it holds anything but letters, digits and '_'.
int32_t AUDOOP_sequenceName(const void *payload, char *out);
