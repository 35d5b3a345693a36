// The competition engine's state, gSeason, and its public interface: game
// modes, starting a mode from its competition script, stepping, the
// competition random generator and the small queries the front end, the
// match and the screens ask.  Main thread only.
#pragma once
#include <cstdint>

#include "cmn/src/tm/tourn/tmgroup.h"

enum {
    TOURN_COMPETITIONS = 8,
    TOURN_USERTEAMS = 8,
    TOURN_PLAYOFFGROUPS = 49,
    TOURN_TOTALTEAMS = 96,
    TOURN_LEAGUETEAMS = 21,
    TOURN_USERGROUPS = 32,
    TOURN_QUALIFIERS = 6,
    TOURN_PREQUALIFIERS = 40,
    TOURN_SCRIPTBYTES = 16384,    // the script buffer
    TOURN_PACKAGEBYTES = 4096,    // a package script at most
    TOURN_NOGROUP = 255,
};

// Game modes named by the code.
enum {
    TMMODE_ATTRACT = 1, TMMODE_FRIENDLY = 2, TMMODE_DUTCH = 16, TMMODE_ZUZ = 18, TMMODE_KOREA = 19,
    TMMODE_EFA = 20, TMMODE_ECC = 21, TMMODE_WORLD = 22, TMMODE_REGIONAL = 23, TMMODE_LADDER = 24,
    TMMODE_SPECIAL = 25, TMMODE_TOTAL = 26, TMMODE_CLUBCHAMP = 27, TMMODE_CUSTOM = 29, TMMODE_BUFFER = 32,
};

struct TMPLAYOFF {
    uint8_t type;
    uint8_t groupCount;
    uint8_t groupIds[TOURN_PLAYOFFGROUPS];
};

struct TMCOMPROW {
    uint8_t stageCount, finished, currentStage, advanced, advancedType, advanceCompetition, advanceStage;
};

struct TMPREQUALIFIER {
    uint16_t teamId;
    uint8_t a, b;
};

// The competition block: what every competition operation works on.
struct TMCOMPETITION {
    int8_t competitionCount;
    uint8_t groupCount;
    uint8_t userTeamCount;
    uint16_t userTeamIds[TOURN_USERTEAMS];
    uint16_t userTeamStatus[TOURN_USERTEAMS];
    uint8_t feUserTeamCount;
    uint16_t feUserTeamIds[TOURN_USERTEAMS];
    uint8_t mode;
    uint8_t refresh;
    int8_t nextMatchGroup;  // TOURN_NOGROUP (-1) when none
    TMGROUP *currentGroup;
    TMGROUP *previousGroup;
    SCHEDULE *currentFixture;
    SCHEDULE *lastSimulated;
    uint8_t allFinished;
    uint8_t noFixturesLeft;
    uint16_t userMatchDay;
    TMPLAYOFF playoffs[TOURN_COMPETITIONS];
    uint8_t knockoutGroups;
    uint8_t totalTeamCount;
    uint16_t totalTeams[TOURN_TOTALTEAMS];
    int8_t teamBias[TOURN_TOTALTEAMS];
    uint8_t leagueMatchDays;
    uint8_t leagueSize;
    uint16_t leagueTeams[TOURN_LEAGUETEAMS];
    uint16_t leagueRanks[TOURN_LEAGUETEAMS];
    uint8_t userGroupCount;
    uint16_t userGroupIds[TOURN_USERGROUPS];
    uint8_t stageChange, stageChangeCompetition, stageChangeStage;
    uint8_t bonusUser;
    uint32_t seeds[6];  // 16-bit values
    uint8_t cheatUsed;
    uint8_t simulatingSeason;
    int8_t userWins;
    uint8_t noTrophy;
    uint8_t returningFromSimOverlay;
    uint8_t saveSettings;
    uint8_t simDisabled;
    uint8_t hideViewTables;
    uint8_t scriptSubType;
    uint16_t customDbId;
    uint8_t winnerAnnounced[4];
    uint8_t continentalUserCount;
    uint16_t continentalUsers[TOURN_USERTEAMS];
    TMCOMPROW rows[TOURN_COMPETITIONS];
    TMGROUP *groups;
};

