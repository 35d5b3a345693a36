// Front-end resources: memory classes, root paths, loads and the file cache.
#include "cmn/src/feeng/feres.h"

#include "cmn/src/feeng/feresrec.h"

#include <strings.h>

#include <cstdio>
#include <cstring>

#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/util/vartext.h"
#include "core/big.h"
#include "core/calllog.h"
#include "core/file.h"
#include "core/filesys.h"
#include "core/mem.h"
#include "core/print.h"
#include "core/refpack.h"
#include "lib/sgr/sgr.h"

namespace {

// What the file layer knows of one full file name.
struct FILEINFO {
    char name[FERES_PATHMAX];
    // Points into res.cache and is not a block of its own: it must not be freed, and removeCached
    // moves it down when an earlier copy leaves.
    uint8_t *copy;  // the cached copy or null
    int32_t size;   // -1 not yet known
    // Counts loads asked for under this name, hits and misses alike.
    int32_t uses;
    int8_t exists;  // -1 not yet known
};

enum { BIGS = 3, PERM_BLOCK_TAG = 0 };

struct RESSTATE {
    void *permBlock;
    uint32_t permClass;
    void *tempBlock;
    uint32_t tempClass;
    int32_t memUp;
    char paths[FERES_PATHS][FERES_PATHMAX];
    FERESLOADFN loaders[FERES_LOADERS];
    FERESLOADATFN loadAt[FERES_LOADERS];
    FERESEXISTFN exists;
    FERESSIZEFN size;
    FERESAUDIOFN audio[FERES_AUDIOSLOTS];
    FERESMEMTRACKFN memTrack[2];
    FERESASYNCREQUESTFN request;
    FERESASYNCCANCELFN cancel;
    void *pauseBig;
    HANDLE_def *bigs[BIGS];
    // The file cache and the file information records.
    FILEINFO files[FERES_FEFILES];
    int32_t fileCount;
    int32_t fileLimit;
    uint8_t *cache;
    // The cached records, in the order their bytes lie in cache, without gaps. removeCached relies
    // on this order when it shifts everything behind a removed copy.
    FILEINFO *cached[FERES_FEFILES];
    int32_t cachedCount;
    int32_t cacheUsed;
    int32_t lookups;
};

RESSTATE res;

// A memory class on a fresh cleared block; the class id, 0 on failure.
uint32_t makeClass(const char *tag, const char *name, uint32_t size, void **block) {
    *block = nullptr;
    if (size == 0) return 0;
    const int32_t id = MEMCLASS_getfree();
    if (id <= 0 || id >= 64) return 0;
    void *b = MEM_alloc(tag, static_cast<int32_t>(size), 0);
    if (!b) return 0;
    std::memset(b, 0, static_cast<size_t>(MEM_size(b)));
    // If the class cannot be made, the block goes back at once and *block stays null, so dropClass
    // has nothing to undo.
    if (!MEMCLASS_create(static_cast<uint32_t>(id), name, b, MEM_size(b), 64, 64, 0, 0, 1, 0)) {
        MEM_free(b);
        return 0;
    }
    *block = b;
    return static_cast<uint32_t>(id);
}

// Removes the class before freeing the memory it manages. Both values are cleared, so a second
// call, or one after a failed makeClass, does nothing.
void dropClass(uint32_t *id, void **block) {
    if (*id) MEMCLASS_remove(*id);
    if (*block) MEM_free(*block);
    *id = 0;
    *block = nullptr;
}

// ---- the file cache ------------------------------------------------------

FILEINFO *getFileInfo(const char *fullName) {
    for (int32_t i = 0; i < res.fileCount; ++i)
        if (strcasecmp(res.files[i].name, fullName) == 0) return &res.files[i];
    // A full table gives null rather than replacing a record. The callers then go on without a
    // record: such a file is asked for anew each time and is not cached.
    if (res.fileCount >= res.fileLimit) return nullptr;
    FILEINFO *f = &res.files[res.fileCount++];
    // purgeCachedData only resets the count, so a reused record still holds old contents.
    std::memset(f, 0, sizeof *f);
    std::snprintf(f->name, sizeof f->name, "%s", fullName);
    f->size = -1;
    f->exists = -1;
    return f;
}

// Closes the gap a removed copy leaves. With copies of 100, 200 and 300 bytes, removing the second
// moves the last 300 bytes from offset 300 to 100, lowers that record's copy by 200 and shifts it
// from place 2 to 1. The removed file's record stays, with its size and uses.
void removeCached(int32_t at) {
    FILEINFO *f = res.cached[at];
    const int32_t size = f->size;
    uint8_t *from = f->copy + size;
    const int32_t tail = static_cast<int32_t>(res.cache + res.cacheUsed - from);
    if (tail > 0) std::memmove(f->copy, from, static_cast<size_t>(tail));
    for (int32_t i = at + 1; i < res.cachedCount; ++i) {
        res.cached[i]->copy -= size;
        res.cached[i - 1] = res.cached[i];
    }
    --res.cachedCount;
    res.cacheUsed -= size;
    f->copy = nullptr;
}

// The caller must have made sure that size bytes are free at the end of the cache and that cached
// has a place left.
void addCached(FILEINFO *f, const void *block, int32_t size) {
    f->exists = 1;
    f->size = size;
    f->copy = res.cache + res.cacheUsed;
    std::memcpy(f->copy, block, static_cast<size_t>(size));
    res.cacheUsed += size;
    res.cached[res.cachedCount++] = f;
}

// Offers a freshly loaded file to the cache: added when it fits, or when
// files of lower use per byte can make room for less use than it brings.
void updateCachedData(FILEINFO *f, const void *block) {
    if (!res.cache || !f) return;
    const int32_t size = MEM_size(block);
    f->size = size;
    // Empty files have no rate and nothing to gain from a copy.
    if (size <= 0 || f->copy || res.cachedCount >= FERES_FEFILES) return;
    int32_t room = FERES_CACHEBYTES - res.cacheUsed;
    if (size <= room) {
        addCached(f, block, size);
        return;
    }
    // Worth is measured in uses per byte. Example: with 9600 bytes free, a new file of 20000 bytes
    // and 4 uses has rate 0.0002. A cached file of 30000 bytes and 2 uses has about 0.000067, so
    // it may go: room becomes 39600 and the new file fits.
    const float rate = static_cast<float>(f->uses) / static_cast<float>(size);
    float sum = 0.0f;
    int32_t candidates[FERES_FEFILES];
    int32_t n = 0;
    for (int32_t i = 0; i < res.cachedCount; ++i) {
        const FILEINFO *c = res.cached[i];
        const float r = static_cast<float>(c->uses) / static_cast<float>(c->size);
        if (r >= rate) continue;
        sum += r;
        room += c->size;
        candidates[n++] = i;
        // Together the files given up would be worth at least as much as the new one, so nothing
        // is removed, even if the room would now suffice.
        if (sum >= rate) return;
        // Removal runs from the highest index down, because each removeCached shifts the entries
        // behind it and would make higher candidate indexes wrong.
        if (room >= size) {
            while (n > 0) removeCached(candidates[--n]);
            addCached(f, block, size);
            return;
        }
    }
}

void *loadCachedData(FILEINFO *f, uint32_t flags) {
    if (!f) return nullptr;
    // Counted before the copy is looked for, so updateCachedData already sees this load in the
    // rate after a miss.
    ++f->uses;
    // Halving lets old popularity fade. It includes the count just raised: 7 becomes 3 and 1
    // becomes 0. A file at 0 has rate 0 and cannot displace another, though it still enters when
    // there is free room.
    if (++res.lookups % FERES_HALVEEVERY == 0)
        for (int32_t i = 0; i < res.fileCount; ++i) res.files[i].uses /= 2;
    if (!f->copy) return nullptr;
    // The caller gets a block of its own, independent of the cached copy, which may move or go. A
    // failed allocation returns null, and FERES_loadFileadraPath then falls through to the loader.
    void *block = MEM_alloc(f->name, f->size, flags);
    if (block) std::memcpy(block, f->copy, static_cast<size_t>(f->size));
    return block;
}

void purgeCachedData() {
    if (res.cache) MEM_free(res.cache);
    res.cache = nullptr;
    res.cachedCount = res.cacheUsed = res.fileCount = res.lookups = 0;
    // With a limit of 0 no file records are made until initCachedData runs again.
    res.fileLimit = 0;
}

void initCachedData() {
    purgeCachedData();
    const int32_t ingame = FEENGINE_isIngame();
    // In a match there is no cache, but the records still remember existence and sizes. If the
    // allocation fails in the front end, updateCachedData sees the null cache and loads go
    // uncached.
    if (!ingame) res.cache = static_cast<uint8_t *>(MEM_alloc("feres cache", FERES_CACHEBYTES, 0));
    res.fileLimit = ingame ? FERES_BEFILES : FERES_FEFILES;
}

// ---- archives ------------------------------------------------------------

void addBigFiles() {
    static const char *const fe[] = {"kits\\kits.abg", "treatmnt\\league.abg", "treatmnt\\team.abg"};
    static const char *const be[] = {"treatmnt\\league.abg", "treatmnt\\team.abg"};
    const int32_t ingame = FEENGINE_isIngame();
    const char *const *names = ingame ? be : fe;
    const int32_t count = ingame ? 2 : 3;
    for (int32_t i = 0; i < count; ++i) {
        char full[FERES_PATHMAX * 2];
        // Uses root path 0 as it is now, so that path must be set before FERES_initFEMemory.
        FERES_getFullPath(0, full, names[i]);
        if (!FILE_exists(full)) continue;
        HANDLE_def *handle = nullptr;
        if (FILESYS_addbigsync(full, 0, 100, &handle) && handle) res.bigs[i] = handle;
    }
}

void delBigFiles() {
    for (HANDLE_def *&h : res.bigs) {
        if (h) FILESYS_delbigsync(h, 100);
        h = nullptr;
    }
}

}  // namespace

