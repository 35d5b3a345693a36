// The language index, the current language's string file (".loc") and
// string lookups by id, dates and money amounts per language.  Main thread
// only.
//
// Languages: 0 and 1 English, 2 French, 3 German, 4 Italian, 5 Spanish,
// 6 Swedish, 7 Dutch, 8 Brazilian Portuguese, 9 Greek, 10 Hebrew,
// 11 Japanese, 12 Korean, 13 debug.
#pragma once
#include <cstdint>

enum { LANGUAGE_COUNT = 14, LANGUAGE_MISSINGCHARS = 32 };

struct LANGUAGEINFO {
    void *file;        // the loaded string file image, 0 when none
    int32_t language;  // the loaded language, -1 when none
    int32_t showIds;   // 1: LANGUAGE_getString gives the ids
};

extern LANGUAGEINFO languageInfo;
extern const char *const localeNames[LANGUAGE_COUNT];
extern const char *const langExtensions[LANGUAGE_COUNT];

void LANGUAGE_Init();
// Frees the string file and forgets the language; returns 1.
int32_t LANGUAGE_Purge();
// Loads the language's string file unless that language is loaded already,
// makes it the local default language, rebuilds the keyboard code table
// (not inside a match) and tells the font driver.  A file that fails its
// check is not kept.  Languages outside 0..13 are ignored.
void LANGUAGE_SetLanguage(int32_t language);
void LANGUAGE_notifyFontDriver();
void LANGUAGE_initLanguageAndDatabase(int32_t language);
void LANGUAGE_purgeLanguageAndDatabase();

int32_t LANGUAGE_GetLoadedLanguageID();
// The three-letter extension, or 0 for a language outside 0..13.
const char *LANGUAGE_GetLangExtension(int32_t language);
void *LANGUAGE_getCurrentStringFile();
void LANGUAGE_showStringIDs(int32_t flag);
int32_t LANGUAGE_getshowStringIDs();

// "no data" without a string file; the id in decimal while ids are shown;
// else the string, or "id <id>: NO TEXT" for a missing or empty one.  The
// texts made here live in shared buffers: callers copy what they keep.
const uint16_t *LANGUAGE_getString(int32_t id);
// The date as 16-bit text in the active options' text language: month/day/
// year (0, 1), day/month/year (2, 4-10), day.month.year (3), year/month/day
// (11, 12); other languages write nothing.
void LANGUAGE_formatDate(uint16_t *out, int32_t day, int32_t month, int32_t year);
// amount times the language's factor, in single precision.
float LANGUAGE_localizeCurrency(int32_t language, float amount);
