// The flows of the title sequence, the main menu, the single match and the
// multiplayer entry; see femodes.h.  A flow acts only on the (screen type,
// message) pairs it lists: anything else leaves the current screen.
#include <strings.h>

#include "cmn/src/feeng/engine/fedb.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/feopt.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/engine/fetm.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/feeng/objects/feosnd.h"
#include "cmn/src/fescrn/femodes.h"
#include "cmn/src/fescrn/fecontrl.h"
#include "cmn/src/fescrn/fkitselect.h"
#include "cmn/src/fescrn/fevideo.h"
#include "cmn/src/fescrn/feio.h"
#include "cmn/src/fescrn/foption.h"
#include "cmn/src/fescrn/fteamselect.h"
#include "cmn/src/fescrn/jukebox.h"
#include "cmn/src/fescrn/loadsavegame.h"
#include "cmn/src/fescrn/tmmenu.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/tourn/tourn.h"

// Moves the player between front-end screens. The title, main menu and friendly procedures handle
// entry, resume, leave and tick themselves and pass the rest to a flow, which looks at the active
// screen's type and answers with another mode message: show a screen, switch or push a mode, or
// remove a dialog. The multiplayer procedure does without a flow. A game chosen on the main menu
// is kept in gameMode while optionsSet decides whether the question screens 51 and 52 come first;
// continueGame then picks the destination. Settings are saved on leaving the main menu and
// restored on later returns to it.
int32_t optionsSet = 0;
// The row of chooseGame that was picked, read again when dialog 55 is confirmed. Its numbers are
// not those of the internal game mode or of TOURN_getHighLevelMode.
int32_t gameMode = 0;
// Stays 1 until snapshotRule has saved the settings once; from then on that function restores
// instead.
int32_t firstTime = 1;
int32_t gTournamentMode = 0;
int32_t gMultiPlayerTournamentType = 0;
int32_t gNumMultiTournTeams = 0;
int32_t gCrashDialogUp = 0;
const int32_t tournamentModes[8] = {29, 20, 21, 22, 23, 24, 25, 32};

