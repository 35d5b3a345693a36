// The match ambience: an endless crowd bed (random recordings queued back to
// back) or, with the in-game music turned up, the music playlist, on the
// music stream's channel.
#pragma once
#include <cstdint>

struct AUDSTRMREC;

enum { AUDAMB_CROWDBED = 0, AUDAMB_MUSIC = 1 };

struct AUDAMBSTATE {
    int32_t initialised;
    AUDSTRMREC *stream;
    int32_t playing, type, queued, queuedFadeIn, fadingIn;
    uint32_t fadeInEnd;
    int32_t level;  // crowd-bed level, percent
};
extern AUDAMBSTATE gAudAmb;

void AUDAMB_init();
void AUDAMB_postInit();
void AUDAMB_purge();
void AUDAMB_update();
void AUDAMB_updateType();
void AUDAMB_play(int32_t fadeInMs);
void AUDAMB_playCrowd(int32_t fadeInMs);
void AUDAMB_playMusic();
void AUDAMB_queue(int32_t fadeInMs);
void AUDAMB_stop();
void AUDAMB_fadeOut(int32_t ms);
void AUDAMB_setToStopped();
// Fades the crowd bed to level (0..100) over ms, unless it is fading in.
void AUDAMB_fade(int32_t level, int32_t ms);
void AUDAMB_updateVol(int32_t level);
void AUDAMB_setVol();
int32_t AUDAMB_calcVolume();
int32_t AUDAMB_getType();
int32_t AUDAMB_isPlaying();
AUDSTRMREC *AUDAMB_getStreamHandle();
// A random crowd-bed file name into buffer (at least 48 bytes).
void AUDAMB_getCrowdStreamFilename(char *buffer);
