// The match simulation's records and frame: the match state Game, the match
// clock GameTime and the periods table GameHalf, the life cycle of the
// simulation (system, match, period, kick-off) and the per-tick frame that
// runs every simulation module in a fixed order.  A match is a function of
// its command stream and seed: nothing here reads the host's time.
#pragma once
#include <cstdint>

struct PLAYER;
struct AIPAD;

// Game states (Game.state, and the values of restartState and endingState).
enum {
    GAMESTATE_KICKOFF = 0,
    GAMESTATE_THROWIN = 1,
    GAMESTATE_CORNER = 2,
    GAMESTATE_GOALKICK = 3,
    GAMESTATE_PENALTY = 4,
    GAMESTATE_FREEKICK = 5,
    GAMESTATE_SHOOTOUT = 6,
    GAMESTATE_SHOOTOUTTAKEN = 7,
    GAMESTATE_STOPPED = 8,
    GAMESTATE_INPLAY = 9,
    GAMESTATE_FOUL = 10,
    GAMESTATE_OFFSIDE = 11,
    GAMESTATE_PERIODSTART = 12,
    GAMESTATE_GOAL = 13,
    GAMESTATE_PERIODOVER = 14,
    GAMESTATE_DRAWN = 15,
    GAMESTATE_DECIDED = 16,
    GAMESTATE_WON = 17,
    GAMESTATE_FORFEIT = 18,
};

// Game.flags.
constexpr uint32_t GAMEFLAG_RESTART = 0x1, GAMEFLAG_SUBS = 0x2, GAMEFLAG_PADCHANGED = 0x4,
                   GAMEFLAG_HOLDPOSITIONS = 0x8, GAMEFLAG_SHOOTOUTSIDE1 = 0x20, GAMEFLAG_SCRIPT = 0x40,
                   GAMEFLAG_WALL = 0x80, GAMEFLAG_WALLTOGGLE = 0x100;

enum { GAME_WALLWORDS = 14 };

struct GAME {
    int32_t state;
    int32_t restartState;
    int32_t endingState;
    int32_t prevState;
    int32_t stateTick;
    int32_t tickParity;
    int32_t stateEnd;
    int32_t stateTeam;
    int32_t possessionTeam;
    int32_t skipAllowed[2];  // per side: its controller may skip the goal presentation
    int32_t possessionTicks;
    int32_t endingKind;
    int32_t endingWinner;
    uint32_t flags;
    AIPAD *swapPad;
    PLAYER *ownGoalPlayer;
    PLAYER *scorer;
    PLAYER *restartTaker;
    PLAYER *subPlayer;
    PLAYER *passTarget;
    PLAYER *humanReceiver;
    PLAYER *receiver;
    PLAYER *currentPlayer;
    PLAYER *shooter;
    PLAYER *prevShooter;
    PLAYER *thrower;
    PLAYER *penaltyTaker;
    const int32_t *lookAtTarget;  // an integer position: the ball's, an actor's or a pitch point
    int32_t aimMode;
    int32_t focusOn;
    int32_t cursor[3];
    const void *focusTarget;
    PLAYER *setPieceTaker;
    PLAYER *switchTarget;
    int32_t wall[GAME_WALLWORDS];
    int32_t synchValue;
    int32_t setPieceHold;
    int32_t offsideLineZ;
};

// GameTime.flags.
constexpr uint32_t GAMETIME_BALLOUT = 0x1, GAMETIME_HELD = 0x2, GAMETIME_ADDEDSHOWN = 0x4,
                   GAMETIME_PERIODOVER = 0x8, GAMETIME_MATCHOVER = 0x10, GAMETIME_FROZEN = 0x20;

struct GAMETIME {
    uint32_t periodSecs;
    uint32_t matchSecs;
    uint32_t clockSecs;
    uint32_t addedSecs;
    uint32_t clockSixtieths;
    int32_t ticks;
    int32_t eventTicks;
    uint32_t eventAccum;
    int32_t frameTicks;
    uint32_t tickAccum;
    uint32_t stoppageSixtieths;
    uint32_t stoppageGrace;
    int32_t frameSixtieths;
    uint32_t sixtiethsAccum;
    int32_t throwInCountdown;
    int32_t freeKickCountdown;
    int32_t noCollisionUntil;
    int32_t periodType;
    int32_t periodIndex;
    uint32_t flags;
};

enum { PERIOD_FIRST = 0, PERIOD_SECOND = 1, PERIOD_EXTRA = 2, PERIOD_SHOOTOUT = 3 };
enum { GAMEHALF_ROWS = 7 };

