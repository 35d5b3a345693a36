// The virtual file directory; see vfs.h.
#include "lib/vfs/vfs.h"

#include <cstdio>
#include <cstring>

#include "core/big.h"
#include "core/calllog.h"
#include "core/file.h"
#include "core/filesys.h"
#include "core/inplace.h"
#include "core/mem.h"
#include "core/refpack.h"
#include "core/synctask.h"
#include "lib/sgr/sgrd.h"

namespace {

// The directory's whole state, zeroed by VFS_purge. The values in names point into records and
// archives points into image, so neither may be used once that block is freed. A record's index in
// records is also its index in recordNames.
struct VFSSTATE {
    VFSMETADATA *records;
    VFSHASHTABLE *names;
    int32_t capacity;
    int32_t initialised;
    uint8_t *image;  // the directory file
    int32_t imageSize;
    VFSARCHIVE *archives;
    int32_t archiveCount;
};
VFSSTATE vfs;

// Prefixes in the order findOnDisk tries them. They lie outside VFSSTATE, so paths set with
// VFS_setDataPath survive VFS_purge and a new VFS_init.
char dataPaths[3][VFS_PATHBYTES] = {"data\\", "data\\", ""};

// The name each record was registered under, kept beside the table (which
// holds hashes only) so that two names of one hash can be told apart and
// warned about.
char recordNames[VFS_FILES][VFS_NAMEBYTES];

// Reads byte by byte, low byte first, so p needs no alignment: bytes 10 01 00 00 (hex) give 0x110,
// or 272.
uint32_t word(const uint8_t *p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// 1 when the NUL-terminated string at offset lies inside the image.
bool stringInside(int32_t offset, int32_t size, const uint8_t *image) {
    // An offset word of 0x80000000 or more arrives here as a negative number, so the first test
    // refuses it along with 0.
    if (offset <= 0 || offset >= size) return false;
    return std::memchr(image + offset, 0, static_cast<size_t>(size - offset)) != nullptr;
}

// Checks the directory image and turns its offsets into addresses in place.
bool fixDirectory(uint8_t *image, int32_t size) {
    if (size < VFS_HEADERBYTES) return false;
    const uint32_t other = word(image + 4), table = word(image + 8), count = word(image + 12);
    if (other > static_cast<uint32_t>(size)) return false;
    // A directory of no archives is its header alone: more bytes behind a
    // count of 0 mean the header was lost.
    if (count == 0 && size > VFS_HEADERBYTES) return false;
    // The count is tested by division because count * VFS_ENTRYBYTES could wrap. In an image of
    // 148 bytes with the table at 16, (148 - 16) / 44 = 3 entries fit and a count of 4 is refused.
    // Testing table against size first keeps the subtraction from wrapping.
    if (count > 0 && (table == 0 || table % 4 != 0 || table > static_cast<uint32_t>(size) ||
                      count > (static_cast<uint32_t>(size) - table) / VFS_ENTRYBYTES))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t name = word(image + table + i * VFS_ENTRYBYTES);
        if (!stringInside(static_cast<int32_t>(name), size, image)) return false;
    }
    // Everything checked: now patch.
    const uintptr_t base = reinterpret_cast<uintptr_t>(image);
    auto put = [](uint8_t *at, uintptr_t value) {
        const auto v = static_cast<uint32_t>(value);
        std::memcpy(at, &v, 4);
    };
    if (other) put(image + 4, base + other);
    if (table) put(image + 8, base + table);
    vfs.archives = count ? reinterpret_cast<VFSARCHIVE *>(image + table) : nullptr;
    vfs.archiveCount = static_cast<int32_t>(count);
    // Each name offset is overwritten with its address, so an image can pass through here only
    // once; a second pass would add the base again.
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t *entry = image + table + i * VFS_ENTRYBYTES;
        put(entry, base + word(entry));
        // Whatever the file holds in the run-time words is discarded. A leftover load count above
        // 0 would make VFS_loadDirectory count a load without reading the archive.
        std::memset(entry + 20, 0, 4);  // load count
        std::memset(entry + 36, 0, 4);  // image or handle
    }
    return true;
}