namespace {

enum : int32_t {
    LANGUAGE_FRENCH = 2,
    DEVICE_OK = 1,
};

void showScreen(int32_t type) { FEMESSAGE_sendMessage(0, FEMODE_SCREEN, nullptr, type); }
void switchMode(const char *name) { FEMESSAGE_sendMessage(0, FEMODE_SWITCH, name, 0); }
// Pushes a mode above the current one, which later gets FEMODE_RESUME; switchMode is for moves
// that do not come back this way.
void enterMode(const char *name) { FEMESSAGE_sendMessage(0, FEMODE_PUSH, name, 0); }
void closeDialog() { FEMESSAGE_sendMessage(0, FEMODE_REMOVEDIALOG, nullptr, 0); }

// The front end hands over to the match: quit state 2, and the pause menu
// runs above the mode that started it.
void startMatch() {
    FEENGINE_setQuitState(2);
    enterMode("pauseMenu");
}

// Reads the card directory at once; a settings section on it counts as the
// questions answered.  No card leaves optionsSet as it is.
void readCardDirectory() {
    static FEIODIRECTORY directory;
    // The record is static, so it is cleared first: a settingsPresent left from an earlier read
    // must not count for this one.
    directory = FEIODIRECTORY{};
    // This can only raise optionsSet. A card without settings leaves it alone too, so questions
    // already answered are not asked again.
    if (FEIO_getDirectory(0, &directory, nullptr) == DEVICE_OK && directory.settingsPresent) optionsSet = 1;
}

void snapshotRule() {
    if (firstTime == 1) {
        FEIO_saveSettingsVZDB();
        firstTime = 0;
    } else {
        FEIO_restoreSettingsVZDB();
    }
}

// A load/save dialog's answer: passed on when the card conversation asks.
void passLoadSaveAnswer(int32_t message, bool toBoot) {
    // The dialog closes whatever the card machine is doing; the answer is dropped if the current
    // task is not one of those tested below.
    closeDialog();
    const int32_t task = LOADSAVEFSM_getTask();
    if (task == LSTASK_MACHINE || task == LSTASK_DELETEQUESTION || (toBoot && task == LSTASK_BOOT))
        LOADSAVEFSM_passAnswer(task, message);
}

// Both ends count as choices, so callers can subtract first and get an index from 0 to last -
// first.
bool isChoice(int32_t message, int32_t first, int32_t last) { return message >= first && message <= last; }

// ---- title sequence ----

void introFlow(int32_t message, uint32_t p1) {
    const int32_t screen = FEMODE_getActiveScreenID();
    // The order is 1, video 0 on screen 128, 2, then 3 or 4 by text language, video 1 on 128
    // again, 5, and out to topMenu.
    if (message == FEMODE_FORWARD) {
        switch (screen) {
        case 1:
            FEOSND_tick(nullptr);
            FEVIDEO_prepareVideo(0);
            showScreen(128);
            return;
        case 2:
            showScreen(OPTIONS_getCurrActiveOptions()->TextLanguage == LANGUAGE_FRENCH ? 4 : 3);
            return;
        case 3:
        case 4:
            FEVIDEO_prepareVideo(1);
            showScreen(128);
            return;
        case 128: {
            // Screen 128 plays both videos, so its type cannot tell which one ended. p1 points to
            // the index: 0 goes on to screen 2, 1 to screen 5; a null pointer or another index
            // stays here.
            const int32_t *index = FE_PTR<const int32_t>(p1);
            if (!index) return;
            if (*index == 0) showScreen(2);
            else if (*index == 1) showScreen(5);
            return;
        }
        case 5: switchMode("topMenu"); return;
        case 26: startMatch(); return;
        default: return;
        }
    }
    if ((screen == 41 || screen == 42) && isChoice(message, 10016, 10018)) {
        closeDialog();
        if (LOADSAVEFSM_getTask() == 4) LOADSAVEFSM_passAnswer(4, message);
    }
}

// ---- main menu ----

// Where a chosen game goes once the questions are answered, by the
// internal game mode.
void continueGame() {
    // Friendly and tournament games have a mode to go to at once. The rest, such as season and
    // clubs, stop at dialog 55, whose forward message picks the mode from gameMode.
    switch (OPTIONS_getInternalGameMode(OPTIONS_getCurrActiveOptions())) {
    case FEGAMEMODE_FRIENDLY:
    case FEGAMEMODE_FRIENDLYFIRST: switchMode("friendly"); break;
    case FEGAMEMODE_TOURNAMENT: switchMode("tournament"); break;
    default: showScreen(55); break;
    }
}

void chooseGame(int32_t message) {
    struct Choice {
        int32_t gameMode, internalMode, userTeams;
    };
    // Row order is message order from 10016: 10018 gives index 2, so gameMode 3, the season mode
    // and userTeams 0. A new row also needs a wider range in mainMenu, which is the check that
    // keeps the index inside the table.
    static const Choice choices[] = {{1, FEGAMEMODE_FRIENDLYFIRST, 2},
                                     {0, FEGAMEMODE_FRIENDLY, 2},
                                     {3, FEGAMEMODE_SEASON, 0},
                                     {4, FEGAMEMODE_TOURNAMENT, 1},
                                     {2, FEGAMEMODE_CLUBS, 0}};
    const Choice &c = choices[message - 10016];
    gameMode = c.gameMode;
    FEOPT_setGameMode(c.internalMode);
    // A 0 in the table means that the number of user teams is left as it was.
    if (c.userTeams) FEDB_setNumberOfUserTeams(c.userTeams);
    // The card is read before optionsSet is tested, so that settings found on it skip the
    // questions for this very choice.
    readCardDirectory();
    if (optionsSet == 1) continueGame();
    else showScreen(51);
}

void mainMenu(int32_t message) {
    if (isChoice(message, 10016, 10020)) return chooseGame(message);
    switch (message) {
    case 10021:
        showScreen(16);
        FESVLD_setLoadSaveMode(2);
        break;
    case 10022: showScreen(13); break;
    case 10023: showScreen(127); break;
    case 10024: showScreen(44); break;
    case 10025: switchMode("multiplayer"); break;
    default: break;
    }
}

void optionsHub(int32_t message) {
    switch (message) {
    case FEMODE_BACK:
        // Saved before going back, so that a later restore in snapshotRule brings back the options
        // as they stand now and not an older snapshot.
        FEIO_saveSettingsVZDB();
        showScreen(6);
        break;
    case 10016: showScreen(12); break;
    case 10017: showScreen(54); break;
    case 10018:
    case 10019:
        // Both choices send the same event below; the mode set here is what tells loading settings
        // from loading team management. The event is sent only to an idle machine, so a running
        // conversation is not restarted.
        FESVLD_setLoadSaveMode(message == 10018 ? LSMODE_LOADSETTINGS : LSMODE_LOADTM);
        if (LOADSAVEFSM_getState() == LS_IDLE) LOADSAVEFSM_sendEvent(LS_LOADSETTINGS);
        break;
    case 10022: switchMode("multiplayer"); break;
    case 10023: showScreen(44); break;
    default: break;
    }
}

void loadGame(int32_t message) {
    if (message == FEMODE_BACK) return showScreen(6);
    if (message != 10029) return;
    const char *mode = nullptr;
    // These values differ from gameMode's: 2 is a tournament here but "trov" there, and 4 is the
    // reverse. A value without a case leaves mode null, and no switch is sent.
    switch (TOURN_getHighLevelMode()) {
    case 3: mode = "season"; break;
    case 2:
    case 5: mode = "tournament"; break;
    case 4: mode = "trov"; break;
    default: break;
    }
    if (mode) FEMESSAGE_sendMessage(0, FEMODE_LOADSWITCH, mode, 0);
}

void gameStyle(int32_t message) {
    closeDialog();
    if (message == FEMODE_BACK) return showScreen(6);
    if (message != 10016 && message != 10017) return;
    // Choice 10016 stores style 2 and 10017 stores style 1, so the order is reversed. The
    // difficulty question follows in either case.
    OPTIONS_setGameStyle(OPTIONS_getCurrActiveOptions(), message == 10016 ? 2 : 1);
    showScreen(52);
}

void difficulty(int32_t message) {
    closeDialog();
    if (message == FEMODE_BACK) return showScreen(51);
    // Any message except back counts as an answer. Choices 10019 to 10022 store levels 0 to 3, so
    // 10021 stores 2; another message keeps the old level and still goes on to the game.
    optionsSet = 1;
    FOPTION_forceSaveActivate();
    if (isChoice(message, 10019, 10022)) OPTIONS_setDifficultyLevel(OPTIONS_getCurrActiveOptions(), message - 10019);
    continueGame();
}

// The topmost screen that is not a dialog gets screen message 16 (back).
void backToMainScreen() {
    // Runs from the top of the stack down and skips dialogs, so it finds the screen underneath
    // even if the dialog just dismissed is still listed.
    for (int32_t i = FESCREEN_getNumScreens() - 1; i >= 0; --i) {
        FESCREENREC *s = FESCREEN_getScreenPointer(i);
        if (s && !s->dialog) {
            FESCREEN_messageProc(s, FESMSG_BACK, 0, 0);
            return;
        }
    }
}

void topMenuFlow(int32_t message, uint32_t p1) {
    switch (FEMODE_getActiveScreenID()) {
    case 6: mainMenu(message); break;
    case 12:
        if (message == FEMODE_BACK) {
            // Changed options start a save and the screen stays for now; message 10028 then leads
            // to the hub without asking again. Unchanged options go there directly.
            if (FOPTION_isChanged()) LOADSAVEFSM_saveSettings();
            else showScreen(13);
        } else if (message == 10028) {
            showScreen(13);
        }
        break;
    case 13: optionsHub(message); break;
    case 16: loadGame(message); break;
    case 26:
        if (message == FEMODE_FORWARD) startMatch();
        break;
    case 41:
    case 42:
        // The true lets screens 41 and 42 also answer the boot task; screen 43 passes false and
        // cannot.
        if (isChoice(message, 10016, 10018)) passLoadSaveAnswer(message, true);
        break;
    case 43:
        if (isChoice(message, 10016, 10018)) passLoadSaveAnswer(message, false);
        else if (message == 10028) showScreen(13);
        break;
    case 44:
        if (message == 10016) FEENGINE_setQuitState(1);
        else if (message == FEMODE_BACK || message == 10017) closeDialog();
        break;
    case 49:
        if (message == FEMODE_FORWARD || message == FEMODE_BACK) showScreen(127);
        break;
    case 51: gameStyle(message); break;
    case 52: difficulty(message); break;
    case 54:
        if (message == FEMODE_FORWARD) {
            closeDialog();
            enterMode("teamManagement");
        } else if (message == FEMODE_BACK) {
            closeDialog();
        }
        break;
    case 55:
        if (message == FEMODE_FORWARD) {
            closeDialog();
            // Tests gameMode, not the internal mode: 3, 2 and 4 have a destination, and another
            // value only closes the dialog.
            if (gameMode == 3) switchMode("season");
            else if (gameMode == 2) switchMode("trov");
            else if (gameMode == 4) switchMode("tournament");
        } else if (message == FEMODE_BACK) {
            closeDialog();
        }
        break;
    case 124:
        if (message == 10016) {
            closeDialog();
            gCrashDialogUp = 0;
        }
        break;
    case 125:
        if (message == 10016 || message == 10017) closeDialog();
        break;
    case 126:
        if (message == 10016) {
            closeDialog();
            backToMainScreen();
        }
        break;
    case 127:
        switch (message) {
        case FEMODE_BACK: showScreen(6); break;
        case 10016:
            FEVIDEO_prepareVideo(2);
            JUKEBOX_resetChyronTime();
            showScreen(128);
            break;
        case 10017: showScreen(129); break;
        case 10018: showScreen(49); break;
        default: break;
        }
        break;
    case 128:
        if (message == FEMODE_FORWARD) {
            // In this mode a finished video leads back to 127 whatever its index was; p1 is handed
            // on to that screen unread.
            FEMESSAGE_sendMessage(0, FEMODE_SCREEN, FE_PTR<const void>(p1), 127);
            FERES_audioFunc(0);
        }
        break;
    case 129:
        if (message == FEMODE_BACK) showScreen(127);
        break;
    default: break;
    }
}

// ---- single match ----

void friendlyFlow(int32_t message) {
    const bool forward = message == FEMODE_FORWARD, back = message == FEMODE_BACK;
    // The path is 7, 9, 10, 8, 26, not the order of the numbers, and back retraces it one step at
    // a time until 7 returns to topMenu.
    switch (FEMODE_getActiveScreenID()) {
    case 7:
        if (forward) {
            const int16_t teams[2] = {static_cast<int16_t>(FEDB_getSelectedTeam(0)),
                                      static_cast<int16_t>(FEDB_getSelectedTeam(1))};
            // The match is built from the teams selected at this moment. Going back to 7 and
            // forward again repeats the whole set-up, so a changed selection takes effect.
            FETM_initMode(FEGAMEMODE_FRIENDLY, 2, teams);
            FETM_tournamentUpdate(0);
            FEMODE_friendlySetTreatments();
            showScreen(9);
        } else if (back) {
            switchMode("topMenu");
        }
        break;
    case 9:
        if (forward) showScreen(10);
        else if (back) showScreen(7);
        break;
    case 10:
        if (forward) {
            FECONTRL_setControllerSide();
            showScreen(8);
        } else if (back) {
            showScreen(9);
        }
        break;
    case 8:
        if (forward) showScreen(26);
        else if (back) showScreen(10);
        break;
    case 11:
    case 26:
        if (forward) startMatch();
        break;
    default: break;
    }
}

int32_t topMenuMode(FEMODEREC *, int32_t, int32_t message, uint32_t p1, uint32_t) {
    switch (message) {
    case FEMODE_ENTER:
    case FEMODE_ENTERLOADED:
        FEMODE_clearTreatments();
        showScreen(6);
        FEOPT_setGameMode(FEGAMEMODE_MENU);
        TMMENU_setdbflags();
        readCardDirectory();
        snapshotRule();
        break;
    case FEMODE_RESUME: {
        FEMODE_clearTreatments();
        // p1 names the mode that has just ended. Team management was opened from the hub, so it
        // returns to 13 and skips the restore; another name, or none, goes to the main menu and
        // restores the settings.
        const char *left = FE_PTR<const char>(p1);
        if (left && strcasecmp(left, "teamManagement") == 0) {
            showScreen(13);
            break;
        }
        FEENGINE_fakeEventBodge();
        showScreen(6);
        snapshotRule();
        break;
    }
    case FEMODE_LEAVE: FEIO_saveSettingsVZDB(); break;
    case FEMODE_TICK:
        // The menu screens' card conversations run on while they are shown
        // (the load/save screen ticks the machine itself).
        if (!FESVLD_isShown()) LOADSAVEFSM_tick();
        LOADSAVEFSM_tickAutoload();
        break;
    default: topMenuFlow(message, p1); break;
    }
    return 0;
}

void enterPlayerSetUp() {
    // Runs on each entry to the friendly and multiplayer modes, so neither starts with teams or a
    // kit menu level left from the last visit.
    FTS_setDefaultTeams();
    KITSELECT_resetMenuLevel();
}

}  // namespace

