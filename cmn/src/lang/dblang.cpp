// The database's language module; see dblang.h.
#include "cmn/src/lang/dblang.h"

#include <cstdio>

#include "cmn/src/db/vzdb.h"
#include "cmn/src/db/vzdbchanges.h"
#include "cmn/src/db/vzdbreset.h"
#include "cmn/src/db/vzdbstrings.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/lang/language.h"
#include "core/kova.h"
#include "core/mem.h"
#include "core/print.h"

DBLANGINFO dbLanguageInfo = {nullptr, {nullptr, nullptr}, -1, 0};
void *tempMain;
void *tempStr;

namespace {

const char mainFile[] = "vzdb.dbi";

// The size comes from the memory block and not from the file's contents; it is the bound handed to
// the VZDB calls along with the image.
uint32_t sizeOf(const void *image) { return image ? static_cast<uint32_t>(MEM_size(image)) : 0; }

// Returns false for a language without an extension, including the -1 that stands for none.
// Languages 0, 1 and 13 share the extension "eng" and so the file "vzdb_eng.dbi".
bool stringFileName(int32_t language, char *name, size_t size) {
    const char *extension = LANGUAGE_GetLangExtension(language);
    if (!extension) return false;
    std::snprintf(name, size, "vzdb_%s.dbi", extension);
    return true;
}

// Taking the pointer by reference clears the owner's own copy, so no stale address stays behind in
// dbLanguageInfo or the temp pointers.
void release(void *&image) {
    FERES_purgememadr(image);
    image = nullptr;
}

// The image of a file the program cannot run without; 0 after the fatal
// message.
void *loadRequired(const char *name, uint32_t flags, int32_t flag = 0) {
    void *image = DBLANG_loadDBFile(name, flags, flag);
    if (!image) KOVA_failmessage("Cannot load %s\n", name);
    return image;
}

// Drops every user change and binds both files again; a file that cannot be
// loaded or used is fatal.
void resetDatabase(int32_t flag) {
    char name[32];
    // The name is settled before anything is loaded, so without a current language the user's
    // changes stay as they are.
    if (!stringFileName(dbLanguageInfo.language, name, sizeof name)) {
        PRINT_string(PRINT_ALERT, "DBLANG: no database language, database not reset\n");
        return;
    }
    void *main = loadRequired(mainFile, 0x80000000u | MEMF_TOP, flag);
    void *strings = main ? loadRequired(name, 0x80000000u | MEMF_TOP, flag) : nullptr;
    if (main && strings && !VZDB_resetAllDatabaseChanges(main, sizeOf(main), strings, sizeOf(strings)))
        KOVA_failmessage("Bad database files %s and %s\n", mainFile, name);
    // Both images are released whether or not the reset succeeded; they are held just for the
    // length of this call.
    if (strings) release(strings);
    if (main) release(main);
}

}  // namespace

void DBLANG_resetDatabase() { resetDatabase(0); }

void DBLANG_resetToDefaultDatabase() { resetDatabase(1); }

void *DBLANG_loadDBFile(const char *name, uint32_t memoryFlags, int32_t) {
    return FERES_loadFileadraPath(1, name, memoryFlags, 0, 0);
}

void DBLANG_InitDBLanguage() {
    // Forgetting the language here makes the next DBLANG_SetDBLanguage bind its string file even
    // if it is the one that was bound before.
    dbLanguageInfo.language = -1;
    dbLanguageInfo.image = loadRequired(mainFile, MEMF_TOP);
    if (!dbLanguageInfo.image) return;
    uint32_t bytes = sizeOf(dbLanguageInfo.image);
    if (!dbLanguageInfo.initialised) {
        // Zero means a bad file and is reported as fatal, a negative result leaves without a
        // message, and a positive one goes on. The initialised flag is set just for the last case,
        // so a failed reservation is tried again by the next call.
        int32_t reserved = VZDB_initDatabase(dbLanguageInfo.image, bytes);
        if (reserved == 0) KOVA_failmessage("Bad database file %s\n", mainFile);
        if (reserved <= 0) {
            release(dbLanguageInfo.image);
            return;
        }
        dbLanguageInfo.initialised = 1;
    }
    if (!VZDB_initDatabaseData(dbLanguageInfo.image, bytes)) KOVA_failmessage("Bad database file %s\n", mainFile);
    release(dbLanguageInfo.image);
}

