// The camera library and the camera scripts: loading and checking the two
// files, their name tables and the lookups the pipe makes.
#include "cmn/src/camera/camtools.h"

#include <cstring>

#include "cmn/src/camera/camera.h"
#include "cmn/src/mathematics/ftrig.h"
#include "cmn/src/util/hash.h"
#include "cmn/src/wv/wvworld.h"
#include "core/lebytes.h"
#include "core/mem.h"
#include "core/print.h"
#include "ps2/src/fs/fs.h"

namespace {

constexpr const char *LIBRARY_FILE = "data/cmn/be/camera.dat";
constexpr const char *SCRIPT_FILE = "data/cmn/be/camscrpt.dat";
// Bytes each camera type needs behind its record head. For the data-driven type this is only the
// fixed part, and its tables follow.
constexpr uint32_t FIXED_TAIL = 40, CINEMA_TAIL = 52, DATADRIVEN_HEAD = 36;
// Limits for the header length, which does not count its own four bytes. The minimum of 8 makes
// the header reach past the record count at byte 8.
constexpr uint32_t MAX_HEADER = 16, MIN_HEADER = 8;

// One loaded file: its image, name table and record offsets.
struct TABLE {
    // The table's own copy of the file. The entries of records point into it, so they are valid
    // only as long as it is.
    uint8_t *image;
    HASHTABLE *names;
    uint8_t **records;
    int32_t count;
};

// A null image means the file is not loaded, which is what the init functions test.
TABLE library, scripts;
// One entry per script, under the same index as its record. Names and steps point into the
// scripts' image, so the two are released together.
CAMSCRIPT_HEAD *scriptHeads;
// Shared result of CAMTOOLS_getLibraryPosition; it keeps the last camera computed.
CAM_VIEW libraryResult;

struct CACHE {
    char name[CAMLIB_NAMEBYTES];
    int32_t index;
};
// The two latest lookups, overwritten in turn. An empty name marks a free slot, and an index of -1
// is a remembered miss.
CACHE cache[2];
int32_t cacheToggle;

// Names the library was asked for and does not hold, each reported once
// while that library is loaded (past the table's size they are still
// reported, once per lookup that misses the cache).
constexpr int32_t MISSING_NAMES = 32;
char missing[MISSING_NAMES][CAMLIB_NAMEBYTES];
int32_t missingCount;

void reportMissing(const char *name) {
    for (int32_t i = 0; i < missingCount; ++i)
        if (std::strcmp(missing[i], name) == 0) return;
    PRINT_alert("camera %s not in the library\n", name);
    if (missingCount < MISSING_NAMES && std::strlen(name) < CAMLIB_NAMEBYTES) std::strcpy(missing[missingCount++], name);
}

// Works on a table that is only partly built, as setImage leaves it when an allocation fails, and
// may be repeated because the pointers are reset.
void clean(TABLE &t) {
    if (t.image) MEM_free(t.image);
    if (t.names) HASH_purgeTable(t.names);
    if (t.records) MEM_free(t.records);
    t = TABLE{};
}

// Needed whenever the library changes, since the cached indices refer to the old records.
void clearCache() {
    std::memset(cache, 0, sizeof cache);
    cacheToggle = 0;
    missingCount = 0;
}

// The header's record count and the offset of the first record; false when
// the header does not fit.
bool readHeader(const uint8_t *image, uint32_t size, const char *file, uint32_t *count, uint32_t *first) {
    // Comes before any read, as the length word and the count take up the first 12 bytes.
    if (size < 4 + MIN_HEADER) {
        PRINT_alert("CAMERA: %s is too short for its header\n", file);
        return false;
    }
    const uint32_t h = LE_read32(image);
    // The length is bounded before 4 is added, so the sum cannot wrap. A header of 12 bytes puts
    // the first record at byte 16.
    if (h < MIN_HEADER || h > MAX_HEADER || 4 + h > size) {
        PRINT_alert("CAMERA: %s states a header of %u bytes\n", file, h);
        return false;
    }
    *count = LE_read32(image + 8);
    *first = 4 + h;
    return true;
}

// The bytes a data-driven tail needs, from its counts; 0 when they cannot
// make a grid.
uint64_t dataDrivenBytes(const uint8_t *tail) {
    const uint64_t k = LE_read32(tail + 4), nx = LE_read32(tail + 16), nz = LE_read32(tail + 20);
    if (nx == 0 || nz == 0) return 0;
    // 44 bytes for each of the k entries (12 in one table, 32 in the next), the x and z
    // breakpoints, then 16 bytes per grid cell. k = 2, nx = 3, nz = 2 needs 36 + 88 + 12 + 8 + 96
    // = 240. linkDataDriven lays out the same tables, so the two must agree.
    return DATADRIVEN_HEAD + 44 * k + 4 * nx + 4 * nz + 16 * nx * nz;
}

// Values the camera computes with: world coordinates, times and rates
// within a million, angles within a turn either way, never NaN or infinite
// (the trigonometry has no meaning past those).
constexpr float MAX_UNITS = 1.0e6f, MAX_ANGLE = 6.2831855f;

bool within(const uint8_t *p, int32_t count, float limit) {
    for (int32_t i = 0; i < count; ++i) {
        float f;
        std::memcpy(&f, p + 4 * i, sizeof f);
        // The negated test also refuses NaN, which fails both comparisons.
        if (!(f >= -limit && f <= limit)) return false;
    }
    return true;
}

// The floats a fixed or cinema tail holds are in range; a data-driven
// tail's breakpoints are numbers.
bool tailValuesInRange(uint32_t type, const uint8_t *t) {
    if (type == CAMTYPE_FIXED) return within(t + 8, 6, MAX_UNITS) && within(t + 32, 2, MAX_ANGLE);
    if (type == CAMTYPE_CINEMA)
        return within(t + 16, 4, MAX_UNITS) && within(t + 44, 2, MAX_ANGLE);
    if (type == CAMTYPE_DATADRIVEN) {
        const uint32_t k = LE_read32(t + 4), nx = LE_read32(t + 16), nz = LE_read32(t + 20);
        // Skips the two k tables to reach the breakpoints. The limit is close to the largest
        // float, so in practice it turns away only NaN and infinities.
        return within(t + DATADRIVEN_HEAD + 44 * k, static_cast<int32_t>(nx + nz), 3.0e38f);
    }
    return true;
}

// The two floats at byte 32 are angles and get the tighter limit. The word at byte 4 is not tested
// as a number.
bool stepsInRange(const uint8_t *steps, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t *step = steps + i * CAMSCRIPT_STEPBYTES;
        if (!within(step, 1, MAX_UNITS) || !within(step + 8, 6, MAX_UNITS) || !within(step + 32, 2, MAX_ANGLE) ||
            !within(step + 40, 1, MAX_UNITS))
            return false;
    }
    return true;
}