struct SEASON {
    uint8_t gameMode;
    uint8_t seasonType;
    uint8_t numYears;
    int8_t numRelegated;
    uint8_t scriptLoaded;
    uint8_t newSeason;
    uint8_t seasonOver;
    int8_t year;
    uint8_t seasonDataPresent;
    uint8_t continentalFilled;
    // The multi-year season's fields.
    uint8_t eccPlaces[8];
    uint8_t efaPlaces[8];
    int8_t eccQualifierCount;
    uint16_t eccQualifiers[6];
    int8_t efaQualifierCount;
    uint16_t efaQualifiers[6];
    uint16_t leagueChampion, cupWinner, cupRunnerUp, eccWinner, efaWinner;
    uint16_t relegated[5];
    uint16_t promoted[5];
    int8_t secondDivCount;
    uint16_t secondDiv[8];
    uint16_t nextLeague[20];
    uint16_t cupDraw[16];
    uint16_t historyFlags[96];
    uint16_t eccDraw[32];
    uint16_t efaDraw[32];
    uint16_t continentalFillers[15][8];
    uint16_t seasonTeams[32];
    uint8_t seasonTeamCount;
    uint8_t customKind;  // 0 league, 1 league then knock-out, 2 knock-out
    uint8_t customTeamCount;
    uint16_t customTeams[64];
    uint16_t customName[16];
    uint8_t qualifierCount;
    uint8_t qualifiersUsed;
    uint8_t qualifiers[TOURN_QUALIFIERS][2];
    uint8_t prequalifierCount;
    uint8_t prequalifiersUsed;
    TMPREQUALIFIER prequalifiers[TOURN_PREQUALIFIERS];
    uint32_t randomCalls;
    TMCOMPETITION comp;
};

extern SEASON gSeason;

// What TOURN_initMode starts.
struct TMINITRECORD {
    uint8_t kind;  // 0 normal, 1 runs the script already in the buffer
    uint8_t mode;
    uint8_t userTeamCount;
    uint16_t userTeamIds[TOURN_USERTEAMS];
};

// The init data of a mode as the save block keeps it: the user teams and
// the competition seeds at the start.
#pragma pack(push, 1)
struct TMINITDATA {
    uint8_t userTeamCount;
    uint8_t reserved0;
    uint16_t userTeamIds[TOURN_USERTEAMS];
    uint16_t userTeamStatus[TOURN_USERTEAMS];
    uint8_t reserved1[2];
    uint32_t seeds[6];
};
#pragma pack(pop)
static_assert(sizeof(TMINITDATA) == 60);

// Starts a mode: clears the competition, loads and runs its script, the
// second passes, season set-up and the first update.  1; 0 when the mode
// has no script, the script cannot be loaded, a script error stopped it or
// memory ran out: nothing is started then (no groups, script not loaded).
int32_t TOURN_initMode(const TMINITRECORD *record);
// Frees the groups and schedules of the running script; 1.
int32_t TOURN_purgeMode();
void TOURN_clear();
// Phase 0 finds the next user fixture and simulates what comes before it;
// phases 1 and 2 simulate up to the next user fixture and advance stages.
// With no fixture left and no stage able to advance, the mode stays as it
// is (reported as "nothing to play"; noFixturesLeft stays set).
void TOURN_update(int32_t phase);
// Clears the forfeit record of the simulated results.
void TOURN_clearForefitStatus();
// Simulates the current user fixture; 1.
int32_t TOURN_simulateUserMatch();
// Records the played user match (decidedBy 0 normal time, 1 extra time, 2
// penalties); 1.
int32_t TOURN_setRealGameScores(uint8_t homeGoals, uint8_t awayGoals, uint8_t decidedBy, uint8_t homePens,
                                uint8_t awayPens);
// Whether a season dialog is due: 1 with record filled (see tmpopup.h),
// 0 for none; commit on the second call of a dialog.
struct TMPOPUPINFO;
int32_t TOURN_launchPopUp(TMPOPUPINFO *record, int32_t commit);
// The next year of a season: the mode's script again, season set-up and
// seeding.  1; 0 (nothing changed) when the script cannot be loaded or is
// stopped, or there is no memory.
int32_t TOURN_initNextSeason();
// The year end of the running season.
void TOURN_prepareNextSeason();
void TOURN_saveSeasonFactors();
void TOURN_loadSeasonFactors();
// Rebuilds a saved competition: the stored mode's script run again from the
// saved user teams and seeds, the extra-time records applied and every
// stored result replayed in fixture order (the season data must have been
// loaded first).  1; 0 when the init data is out of range, the script does
// not load or is stopped, or there is no memory: nothing is started then.
int32_t TOURN_restore(const TMINITDATA *initData, const uint8_t *postInitData);

