// PLACEHOLDERS of the mode flows; see femodes.h.
#include "cmn/src/fescrn/femodes.h"

#include "cmn/src/arch/calllog.h"
#include "cmn/src/arch/platformhooks.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/femode.h"
#include "cmn/src/fescrn/fedebug.h"
#include "cmn/src/feeng/engine/fedb.h"
#include "cmn/src/feeng/engine/fetm.h"
#include "cmn/src/fescrn/fteamselect.h"
#include "cmn/src/options/options.h"

namespace {

// Registers a screen table and a flow procedure for each mode and logs what the modes are told.
// Apart from the intro, the flows pass straight to record() and act on nothing. The intro flow
// asks for the title screen, counts its entry and its ticks as steps, and at a given step sets the
// engine's quit state; state 2 also sets up the attract match. The step counter is the only state
// that changes here, and it stands still while the engine is in game.
enum { GAMEMODE_ATTRACT = 1 };

const FEMODESCREEN introScreens[] = {{FESCRTYPE_TITLE, "", "title"},
                                     {FESCRTYPE_MESSAGE, "", "message"},
                                     {FESCRTYPE_MESSAGE2, "", "message2"},
                                     {0, "", ""}};
const FEMODESCREEN pauseScreens[] = {{FESCRTYPE_PAUSE, "", "pause"},     {FESCRTYPE_MESSAGE, "", "message"},
                                     {FESCRTYPE_MESSAGE2, "", "message2"}, {FESCRTYPE_PMOVER1, "", "pmover1"},
                                     {FESCRTYPE_PMOVER2, "", "pmover2"},   {0, "", ""}};
// The other modes have one screen each until their menus are built.
const FEMODESCREEN friendlyScreens[] = {{4, "", "matchsel"}, {0, "", ""}};
const FEMODESCREEN topMenuScreens[] = {{5, "", "mainmenu"}, {0, "", ""}};
const FEMODESCREEN zoqScreens[] = {{6, "", "hub"}, {0, "", ""}};
const FEMODESCREEN multiPlayerScreens[] = {{7, "", "cmpteam"}, {0, "", ""}};
const FEMODESCREEN seasonScreens[] = {{8, "", "seasmain"}, {0, "", ""}};
const FEMODESCREEN teamManagementScreens[] = {{9, "", "tmmain"}, {0, "", ""}};
const FEMODESCREEN tournamentScreens[] = {{10, "", "tourmain"}, {0, "", ""}};

// Set to 0 on entry only. It runs on past the quit step, so introStep() sets the quit state at
// most once per entry.
int32_t introSteps;  // steps of the intro mode since its entry

// Ticks pass through here too but leave no log entry, and a null mode is logged with an empty
// name. The result is 0 for every message.
int32_t record(FEMODEREC *mode, int32_t message, uint32_t p1, uint32_t p2) {
    if (message != FEMODE_TICK)
        CALLLOG_add("FEFLOW(%s,%d,%u,%u)", mode ? mode->name : "", static_cast<int>(message),
                    static_cast<unsigned>(p1), static_cast<unsigned>(p2));
    return 0;
}

int32_t recordingFlow(FEMODEREC *mode, int32_t, int32_t message, uint32_t p1, uint32_t p2) {
    return record(mode, message, p1, p2);
}

// The screens left without input end in the attract mode: the demonstration
// match of two computer sides, set up as the main menu's time-out does and
// handed to the match as its loading screen does.
void startAttractMatch() {
    OPTIONS_setInternalGameMode(OPTIONS_getCurrActiveOptions(), GAMEMODE_ATTRACT);
    FESCREEN_FTEAMSELECT_setAttractModeTeams();
    FESCREEN_FTEAMSELECT_setAttractModeStadium();
    // Slots 0 and 1 are read after the attract teams have been set; read earlier, they would still
    // give the teams selected before.
    const int16_t teams[2] = {static_cast<int16_t>(FEDB_getSelectedTeam(0)),
                              static_cast<int16_t>(FEDB_getSelectedTeam(1))};
    FETM_initMode(GAMEMODE_ATTRACT, 2, teams);
    FETM_tournamentUpdate(0);
    FETM_gotoBackEnd();
}

// Called once on entry and once per tick. If FEENGINE_quitAfter gives 2, the entry makes the count
// 1 and the first tick makes it 2, which sets the quit state. The count goes up before the
// comparison, so a result of 0 or less is never met.
void introStep() {
    if (FEENGINE_isIngame()) return;
    if (++introSteps != CALLLOG_result("FEENGINE_quitAfter", 2)) return;
    const int32_t state = CALLLOG_result("FEENGINE_quitState", 2);
    FEENGINE_setQuitState(state);
    if (state == 2) startAttractMatch();
}

int32_t introFlow(FEMODEREC *mode, int32_t, int32_t message, uint32_t p1, uint32_t p2) {
    record(mode, message, p1, p2);
    switch (message) {
    case FEMODE_ENTER:
    case FEMODE_ENTERLOADED:
        // Has to come before introStep() below, or a second entry would go on from the old count
        // and miss the quit step.
        introSteps = 0;
        if (!FEENGINE_isIngame() && CALLLOG_result("FEMODE_introLegalScreen", 1)) SKU_doLegalScreenLoading(1);
        FEMODE_sendMessage(0, FEMODE_SCREEN, 0, FESCRTYPE_TITLE);
        introStep();
        break;
    case FEMODE_TICK: introStep(); break;
    default: break;
    }
    return 0;
}

}  // namespace

void FEMODE_friendlyRegister() { FEMODE_registerMode(friendlyScreens, "friendlyMode", recordingFlow); }
void FEMODE_introRegister() { FEMODE_registerMode(introScreens, "introMode", introFlow); }
void FEMODE_topMenuRegister() { FEMODE_registerMode(topMenuScreens, "topMenuMode", recordingFlow); }
void FEMODE_pauseMenuRegister() { FEMODE_registerMode(pauseScreens, "pauseMenu", recordingFlow); }
void FEMODE_zoqRegister() { FEMODE_registerMode(zoqScreens, "zoqMode", recordingFlow); }
void FEMODE_multiPlayerRegister() { FEMODE_registerMode(multiPlayerScreens, "multiPlayerMode", recordingFlow); }
void FEMODE_seasonRegister() { FEMODE_registerMode(seasonScreens, "seasonMode", recordingFlow); }
void FEMODE_teamManagementRegister() {
    FEMODE_registerMode(teamManagementScreens, "teamManagementInGame", recordingFlow);
}
void FEMODE_tournamentRegister() { FEMODE_registerMode(tournamentScreens, "tournamentMode", recordingFlow); }
