// Every screen module's init in the engine's order, and the pause menu's
// message boxes; see scrinit.h.
#include "cmn/src/fescrn/scrinit.h"

#include <initializer_list>

#include "core/calllog.h"
#include "cmn/src/arch/platformhooks.h"
#include "cmn/src/feeng/engine/fedb.h"
#include "cmn/src/feeng/engine/fedialog.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/fetm.h"
#include "cmn/src/fescrn/fecontrl.h"
#include "cmn/src/fescrn/fedbgstat.h"
#include "cmn/src/fescrn/fedialogs.h"
#include "cmn/src/fescrn/fematchdbg.h"
#include "cmn/src/fescrn/fkithall.h"
#include "cmn/src/fescrn/femodes.h"
#include "cmn/src/fescrn/fkitselect.h"
#include "cmn/src/fescrn/foption.h"
#include "cmn/src/fescrn/fteamselect.h"
#include "cmn/src/fescrn/ftrovanal.h"
#include "cmn/src/fescrn/ftrovroster.h"
#include "cmn/src/fescrn/scgroup.h"
#include "cmn/src/fescrn/scpknoc.h"
#include "cmn/src/fescrn/spcharts.h"
#include "cmn/src/fescrn/tmkick.h"
#include "cmn/src/fescrn/tmstart.h"
#include "cmn/src/fescrn/tmstrat.h"
#include "cmn/src/fescrn/tmtrbuy.h"
#include "cmn/src/options/options.h"
#include "cmn/src/pauseMenus/pmmode.h"
#include "cmn/src/pauseMenus/pmsummary.h"
#include "cmn/src/pauseMenus/pmwrap.h"

// The message boxes of the pause menu's table: dialogs drawn by the box
// procedure.
void PMBOXES_init() {
    // All four types share one procedure, so another box type only has to be added to this list.
    // The second argument is 1 here, where the group and knock-out screens register with 0.
    for (int32_t type : {FESCRTYPE_MESSAGE, FESCRTYPE_MESSAGE2, FESCRTYPE_PMOVER1, FESCRTYPE_PMOVER2})
        FESCREEN_registerScreenMsgProc(type, 1, FESCREEN_MESSAGEBOX_messageProc);
}
// The in-match twins of the team-management pages.
static void TMINGAME_init() { PMMSG_initTeamManagement(); }

// Runs each module's init once, in a fixed order and with no result checked. A screen's procedure
// is registered inside its init, so a new module has to be called from here: without
// FESCREEN_SCPKNOC_init, for example, type 25 would not get its knock-out procedure.
void FESCREENINITS_all() {
    FESCREEN_MATCHSELECT_init();
    FESCREEN_TOPMENU_init();
    FESCREEN_FTEAMSELECT_init();
    FESCREEN_FKITSELECT_init();
    FESCREEN_FSTADIUMSELECT_init();
    FESCREEN_INSIDEZV_init();
    FECONTRL_initScreen();
    FESCREEN_LOAD_init();
    FESCREEN_SPCHARTS_init();
    FESCREEN_STAND_init();
    FESCREEN_SCPKNOC_init();
    // Registers two screen types, 31 and 32, each with its own entry procedure.
    FESCREEN_SCGROUP_init();
    FEFIXTUR_init();
    FESCREEN_LOADSAVEGAME_init();
    FEVIDEO_init();
    FELEGAL_init();
    FETITLE_init();
    FESCREEN_HUB_init();
    FESCREEN_CREDITS_init();
    FESCREEN_DIALOGS_init();
    // A separate step from FESCREEN_DIALOGS_init above: it gives the pause menu's four box types
    // their procedure.
    PMBOXES_init();
    FESCREEN_TROVANAL_init();
    FESCREEN_TROVROSTER_init();
    FESCREEN_HUBCENTRAL_init();
    FESCREEN_TOURNSEL_init();
    FESCREEN_KITHALL_init();
    FESCREEN_TFINAL_init();
    FESCREEN_TLOADSCRN_init();
    FESCREEN_TMTRBUY_init();
    FESCREEN_TMTRSELL_init();
    FESCREEN_TMMENU_init();
    FESCREEN_TMSTRATG_init();
    FESCREEN_TMSTART_init();
    FESCREEN_TMKICKRS_init();
    TMINGAME_init();
    FESCREEN_FOPTION_init();
    BOOTUP_init();
    // Called without a condition, although the card test screen is registered only when its
    // configuration switch is set.
    MCUTIL_init();
    FESCREEN_DBGSTAT_init();
    FESCREEN_DEBUGGER_init();
    PMSUMMARY_init();
    // The pause-menu mode's own screens come last, after the summary and all the front-end
    // modules.
    PMMODE_registerScreens();
}
