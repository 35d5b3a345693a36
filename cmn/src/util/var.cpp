// The configuration table: records, bindings and typed reads and writes.
#include "cmn/src/util/var.h"

#include <cstdio>
#include <cstring>

#include "cmn/src/mathematics/cglfunction.h"
#include "core/mem.h"
#include "core/print.h"

namespace {

constexpr int32_t ALERT = 2;

// One table serves the whole program. The public calls test initialized before they touch the
// table or the arena.
VARSTATE state;

// The float travels as its bit pattern in the record's 32-bit word: 1.0f becomes 0x3F800000.
uint32_t floatBits(float f) {
    uint32_t u;
    memcpy(&u, &f, 4);
    return u;
}

float bitsFloat(uint32_t u) {
    float f;
    memcpy(&f, &u, 4);
    return f;
}

uint32_t roundUp4(uint32_t n) { return (n + 3u) & ~3u; }

// Room for n more arena bytes: the new top must stay strictly below the end.
bool arenaFits(uint32_t n) {
    // With 16 bytes left, 12 fit, but 13 round up to 16 and are refused.
    return roundUp4(n) < static_cast<uint32_t>(state.arenaEnd - state.arenaTop);
}

// Moves the top up and never takes memory back, so replaced texts and blocks keep occupying the
// arena until VAR_purge. Callers either test for null or have called arenaFits first.
void *var_alloc(uint32_t n) {
    if (!arenaFits(n)) return nullptr;
    void *p = state.arenaTop;
    state.arenaTop += roundUp4(n);
    return p;
}

// Kept outside state, so VAR_purge does not remove the watch.
VARWATCHFN readWatch = nullptr;

// fixed: the key is a string literal (HASH_locateFixed).
VARRECORD *var_find(const char *key, bool fixed = false) {
    if (!state.initialized || !key) return nullptr;
    return reinterpret_cast<VARRECORD *>(fixed ? HASH_locateFixed(state.table, key) : HASH_locate(state.table, key));
}

// Every read, store and bind looks its key up here.
VARRECORD *var_lookup(const char *key, bool fixed = false) {
    // Called before the search, so the watch also hears of keys that do not exist.
    if (readWatch && key) readWatch(key);
    return var_find(key, fixed);
}

// A set finds the variable under the key as given or, failing that, under
// its upper-cased form, so a lower-case set updates the variable (and its
// bindings) instead of replacing it.
VARRECORD *var_findForSet(const char *key) {
    // Callers must have checked state.initialized and key: the fallback below reads state.table
    // directly.
    if (VARRECORD *rec = var_find(key)) return rec;
    HASHENTRY *e = hash_findHash(state.table, hash_hashUpper(state.table->seed, key));
    return e ? reinterpret_cast<VARRECORD *>(e->value) : nullptr;
}

// Whether a new variable with `extra` further arena bytes fits; prints the
// refusal when it does not.
bool var_roomForNew(const char *key, uint32_t extra) {
    // Both limits are tested before anything is taken, so a refusal leaves the table and the arena
    // as they were.
    if (!state.table->freeList) {
        PRINT_string(ALERT, "VAR: table full, cannot create %s\n", key);
        return false;
    }
    if (!arenaFits(roundUp4(sizeof(VARRECORD)) + roundUp4(extra))) {
        PRINT_string(ALERT, "VAR: out of memory, cannot set %s\n", key);
        return false;
    }
    return true;
}

void var_updateBoundValues(const VARRECORD *rec) {
    // Types numbered above VARTYPE_FLOAT are not passed on; for the others the stored word is
    // copied without conversion.
    if (rec->type > VARTYPE_FLOAT) return;
    for (VARBIND *b = rec->binds; b; b = b->next) *b->location = rec->data;
}

// Creates or replaces a record; the caller has made sure a new one fits.
VARRECORD *var_set(const char *key, VARRECORD *rec, int32_t type, uint32_t word) {
    if (!rec) {
        rec = static_cast<VARRECORD *>(var_alloc(sizeof(VARRECORD)));
        rec->binds = nullptr;
        rec->type = type;
        rec->data = word;
        // New keys are filed under their upper-case hash, the form var_findForSet falls back to.
        HASH_addHash(state.table, hash_hashUpper(state.table->seed, key), reinterpret_cast<uint32_t>(rec));
        return rec;
    }
    rec->type = type;
    rec->data = word;
    // binds is kept when the value or type changes, so bound locations stay attached to the
    // variable through later sets.
    var_updateBoundValues(rec);
    return rec;
}

int32_t var_setWord(const char *key, int32_t type, uint32_t word) {
    if (!state.initialized || !key) return 0;
    VARRECORD *rec = var_findForSet(key);
    if (!rec && !var_roomForNew(key, 0)) return 0;
    var_set(key, rec, type, word);
    return 1;
}

bool var_checkForBindDuplicate(const VARRECORD *rec, const uint32_t *location) {
    for (VARBIND *b = rec->binds; b; b = b->next)
        if (b->location == location) return true;
    return false;
}

// Binds only to a variable that already exists, and writes nothing to the location; the public
// bind calls store the current value afterwards. Nothing removes a binding before VAR_purge, so
// the location must stay valid until then.
void var_bind(const char *key, void *location) {
    VARRECORD *rec = var_lookup(key);
    if (!rec || !location) return;
    auto *loc = static_cast<uint32_t *>(location);
    // A repeated bind would use up another arena node that cannot be returned.
    if (var_checkForBindDuplicate(rec, loc)) return;
    auto *node = static_cast<VARBIND *>(var_alloc(sizeof(VARBIND)));
    if (!node) {
        PRINT_string(ALERT, "VAR: out of memory, cannot bind %s\n", key);
        return;
    }
    node->location = loc;
    node->next = rec->binds;
    rec->binds = node;
}

}  // namespace

