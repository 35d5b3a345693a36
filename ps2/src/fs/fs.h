// Stage file groups and file lookup: the ".big" archives a stage of the
// program needs are loaded whole into memory as groups, and every file
// request looks in the loaded archives by the file's name before it goes to
// the disc.  The VMFILE operations are the whole-file interface of the rest
// of the game.
#pragma once
#include <cstdint>

#include "core/filesys.h"

enum : int32_t {
    FS_GROUPS = 7,
    FS_SLOTS = 8,
    FS_DECOMPSLOTS = 256,
    FS_PACKSLACK = 1024,  // room above the unpacked size of a packed archive
};

struct FSSLOT {
    void *image;   // aligned address of the archive image; null: empty
    void *block;   // the block holding it (may start before image)
    int32_t size;  // bytes of the image
};

struct FSSTATE {
    HANDLE_def *reminder;               // "data/bedata/reminder.big" when mounted
    void *decomp[FS_DECOMPSLOTS];       // blocks of unpacked members
    int32_t decompcount;
    FSSLOT groups[FS_GROUPS][FS_SLOTS];
};

extern FSSTATE fs;
extern int32_t fsGoodToGo;

// Mounts "data/bedata/reminder.big" when it exists (else warns) and clears
// the groups and decompression slots.
void FS_init();
// Purges every group and unmounts the archive.
void FS_purge();
// Loads a group's archives; the result of its last load (1 loaded, 0 not).
// Groups 7 and above do nothing.
int32_t FS_loadGroup(int32_t group);
// Frees a group's archives, then every decompression buffer.
void FS_purgeGroup(int32_t group);
void FS_purgeDecompressionBuffers();
// 1 when a loaded archive holds the member, else when the file system has
// the file; its size through size when given.
int32_t FS_fileExistsS(const char *name, int32_t *size);
// The file's data: a member of a loaded archive (unpacked into a
// decompression buffer when packed), else the file loaded (and unpacked)
// from the file system with a warning.  Without copy the data belong to the
// archive or to the decompression buffers (valid until they are purged);
// with copy they are a block of the caller's own.  0 when the file is found
// nowhere, cannot be unpacked, or every decompression slot is in use.
void *FS_getFileAndSize(const char *name, uint32_t flags, int32_t ignored, int32_t copy, int32_t *size);
// The part of the name after its last '\' or '/'.
const char *FS_removePath(const char *name);

// The whole file in a block of its own: looked up by its bare name, then by
// its full name; 0 (and "Could not find %s") when neither finds it.
void *VMFILE_loadSize(const char *name, uint32_t flags, int32_t *size);
void *VMFILE_load(const char *name, uint32_t flags);
int32_t VMFILE_exists(const char *name);
// Frees the image (null allowed) and the decompression buffers.
void VMFILE_unload(void *image);
int32_t VMFILE_size(const char *name);
HANDLE_def *VMFILE_addBig(const char *name, uint32_t flags);
void VMFILE_delBig(HANDLE_def *handle);
