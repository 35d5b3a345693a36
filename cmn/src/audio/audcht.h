// Chants, anthems and the stadium announcer: one audio stream "chants" on
// which the crowd's songs (stretches of large stream files starting at the
// byte offsets of their ".off" lists) and the announcer's lines play, one
// request at a time; and the front end's looping crowd recording.
#pragma once
#include <cstdint>

struct AUDSTRMREC;

enum {
    AUDCHT_MAXOFFSETS = 45,
    AUDCHT_PLAYERSLOTS = 32,
    AUDCHT_ANNOUNCEMENTS = 7,
    AUDCHT_SPECIALTEAM = 9996,
};

// Chant types of AUDCHT_play.
enum {
    AUDCHT_HOME = 0,
    AUDCHT_AWAY = 1,
    AUDCHT_PENALTY = 2,
    AUDCHT_GENERIC = 3,
    AUDCHT_HOMEANTHEM = 4,
    AUDCHT_AWAYANTHEM = 5,
    AUDCHT_PLAYER = 6,
    AUDCHT_PLAYER2 = 7,
    AUDCHT_TAUNT = 8,
    AUDCHT_SPECIAL = 9,
    AUDCHT_CELEBRATION = 10,
    AUDCHT_ANNOUNCER = 11,
};

struct AUDCHTLIST {
    uint32_t count;
    uint32_t offsets[AUDCHT_MAXOFFSETS];
};

struct AUDCHTPLAYER {
    uint32_t playerId;
    AUDCHTLIST list;
};

struct AUDCHTSTATE {
    int32_t initialised, paused, blocked, announcer;
    AUDSTRMREC *stream;
    AUDCHTLIST generic, penalty, special;
    AUDCHTLIST team[2], anthem[2];
    AUDCHTPLAYER players[AUDCHT_PLAYERSLOTS];
    AUDCHTLIST announcements[AUDCHT_ANNOUNCEMENTS];
    uint16_t teamId[2];  // chant team ids of the two sides
    int32_t feChants;
    uint32_t feNext;
    void *archive[2];  // CT.viv and CP.viv once mounted
    int32_t mounted[2];
    char announcerStream[128];
    char announcerOffsets[128];
};
extern AUDCHTSTATE gAudCht;

// Parses an offset list ("u32 count, count x u32", little-endian) of `bytes`
// bytes: the count is bounded by the bytes there are and by 45.  0 for a
// list too short to hold its count.
int32_t AUDCHT_parseOffsets(const void *data, uint32_t bytes, AUDCHTLIST *out);
// The announcer group file: u32 group count, each group u32 announcement
// number, u32 count, the offsets.  Numbers above 6 are skipped; counts are
// bounded by the file.
int32_t AUDCHT_parseAnnouncer(const void *data, uint32_t bytes, AUDCHTLIST *out);
// "ANTHEM.off": u32 entry count, each entry u32 team id, u32 count, the
// offsets; the two teams' entries fill home and away.
int32_t AUDCHT_parseAnthems(const void *data, uint32_t bytes, uint32_t home, uint32_t away, AUDCHTLIST *out);

int32_t AUDCHT_getChantTeamID(int32_t teamId);
// The announcer files' language part by stadium ("SAENG" ...).
const char *AUDCHT_announcerLanguage(int32_t stadium);

void AUDCHT_loadBigFiles();
void AUDCHT_purgeBigFiles();
void AUDCHT_allocateStreamBuffer(int32_t large);
void AUDCHT_init(const void *localArchive);
void AUDCHT_initAnnouncer();
void AUDCHT_purge();
void AUDCHT_update();

void AUDCHT_play(int32_t type, int32_t fadeIn, int32_t fadeOut, int32_t spare, int32_t volume, int32_t mode,
                 int32_t index);
void AUDCHT_playAnnouncer(AUDSTRMREC *stream, int32_t item, int32_t volume, int32_t fadeInMs);
void AUDCHT_fade(int32_t frames);
// Stops the chant stream (the argument is not read).
void AUDCHT_stop(int32_t unused);

int32_t AUDCHT_isActive();
int32_t AUDCHT_isPlaying();
int32_t AUDCHT_isAnnouncerPlaying();
int32_t AUDCHT_isPaused();
void AUDCHT_pause();
void AUDCHT_resume();
void AUDCHT_setBlock(int32_t flag);
AUDSTRMREC *AUDCHT_getStreamHandle();
void AUDCHT_setVol();
void AUDCHT_updateVol(int32_t volume);
void AUDCHT_useSCC(int32_t on);

// The front end's looping crowd recording.
void AUDCHT_startFERandomChantsCallback();
void AUDCHT_stopFERandomChantsCallback();
void AUDCHT_updateFERandomChantsVol();
void AUDCHT_fadeFERandomChants(int32_t volume, int32_t ms);
