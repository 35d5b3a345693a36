// Stage file groups and the lookup of files in them.
#include "ps2/src/fs/fs.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "cmn/src/wv/wvworld.h"
#include "core/big.h"
#include "core/cdvd.h"
#include "core/file.h"
#include "core/inplace.h"
#include "core/kova.h"
#include "core/mem.h"
#include "core/print.h"
#include "core/refpack.h"
#include "ps2/src/sys/sysio.h"

// Loads whole archives into a table of groups and slots, and answers file requests from those
// images before turning to the file system. FS_loadGroup chooses the archive names, loadAligned
// checks and places each image, and findMember searches the table on behalf of the lookup
// functions. Packed members are unpacked either into a block the caller owns or into a shared list
// that FS_purgeDecompressionBuffers empties. FS_init clears the whole table, so it has to come
// before the first FS_loadGroup. The VMFILE loads sit on top and try a bare name before the full
// one.
FSSTATE fs;
int32_t fsGoodToGo = 0;

namespace {

constexpr const char *REMINDER = "data/bedata/reminder.big";

#define SAY(...) PRINT_string(PRINT_ALERT, __VA_ARGS__)

// The alignment must be a power of two, since the mask is built from alignment - 1; 0 leaves the
// address as it is. With 128, 0x1010 becomes 0x1080.
uintptr_t alignUp(uintptr_t a, uint32_t alignment) {
    return alignment ? (a + alignment - 1) & ~static_cast<uintptr_t>(alignment - 1) : a;
}

// A block that can be unpacked: a refpack header (0x10 or 0x90, optionally
// with the compressed-size bit, then 0xFB).
bool isRefpack(const void *data, int32_t size) {
    const uint8_t *p = static_cast<const uint8_t *>(data);
    // The size test comes first, so a member shorter than two bytes is not read. The mask drops
    // bits 0 and 7, which lets 0x10, 0x11, 0x90 and 0x91 through.
    return size >= 2 && (p[0] & 0x7E) == 0x10 && p[1] == 0xFB;
}

// Loads one archive of a group into the slot: the block is aligned, and a
// packed archive is read into the block's tail and unpacked in place.
int32_t loadAligned(const char *name, int32_t group, int32_t slot, uint32_t alignment, uint32_t flags) {
    int32_t stored = FILE_size(name);
    if (stored <= 0) return 0;
    int32_t unpacked = FILE_unpacksizez(name);
    // Keeps the later sums within 32 bits: the slack, the 64 bytes and the alignment are all added
    // to a size that has passed this limit.
    int32_t limit = 0x7FFFFFFF - FS_PACKSLACK - 64 - static_cast<int32_t>(alignment);
    if (unpacked > limit || stored > limit) {
        SAY("WARNING! %s is too large\n", name);
        return 0;
    }
    // A packed archive is read into the block's tail: the block holds the
    // unpacked image with its slack, and the whole file.
    int32_t size = unpacked > 0 ? std::max(unpacked + FS_PACKSLACK, stored) : stored;
    // Aligning the image can cost up to alignment - 1 bytes and aligning the tail up to 63 more;
    // the extra room covers both.
    uint8_t *block = static_cast<uint8_t *>(MEM_alloc(name, size + 64 + static_cast<int32_t>(alignment), flags));
    if (!block) KOVA_abortmessage("Out of memory : allocating '%s' [%s %d]\n", name, __FILE__, 59);
    uint8_t *image = reinterpret_cast<uint8_t *>(alignUp(reinterpret_cast<uintptr_t>(block), alignment));

    int32_t imagesize = stored;
    if (unpacked <= 0) {
        if (FILE_loadat(name, image, stored) != stored) {
            MEM_free(block);
            return 0;
        }
    } else {
        // For an image aligned to 64 with 40000 stored and 100000 unpacked bytes, size is 101024,
        // the file would start at 61024 and is rounded up to 61056. It then ends at 101056, inside
        // the extra 64 bytes.
        uint8_t *tail = reinterpret_cast<uint8_t *>(alignUp(reinterpret_cast<uintptr_t>(image + size - stored), 64));
        if (FILE_loadat(name, tail, stored) != stored || !isRefpack(tail, stored)) {
            MEM_free(block);
            SAY("WARNING! %s cannot be unpacked\n", name);
            return 0;
        }
        // The slack above the unpacked size keeps the output behind the
        // unread input for ordinary streams; a stream that would catch up
        // with its input is unpacked from a copy instead.
        const uint8_t *source = tail;
        void *copy = nullptr;
        if (!INPLACE_safe(tail, stored, static_cast<int32_t>(tail - image))) {
            // Flipping MEMF_TOP requests this short-lived copy with the opposite placement flag
            // from the block that stays.
            copy = MEM_alloc(name, stored, flags ^ MEMF_TOP);
            if (!copy) KOVA_abortmessage("Out of memory : allocating '%s' [%s %d]\n", name, __FILE__, 59);
            MEM_copy(copy, tail, stored);
            source = static_cast<const uint8_t *>(copy);
        }
        int32_t got = REF_unpack(source, stored, image, unpacked);
        // The copy is null when the data was unpacked in place.
        MEM_free(copy);
        if (got != unpacked) {
            MEM_free(block);
            SAY("WARNING! %s cannot be unpacked\n", name);
            return 0;
        }
        imagesize = unpacked;
    }
    // Only a sound directory is searched later: a damaged group is not
    // loaded, so its files are read from the disc (where they exist).
    if (imagesize < 16 || BIG_typeofheader(image) == 0) {
        MEM_free(block);
        SAY("WARNING! %s is not an archive\n", name);
        return 0;
    }
    char fault[320];
    if (!BIG_checkimage(image, imagesize, fault, sizeof fault)) {
        MEM_free(block);
        SAY("WARNING! %s is damaged (%s): not loaded\n", name, fault);
        return 0;
    }
    // The slot is filled after every check has passed, and from here it owns the block. A failed
    // load leaves the table untouched.
    fs.groups[group][slot] = FSSLOT{image, block, imagesize};
    return 1;
}

int32_t loadIfThere(const char *name, int32_t group, int32_t slot, uint32_t alignment, uint32_t flags) {
    return FILE_exists(name) ? loadAligned(name, group, slot, alignment, flags) : 0;
}

// Any value other than 0 or 1 gives no letter, here and in timeLetter, so the file name simply
// becomes shorter.
const char *weatherLetter() { return gWVWorld.nWeather == 0 ? "c" : gWVWorld.nWeather == 1 ? "r" : ""; }
const char *timeLetter() { return gWVWorld.bNight == 0 ? "d" : gWVWorld.bNight == 1 ? "n" : ""; }

int32_t loadStadium() {
    char name[96];
    const int stadium = static_cast<int>(gWVWorld.stadium.nWhichStadium);
    int32_t next = 1;
    int32_t result;
    // Stadium 7 with weather 0 at night gives "data/bedata/al07cn_p.big".
    std::snprintf(name, sizeof name, "data/bedata/al%02d%s%s_p.big", stadium,
                  weatherLetter(), timeLetter());
    if (FILE_exists(name)) {
        result = loadAligned(name, 2, 0, 128, 0);
    } else {
        loadAligned("data/bedata/s3ds.big", 2, 0, 128, 0);
        std::snprintf(name, sizeof name, "data/bedata/st%02d%s%s_3.big", stadium,
                      weatherLetter(), timeLetter());
        result = loadAligned(name, 2, 1, 128, 0);
        // Two archives were placed in slots 0 and 1, so the crowd archive moves to slot 2; after a
        // combined archive it takes slot 1.
        next = 2;
    }
    std::snprintf(name, sizeof name, "data/bedata/cr%02d%s%s%01d.big", stadium,
                  weatherLetter(), timeLetter(), static_cast<int>(gWVWorld.crowd.nMood));
    result = loadAligned(name, 2, next, 128, 0);
    return result;
}

// The member of a loaded archive: its data and size, or null.
const uint8_t *findMember(const char *name, int32_t *size) {
    // The first match wins, so a name held in both group 1 and group 2 is answered from group 1.
    for (int32_t g = 0; g < FS_GROUPS; g++) {
        // The scan of a group ends at its first empty slot, which is why archives are numbered
        // from slot 0 upwards.
        for (int32_t s = 0; s < FS_SLOTS && fs.groups[g][s].image; s++) {
            const FSSLOT &slot = fs.groups[g][s];
            uint32_t offset = 0, bytes = 0;
            if (!BIG_locateentryz(slot.image, name, 0, &offset, &bytes)) continue;
            uint32_t total = static_cast<uint32_t>(slot.size);
            // Subtracting instead of adding avoids a wrapped sum. With total 1000, offset 900 and
            // bytes 200, 200 exceeds the remaining 100 and the search moves on to the next
            // archive.
            if (offset > total || bytes > total - offset) {
                SAY("WARNING! %s lies outside its archive\n", name);
                continue;
            }
            *size = static_cast<int32_t>(bytes);
            // The result points into the archive image, so it lasts until that group is purged.
            return static_cast<const uint8_t *>(slot.image) + offset;
        }
    }
    return nullptr;
}

}  // namespace

