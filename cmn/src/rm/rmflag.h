// Small hand-held flags in the crowd: the sideline loader's flag records
// (world view smallFlags.aFlag) are thinned by a configured percentage,
// each flag's placement matrix is built once, and the flags of one kind and
// animation variant share one pose buffer, posed at most once per frame.
#pragma once
#include <cstdint>

enum { RMFLAG_SIDES = 2, RMFLAG_PERSIDE = 50, RMFLAG_KINDS = 2, RMFLAG_VARIANTS = 3 };

struct RMFLAGSTATE {
    int32_t savedKind[RMFLAG_SIDES][RMFLAG_PERSIDE];
    int32_t percentage;
    float posedTime[RMFLAG_KINDS][RMFLAG_VARIANTS];
    float animTime[RMFLAG_KINDS][RMFLAG_VARIANTS];
    float speed[RMFLAG_KINDS][RMFLAG_VARIANTS];  // animation time per game tick
    int32_t lastGameTime[RMFLAG_KINDS][RMFLAG_VARIANTS];
    // The game tick at which a flag of the pair in view last saw to the
    // posing: the later flags of the pair in that frame leave it alone.
    int32_t posedTick[RMFLAG_KINDS][RMFLAG_VARIANTS];
};
extern RMFLAGSTATE gRMFlag;
extern int32_t sFlagAnimDuringGameplay;
extern int32_t lastDrawFlag;

// Once per match, after the sideline elements are loaded.
void RMFLAG_initAll();
// Re-thins the flags from the saved kinds at the current percentage.
void rmflag_configChangeCB();
// Scene callbacks of one flag slot: object the slot's render-layer object,
// record its world-view flag record.
void RMFLAG_init(void *object, void *record);
void RMFLAG_render(void *object, void *record);
