/*
 * Carries the front end from start-up to shutdown. FE_init builds the long-lived services and
 * loads saved settings, FE_enter and FE_leave bracket a stay in the menus, and FE_purge releases
 * what FE_init set up. In between, FE_run repeats update, engine step and drawing until the engine
 * reports a quit state. The "SKIP_FE" key is read anew in enter, run and leave, so it must keep
 * its value across the three, or resources would be released that were not set up.
 */
#include "cmn/src/arch/feloop.h"

#include "cmn/src/arch/fevar.h"
#include "cmn/src/arch/platformhooks.h"
#include "cmn/src/audio/audcht.h"
#include "cmn/src/audio/auddbg.h"
#include "cmn/src/audio/audload.h"
#include "cmn/src/audio/audmsc.h"
#include "cmn/src/audio/audsys.h"
#include "cmn/src/audio/srm.h"
#include "cmn/src/be/besku.h"
#include "cmn/src/be/bestate.h"
#include "cmn/src/be/betime.h"
#include "cmn/src/camera/camera.h"
#include "cmn/src/db/vzdb.h"
#include "cmn/src/db/vzdbsubs.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/engine/fesub.h"
#include "cmn/src/feeng/engine/femode.h"
#include "cmn/src/feeng/fer.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/fescrn/fedebug.h"
#include "cmn/src/fescrn/feio.h"
#include "cmn/src/feeng/engine/feopt.h"
#include "cmn/src/feeng/engine/fetm.h"
#include "cmn/src/fescrn/foption.h"
#include "cmn/src/fescrn/jukebox.h"
#include "cmn/src/input/inputsel.h"
#include "cmn/src/input/inputsys.h"
#include "cmn/src/lang/dblang.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/options/options.h"
#include "cmn/src/rm/rmfont.h"
#include "cmn/src/tm/vztm.h"
#include "cmn/src/unlock/unlock.h"
#include "cmn/src/util/var.h"
#include "cmn/src/util/vartext.h"
#include "core/pad.h"
#include "core/synctask.h"
#include "platform/gs/display/window.h"
#include "lib/sgr/sgr.h"

namespace {

// The INPUT_ values are messages to INPUTSYS_message, MSG_GAMEMODE is one for the menus, and
// DEVICE_MISSING is compared with the result of FEIO_checkDevice.
enum {
    INPUT_START = 0,
    INPUT_END = 1,
    INPUT_SAMPLE = 2,
    INPUT_FETCHOUT = 3,
    INPUT_MODE = 6,
    MSG_GAMEMODE = 10009,
    GAMEMODE_ONE = 1,
    DEVICE_MISSING = -7,
};

// The main loop enters the front end once; the flag keeps the first entry's
// start of the menus to that entry.
int32_t firstEntry = 1;
// Noted in FE_enter before the menus start or a competition is restored, so that the later window
// clearing goes by the mode found on entry.
int32_t enteredInGameModeOne;

}  // namespace

int32_t fe_localeFromConfig() {
    if (!VAR_exists("FOPTION_LOCALE_ID")) return FE_DEFAULTLOCALE;
    // Just the low byte counts: 0x0105 selects locale 5, while -1 becomes 255 and falls back to
    // the default.
    const uint32_t low = static_cast<uint8_t>(VAR_getInt("FOPTION_LOCALE_ID"));
    return low < FE_LOCALES ? static_cast<int32_t>(low) : FE_DEFAULTLOCALE;
}

