#include "ps2/src/fe/ps2memcard.h"

#include <cstdio>
#include <cstring>

#include "cmn/src/lang/language.h"
#include "cmn/src/lang/vzstr.h"
#include "cmn/src/util/var.h"
#include "cmn/src/util/vartext.h"
#include "core/file.h"
#include "core/mem.h"
#include "core/refpack.h"
#include "core/thread.h"
#include "platform/mc/mc.h"
#include "platform/pad/pad.h"

SYSMEMCARDICON icon_list[SYSMEMCARD_ICONS + 1] = {
    {"icon.sys", nullptr, 0, 0},
    {"list.ico", nullptr, 0, 0},
    {nullptr, nullptr, 0, 0},
};

namespace {

enum { PATHBYTES = 128, NAMEBYTES = 64, LISTTRIES = 15, INFOTRIES = 3 };

const char iconFolder[] = "data/memicon";

struct State {
    int32_t initialised = 0;
    int32_t deviceChanged = 0;
    int32_t multitapOpened = 0;
    char directory[NAMEBYTES] = {};
};
State state;

// Waits for the pending call: its result, or sceMcSync's own value when it
// did not complete one.
int32_t memCardSync() {
    int32_t result = 0;
    for (;;) {
        int32_t r = sceMcSync(1, nullptr, &result);
        if (r == 1) return result;
        if (r != 0) return r;
        THREAD_yield(10);
    }
}

// A call that the library did not take has nothing to wait for.
int32_t finish(int32_t issued) { return issued < 0 ? issued : memCardSync(); }

// "%s/%s" of the folder and the name (the folder alone without a name);
// 0 when it does not fit.
int32_t makePathIn(char *out, const char *folder, const char *name) {
    int32_t n = name ? std::snprintf(out, PATHBYTES, "%s/%s", folder, name) : std::snprintf(out, PATHBYTES, "%s", folder);
    return n >= 0 && n < PATHBYTES ? 1 : 0;
}
int32_t makePath(char *out, const char *name) { return makePathIn(out, state.directory, name); }

// The folder a first save is built in before it takes the save folder's name.
int32_t buildFolder(char *out) {
    int32_t n = std::snprintf(out, NAMEBYTES + 2, "%s~", state.directory);
    return state.directory[0] && n >= 0 && n < NAMEBYTES + 2 ? 1 : 0;
}

int32_t kilobytes(int32_t bytes) {
    return bytes > 0 ? static_cast<int32_t>((static_cast<int64_t>(bytes) + 1023) / 1024) : 0;
}

int32_t iconCount() {
    int32_t n = 0;
    while (icon_list[n].name) n++;
    return n;
}

int32_t iconClusters() {
    int32_t sum = 0;
    for (const SYSMEMCARDICON *icon = icon_list; icon->name; icon++) sum += kilobytes(icon->size);
    return sum;
}

void clearTitle(uint8_t *image) {
    std::memset(image + SYSMEMCARD_BREAKOFFSET, 0, 2);
    std::memset(image + SYSMEMCARD_TITLEOFFSET, 0, SYSMEMCARD_TITLEBYTES);
}

// Writes the title into the icon description: the line break ("\n" in the
// text) is dropped and its byte offset stored at offset 6; the title field
// holds at most 32 Shift-JIS characters.
void setTitleName(uint8_t *image, int32_t stringId) {
    clearTitle(image);
    const uint16_t *text = LANGUAGE_getString(stringId);
    uint16_t copy[33] = {};
    int32_t n = 0;
    uint16_t breakOffset = 0;
    int32_t broken = 0;
    for (int32_t i = 0; text && text[i] && n < 32; i++) {
        if (text[i] == '\\' && text[i + 1] == 'n') {
            broken = 1;
            i++;
            continue;
        }
        copy[n++] = text[i];
        if (!broken) breakOffset = static_cast<uint16_t>(breakOffset + 2);
    }
    std::memcpy(image + SYSMEMCARD_BREAKOFFSET, &breakOffset, 2);
    uint16_t title[33] = {};
    VZSTR_unicode2sjis(copy, title, 32);
    std::memcpy(image + SYSMEMCARD_TITLEOFFSET, title, sizeof(title));
}

// The card check, up to three attempts.
int32_t memCardGetInfo(int32_t port, int32_t *freeOut) {
    int32_t result = 0;
    for (int32_t attempt = 0; attempt < INFOTRIES; attempt++) {
        int32_t type = 0, freeClusters = 0, format = 0;
        result = finish(sceMcGetInfo(port, 0, &type, &freeClusters, &format));
        if (result == -1 || result == -2) state.deviceChanged = 1;
        if (result >= 0 || result == -1 || result == -2) {
            if (type != MC_TYPE_CARD) return SYSMEMCARD_NOCARD;
            if (format == 0) return SYSMEMCARD_UNFORMATTED;
            if (freeOut) *freeOut = freeClusters;
            return SYSMEMCARD_OK;
        }
    }
    return result < -9 ? SYSMEMCARD_NOCARD : SYSMEMCARD_convertErrorCode(result);
}

// The listing of a path: the number of entries, 0 for none, or the
// library's negative result.
int32_t memCardGetDir(int32_t port, const char *path, MCDIRENTRY *entries, int32_t count) {
    int32_t result = 0;
    for (int32_t attempt = 0; attempt < LISTTRIES; attempt++) {
        std::memset(entries, 0, sizeof(MCDIRENTRY) * static_cast<size_t>(count));
        result = finish(sceMcGetDir(port, 0, path, 0, count, entries));
        if (result < 0) return result;
        // More entries than the table holds: the listing cannot be trusted.
        if (result > count) return MC_RESULT_DENIED;
        if (result == 0) return 0;
        if (entries[0].size != 0) return result;
    }
    return result;
}

int32_t checkFile(int32_t port, const char *name, int32_t size) {
    char path[PATHBYTES];
    if (!makePath(path, name)) return SYSMEMCARD_FAILED;
    MCDIRENTRY entry;
    int32_t n = memCardGetDir(port, path, &entry, 1);
    if (n < 0) return SYSMEMCARD_convertErrorCode(n);
    if (n == 0 || size < 0 || entry.size != static_cast<uint32_t>(size)) return SYSMEMCARD_BADFILE;
    return SYSMEMCARD_OK;
}

// Deletes the file, or the folder without a name; a missing one is no fault.
int32_t deleteIn(int32_t port, const char *folder, const char *name) {
    char path[PATHBYTES];
    if (!makePathIn(path, folder, name)) return SYSMEMCARD_FAILED;
    int32_t r = finish(sceMcDelete(port, 0, path));
    return r == 0 || r == MC_RESULT_NOENTRY ? SYSMEMCARD_OK : SYSMEMCARD_convertErrorCode(r);
}
int32_t deleteFile(int32_t port, const char *name) { return deleteIn(port, state.directory, name); }

int32_t writeRange(int32_t fd, const void *buffer, int32_t offset, int32_t bytes) {
    int32_t r = finish(sceMcSeek(fd, offset, MC_SEEK_SET));
    if (r != offset) return r < 0 ? SYSMEMCARD_convertErrorCode(r) : SYSMEMCARD_FAILED;
    r = finish(sceMcWrite(fd, buffer, bytes));
    if (r < 0) return SYSMEMCARD_convertErrorCode(r);
    return r == bytes ? SYSMEMCARD_OK : SYSMEMCARD_FAILED;
}

// Writes each range at its offset of an open file and closes it; the close
// runs whatever went before.  When a range fails, the ranges begun so far
// are written back with the file's previous bytes (reads still see them
// until the close), so that the close leaves the file as it was rather than
// half written.
int32_t writeRangesAndClose(int32_t port, const char *name, int32_t fd, const SYSMEMCARDRANGE *ranges,
                            int32_t count) {
    int32_t result = SYSMEMCARD_OK;
    int32_t failed = -1;
    for (int32_t i = 0; i < count && result == SYSMEMCARD_OK; i++) {
        result = writeRange(fd, ranges[i].buffer, ranges[i].offset, ranges[i].bytes);
        if (result != SYSMEMCARD_OK) failed = i;
    }
    for (int32_t i = 0; i <= failed && name; i++) {
        if (ranges[i].bytes == 0) continue;
        void *old = MEM_alloc("mcrestore", ranges[i].bytes, 0);
        if (!old) break;
        if (SYSMEMCARD_readFile(port, name, old, ranges[i].offset, 0, 0, ranges[i].bytes) == SYSMEMCARD_OK)
            (void)writeRange(fd, old, ranges[i].offset, ranges[i].bytes);
        MEM_free(old);
    }
    int32_t closed = SYSMEMCARD_convertErrorCode(finish(sceMcClose(fd)));
    return result == SYSMEMCARD_OK ? closed : result;
}

int32_t writeAndClose(int32_t fd, const void *buffer, int32_t offset, int32_t bytes) {
    SYSMEMCARDRANGE range = {buffer, offset, bytes};
    return writeRangesAndClose(0, nullptr, fd, &range, 1);
}

// Opens a file of the folder with create and write, writes the bytes at the offset.
int32_t createAndWrite(int32_t port, const char *folder, const char *name, const void *buffer, int32_t offset,
                       int32_t bytes) {
    char path[PATHBYTES];
    if (!makePathIn(path, folder, name)) return SYSMEMCARD_FAILED;
    int32_t fd = finish(sceMcOpen(port, 0, path, MC_OPEN_CREATE | MC_OPEN_WRITE));
    if (fd < 0) return SYSMEMCARD_convertErrorCode(fd);
    return writeAndClose(fd, buffer, offset, bytes);
}

// Makes the folder afresh and writes every icon into it.
int32_t createFolder(int32_t port, const char *folder) {
    // Whatever stops the folder's removal (other files in it) shows in what
    // follows: a folder that is still there is used as it is.
    (void)deleteIn(port, folder, nullptr);
    char path[PATHBYTES];
    if (!makePathIn(path, folder, nullptr)) return SYSMEMCARD_FAILED;
    int32_t r = finish(sceMcMkdir(port, 0, path));
    if (r != 0 && r != MC_RESULT_NOENTRY) return SYSMEMCARD_convertErrorCode(r);
    for (const SYSMEMCARDICON *icon = icon_list; icon->name; icon++) {
        if (!icon->packed) continue;  // not loaded: there is nothing to write
        void *block = MEM_alloc("loadicon", icon->size, 0);
        if (!block) return SYSMEMCARD_FAILED;
        int32_t unpacked = REF_unpack(icon->packed, MEM_size(icon->packed), block, icon->size);
        if (unpacked != icon->size) {
            MEM_free(block);
            return SYSMEMCARD_NOMEMORY;
        }
        r = deleteIn(port, folder, icon->name);
        if (r == SYSMEMCARD_OK) r = createAndWrite(port, folder, icon->name, block, 0, icon->size);
        MEM_free(block);
        if (r != SYSMEMCARD_OK) return r;
    }
    return SYSMEMCARD_OK;
}

// Makes the file of the folder at its full size: one zero byte at size - 1.
int32_t createFile(int32_t port, const char *folder, const char *name, int32_t size) {
    static const uint8_t zero = 0;
    if (size > 0) return createAndWrite(port, folder, name, &zero, size - 1, 1);
    char path[PATHBYTES];
    if (!makePathIn(path, folder, name)) return SYSMEMCARD_FAILED;
    int32_t fd = finish(sceMcOpen(port, 0, path, MC_OPEN_CREATE | MC_OPEN_WRITE));
    if (fd < 0) return SYSMEMCARD_convertErrorCode(fd);
    return SYSMEMCARD_convertErrorCode(finish(sceMcClose(fd)));
}

// Removes what an interrupted first save left in its build folder.
void clearBuildFolder(int32_t port, const char *folder, const char *name) {
    for (const SYSMEMCARDICON *icon = icon_list; icon->name; icon++) (void)deleteIn(port, folder, icon->name);
    (void)deleteIn(port, folder, name);
    (void)deleteIn(port, folder, nullptr);
}

// The first save of a file into a card without the save folder: the folder,
// its icons and the file are built under another folder name and renamed
// into place once whole, so that a save cut off part-way leaves no save
// folder (read as no save) rather than a folder of icons or of a zero file.
// *inPlace is set when the save folder is there after all (it is then
// completed in place, as a folder of other files must be).
int32_t firstSave(int32_t port, const char *name, const SYSMEMCARDRANGE *ranges, int32_t count, int32_t createSize,
                  bool *inPlace) {
    char folder[NAMEBYTES + 2];
    char path[PATHBYTES];
    *inPlace = true;
    if (!buildFolder(folder) || !makePath(path, nullptr)) return SYSMEMCARD_OK;
    // An empty save folder goes; one holding files is completed in place.
    (void)deleteFile(port, nullptr);
    MCDIRENTRY entry;
    const int32_t n = memCardGetDir(port, path, &entry, 1);
    if (n < 0) return SYSMEMCARD_convertErrorCode(n);
    if (n > 0) return SYSMEMCARD_OK;
    *inPlace = false;
    clearBuildFolder(port, folder, name);
    int32_t r = createFolder(port, folder);
    if (r == SYSMEMCARD_OK) r = createFile(port, folder, name, createSize);
    if (r != SYSMEMCARD_OK) return r;
    char file[PATHBYTES];
    if (!makePathIn(file, folder, name)) return SYSMEMCARD_FAILED;
    const int32_t fd = finish(sceMcOpen(port, 0, file, MC_OPEN_WRITE));
    if (fd < 0) return SYSMEMCARD_convertErrorCode(fd);
    r = writeRangesAndClose(port, nullptr, fd, ranges, count);
    if (r != SYSMEMCARD_OK) return r;
    char built[PATHBYTES];
    if (!makePathIn(built, folder, nullptr)) return SYSMEMCARD_FAILED;
    const char *slash = std::strrchr(state.directory, '/');
    return SYSMEMCARD_convertErrorCode(finish(sceMcRename(port, 0, built, slash ? slash + 1 : state.directory)));
}

}  // namespace