int32_t VAR_init(int32_t count, int32_t arenaBytes, uint32_t memFlags) {
    // A second call keeps the existing table and ignores its arguments.
    if (state.initialized) return 1;
    if (arenaBytes <= 0) return 0;
    HASHTABLE *table = HASH_createTable(2 * count, memFlags);
    void *arena = table ? MEM_alloc("VAR memory", arenaBytes, memFlags) : nullptr;
    if (!arena) {
        PRINT_string(ALERT, "VAR: cannot allocate the configuration table\n");
        HASH_purgeTable(table);
        return 0;
    }
    state.table = table;
    state.arenaBase = static_cast<uint8_t *>(arena);
    state.arenaEnd = state.arenaBase + arenaBytes;
    state.arenaTop = state.arenaBase;
    state.ownsMemory = 1;
    state.initialized = 1;
    return 1;
}

void *VAR_initAt(int32_t count, void *memory, int32_t bytes) {
    // The address 1 is only a non-null sign of success, not a table to use.
    if (state.initialized) return reinterpret_cast<void *>(1);
    int32_t capacity = 0;
    int32_t tableBytes = HASH_calcTableSize(2 * count, &capacity);
    // The block holds the table first and the arena after it: with a 600-byte table, 1000 bytes
    // leave 400 for the arena. At least one arena byte must remain.
    if (!memory || bytes <= tableBytes) return nullptr;
    HASHTABLE *table = HASH_createTableAt(memory, tableBytes, capacity);
    state.table = table;
    state.arenaBase = static_cast<uint8_t *>(memory) + tableBytes;
    state.arenaEnd = static_cast<uint8_t *>(memory) + bytes;
    state.arenaTop = state.arenaBase;
    state.ownsMemory = 0;
    state.initialized = 1;
    return table;
}

void VAR_purge() {
    if (!state.initialized) return;
    // Memory given to VAR_initAt belongs to the caller and is not released.
    if (state.ownsMemory) {
        HASH_purgeTable(state.table);
        MEM_free(state.arenaBase);
    }
    // Resets iniLockout too, while the read watch and the file loader stay set.
    state = VARSTATE{};
}