void FE_init() {
    GAMEOPTIONS *active = OPTIONS_getCurrActiveOptions();
    OPTIONS_setInternalLocaleID(active, fe_localeFromConfig());
    const int32_t language = VAR_getInt("LANGUAGE_ID");
    // Without its own key, the installed language is taken to be the text language.
    const int32_t installed = VAR_exists("INSTALL_LANGUAGE") ? VAR_getInt("INSTALL_LANGUAGE") : language;
    FOPTION_selectLanguageList();
    OPTIONS_setTextLanguage(active, static_cast<int8_t>(language));
    VZSAVE_alloc();
    if (VAR_getInt("DEMO_MODE")) VAR_setInt("SKIP_FE", 1);
    // Comes after the demo test, so with both keys set the menus still run. The attract delay is
    // overwritten, but the two random choices are filled in just where the configuration has no
    // such key.
    if (VAR_getInt("SUPER_SOAK")) {
        VAR_setInt("SKIP_FE", 0);
        VAR_setInt("ATTRACT_DELAY_SEC", 10);
        if (!VAR_exists("ATTRACT_USE_RANDOM_TEAMS")) VAR_setInt("ATTRACT_USE_RANDOM_TEAMS", 1);
        if (!VAR_exists("ATTRACT_USE_RANDOM_STADIUM")) VAR_setInt("ATTRACT_USE_RANDOM_STADIUM", 1);
    }
    FEENGINE_enableBrandingScreen(VAR_getInt("SPECIAL_LEGAL_SCREEN"));
    SRM_init();
    if (VAR_getInt("AUDIO")) AUDDBG_init();
    AUDSYS_init();
    initGuid();
    FERAND_init();
    UNLOCK_initUnlockables();
    OPTIONS_init();
    OPTIONS_setLocalDefaultLanguage(language);
    OPTIONS_setLocalInstalledLanguage(installed);
    OPTIONS_ResetToDefaults(active, 0);
    VZDB_initDatabaseMemory();
    VZTM_initTournamentMemory();
    // Sets up the resource system that FE_enter's menu memory and resource paths rely on.
    FERES_init(gARCH[ARCH_FERESMEM], ARCH_text(ARCH_FEDATA), ARCH_text(ARCH_FEART), ARCH_text(ARCH_USER));
    fe_setFileCallbacks();
    LANGUAGE_initLanguageAndDatabase(language);
    INPUTSYS_message(INPUT_START, 0, 0);
    FEENGINE_initIntroFlow();
    DBLANG_loadInitialSettings();
    SYSDEVICE_init();
    FEIO_init();
    // Any check result other than a missing device still leads to loading.
    if (FEIO_useHDD() && FEIO_checkDevice(0, nullptr) != DEVICE_MISSING) {
        FEIO_loadSettings(0, nullptr);
        FEIO_loadTM(0, nullptr);
    }
    loadsaveInit();
    FEMODE_init();
    JUKEBOX_init();
    // Runs last so that option keys in the configuration win over both the defaults and the
    // settings just loaded.
    fe_setVAROptions();
}

void FE_enter() {
    GAMEOPTIONS *active = OPTIONS_getCurrActiveOptions();
    FEENGINE_setIngame(0);
    FERES_setPath(0, ARCH_text(ARCH_FEART));
    SKUFE_enter();
    AUDLOAD_next();
    // With the menus skipped there is just enough set-up for the options and audio. No engine,
    // fonts or menu memory are created, and FE_leave takes the matching short way out.
    if (VAR_getInt("SKIP_FE")) {
        OPTIONS_ResetToDefaults(active, 0);
        fe_setAudioCallbacks();
        FEOPT_updateAudioSettings(active);
        FER_loadPreference();
        return;
    }
    OPTIONS_setOptionState(0);
    FER_init();
    FER_initFontDriver();
    FER_loadPreference();
    LANGUAGE_notifyFontDriver();
    DBLANG_initializeDBReset();
    // Released by FERES_purgeFEMemory in FE_leave.
    FERES_initFEMemory(gARCH[ARCH_FEMEM]);
    INPUTSEL_removeAllPad();
    FEENGINE_init();
    FEENGINE_initScreens();
    // Must be read before the first mode is started or the competition restored below.
    enteredInGameModeOne = OPTIONS_getInternalGameMode(active) == GAMEMODE_ONE;
    fe_setAudioCallbacks();
    FEOPT_updateAudioSettings(active);
    AUDMSC_setJukeboxCategory("ENGLAND");
    INPUTSYS_message(INPUT_MODE, 0, 0);
    BETIME_init();
    FETM_initCup();
    if (firstEntry) {
        firstEntry = 0;
        const char *screen = VARTEXT_get("FE_SCREEN", VARTEXT_TEXT, nullptr);
        if (screen) FEENGINE_gotoScreen(screen, 0);
        // A go-to-screen does nothing outside a match: start the menus'
        // first mode then, or the front end would never reach a quit state.
        if (!screen || !FEENGINE_isIngame()) FEMESSAGE_sendMessage(0, MSG_GAMEMODE, "introMode", 0);
    } else {
        // Back from a match: its result goes to the competition.
        FETM_restoreMode(be.exit == BEEXIT_QUIT);
    }
    BETIME_init();
    SKU_updateOptions(active);
    if (enteredInGameModeOne) BESKU_clearWindow();
    // These two are paired with FEIO_leave and LOADSAVEFSM_leave.
    FEIO_enter();
    LOADSAVEFSM_enter();
    FER_setScreenOffset(0.0f, 0.0f);
}

