// The virtual file directory over the match's archives.
//
// PLACEHOLDER: a recording stand-in until the directory is built.  The
// directory file is a text listing, one entry a line ('#' starts a comment):
//   file <name> <path>     VFS_get(name) serves the file at path (through
//                          the file layer, so relative to the data root)
//   load <callback>        a load step: a callback (void fn()) resolved by
//                          name, run in listing order by VFS_runLoadSteps
// Directory loads and frees are recorded as "VFS_loadDirectory(name)" and
// "VFS_freeDirectory(name)"; VFS_update is tallied.
#pragma once
#include <cstdint>

#include "lib/duva/duva.h"

enum { VFS_FILES = 32, VFS_STEPS = 32, VFS_NAMEBYTES = 64, VFS_PATHBYTES = 128 };

// Reads the directory file; 1 when it was read (0, with a message, when it
// is missing: the directory is then empty).  Records "VFS_init(name)".
int32_t VFS_init(const char *directoryFile, DUVARESOLVER resolve);
// The same over length bytes of listing text.
int32_t VFS_initText(const char *text, int32_t length, DUVARESOLVER resolve);
// Records "VFS_purge" and forgets the directory.
void VFS_purge();
void VFS_loadDirectory(const char *name);
void VFS_freeDirectory(const char *name);
// The data of a named file, NUL-terminated, or 0 when the directory does not
// list it or it does not load; VFS_release frees it.
void *VFS_get(const char *name);
void VFS_release(void *data);
// The byte size of a listed file, -1 when the directory does not list it or
// the file is missing.
int32_t VFS_getSize(const char *name);
void VFS_update();
// Runs the load steps in listing order (a step whose name did not resolve is
// skipped).
void VFS_runLoadSteps();
// The number of listed files and load steps (for the directory's readers).
int32_t VFS_fileCount();
int32_t VFS_stepCount();