// Switches the name tables in three steps: check the new file, save the five name tables, then
// bind the new strings and load the saved tables over them.
void DBLANG_SetDBLanguage(int32_t language) {
    if (language == dbLanguageInfo.language) return;
    char name[32];
    if (!stringFileName(language, name, sizeof name)) return;
    void *image = DBLANG_loadDBFile(name, MEMF_TOP, 0);
    uint32_t bytes = sizeOf(image);
    // This check comes before any table or the language id is touched, which is what lets a bad
    // file leave the old names in place.
    if (!image || !VZDB_checkDatabaseStrings(image, bytes)) {
        // A negative language means no names are bound to fall back on, hence the fatal message;
        // otherwise an alert is enough.
        if (dbLanguageInfo.language < 0)
            KOVA_failmessage("%s %s\n", image ? "Bad database file" : "Cannot load", name);
        else
            PRINT_string(PRINT_ALERT, "DBLANG: cannot use %s, names stay as they are\n", name);
        release(image);
        return;
    }
    dbLanguageInfo.language = language;
    void *saved[5] = {};
    // The save has to come before VZDB_initDatabaseStrings and the load after it, or the user's
    // edits would be lost to the new file's names. The loops rely on the five table ids being
    // consecutive from DB_GROUPNAME.
    for (int32_t i = 0; i < 5; i++) saved[i] = VZDB_saveTableToMemory(&DBLists[DB_GROUPNAME + i]);
    VZDB_initDatabaseStrings(image, bytes);
    for (int32_t i = 0; i < 5; i++) {
        if (saved[i]) VZDB_loadTableFromMemory(&DBLists[DB_GROUPNAME + i], saved[i]);
        MEM_free(saved[i]);
    }
    release(image);
}

// The initialised flag is kept, so a later DBLANG_InitDBLanguage binds data without reserving the
// database again. tempMain and tempStr are left to DBLANG_purgeDBReset.
void DBLANG_PurgeDBLanguage() {
    for (void *&slot : dbLanguageInfo.slots)
        if (slot) release(slot);
    dbLanguageInfo.language = -1;
}

void DBLANG_loadInitialSettings() {
    // The order must match the reset tables from DB_GROUPRESET on: entry i gives the capacity of
    // reset table i, so the third reset table takes the baseCount of DB_TEAM.
    static const int32_t sources[8] = {DB_GROUP, DB_GROUPNAME, DB_TEAM, DB_TEAMNAME,
                                       DB_PLAYER, DB_PLAYERLINK, DB_PLAYERFNAME, DB_PLAYERSNAME};
    for (int32_t i = 0; i < 8; i++) {
        DBLIST &t = DBLists[DB_GROUPRESET + i];
        t.flags = DBF_READONLY;
        t.stamp[0] = 'n';
        t.stamp[1] = 'o';
        t.stamp[2] = 'n';
        t.stamp[3] = 'e';
        t.capacity = DBLists[sources[i]].baseCount;
    }
    VZDB_purgeResetLists();
}

void DBLANG_initializeDBReset() {
    char name[32];
    if (!stringFileName(dbLanguageInfo.language, name, sizeof name)) {
        PRINT_string(PRINT_ALERT, "DBLANG: no database language, reset tables not bound\n");
        return;
    }
    // Unlike in resetDatabase, the images stay loaded on success because the reset tables go on
    // using them; DBLANG_purgeDBReset releases them.
    tempMain = loadRequired(mainFile, 0x80000000u | MEMF_TOP);
    tempStr = loadRequired(name, 0x80000000u | MEMF_TOP);
    if (!tempMain || !tempStr) return;
    if (!VZDB_initializeResetLists(tempMain, sizeOf(tempMain), tempStr, sizeOf(tempStr)))
        KOVA_failmessage("Bad database files %s and %s\n", mainFile, name);
}

void DBLANG_purgeDBReset() {
    // The lists are purged first, while the images behind them still exist.
    VZDB_purgeResetLists();
    release(tempMain);
    release(tempStr);
}
