/*
 * Takes a match from entry to exit. BE_enter brings the modules up in a fixed order, BE_run plays
 * half after half, and BE_leave takes them down again. The shared be.exit ties the parts together:
 * be_runHalf draws frames while it reads BEEXIT_RUNNING, and its final value tells BE_run to play
 * another half, restart the match or return. Audio streaming is driven by a sync task, which
 * BE_leave removes for the teardown and adds back at its end.
 */
#include "cmn/src/be/beloop.h"

#include <cstdio>
#include <cstring>

#include "cmn/src/ai/api/game.h"
#include "core/calllog.h"
#include "cmn/src/arch/platformhooks.h"
#include "cmn/src/audio/audamb.h"
#include "cmn/src/audio/audcht.h"
#include "cmn/src/audio/audcrd.h"
#include "cmn/src/audio/audfe.h"
#include "cmn/src/audio/audload.h"
#include "cmn/src/audio/audoop.h"
#include "cmn/src/audio/audspc.h"
#include "cmn/src/audio/audstrm.h"
#include "cmn/src/be/beinput.h"
#include "cmn/src/be/bematchend.h"
#include "cmn/src/be/bemenu.h"
#include "cmn/src/be/bepopup.h"
#include "cmn/src/be/berep.h"
#include "cmn/src/be/bescript.h"
#include "cmn/src/be/besim.h"
#include "cmn/src/be/besku.h"
#include "cmn/src/be/bestate.h"
#include "cmn/src/be/betime.h"
#include "cmn/src/be/skube.h"
#include "cmn/src/camera/camera.h"
#include "cmn/src/chore/choreo.h"
#include "cmn/src/db/vzdbmatch.h"
#include "cmn/src/db/vzdbsubs.h"
#include "cmn/src/db/vzdbsubs.h"
#include "cmn/src/dbg/dbgassrt.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/engine/fesub.h"
#include "cmn/src/feeng/fer.h"
#include "cmn/src/feeng/objects/feosnd.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/mo/mosecondary.h"
#include "lib/sgr/sgr.h"
#include "cmn/src/mo/mostream.h"
#include "cmn/src/options/options.h"
#include "cmn/src/rm/rm.h"
#include "cmn/src/rm/rmfont.h"
#include "cmn/src/rm/rmpopup.h"
#include "cmn/src/util/var.h"
#include "cmn/src/util/vartext.h"
#include "cmn/src/wv/wv.h"
#include "core/filesys.h"
#include "core/synctask.h"
#include "platform/gs/display/window.h"

int32_t gLOGngames;
uint16_t gLOGhometeam;
uint16_t gLOGawayteam;

namespace {

enum { MSG_GAMEMODE = 10009, MSG_SETSOUNDFN = 1703, SLOT_PLAY = 2 };
enum { NAMEMAX = 31, TICKSPERSECOND = 60 };

// Pre-match screens marked first-showing-only show at the first match of the
// program only.
int32_t firstShowing = 1;

}  // namespace

void BE_preInit() {
    WV_initOnce();
    RM_initOnce();
    RMFONT_init();
}

void BE_init() {
    RM_config();
    RM_loadRenderMethods();
    AUDCHT_loadBigFiles();
    RMPOPUP_loadBigFile();
    MOX_sysInitVEXO();
    MOSECONDARY_init();
    MOSECONDARY_initData(ARCH_image(ARCH_MOAI));
    LOADSCREEN_preLoad();
}

void BE_purge() {
    RMFONT_purge();
    RM_finalPurge();
    AUDLOAD_purge();
    WV_purgeOnce();
    RMPOPUP_purgeBigFile();
    LOADSCREEN_purge();
}

