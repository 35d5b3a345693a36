// Front-end resources: the front end's memory, its root paths, file loads
// through the loader slots with a small cache of recent files, the mounted
// ".abg" archives, the in-match pause archive and the game's callback slots.
//
// Memory: a permanent class "FERESPERM" for the whole run (FERES_init) and a
// temporary class "FERESTEMP" for one stay in the front end or in a match
// (FERES_initFEMemory .. FERES_purgeFEMemory).
//
// Root paths: 0 the art directory of the current stay, 1 the front end's data
// directory, 2 the user directory, 3 the companion package directory
// ("VORNAK_PACKAGE_DATA"; path 1 when missing or "NO VORNAK").  A name that
// begins with '|' is never prefixed: the file layer searches it in every
// mounted archive.
#pragma once
#include <cstdint>

// Loader slot function: loads a whole file into a block of MEM_alloc
// memory with the given flags; the block or 0.
typedef void *(*FERESLOADFN)(const char *name, uint32_t flags);
// Load-into slot function: reads at most maximum bytes of the file into
// buffer; the bytes read, 0 on failure.
typedef int32_t (*FERESLOADATFN)(const char *name, void *buffer, int32_t maximum);
typedef int32_t (*FERESEXISTFN)(const char *name);
typedef int32_t (*FERESSIZEFN)(const char *name);
typedef void (*FERESAUDIOFN)();
typedef void (*FERESMEMTRACKFN)();
typedef int32_t (*FERESASYNCREQUESTFN)(const char *name, int32_t a, int32_t b, int32_t c, int32_t d);
typedef int32_t (*FERESASYNCCANCELFN)(int32_t request);

enum {
    FERES_PATHS = 4,
    FERES_LOADERS = 2,
    FERES_AUDIOSLOTS = 4,
    FERES_PATHMAX = 256,
    FERES_CACHEBYTES = 409600,
    FERES_FEFILES = 75,  // file information records in the front end
    FERES_BEFILES = 5,   // and in a match
    FERES_HALVEEVERY = 100,
};

// Flag word of FERES_reservememadr and the loads: bit 31 set means "exactly
// the low 31 bits"; otherwise the temporary class is ORed in unless the flags
// already name the permanent class.
uint32_t FERES_memFlags(uint32_t flags);

// Life cycle.  FERES_init(permanentSize, path1, path0, path2) makes the
// permanent class (when permanentSize > 0), sets the root paths, installs the
// default loaders where none is installed and loads the pause archive
// "data\beart\pause.big" when it exists.
void FERES_init(uint32_t permanentSize, const char *path1, const char *path0, const char *path2);
void FERES_exit();
// The temporary class of one stay (allocation failure leaves none), the
// mounted archives and the file cache (front end only).
void FERES_initFEMemory(uint32_t size);
void FERES_purgeFEMemory();
void FERES_initBE();
// Empties the render layer's immediate-mode texture cache.
void FERES_purgeBE();
// Class ids of the two classes (0 while a class does not exist).
uint32_t FERES_getPermMemClass();
uint32_t FERES_getTempMemClass();

// Root path n (0 to 3); a null path stores an empty one; paths longer than
// FERES_PATHMAX - 1 characters are cut.
void FERES_setPath(int32_t index, const char *path);
const char *FERES_getPath(int32_t index);
// out (FERES_PATHMAX * 2 bytes) = root path index + name, or name itself
// when it begins with '|'; the result is cut to fit.
void FERES_getFullPath(int32_t index, char *out, const char *name);

// Cleared blocks of the front end's memory (flags as FERES_memFlags).
void *FERES_reservememadr(const char *tag, int32_t size, uint32_t flags);
// Frees a block the allocator knows (null and unknown blocks are ignored);
// returns 0.
int32_t FERES_purgememadr(void *block);

// Loads root path pathIndex + name through loader slot loader (0 plain,
// 1 unpacking), from the file cache when it holds a copy; the block or 0.
// extra is ignored.
void *FERES_loadFileadraPath(int32_t pathIndex, const char *name, uint32_t flags, int32_t extra, int32_t loader);
// Loads into destination (at most its allocated size) through load-into
// slot loader; destination or 0.
void *FERES_loadFileAtadraPath(int32_t pathIndex, const char *name, void *destination, int32_t extra,
                               int32_t loader);
int32_t FERES_fileExists(int32_t pathIndex, const char *name);
int32_t FERES_fileSize(int32_t pathIndex, const char *name);
// The size of an archive member (unpacked size of a compressed one), 0 when
// absent.
int32_t FERES_fileSize_inBig(const char *name, const void *archive);
const void *FERES_getPauseBigFile();
int32_t FERES_isBigFile(const void *data);

// Callback slots.  Slots outside their range are ignored.
void FERES_setLoadfunc(int32_t slot, FERESLOADFN function);
void FERES_setLoadAtfunc(int32_t slot, FERESLOADATFN function);
void FERES_setExistfunc(FERESEXISTFN function);
void FERES_setSizefunc(FERESSIZEFN function);
void FERES_setMemTrackFunc(int32_t slot, FERESMEMTRACKFN function);
void FERES_memTrack(int32_t slot);
// Audio slots 0 to 3 (0 start the front-end music, 1 stop it).
void FERES_setAudioFunc(int32_t slot, FERESAUDIOFN function);
void FERES_audioFunc(int32_t slot);
void FERES_ASYNC_setRequestCallback(FERESASYNCREQUESTFN function);
void FERES_ASYNC_setCancelCallback(FERESASYNCCANCELFN function);
// Calls the request callback with the full name under root path 0; 0
// without one.
int32_t FERES_ASYNC_request(const char *name, int32_t a, int32_t b, int32_t c, int32_t d);
// The cancel callback's result, -1 without one.
int32_t FERES_ASYNC_cancel(int32_t request);

// The file cache, seen by tests: bytes in use, files cached, and whether the
// file of that full name has a cached copy (its use count in *uses).
int32_t FERES_cacheUsed();
int32_t FERES_cacheCount();
int32_t FERES_cacheHolds(const char *fullName, int32_t *uses);
