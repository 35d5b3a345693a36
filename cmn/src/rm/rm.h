// The match renderer's core: the renderer's life cycle, the camera matrices
// of every frame, the match scene "BEsceneZ.cs" driven through the scene
// manager, and the scene binding table through which the scene and the
// virtual file directory reach world-view fields and module functions by
// name.
//
// Each life-cycle call records its name in the shared call log (one line),
// so the match loop's order stays readable by tests.
#pragma once
#include <cstdint>

struct DUVASCENEHEADER;

void RM_initOnce();
void RM_config();
void RM_loadRenderMethods();
// Per-match start; 1.
int32_t RM_init();
void RM_initVFS();
void RM_purgeVFS();
void RM_purge();
void RM_finalPurge();
void RM_render();
// The title-safe rectangle (x, y, width, height in window pixels): 20
// pixels in from each edge of the window.  Set by init, read by overlays,
// pop-ups and captions.
float *RM_initTitleSafe();
const float *RM_getTitleSafe();

// The scene binding table: rows of name and address, ended by a row of two
// nulls.
struct RMLOOKUPROW {
    const char *name;
    const void *address;
};
enum { RM_LOOKUPROWS = 1594 };
extern const RMLOOKUPROW _lookupTable[RM_LOOKUPROWS + 1];

// The address bound to name while the name hash exists (from RM_initVFS to
// the end of RM_init's scene load); otherwise, or for a name the table does
// not hold, a console warning and 0.
void *_nameToPointerResolver(const char *name);

// The load callbacks of the virtual file directory.
void LOADCB_initscene();
void LOADCB_initPSscene();
void LOADCB_beginPlayers();
void LOADCB_donehometeam();
void LOADCB_doneawayteam();
void LOADCB_doneplayers();
void LOADCB_initstadium();
void LOADCB_doneinitscene();
void LOADCB_purgescene();

enum { RM_BIGS = 32 };
// Archives mounted by LOADCB_initscene (file-layer handles), in mount order.
extern void *ganBigsLoaded[RM_BIGS];
extern int32_t gnNumBigsLoaded;

// Set for a full scene update on the next frame; cleared by every RM_render.
extern int32_t g_bDoFullRMUpdate;
extern int32_t g_bEnableDebugCamera;
extern int32_t g_bLockDebugCamera;
// Font selector of the in-match overlays: 0 for the languages 11 and 12.
extern int32_t gBEFont;
extern DUVASCENEHEADER *_pCurrentScene;
