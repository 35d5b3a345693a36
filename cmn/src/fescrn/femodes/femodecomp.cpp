// The competition modes: "season" (a league season over one or more
// years), "tournament" (the fixed tournaments and the custom tournament)
// and "trov" (the club championship).  Each starts its competition from the
// team choice (7) and then runs around the competition hub (22) and the
// central hub (23); the flows below act only on the (screen type, message)
// pairs they list.
#include <strings.h>

#include "cmn/src/db/vzdbstats.h"
#include "cmn/src/feeng/engine/fedb.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/engine/fetm.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/fescrn/fecontrl.h"
#include "cmn/src/fescrn/femodes.h"
#include "cmn/src/fescrn/spcharts.h"
#include "cmn/src/fescrn/feio.h"
#include "cmn/src/fescrn/foption.h"
#include "cmn/src/fescrn/fteamselect.h"
#include "cmn/src/fescrn/scrutil.h"
#include "cmn/src/fescrn/tmmenu.h"
#include "cmn/src/tm/tourn/tminfo.h"
#include "cmn/src/tm/tourn/tourn.h"
#include "cmn/src/tm/vzscript.h"
#include "cmn/src/util/var.h"
#include "core/print.h"

// Drives the three competition modes through one shared screen flow. competitionMode() handles
// entry, leaving, resuming and ticks and hands other messages to a thin flow that adds the
// competition kind. competitionFlow() then goes by the active screen: the tournament's and the
// club championship's own screens are tried first, the shared ones after. Most answers are again
// messages to the engine, to show a screen, close a dialog, or push or switch a mode. A new
// competition is cleared and set up by one of three start functions before its first screen is
// shown.
int32_t gTROVListLocked = 0;
// One slot per kind, written when dialog 53 is opened and read by pickedTeam() when it is
// answered, because the answer itself carries only the index of the team.
int32_t gContinueTo[FECOMP_KINDS] = {};

