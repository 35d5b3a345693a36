/*
 * Keeps the text ids of the song that started last and decides when a caption about it is due. The
 * audio layer's callback stores the ids and raises newSong; the next check by
 * JUKEBOX_isChyronActive that is not held back turns that flag into a schedule, and later checks
 * answer from it. Drawing is separate: _JUKEBOX_renderChyron reads the same ids but does not look
 * at the schedule, so its caller has to ask first. The callback must be registered, by
 * JUKEBOX_init or JUKEBOX_registerEvents, before a song is noticed.
 */
#include "cmn/src/fescrn/jukebox.h"

#include <initializer_list>

#include "cmn/src/audio/audmsc.h"
#include "cmn/src/feeng/fer.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/rm/rm.h"
#include "core/ustr.h"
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

enum { CHYRON_LINECHARS = 128, CHYRON_BOX = 0x7F000000u };

float _getMaxOfFour(float a, float b, float c, float d) {
    float m = a;
    for (float v : {b, c, d})
        if (v > m) m = v;
    return m;
}

// The box's top left corner: its right edge 5 pixels inside the title-safe
// area's, its top 5 below the area's.
void _getDrawingPostition(float width, float *x, float *y) {
    const float *safe = RM_getTitleSafe();
    *x = safe[0] + safe[2] - width - 5.0f;
    *y = safe[1] + 5.0f;
}

// Gives an empty string for an id of 0 or less and for a null string, so the drawing code can
// measure and draw its lines without a null test.
const uint16_t *textOf(int32_t id) {
    static const uint16_t empty[1] = {0};
    const uint16_t *t = id > 0 ? LANGUAGE_getString(id) : nullptr;
    return t ? t : empty;
}

}  // namespace

void JUKEBOX_init() {
    JUKEBOX_registerEvents();
    chyron.tempDisable = false;
}

void JUKEBOX_registerEvents() { AUDMSC_setOnNewSongCallback(JUKEBOX_newSongCallback); }

void JUKEBOX_newSongCallback(const AUDMSCSONG *song) {
    // A song that starts with no active screen is dropped, not kept for later: the ids and newSong
    // stay as they were.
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

// An end of 0 counts as reached for a tick of 0 or more, so the next check closes the caption. A
// song still waiting in newSong sets a new end and is shown all the same.
void JUKEBOX_resetChyronTime() { chyron.displayEnd = 0; }

void JUKEBOX_drawChyron() {}

int32_t JUKEBOX_isChyronActive() {
    // The hold lasts for one check. It leaves newSong raised, so a song that started meanwhile
    // gets its wait of 4 seconds from a later check.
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

void _JUKEBOX_renderChyron() {
    static const uint16_t quoted[] = {'"', '%', 's', '"', 0};
    uint16_t title[CHYRON_LINECHARS];
    USTR_snprintf(title, CHYRON_LINECHARS, quoted, textOf(chyron.ids[0]));
    const uint16_t *lines[4] = {title, textOf(chyron.ids[1]), textOf(chyron.ids[2]), textOf(JUKEBOX_FIXEDLINE)};
    const int32_t previousFont = FER_getFont();
    FER_setFont(0);
    float widths[4] = {}, heights[4] = {};
    for (int32_t i = 0; i < 4; i++) FER_getTextRect(lines[i], nullptr, nullptr, &widths[i], &heights[i]);
    float width = _getMaxOfFour(widths[0], widths[1], widths[2], widths[3]) + 10.0f;
    if (width < 110.0f) width = 110.0f;
    const float lineHeight = _getMaxOfFour(heights[0], heights[1], heights[2], heights[3]);
    const float height = 4.0f * lineHeight + 16.0f;
    float x = 0, y = 0;
    _getDrawingPostition(width, &x, &y);
    const uint32_t box[4] = {CHYRON_BOX, CHYRON_BOX, CHYRON_BOX, CHYRON_BOX};
    FER_drawRect(box, x, y, width, height);
    for (int32_t k = 0; k < 4; k++) {
        FER_setTextColour(k < 3 ? 0 : 6);
        FER_drawText(lines[k], x + 5.0f, y + 5.0f + static_cast<float>(k) * (lineHeight + 2.0f));
    }
    FER_setFont(previousFont);
}

void JUKEBOX_requestNewJukeCategory(int32_t category) {
    if (category >= 0 && category < JUKEBOX_CATEGORIES) AUDMSC_setJukeboxCategory(categories[category]);
}

const int32_t *JUKEBOX_getChyronIds() { return chyron.ids; }
