// The scene manager.
//
// PLACEHOLDER: a small stand-in until the scene manager is built.  A scene
// is a text listing, one entry a line ('#' starts a comment):
//   slot <init> <render> <purge> [<enable>]
//       a render slot: three module functions (void fn(void *object)) and an
//       optional enable word; "0" names none.  Init functions run once at
//       load in script order, render functions every frame in script order
//       while the enable word reads non-zero (a slot whose enable word bound
//       to 0 is off), purge functions when the scene is freed.
//   bind <name>
//       a world-view field the scene reads.
// Every name but "0" and "-1" is resolved through the resolver given to the
// load.  Loading first runs the virtual file directory's load steps
// (VFS_runLoadSteps).  Recorded in the shared call log: "DUVA_loadScene",
// "DUVA_freeScene"; the per-frame calls are tallied.
#pragma once
#include <cstdint>

// Non-zero while a scene is loading: scripted ("DUVA_isCurrentlyLoading"),
// 0 by default.
int32_t DUVA_isCurrentlyLoading();

typedef void *(*DUVARESOLVER)(const char *name);
typedef void (*DUVASLOTFN)(void *object);

enum { DUVA_SLOTS = 128, DUVA_BINDS = 2048, DUVA_LINEBYTES = 256 };

struct DUVASLOT {
    DUVASLOTFN init, render, purge;
    const int32_t *enable;  // null: always on
    int32_t hasEnable;
};

struct DUVASCENE {
    int32_t slotCount;
    DUVASLOT slots[DUVA_SLOTS];
    int32_t bindCount;
    void *binds[DUVA_BINDS];
};

// A scene from a NUL-terminated listing (an image of the virtual file
// directory); null for a null image.
DUVASCENE *DUVA_loadScene(const void *image, DUVARESOLVER resolve);
// The same from length bytes of text.  Lines too long, unknown entries and
// slots or binds past the limits are skipped with a message; null when no
// memory is left.
DUVASCENE *DUVA_loadSceneText(const char *text, int32_t length, DUVARESOLVER resolve);
void DUVA_updateScene(DUVASCENE *scene);
void DUVA_quickUpdateScene(DUVASCENE *scene);
void DUVA_renderScene(DUVASCENE *scene);
// Calls the purge functions in script order and frees the scene.
void DUVA_freeScene(DUVASCENE *scene);