uint32_t FERES_memFlags(uint32_t flags) {
    // 0x80000500 leaves as 0x500 with no class added. While no permanent class exists, permClass
    // is 0 and the temporary class is ORed in.
    if (flags & 0x80000000u) return flags & 0x7FFFFFFFu;
    if (!(flags & res.permClass)) flags |= res.tempClass;
    return flags;
}

void FERES_init(uint32_t permanentSize, const char *path1, const char *path0, const char *path2) {
    CALLLOG_add("FERES_init(%u)", static_cast<unsigned>(permanentSize));
    if (permanentSize > 0 && !(res.permClass && memclass[res.permClass]))
        res.permClass = makeClass("FE:RESPERM", "FERESPERM", permanentSize, &res.permBlock);
    FERES_setPath(0, path0);
    FERES_setPath(1, path1);
    FERES_setPath(2, path2);
    const char *package = VARTEXT_get("VORNAK_PACKAGE_DATA", VARTEXT_TEXT, nullptr);
    FERES_setPath(3, package && std::strcmp(package, "NO VORNAK") != 0 ? package : path1);
    // Only empty slots get a default, so functions set before this call survive. The slots must be
    // filled before the pause archive below is looked up and loaded through them.
    if (!res.loaders[0]) res.loaders[0] = FILE_loadz;
    if (!res.loaders[1]) res.loaders[1] = FILE_loadpackz;
    if (!res.loadAt[0]) res.loadAt[0] = FILE_loadatz;
    if (!res.loadAt[1]) res.loadAt[1] = FILE_loadpackatz;
    if (!res.exists) res.exists = FILE_exists;
    if (!res.size) res.size = FILE_sizez;
    static const char pause[] = "data\\beart\\pause.big";
    if (!res.pauseBig && res.exists(pause)) {
        res.pauseBig = res.loaders[0](pause, 0);
        // The pause screens are read from it only when a match is paused:
        // its directory is checked now, so that damage is told at once.
        char fault[96];
        if (res.pauseBig && !BIG_checkimage(res.pauseBig, MEM_size(res.pauseBig), fault, sizeof fault)) {
            PRINT_string(PRINT_ALERT, "FERES: %s is damaged (%s): not loaded\n", pause, fault);
            MEM_free(res.pauseBig);
            res.pauseBig = nullptr;
        }
    }
}