void writePointer(uint8_t *at, const void *p) {
    LE_write32(at, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)));
}

// Writes the addresses of the five tables into the tail. With k = 2, nx = 3, nz = 2 they start at
// bytes 36, 60, 124, 136 and 144. It has to run on the table's own copy, because the addresses
// must stay valid after the loaded file is gone.
void linkDataDriven(uint8_t *tail) {
    const uint32_t k = LE_read32(tail + 4), nx = LE_read32(tail + 16), nz = LE_read32(tail + 20);
    uint8_t *table1 = tail + DATADRIVEN_HEAD, *table2 = table1 + 12 * k, *xs = table2 + 32 * k, *zs = xs + 4 * nx;
    writePointer(tail + 8, table1);
    writePointer(tail + 12, table2);
    writePointer(tail + 24, xs);
    writePointer(tail + 28, zs);
    writePointer(tail + 32, zs + 4 * nz);
}

// Offsets of every record, checked against the size; false (with a
// message) when one does not fit or is malformed.
bool checkLibrary(const uint8_t *image, uint32_t size, uint32_t count, uint32_t at, uint32_t *offsets) {
    for (uint32_t i = 0; i < count; ++i) {
        // at stays within size: readHeader checks the first offset, and each record is measured
        // before at moves past it. The unsigned subtraction therefore cannot wrap.
        if (size - at < CAMLIB_HEADBYTES) {
            PRINT_alert("CAMERA: %s: camera %u of %u is cut short\n", LIBRARY_FILE, i, count);
            return false;
        }
        const uint8_t *rec = image + at;
        // Later code compares and prints the name as a C string, so its end must lie inside the
        // field.
        if (!std::memchr(rec, 0, CAMLIB_NAMEBYTES)) {
            PRINT_alert("CAMERA: %s: camera %u has a name without an end\n", LIBRARY_FILE, i);
            return false;
        }
        const uint32_t type = LE_read32(rec + 64), tail = LE_read32(rec + 68);
        // Compared with the bytes that remain, not added to at, so a huge tail length cannot wrap
        // around and pass.
        if (tail > size - at - CAMLIB_HEADBYTES) {
            PRINT_alert("CAMERA: %s: camera \"%s\" states a tail of %u bytes past the end\n", LIBRARY_FILE,
                        reinterpret_cast<const char *>(rec), tail);
            return false;
        }
        const uint8_t *t = rec + CAMLIB_HEADBYTES;
        // The data-driven counts are read only once the tail is known to cover them. A need of 0
        // refuses a known type. Types above the data-driven one are let through, and
        // CAMTOOLS_getLibraryPosition computes nothing for them.
        const uint64_t need = type == CAMTYPE_FIXED     ? FIXED_TAIL
                              : type == CAMTYPE_CINEMA ? CINEMA_TAIL
                              : type == CAMTYPE_DATADRIVEN ? (tail >= DATADRIVEN_HEAD ? dataDrivenBytes(t) : 0)
                                                           : 0;
        if ((type <= CAMTYPE_DATADRIVEN && (need == 0 || need > tail))) {
            PRINT_alert("CAMERA: %s: camera \"%s\" of type %u has a tail of %u bytes that does not hold it\n",
                        LIBRARY_FILE, reinterpret_cast<const char *>(rec), type, tail);
            return false;
        }
        // Must follow the size check, since it reads at fixed offsets in the tail and at offsets
        // built from its counts.
        if (!tailValuesInRange(type, t)) {
            PRINT_alert("CAMERA: %s: camera \"%s\" holds a value out of range\n", LIBRARY_FILE,
                        reinterpret_cast<const char *>(rec));
            return false;
        }
        // Kept as an offset because the records will live in a copy that is not allocated yet.
        offsets[i] = at;
        at += CAMLIB_HEADBYTES + tail;
    }
    return true;
}

