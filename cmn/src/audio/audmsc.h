// The music player: songs of a playlist built from the track list
// "data\audio\music\tracks.txt" (one section per jukebox category), played
// on the "music" stream in the front end, the pause menu and, through the
// ambience, during a match; and the highlight theme.  The ambience and
// out-of-play streams share the music stream's channel.
#pragma once
#include <cstdint>

struct AUDSTRMREC;

enum {
    AUDMSC_PLAYLISTBYTES = 2048,
    AUDMSC_PATHBYTES = 64,
    AUDMSC_CATEGORYBYTES = 32,
};

// Playlist types.
enum { AUDMSC_SHUFFLED = 0, AUDMSC_RANDOMSTART = 1, AUDMSC_INORDER = 2 };

// A song of the playlist: the file path, then the four text ids of its
// track-list entry.
struct AUDMSCSONG {
    char path[AUDMSC_PATHBYTES];
    int32_t titleId, artistId, albumId, labelId;
};
static_assert(sizeof(AUDMSCSONG) == 80);
typedef void (*AUDMSCNEWSONGFN)(const AUDMSCSONG *song);

struct AUDMSCSTATE {
    int32_t initialised;
    AUDSTRMREC *stream;
    void *playlist;            // a list of AUDMSCSONG in `block`
    const AUDMSCSONG *position; // the next song to play
    int32_t type;
    int32_t playing, queued, fadeIn, volume, highlight;
    AUDMSCNEWSONGFN newSong;
    char category[AUDMSC_CATEGORYBYTES];
};
extern AUDMSCSTATE gAudMsc;

// Reads a track list of `bytes` bytes, appending every song of the sections
// whose name begins the category (at most the playlist's room); the songs
// added.  A FILE name that would not fit the path, or that climbs ("..") or
// names a drive, device or root, gives no song.
int32_t AUDMSC_parseTracks(const char *text, int32_t bytes, const char *category);

void AUDMSC_init();
void AUDMSC_purge();
void AUDMSC_update();
void AUDMSC_setJukeboxCategory(const char *category);
void AUDMSC_buildPlaylist(int32_t type);
void AUDMSC_play(int32_t volume, int32_t type);
int32_t AUDMSC_playTrack(const char *path, int32_t volume);
int32_t AUDMSC_queue(int32_t volume, int32_t type, int32_t fadeInMs);
void AUDMSC_stop();
void AUDMSC_fadeOut(int32_t ms);
void AUDMSC_fade(int32_t volume, int32_t ms);
void AUDMSC_setVol();
void AUDMSC_skipTrack();
void AUDMSC_setType(int32_t type);
void AUDMSC_setOnNewSongCallback(AUDMSCNEWSONGFN callback);
AUDMSCNEWSONGFN AUDMSC_getOnNewSongCallback();
int32_t AUDMSC_isPlaying();
AUDSTRMREC *AUDMSC_getStreamHandle();

int32_t AUDMSC_addSong(const AUDMSCSONG *song);
void AUDMSC_clear();
int32_t AUDMSC_getSongCount();
const AUDMSCSONG *AUDMSC_getCurrentSong();
const AUDMSCSONG *AUDMSC_getSongByIndex(int32_t i);
void AUDMSC_disableStreamTopUpFunc();
void AUDMSC_enableStreamTopUpFunc();

// The front end's music hooks, and the highlight theme.
void AUDMSC_startMusicFECallback();
void AUDMSC_stopMusicFECallback();
void AUDMSC_fadeFECallback(int32_t volume, int32_t ms);
void AUDMSC_higlightStartMusic();
void AUDMSC_highlightStopMusic();