void BE_enter() {
    VZDB_setDatabaseBackEnd();
    RM_initVFS();
    FEENGINE_setIngame(1);
    SinceLastTime("Entering BE.");
    // Random teams leave nothing to choose in the front end, so this sets SKIP_FE, which is tested
    // again further down in this function.
    if (VAR_getInt("CHEAT_RANDOM_TEAMS")) VAR_setInt("SKIP_FE", 1);
    SKUBE_enter();
    if (VAR_getInt("DEMO_MODE")) {
        beloop_displayBackgroundScreens("PREGAME", firstShowing);
        firstShowing = 0;
    }
    // Stays on for the rest of the loading; the matching AUDLOAD_stop is almost the last call of
    // this function.
    AUDLOAD_play();
    EVENTMGR_init();
    SinceLastTime("Should be 0");
    BESIM_init();
    SinceLastTime("BESIM_init ? ");
    SinceLastTime("Should be 0");
    CAM_resetSettings();
    SinceLastTime("Camera_initSystem (loads cameras.ini)");
    CHOREO_init();
    BESCRIPT_init();
    BESLE_init(1.0f);
    // The argument is 0 for the first start of a match; BE_run passes 1 when it restarts one.
    be_startGame(0);
    BEINPUT_init();
    WV_init();
    RM_init();
    MOSTREAM_init();
    LANGUAGE_notifyFontDriver();
    BEPOPUP_init();
    SinceLastTime("Should be 0");
    SinceLastTime("Audio - audspc.big");
    AUDCHT_initAnnouncer();
    SYSDEVICE_init();
    FERES_setPath(0, ARCH_text(ARCH_BEART));
    FERES_initFEMemory(gARCH[ARCH_BEFEMEM]);
    FER_init();
    SinceLastTime("Should be 0");
    FEENGINE_init();
    FEENGINE_initScreens();
    SinceLastTime("FEENGINE_init");
    // The engine is run once right after the message, because BEMENU_updateSynched runs it only
    // while a menu is open or closing.
    if (VAR_getInt("SKIP_FE")) {
        FEMESSAGE_sendMessage(0, MSG_GAMEMODE, "pauseMenu", 0);
        FEENGINE_process();
    }
    SKU_updateOptions(OPTIONS_getCurrActiveOptions());
    if (void *sound = FEOSND_defaultObject())
        FEOBJ_sendMessage(static_cast<FEOBJECT *>(sound), MSG_SETSOUNDFN, FE_WORD(reinterpret_cast<void *>(AUDSFX_playMenuSfx)), SLOT_PLAY);
    BEREP_init(BELOOP_REPLAYBYTES);
    // Registers event callbacks, so it has to follow EVENTMGR_init above.
    BEMENU_init();
    RMPOPUP_initTextures();
    FER_initFontDriver();
    SinceLastTime("Should be 0");
    BETIME_init();
    SinceLastTime("Should be 0");
    FERES_initBE();
    SinceLastTime("PauseMenu (pause.big)");
    FS_purgeGroup(1);
    AUDLOAD_stop();
    SinceLastTime("Starting game");
}

// BE_run calls this once, before its loop, so a restarted match does not count as another one.
void beloop_logGame() {
    ++gLOGngames;
    VZDB_getIngameTeams(&gLOGhometeam, &gLOGawayteam);
}

// Only BEEXIT_QUIT makes the result 1. BEEXIT_NEXTHALF stays in the inner loop, BEEXIT_RESTART
// goes round the outer one, and every other state returns 0.
int32_t BE_run() {
    beloop_logGame();
    for (;;) {
        be.state = BESTATE_NORMAL;
        int32_t r;
        do {
            // The state left by the half before must be reset first, or the frame loop in
            // be_runHalf would end without drawing a frame.
            BE_setExitState(BEEXIT_RUNNING);
            BESIM_startHalf();
            r = be_runHalf();
        } while (r == BEEXIT_NEXTHALF);
        if (r != BEEXIT_RESTART) return r == BEEXIT_QUIT;
        LOADSCREEN_init(2);
        be_startGame(1);
    }
}

int32_t be_runHalf() {
    WV_resetPlayers();
    BETIME_reset();
    while (be.exit == BEEXIT_RUNNING) {
        SKUBE_preUpdate();
        BETIME_updateLocalTick();
        be_updateLocal();
        WV_update();
        RM_render();
        // Comes before the soak test below, so the result lines are printed in the same frame that
        // then asks for the restart.
        BEMATCHEND_update();
        // BE_run brings this screen up for a restart. Shutting it down after RM_render keeps it
        // there until the new match has drawn a frame.
        LOADSCREEN_shutdown(2);
        SKUBE_postUpdate();
        if (VAR_getInt("SUPER_SOAK") && (GameTime.flags & GAMETIME_MATCHOVER)) BE_setExitState(BEEXIT_RESTART);
        // The host's window was closed: the run ends as a finished demo does.
        if (GSWINDOW_quitrequested()) BE_setExitState(BEEXIT_QUIT);
    }
    // The exit state is read only after this update and after all pending screen changes have been
    // processed.
    be_updateState();
    while (FEENGINE_isGotoScreenPending()) FEENGINE_process();
    if (!VAR_getInt("DEMO_MODE")) return be.exit;
    // With DEMO_MAX_HALVES at 2, a periodIndex of 0 gives 1 < 2 and the next half is played; an
    // index of 1 gives 2 < 2, and the demo match ends below.
    if (GameTime.periodIndex + 1 < VAR_getInt("DEMO_MAX_HALVES") && be.exit == BEEXIT_NEXTHALF) return BEEXIT_NEXTHALF;
    // A one-game demo turns whatever state is left into a quit, a restart included. Otherwise quit
    // and restart stand and the rest becomes match over.
    if (VAR_getInt("DEMO_ONE_GAME_ONLY"))
        BE_setExitState(BEEXIT_QUIT);
    else if (be.exit != BEEXIT_QUIT && be.exit != BEEXIT_RESTART)
        BE_setExitState(BEEXIT_MATCHOVER);
    return be.exit;
}

