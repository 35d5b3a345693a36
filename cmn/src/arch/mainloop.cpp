/*
 * Runs the program once from start-up to exit and has no loop of its own: the front end and the
 * match each run to their end inside FE_run and BE_run. FE_run's result alone decides whether a
 * match is played.
 */
#include "cmn/src/arch/mainloop.h"

#include "cmn/src/ai/api/aicmd.h"
#include "cmn/src/ai/contextmgr.h"
#include "cmn/src/arch/feloop.h"
#include "cmn/src/arch/platformhooks.h"
#include "cmn/src/be/beinput.h"
#include "cmn/src/be/beloop.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/engine/fesub.h"
#include "cmn/src/feeng/fer.h"
#include "cmn/src/options/options.h"

namespace {
}  // namespace

void MAINLOOP_run() {
    SKU_preInit();
    BE_preInit();
    SKU_init();
    AICMD_preAlloc();
    AICMD_init();
    FE_init();
    CONTEXTMGR_init();
    FER_setIngameMode(0);
    FER_purgeFonts();

    FE_enter();
    const int32_t quit = FE_run();
    FE_leave();

    if (quit == 0) {
        LOADSCREEN_init(0);
        FER_setIngameMode(1);
        BE_enter();
        // The mode must be the 0 given to LOADSCREEN_init, otherwise the call is ignored and the
        // screen stays active.
        LOADSCREEN_shutdown(0);
        if (OPTIONS_getDerivedPlayMode(OPTIONS_getCurrActiveOptions()) == PLAYMODE_ATTRACT) BEINPUT_resetAttractMode();
        BE_run();
        CONTEXTMGR_onGameEnd();
        BE_leave();
    }

    CONTEXTMGR_purge();
    BE_purge();
    FE_purge();
    AICMD_deAlloc();
    SKU_purge();
}
