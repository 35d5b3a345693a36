// The music player and its jukebox playlist.
#pragma once
#include <cstdint>

void AUDMSC_setJukeboxCategory(const char *category);

// The song record handed to the new-song callback: the file path, then the
// four language string ids of its track-list entry.
struct AUDMSCSONG {
    char path[64];
    int32_t titleId, artistId, albumId, labelId;
};
typedef void (*AUDMSCNEWSONGFN)(const AUDMSCSONG *song);
// PLACEHOLDER until the music player is built: records the call and keeps
// the function, which AUDMSC_getOnNewSongCallback gives back so that a
// driver can announce a song.
void AUDMSC_setOnNewSongCallback(AUDMSCNEWSONGFN callback);
AUDMSCNEWSONGFN AUDMSC_getOnNewSongCallback();
void AUDMSC_update();
void AUDMSC_startMusicFECallback();
void AUDMSC_stopMusicFECallback();

// Called by the audio system (records; 1/0 results are scripted under the name).
void AUDMSC_init();
void AUDMSC_purge();
void AUDMSC_setVol();
void AUDMSC_fade(int32_t volume, int32_t ms);
void AUDMSC_fadeOut(int32_t ms);
// The front-end music's fade to a volume (0..100) over ms; records until
// the front-end music is built.
void AUDMSC_fadeFECallback(int32_t volume, int32_t ms);
void AUDMSC_queue(int32_t volume, int32_t fadeIn, int32_t mode);
int32_t AUDMSC_isPlaying();
void AUDMSC_skipTrack();