void FEMODE_clearTreatments() {
    FERES_setTeamTreatment(0, 1);
    FERES_setLeagueTreatment(0, 1);
}

// Differs from FEMODE_clearTreatments only in the league value. The friendly mode's leave message
// clears it again.
void FEMODE_friendlySetTreatments() {
    FERES_setTeamTreatment(0, 1);
    FERES_setLeagueTreatment(9999, 1);
}

int32_t FEMODE_introMode(FEMODEREC *, int32_t, int32_t message, uint32_t p1, uint32_t) {
    switch (message) {
    case FEMODE_ENTER:
    case FEMODE_ENTERLOADED:
        FEMODE_clearTreatments();
        showScreen(1);
        break;
    case FEMODE_RESUME:
        // Coming back does not replay the sequence: it resumes at screen 5, from which forward
        // leads to the main menu.
        FEMODE_clearTreatments();
        showScreen(5);
        break;
    case FEMODE_LEAVE:
    case FEMODE_TICK: break;
    default: introFlow(message, p1); break;
    }
    return 0;
}

int32_t FEMODE_friendlyMode(FEMODEREC *, int32_t, int32_t message, uint32_t, uint32_t) {
    switch (message) {
    case FEMODE_ENTER:
    case FEMODE_ENTERLOADED:
        enterPlayerSetUp();
        showScreen(7);
        break;
    case FEMODE_LEAVE: FEMODE_clearTreatments(); break;
    case FEMODE_RESUME:
        // startMatch pushed the pause menu above this mode, so a resume means the return from a
        // match; the player goes to the main menu and not back through the set-up screens.
        FEMODE_friendlySetTreatments();
        switchMode("topMenu");
        break;
    case FEMODE_TICK: break;
    default: friendlyFlow(message); break;
    }
    return 0;
}