int32_t VAR_isInitialized() { return state.initialized; }

int32_t VAR_setInt(const char *key, int32_t value) {
    return var_setWord(key, VARTYPE_INT, static_cast<uint32_t>(value));
}

int32_t VAR_setFloat(const char *key, float value) { return var_setWord(key, VARTYPE_FLOAT, floatBits(value)); }

int32_t VAR_setData(const char *key, void *address) {
    return var_setWord(key, VARTYPE_DATA, reinterpret_cast<uint32_t>(address));
}

int32_t VAR_setFunction(const char *key, VARFUNCTION routine) {
    return var_setWord(key, VARTYPE_FUNCTION, reinterpret_cast<uint32_t>(routine));
}

int32_t VAR_setString(const char *key, const char *text) {
    if (!state.initialized || !key || !text) return 0;
    uint32_t len = static_cast<uint32_t>(strlen(text));
    VARRECORD *rec = var_findForSet(key);
    if (rec && rec->type == VARTYPE_STRING) {
        char *old = reinterpret_cast<char *>(rec->data);
        // The length of the present text counts as the room, not the size first allocated: after
        // "abcdef" is replaced by "ab", setting "abcd" takes new arena memory. When the text fits,
        // the address stays the same, so pointers handed out earlier show the new text.
        if (strlen(old) >= len) {
            // memmove, because text may point into the old string itself.
            memmove(old, text, len + 1);
            return 1;
        }
    }
    // An existing record needs arena space for the text alone; a new one needs a table entry and a
    // record too.
    if (rec ? !arenaFits(len + 1) : !var_roomForNew(key, len + 1)) {
        if (rec) PRINT_string(ALERT, "VAR: out of memory, cannot set %s\n", key);
        return 0;
    }
    char *copy = static_cast<char *>(var_alloc(len + 1));
    memcpy(copy, text, len + 1);
    var_set(key, rec, VARTYPE_STRING, reinterpret_cast<uint32_t>(copy));
    return 1;
}

int32_t VAR_setBlockData(const char *key, const void *bytes, int32_t count) {
    if (!state.initialized || !key || count < 0 || (count > 0 && !bytes)) return 0;
    VARRECORD *rec = var_findForSet(key);
    if (rec && rec->type == VARTYPE_BLOCK) {
        auto *block = reinterpret_cast<int32_t *>(rec->data);
        // The first word is the current size and sets the limit for reuse, so a block shrunk from
        // 16 to 8 bytes moves to new memory when 12 are stored next.
        if (block[0] >= count) {
            block[0] = count;
            memmove(block + 1, bytes, count);
            return 1;
        }
    }
    // The 4 extra bytes hold the size word: 10 data bytes need 14 and take up 16.
    uint32_t need = static_cast<uint32_t>(count) + 4;
    if (rec ? !arenaFits(need) : !var_roomForNew(key, need)) {
        if (rec) PRINT_string(ALERT, "VAR: out of memory, cannot set %s\n", key);
        return 0;
    }
    auto *block = static_cast<int32_t *>(var_alloc(need));
    block[0] = count;
    if (count) memcpy(block + 1, bytes, count);
    var_set(key, rec, VARTYPE_BLOCK, reinterpret_cast<uint32_t>(block));
    return 1;
}

int32_t VAR_exists(const char *key) { return var_lookup(key) ? 1 : 0; }

int32_t VAR_getType(const char *key) {
    VARRECORD *rec = var_lookup(key);
    return rec ? rec->type : -1;
}

// A text, data, block or function variable holds an address: read as a
// number it would hand out a host address, so it reads as 0.
static bool holdsNumber(const VARRECORD *rec) { return rec->type == VARTYPE_INT || rec->type == VARTYPE_FLOAT; }

static int32_t intOf(const VARRECORD *rec) { return rec && holdsNumber(rec) ? static_cast<int32_t>(rec->data) : 0; }

int32_t VAR_getInt(const char *key) { return intOf(var_lookup(key)); }