void FS_init() {
    fs = FSSTATE{};
    if (FILE_exists(REMINDER)) {
        FILESYS_addbigsync(REMINDER, 256, 0, &fs.reminder);
    } else {
        SAY("WARNING! %s not found, load times will suffer!\n", REMINDER);
    }
    // Set whether or not the reminder archive was mounted; its absence costs speed, not function.
    fsGoodToGo = 1;
}

void FS_purge() {
    for (int32_t g = 0; g < FS_GROUPS; g++) FS_purgeGroup(g);
    if (fs.reminder) FILESYS_delbigsync(fs.reminder, 0);
    // Cleared so that a second purge does not unmount the same handle again.
    fs.reminder = nullptr;
    fsGoodToGo = 0;
}

int32_t FS_loadGroup(int32_t group) {
    switch (group) {
    case 0:
        if (!FILE_exists("data/bedata/ldstage1.big")) return 0;
        SAY("Loaindg ldstage1.big*************************************\n");
        return loadAligned("data/bedata/ldstage1.big", 0, 0, 0, MEMF_TOP);
    case 1:
        return loadIfThere("data/bedata/miscdata.big", 1, 0, 0, MEMF_TOP);
    case 2:
        return loadStadium();
    case 4:
        // The results of the first two loads are dropped; the caller learns about the last one.
        loadAligned("data/bedata/kit_bit.big", 4, 0, 0, 0);
        loadAligned("data/bedata/heads.big", 4, 1, 0, 0);
        return loadAligned("data/bedata/s3dsfe.big", 4, 2, 128, 0);
    case 5:
        return loadIfThere("data/cmn/be/ai.big", 5, 0, 64, MEMF_TOP);
    case 6:
        FILE_exists("data/cmn/al2d_eng.big");  // asked about, never loaded
        return 0;
    default:
        return 0;
    }
}