// A script record is a head, a name field of stated length and then the steps. Each part is
// measured against what is left of the file before it is read, in that order, because the later
// offsets depend on the earlier lengths.
bool checkScripts(const uint8_t *image, uint32_t size, uint32_t count, uint32_t at, uint32_t *offsets) {
    for (uint32_t i = 0; i < count; ++i) {
        if (size - at < CAMSCRIPT_HEADBYTES) {
            PRINT_alert("CAMERA: %s: script %u of %u is cut short\n", SCRIPT_FILE, i, count);
            return false;
        }
        const uint8_t *rec = image + at;
        const uint32_t nameBytes = LE_read32(rec), steps = LE_read32(rec + 8);
        const uint32_t room = size - at - CAMSCRIPT_HEADBYTES;
        if (nameBytes == 0 || nameBytes > room || !std::memchr(rec + CAMSCRIPT_HEADBYTES, 0, nameBytes)) {
            PRINT_alert("CAMERA: %s: script %u has a name field of %u bytes that does not hold a name\n",
                        SCRIPT_FILE, i, nameBytes);
            return false;
        }
        // Dividing the remaining room avoids the product of step count and step size, which could
        // overflow for a large count.
        if (steps > (room - nameBytes) / CAMSCRIPT_STEPBYTES) {
            PRINT_alert("CAMERA: %s: script \"%s\" states %u steps past the end\n", SCRIPT_FILE,
                        reinterpret_cast<const char *>(rec + CAMSCRIPT_HEADBYTES), steps);
            return false;
        }
        // Byte 16 of the head is the duration.
        if (!within(rec + 16, 1, MAX_UNITS) || !stepsInRange(rec + CAMSCRIPT_HEADBYTES + nameBytes, steps)) {
            PRINT_alert("CAMERA: %s: script \"%s\" holds a value out of range\n", SCRIPT_FILE,
                        reinterpret_cast<const char *>(rec + CAMSCRIPT_HEADBYTES));
            return false;
        }
        offsets[i] = at;
        at += CAMSCRIPT_HEADBYTES + nameBytes + steps * CAMSCRIPT_STEPBYTES;
    }
    return true;
}

