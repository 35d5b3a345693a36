// Match context manager: follows the match through its numbered events and
// keeps the recent ball touches of each team, who has the ball and for how
// long, ball actions, contacts, the defensive wall and every player's
// performance points, from which it picks the match's best players.
#pragma once
#include <cstdint>

struct PLAYER;

enum { CONMAN_TOUCHES = 20, CONMAN_TOUCHKINDS = 29, CONMAN_SLOTS = 16 };

struct CONMANTOUCH {
    int32_t kind;
    int32_t tick;  // match tick of the touch
    int32_t score;
    PLAYER *player;
    PLAYER *nearest;  // nearest opponent at the moment
    int32_t playerPos[3];
    int32_t ballPos[3];
    CONMANTOUCH *newer;  // null at the ends
    CONMANTOUCH *older;
};

struct CONMANQUEUE {
    int32_t count;
    int32_t oldest;
    int32_t newest;
    CONMANTOUCH touches[CONMAN_TOUCHES];
};

struct CONMANPERF {
    int32_t attack;
    int32_t defence;
    int32_t inWall;
};

struct CONMAN {
    int32_t ballAction;
    int32_t prevBallAction;
    PLAYER *lastKicker;
    int32_t lastKickKind;
    PLAYER *possessor;
    PLAYER *prevPossessor;
    PLAYER *changePlayer;  // player of the last possession change
    int32_t contactKind;   // 0 none; 1, 2 ball contacts; 3, 4 events 153, 154
    int32_t looseTime;
    int32_t possessionTime;
    PLAYER *possessionOwner;
    CONMANPERF perf[2][CONMAN_SLOTS];
    int32_t shot;
    int32_t wallActive;
    int32_t wallCount;
};

#if INTPTR_MAX == INT32_MAX
static_assert(sizeof(CONMANTOUCH) == 52);
static_assert(sizeof(CONMAN) == 440);
#endif

extern CONMAN ConMan;
extern CONMANQUEUE CONMAN_replay[2];

// Touches.
void CONMAN_clearTouchQueue();
int32_t CONMAN_getTouchScore(int32_t kind);
CONMANTOUCH *CONMAN_getLatestTouch(int32_t team);
CONMANTOUCH *CONMAN_getLastTouch(int32_t team, int32_t kind);
CONMANTOUCH *CONMAN_getFirstTouch(int32_t team, int32_t kind);
CONMANTOUCH *CONMAN_getEarliestTouch(int32_t team);
int32_t CONMAN_touchExists(int32_t team, int32_t kind);
int32_t CONMAN_touchOccurredAfterOther(int32_t team, int32_t kindA, int32_t kindB);
// 1 while fewer than about three times the touch's score in ticks have
// passed between it and the newest recorded replay frame.
int32_t CONMAN_aboveReplayThreshold(const CONMANTOUCH *touch);
void CONMAN_addTouch(PLAYER *player, int32_t kind);

// Performance.
void CONMAN_setPlayerPerformance(int32_t points, int32_t defence, const PLAYER *player);
void CONMAN_goalPerformancePoints(const PLAYER *goalkeeper, const PLAYER *scorer, int32_t distance);
void CONMAN_savePerformancePoints(int32_t kind, const PLAYER *goalkeeper, const PLAYER *shooter, int32_t detail);
void CONMAN_endgamePerformanceBonuses();
void CONMAN_getTopAttacker(int32_t *team, int32_t *slot);
void CONMAN_getTopDefender(int32_t *team, int32_t *slot);
void CONMAN_getManOfTheMatch(int32_t *team, int32_t *slot);

// Match questions.
int32_t CONMAN_determineGoalContext(int32_t team, int32_t goalsAdded);
int32_t CONMAN_determinePenaltyContext();
int32_t CONMAN_getGameWinningTeam();
int32_t CONMAN_isGametimeInLastQuarter();
int32_t CONMAN_isGameInOT();
int32_t CONMAN_saveFromACross(const PLAYER *crosser, const int32_t *crossPos, const PLAYER *goalkeeper);
int32_t CONMAN_isPlayerInWall(const PLAYER *player);

// State changes.
void CONMAN_initMatch();
void CONMAN_initHalf();
void CONMAN_updateMatch();
void CONMAN_updateBallAction(int32_t action);
void CONMAN_updateBallCollision(int32_t kind);
void CONMAN_updateBallPossession(PLAYER *player, int32_t gained);
void CONMAN_shot();
void CONMAN_setPlayerInWall(const PLAYER *player);
void CONMAN_wallIsFinished();

void CONMAN_registerEvents();
int32_t CONMAN_eventHandler(int32_t id, void *payload);
int32_t CONMAN_ballCollisionEventHandler(int32_t id, void *payload);
