// The inits of the front-end flows and screens: each registers its screen
// procedures (the modules without a header of their own are declared here).
// FESCREENINITS_all calls every screen module's init in the engine's order.
#pragma once
void FESCREEN_MATCHSELECT_init();
void FESCREEN_TOPMENU_init();
void FESCREEN_FTEAMSELECT_init();
void FESCREEN_FKITSELECT_init();
void FESCREEN_FSTADIUMSELECT_init();
void FESCREEN_INSIDEZV_init();
void FESCREEN_LOAD_init();
void FESCREEN_SPCHARTS_init();
void FESCREEN_STAND_init();
void FESCREEN_SCPKNOC_init();
void FESCREEN_SCGROUP_init();
void FEFIXTUR_init();
void FESCREEN_LOADSAVEGAME_init();
void FEVIDEO_init();
void FELEGAL_init();
void FETITLE_init();
void FESCREEN_HUB_init();
void FESCREEN_CREDITS_init();
void PMBOXES_init();
void FESCREEN_HUBCENTRAL_init();
void FESCREEN_TOURNSEL_init();
void FESCREEN_TFINAL_init();
void FESCREEN_TLOADSCRN_init();
void FESCREEN_TMTRBUY_init();
void FESCREEN_TMTRSELL_init();
void FESCREEN_TMMENU_init();
void FESCREEN_TMSTRATG_init();
void FESCREEN_TMSTART_init();
void FESCREEN_TMKICKRS_init();
void BOOTUP_init();
void MCUTIL_init();
void PMSUMMARY_init();
void FESCREENINITS_all();