// Copies the image, checks it and builds its name table; the table is left
// empty when the image is refused.
bool setImage(TABLE &t, const uint8_t *image, int32_t size, const char *file,
              bool (*check)(const uint8_t *, uint32_t, uint32_t, uint32_t, uint32_t *)) {
    // The old contents go before the new image is looked at, so image must not point into this
    // table's own copy.
    clean(t);
    uint32_t count = 0, first = 0;
    if (!image || size <= 0) {
        PRINT_alert("CAMERA: %s is too short for its header\n", file);
        return false;
    }
    if (!readHeader(image, static_cast<uint32_t>(size), file, &count, &first)) return false;
    const uint32_t usize = static_cast<uint32_t>(size);
    // A rough bound, using the script head size for both files, that keeps the allocations below
    // in proportion to the file. The exact fit is left to check.
    if (count > (usize - first) / CAMSCRIPT_HEADBYTES) {
        PRINT_alert("CAMERA: %s states %u records, more than it can hold\n", file, count);
        return false;
    }
    // The extra 4 bytes keep the request above zero for a file without records.
    auto *offsets = static_cast<uint32_t *>(MEM_alloc("camera offsets", static_cast<int32_t>(4 * count + 4), 0));
    if (!offsets) return false;
    if (!check(image, usize, count, first, offsets)) {
        MEM_free(offsets);
        return false;
    }
    t.image = static_cast<uint8_t *>(MEM_alloc(file, size, 0));
    t.records = static_cast<uint8_t **>(MEM_alloc("camera records", static_cast<int32_t>(4 * count + 4), 0));
    t.names = HASH_createTable(count ? static_cast<int32_t>(count) : 1, 0);
    if (!t.image || !t.records || !t.names) {
        MEM_free(offsets);
        clean(t);
        return false;
    }
    // After this copy the caller may release its buffer, as loadFile does.
    std::memcpy(t.image, image, static_cast<size_t>(size));
    for (uint32_t i = 0; i < count; ++i) t.records[i] = t.image + offsets[i];
    t.count = static_cast<int32_t>(count);
    MEM_free(offsets);
    // The name table is still empty here; the callers fill it with enterNames once their own links
    // are in place.
    return true;
}

const char *recordName(const TABLE &t, int32_t i) {
    // The table is recognised by its address, so callers have to pass the global itself and not a
    // copy. Library names open the record, while script names follow the head.
    if (&t == &library) return reinterpret_cast<const char *>(t.records[i]);
    return reinterpret_cast<const char *>(t.records[i] + CAMSCRIPT_HEADBYTES);
}

// Stores index + 1, because find takes a value of 0 to mean that the name is absent.
void enterNames(TABLE &t) {
    for (int32_t i = 0; i < t.count; ++i) HASH_add(t.names, recordName(t, i), static_cast<uint32_t>(i + 1));
}

// The index of a name, -1 when absent; the table keys only by hash, so the
// name found is compared and a clash searched by hand.
int32_t find(const TABLE &t, const char *name) {
    if (!t.names || !name) return -1;
    const uint32_t value = HASH_locate(t.names, name);
    if (value && std::strcmp(recordName(t, static_cast<int32_t>(value - 1)), name) == 0)
        return static_cast<int32_t>(value - 1);
    // Also runs in full for a name that does not exist, which makes a miss the slowest lookup.
    for (int32_t i = 0; i < t.count; ++i)
        if (std::strcmp(recordName(t, i), name) == 0) return i;
    return -1;
}

// set has to copy what it needs, since the buffer is unloaded right after it. A refused image
// leaves the table empty, just like a file that could not be loaded.
void loadFile(const char *file, int32_t (*set)(const uint8_t *, int32_t)) {
    int32_t size = 0;
    void *image = VMFILE_loadSize(file, 0x100, &size);
    if (!image) {
        PRINT_alert("CAMERA: %s could not be loaded; it stays empty\n", file);
        return;
    }
    set(static_cast<const uint8_t *>(image), size);
    VMFILE_unload(image);
}

