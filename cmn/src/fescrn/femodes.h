// PLACEHOLDERS of the game's nine mode flows, standing in until the menus
// are built.  Each registers a small screen table and a flow procedure that
// records the mode messages it gets (not its ticks) in the call log as
// "FEFLOW(name,message,p1,p2)".
//
// The intro mode ("introMode") shows the title screen.  Its steps (its
// entry and every tick) stand in for the menus left without input: the
// CALLLOG results "FEENGINE_quitAfter" (n, default 2) and
// "FEENGINE_quitState" (default 2) make its n-th step set that quit state;
// 0 for "FEENGINE_quitAfter" leaves it to FEENGINE_setQuitState.  A quit
// state of 2 set so starts the attract-mode match (the attract teams and
// stadium, competition mode 1, its match set up).  Its entry runs the legal
// screen's loading of the match data (SKU_doLegalScreenLoading), which has
// no screen of its own here; the CALLLOG result "FEMODE_introLegalScreen"
// 0 leaves it out (menus tested without the match data).
//
// The pause-menu mode ("pauseMenu") holds the demo's pause screen and the
// message boxes; the match menus open them by type (mode message 10006).
#pragma once
#include <cstdint>

// Screen types of the placeholder tables.
enum : int32_t {
    FESCRTYPE_TITLE = 3,
    FESCRTYPE_MESSAGE = 40,   // dialogs: 40 to 93
    FESCRTYPE_MESSAGE2 = 41,
    FESCRTYPE_PMOVER1 = 42,
    FESCRTYPE_PMOVER2 = 43,
    FESCRTYPE_PAUSE = 94,     // the pause menu's first screen
};

void FEMODE_friendlyRegister();
void FEMODE_introRegister();
void FEMODE_topMenuRegister();
void FEMODE_pauseMenuRegister();
void FEMODE_zoqRegister();
void FEMODE_multiPlayerRegister();
void FEMODE_seasonRegister();
void FEMODE_teamManagementRegister();
void FEMODE_tournamentRegister();
