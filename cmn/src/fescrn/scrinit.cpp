// PLACEHOLDERS of the screen modules' inits (the message boxes' types
// excepted); see scrinit.h.
#include "cmn/src/fescrn/scrinit.h"

#include <initializer_list>

#include "cmn/src/feeng/engine/fedialog.h"
#include "cmn/src/fescrn/femodes.h"

void FESCREEN_MATCHSELECT_init() {}
void FESCREEN_TOPMENU_init() {}
void FESCREEN_FTEAMSELECT_init() {}
void FESCREEN_FKITSELECT_init() {}
void FESCREEN_FSTADIUMSELECT_init() {}
void FESCREEN_INSIDEZV_init() {}
void FECONTRL_initScreen() {}
void FESCREEN_LOAD_init() {}
void FESCREEN_SPCHARTS_init() {}
void FESCREEN_STAND_init() {}
void FESCREEN_SCPKNOC_init() {}
void FESCREEN_SCGROUP_init() {}
void FEFIXTUR_init() {}
void FESCREEN_LOADSAVEGAME_init() {}
void FEVIDEO_init() {}
void FELEGAL_init() {}
void FETITLE_init() {}
void FESCREEN_HUB_init() {}
void FESCREEN_CREDITS_init() {}
// The message boxes of the mode tables: dialogs drawn by the box procedure.
void FESCREEN_DIALOGS_init() {
    for (int32_t type : {FESCRTYPE_MESSAGE, FESCRTYPE_MESSAGE2, FESCRTYPE_PMOVER1, FESCRTYPE_PMOVER2})
        FESCREEN_registerScreenMsgProc(type, 1, FESCREEN_MESSAGEBOX_messageProc);
}
void FESCREEN_TROVANAL_init() {}
void FESCREEN_TROVROSTER_init() {}
void FESCREEN_HUBCENTRAL_init() {}
void FESCREEN_TOURNSEL_init() {}
void FESCREEN_KITHALL_init() {}
void FESCREEN_TFINAL_init() {}
void FESCREEN_TLOADSCRN_init() {}
void FESCREEN_TMTRBUY_init() {}
void FESCREEN_TMTRSELL_init() {}
void FESCREEN_TMMENU_init() {}
void FESCREEN_TMSTRATG_init() {}
void FESCREEN_TMSTART_init() {}
void FESCREEN_TMKICKRS_init() {}
void FESCREEN_FOPTION_init() {}
void BOOTUP_init() {}
void MCUTIL_init() {}
void FESCREEN_DBGSTAT_init() {}
void FESCREEN_DEBUGGER_init() {}
void PMSUMMARY_init() {}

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
    FESCREEN_SCGROUP_init();
    FEFIXTUR_init();
    FESCREEN_LOADSAVEGAME_init();
    FEVIDEO_init();
    FELEGAL_init();
    FETITLE_init();
    FESCREEN_HUB_init();
    FESCREEN_CREDITS_init();
    FESCREEN_DIALOGS_init();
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
    FESCREEN_FOPTION_init();
    BOOTUP_init();
    MCUTIL_init();
    FESCREEN_DBGSTAT_init();
    FESCREEN_DEBUGGER_init();
    PMSUMMARY_init();
}