struct VARIANT {
    const char *from, *to;
};

// Exact, case-sensitive match. The result is either a string of the static table or the pointer
// passed in, so nothing has to be freed.
const char *replace(const char *name, const VARIANT *table, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (std::strcmp(name, table[i].from) == 0) return table[i].to;
    return name;
}

}  // namespace

// Replaces the library: copy and check, link the tails inside the copy, then enter the names.
// Returns 0 and leaves the library empty when the image is refused; the cache is cleared either
// way.
int32_t CAMTOOLS_setLibraryImage(const uint8_t *image, int32_t size) {
    clearCache();
    if (!setImage(library, image, size, LIBRARY_FILE, checkLibrary)) return 0;
    for (int32_t i = 0; i < library.count; ++i) {
        uint8_t *rec = library.records[i];
        uint8_t *tail = rec + CAMLIB_HEADBYTES;
        writePointer(rec + 76, tail);
        if (LE_read32(rec + 64) == CAMTYPE_DATADRIVEN) linkDataDriven(tail);
    }
    enterNames(library);
    return 1;
}

int32_t CAMTOOLS_setScriptImage(const uint8_t *image, int32_t size) {
    // Released first because the heads point into the image that setImage is about to free.
    if (scriptHeads) MEM_free(scriptHeads);
    scriptHeads = nullptr;
    if (!setImage(scripts, image, size, SCRIPT_FILE, checkScripts)) return 0;
    scriptHeads = static_cast<CAMSCRIPT_HEAD *>(
        MEM_alloc("camera scripts", static_cast<int32_t>(sizeof(CAMSCRIPT_HEAD) * scripts.count + 4), 0));
    if (!scriptHeads) {
        // Drops the image as well, so that a loaded script table has its heads.
        clean(scripts);
        return 0;
    }
    // Decodes each head once, while the steps stay as file bytes and are read through
    // CAMTOOLS_getStep.
    for (int32_t i = 0; i < scripts.count; ++i) {
        uint8_t *rec = scripts.records[i];
        CAMSCRIPT_HEAD &h = scriptHeads[i];
        h.nameBytes = LE_read32(rec);
        h.name = reinterpret_cast<const char *>(rec + CAMSCRIPT_HEADBYTES);
        h.stepCount = LE_read32(rec + 8);
        h.steps = rec + CAMSCRIPT_HEADBYTES + h.nameBytes;
        std::memcpy(&h.duration, rec + 16, 4);
        h.shake = static_cast<int32_t>(LE_read32(rec + 20));
        h.originFrozen = LE_read32(rec + 24);
        writePointer(rec + 4, h.name);
        writePointer(rec + 12, h.steps);
    }
    enterNames(scripts);
    return 1;
}

// Copies the step out, because a name of any length comes before the steps and they may not be
// aligned. i is not checked and must be below stepCount.
CAMSCRIPT_STEP CAMTOOLS_getStep(const CAMSCRIPT_HEAD *script, uint32_t i) {
    CAMSCRIPT_STEP step;
    std::memcpy(&step, script->steps + i * CAMSCRIPT_STEPBYTES, sizeof step);
    return step;
}

// Does nothing while a library is loaded. After a failed load the image is still null, so the next
// call tries again.
void CAMTOOLS_initLibrary() {
    if (!library.image) loadFile(LIBRARY_FILE, CAMTOOLS_setLibraryImage);
}

void CAMTOOLS_initScripts() {
    if (!scripts.image) loadFile(SCRIPT_FILE, CAMTOOLS_setScriptImage);
}

// Indices handed out earlier no longer refer to anything after this. The list of missing names is
// emptied too, so they can be reported again.
void CAMTOOLS_cleanLibrary() {
    clean(library);
    clearCache();
}

// Pointers from CAMTOOLS_getScript and CAMTOOLS_getScriptName become invalid here. A spline
// already loaded plays on, as it holds its own copy of the keys.
void CAMTOOLS_cleanScripts() {
    clean(scripts);
    if (scriptHeads) MEM_free(scriptHeads);
    scriptHeads = nullptr;
}

