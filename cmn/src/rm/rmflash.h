// Photographers' flashes in the stands and along the touchlines: the
// stadium's "flash" placements are the spots; while a scripted sequence has
// them on, each spot fires at random intervals (shorter as the excitement
// level rises) and every flash is a camera-facing textured square that
// shrinks and fades over 23.3 ticks.
//
// Flashes live in a ring of 100 records doubly linked in pool order (the
// last links back to the first); the run from the start to the end is in
// use, the rest of the ring (after the end) is free.
#pragma once
#include <cstdint>

struct SGR_Texture;

enum {
    RMFLASH_FLASHES = 100,
    RMFLASH_SPOTS = 250,
    RMFLASH_CROWD = 0,
    RMFLASH_SIDELINE = 1,
    RMFLASH_TYPES = 2,
    RMFLASH_LEVELS = 3,
};

struct _FLASH_LIST_ITEM {
    float position[3];
    float age;   // ticks since it went off; 0 until first drawn
    float size;  // half the side of the square
    int32_t image;
    uint8_t alpha;
    _FLASH_LIST_ITEM *previous, *next;
};

struct RMFLASH_SPOT {
    int32_t type;
    float countdown;  // ticks until the spot's next flash
    float position[3];
};

extern const float aFlashRate[RMFLASH_LEVELS];
extern int32_t gbEmitterTypeActive[RMFLASH_TYPES];
extern int32_t gCameraFlashExcitementLevel[RMFLASH_TYPES];
extern int32_t boCameraFlashesOn;
extern int32_t gFlashesEnabledForConfig;
extern RMFLASH_SPOT aFlashPointEmitters[RMFLASH_SPOTS];
extern int32_t nNumFlashPointEmitters;
extern _FLASH_LIST_ITEM aFlashes[RMFLASH_FLASHES];
extern _FLASH_LIST_ITEM *pFlashActiveListStart, *pFlashActiveListEnd;
extern int32_t nNumFlashesActive;
extern const SGR_Texture *gTextureFlash;
extern float gFlashUVs[3][4];  // left u, right u, top v, bottom v of "cam1".."cam3"

void RMFLASH_init(void *object);
void RMFLASH_render(void *object);
void RMFLASH_purge(void *object);
// One frame of ticks elapsed (the render takes it from the local clock):
// updates, ages and draws the flashes; nothing while flashes are off.
void RMFLASH_renderStep(float ticks);

// Levels are taken as 0 to 2 (below 0 as 0, above 2 as 2); types other
// than 0 and 1 change nothing.
void RMFLASH_AllOn(int32_t level);
void RMFLASH_AllOff();
void RMFLASH_OneTypeOn(int32_t type, int32_t level);
void RMFLASH_OneTypeOff(int32_t type);
// The handler of the scripted sequences' visual commands: a "flash" command
// with arguments (command, level, unused, type) switches the flashes.
int32_t RMFLASH_OOPSFlash(int32_t eventId, void *payload);
void RMFLASH_OOPSCleanUp();

// The spot's index, or -1 when all spots are taken (or the type is not 0
// or 1).  Its first countdown is drawn from its type's current level.
int32_t _addEmitter_Point(const float *position, int32_t type);
void _RMFLASH_ListInit();
// The free record after the end, now the end, age 0; null when all 100 are
// in use.
_FLASH_LIST_ITEM *_RMFLASH_ListItemAdd();
void _RMFLASH_ListItemRemove(_FLASH_LIST_ITEM *flash);