// The path a disc file is found at, in out; false when it is nowhere.
bool findOnDisk(const char *name, char *out, size_t bytes) {
    for (const char *prefix : dataPaths) {
        // snprintf returns the length it wanted to write, so a path that would be cut short is
        // skipped instead of being looked up under a wrong name.
        if (std::snprintf(out, bytes, "%s%s", prefix, name) >= static_cast<int>(bytes)) continue;
        if (FILE_exists(out)) return true;
    }
    // The bare name is the last resort. It makes a difference once VFS_setDataPath has replaced
    // the empty third prefix.
    if (std::strlen(name) < bytes && FILE_exists(name)) {
        std::snprintf(out, bytes, "%s", name);
        return true;
    }
    return false;
}

int32_t recordIndex(const VFSMETADATA *r) { return static_cast<int32_t>(r - vfs.records); }

// Registers data under name in the first free record and returns that record, with no references
// counted yet. The bytes are not copied, and on null they still belong to the caller, which is why
// VFS_get frees them then.
VFSMETADATA *addFileAndMetaData(const char *name, void *data, int32_t member, int32_t size) {
    if (!vfs.records || !vfs.names) return nullptr;
    VFSMETADATA *r = nullptr;
    for (int32_t i = 0; i < vfs.capacity; ++i)
        if (!vfs.records[i].inUse) {
            r = &vfs.records[i];
            break;
        }
    if (!r) {
        SGRD_console("warning: VFS: all %d file records in use, %s refused\n", vfs.capacity, name);
        return nullptr;
    }
    // A hit proves only that the hashes agree, so the stored name decides whether to warn. The
    // same name registered again is repointed without a message.
    if (auto *old = static_cast<VFSMETADATA *>(vfshash_locate(vfs.names, name)))
        if (old->inUse && std::strcmp(recordNames[recordIndex(old)], name) != 0)
            SGRD_console("warning: VFS: '%s' and '%s' share a hash; the second repoints it\n",
                         recordNames[recordIndex(old)], name);
    // The record is filled in only after the table has taken the name, so a refusal leaves it
    // free. Both 1 (new name) and 0 (known name, repointed) go on.
    if (vfshash_add(vfs.names, name, r) < 0) {
        SGRD_console("warning: VFS: name table full, %s refused\n", name);
        return nullptr;
    }
    r->inUse = 1;
    r->member = member;
    r->zero = 0;
    r->refCount = 0;
    r->size = size;
    r->data = data;
    std::snprintf(recordNames[recordIndex(r)], VFS_NAMEBYTES, "%s", name);
    return r;
}

// Drops a record and its name (the name only when it still points at this
// record: a repointed name belongs to the newer record).
void dropRecord(VFSMETADATA *r, const char *name) {
    if (vfshash_locate(vfs.names, name) == r) vfshash_remove(vfs.names, name);
    // Zeroing inUse is what offers the record to addFileAndMetaData again. The data is not freed
    // here, as it is part of an archive's image.
    std::memset(r, 0, sizeof *r);
    recordNames[recordIndex(r)][0] = 0;
}

// Exact, case-sensitive search in directory order. With no directory loaded archiveCount is 0 and
// the result is null.
VFSARCHIVE *findArchive(const char *name) {
    if (!name) return nullptr;
    for (int32_t i = 0; i < vfs.archiveCount; ++i)
        if (std::strcmp(vfs.archives[i].name, name) == 0) return &vfs.archives[i];
    return nullptr;
}

// A member walk of an archive image held whole: every member inside the
// image.  false for an image that is not an archive or is damaged.
bool archiveInside(const void *image, int32_t size) {
    if (size < 16 || BIG_typeofheader(image) == 0) return false;
    const int32_t header = BIG_sizeofheader(image);
    if (header <= 0 || header > size) return false;
    const int32_t count = BIG_count(image);
    for (int32_t i = 0; i < count; ++i) {
        uint32_t offset = 0, bytes = 0;
        if (!BIG_locateentry(image, nullptr, i, &offset, &bytes)) return false;
        // Testing offset first keeps size - offset from wrapping. In an image of 1000 bytes, a
        // member of 200 bytes at 900 is refused because only 100 bytes are left.
        if (offset > static_cast<uint32_t>(size) || bytes > static_cast<uint32_t>(size) - offset) return false;
    }
    return true;
}