int32_t CAMTOOLS_getLibraryCount() { return library.count; }
int32_t CAMTOOLS_getScriptCount() { return scripts.count; }

// Swaps a camera name for the stadium's own variant and returns other names unchanged. In stadium
// 17 "Action Pos" becomes "Action Pos WF", while "End Dynamic Pos" takes the same GSO variant as
// in stadiums 53 to 55. name must not be null.
const char *CAMTOOLS_stadiumVariant(const char *name, int32_t stadium) {
    static const VARIANT ss[] = {{"Player Pos", "Player Pos SS"}, {"Action Pos", "Action Pos SS"}};
    static const VARIANT gso[] = {{"End to End Pos", "End to End Pos GSO"},
                                  {"End to End Neg", "End to End Neg GSO"},
                                  {"End Dynamic Pos", "End Dynamic Pos GSO"},
                                  {"End Dynamic Neg", "End Dynamic Neg GSO"}};
    static const VARIANT wf[] = {{"End to End Pos", "End to End Pos WF"},
                                 {"End to End Neg", "End to End Neg WF"},
                                 {"End Dynamic Pos", "End Dynamic Pos GSO"},
                                 {"End Dynamic Neg", "End Dynamic Neg GSO"},
                                 {"End to End Throwin", "End to End Throwin WF"},
                                 {"Action Pos", "Action Pos WF"},
                                 {"Player Pos", "Player Pos WF"},
                                 {"H Cam04c FS", "H Cam04c FS WF"}};
    static const VARIANT replayWf[] = {{"R Cam04a ES", "R Cam04a ES WF"},          {"R Cam04b WS", "R Cam04b WS WF"},
                                       {"R Cam04c FS", "R Cam04c FS WF"},          {"R Cam07b WS DOWN", "R Cam07b WS DOWN WF"},
                                       {"R Cam07b WS UP", "R Cam07b WS UP WF"},    {"R Cam10b WS", "R Cam10b WS WF"},
                                       {"R Cam10c FS", "R Cam10c FS WF"},          {"R Cam10d MS", "R Cam10d MS WF"}};
    if (stadium == 9 || stadium == 10) name = replace(name, ss, 2);
    if (stadium >= 53 && stadium <= 55) name = replace(name, gso, 4);
    if (stadium == 17 || stadium == 18) {
        name = replace(name, wf, 8);
        // Every name in the replay table starts with R, so other names skip its comparisons.
        if (name[0] == 'R') name = replace(name, replayWf, 8);
    }
    return name;
}

int32_t CAMTOOLS_getLibraryIndex(const char *name) {
    if (!name) return -1;
    // Done before the cache is searched. Entries are stored under the variant's name, so a change
    // of stadium cannot return the previous stadium's camera.
    name = CAMTOOLS_stadiumVariant(name, gWVWorld.stadium.nWhichStadium);
    for (const CACHE &c : cache)
        if (c.name[0] && std::strcmp(c.name, name) == 0) return c.index;
    const int32_t index = find(library, name);
    // A library that is loaded and lacks the name: the pipe would go on
    // showing the last camera it computed, so say which one is missing.
    if (index < 0 && library.image) reportMissing(name);
    // Names that do not fit a slot are not cached; the lookup still answers.
    if (std::strlen(name) < sizeof cache[0].name) {
        // Filling the slots in turn keeps two cameras that are asked for alternately both in the
        // cache. Misses are stored as well, which spares the full search the next time.
        CACHE &slot = cache[cacheToggle];
        std::strcpy(slot.name, name);
        slot.index = index;
        cacheToggle ^= 1;
    }
    return index;
}

// Computes the camera for the focus into the shared result. A bad index or an unknown type leaves
// that result alone, so the caller gets the last camera computed and no sign of failure. The next
// call overwrites the view.
const CAM_VIEW *CAMTOOLS_getLibraryPosition(int32_t index, const float focus[3]) {
    if (index < 0 || index >= library.count) return &libraryResult;
    const uint8_t *rec = library.records[index];
    const uint8_t *tail = rec + CAMLIB_HEADBYTES;
    switch (LE_read32(rec + 64)) {
    case CAMTYPE_FIXED: CAMTOOLS_computeFixedCamera(focus, tail, &libraryResult); break;
    case CAMTYPE_CINEMA: CAMTOOLS_computeCinemaCamera(focus, tail, &libraryResult); break;
    case CAMTYPE_DATADRIVEN: CAMTOOLS_computeDatadrivenCamera(focus, tail, &libraryResult); break;
    default: break;
    }
    return &libraryResult;
}

