#include "cmn/src/fescrn/jukebox.h"

#include "cmn/src/audio/audmsc.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/options/options.h"
#include "core/thread.h"

namespace {

struct CHYRON {
    int32_t ids[JUKEBOX_IDS] = {};
    bool newSong = false;
    bool tempDisable = false;
    bool scheduled = false;
    int32_t tickStart = 0, displayStart = 0, displayEnd = 0;
} chyron;

const char *const categories[JUKEBOX_CATEGORIES] = {"ENGLAND", "FRANCE", "GERMANY", "ITALY", "SPAIN"};

// Tick comparisons by difference, so that a wrapping counter still orders.
bool reached(int32_t now, int32_t when) { return now - when >= 0; }

}  // namespace

void JUKEBOX_init() {
    JUKEBOX_registerEvents();
    chyron.tempDisable = false;
}

void JUKEBOX_registerEvents() { AUDMSC_setOnNewSongCallback(JUKEBOX_newSongCallback); }

void JUKEBOX_newSongCallback(const AUDMSCSONG *song) {
    if (!song || !FESCREEN_getActiveScreen()) return;
    chyron.ids[0] = song->titleId;
    chyron.ids[1] = song->artistId;
    chyron.ids[2] = song->albumId;
    chyron.ids[3] = song->labelId;
    chyron.newSong = true;
}

int32_t JUKEBOX_tempDisableChyron() {
    chyron.tempDisable = true;
    return 1;
}

void JUKEBOX_resetChyronTime() { chyron.displayEnd = 0; }

void JUKEBOX_drawChyron() {}

int32_t JUKEBOX_isChyronActive() {
    if (chyron.tempDisable || OPTIONS_getCurrActiveOptions()->MusicVolume == 0) {
        chyron.tempDisable = false;
        return 0;
    }
    const int32_t now = TIMER_gettick();
    if (chyron.newSong) {
        chyron.tickStart = now;
        chyron.displayStart = now + 4 * TIMERhz;
        chyron.displayEnd = chyron.displayStart + 8 * TIMERhz;
        chyron.scheduled = true;
        chyron.newSong = false;
        return 0;
    }
    if (!chyron.scheduled) return 0;
    if (reached(now, chyron.displayEnd)) {
        chyron.scheduled = false;
        return 0;
    }
    return reached(now, chyron.displayStart) ? 1 : 0;
}

void JUKEBOX_requestNewJukeCategory(int32_t category) {
    if (category >= 0 && category < JUKEBOX_CATEGORIES) AUDMSC_setJukeboxCategory(categories[category]);
}

const int32_t *JUKEBOX_getChyronIds() { return chyron.ids; }