// Reads a load-whole archive into a block of its own; null with a message
// on failure.
void *loadWhole(VFSARCHIVE &a, const char *path) {
    const uint32_t flags = a.fromTop ? 0x500 : 0x400;
    const int32_t fileSize = FILE_size(path);
    if (fileSize <= 0) {
        SGRD_damaged("warning: VFS: cannot read %s\n", path);
        return nullptr;
    }
    int32_t blockSize = fileSize, imageSize = fileSize;
    if (a.compressed) {
        imageSize = FILE_unpacksizez(path);
        // The upper limit keeps imageSize + VFS_INPLACELAG within int32_t.
        if (imageSize <= 0 || imageSize > 0x7FFFFFFF - VFS_INPLACELAG) {
            SGRD_damaged("warning: VFS: %s is not a compressed archive\n", path);
            return nullptr;
        }
        blockSize = imageSize + VFS_INPLACELAG;
        // With 64 bytes to spare, the unaligned start computed below lies at least 63 bytes into
        // the block. Rounding down takes off at most 63, so the packed bytes cannot begin before
        // the block.
        if (fileSize + 64 > blockSize) {
            SGRD_damaged("warning: VFS: %s does not fit its block\n", path);
            return nullptr;
        }
    }
    auto *block = static_cast<uint8_t *>(MEM_alloc(path, blockSize, flags));
    if (!block) {
        SGRD_console("warning: VFS: no memory for %s\n", path);
        return nullptr;
    }
    bool ok;
    if (!a.compressed) {
        ok = FILE_loadat(path, block, blockSize) == fileSize;
    } else {
        // The packed bytes go to the top of the block, 64-byte aligned; the
        // decoder then writes from the start of the block, below the bytes it
        // has still to read.
        uintptr_t top = reinterpret_cast<uintptr_t>(block) + static_cast<uint32_t>(blockSize) -
                        static_cast<uint32_t>(fileSize) - 1;
        // For example, 4000 packed bytes that unpack to 10000 get a block of 11088. The start is
        // 11088 - 4000 - 1 = 7087, rounded down to 7040 if the block itself is 64-byte aligned, so
        // the packed bytes end at 11040.
        top &= ~static_cast<uintptr_t>(63);
        uint8_t *packed = reinterpret_cast<uint8_t *>(top);
        // The order counts: the position is checked before anything is loaded there, and
        // INPLACE_safe has to see the packed bytes before REF_unpack starts to overwrite the
        // block.
        ok = packed >= block && FILE_loadat(path, packed, fileSize) == fileSize &&
             INPLACE_safe(packed, fileSize, static_cast<int32_t>(packed - block)) &&
             REF_unpack(packed, fileSize, block, imageSize) == imageSize;
    }
    // Member offsets are checked on the finished image, before registerMembers turns them into
    // pointers that VFS_get hands out.
    if (ok && !archiveInside(block, imageSize)) ok = false;
    if (!ok) {
        SGRD_damaged("warning: VFS: %s is damaged\n", path);
        MEM_free(block);
        return nullptr;
    }
    return block;
}

// Registers pointers into the image itself with member set to 1, so that VFS_release does not pass
// an address inside the archive's block to MEM_free. A member that is refused is passed over and
// the rest still register.
void registerMembers(void *image) {
    const int32_t count = BIG_count(image);
    for (int32_t i = 0; i < count; ++i) {
        uint32_t offset = 0, size = 0;
        const char *name = BIG_locateentry(image, nullptr, i, &offset, &size);
        if (name) addFileAndMetaData(name, BIG_pointer(image, i), 1, static_cast<int32_t>(size));
    }
}

// Reads the member names from the image, so it has to run before the image is freed.
void dropMembers(void *image) {
    const int32_t count = BIG_count(image);
    for (int32_t i = 0; i < count; ++i) {
        const char *name = BIG_locateentry(image, nullptr, i, nullptr, nullptr);
        if (!name) continue;
        auto *r = static_cast<VFSMETADATA *>(vfshash_locate(vfs.names, name));
        // The name may by now belong to a loose file or to another archive's member. Comparing the
        // data pointer leaves such a record alone.
        if (!r || !r->member || r->data != BIG_pointer(image, i)) continue;
        if (r->refCount != 0)
            SGRD_console("warning: VFS: %s dropped with its archive while %d references are held\n", name,
                         static_cast<int>(r->refCount));
        dropRecord(r, name);
    }
}

}  // namespace

