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

struct FERESFILE;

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

// ---- screens and art ------------------------------------------------------
//
// Art directories: "GLOBAL", "PAUSE", "PAUSES" and "PAUSEG" (any case) are
// mode 0, every other one mode 1 (the current screen's art).  Each mode holds
// up to FERES_ARTHANDLES art files (shape files or "BIGF" archives of shape
// files) and the shape-file descriptors their image comments name.  Names
// that come from data (art directories, screen names, texture file names)
// must be plain names: no separators, no "..".
int32_t FERES_getModeID(const char *directory);
// 1 for a non-empty name without '\', '/', ':', '|' and "..".
int32_t FERES_isPlainName(const char *name);

// A new screen record at the head of the screen queue; 1, or 0 without
// memory or for a name that is not plain.
int32_t FERES_registerScreen(const char *name);
// Loads the layout of the head screen record and, when it names a new art
// directory, that directory's art; 1 when new art was loaded.
int32_t FERES_loadScreen(const char *name, const char *directory);
// Releases the head screen record, then loads pending treatments.
void FERES_purgeScreen();
// Loads an art directory's art file into its mode; 1 when a file loaded.
int32_t FERES_loadPath(const char *directory);
void FERES_purgePath(int32_t mode);
// The layout of the head screen or a loaded art file (or archive member) by
// name; null when none.
void *FERES_getFilePointer(const char *name);
// The same with the bytes the found file holds.
void *FERES_getFilePointerSized(const char *name, int32_t *size);
// The shape-file descriptor of a texture file name (path cut), mode 1 first.
FERESFILE *FERES_getFileDescriptor(const char *name);
// The n-th shape name of a descriptor into out (5 bytes); out "" outside.
void FERES_getShapeName(const FERESFILE *descriptor, int32_t n, char *out);
// The index of the shape named by id's four characters (any case), 0 when
// none.
int32_t FERES_getShapeNo(const FERESFILE *descriptor, uint32_t id);
int32_t FERES_getNumShapes(const FERESFILE *descriptor);
// The count in the comment of a shape file's first shape (0 without shapes).
int32_t FERES_getShapeCount(const void *shapeFile);
// An art file a widget loaded itself, under the next free handle of mode 1
// with its textures in group 2: the handle, or -1 (no mode-1 art, no free
// handle; name, when given, is named in its faults).  FERES_removeABGFile
// frees that handle and its file.
int32_t FERES_addABGFile(void *file, int32_t extra, const char *name = nullptr);
void FERES_removeABGFile(int32_t handle);
void FERES_setLeagueTreatment(int32_t id, int32_t now);
void FERES_setTeamTreatment(int32_t id, int32_t now);
void FERES_loadLeagueTreatment(int32_t id);
void FERES_loadTeamTreatment(int32_t id);
// The art file of a handle of a mode (null when free or out of range) and
// its kind.
void *FERES_getArtFile(int32_t mode, int32_t handle);
int32_t FERES_getArtKind(int32_t mode, int32_t handle);
int32_t FERES_getLeagueHandle();
int32_t FERES_getTeamHandle();
// SHAPE_loadfile with the flags as FERES_memFlags.
void *FERES_loadshapeadra(const char *name, uint32_t flags);

// The file cache, seen by tests: bytes in use, files cached, and whether the
// file of that full name has a cached copy (its use count in *uses).
int32_t FERES_cacheUsed();
int32_t FERES_cacheCount();
int32_t FERES_cacheHolds(const char *fullName, int32_t *uses);