struct GAMEHALF {
    int32_t minutes;
    int32_t type;
    int32_t secs;
    int32_t endFlag;
    int32_t kickOffTeam;
};

#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(GAME) == 40 * 4 + GAME_WALLWORDS * 4);
#endif
static_assert(sizeof(GAMETIME) == 20 * 4);
static_assert(sizeof(GAMEHALF) == 20);

extern GAME Game;
extern GAMETIME GameTime;
extern GAMEHALF GameHalf[GAMEHALF_ROWS];

// The share of the match played: the match's elapsed seconds over all
// periods against the length of two periods (0 without a period length).
inline float GAME_matchFraction() {
    return GameTime.periodSecs ? static_cast<float>(GameTime.matchSecs) / static_cast<float>(2 * GameTime.periodSecs)
                               : 0.0f;
}

// Module state beside the records.
extern int32_t m_currHalf;                   // the row of the next period
extern int32_t voronoi_cnt;                  // Voronoi builds since match start
extern int32_t bDistributedVoronoiBuilding;  // 0 or 1
extern void *GameMem;                        // the motion image handed to the actors
extern int32_t cached_GAME_SPEED;            // "GAME_SPEED" at system start

// Life cycle.  GAME_initSystem(motion image, formation image, memory class
// of the animation memory) starts the match system; a pitch size or update
// frequency that is not positive stops the program through the fatal path.
void GAME_initSystem(void *moai, void *formations, int32_t flags);
// Hands the ball keys of "aimain.ini" (read into the configuration) to the
// ball record: speed limits, drag, gravity and the weather rows.
void GAME_readBallTuning();
void GAME_purgeSystem();
void GAME_initMatch();
void GAME_initHalf();
void GAME_initkickoff();
void GAME_cancelMatch();
typedef void (*GAMECALLBACK)();
// Stores each callback that is not null.
void GAME_setCallBacks(GAMECALLBACK winner, GAMECALLBACK camera);

// One simulation tick: ticks is its length (16.16, nominally 1.0),
// sixtieths its length in 1/60 s (16.16).  Nothing while frozen.
void GAME_updateSim(int32_t ticks, int32_t sixtieths);
void GAME_updateFrame(int32_t ticks, int32_t sixtieths);
void GAME_updateEventTime(int32_t ticks);

// The only way to change Game.state; a team other than 0 or 1 counts as 0.
void GAME_set_state(int32_t state, int32_t team);

int32_t GAMETIME_getTimer();
int32_t GAMETIME_getFrameTime();
uint32_t GAMETIME_getFixedFrameTime();
// The match clock as shown: seconds up to the period's nominal end, and
// the seconds beyond it.
void GAMETIME_getDisplaySecs(int32_t *secs, int32_t *overSecs);
void GAMETIME_setHalf(int32_t index);
// Mode 2 turns the current period into a shoot-out; any other mode builds
// the whole table (drawing simrand once for the kick-off side).
void GAME_setHalfRules(int32_t mode);

// Simulation ticks per second: "GAME_SPEED" (read at system start)
// adjusted by the game-speed option.
int32_t GAME_getUpdateFrequency();
// The loaded formation file: the image handed to GAME_initSystem, else
// (before the match system starts, as in the front end) the platform
// record's; null when none is loaded.  Its size in bytes, 0 without one.
const void *GAME_getFormFileAddress();
int32_t GAME_getFormFileSize();
// Binds AI pad padIndex to side (0 or 1; any other side unbinds it).
// Indices of 8 or more are ignored.
void GAME_padSetup(int32_t padIndex, int32_t side);
void GAME_resetCPUManage(int32_t team);
void GAME_resetAIMode(int32_t mode);
void GAME_setScriptControl();
void GAME_clearScriptControl();
// The first player of the side with role 0, null when none.
PLAYER *GAME_goalie(int32_t team);

// Voronoi scheduling.
void GAME_buildVoronoiDiagrams();
void GAME_buildAllVoronoiDiagrams();
void GAME_distributedVoronoiBuilding(int32_t on);
PLAYER *GAME_buildHomeVoronoi();
PLAYER *GAME_buildAwayVoronoi();
void GAME_buildBothVoronoi(int32_t copyFrom, int32_t addFrom, PLAYER *const *keepers);
PLAYER *GAME_buildNoGoalieVoronoi(int32_t diagram, int32_t team, int32_t slot);

void GAME_calculateOffscreenIndicators();
int32_t shouldFreeSeek();
void checkFreeSeek();