// Its screens have no procedures of their own: back is the way out.
int32_t FEMODE_multiPlayerMode(FEMODEREC *, int32_t, int32_t message, uint32_t, uint32_t) {
    switch (message) {
    case FEMODE_ENTER:
    case FEMODE_ENTERLOADED:
    case FEMODE_RESUME:
        FEOPT_setGameMode(FEGAMEMODE_MULTIPLAYER);
        enterPlayerSetUp();
        showScreen(17);
        break;
    case FEMODE_LEAVE:
        FEMODE_clearTreatments();
        FEDB_setMultiPlayerDBFlag(0);
        break;
    case FEMODE_BACK: {
        const int32_t screen = FEMODE_getActiveScreenID();
        // Back is accepted on the mode's own types 17 to 21 only. The options and friendly rows in
        // its table get no reaction here.
        if (screen >= 17 && screen <= 21) switchMode("topMenu");
        break;
    }
    default: break;
    }
    return 0;
}

void FEMODE_friendlyRegister() { FEMODE_registerMode(friendlySelect, "friendly", FEMODE_friendlyMode); }
void FEMODE_introRegister() { FEMODE_registerMode(introMode, "introMode", FEMODE_introMode); }
void FEMODE_topMenuRegister() {
    // Registering the mode again also brings back the questions, until they are answered or a card
    // with settings is read.
    optionsSet = 0;
    FEMODE_registerMode(topMenuSelect, "topMenu", topMenuMode);
}
void FEMODE_multiPlayerRegister() {
    FEMODE_registerMode(multiPlayerSelect, "multiplayer", FEMODE_multiPlayerMode);
}

void TOURN_MODE_SetTournamentMode(int32_t index) { gTournamentMode = index; }
int32_t TOURN_MODE_GetTournamentMode() { return gTournamentMode; }
// The flag is stored inverted: nonzero sets optionsSet to 0, so the next game choice asks; zero
// counts the questions as answered. A card with settings can still raise it afterwards.
void FEMODE_activateGameStyleDialog(int32_t on) { optionsSet = on ? 0 : 1; }

int32_t interpretMessageCode(int32_t code) {
    // Keeps the low 16 bits with their sign: 65541 becomes 5 and 65535 becomes -1. In internal
    // mode 7 the result is one higher, so that 5 is returned as 6.
    const int32_t c = static_cast<int16_t>(code);
    return OPTIONS_getInternalGameMode(OPTIONS_getCurrActiveOptions()) == 7 ? c + 1 : c;
}