// Starts afresh each time: a directory already initialised is purged first. Prefixes set earlier
// are used to find directoryFile.
int32_t VFS_init(const char *directoryFile) {
    CALLLOG_add("VFS_init(%s)", directoryFile ? directoryFile : "");
    if (vfs.initialised) VFS_purge();
    std::memset(&vfs, 0, sizeof vfs);
    std::memset(recordNames, 0, sizeof recordNames);
    vfs.capacity = VFS_FILES;
    vfs.names = vfshash_createTable(VFS_FILES, 0);
    vfs.records = static_cast<VFSMETADATA *>(MEM_alloc("VFSMETADATA", VFS_FILES * sizeof(VFSMETADATA), 0));
    if (!vfs.names || !vfs.records) {
        SGRD_console("warning: VFS: no memory for the directory\n");
        VFS_purge();
        return 0;
    }
    std::memset(vfs.records, 0, VFS_FILES * sizeof(VFSMETADATA));
    // Set before the directory file is looked for, so VFS_get and its companions still serve files
    // from disc after a return of 0 for a missing or damaged file.
    vfs.initialised = 1;
    char path[VFS_PATHBYTES + VFS_NAMEBYTES];
    if (!directoryFile || !findOnDisk(directoryFile, path, sizeof path)) {
        SGRD_console("warning: VFS: cannot find the directory file %s\n", directoryFile ? directoryFile : "");
        return 0;
    }
    vfs.image = static_cast<uint8_t *>(FILE_load(path, 0));
    vfs.imageSize = vfs.image ? MEM_size(vfs.image) : 0;
    if (!vfs.image || !fixDirectory(vfs.image, vfs.imageSize)) {
        SGRD_damaged("warning: VFS: the directory file %s is damaged\n", path);
        if (vfs.image) MEM_free(vfs.image);
        vfs.image = nullptr;
        vfs.imageSize = 0;
        // archives may already point into the image just freed, so it is cleared together with the
        // count.
        vfs.archives = nullptr;
        vfs.archiveCount = 0;
        return 0;
    }
    return 1;
}

// Copes with a half-built state, as VFS_init calls it when one of its allocations fails. Images of
// archives still loaded are not freed and mounted ones stay mounted, so VFS_freeDirectory has to
// come first.
void VFS_purge() {
    CALLLOG_add("VFS_purge");
    vfs.initialised = 0;
    if (vfs.image) MEM_free(vfs.image);
    if (vfs.names) vfshash_purgeTable(vfs.names);
    if (vfs.records) MEM_free(vfs.records);
    std::memset(&vfs, 0, sizeof vfs);
}

int32_t VFS_isInitialised() { return vfs.initialised; }

void VFS_loadDirectory(const char *archiveName) {
    CALLLOG_add("VFS_loadDirectory(%s)", archiveName ? archiveName : "");
    VFSARCHIVE *a = findArchive(archiveName);
    if (!a) return;
    // Only the first load touches the disc; later ones just raise the count. A failure returns
    // before the count is raised, so the next call tries again.
    if (a->loadCount == 0) {
        char path[VFS_PATHBYTES + VFS_NAMEBYTES];
        if (!findOnDisk(a->name, path, sizeof path)) {
            SGRD_console("warning: VFS: cannot find %s\n", a->name);
            return;
        }
        if (a->loadWhole) {
            void *image = loadWhole(*a, path);
            if (!image) return;
            a->image = image;
            registerMembers(image);
        } else {
            HANDLE_def *handle = nullptr;
            if (FILESYS_addbigsync(path, a->fromTop ? 0x500 : 0x400, 100, &handle) <= 0 || !handle) {
                SGRD_damaged("warning: VFS: cannot mount %s\n", path);
                return;
            }
            a->image = handle;
        }
    }
    ++a->loadCount;
}

void VFS_freeDirectory(const char *archiveName) {
    CALLLOG_add("VFS_freeDirectory(%s)", archiveName ? archiveName : "");
    VFSARCHIVE *a = findArchive(archiveName);
    if (!a || a->loadCount <= 0) return;
    // Two loads need two frees: the first takes the count from 2 to 1 and leaves the archive in
    // place, the second drops it.
    if (--a->loadCount > 0) return;
    if (!a->image) return;
    if (a->loadWhole) {
        dropMembers(a->image);
        MEM_free(a->image);
    } else {
        FILESYS_delbigsync(static_cast<HANDLE_def *>(a->image), 100);
    }
    a->image = nullptr;
}