int32_t SYSMEMCARD_convertErrorCode(int32_t result) {
    if (result >= 0) return SYSMEMCARD_OK;
    switch (result) {
    case -1:
    case -8: return SYSMEMCARD_CHANGED;
    case -2: return SYSMEMCARD_UNFORMATTED;
    case -3: return SYSMEMCARD_FULL;
    case -4: return SYSMEMCARD_NOENTRY;
    default: return SYSMEMCARD_FAILED;
    }
}

uint32_t SYSMEMCARD_iconCrc(const void *image, int32_t size) {
    if (!image || size <= 7) return MEM_crc16(image, 0, SYSMEMCARD_CRCSEED);
    if (size != SYSMEMCARD_ICONSYSSIZE)
        return MEM_crc16(static_cast<const uint8_t *>(image) + 7, size - 7, SYSMEMCARD_CRCSEED);
    uint8_t copy[SYSMEMCARD_ICONSYSSIZE];
    std::memcpy(copy, image, sizeof(copy));
    clearTitle(copy);
    return MEM_crc16(copy + 7, size - 7, SYSMEMCARD_CRCSEED);
}

void SYSMEMCARD_enter() {
    for (SYSMEMCARDICON *icon = icon_list; icon->name; icon++) {
        char path[PATHBYTES];
        std::snprintf(path, sizeof(path), "%s/%s", iconFolder, icon->name);
        MEM_free(icon->packed);
        icon->packed = nullptr;
        icon->size = 0;
        icon->crc = 0;
        int32_t size = 0;
        uint8_t *image = static_cast<uint8_t *>(FILE_loadsizez(path, &size, 256));
        if (!image) continue;
        if (size <= 0) {
            MEM_free(image);
            continue;
        }
        icon->crc = SYSMEMCARD_iconCrc(image, size);
        if (size == SYSMEMCARD_ICONSYSSIZE) setTitleName(image, SYSMEMCARD_TITLESTRING);
        int32_t packedBytes = refpack(image, size, nullptr, 0);
        void *packed = packedBytes > 0 ? MEM_alloc("ps2icon", packedBytes, 0) : nullptr;
        if (packed && refpack(image, size, packed, 1) == packedBytes) {
            icon->packed = packed;
            icon->size = size;
        } else {
            MEM_free(packed);
            icon->crc = 0;
        }
        MEM_free(image);
    }
}

