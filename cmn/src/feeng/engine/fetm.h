// The front end's competition glue: every game mode, a single match
// included, runs as a competition.  This layer starts the competition for
// the chosen teams, advances it after a match or a simulated round, hands
// the next fixture to the match and takes the result back, opens the season
// dialogs and writes their lines, and names the art of the pause menu and
// the pop-ups.  Main thread only.
#pragma once
#include <cstdint>

struct FESCREENREC;

enum {
    FETM_MAXTEAMS = 8,        // team ids a mode is started with
    FETM_DIALOGLINES = 24,    // lines of a season dialog
    FETM_LINECHARS = 80,      // 16-bit units of a line, its terminator included
    FETM_POPUPCODE = -888,    // the handle of a competition pop-up's message box
    FETM_REWARDHEADER = 35,   // unlockHeader when the dialog granted a reward
    FETM_LARGEDIALOG = 66, FETM_SMALLDIALOG = 67,
};

extern int32_t fetm_gameLoaded;
extern int32_t fetm_compPopupStatus;
extern int32_t FETM_progressiveArtIndex;
extern const char *FETM_progressiveArtPauseName;
extern const char *FETM_progressiveArtPopupName;
extern int32_t unlockHeader;
extern int32_t unlockCompetition;
extern int32_t unlockTextID;

// Clears every database statistic and starts competition mode `mode` with
// the first `count` ids of teams (at most 8; none without teams).
void FETM_initMode(int32_t mode, int32_t count, const int16_t *teams);
// Advances the competition after a match or a simulation: an update, then,
// by the global status, the rest of the season simulated and the year end
// run (never twice for one season).  The argument is not used.
void FETM_tournamentUpdate(int32_t step);
// Sets up the competition's next match (its teams into FEteaminfo); with no
// competition running, says so and leaves the match as it is.
void FETM_gotoBackEnd();
// After the match (quit: the user quit it): the result back into the
// competition and the saved results, then an update.
// The next match set up as FETM_gotoBackEnd does; in the attract mode it
// is then made short (a random match time, half length 0, one minute a
// half) and dry.  Nothing calls it in this game.
void FETM_storeCup();
// Six signed bytes a side (home first) of _FETM_aiInfo into the sides'
// possiblePosition words.  Nothing calls it in this game.
extern int8_t _FETM_aiInfo[12];
void FETM_WRITEinterfaceTmAi();
// A developer's file of competition seeds: "tmseeds.dat", when it exists,
// is loaded and its first FETM_SEEDS little-endian words printed; 1 when
// the file exists.  _FETM_freeSeedFileMem gives the image back.
enum { FETM_SEEDS = 6 };
int32_t _FETM_loadTmSeedDebugFile();
void _FETM_freeSeedFileMem();
void FETM_restoreMode(int32_t quit);
void FETM_returnToFrontEnd(int32_t quit);
void FETM_clearPlayerStats();

// Opens the season dialog when the competition has one (type 67 for a small
// record, else 66), granting the finished competition's reward once; 1
// when a dialog was opened.
int32_t FETM_launchSeasonDialog();
// Writes the season dialog: FETM_DIALOGLINES lines of FETM_LINECHARS units,
// every line terminated, nothing written past the last line.
void FETM_getSeasonDialogStrings(uint16_t (*lines)[FETM_LINECHARS]);
// Divides text at its first backslash after the first character (the rest
// from two characters after it, or empty when the text ends first), or,
// when the text is longer than width, at its first space at or after
// width (the rest starting with that space; empty when there is none).
// first and rest hold FETM_LINECHARS units each and may be text itself;
// text is read up to FETM_LINECHARS - 1 characters.  1 when divided, else
// 0 with nothing written.
int32_t _fetmStringSplit(const uint16_t *text, uint16_t *first, uint16_t *rest, int32_t width);

// The competition mode of a league's season, 0 for any other league.
int32_t FETM_getGameMode(int32_t league);
// The number of players the team's managed formation lists (low 8 bits).
int32_t FETM_getNumPlayersInStartLineUp(int32_t team);

// The art names of the pause menu and the pop-ups: "pause" and "popups",
// except in internal game mode 12 with art index 6 ("pauses", "popupss")
// or 7 ("pauseg", "popupsg"), where the configuration variable
// "DEBUG_FEARTTYPE" set to 6 or 7 overrides the index.
void FETM_setProgressiveArt();
const char *FETM_getProgressivePauseName();
const char *FETM_getProgressivePopupName();

int32_t FETM_setGameLoaded();
int32_t FETM_isGameLoaded();
void FETM_clearGameLoaded();
void FETM_clearFETMFlags();

int32_t FETM_resolveCompetitionPopups();
// With a non-zero text id: the text filled in with the team's name, in a
// message box of layout "message" on screen.
void FETM_showCompetitionPopups(FESCREENREC *screen, int32_t team, int32_t textId);

// Operations that do nothing in this game.
void FETM_setProgressiveArtIndex(int32_t index);
void FETM_getCompetitionNames();
void FETM_initTournament();
void FETM_initChampaign();
void FETM_ClearCup();
void FETM_initCup();
void FETM_purgeCup();
void FETM_READinterfaceTmAi();
void FETM_storeTM_GamemodeBE();
void FETM_deinitCup();
void FETM_reinitCup();
void SXCREAT_SCREAT_init();
void FETM_initPreFabSeason();
void FETM_initCustomSeason();
void FETM_reinitTM();
void FETM_setStandingsFlow(int32_t flow);
void FETM_setControllerSide();
void FETM_hubGotoNextScreen();
void FETM_campaignKnockStandGotoNextScreen();
void FETM_updateCompetition();
void FETM_knockoutGotoNextScreen();
void FETM_groupingsGotoNextScreen();
void FETM_resolveForfitScreenFlow();
void FETM_displayTMvars();
void FETM_displayStandings();
void FETM_displayPlayoffTree();
void FETM_displayTMinfo();
void FETM_isStageComplete();
void FETM_simDebugSeason();
void FETM_simDebugCup();
void FETM_simPlayoffTree();
void FETM_setCurrentCompetition(int32_t competition);
// Records "FETM_setCampaignCompetitionText(competition)" in the call log.
void FETM_setCampaignCompetitionText(int32_t competition);
void FETM_gotoCompetition();
void FETM_gotoModeStageType();
void FETM_setLastCompetition();
void _FETM_skipToFirstRound();
int32_t FETM_getHomeTeam();
int32_t FETM_getAwayTeam();
int32_t FETM_getNextScheduledCompetition();
int32_t FETM_getNextScheduledGroup();
int32_t FETM_isTeamInCup();
int32_t FETM_getCurrentCompetitionStageType();
int32_t FETM_disableSimulation();
int32_t _resolveCompetitionPopups();
int32_t FETM_getGameModeOrLeagueID();
int32_t FETM_getLeagueIDFromGameMode();
int32_t FETM_getGameModeFromLeagueID();
int32_t FETM_resolveFinalStandFlow();
int32_t FETM_getTeamPosInGroup();
int32_t FETM_checkForForfetPopup();
int32_t FETM_getStandingsFlow();
int32_t FETM_getTM_GamemodeBE();
int32_t FETM_getCurrentCompetition();
// Asks the engine for the layout "touhubw" (acts only inside a match).
void FETM_standingsGotoNextScreen();
