// The engine's screen start registers every screen module's procedures.
#include "cmn/src/fescrn/scrinit.h"

#include <gtest/gtest.h>

#include "cmn/src/feeng/engine/fedialog.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/fescrn/bootup.h"
#include "cmn/src/fescrn/femodes.h"
#include "cmn/src/fescrn/fehub.h"
#include "cmn/src/fescrn/fetitle.h"
#include "cmn/src/fescrn/fetopmenu.h"
#include "cmn/src/pauseMenus/pmsummary.h"
#include "tests/support/ramclass.h"

namespace {

// Starts the front end outside a match and checks that the screen start fills the lookup from
// screen type to message procedure. The calls run in a fixed order: ingame flag, engine, screens,
// lookups and last the purge. Six types are sampled, two of them by bare number.
TEST(ScreenInits, TheScreenStartRegistersTheScreenModules) {
    TESTRAM_init();
    FEENGINE_setIngame(0);
    FEENGINE_init();
    FEENGINE_initScreens();
    const struct {
        int32_t type;
        FESCREENPROC procedure;
    } rows[] = {
        {BOOTUP_SCREEN, BOOTUP_messageProc},
        {FETITLE_SCREEN, FETITLE_messageProc},
        {FETOPMENU_SCREEN, FESCREEN_TOPMENU_messageProc},
        {22, FESCREEN_HUB_messageProc},
        {96, PMSCORESUMMARY_messageProc},
        {FESCRTYPE_MESSAGE, FESCREEN_MESSAGEBOX_messageProc},
    };
    // The type is printed on a mismatch, because every row fails on the same source line.
    for (const auto &r : rows) EXPECT_EQ(FESCREEN_getScreenMessageProc(r.type), r.procedure) << r.type;
    // The message boxes of the pause menu are dialogs.
    EXPECT_NE(FESCREEN_isScreenDialog(FESCRTYPE_MESSAGE), 0);
    FEENGINE_purge();
}

}  // namespace