void FERES_exit() {
    CALLLOG_add("FERES_exit");
    if (res.pauseBig) MEM_free(res.pauseBig);
    res.pauseBig = nullptr;
    FERES_purgeFEMemory();
    dropClass(&res.permClass, &res.permBlock);
}

void FERES_initFEMemory(uint32_t size) {
    CALLLOG_add("FERES_initFEMemory(%u)", static_cast<unsigned>(size));
    if (!(res.tempClass && memclass[res.tempClass])) res.tempClass = makeClass("FE:RESTEMP", "FERESTEMP", size, &res.tempBlock);
    // Set even if makeClass failed: it marks that a stay has begun, not that the class exists.
    // FERES_loadPath refuses to load art while it is 0.
    res.memUp = 1;
    FERES_initScreens();
    addBigFiles();
    initCachedData();
}

void FERES_purgeFEMemory() {
    CALLLOG_add("FERES_purgeFEMemory");
    // Art paths and descriptors are released first, because they were reserved with the temporary
    // class, whose memory dropClass frees last.
    FERES_purgePath(0);
    FERES_purgePath(1);
    FERES_resetTreatments();
    purgeCachedData();
    delBigFiles();
    if (res.tempBlock) FERES_freeScreens();
    res.memUp = 0;
    dropClass(&res.tempClass, &res.tempBlock);
}

