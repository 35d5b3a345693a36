// The configuration table: one process-wide store of typed named variables.
//
// Variables live in a string-hash table that keeps only the 32-bit hash of
// each key, over one bump-allocated arena.  A key is upper-cased when its
// variable is created; reads look the key up exactly as given, and a missing
// key reads as 0.
#pragma once
#include <cstdint>

#include "cmn/src/util/hash.h"

enum {
    VARTYPE_DATA = 0,
    VARTYPE_STRING = 1,
    VARTYPE_INT = 2,
    VARTYPE_FLOAT = 3,
    VARTYPE_FUNCTION = 4,
    VARTYPE_BLOCK = 5,
};

// A function variable: called with (key, value text) by the call forms of
// VAR_setFromString, whose result it becomes.
typedef int32_t (*VARFUNCTION)(const char *key, const char *value);

struct VARBIND {
    uint32_t *location;  // a bound 32-bit program variable
    VARBIND *next;
};

struct VARRECORD {
    int32_t type;
    uint32_t data;  // the integer, the float's bits, or an address
    VARBIND *binds;
};
static_assert(sizeof(VARBIND) == 8);
static_assert(sizeof(VARRECORD) == 12);

struct VARSTATE {
    int32_t initialized;
    int32_t ownsMemory;
    int32_t iniLockout;
    HASHTABLE *table;
    uint8_t *arenaBase;
    uint8_t *arenaEnd;
    uint8_t *arenaTop;
};

// Set-up and teardown.  VAR_init returns 1 when the table is ready.
int32_t VAR_init(int32_t count, int32_t arenaBytes, uint32_t memFlags);
// Builds the table at the start of the memory and uses the rest as the
// arena; returns the table, (void *)1 when already initialised, or 0 when
// the memory cannot hold the table.
void *VAR_initAt(int32_t count, void *memory, int32_t bytes);
void VAR_purge();
int32_t VAR_isInitialized();

// Typed sets: create the variable or replace its type and value, keeping
// its bindings.  1 when set; 0 when refused (not initialised, or no room in
// the table or arena: the variable is left as it was and a message printed).
int32_t VAR_setInt(const char *key, int32_t value);
int32_t VAR_setFloat(const char *key, float value);
int32_t VAR_setData(const char *key, void *address);
int32_t VAR_setFunction(const char *key, VARFUNCTION routine);
int32_t VAR_setString(const char *key, const char *text);
int32_t VAR_setBlockData(const char *key, const void *bytes, int32_t count);

// Reads; a missing key yields 0 (null, 0.0, -1 for the type).  The address
// reads (string, data, function) yield null for a variable of another type:
// readers of text keys use VARTEXT_get, which also says so.
int32_t VAR_exists(const char *key);
int32_t VAR_getType(const char *key);
int32_t VAR_getInt(const char *key);
// VAR_getInt for a key that is a string literal (its text never changes at
// its address): the repeated lookup skips comparing the text.
int32_t VAR_getIntFixed(const char *key);
float VAR_getFloat(const char *key);
const char *VAR_getString(const char *key);
void *VAR_getData(const char *key);
VARFUNCTION VAR_getFunction(const char *key);
// A block variable's bytes and byte count; 0 for any other variable.
void *VAR_getBlockData(const char *key);
int32_t VAR_getBlockDataSize(const char *key);
// The value as text, always terminated within n bytes (empty when missing).
void VAR_getAsString(const char *key, char *out, int32_t n);

// Store: write the value into the location when the key exists (for the
// address stores, when it is a variable of that type).
int32_t VAR_storeInt(const char *key, int32_t *location);
float VAR_storeFloat(const char *key, float *location);
const char *VAR_storeString(const char *key, const char **location);
void *VAR_storeData(const char *key, void **location);
// Bind the location to an existing key (every later set writes its 32-bit
// value there unconverted), then store.
int32_t VAR_bindIntVariable(const char *key, int32_t *location);
float VAR_bindFloatVariable(const char *key, float *location);
const char *VAR_bindStringVariable(const char *key, const char **location);
void *VAR_bindDataVariable(const char *key, void **location);
void VAR_bindCallback();

// A watch called with the key of every read, store and bind, found or not
// (sets are not watched); null removes it.  For checks of which keys the
// program reads.
typedef void (*VARWATCHFN)(const char *key);
void VAR_setReadWatch(VARWATCHFN watch);

// Text input.
int32_t VAR_setFromString(const char *key, const char *value);
int32_t VAR_setFromINIFile(const char *text, int32_t length, const char *prefix);
int32_t VAR_readFromINIFile(const char *fileName, const char *prefix);
// The first byte of a text file that no text holds (a control byte other
// than tab, the line ends and the end-of-file mark; NULs padding its end
// allowed), or -1.
int32_t VAR_firstNotText(const void *text, int32_t size);
// Names a settings file that holds such a byte: 1 when it was named.
// VAR_readFromINIFile does it for every file it reads.
int32_t VAR_tellDamagedText(const char *fileName, const void *text, int32_t size);
void VAR_lockoutINIFiles(int32_t flag);
int32_t VAR_setFromCommandLine(int32_t argc, const char *const *argv, const char *prefix);
// The keys the INI text would set, composed and upper-cased as
// VAR_setFromINIFile composes them, each passed to `each` in text order;
// nothing is set and nothing printed.  Returns the number of assignments.
typedef void (*VARKEYFN)(void *context, const char *key);
int32_t VAR_listINIKeys(const char *text, int32_t length, const char *prefix, VARKEYFN each, void *context);
// The key one command-line argument sets (as VAR_setFromCommandLine sets
// it), into out (at least 256 bytes); 0 when it did not fit and was cut.
int32_t VAR_commandLineKey(const char *arg, const char *prefix, char *out);

// The file loader VAR_readFromINIFile reads through: load(name, memFlags,
// &size) returns the whole file's image or 0; unload(image) releases it.
// The file-loading module installs them; until then no file is read.
typedef void *(*VARLOADFN)(const char *fileName, uint32_t memFlags, int32_t *size);
typedef void (*VARUNLOADFN)(void *image);
void VAR_setFileLoader(VARLOADFN load, VARUNLOADFN unload);

// Iteration over the variables; keys are not kept, so every key is null.
void VAR_startIterating();
const char *VAR_getNextKey();
