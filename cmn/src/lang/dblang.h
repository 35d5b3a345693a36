// The database's language module: loads "vzdb.dbi" and the string file
// "vzdb_%s.dbi" of the current language through the front-end resource
// loader (path 1), switches the name tables to another language keeping
// the user's name edits, and keeps the two images behind the read-only
// reset tables while the front end runs.
#pragma once
#include <cstdint>

struct DBLANGINFO {
    void *image;       // vzdb.dbi while it is being bound
    void *slots[2];    // further images, released at purge when set
    int32_t language;  // the bound string file's language, -1 when none
    int32_t initialised;  // the database has been reserved (once per run)
};

extern DBLANGINFO dbLanguageInfo;
extern void *tempMain;
extern void *tempStr;

// Loads and binds "vzdb.dbi" (reserving the database the first time);
// a missing or malformed file is fatal.
void DBLANG_InitDBLanguage();
// Binds the language's string file unless it is the current one, keeping
// the custom names and links.  A missing or malformed file keeps the old
// names (and is fatal while no string file has been bound yet).
void DBLANG_SetDBLanguage(int32_t language);
void DBLANG_PurgeDBLanguage();
// Drop every user change and bind "vzdb.dbi" and the current language's
// string file again (the two do the same); a file that cannot be loaded or
// used is fatal.
void DBLANG_resetDatabase();
void DBLANG_resetToDefaultDatabase();
void DBLANG_loadInitialSettings();
void DBLANG_initializeDBReset();
void DBLANG_purgeDBReset();
// Loads a file image from resource path 1; the image or 0.
void *DBLANG_loadDBFile(const char *name, uint32_t memoryFlags, int32_t flag);