void FERES_initBE() { CALLLOG_add("FERES_initBE"); }

void FERES_purgeBE() {
    CALLLOG_add("FERES_purgeBE");
    SGRIM_flushTextureCache();
}

uint32_t FERES_getPermMemClass() { return res.permClass; }
int32_t FERES_isMemoryUp() { return res.memUp; }
uint32_t FERES_getTempMemClass() { return res.tempClass; }

void FERES_setPath(int32_t index, const char *path) {
    if (index < 0 || index >= FERES_PATHS) return;
    std::snprintf(res.paths[index], FERES_PATHMAX, "%s", path ? path : "");
}

const char *FERES_getPath(int32_t index) {
    return index >= 0 && index < FERES_PATHS ? res.paths[index] : "";
}

void FERES_getFullPath(int32_t index, char *out, const char *name) {
    if (!name) name = "";
    if (name[0] == '|')
        std::snprintf(out, FERES_PATHMAX * 2, "%s", name);
    else
        std::snprintf(out, FERES_PATHMAX * 2, "%s%s", FERES_getPath(index), name);
}

void *FERES_reservememadr(const char *tag, int32_t size, uint32_t flags) {
    if (size < 0) return nullptr;
    void *block = MEM_alloc(tag, size, FERES_memFlags(flags));
    if (block) std::memset(block, 0, static_cast<size_t>(size));
    return block;
}

int32_t FERES_purgememadr(void *block) {
    if (block && MEM_size(block) != 0) MEM_free(block);
    return 0;
}

void *FERES_loadFileadraPath(int32_t pathIndex, const char *name, uint32_t flags, int32_t, int32_t loader) {
    if (!name || loader < 0 || loader >= FERES_LOADERS) return nullptr;
    char full[FERES_PATHMAX * 2];
    FERES_getFullPath(pathIndex, full, name);
    flags = FERES_memFlags(flags);
    FILEINFO *f = getFileInfo(full);
    // A hit skips the loader. On a miss the loader runs and the cache may copy the fresh block;
    // the returned block belongs to the caller either way.
    if (void *copy = loadCachedData(f, flags)) return copy;
    if (!res.loaders[loader]) return nullptr;
    void *block = res.loaders[loader](full, flags);
    if (block) updateCachedData(f, block);
    return block;
}

void *FERES_loadFileAtadraPath(int32_t pathIndex, const char *name, void *destination, int32_t, int32_t loader) {
    if (!name || !destination || loader < 0 || loader >= FERES_LOADERS || !res.loadAt[loader]) return nullptr;
    char full[FERES_PATHMAX * 2];
    FERES_getFullPath(pathIndex, full, name);
    // Reads straight through the slot, past the file cache and its use counts. Only a result above
    // 0 counts as success.
    return res.loadAt[loader](full, destination, MEM_size(destination)) > 0 ? destination : nullptr;
}

int32_t FERES_fileExists(int32_t pathIndex, const char *name) {
    if (!name) return 0;
    char full[FERES_PATHMAX * 2];
    FERES_getFullPath(pathIndex, full, name);
    FILEINFO *f = getFileInfo(full);
    if (f && f->exists >= 0) return f->exists;
    // Without an exists function an unknown file counts as absent, and that answer is kept in the
    // record like a real one.
    const int32_t e = res.exists && res.exists(full) ? 1 : 0;
    if (f) f->exists = static_cast<int8_t>(e);
    return e;
}

