// The music player and its jukebox playlist.
#include "cmn/src/audio/audmsc.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cmn/src/audio/audamb.h"
#include "cmn/src/audio/audcht.h"
#include "cmn/src/audio/auddbg.h"
#include "cmn/src/audio/audoop.h"
#include "cmn/src/audio/audstrm.h"
#include "cmn/src/audio/audsys.h"
#include "cmn/src/util/QuroList.h"
#include "core/calllog.h"
#include "core/file.h"
#include "core/mem.h"
#include "core/random.h"

// Fills a fixed-size playlist from a text track list and feeds its songs one at a time to a single
// stream. AUDMSC_play hands over the song at the current position and moves the position on;
// AUDMSC_update notices when the stream has run dry and calls play again, which keeps the music
// going. A queued start waits in the same state record until the ambience and out-of-play streams
// are idle. The highlight flag diverts play to a theme file and leaves the playlist position
// alone.
AUDMSCSTATE gAudMsc;

namespace {

// This block bounds the playlist: at 80 bytes a song, 2048 bytes hold no more than 25, less
// whatever the list needs for itself.
alignas(4) uint8_t playlistBlock[AUDMSC_PLAYLISTBYTES];
const char kMusicDir[] = "data\\audio\\music\\";
const char kTracks[] = "data\\audio\\music\\tracks.txt";

bool musicOn() { return AUDDBG_switch(AUDDBG_MUSIC) != 0; }

// The list is made on first use, so songs can be added or counted before AUDMSC_init has run.
void *playlist() {
    if (!gAudMsc.playlist) gAudMsc.playlist = LIST_init(playlistBlock, sizeof playlistBlock, sizeof(AUDMSCSONG));
    return gAudMsc.playlist;
}

// A FILE name fit to follow the music folder: no climbing out, no drive or
// device, no root.
bool safeName(const char *name) {
    if (!name[0] || name[0] == '\\' || name[0] == '/') return false;
    if (std::strstr(name, "..") || std::strchr(name, ':')) return false;
    // The folder takes 17 characters, so a name may have up to 46 and still leave room for the NUL
    // in the 64 bytes of a path.
    return std::strlen(kMusicDir) + std::strlen(name) < AUDMSC_PATHBYTES;
}

struct SCANNER {
    const char *p, *end;
    // Copies the next blank-separated token, stopping at a NUL as well as at the end of the text.
    // A token longer than the buffer is cut but consumed whole, so its tail is not read as another
    // token.
    bool next(char *out, size_t size) {
        while (p < end && (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')) ++p;
        if (p >= end || !*p) return false;
        size_t n = 0;
        while (p < end && *p && *p != ' ' && *p != '\t' && *p != '\r' && *p != '\n') {
            // An underscore inside a token reads as a blank.
            if (n + 1 < size) out[n++] = *p == '_' ? ' ' : *p;
            ++p;
        }
        out[n] = 0;
        return true;
    }
    void skipLine() {
        while (p < end && *p && *p != '\n') ++p;
    }
};

// Only the token is upper-cased, so key must be given in capitals. Both strings have to end
// together: "FILES" does not match "FILE".
bool keyIs(const char *token, const char *key) {
    for (; *token && *key; ++token, ++key)
        if (std::toupper(static_cast<unsigned char>(*token)) != *key) return false;
    return !*token && !*key;
}

const AUDMSCSONG *nextAfter(const AUDMSCSONG *song) {
    const void *n = LIST_next(playlist(), song);
    return static_cast<const AUDMSCSONG *>(n ? n : LIST_front(playlist()));
}

}  // namespace

// Walks the text as tokens: a bracketed name selects or deselects a section, FILE starts a song,
// the id keys fill it in and LABEL stores it. LABEL must therefore come last in an entry, and ids
// not given before it stay 0.
int32_t AUDMSC_parseTracks(const char *text, int32_t bytes, const char *category) {
    if (!text || bytes <= 0 || !category) return 0;
    SCANNER s{text, text + bytes};
    char token[128];
    bool selected = false, haveFile = false;
    AUDMSCSONG song{};
    int32_t added = 0;
    while (s.next(token, sizeof token)) {
        if (token[0] == '[') {
            if (keyIs(token, "[END]")) break;
            size_t n = std::strlen(token + 1);
            if (n > 0 && token[n] == ']') --n;
            // The section name only has to be the start of the category. For "[ENG]" n goes from 4
            // to 3, and "ENG" then selects the section for the category "ENGLAND". An empty "[]"
            // ends with n at 0 and selects nothing.
            selected = n > 0 && std::strncmp(category, token + 1, n) == 0;
            haveFile = false;
            continue;
        }
        if (!selected) continue;
        if (keyIs(token, "FILE")) {
            // The buffer is larger than a path on purpose of the length test: a name cut to 127
            // characters is still too long for safeName and is refused, not shortened.
            char name[128];
            if (!s.next(name, sizeof name)) break;
            song = AUDMSCSONG{};
            haveFile = safeName(name);
            if (haveFile) std::snprintf(song.path, sizeof song.path, "%s%s", kMusicDir, name);
            continue;
        }
        int32_t *field = keyIs(token, "TITLE")    ? &song.titleId
                         : keyIs(token, "ARTIST") ? &song.artistId
                         : keyIs(token, "ALBUM")  ? &song.albumId
                         : keyIs(token, "LABEL")  ? &song.labelId
                                                  : nullptr;
        if (!field) continue;
        char number[32];
        if (!s.next(number, sizeof number)) break;
        *field = static_cast<int32_t>(std::strtol(number, nullptr, 10));
        // Whatever follows the number on its line is ignored, so a readable title there is not
        // taken for a key.
        s.skipLine();
        // LABEL completes a song.
        if (field == &song.labelId && haveFile) {
            if (AUDMSC_addSong(&song)) ++added;
            haveFile = false;
        }
    }
    return added;
}

void AUDMSC_init() {
    const CALLLOGSCOPE scope("AUDMSC_init");
    if (!gAudMsc.initialised && musicOn()) {
        // If the stream cannot be created, initialised stays 0 and a later call tries again; until
        // then the playback calls do nothing.
        gAudMsc.stream = AUDSTRM_create(6, 0x28000, 30, "music");
        if (gAudMsc.stream) {
            AUDSTRM_setPriority(gAudMsc.stream, 152, 52);
            AUDSTRM_setSideChainCompressionType(gAudMsc.stream, AUDSTRM_UNAFFECTED);
            playlist();
            AUDMSC_buildPlaylist(gAudMsc.type);
            gAudMsc.initialised = 1;
        }
    }
    gAudMsc.playing = gAudMsc.queued = gAudMsc.fadeIn = gAudMsc.highlight = 0;
    gAudMsc.category[0] = 0;
}

void AUDMSC_purge() {
    const CALLLOGSCOPE scope("AUDMSC_purge");
    if (!gAudMsc.initialised) return;
    AUDSTRM_release(gAudMsc.stream);
    gAudMsc.stream = nullptr;
    gAudMsc.playing = gAudMsc.queued = gAudMsc.highlight = 0;
    AUDMSC_clear();
    gAudMsc.initialised = 0;
}

int32_t AUDMSC_addSong(const AUDMSCSONG *song) { return song ? LIST_pushBack(playlist(), song) : 0; }

void AUDMSC_clear() {
    LIST_clear(playlist());
    // The position points at a song inside the list, so it must not outlive the songs.
    gAudMsc.position = nullptr;
}

int32_t AUDMSC_getSongCount() { return LIST_getNodeCount(playlist()); }
const AUDMSCSONG *AUDMSC_getCurrentSong() { return gAudMsc.position; }
const AUDMSCSONG *AUDMSC_getSongByIndex(int32_t i) {
    return static_cast<const AUDMSCSONG *>(LIST_getNodeByIndex(playlist(), i));
}
void AUDMSC_disableStreamTopUpFunc() {}
void AUDMSC_enableStreamTopUpFunc() {}

void AUDMSC_setJukeboxCategory(const char *category) {
    CALLLOG_add("AUDMSC_setJukeboxCategory(%s)", category ? category : "");
    if (!category) return;
    AUDMSC_clear();
    int32_t size = 0;
    // When the track list cannot be loaded the playlist is left empty, yet the category name is
    // still recorded below.
    if (char *text = static_cast<char *>(FILE_loadsizez(kTracks, &size, MEMF_TOP))) {
        AUDMSC_parseTracks(text, size, category);
        MEM_free(text);
    }
    AUDMSC_buildPlaylist(gAudMsc.type);
    std::snprintf(gAudMsc.category, sizeof gAudMsc.category, "%s", category);
}

// Sets the starting position for the given type, and for the shuffled type also reorders the
// songs. An empty list or an unknown type leaves the position as it was; AUDMSC_play then falls
// back to the first song if there is none.
void AUDMSC_buildPlaylist(int32_t type) {
    const int32_t count = AUDMSC_getSongCount();
    if (count <= 0) return;
    switch (type) {
    case AUDMSC_SHUFFLED:
        for (int32_t i = 0; i < count; ++i) {
            auto *a = static_cast<AUDMSCSONG *>(LIST_getNodeByIndex(playlist(), i));
            // The cast to unsigned keeps the index from going negative. Whole songs are swapped
            // between nodes, so the position has to be set again afterwards.
            auto *b = static_cast<AUDMSCSONG *>(
                LIST_getNodeByIndex(playlist(), static_cast<int32_t>(static_cast<uint32_t>(random()) % count)));
            const AUDMSCSONG t = *a;
            *a = *b;
            *b = t;
        }
        gAudMsc.position = AUDMSC_getSongByIndex(0);
        break;
    case AUDMSC_RANDOMSTART:
        gAudMsc.position = AUDMSC_getSongByIndex(static_cast<int32_t>(static_cast<uint32_t>(random()) % count));
        break;
    case AUDMSC_INORDER:
        gAudMsc.position = AUDMSC_getSongByIndex(0);
        break;
    default:
        break;
    }
}

int32_t AUDMSC_playTrack(const char *path, int32_t volume) {
    if (!gAudMsc.initialised || !path) return 0;
    AUDSTRMITEM item;
    // A volume of -1 bypasses the music setting and plays at 127. Otherwise it is a percentage of
    // that setting: a setting of 80 with volume 50 gives 80 * 50 / 100 = 40.
    const int32_t v = volume == -1 ? 127 : AUDSYS_retriveRelVol(AUDVOL_MUSIC) * volume / 100;
    if (!AUDSTRM_initItem(&item, AUDSTRM_MODE_INTERRUPT, v, path, 0)) return 0;
    item.fadeIn = gAudMsc.fadeIn;
    const int32_t queued = AUDSTRM_queue(gAudMsc.stream, &item);
    // Set even if the stream did not take the item, so that AUDMSC_update finds no requests and
    // starts playback again.
    gAudMsc.playing = 1;
    return queued;
}

void AUDMSC_play(int32_t volume, int32_t type) {
    AUDAMB_stop();
    AUDOOP_stop();
    if (!gAudMsc.initialised || !musicOn() || gAudMsc.playing) return;
    if (gAudMsc.highlight) {
        if (volume != -1) gAudMsc.volume = volume;
        char path[AUDMSC_PATHBYTES];
        std::snprintf(path, sizeof path, "data/audio/music/H%02d.str", static_cast<int>((random() & 1) + 1));
        AUDMSC_playTrack(path, volume);
        gAudMsc.fadeIn = 0;
        return;
    }
    if (AUDMSC_getSongCount() == 0) AUDMSC_setJukeboxCategory("ENGLAND");
    // The order is rebuilt only when the type changes; calls with the same type carry on from the
    // current position.
    if (type != gAudMsc.type) AUDMSC_buildPlaylist(type);
    gAudMsc.type = type;
    const int32_t count = AUDMSC_getSongCount();
    if (!gAudMsc.position) gAudMsc.position = AUDMSC_getSongByIndex(0);
    // Each song gets at most one try per call, so a list of unplayable files cannot loop forever.
    for (int32_t attempt = 0; attempt < count && gAudMsc.position; ++attempt) {
        if (volume != -1) gAudMsc.volume = volume;
        const AUDMSCSONG *song = gAudMsc.position;
        const int32_t queued = AUDMSC_playTrack(song->path, volume);
        // The callback runs before the position moves on, so AUDMSC_getCurrentSong still names the
        // starting song inside it and the following one later. It must leave the playlist intact,
        // because nextAfter still walks from song.
        if (queued && gAudMsc.newSong) gAudMsc.newSong(song);
        gAudMsc.position = nextAfter(song);
        if (queued) break;
    }
    // Only the first track handed over fades in.
    gAudMsc.fadeIn = 0;
}

// Only records the request. AUDMSC_update starts it once both other streams exist and have no
// requests left.
int32_t AUDMSC_queue(int32_t volume, int32_t type, int32_t fadeInMs) {
    CALLLOG_add("AUDMSC_queue(%d,%d,%d)", static_cast<int>(volume), static_cast<int>(type), static_cast<int>(fadeInMs));
    if (!gAudMsc.initialised || gAudMsc.playing) return 0;
    gAudMsc.volume = volume;
    gAudMsc.type = type;
    gAudMsc.fadeIn = fadeInMs;
    gAudMsc.queued = 1;
    return 1;
}

void AUDMSC_update() {
    if (!gAudMsc.initialised) return;
    if (gAudMsc.playing && AUDSTRM_totalRequests(gAudMsc.stream) == 0) {
        // Cleared first, because AUDMSC_play returns early while playing is set.
        gAudMsc.playing = 0;
        AUDMSC_play(gAudMsc.volume, gAudMsc.type);
    } else if (gAudMsc.queued) {
        AUDSTRMREC *amb = AUDAMB_getStreamHandle(), *oop = AUDOOP_getStreamHandle();
        if (amb && oop && AUDSTRM_totalRequests(amb) == 0 && AUDSTRM_totalRequests(oop) == 0) {
            AUDMSC_play(gAudMsc.volume, gAudMsc.type);
            gAudMsc.queued = 0;
        }
    }
}

// Leaves queued alone, so a waiting AUDMSC_queue request survives a stop; AUDMSC_fadeOut drops it.
void AUDMSC_stop() {
    if (gAudMsc.initialised) {
        AUDSTRM_clearPending(gAudMsc.stream);
        AUDSTRM_stop(gAudMsc.stream);
    }
    gAudMsc.playing = 0;
}

void AUDMSC_fadeOut(int32_t ms) {
    CALLLOG_add("AUDMSC_fadeOut(%d)", static_cast<int>(ms));
    if (gAudMsc.playing) AUDSTRM_fadeOut(gAudMsc.stream, ms);
    // Cleared while the stream is still fading, so AUDMSC_update does not follow the fade with
    // another song.
    gAudMsc.playing = 0;
    gAudMsc.queued = 0;
}

void AUDMSC_fade(int32_t volume, int32_t ms) {
    CALLLOG_add("AUDMSC_fade(%d,%d)", static_cast<int>(volume), static_cast<int>(ms));
    if (!gAudMsc.playing) return;
    // Kept so that later songs and AUDMSC_setVol use the new level too.
    gAudMsc.volume = volume;
    AUDSTRM_fade(gAudMsc.stream, ms, AUDSYS_retriveRelVol(AUDVOL_MUSIC) * volume / 100);
}

void AUDMSC_setVol() {
    CALLLOG_add("AUDMSC_setVol");
    if (gAudMsc.initialised) AUDSTRM_updateVolume(gAudMsc.stream, AUDSYS_retriveRelVol(AUDVOL_MUSIC) * gAudMsc.volume / 100);
    AUDCHT_updateFERandomChantsVol();
}

// The position already moved on when the current song started, so stopping and playing again gives
// the next one.
void AUDMSC_skipTrack() {
    if (!gAudMsc.playing) return;
    AUDMSC_stop();
    AUDMSC_play(gAudMsc.volume, gAudMsc.type);
}

// Records the type without reordering the list or moving the position; AUDMSC_init and
// AUDMSC_setJukeboxCategory pass it on to AUDMSC_buildPlaylist.
void AUDMSC_setType(int32_t type) { gAudMsc.type = type; }

void AUDMSC_setOnNewSongCallback(AUDMSCNEWSONGFN callback) {
    CALLLOG_add("AUDMSC_setOnNewSongCallback");
    gAudMsc.newSong = callback;
}
AUDMSCNEWSONGFN AUDMSC_getOnNewSongCallback() { return gAudMsc.newSong; }
int32_t AUDMSC_isPlaying() { return gAudMsc.playing; }
AUDSTRMREC *AUDMSC_getStreamHandle() { return gAudMsc.stream; }

void AUDMSC_startMusicFECallback() {
    const CALLLOGSCOPE scope("AUDMSC_startMusicFECallback");
    if (gAudMsc.playing) return;
    gAudMsc.fadeIn = 2000;
    AUDMSC_play(100, AUDMSC_RANDOMSTART);
}

void AUDMSC_stopMusicFECallback() {
    const CALLLOGSCOPE scope("AUDMSC_stopMusicFECallback");
    if (gAudMsc.playing) AUDMSC_fadeOut(2000);
    AUDCHT_stopFERandomChantsCallback();
}

void AUDMSC_fadeFECallback(int32_t volume, int32_t ms) {
    CALLLOG_add("AUDMSC_fadeFECallback(%d,%d)", static_cast<int>(volume), static_cast<int>(ms));
    // Here the volume goes to the stream unscaled and is not stored, so the next song starts at
    // the old level again.
    if (gAudMsc.playing) AUDSTRM_fade(gAudMsc.stream, ms, volume);
}

void AUDMSC_higlightStartMusic() {
    if (gAudMsc.playing) return;
    // The flag stays up until AUDMSC_highlightStopMusic, so AUDMSC_update follows a finished theme
    // with another theme, not with a playlist song.
    gAudMsc.highlight = 1;
    AUDMSC_queue(100, AUDMSC_RANDOMSTART, 2000);
}

void AUDMSC_highlightStopMusic() {
    if (gAudMsc.playing) AUDMSC_fadeOut(2000);
    gAudMsc.highlight = 0;
}
