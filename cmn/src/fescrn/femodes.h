// The game's modes: their registration, their screen tables and the flows of
// the title sequence ("introMode"), the main menu ("topMenu"), the single
// match ("friendly") and the multiplayer entry ("multiplayer").  The
// competition modes (femodecomp.cpp), team management (femodetm.cpp) and
// the pause menu register here with their tables.
#pragma once
#include <cstdint>

#include "cmn/src/feeng/engine/femode.h"

// Internal game modes the front end writes into the options record.
enum : int32_t {
    FEGAMEMODE_MENU = 0,
    FEGAMEMODE_ATTRACT = 1,
    FEGAMEMODE_FRIENDLY = 2,
    FEGAMEMODE_MULTIPLAYER = 6,
    FEGAMEMODE_SEASON = 10,
    FEGAMEMODE_TOURNAMENT = 14,
    FEGAMEMODE_FRIENDLYFIRST = 37,
    FEGAMEMODE_CLUBS = 38,
};

// Types of the in-match message boxes of the pause-menu mode's table (the
// box procedure draws them); kept apart from the stock dialogs' types.
enum : int32_t {
    FESCRTYPE_TITLE = 5,
    FESCRTYPE_MESSAGE = 47,
    FESCRTYPE_MESSAGE2 = 48,
    FESCRTYPE_PMOVER1 = 117,
    FESCRTYPE_PMOVER2 = 118,
    FESCRTYPE_PAUSE = 94,  // the pause menu's first screen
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

// Mode procedures.
int32_t FEMODE_introMode(FEMODEREC *mode, int32_t id, int32_t message, uint32_t p1, uint32_t p2);
int32_t FEMODE_friendlyMode(FEMODEREC *mode, int32_t id, int32_t message, uint32_t p1, uint32_t p2);
int32_t FEMODE_multiPlayerMode(FEMODEREC *mode, int32_t id, int32_t message, uint32_t p1, uint32_t p2);

// Team management (both modes): the mode procedure, its flow (the page and
// dialog messages), the tab strip, the back command of every page and the
// post-save callback (does nothing).  gSkipTransfer is 1 when the transfer
// pages are not offered; feToBeScreens pairs front-end page types with
// their in-match types, ended by (-1, -1).
int32_t FEMODE_teamManagementMode(FEMODEREC *mode, int32_t id, int32_t message, uint32_t p1, uint32_t p2);
int32_t _teamManagementModeFlow(FEMODEREC *mode, int32_t id, int32_t message, uint32_t p1, uint32_t p2);
void _menuTabsInit();
int32_t _tmDefaultBack(int32_t mode, int32_t message);
void TMMODE_cbPostSaveSetting(int32_t *result, int32_t event);
extern int16_t gSkipTransfer;
extern const int32_t feToBeScreens[][2];

// The screen tables, each ended by a row of type 0.
extern const FEMODESCREEN introMode[];
extern const FEMODESCREEN topMenuSelect[];
extern const FEMODESCREEN friendlySelect[];
extern const FEMODESCREEN multiPlayerSelect[];
extern const FEMODESCREEN seasonSelect[];
extern const FEMODESCREEN tournamentSelect[];
extern const FEMODESCREEN zoqSelect[];
extern const FEMODESCREEN teamManagementMode[];
extern const FEMODESCREEN teamManagementInGameMode[];
extern const FEMODESCREEN pauseMenu[];

// Game-mode globals: 1 once game style and difficulty are answered (or the
// card holds settings); the main-menu choice that led into the game (0
// single match, 1 first single match, 2 club championship, 3 season, 4
// tournament); 1 until the main menu was entered once; the tournament kind;
// the custom tournament's answers; set while the controller-removed dialog
// is up.
extern int32_t optionsSet;
extern int32_t gameMode;
extern int32_t firstTime;
extern int32_t gTournamentMode;
extern int32_t gMultiPlayerTournamentType;
extern int32_t gNumMultiTournTeams;
extern int32_t gCrashDialogUp;
// Competition mode ids by tournament kind (32: no script).
extern const int32_t tournamentModes[8];

void TOURN_MODE_SetTournamentMode(int32_t index);
int32_t TOURN_MODE_GetTournamentMode();
// on 0 marks the questions answered (optionsSet 1), else asks them again.
void FEMODE_activateGameStyleDialog(int32_t on);
// The signed 16-bit code, plus 1 while the internal game mode is 7.
int32_t interpretMessageCode(int32_t code);

// Clearing the screen treatments, and the single match's treatment.
void FEMODE_clearTreatments();
void FEMODE_friendlySetTreatments();

// The competition modes ("season", "tournament", "trov"): their mode
// procedures, the custom tournament's team count ((size index + 1, one
// more with 5 or more user teams) x 4, where 24 becomes 32 and 28 becomes
// 64), the club list lock of the club championship (1 while its club list
// is fixed) and, per mode, where the pick-a-team dialog leads (0 the
// charts, 2 team management).
enum : int32_t {
    FECOMP_SEASON = 0,
    FECOMP_TOURNAMENT = 1,
    FECOMP_TROV = 2,
    FECOMP_KINDS = 3,
    FECOMP_TOCHARTS = 0,
    FECOMP_TOTEAMMANAGEMENT = 2,
    FECOMP_STARTTEAMS = 64,  // the tournament's start buffer
    FECOMP_REFRESH = 43,     // screen message: draw again
};
int32_t FEMODE_seasonMode(FEMODEREC *mode, int32_t id, int32_t message, uint32_t p1, uint32_t p2);
int32_t FEMODE_tournamentMode(FEMODEREC *mode, int32_t id, int32_t message, uint32_t p1, uint32_t p2);
int32_t FEMODE_zoqMode(FEMODEREC *mode, int32_t id, int32_t message, uint32_t p1, uint32_t p2);
int32_t TOURNAMENTMODE_getNumCustomTeams();
extern int32_t gTROVListLocked;
extern int32_t gContinueTo[FECOMP_KINDS];
