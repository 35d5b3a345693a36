// The scene script's records as they lie in a prepared image (32-bit
// addresses in place of offsets and names; little-endian).  Fields marked
// "run" are the scene manager's own.
#pragma once
#include <cstdint>

#include "core/vector.h"

// Lays out the tree of records that a scene script image holds once its offsets have become
// addresses. The header leads to slots, extras and an update list; a slot leads to texture sets
// and models, and these lead to their own file, switch, request and light-set records. Arrays are
// held as a count with a pointer. The size checks pin the records to 32-bit addresses, because the
// image itself is used as the scene and a field that moved would be read from the wrong place.
struct SGR_Obj;
struct SGR_Model;
struct SGR_TexObj;
struct SGR_Texture;
struct SGR_AnimTexture;

enum {
    DUVA_MAXSTRINGS = 1600,
    DUVA_MAXNAMEVARS = 5,
    DUVA_MAXTEXFILES = 256,
    DUVA_MAXGROUPS = 31,
    DUVA_LODSLOTS = 10,
    DUVA_NAMEBYTES = 256,
};

typedef void (*DUVACALLBACK)(void *object, void *argument);
typedef void (*DUVALOADCALLBACK)();

struct DUVANAMEVAR {
    // A pointer, not a number, so the game can change the value after the image is prepared.
    const int32_t *value;
    int32_t last;  // run
};
static_assert(sizeof(DUVANAMEVAR) == 8);

struct DUVATEXFILE {
    const char *format;  // null: no file
    int32_t nameVarCount;
    DUVANAMEVAR *nameVars;
};
static_assert(sizeof(DUVATEXFILE) == 12);

// targetPage is a fixed number in the script, while shownPage points at a variable and can change
// from one update to the next.
struct DUVAANIMTEX {
    uint32_t targetPage;
    const int32_t *shownPage;
    int32_t lastShown;        // run
    SGR_AnimTexture *anim;    // run
    int32_t changes;          // run
};
static_assert(sizeof(DUVAANIMTEX) == 20);

struct DUVATEXSET {
    int32_t fileCount;
    DUVATEXFILE *files;
    int32_t animCount;
    DUVAANIMTEX *anims;
    const char *name;
    SGR_TexObj *texObj;  // run
};
static_assert(sizeof(DUVATEXSET) == 24);

struct DUVAGEOSWITCH {
    const char *geometry;
    const int32_t *value;
    int32_t last;  // run
};
static_assert(sizeof(DUVAGEOSWITCH) == 12);

struct DUVAVARREQUEST {
    const char *name;
    int32_t *destination;
};
static_assert(sizeof(DUVAVARREQUEST) == 8);

struct DUVALIGHTSET {
    const int32_t *setA;
    int32_t lastA;  // run
    const int32_t *setB;
    int32_t lastB;  // run
    const float *weight;
    float lastWeight;  // run
};
static_assert(sizeof(DUVALIGHTSET) == 24);

// 21 fields of 4 bytes make the 84 checked below. Adding even a run field shifts the later ones
// and the stride of the models array, so existing images would no longer fit.
struct DUVAMODEL {
    int32_t group;
    const char *format;
    const float *upper;
    float lastUpper;  // run
    const float *lower;
    float lastLower;  // run
    int32_t lodSlot;
    int32_t mipLevel;
    int32_t nameVarCount;
    DUVANAMEVAR *nameVars;
    int32_t switchCount;
    DUVAGEOSWITCH *switches;
    int32_t requestCount;
    DUVAVARREQUEST *requests;
    const MATRIX4 *matrix;
    const int32_t *enable;
    int32_t lastEnable;  // run
    const COORD4 *shadowColour;
    DUVALIGHTSET *lightSet;
    void *image;       // run
    SGR_Model *model;  // run
};
static_assert(sizeof(DUVAMODEL) == 84);

struct DUVASLOT {
    const int32_t *condition;
    int32_t conditionValue;
    int32_t created;  // run
    const int32_t *enable;
    int32_t lastEnable;  // run
    void *pose;
    const MATRIX4 *matrix;
    int32_t sphereFlag;
    // Has to be three packed floats: 12 bytes here and 23 other fields of 4 bytes make 104.
    COORD3 sphereCenter;
    float sphereRadius;
    const int32_t *kValue;
    int32_t lastK;  // run
    int32_t texSetCount;
    DUVATEXSET *texSets;
    int32_t modelCount;
    DUVAMODEL *models;
    DUVACALLBACK setup;
    DUVACALLBACK render;
    int32_t renderGroup;
    DUVACALLBACK purge;
    void *argument;
    SGR_Obj *object;  // run
    const char *name;
    int32_t unused;
};
static_assert(sizeof(DUVASLOT) == 104);

struct DUVAEXTRA {
    void *offsets[3];
    const int32_t *value;
    int32_t unused;
};
static_assert(sizeof(DUVAEXTRA) == 20);

struct DUVAUPDATE {
    int32_t kind;  // 0: value is a slot index; else a loading callback
    // Wide enough for either meaning: kind 0 with value 3 names slots[3], so 3 must be below
    // slotCount, while another kind carries an address.
    uintptr_t value;
};
static_assert(sizeof(DUVAUPDATE) == 8);

struct DUVASCENEHEADER {
    // Keeps loaded at byte 56; ten 4-byte fields follow, giving 96.
    uint8_t unread[56];
    int32_t loaded;
    int32_t stringCount;
    const char *strings;
    int32_t slotCount;
    DUVASLOT *slots;
    int32_t groupCount;
    int32_t extraCount;
    DUVAEXTRA *extras;
    int32_t updateCount;
    DUVAUPDATE *updates;
};
static_assert(sizeof(DUVASCENEHEADER) == 96);