void SYSMEMCARD_leave() {
    for (SYSMEMCARDICON *icon = icon_list; icon->name; icon++) {
        MEM_free(icon->packed);
        icon->packed = nullptr;
        icon->size = 0;
        icon->crc = 0;
    }
}

int32_t SYSMEMCARD_open() {
    if (!state.initialised) {
        const char *name = VARTEXT_get("MEMCARD_NAME", VARTEXT_TEXT, nullptr);
        std::snprintf(state.directory, sizeof(state.directory), "%s", name ? name : "");
        state.initialised = 1;
    }
    return SYSMEMCARD_OK;
}

int32_t SYSMEMCARD_close() { return SYSMEMCARD_OK; }

void SYSMEMCARD_tick() {}

const char *SYSMEMCARD_getFileName() { return VARTEXT_get("MEMCARD_NAME", VARTEXT_TEXT, nullptr); }

int32_t SYSMEMCARD_getStatus(int32_t port) {
    int32_t r = memCardGetInfo(port, nullptr);
    if (r == SYSMEMCARD_OK && state.deviceChanged) r = SYSMEMCARD_CHANGED;
    state.deviceChanged = 0;
    return r;
}

int32_t SYSMEMCARD_checkDevice(int32_t port, const char *dataFile, int32_t dataSize) {
    int32_t r = memCardGetInfo(port, nullptr);
    if (r != SYSMEMCARD_OK) return r;
    char path[PATHBYTES];
    if (!makePath(path, nullptr)) return SYSMEMCARD_FAILED;
    MCDIRENTRY entry;
    int32_t n = memCardGetDir(port, path, &entry, 1);
    if (n < 0) return SYSMEMCARD_convertErrorCode(n);
    if (n == 0) return SYSMEMCARD_NOENTRY;
    for (const SYSMEMCARDICON *icon = icon_list; icon->name; icon++) {
        if (!icon->packed) continue;  // not loaded: nothing to compare with
        r = checkFile(port, icon->name, icon->size);
        if (r != SYSMEMCARD_OK) return r;
        uint8_t *block = static_cast<uint8_t *>(MEM_alloc("checkicon", icon->size, 0));
        if (!block) return SYSMEMCARD_NOMEMORY;
        r = SYSMEMCARD_readFile(port, icon->name, block, 0, 0, 0, icon->size);
        if (r == SYSMEMCARD_OK && SYSMEMCARD_iconCrc(block, icon->size) != icon->crc) r = SYSMEMCARD_BADFILE;
        MEM_free(block);
        if (r != SYSMEMCARD_OK) return r;
    }
    return checkFile(port, dataFile, dataSize);
}

