// The front end's jukebox caption: the four text ids of the song that
// started last and the schedule of its caption, shown from 4 to 12 seconds
// after the first check that follows a new song, never at music volume 0.
#pragma once
#include <cstdint>

struct AUDMSCSONG;

enum { JUKEBOX_IDS = 4, JUKEBOX_CATEGORIES = 5, JUKEBOX_FIXEDLINE = 8466 };

void JUKEBOX_init();
void JUKEBOX_registerEvents();
void JUKEBOX_newSongCallback(const AUDMSCSONG *song);
int32_t JUKEBOX_tempDisableChyron();
void JUKEBOX_resetChyronTime();
// The engine's per-frame hook: draws nothing in this build.
void JUKEBOX_drawChyron();
int32_t JUKEBOX_isChyronActive();
// Draws the caption of the kept song at the top right of the title-safe
// area: a translucent black box holding the quoted title, the artist, the
// album and the fixed line.
void _JUKEBOX_renderChyron();
void JUKEBOX_requestNewJukeCategory(int32_t category);
// The text ids kept from the last song: title, artist, album, label.
const int32_t *JUKEBOX_getChyronIds();