int32_t VAR_getIntFixed(const char *key) { return intOf(var_lookup(key, true)); }

float VAR_getFloat(const char *key) {
    VARRECORD *rec = var_lookup(key);
    if (!rec || !holdsNumber(rec)) return 0.0f;
    // Converted by value, so 3 reads as 3.0f; intOf does not convert the other way and returns a
    // float's raw bits.
    if (rec->type == VARTYPE_INT) return static_cast<float>(static_cast<int32_t>(rec->data));
    return bitsFloat(rec->data);
}

// The data word as an address, only for a variable of that type: a number
// given where a text, a pointer or a function belongs is never an address.
const char *VAR_getString(const char *key) {
    VARRECORD *rec = var_lookup(key);
    return rec && rec->type == VARTYPE_STRING ? reinterpret_cast<const char *>(rec->data) : nullptr;
}

void *VAR_getData(const char *key) {
    VARRECORD *rec = var_lookup(key);
    return rec && rec->type == VARTYPE_DATA ? reinterpret_cast<void *>(rec->data) : nullptr;
}

VARFUNCTION VAR_getFunction(const char *key) {
    VARRECORD *rec = var_lookup(key);
    return rec && rec->type == VARTYPE_FUNCTION ? reinterpret_cast<VARFUNCTION>(rec->data) : nullptr;
}

// Skips the size word. A later set that reuses the block changes these bytes in place; one that
// needs more room leaves them behind and stores a new block.
void *VAR_getBlockData(const char *key) {
    VARRECORD *rec = var_lookup(key);
    if (!rec || rec->type != VARTYPE_BLOCK) return nullptr;
    return reinterpret_cast<uint8_t *>(rec->data) + 4;
}

int32_t VAR_getBlockDataSize(const char *key) {
    VARRECORD *rec = var_lookup(key);
    if (!rec || rec->type != VARTYPE_BLOCK) return 0;
    return *reinterpret_cast<int32_t *>(rec->data);
}

void VAR_getAsString(const char *key, char *out, int32_t n) {
    if (!out || n <= 0) return;
    out[0] = 0;
    VARRECORD *rec = var_lookup(key);
    if (!rec) return;
    // Static and shared, so two threads must not format block variables at once.
    static char curveText[4096];
    char scratch[64];
    const char *text = scratch;
    switch (rec->type) {
    case VARTYPE_INT: snprintf(scratch, sizeof scratch, "%d", static_cast<int32_t>(rec->data)); break;
    case VARTYPE_FLOAT: snprintf(scratch, sizeof scratch, "%.4f", static_cast<double>(bitsFloat(rec->data))); break;
    case VARTYPE_STRING: text = reinterpret_cast<const char *>(rec->data); break;
    case VARTYPE_BLOCK: {
        const uint8_t *bytes = reinterpret_cast<const uint8_t *>(rec->data) + 4;
        // A block recognised as a function is written out as text; other blocks show only the
        // address of their size word.
        if (CGLFUNCTION_dataIsFunction(bytes) && CGLFUNCTION_getFunction(key, curveText)) {
            curveText[sizeof curveText - 1] = 0;
            text = curveText;
        } else {
            snprintf(scratch, sizeof scratch, "(void *)0x%08x", static_cast<unsigned>(rec->data));
        }
        break;
    }
    default: snprintf(scratch, sizeof scratch, "(void *)0x%08x", static_cast<unsigned>(rec->data)); break;
    }
    // Like strncpy (the rest of out padded with NULs), but always terminated.
    size_t len = strlen(text);
    if (len > static_cast<size_t>(n - 1)) len = n - 1;
    // len is at most n - 1, so the fill below writes at least one NUL: with n = 4, "12345" becomes
    // "123".
    memcpy(out, text, len);
    memset(out + len, 0, n - len);
}

int32_t VAR_storeInt(const char *key, int32_t *location) {
    VARRECORD *rec = var_lookup(key);
    // A missing key leaves location untouched, so a default the caller put there survives.
    if (!rec) return 0;
    if (location) *location = static_cast<int32_t>(rec->data);
    return static_cast<int32_t>(rec->data);
}