int32_t FE_run() {
    // FE_enter built no screens in this case, so there is nothing to step; 0 lets the match go
    // ahead.
    if (VAR_getInt("SKIP_FE") == 1) return 0;
    // Stays false when a quit state was already set on entry, and the closing engine step is then
    // left out.
    bool framesRan = false;
    while (FEENGINE_getQuitState() == 0) {
        // The host's window was closed: no match, the run ends.
        if (GSWINDOW_quitrequested()) return 1;
        framesRan = true;
        SKUFE_update();
        fe_update();
        // Comes between the sampling in fe_update and the engine step, so the menus act on this
        // frame's input.
        INPUTSYS_message(INPUT_FETCHOUT, 0, 0);
        FEENGINE_process();
        SYNCTASK_run(0);
        // The step may have just ended the menus; such a frame is not drawn.
        if (FEENGINE_getQuitState() == 0) fe_render();
    }
    // A quit state set by a frame's step: one more step, without drawing.
    if (framesRan) FEENGINE_process();
    // Quit state 1 gives 1, and any other state that ended the loop gives 0.
    return FEENGINE_getQuitState() == 1;
}

void fe_update() {
    SYNCTASK_run(0);
    SRM_update();
    SYNCTASK_run(0);
    AUDMSC_update();
    AUDCHT_update();
    BETIME_updateSynchTick();
    // Pads are read before the input system samples them, otherwise it would work on the previous
    // frame's state.
    PAD_update();
    INPUTSYS_message(INPUT_SAMPLE, 0, 0);
}

// The frame is begun and ended even when the engine has nothing to draw. Screen-space coordinates
// are switched on around the drawing alone, and depth writes are off, so what is drawn later
// covers what came before.
void fe_render() {
    SGR_beginFrame(1);
    SGR_enableScreenSpaceMatrix(1);
    SGRIM_enableZWrite(0);
    if (FEENGINE_getDrawingState() == 1 && FEENGINE_getQuitState() != 2) FEENGINE_draw(0);
    SGR_enableScreenSpaceMatrix(0);
    SGR_endFrame();
    SYNCTASK_run(0);
}

void FE_leave() {
    AUDMSC_stopMusicFECallback();
    if (VAR_getInt("SKIP_FE")) {
        // The defaults go first so that the team, option and side keys can replace them.
        FEDEBUG_setDefaultFEOptions();
        fe_setVARTeams();
        fe_setVAROptions();
        fe_setVARSideSelect();
        SKUFE_leave();
        return;
    }
    DBLANG_purgeDBReset();
    BETIME_purge();
    FEENGINE_purge();
    FER_purge();
    FERES_purgeFEMemory();
    // The options are handed over while the option state is still the 0 set by FE_enter; the
    // switch to 1 follows.
    OPTIONS_transferOptionsToInGame();
    OPTIONS_setOptionState(1);
    SKUFE_leave();
    SGRIM_flushTextureCache();
    FEIO_leave();
    LOADSAVEFSM_leave();
    RMFONT_removeAllFonts();
}

void FE_purge() {
    INPUTSYS_message(INPUT_END, 0, 0);
    CAM_cleanup();
    // Goes before the database memory is released, the reverse of FE_init, which allocates that
    // memory before loading the language and database.
    LANGUAGE_purgeLanguageAndDatabase();
    FERES_exit();
    VZTM_purgeTournamentMemory();
    VZDB_purgeDatabaseMemory();
    FEIO_purge();
    AUDSYS_purge();
    SRM_purge();
    FEDEBUG_shutdown();
    // FE_leave also does this, but not when the menus were skipped, as it returns earlier then.
    RMFONT_removeAllFonts();
    VZSAVE_purge();
}
