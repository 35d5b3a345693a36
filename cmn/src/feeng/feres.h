// Front-end resources: file loads from the root paths and the front end's
// memory.
//
// PLACEHOLDER: this stands in for the front-end resource manager until the
// front-end engine is built.  It holds only what the language layer needs:
// root paths, the two loader slots (FERES_init installs the file loaders,
// which tests may replace), the load by path and the free.  There is no file cache and no memory class
// of its own: the permanent and temporary classes are both class 0 here.
#pragma once
#include <cstdint>

// Loader slot function: loads a whole file into a block of MEM_alloc
// memory with the given flags; the block or 0.
typedef void *(*FERESLOADFN)(const char *name, uint32_t flags);

enum { FERES_PATHS = 4, FERES_LOADERS = 2, FERES_PATHMAX = 256 };

// Loader slot 0 loads a file unchanged, slot 1 loads and unpacks a
// compressed file.  Slots outside 0..1 are ignored.
void FERES_setLoadfunc(int32_t slot, FERESLOADFN function);
// Root path n (0 to 3); a null path stores an empty one.  Paths longer than
// FERES_PATHMAX - 1 characters are cut.
void FERES_setPath(int32_t index, const char *path);
const char *FERES_getPath(int32_t index);
// The memory class id of the front end's permanent memory (0 while this
// placeholder stands in).
uint32_t FERES_getPermMemClass();
// Loads root path pathIndex + name through loader slot loader.  Flags with
// bit 31 set are used with it cleared; other flags are used as they are
// (the temporary class is class 0 here).  The image, or 0 when the loader
// slot is empty or the load fails.
void *FERES_loadFileadraPath(int32_t pathIndex, const char *name, uint32_t flags, int32_t extra, int32_t loader);
// Frees an image loaded by FERES_loadFileadraPath (null allowed); returns 0.
int32_t FERES_purgememadr(void *image);

// Life cycle: FERES_init sets root paths 0 to 2 from the folders and puts
// the file loaders in the loader slots: FILE_load in slot 0, FILE_loadpack
// in slot 1.
void FERES_init(uint32_t resourceBytes, const char *dataFolder, const char *artFolder, const char *userFolder);
void FERES_exit();
void FERES_initBE();
void FERES_purgeBE();
void FERES_initFEMemory(uint32_t bytes);
void FERES_purgeFEMemory();
// Front-end audio callback slots: 0 start music, 1 stop music.
typedef void (*FERESAUDIOFN)();
void FERES_setAudioFunc(int32_t slot, FERESAUDIOFN function);