int32_t SYSMEMCARD_checkForMultitap(int32_t port, int32_t *out) {
    if (!state.multitapOpened) {
        if (sceMtapPortOpen(port) != 1) return SYSMEMCARD_FAILED;
        state.multitapOpened = 1;
    }
    if (out) *out = sceMtapGetConnection(port) == 1 ? 1 : 0;
    return SYSMEMCARD_OK;
}

int32_t SYSMEMCARD_checkFreeSpace(int32_t port, int32_t dataBytes, int32_t *out) {
    if (out) *out = 0;
    int32_t freeClusters = 0;
    int32_t r = memCardGetInfo(port, &freeClusters);
    if (r != SYSMEMCARD_OK) return r;
    int32_t need = 0;
    SYSMEMCARD_getSaveDataSize(port, dataBytes, &need);
    if (out) *out = freeClusters >= need ? 1 : 0;
    return SYSMEMCARD_OK;
}

int32_t SYSMEMCARD_getSaveDataSize(int32_t, int32_t dataBytes, int32_t *out) {
    if (out) *out = iconClusters() + kilobytes(dataBytes) + (iconCount() + 2) / 2 + 2;
    return SYSMEMCARD_OK;
}

int32_t SYSMEMCARD_headerSize() { return (iconClusters() + 2 + (iconCount() + 1) / 2) * 1024; }