namespace {

void showScreen(int32_t type) { FEMESSAGE_sendMessage(0, FEMODE_SCREEN, nullptr, type); }
void switchMode(const char *name) { FEMESSAGE_sendMessage(0, FEMODE_SWITCH, name, 0); }
// Pushes the mode on top of this one, unlike switchMode(). The competition mode later gets
// FEMODE_RESUME with the name of the mode that was left, and competitionMode() decides by that
// name where to go on.
void enterMode(const char *name) { FEMESSAGE_sendMessage(0, FEMODE_PUSH, name, 0); }
void closeDialog() { FEMESSAGE_sendMessage(0, FEMODE_REMOVEDIALOG, nullptr, 0); }

bool isChoice(int32_t message, int32_t first, int32_t last) { return message >= first && message <= last; }

// The front end hands over to the match: quit state 2, and the pause menu
// runs above the competition mode.
void startMatch() {
    FEENGINE_setQuitState(2);
    enterMode("pauseMenu");
}

// The selected teams of the first user slots (at most the mode's 8).
int32_t userTeams(int16_t *teams) {
    int32_t n = FEDB_getNumberOfUserTeams();
    if (n < 0) n = 0;
    if (n > FETM_MAXTEAMS) n = FETM_MAXTEAMS;
    for (int32_t i = 0; i < n; ++i) teams[i] = static_cast<int16_t>(FEDB_getSelectedTeam(i));
    return n;
}

// ---- screen treatments ----

void setTreatments(int32_t kind, int32_t now) {
    // The season looks up its league from the competition's game mode, so startSeason() comes here
    // only after FETM_initMode().
    switch (kind) {
    case FECOMP_SEASON:
        FERES_setTeamTreatment(0, now);
        FERES_setLeagueTreatment(getLeagueIdFromGameMode(TOURN_getGameMode()), now);
        break;
    case FECOMP_TOURNAMENT:
        FERES_setTeamTreatment(0, now);
        FERES_setLeagueTreatment(9999, now);
        break;
    default: {
        // The club championship shows the user's club when there is one.
        uint16_t users[TOURN_USERTEAMS] = {};
        // Exactly one user club is needed. With none, or with two or more, the pair is team 0 and
        // league 9999, the same as for the tournament.
        if (TOURN_getUserTeams(users) == 1) {
            FERES_setLeagueTreatment(0, now);
            FERES_setTeamTreatment(users[0], now);
        } else {
            FERES_setTeamTreatment(0, now);
            FERES_setLeagueTreatment(9999, now);
        }
        break;
    }
    }
}

// ---- starting the competition ----

void startSeason() {
    int16_t teams[FETM_MAXTEAMS] = {};
    const int32_t n = userTeams(teams);
    // The league selected in slot 0 decides the competition's game mode. Teams and mode are both
    // read from the front end's selection before the old competition is cleared.
    const int32_t mode = FETM_getGameMode(FEDB_getSelectedLeague(0));
    TOURN_clear();
    FETM_initMode(mode, n, teams);
    FETM_tournamentUpdate(0);
    setTreatments(FECOMP_SEASON, 1);
    showScreen(22);
}

// Groups (31) or the bracket (32) of a two-stage tournament, by whether it
// starts with knock-out pairs.
void showGroupsOrBracket() {
    static TMCOMPINFO info;
    // The static record outlives the call, so it is reset first; otherwise values from an earlier
    // tournament could remain in it.
    info = TMCOMPINFO{};
    TOURN_getCompetitionInfo(&info);
    showScreen(info.knockoutStart ? 32 : 31);
}

int32_t tournamentKind() {
    // Keeps the index inside tournamentModes[8]: -1 or 8 gives 0, the custom tournament, instead
    // of a read outside the table.
    return gTournamentMode >= 0 && gTournamentMode < 8 ? gTournamentMode : 0;
}

void startTournament() {
    // Zeroed, so places without a chosen team hold id 0. A fixed tournament fills in the user
    // teams alone.
    uint16_t buffer[FECOMP_STARTTEAMS] = {};
    int16_t teams[FETM_MAXTEAMS] = {};
    const int32_t n = userTeams(teams);
    for (int32_t i = 0; i < n; ++i) buffer[i] = static_cast<uint16_t>(teams[i]);
    const int32_t kind = tournamentKind();
    if (kind == 0) {
        // Every team of the custom tournament was chosen on the team screen;
        // the buffer holds no more than its 64 ids whatever the count says.
        int32_t count = TOURNAMENTMODE_getNumCustomTeams();
        if (count > FECOMP_STARTTEAMS) count = FECOMP_STARTTEAMS;
        if (count > FEDB_TEAMSLOTS) count = FEDB_TEAMSLOTS;
        // Starts again at slot 0, so the user teams written above are replaced by the same ids and
        // stay in front. With size index 2 and one user team the count is (2 + 1) x 4 = 12:
        // entries 0 to 11 are set and 12 to 63 stay 0.
        for (int32_t i = 0; i < count; ++i) buffer[i] = static_cast<uint16_t>(FEDB_getSelectedTeam(i));
    }
    TOURN_clear();
    // Takes the size index, not the team count worked out above. The order is clear, settings,
    // then FETM_initMode(), so the settings are in place when the mode is set up.
    if (kind == 0) TOURN_customSettings(gMultiPlayerTournamentType, n, gNumMultiTournTeams, buffer);
    const int32_t mode = tournamentModes[kind];
    int16_t first[FETM_MAXTEAMS] = {};
    // Copies all 8 entries, zeros included, while n passed below still counts the user teams
    // alone.
    for (int32_t i = 0; i < FETM_MAXTEAMS; ++i) first[i] = static_cast<int16_t>(buffer[i]);
    FETM_initMode(mode, n, first);
    setTreatments(FECOMP_TOURNAMENT, 1);
    // The mode picks the first screen: the hub at once, the groups or bracket, or else dialog 56,
    // whose answer 10018 leads on to one of those.
    switch (mode) {
    case 29:
    case 25:
    case 32: showScreen(22); break;
    case 20:
    case 21: showGroupsOrBracket(); break;
    default: showScreen(56); break;
    }
}

void startClubChampionship() {
    int16_t teams[FETM_MAXTEAMS] = {};
    const int32_t n = userTeams(teams);
    TOURN_clear();
    FETM_initMode(27, n, teams);
    FETM_tournamentUpdate(0);
    // Passes 0 for now, where the other two starts pass 1.
    setTreatments(FECOMP_TROV, 0);
    // Set before screen 29 is answered, since clubScreens() reads it there: locked, forward leads
    // to the hub (22) and back to the team choice (7); unlocked from screen 23, forward leads to
    // 30 and back to 23.
    gTROVListLocked = 1;
    showScreen(29);
}

// 1 when a competition script exists for the custom tournament as chosen.
bool customScriptExists(int32_t teams) {
    // A script's id is the kind plus the team count: kind 1 with 16 teams looks for 17. Sizes are
    // multiples of 4 and screen 88 gives kinds 0 to 2, so two different choices cannot share an
    // id.
    const int32_t id = gMultiPlayerTournamentType + teams;
    for (const VZSCRIPTFILE *r = customScriptFiles; r->id != VZSCRIPT_ENDROW; ++r)
        if (r->id == id) return true;
    return false;
}

// ---- the shared flow ----

void saveGame() {
    FSMTABLE *machine = LOADSAVEFSM_getStateMachine(0);
    // A request is dropped, not queued, when there is no state machine or it is not idle.
    if (!machine || LOADSAVEFSM_getState() != LS_IDLE) return;
    // Stored before the event is sent, so it is already in place when the machine starts on the
    // save.
    FSM_setSave(machine, LS_SAVEGAMEDONE);
    LOADSAVEFSM_sendEvent(LS_SAVEGAME);
}

void saveSettings() {
    // Unchanged settings lead straight back to the central hub. After a save it is message 10028,
    // on screen 12 or 43, that leads there.
    if (FOPTION_isChanged()) LOADSAVEFSM_saveSettings();
    else showScreen(23);
}

void passLoadSaveAnswer(int32_t message, bool deleteQuestion) {
    closeDialog();
    // The dialog is closed whatever the task is, but the answer goes on only to a task listed
    // here. Dialogs 41 and 42 pass true for deleteQuestion and 43 passes false, so an answer to 43
    // never reaches a delete question.
    const int32_t task = LOADSAVEFSM_getTask();
    if (task == LSTASK_MACHINE || (deleteQuestion && task == LSTASK_DELETEQUESTION))
        LOADSAVEFSM_passAnswer(task, message);
}

void chartsOrTeamManagement(int32_t kind, int32_t continueTo) {
    uint16_t users[TOURN_USERTEAMS] = {};
    // Two or more user teams need a choice first, so the destination is kept for pickedTeam() and
    // dialog 53 asks for the team. Otherwise the first entry is used without asking.
    if (TOURN_getUserTeams(users) >= 2) {
        gContinueTo[kind] = continueTo;
        showScreen(53);
        return;
    }
    if (continueTo == FECOMP_TOCHARTS) {
        FESCREEN_SPCHARTS_setUserTeam(users[0]);
        showScreen(15);
    } else {
        TMMENU_setSelectedLeague(0);
        TMMENU_setSelectedTeam(users[0]);
        enterMode("teamManagement");
    }
}

void pickedTeam(int32_t kind, uint32_t index) {
    uint16_t users[TOURN_USERTEAMS] = {};
    const int32_t n = TOURN_getUserTeams(users);
    closeDialog();
    // The index is the message's second parameter. One beyond the list falls back to the first
    // team: with 3 teams, 2 picks the third and 3 picks the first.
    const uint16_t team = index < static_cast<uint32_t>(n) ? users[index] : users[0];
    if (gContinueTo[kind] == FECOMP_TOCHARTS) {
        FESCREEN_SPCHARTS_setUserTeam(team);
        showScreen(15);
    } else if (gContinueTo[kind] == FECOMP_TOTEAMMANAGEMENT) {
        TMMENU_setSelectedLeague(0);
        TMMENU_setSelectedTeam(team);
        enterMode("teamManagement");
    }
}

bool stageChanged() { return TOURN_stageChange() == 1; }

void hubPlay(int32_t kind) {
    TMGLOBALSTATUS status{};
    TOURN_getGlobalStatus(&status);
    if (!status.seasonComplete) showScreen(9);
    else if (kind == FECOMP_SEASON && TOURN_continueSeason() == 1) showScreen(22);
    else showScreen(50);
}

void simulationResult(int32_t kind) {
    // Comes before TOURN_gotoScreen(), so the next screen is chosen from the competition as it
    // stands after the simulation.
    TOURN_update(1);
    const int32_t choice = TOURN_gotoScreen();
    bool refresh = true;
    if (choice == 2 || choice == 3) {
        TOURN_setReturningFromSimOverlay();
        closeDialog();
        showScreen(24);
        // A tournament going on to screen 24 is the one case that sends no refresh.
        refresh = kind != FECOMP_TOURNAMENT;
    } else {
        closeDialog();
        showScreen(14);
    }
    // A screen message to the screen under the result: the dialog leaves
    // the screen stack only at the engine's next change of screen, so the
    // active screen is still the dialog here.
    if (refresh)
        if (FESCREENREC *screen = FESCREEN_getMainScreen()) FESCREEN_messageProc(screen, FECOMP_REFRESH, 0, 0);
}

// The tournament's own screens and dialogs; true when handled.
bool tournamentScreens(int32_t screen, int32_t message) {
    // A screen listed here returns true even when the message does nothing on it, so the shared
    // switch in competitionFlow() never sees it.
    switch (screen) {
    case 28:
        if (message == FEMODE_FORWARD) {
            // Kinds 3 and up get one user team and go straight to the team choice; lower kinds
            // pass through dialog 55 first.
            if (gTournamentMode >= 3) {
                FEDB_setNumberOfUserTeams(1);
                FTS_setDefaultTeams();
                showScreen(7);
            } else {
                showScreen(55);
            }
        } else if (message == FEMODE_BACK) {
            switchMode("topMenu");
        }
        return true;
    case 31:
    case 32:
        if (message == FEMODE_FORWARD) showScreen(22);
        else if (message == FEMODE_BACK) showScreen(7);
        return true;
    case 55:
        if (message == FEMODE_FORWARD) {
            closeDialog();
            // Only the custom tournament has more to ask: its kind on 88 and its size on 89,
            // before the team choice.
            if (gTournamentMode == 0) {
                showScreen(88);
            } else {
                FTS_setDefaultTeams();
                showScreen(7);
            }
        } else if (message == FEMODE_BACK) {
            closeDialog();
        }
        return true;
    case 56:
        if (message == 10018) {
            closeDialog();
            const int32_t mode = TOURN_getGameMode();
            if (mode == 20 || mode == 21) showGroupsOrBracket();
            else showScreen(22);
        }
        return true;
    case 88:
        if (isChoice(message, 10016, 10018)) {
            // 10016, 10017 and 10018 become kinds 0, 1 and 2. Plain forward below keeps the kind
            // that was set before.
            gMultiPlayerTournamentType = message - 10016;
            closeDialog();
            showScreen(89);
        } else if (message == FEMODE_FORWARD) {
            closeDialog();
            showScreen(89);
        } else if (message == FEMODE_BACK) {
            closeDialog();
            showScreen(28);
        }
        return true;
    case 89:
        if (message == FEMODE_FORWARD) {
            const int32_t teams = TOURNAMENTMODE_getNumCustomTeams();
            if (!customScriptExists(teams)) {
                // No competition script for this size: the size stays to be
                // chosen again rather than starting a tournament that fails.
                PRINT_alert("FEMODE: no custom tournament of %d teams (kind %d)\n", static_cast<int>(teams),
                            static_cast<int>(gMultiPlayerTournamentType));
                return true;
            }
            closeDialog();
            FTS_setDefaultTeams();
            showScreen(7);
        } else if (message == FEMODE_BACK) {
            closeDialog();
            showScreen(88);
        }
        return true;
    default: return false;
    }
}

// The club championship's own screens.
bool clubScreens(int32_t screen, int32_t message) {
    switch (screen) {
    case 29:
        if (message == FEMODE_FORWARD) showScreen(gTROVListLocked ? 22 : 30);
        else if (message == FEMODE_BACK) showScreen(gTROVListLocked ? 7 : 23);
        return true;
    case 30:
        if (message == FEMODE_BACK) showScreen(29);
        return true;
    default: return false;
    }
}

void competitionFlow(int32_t kind, int32_t message, uint32_t p2) {
    // The same message number means different things on different screens: 10016 plays on from the
    // hub (22) but confirms leaving the competition on 50. A new case therefore belongs under its
    // screen.
    const int32_t screen = FEMODE_getActiveScreenID();
    const bool forward = message == FEMODE_FORWARD, back = message == FEMODE_BACK;
    if (kind == FECOMP_TOURNAMENT && tournamentScreens(screen, message)) return;
    if (kind == FECOMP_TROV && clubScreens(screen, message)) return;
    switch (screen) {
    case 7:
        if (forward) {
            if (kind == FECOMP_SEASON) startSeason();
            else if (kind == FECOMP_TOURNAMENT) startTournament();
            else startClubChampionship();
        } else if (back) {
            if (kind == FECOMP_TOURNAMENT) showScreen(28);
            else switchMode("topMenu");
        }
        break;
    case 8:
        if (forward) showScreen(26);
        else if (back) showScreen(9);
        break;
    case 9:
        if (forward) {
            FECONTRL_setControllerUser();
            showScreen(8);
        } else if (back) {
            showScreen(22);
        }
        break;
    case 12:
        if (back) saveSettings();
        else if (message == 10028) showScreen(23);
        break;
    case 14:
        if (forward) showScreen(122);
        else if (back) showScreen(23);
        break;
    case 15:
    case 33:
        if (forward || back) showScreen(23);
        break;
    case 16:
        if (back) showScreen(23);
        break;
    case 22:
        switch (message) {
        case 10016: hubPlay(kind); break;
        case 10017: showScreen(23); break;
        case FEMODE_BACK: showScreen(50); break;
        case 10020:
            // The club championship ignores this message at the hub; its save is message 10022 on
            // screen 23.
            if (kind != FECOMP_TROV) saveGame();
            break;
        case 10021: showScreen(44); break;
        default: break;
        }
        break;
    case 23:
        switch (message) {
        case 10016:
            // The result is not used here; leaving screen 24 asks again through stageChanged().
            if (kind == FECOMP_SEASON) TOURN_stageChange();
            showScreen(24);
            break;
        case 10017: showScreen(14); break;
        case 10018: chartsOrTeamManagement(kind, FECOMP_TOCHARTS); break;
        case 10019: chartsOrTeamManagement(kind, FECOMP_TOTEAMMANAGEMENT); break;
        case 10020: showScreen(12); break;
        case 10021: showScreen(33); break;
        case 10022: saveGame(); break;
        case 10023:
            if (kind == FECOMP_TROV) {
                // Unlocking first makes screen 29 lead to 30 and back to this hub instead of into
                // the start of the championship.
                gTROVListLocked = 0;
                showScreen(29);
            }
            break;
        case FEMODE_BACK: showScreen(22); break;
        default: break;
        }
        break;
    case 24:
        if (forward || back) {
            // Asked once per leaving. Without a change of stage the way goes back to 23, with one
            // to the hub (22).
            if (!stageChanged()) {
                showScreen(23);
                break;
            }
            // TOURN_disableSim() is called only for a season whose stage has changed; when it
            // gives true, the update runs before the hub is shown.
            if (kind == FECOMP_SEASON && TOURN_disableSim()) FETM_tournamentUpdate(0);
            showScreen(22);
        }
        break;
    case 25:
        if (forward || back) showScreen(stageChanged() ? 22 : 23);
        break;
    case 26:
        if (forward) {
            // Any value but 0 skips the match debugger (27) and goes directly to the match; with 0
            // the match starts when the debugger is left forward.
            if (VAR_getInt("SKIP_FEDEBUGGER") != 0) startMatch();
            else showScreen(27);
        }
        break;
    case 27:
        if (forward) startMatch();
        else if (back) showScreen(22);
        break;
    case 40:
        if (message == 10016) {
            closeDialog();
            showScreen(23);
        }
        break;
    case 41:
    case 42:
        if (isChoice(message, 10016, 10018)) passLoadSaveAnswer(message, true);
        break;
    case 43:
        if (isChoice(message, 10016, 10018)) passLoadSaveAnswer(message, false);
        else if (message == 10028) showScreen(23);
        break;
    case 44:
        if (message == 10016) FEENGINE_setQuitState(1);
        else if (back || message == 10017) closeDialog();
        break;
    case 50:
        if (message == 10016) {
            // Statistics and the loaded-game flag are cleared before the switch, so neither is
            // carried over into the top menu.
            VZDB_clearAllStats();
            clearInLoadedGameFlag();
            closeDialog();
            switchMode("topMenu");
        } else if (back || message == 10017) {
            closeDialog();
        }
        break;
    case 53:
        // p2 is the index of the chosen team, the one place in this flow where the parameter is
        // used. The club championship also takes 10017 as a way to close the dialog.
        if (forward) pickedTeam(kind, p2);
        else if (back || (kind == FECOMP_TROV && message == 10017)) closeDialog();
        break;
    case 66:
    case 67:
    case 90:
        if (message == 10016) closeDialog();
        break;
    case 122:
        if (message == 10016) {
            closeDialog();
            // The competition is brought up to date before the user's match is simulated. The
            // outcome is taken in only when dialog 123 is answered, in simulationResult().
            FETM_tournamentUpdate(0);
            TOURN_simulateUserMatch();
            showScreen(123);
        } else if (back || message == 10017) {
            closeDialog();
        }
        break;
    case 123:
        if (message == 10016) simulationResult(kind);
        break;
    case 124:
        if (message == 10016) {
            closeDialog();
            // The flag stands for this dialog; left set, it would still report the dialog as open
            // after it was closed.
            gCrashDialogUp = 0;
        }
        break;
    case 125:
        if (message == 10016 || message == 10017) closeDialog();
        break;
    default: break;
    }
}

int32_t _seasonFlow(FEMODEREC *mode, int32_t id, int32_t message, uint32_t p1, uint32_t p2);
int32_t _tournamentFlow(FEMODEREC *mode, int32_t id, int32_t message, uint32_t p1, uint32_t p2);
int32_t _zoqFlow(FEMODEREC *mode, int32_t id, int32_t message, uint32_t p1, uint32_t p2);

// The mode procedure: entry, leaving, resuming and ticks; every other
// message goes to the mode's flow.
int32_t competitionMode(FEMODEREC *mode, int32_t id, int32_t kind, int32_t message, uint32_t p1, uint32_t p2) {
    // Indexed by kind, so the order has to match FECOMP_SEASON, FECOMP_TOURNAMENT and FECOMP_TROV
    // (0, 1, 2).
    static const FEMODEFLOW flows[FECOMP_KINDS] = {_seasonFlow, _tournamentFlow, _zoqFlow};
    switch (message) {
    case FEMODE_ENTER:
        // The tournament opens on screen 28 instead and sets its default teams later, on the way
        // from there to the team choice.
        if (kind != FECOMP_TOURNAMENT) FTS_setDefaultTeams();
        FOPTION_initOptionsPointer();
        FOPTION_copyOptionsToSavedDataImage();
        showScreen(kind == FECOMP_TOURNAMENT ? 28 : 7);
        break;
    case FEMODE_LEAVE: FEMODE_clearTreatments(); break;
    case FEMODE_RESUME:
    case FEMODE_ENTERLOADED: {
        // p1 is read as a mode name only on a resume. After a loaded game the pointer stays null
        // and the comparison is skipped.
        const char *left = message == FEMODE_RESUME ? FE_PTR<const char>(p1) : nullptr;
        if (left && strcasecmp(left, "teamManagement") == 0) {
            // Team management was opened from the central hub and returns there, with the
            // treatments left as they are. A return from another mode, such as the pause menu
            // after a match, sets them again below.
            showScreen(23);
            break;
        }
        setTreatments(kind, 1);
        // The engine's screen choice moves its stage-change marks: it is
        // asked only when no game was just loaded.
        bool standings = false;
        if (!FETM_isGameLoaded()) {
            const int32_t choice = TOURN_gotoScreen();
            standings = choice == 2 || choice == 3;
        }
        showScreen(standings ? 24 : 22);
        break;
    }
    case FEMODE_TICK:
        if (kind == FECOMP_SEASON) LOADSAVEFSM_tick();
        break;
    default: flows[kind](mode, id, message, p1, p2); break;
    }
    return 0;
}

// Fixes the kind and passes on only the message and p2, since the shared flow finds the screen by
// itself. The unused parameters are there to fit the flow type of the table in competitionMode().
int32_t _seasonFlow(FEMODEREC *, int32_t, int32_t message, uint32_t, uint32_t p2) {
    competitionFlow(FECOMP_SEASON, message, p2);
    return 0;
}
int32_t _tournamentFlow(FEMODEREC *, int32_t, int32_t message, uint32_t, uint32_t p2) {
    competitionFlow(FECOMP_TOURNAMENT, message, p2);
    return 0;
}
int32_t _zoqFlow(FEMODEREC *, int32_t, int32_t message, uint32_t, uint32_t p2) {
    competitionFlow(FECOMP_TROV, message, p2);
    return 0;
}

}  // namespace

