// The virtual file directory: one flat name space over the match's files.
//
// A directory file ("big.fat") lists ".big" archives.  An archive entry is
// either loaded whole (its members registered in place, a compressed
// archive unpacked in place from the top of its own block) or mounted in the
// core file system.  VFS_get finds a name first among the registered files,
// then on disc behind the data-path prefixes ("data\", "data\", "").  Files
// are shared and reference-counted; archives count their loads; the two
// counts are independent.  Names are keyed by their 32-bit hash only.
//
// Directory file (little-endian 32-bit words, offsets from the file's first
// byte, 0 none): +4 an offset, +8 the archive-entry array's offset, +12 the
// entry count.  Archive entry, 44 bytes: +0 name offset, +4 load-whole,
// +8 top-of-memory, +12 compressed, +20 load count (run time), +36 the image
// or the mounted archive's handle (run time).
//
// The directory records its calls in the shared call log:
// "VFS_init(name)", "VFS_purge", "VFS_loadDirectory(name)",
// "VFS_freeDirectory(name)", "VFS_get(name)"; VFS_update is tallied.
#pragma once
#include <cstdint>

#include "lib/vfs/vfshash.h"

enum {
    VFS_FILES = 500,               // registered files at once
    VFS_PATHBYTES = 256,           // a data-path prefix
    VFS_NAMEBYTES = 256,           // a name behind a prefix
    VFS_INPLACELAG = 1088,         // room above a compressed archive's unpacked size
    VFS_HEADERBYTES = 16,
    VFS_ENTRYBYTES = 44,
};

// One registered file.
struct VFSMETADATA {
    int32_t inUse;
    int32_t member;  // 1: a member of an archive held in memory
    int32_t zero;
    int32_t refCount;
    int32_t size;
    void *data;
};
static_assert(sizeof(VFSMETADATA) == 24);

// One archive entry of the directory file, as it lies in the image once its
// name offset has been turned into an address.
struct VFSARCHIVE {
    const char *name;
    int32_t loadWhole;
    int32_t fromTop;
    int32_t compressed;
    int32_t unused16;
    int32_t loadCount;
    int32_t unused24[3];
    void *image;  // or the mounted archive's handle
    int32_t unused40;
};
static_assert(sizeof(VFSARCHIVE) == VFS_ENTRYBYTES);

// Loads and checks the directory file; 1 on success, 0 with a message when
// it is missing or damaged (the directory is then empty but usable).
int32_t VFS_init(const char *directoryFile);
// Frees the directory image, the name table and the record table.  Files
// still held are not freed.
void VFS_purge();
int32_t VFS_isInitialised();
void VFS_loadDirectory(const char *archiveName);
void VFS_freeDirectory(const char *archiveName);
// The file's data, counting a reference; null when it is nowhere.  size may
// be null.
void *VFS_get(const char *name, int32_t fromTop, int32_t *size);
// A registered file's size, else its size on disc (unpacked); -1 when it is
// nowhere.
int32_t VFS_getSize(const char *name);
// Copies at most maxSize bytes of the file to destination; 1 on success,
// 0 when it is nowhere.  Counts no reference.
int32_t VFS_getAt(const char *name, int32_t ignored, void *destination, int32_t maxSize);
// Gives back one reference; null and pointers the directory does not know
// are ignored.
void VFS_release(void *data);
void VFS_update();
// Sets prefix 0, 1 or 2, appending '\' unless the path ends with one.
void VFS_setDataPath(const char *path, int32_t index);

// For the directory's readers and tests: the record holding a name (null
// when not registered), the archive entry of a name (null when unlisted).
const VFSMETADATA *VFS_findRecord(const char *name);
const VFSARCHIVE *VFS_findArchive(const char *name);