int32_t SYSMEMCARD_getFreeSpace(int32_t, int32_t *out) {
    if (out) *out = 0;
    return SYSMEMCARD_OK;
}

int32_t SYSMEMCARD_readFile(int32_t port, const char *name, void *buffer, int32_t offset, int32_t, int32_t,
                            int32_t bytes) {
    if (offset < 0 || bytes < 0 || (bytes > 0 && !buffer)) return SYSMEMCARD_FAILED;
    char path[PATHBYTES];
    if (!makePath(path, name)) return SYSMEMCARD_FAILED;
    int32_t fd = finish(sceMcOpen(port, 0, path, MC_OPEN_READ));
    if (fd < 0) return SYSMEMCARD_convertErrorCode(fd);
    int32_t result = SYSMEMCARD_OK;
    int32_t r = finish(sceMcSeek(fd, offset, MC_SEEK_SET));
    if (r != offset) {
        // The read is skipped, and the failure is what the caller learns.
        result = r < 0 ? SYSMEMCARD_convertErrorCode(r) : SYSMEMCARD_FAILED;
    } else {
        r = finish(sceMcRead(fd, buffer, bytes));
        if (r < 0) result = SYSMEMCARD_convertErrorCode(r);
        else if (r != bytes) result = SYSMEMCARD_FAILED;
    }
    int32_t closed = SYSMEMCARD_convertErrorCode(finish(sceMcClose(fd)));
    return result == SYSMEMCARD_OK ? closed : result;
}