void FS_purgeGroup(int32_t group) {
    SAY("***************************************************************************\n\nPURGING  (%d)\n\n",
        static_cast<int>(group));
    // The range test guards the table index. A group outside the range frees no archive but still
    // empties the decompression buffers below.
    if (group >= 0 && group < FS_GROUPS && fs.groups[group][0].image) {
        for (int32_t s = 0; s < FS_SLOTS && fs.groups[group][s].image; s++) {
            // Frees the block, not the image, because alignment may have put the image some way
            // inside it.
            MEM_free(fs.groups[group][s].block);
            fs.groups[group][s] = FSSLOT{};
        }
    }
    FS_purgeDecompressionBuffers();
}

void FS_purgeDecompressionBuffers() {
    while (fs.decompcount > 0) {
        // The count is one past the last used entry, so it is lowered before it serves as an
        // index. Blocks go in reverse order and the count ends at 0.
        fs.decompcount--;
        MEM_free(fs.decomp[fs.decompcount]);
        fs.decomp[fs.decompcount] = nullptr;
    }
}

int32_t FS_fileExistsS(const char *name, int32_t *size) {
    int32_t bytes = 0;
    if (findMember(name, &bytes)) {
        // For a packed member this is the stored size, while FS_getFileAndSize reports the
        // unpacked one.
        if (size) *size = bytes;
        return 1;
    }
    if (gDiscOpts.usedisc < 1) {
        int32_t found = FILE_exists(name);
        if (found && size) *size = FILE_size(name);
        return found;
    }
    int32_t found = FILESYS_bypassqueuefileinfo(name, 1, &bytes);
    if (found && size) *size = bytes;
    return found;
}

