// The match's presentation state (normal play, pause menu, replay menu,
// automatic replay) and exit state, changed only through a queue of at most
// four pending requests, and the synched update that dispatches by state.
#pragma once
#include <cstdint>

enum {
    BESTATE_NORMAL = 0,
    BESTATE_PAUSEMENU = 1,
    BESTATE_REPLAYMENU = 2,
    BESTATE_AUTOREPLAY = 3,
};

enum {
    BEEXIT_RUNNING = 0,
    BEEXIT_NEXTHALF = 1,
    BEEXIT_OVER = 2,  // over without the user quitting
    BEEXIT_MATCHOVER = 3,
    BEEXIT_QUIT = 4,
    BEEXIT_RESTART = 6,
};

// Request types.
enum {
    BEEVENT_AUTOREPLAY = 1,
    BEEVENT_GOTOMENU = 2,
    BEEVENT_LEAVE = 3,
};

// Menus the state machine tells apart.
enum {
    BEMENU_ID_TIE = 11,
    BEMENU_ID_REPLAY = 12,
    BEMENU_ID_NOPAUSE = 13,
};

enum { BESTATE_MAXEVENTS = 4 };

struct BEEVENT {
    int32_t type;
    int32_t first;
    int32_t second;
};

struct BESTATE {
    int32_t state;
    int32_t exit;
    int32_t count;
    BEEVENT events[BESTATE_MAXEVENTS];
};
static_assert(sizeof(BEEVENT) == 12);
static_assert(sizeof(BESTATE) == 60);

extern BESTATE be;
// Set at a match's first start; read by the input output hook.
extern int32_t bFirstTimeCheck;

void BE_postEvent(int32_t type);
void BE_gotoMenu(int32_t menu, int32_t parameter);
// The queued event, or null when four are already queued (the request is lost).
BEEVENT *be_postEvent(int32_t type, int32_t first, int32_t second);
// Takes the queued events of a type back out of the queue (the others keep
// their order); how many were taken.
int32_t be_withdrawEvents(int32_t type);
void BE_setExitState(int32_t exit);
// Drains the queue; 1 when the state changed.
int32_t be_updateState();
void be_startGame(int32_t restart);
// One synched update; remaining = updates still to run in this render frame.
// 0 when the state changed (the rest of the update is skipped).
int32_t be_updateSynched(int32_t remaining);

// 1 while no in-match menu may open: with "DISABLE_PAUSE_MENU" set, and in
// the demo's mode while no controller is connected (nobody could leave the
// menu, which would hold the match for ever).
int32_t BE_pauseMenuDisabled();
int32_t BE_inNormalGameplayState();
int32_t BE_inPauseState();
int32_t BE_inPauseMenuState();
int32_t BE_inReplayState();
int32_t BE_inAutoReplayState();
int32_t BE_isGameExited();
int32_t BE_didUserQuit();
int32_t BE_ballInPlay();
int32_t BE_goalScored();

// Precision brackets: nothing to switch on this platform.
inline void BE_LowPrecisionFloatingPointBegin() {}
inline void BE_LowPrecisionFloatingPointEnd() {}

// Hooks with nothing to do on this platform; BESLE_init records its call and
// argument in the shared call log.
void BESLE_init(float scale);
inline void BESLE_update() {}
inline void BESLE_purge() {}