// Simulation loops; each returns the number of user fixtures it simulated.
// They also end when the mode is over before its competitions are (a user
// knocked out of a tournament) or when nothing can move any more.
// Until some competition advances a stage or finishes.
int32_t TOURN_simStage();
// Until every competition is finished.
int32_t TOURN_simSeason();
// As TOURN_simSeason, stopping after n user fixtures as well; the advance
// flags and advanced types of the first four competitions are cleared.
int32_t TOURN_simNSeasonGames(int32_t n);
// Prepares mode 29: the kind, the user teams and the mixed team list.
void TOURN_customSettings(int32_t kind, int32_t userTeamCount, int32_t size, const uint16_t *teamIds);
// A package script (at most TOURN_PACKAGEBYTES, ended by two 0xFF): kept for
// the save block and copied into the script buffer for mode 32.  0 when
// there is no memory for the buffer.
int32_t TOURN_setCustomScript(const uint8_t *bytes, uint32_t size);

// The script buffer (TOURN_SCRIPTBYTES from the top of class 0), made on
// demand and freed after each run; 0 when there is no room.
uint8_t *TOURN_allocScriptBuffer();
void TOURN_freeScriptBuffer();
// Copies a disc script of size bytes into the buffer up to its first 0xFF
// and ends it with 0xFF; the terminator's address.  A script longer than
// the buffer is cut and ended.
uint8_t *TOURN_copyScript(const uint8_t *bytes, uint32_t size);
// Copies a package script up to two 0xFF in a row or TOURN_PACKAGEBYTES
// bytes (never past size); the number of bytes copied.
uint32_t TOURN_copyVKScript(const uint8_t *bytes, uint32_t size);
// The bytes of the script in the buffer (set by the two copies).
uint32_t TOURN_scriptLength();

// The next competition random number, 0 to 65535.
uint32_t TOURN_random();
// Tests script the numbers: with a source set, TOURN_random returns (and
// counts) its values instead of the generator's; null restores it.
void TOURN_setRandomSource(uint32_t (*source)());

// Mode classes.
int32_t TOURN_isTrueSeasonMode(int32_t mode);
int32_t TOURN_isSeasonMode(int32_t mode);
int32_t TOURN_getHighLevelMode();
int32_t TOURN_highLevelModeOf(int32_t mode);

// Small queries and flags.
int32_t TOURN_getGameMode();
int32_t TOURN_getYear();
int32_t TOURN_getnumRelegated();
int32_t TOURN_isUserTeam(uint32_t teamId);
int32_t TOURN_getUserTeams(uint16_t *out);
int32_t TOURN_getLeagueTeams(uint16_t *out);
void TOURN_getCompetitionStage(int32_t *competition, int32_t *stage);
int32_t TOURN_stageChange();
int32_t TOURN_stageChangeNoReset();
void TOURN_ubcStageClear();
void TOURN_setReturningFromSimOverlay();
int32_t TOURN_returningFromSimOverlay();
void TOURN_setSaveSettings();
int32_t TOURN_saveSettings(int32_t clear);
int32_t TOURN_disableSim();
int32_t TOURN_hideViewTables();
void TOURN_setCheatStatus();
int32_t TOURN_getConsecutiveWins();
int32_t TOURN_getCustomMode();
int32_t TOURN_getCustomDBid();
void TOURN_setScriptSubType(int32_t n);
int32_t TOURN_isCustomLeagueOnly();
int32_t TOURN_continueSeason();
void TOURN_setTeamBias(uint32_t teamId, int32_t bias);
int32_t TOURN_getTeamBias(uint32_t teamId);
void TOURN_getBonusUnlockables(uint8_t *out);
int32_t TOURN_getComparableLeagueID();
// The team shown as the winner of the mode (0 while there is none).
uint32_t TOURN_getDisplayTeamID();
// Modes 24 and 26, once competition 0 is finished: sets the no-trophy flag
// when the user did not reach the top of the ladder / did not win all 32;
// the flag.
int32_t TOURN_displayUserNoTrohpy();
// The round type a competition starts with (9 when it has no group).
int32_t TOURN_getStartRoundType(int32_t competition);
// Every group's id, competition, stage and type to the debug writer.
void TOURN_debugCompPrint();
int32_t TOURN_getSizeOfGroup();
int32_t TOURN_getSizeOfTeamStats();
int32_t TOURN_getSizeOfSchedule();
int32_t TOURN_getSizeOfRules();

// Empty or constant in this build.
void TOURN_randomizeGroupings();
void TOURN_debugReset();
// Whether the team takes part in the competition: always 1 in this build.
int32_t TOURN_isTeamActiveInComp(uint32_t teamId, int32_t competition);
int32_t TOURN_getRestoreFile();
int32_t TOURN_isRestoring();
int32_t TOURN_getNumDebugStrings();
void TOURN_getDebugString(char *out);
void VZSAVE_setSaveSimStatus();
int32_t VZSAVE_getSaveSimStatus();
