// Platform file functions (thin wrappers over the file system, the loaders
// and archives) and the console's language.
#pragma once
#include <cstdint>

#include "core/filesys.h"

// Game language index (0-13) from the console's language setting, for the
// region "VIDEO_MODE" selects (set: PAL).  A "LANGUAGE_ID" of 11 or 12 is
// kept as it is.
int32_t SYSIO_getSystemLanguage();

// With into: the file (unpacked when packed) copied into it, at most the
// block's size; returns the bytes copied.  Without: a new block
// (FILE_loadpack / FILE_loadpackz); returns its address.
intptr_t SYSIO_loadFile(const char *name, void *into, uint32_t flags, int32_t packed);
// The member's address in the archive image, else the file loaded whole
// (found flag 0).
void *SYSIO_findInBigAndFileSys(const char *name, const void *image, int32_t *size, uint32_t flags, int32_t ignored,
                                int32_t *found);
// The member's address (exact: BIG_locateentry, else BIG_locateentryz);
// without an image the file loaded whole.
void *SYSIO_findInBig(const char *name, const void *image, int32_t *size, uint32_t flags, int32_t exact);
int32_t SYSIO_isInBig(const char *name, const void *image);
// A new block with a copy of the member; without an image FILE_load.
void *SYSIO_copyFromBig(const char *name, const void *image, int32_t *size, uint32_t flags, int32_t exact);
// Mounts an existing archive (flags 256, priority 50); null when absent.
HANDLE_def *SYSIO_addBig(const char *name);
void SYSIO_delBig(HANDLE_def *handle);
int32_t SYSIO_fileExist(const char *name);
int32_t SYSIO_fileSize(const char *name);
char *SYSIO_getPathName(char *dest, const char *name);