// fromTop matters only when the file is read from disc; a registered file stays where it is. Each
// non-null result needs one VFS_release.
void *VFS_get(const char *name, int32_t fromTop, int32_t *size) {
    CALLLOG_add("VFS_get(%s)", name ? name : "");
    if (!name || !vfs.initialised) return nullptr;
    if (auto *r = static_cast<VFSMETADATA *>(vfshash_locate(vfs.names, name))) {
        if (r->size == 0) return nullptr;
        ++r->refCount;
        if (size) *size = r->size;
        return r->data;
    }
    SYNCTASK_run(0);
    char path[VFS_PATHBYTES + VFS_NAMEBYTES];
    if (!findOnDisk(name, path, sizeof path)) return nullptr;
    void *data = FILE_loadpack(path, fromTop ? 0x500 : 0x400);
    if (!data) return nullptr;
    const int32_t bytes = MEM_size(data);
    if (bytes <= 0) {
        MEM_free(data);
        return nullptr;
    }
    // VFS_release finds data through the name table, so a file that cannot be registered could not
    // be given back later. It is freed here and the call fails.
    VFSMETADATA *r = addFileAndMetaData(name, data, 0, bytes);
    if (!r) {
        MEM_free(data);
        return nullptr;
    }
    r->refCount = 1;
    if (size) *size = bytes;
    return data;
}

int32_t VFS_getSize(const char *name) {
    if (!name || !vfs.initialised) return -1;
    if (auto *r = static_cast<const VFSMETADATA *>(vfshash_locate(vfs.names, name))) return r->size;
    char path[VFS_PATHBYTES + VFS_NAMEBYTES];
    if (!findOnDisk(name, path, sizeof path)) return -1;
    // A result of 0 or less is taken to mean the file is not packed, and its plain size on disc is
    // used.
    const int32_t unpacked = FILE_unpacksizez(path);
    return unpacked > 0 ? unpacked : FILE_size(path);
}

int32_t VFS_getAt(const char *name, int32_t, void *destination, int32_t maxSize) {
    if (!name || !destination || !vfs.initialised) return 0;
    if (auto *r = static_cast<const VFSMETADATA *>(vfshash_locate(vfs.names, name))) {
        // A registered file longer than maxSize is cut short and still returns 1: of 300 bytes
        // with maxSize 100, the first 100 are copied.
        const int32_t n = r->size < maxSize ? r->size : maxSize;
        if (n > 0) std::memcpy(destination, r->data, static_cast<size_t>(n));
        return 1;
    }
    SYNCTASK_run(0);
    char path[VFS_PATHBYTES + VFS_NAMEBYTES];
    if (!findOnDisk(name, path, sizeof path)) return 0;
    return FILE_loadpackat(path, destination, maxSize) > 0 ? 1 : 0;
}

// The caller has only the pointer, so the name table is walked until a record with that data turns
// up. A loose file is freed when its count reaches 0; an archive member stays registered until its
// archive goes.
void VFS_release(void *data) {
    if (!data || !vfs.names) return;
    vfshash_startIterating(vfs.names);
    while (VFSHASHENTRY *e = vfshash_next(vfs.names)) {
        auto *r = static_cast<VFSMETADATA *>(e->value);
        if (!r || r->data != data || r->size == 0) continue;
        if (r->refCount > 0) --r->refCount;
        if (r->refCount == 0 && !r->member) {
            MEM_free(r->data);
            // Removing an entry in the middle of the walk is harmless, since the function returns
            // right after. The hash serves as key because the caller gave no name.
            vfshash_removeByValue(vfs.names, e->hash);
            std::memset(r, 0, sizeof *r);
            recordNames[recordIndex(r)][0] = 0;
        }
        return;
    }
}

void VFS_update() { CALLLOG_tally("VFS_update"); }

void VFS_setDataPath(const char *path, int32_t index) {
    if (!path || index < 0 || index > 2) return;
    const size_t n = std::strlen(path);
    const bool ends = n > 0 && path[n - 1] == '\\';
    // Counts the terminating zero and, where needed, the added backslash. A path of 254 characters
    // without one needs 256 bytes and fits; 255 characters fit only if the last is a backslash. A
    // refused path leaves the old prefix in place.
    if (n + (ends ? 1 : 2) > VFS_PATHBYTES) {
        SGRD_console("warning: VFS: data path %s too long\n", path);
        return;
    }
    std::snprintf(dataPaths[index], VFS_PATHBYTES, ends ? "%s" : "%s\\", path);
}

// Counts no reference, so the record may be cleared by a later VFS_release or VFS_freeDirectory.
const VFSMETADATA *VFS_findRecord(const char *name) {
    return vfs.names && name ? static_cast<const VFSMETADATA *>(vfshash_locate(vfs.names, name)) : nullptr;
}

const VFSARCHIVE *VFS_findArchive(const char *name) { return findArchive(name); }
