// The resource manager's records of loaded art and screens, shared by its
// sources (feres.cpp memory and files, feresart.cpp art, feresscrn.cpp
// screens).
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/queue.h"

enum {
    FERES_ARTHANDLES = 10,  // art files per mode
    FERES_ARTNAME = 13,     // names of art directories and texture files
    FERES_ARTDIR = 16,      // the current art directory: 15 characters and a NUL
    FERES_SCREENNAME = 13,  // screen names: 12 characters and a NUL
    FERES_SHAPENAME = 5,    // a shape's four characters and a NUL
};

// Kinds of an art file handle.
enum : uint8_t {
    FERESKIND_FREE = 0,
    FERESKIND_DIRECTORY = 1,  // the art directory's own art file
    FERESKIND_TREATMENT = 3,
    FERESKIND_ABG = 4,  // an ".abg" file a widget loaded itself
};

// The art of one mode (0 global, 1 the current screen's directory).
struct FERESPATH {
    char name[FERES_ARTNAME];
    uint8_t kinds[FERES_ARTHANDLES];
    void *files[FERES_ARTHANDLES];
    int32_t mode;
    KOVAQUEUE descriptors;  // FERESFILE records
};
static_assert(sizeof(FERESPATH) == 104);

// The shapes of one texture file as they came out of an art file: count
// names of FERES_SHAPENAME bytes follow the record, in the order of the
// shapes' indexes in that texture file.
struct FERESFILE {
    KOVAELEMENT link;
    char name[FERES_ARTNAME];  // path cut, compared without regard to case
    int32_t count;
    int32_t handle;  // the art file handle the shapes came from
    int32_t spare;
    char shapes[1][FERES_SHAPENAME];
};
static_assert(offsetof(FERESFILE, shapes) == 32);

// A registered screen, most recently registered first.
struct FERESSCRN {
    KOVAELEMENT link;
    char name[FERES_SCREENNAME];
    uint8_t owned;
    void *layout;  // the loaded layout file, null until loaded
};
static_assert(sizeof(FERESSCRN) == 24);

// Between the resource manager's sources.
// 1 from FERES_initFEMemory to FERES_purgeFEMemory: art and screens live in
// that stay's memory.
int32_t FERES_isMemoryUp();
void FERES_initScreens();
void FERES_freeScreens();
const FERESSCRN *FERES_headScreen();
FERESPATH *FERES_artPath(int32_t mode);
// The current art directory (mode 1's, "" for none).
const char *FERES_currentArtDir();
void FERES_setCurrentArtDir(const char *name);
// Loads the pending league and team treatments (their reload flags set).
void FERES_loadPendingTreatments();
// Forgets the treatment handles and ids of a stay.
void FERES_resetTreatments();