int32_t TOURNAMENTMODE_getNumCustomTeams() {
    // The extra group makes room for many users: size index 0 gives 4 teams, but 8 with five user
    // teams. Index 4 gives 20, and with five user teams 24, which becomes 32; index 5 with five
    // gives 28, which becomes 64. The count thus changes with the number of user teams even when
    // the size index stays the same.
    const int32_t groups = gNumMultiTournTeams + 1 + (FEDB_getNumberOfUserTeams() >= 5 ? 1 : 0);
    const int32_t n = groups * 4;
    if (n == 24) return 32;
    if (n == 28) return 64;
    return n;
}

int32_t FEMODE_seasonMode(FEMODEREC *mode, int32_t id, int32_t message, uint32_t p1, uint32_t p2) {
    return competitionMode(mode, id, FECOMP_SEASON, message, p1, p2);
}
int32_t FEMODE_tournamentMode(FEMODEREC *mode, int32_t id, int32_t message, uint32_t p1, uint32_t p2) {
    return competitionMode(mode, id, FECOMP_TOURNAMENT, message, p1, p2);
}
int32_t FEMODE_zoqMode(FEMODEREC *mode, int32_t id, int32_t message, uint32_t p1, uint32_t p2) {
    return competitionMode(mode, id, FECOMP_TROV, message, p1, p2);
}

// The name given here is the one other modes use to switch to or push this mode, so it has to
// match the string in their messages.
void FEMODE_zoqRegister() { FEMODE_registerMode(zoqSelect, "trov", FEMODE_zoqMode); }
void FEMODE_seasonRegister() { FEMODE_registerMode(seasonSelect, "season", FEMODE_seasonMode); }
void FEMODE_tournamentRegister() { FEMODE_registerMode(tournamentSelect, "tournament", FEMODE_tournamentMode); }