int32_t SYSMEMCARD_writeFile(int32_t port, const char *name, const void *buffer, int32_t offset, int32_t,
                             int32_t bytes, int32_t createSize) {
    SYSMEMCARDRANGE range = {buffer, offset, bytes};
    return SYSMEMCARD_writeRanges(port, name, &range, 1, createSize);
}

int32_t SYSMEMCARD_writeRanges(int32_t port, const char *name, const SYSMEMCARDRANGE *ranges, int32_t count,
                               int32_t createSize) {
    if (count < 0 || (count > 0 && !ranges)) return SYSMEMCARD_FAILED;
    for (int32_t i = 0; i < count; i++) {
        const SYSMEMCARDRANGE &r = ranges[i];
        if (r.offset < 0 || r.bytes < 0 || (r.bytes > 0 && !r.buffer)) return SYSMEMCARD_FAILED;
    }
    char path[PATHBYTES];
    if (!makePath(path, name)) return SYSMEMCARD_FAILED;
    int32_t fd = finish(sceMcOpen(port, 0, path, MC_OPEN_WRITE));
    if (fd == MC_RESULT_NOENTRY) {
        bool inPlace = false;
        int32_t r = firstSave(port, name, ranges, count, createSize, &inPlace);
        if (!inPlace || r != SYSMEMCARD_OK) return r;
        r = createFolder(port, state.directory);
        if (r != SYSMEMCARD_OK) return r;
        r = createFile(port, state.directory, name, createSize);
        if (r != SYSMEMCARD_OK) return r;
        fd = finish(sceMcOpen(port, 0, path, MC_OPEN_WRITE));
    }
    if (fd < 0) return SYSMEMCARD_convertErrorCode(fd);
    return writeRangesAndClose(port, name, fd, ranges, count);
}

int32_t SYSMEMCARD_deleteFile(int32_t port, const char *name) {
    int32_t r = memCardGetInfo(port, nullptr);
    if (r != SYSMEMCARD_OK) return r;
    if (!name) return SYSMEMCARD_FAILED;
    return deleteFile(port, name);
}

int32_t SYSMEMCARD_deleteAll(int32_t port) {
    int32_t r = memCardGetInfo(port, nullptr);
    if (r != SYSMEMCARD_OK) return r;
    for (const SYSMEMCARDICON *icon = icon_list; icon->name; icon++) {
        r = deleteFile(port, icon->name);
        if (r != SYSMEMCARD_OK) return r;
    }
    r = deleteFile(port, state.directory);
    if (r != SYSMEMCARD_OK) return r;
    return deleteFile(port, nullptr);
}

int32_t SYSMEMCARD_fileExists(int32_t port, const char *name) {
    if (memCardGetInfo(port, nullptr) != SYSMEMCARD_OK) return 0;
    char path[PATHBYTES];
    if (!makePath(path, name)) return 0;
    MCDIRENTRY entry;
    return memCardGetDir(port, path, &entry, 1) > 0 ? 1 : 0;
}

int32_t SYSMEMCARD_format(int32_t port) {
    int32_t r = memCardGetInfo(port, nullptr);
    if (r != SYSMEMCARD_OK && r != SYSMEMCARD_UNFORMATTED) return r;
    return SYSMEMCARD_convertErrorCode(finish(sceMcFormat(port, 0)));
}

void SYSMEMCARD_resetState() { state = State{}; }