float VAR_storeFloat(const char *key, float *location) {
    // Separates a missing key, which must not overwrite location, from a stored 0. The watch
    // therefore hears of an existing key twice.
    if (!var_lookup(key)) return 0.0f;
    float f = VAR_getFloat(key);
    if (location) *location = f;
    return f;
}

const char *VAR_storeString(const char *key, const char **location) {
    const char *text = VAR_getString(key);
    if (text && location) *location = text;
    return text;
}

void *VAR_storeData(const char *key, void **location) {
    void *address = VAR_getData(key);
    if (address && location) *location = address;
    return address;
}

int32_t VAR_bindIntVariable(const char *key, int32_t *location) {
    var_bind(key, location);
    return VAR_storeInt(key, location);
}

float VAR_bindFloatVariable(const char *key, float *location) {
    var_bind(key, location);
    return VAR_storeFloat(key, location);
}

const char *VAR_bindStringVariable(const char *key, const char **location) {
    var_bind(key, location);
    return VAR_storeString(key, location);
}

void *VAR_bindDataVariable(const char *key, void **location) {
    var_bind(key, location);
    return VAR_storeData(key, location);
}

void VAR_bindCallback() {}

void VAR_setReadWatch(VARWATCHFN watch) { readWatch = watch; }

// A nonzero flag makes VAR_readFromINIFile return 0 without loading the file.
void VAR_lockoutINIFiles(int32_t flag) { state.iniLockout = flag; }

namespace {
VARLOADFN loadFile;
VARUNLOADFN unloadFile;
}  // namespace

// unload receives the image that load returned, and may be null when nothing has to be released.
// Until load is set, VAR_readFromINIFile reads nothing.
void VAR_setFileLoader(VARLOADFN load, VARUNLOADFN unload) {
    loadFile = load;
    unloadFile = unload;
}

namespace {
// The first byte of a settings file that no text holds (a control byte other
// than tab, line ends and the end-of-file mark), NULs that pad its end
// aside; -1 when there is none.
int32_t notText(const uint8_t *text, int32_t size) {
    // The five bytes 'a', '=', '1', 0, 0 give end 3 and no fault, while a NUL between text bytes
    // is reported at its index.
    int32_t end = size;
    while (end > 0 && text[end - 1] == 0) end--;
    for (int32_t i = 0; i < end; i++) {
        const uint8_t c = text[i];
        // c is unsigned, so bytes from 0x80 up count as text.
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != 0x1A) return i;
    }
    return -1;
}
}  // namespace

int32_t VAR_firstNotText(const void *text, int32_t size) {
    return text && size > 0 ? notText(static_cast<const uint8_t *>(text), size) : -1;
}

// Returns 1 after naming the file and the byte offset, 0 without printing when the text passes.
int32_t VAR_tellDamagedText(const char *fileName, const void *text, int32_t size) {
    const int32_t at = VAR_firstNotText(text, size);
    if (at >= 0) PRINT_string(ALERT, "VAR: %s is damaged: byte %d is not text\n", fileName, static_cast<int>(at));
    return at >= 0;
}

int32_t VAR_readFromINIFile(const char *fileName, const char *prefix) {
    if (state.iniLockout || !loadFile) return 0;
    int32_t size = 0;
    void *image = loadFile(fileName, 256, &size);
    if (!image) return 0;
    // A damaged file is named; what text it holds is read as before.
    VAR_tellDamagedText(fileName, image, size);
    int32_t count = VAR_setFromINIFile(static_cast<const char *>(image), size, prefix);
    // The image is released only after parsing, as VAR_setFromINIFile is handed the image itself.
    if (unloadFile) unloadFile(image);
    return count;
}

void VAR_startIterating() {
    if (state.initialized) HASH_startIterating(state.table);
}

const char *VAR_getNextKey() {
    const char *key = nullptr;
    if (state.initialized) HASH_next(state.table, &key);
    return key;
}