// The commentary's last words: speech queued before the teardown is heard
// out, the last picture kept on the screen, for at most
// BELOOP_LASTWORDSECONDS of display frames.  Nothing of the match moves
// meanwhile: only the streams, the audio managers and the display run.
void beloop_letSpeechFinish() {
    // A refresh rate of 60 gives 60 * 5 = 300 frames at most. With no speech playing the loop
    // below does not run at all.
    const int32_t frames = static_cast<int32_t>(SGR_getRefreshRate() * BELOOP_LASTWORDSECONDS);
    int32_t f = 0;
    for (; f < frames && AUDSPC_speechCurrentlyPlaying() > 0; ++f) {
        // AUDSTRM_update is a sync task, so the tasks must keep running here for the speech
        // streams to advance.
        SYNCTASK_run(0);
        be_updateLocal();
        RM_render();
    }
    // When it waited: the frames waited and the speech files still queued.
    if (f > 0)
        CALLLOG_add("beloop_letSpeechFinish(%d,%d)", static_cast<int>(f),
                    static_cast<int>(AUDSPC_speechCurrentlyPlaying()));
}

// The order matters: speech finishes while its stream task still exists, the audio stops before
// the modules go, and RM_purge waits until the demo's closing screens have been shown.
void BE_leave() {
    beloop_letSpeechFinish();
    SYNCTASK_del(AUDSTRM_update);
    AUDCHT_stop(0);
    AUDOOP_stop();
    AUDCRD_stop();
    AUDAMB_stop();
    // A synchronous file-system call before the match modules are torn down;
    // its result does not matter.
    FILESYS_existssync("bwahahahaha", 255);
    BESKU_fadeToBlack(15);
    BESKU_drawLoadingText();
    BETIME_purge();
    BESIM_purge();
    BEREP_purge();
    BESCRIPT_purge();
    BEMENU_purge();
    BEINPUT_purge();
    BEPOPUP_purge();
    BESLE_purge();
    CHOREO_purge();
    WV_purge();
    FERES_purgeBE();
    FEENGINE_purge();
    FER_purge();
    FERES_purgeFEMemory();
    if (VAR_getInt("DEMO_MODE")) {
        // The 0 leaves out entries marked first-showing-only, whatever firstShowing holds.
        beloop_displayBackgroundScreens("POSTGAME", 0);
        LOADSCREEN_init(0);
        LOADSCREEN_pause(1);
    }
    RM_purge();
    // When the menus were skipped the in-game copy was never filled from the
    // front end's options: copying it back would wipe them.
    if (OPTIONS_isInGameCopyFilled()) OPTIONS_transferOptionsToFrontEnd();
    SKUBE_leave();
    RM_purgeVFS();
    VZDB_setDatabaseFrontEnd();
    SYNCTASK_add(AUDSTRM_update, 1, 0);
}

// An entry reads "name,seconds,skippable,firstOnly". For example "title,3,1,0" shows title for 3 *
// 60 = 180 ticks and lets it be skipped.
void beloop_displayBackgroundScreens(const char *prefix, int32_t first) {
    // The loop below is left only by its break, so the LOADSCREEN_pause(0) at the end is reached
    // each time.
    LOADSCREEN_pause(1);
    for (int32_t n = 1;; ++n) {
        char key[64];
        std::snprintf(key, sizeof key, "%s_SCREEN%d", prefix, static_cast<int>(n));
        // The first missing number ends the list: with _SCREEN1 and _SCREEN3 defined but not
        // _SCREEN2, only the first is considered.
        if (!VAR_exists(key)) break;
        // An entry that holds no text is skipped; the list goes on.
        const char *text = VARTEXT_get(key, VARTEXT_TEXT, nullptr);
        if (!text) continue;
        const char *comma = std::strchr(text, ',');
        size_t length = comma ? static_cast<size_t>(comma - text) : std::strlen(text);
        // Longer names are cut to 31 characters, which leaves room for the terminator in the
        // 32-byte buffer.
        if (length > NAMEMAX) length = NAMEMAX;
        char name[NAMEMAX + 1];
        std::memcpy(name, text, length);
        name[length] = '\0';
        // Numbers an entry lacks read as 0.
        int seconds = 0, skippable = 0, firstOnly = 0;
        if (comma) std::sscanf(comma, ", %d , %d , %d", &seconds, &skippable, &firstOnly);
        if (first == 0 && firstOnly != 0) continue;
        SKU_displayBackground(name, seconds * TICKSPERSECOND, skippable);
    }
    LOADSCREEN_pause(0);
}
