// PLACEHOLDERS of the front end's mode manager and sound object; see
// feplaceholders.h.
#include "cmn/src/feeng/feplaceholders.h"

#include <cstring>

#include "cmn/src/arch/calllog.h"
#include "cmn/src/arch/platformhooks.h"
#include "cmn/src/feeng/engine/fedb.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/fetm.h"
#include "cmn/src/fescrn/fteamselect.h"
#include "cmn/src/options/options.h"

namespace {

int32_t ticks;         // mode ticks since FEENGINE_init
int32_t introStarted;  // the intro mode was started and its legal screen is due

enum { GAMEMODE_ATTRACT = 1, MODE_TICK = 10004, MODE_SWITCH = 10009 };

// The screens left without input end in the attract mode: the demonstration
// match of two computer sides, set up as the main menu's time-out does and
// handed to the match as its loading screen does.
void startAttractMatch() {
    OPTIONS_setInternalGameMode(OPTIONS_getCurrActiveOptions(), GAMEMODE_ATTRACT);
    FESCREEN_FTEAMSELECT_setAttractModeTeams();
    FESCREEN_FTEAMSELECT_setAttractModeStadium();
    const int16_t teams[2] = {static_cast<int16_t>(FEDB_getSelectedTeam(0)),
                              static_cast<int16_t>(FEDB_getSelectedTeam(1))};
    FETM_initMode(GAMEMODE_ATTRACT, 2, teams);
    FETM_tournamentUpdate(0);
    FETM_gotoBackEnd();
}

void modeTick() {
    if (FEENGINE_isIngame()) return;
    // The intro mode opens on the legal screen, which loads the match data
    // while it is shown.  The screen is not built: its loading runs here, on
    // the mode's first step, and nothing is shown for it.
    if (introStarted) {
        introStarted = 0;
        SKU_doLegalScreenLoading(1);
    }
    ++ticks;
    if (ticks != CALLLOG_result("FEENGINE_quitAfter", 1)) return;
    const int32_t state = CALLLOG_result("FEENGINE_quitState", 2);
    FEENGINE_setQuitState(state);
    if (state == 2) startAttractMatch();
}

}  // namespace

void FEMODE_init() { CALLLOG_add("FEMODE_init"); }

int32_t FEMODE_sendMessage(int32_t message, uint32_t p1, uint32_t) {
    const char *name = reinterpret_cast<const char *>(static_cast<uintptr_t>(p1));
    if (message == MODE_SWITCH && name && !FEENGINE_isIngame() && std::strcmp(name, "introMode") == 0)
        introStarted = 1;
    if (message == MODE_TICK) modeTick();
    return 0;
}

void FEMODE_restart() { ticks = 0; }
const char *FEMODE_getActiveScreenPath() { return ""; }

void *FEOSND_defaultObject() { return reinterpret_cast<void *>(CALLLOG_result("FEOSND_defaultObject", 0)); }

void FEOSND_play(int32_t object, int32_t soundId, int32_t priority) {
    CALLLOG_add("FEOSND_play(%d,%d,%d)", static_cast<int>(object), static_cast<int>(soundId),
                static_cast<int>(priority));
}

void FEOSND_update() {}