int32_t FERES_fileSize(int32_t pathIndex, const char *name) {
    if (!name) return 0;
    char full[FERES_PATHMAX * 2];
    FERES_getFullPath(pathIndex, full, name);
    FILEINFO *f = getFileInfo(full);
    if (f && f->size >= 0) return f->size;
    const int32_t s = res.size ? res.size(full) : 0;
    if (f) f->size = s;
    return s;
}

int32_t FERES_fileSize_inBig(const char *name, const void *archive) {
    if (!name || !archive) return 0;
    uint32_t offset = 0, size = 0;
    if (!BIG_locateentryz(archive, name, 0, &offset, &size)) return 0;
    // The member must lie inside the loaded image before its header is read.
    const uint32_t whole = static_cast<uint32_t>(MEM_size(archive));
    // Compared by subtraction because offset + size could wrap in 32 bits. In an image of 1000
    // bytes, a member at 900 with 200 bytes fails, as 200 > 100. When the allocator reports 0
    // bytes for the image, nothing can be checked, so the member's header is left unread and its
    // stored size is returned.
    if (whole && (offset > whole || size > whole - offset)) return 0;
    if (whole && size >= 5) {
        const int32_t unpacked = unpacksizez(static_cast<const uint8_t *>(archive) + offset);
        if (unpacked > 0) return unpacked;
    }
    return static_cast<int32_t>(size);
}

const void *FERES_getPauseBigFile() { return res.pauseBig; }

// Resource files are game-heap blocks: one shorter than the tag is no archive.
int32_t FERES_isBigFile(const void *data) {
    return data && MEM_size(data) >= 4 && std::memcmp(data, "BIGF", 4) == 0;
}

void FERES_setLoadfunc(int32_t slot, FERESLOADFN function) {
    // A null function is accepted: loads through that slot then return null unless the cache holds
    // the file, and a later FERES_init puts the default back.
    if (slot >= 0 && slot < FERES_LOADERS) res.loaders[slot] = function;
}
void FERES_setLoadAtfunc(int32_t slot, FERESLOADATFN function) {
    if (slot >= 0 && slot < FERES_LOADERS) res.loadAt[slot] = function;
}
void FERES_setExistfunc(FERESEXISTFN function) { res.exists = function; }
void FERES_setSizefunc(FERESSIZEFN function) { res.size = function; }
void FERES_setMemTrackFunc(int32_t slot, FERESMEMTRACKFN function) {
    if (slot >= 0 && slot < 2) res.memTrack[slot] = function;
}
void FERES_memTrack(int32_t slot) {
    if (slot >= 0 && slot < 2 && res.memTrack[slot]) res.memTrack[slot]();
}

void FERES_setAudioFunc(int32_t slot, FERESAUDIOFN function) {
    CALLLOG_add("FERES_setAudioFunc(%d)", static_cast<int>(slot));
    if (slot >= 0 && slot < FERES_AUDIOSLOTS) res.audio[slot] = function;
}
void FERES_audioFunc(int32_t slot) {
    if (slot >= 0 && slot < FERES_AUDIOSLOTS && res.audio[slot]) res.audio[slot]();
}

void FERES_ASYNC_setRequestCallback(FERESASYNCREQUESTFN function) { res.request = function; }
void FERES_ASYNC_setCancelCallback(FERESASYNCCANCELFN function) { res.cancel = function; }

int32_t FERES_ASYNC_request(const char *name, int32_t a, int32_t b, int32_t c, int32_t d) {
    if (!res.request || !name) return 0;
    char full[FERES_PATHMAX * 2];
    FERES_getFullPath(0, full, name);
    return res.request(full, a, b, c, d);
}

int32_t FERES_ASYNC_cancel(int32_t request) { return res.cancel ? res.cancel(request) : -1; }

int32_t FERES_cacheUsed() { return res.cacheUsed; }
int32_t FERES_cacheCount() { return res.cachedCount; }

int32_t FERES_cacheHolds(const char *fullName, int32_t *uses) {
    // Searches without getFileInfo, so asking neither makes a record nor counts a use.
    for (int32_t i = 0; i < res.fileCount; ++i)
        if (strcasecmp(res.files[i].name, fullName) == 0) {
            if (uses) *uses = res.files[i].uses;
            return res.files[i].copy != nullptr;
        }
    if (uses) *uses = 0;
    return 0;
}