void *FS_getFileAndSize(const char *name, uint32_t flags, int32_t, int32_t copy, int32_t *size) {
    int32_t bytes = 0;
    if (const uint8_t *data = findMember(name, &bytes)) {
        if (isRefpack(data, bytes)) {
            int32_t unpacked = REF_unpacksize(data, bytes);
            if (unpacked <= 0) return nullptr;
            // Tested before allocating, so a full list leaves nothing to undo. A caller asking for
            // a copy needs no slot.
            if (!copy && fs.decompcount >= FS_DECOMPSLOTS) {
                SAY("WARNING! No decompression slot for %s\n", name);
                return nullptr;
            }
            void *block = MEM_alloc(name, unpacked, flags);
            if (!block) return nullptr;
            if (REF_unpack(data, bytes, block, unpacked) != unpacked) {
                MEM_free(block);
                SAY("WARNING! %s cannot be unpacked\n", name);
                return nullptr;
            }
            // Without copy the block is the decompression buffers' until
            // they are purged; with it, it is handed over.
            if (!copy) fs.decomp[fs.decompcount++] = block;
            if (size) *size = unpacked;
            return block;
        }
        // Written before the copy is allocated, so success is judged by the returned pointer and
        // not by the size.
        if (size) *size = bytes;
        // The caller gets the archive's own bytes: they must not be freed, and writing to them
        // would change the loaded image.
        if (!copy) return const_cast<uint8_t *>(data);
        void *block = MEM_alloc(name, bytes, flags);
        if (block) MEM_copy(block, data, bytes);
        return block;
    }
    // This block is not entered in fs.decomp, so purging the buffers leaves it alone and the
    // caller has to free it, whatever copy says.
    void *block = FILE_loadpackz(name, flags);
    if (!block) return nullptr;
    SAY("WARNING! Loading %s from disk (cost us a seek)\n", name);
    if (size) *size = MEM_size(block);
    return block;
}

// Returns a pointer into the given name, not a new string. "data\beart\load1.ssh" gives
// "load1.ssh", and a name ending in a separator gives an empty string.
const char *FS_removePath(const char *name) {
    const char *bare = name;
    for (const char *p = name; *p; p++)
        if (*p == '\\' || *p == '/') bare = p + 1;
    return bare;
}

void *VMFILE_loadSize(const char *name, uint32_t flags, int32_t *size) {
    // The bare name is tried in the archives and then in the file system before the full name gets
    // its turn. Passing copy as 1 makes the result a block that VMFILE_unload can free.
    if (void *data = FS_getFileAndSize(FS_removePath(name), flags, 0, 1, size)) return data;
    if (void *data = FS_getFileAndSize(name, flags, 1, 1, size)) return data;
    SAY("Could not find %s\n", name);
    return nullptr;
}

void *VMFILE_load(const char *name, uint32_t flags) {
    int32_t size = 0;
    return VMFILE_loadSize(name, flags, &size);
}

int32_t VMFILE_exists(const char *name) {
    return FS_fileExistsS(FS_removePath(name), nullptr) || FS_fileExistsS(name, nullptr);
}

void VMFILE_unload(void *image) {
    MEM_free(image);
    // This also ends the life of unpacked members obtained from FS_getFileAndSize without copy,
    // even ones unrelated to this image.
    FS_purgeDecompressionBuffers();
}

int32_t VMFILE_size(const char *name) { return SYSIO_fileSize(name); }

HANDLE_def *VMFILE_addBig(const char *name, uint32_t flags) {
    // Starts as null, so the caller receives null if the mount does not fill it in.
    HANDLE_def *handle = nullptr;
    FILESYS_addbigsync(name, flags, FILESYS_SYNCPRIORITY, &handle);
    return handle;
}

void VMFILE_delBig(HANDLE_def *handle) { FILESYS_delbigsync(handle, FILESYS_SYNCPRIORITY); }