const char *CAMTOOLS_getLibraryName(int32_t index) {
    return index >= 0 && index < library.count ? recordName(library, index) : nullptr;
}

int32_t CAMTOOLS_getLibraryPitchLoD(int32_t index) {
    // An index outside the library gets this default and not an error.
    if (index < 0 || index >= library.count) return -130;
    return static_cast<int32_t>(LE_read32(library.records[index] + 72));
}

// Tests for the name itself, without the fallback to "DEFAULT" that CAMTOOLS_getSplineScript
// makes.
int32_t CAMTOOLS_scriptExists(const char *name) { return name && find(scripts, name) >= 0; }

const CAMSCRIPT_HEAD *CAMTOOLS_getScript(int32_t index) {
    return index >= 0 && index < scripts.count ? &scriptHeads[index] : nullptr;
}

const char *CAMTOOLS_getScriptName(int32_t index) {
    const CAMSCRIPT_HEAD *s = CAMTOOLS_getScript(index);
    return s ? s->name : nullptr;
}

// An unknown or null name plays the script "DEFAULT". The result is still null when that is absent
// too, so callers have to check it.
const CAMSCRIPT_HEAD *CAMTOOLS_getSplineScript(const char *name) {
    int32_t index = name ? find(scripts, name) : -1;
    if (index < 0) index = find(scripts, "DEFAULT");
    return CAMTOOLS_getScript(index);
}

// Finds the duration and starting heading without loading the script, so the one playing is not
// disturbed. The heading comes from the first position keys (channels 0 and 2) and target keys (3
// and 5): a target 10 ahead on channel 3 with the rest 0 gives dx = -10, dz = 0 and exactly the
// base heading.
void CAMTOOLS_getInitialScriptDetails(const char *name, int32_t mirrored, float *outHeading, float *outDuration,
                                      float baseHeading) {
    const CAMSCRIPT_HEAD *s = CAMTOOLS_getSplineScript(name);
    if (outDuration) *outDuration = s ? s->duration : 0.0f;
    if (!outHeading) return;
    static const int channels[4] = {0, 2, 3, 5};
    float first[4] = {0, 0, 0, 0};
    // Each channel is searched by itself, because a step keys only the channels in its mask. A
    // channel without keys counts as 0.
    for (int c = 0; c < 4; ++c) {
        for (uint32_t i = 0; s && i < s->stepCount; ++i) {
            const CAMSCRIPT_STEP step = CAMTOOLS_getStep(s, i);
            if (step.mask & (1u << channels[c])) {
                first[c] = step.value[channels[c]];
                break;
            }
        }
    }
    // Flips the same channels 2 and 5 as CAMTOOLS_loadScriptStruct, so the heading fits the path
    // that will be played.
    if (mirrored) {
        first[1] = -first[1];
        first[3] = -first[3];
    }
    const float dx = first[0] - first[2], dz = first[1] - first[3];
    // Position and target coincide on the ground, or there are no steps: no direction can be
    // derived, so the base heading is turned by half a turn.
    if (!s || s->stepCount == 0 || (dx == 0.0f && dz == 0.0f)) *outHeading = baseHeading + 3.1415927f;
    else *outHeading = baseHeading - fatan2(dz, -dx);
}

// Loads by name with the fallback to "DEFAULT". A return of 0 can mean that nothing was found, in
// which case the previous spline stays in force.
float CAMTOOLS_loadScript(const char *name, const float *origin, int32_t mirrored, int32_t blend, float startTime,
                          float timeOffset, float heading, float heightScale) {
    const CAMSCRIPT_HEAD *s = CAMTOOLS_getSplineScript(name);
    if (!s) return 0.0f;
    return CAMTOOLS_loadScriptStruct(s, origin, mirrored, blend, startTime, timeOffset, heading, heightScale);
}
