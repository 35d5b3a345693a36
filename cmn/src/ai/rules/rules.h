// The rules of play: the referee logic that turns the events of the ball,
// the tackles and the players into decisions (throw-in, corner, goal kick,
// goal and scorer, offside, foul, card, advantage), records them in Game,
// Fault and Referee, stops play and starts the rules task that stages the
// stoppage; the per-tick control; the match clock.
//
// Event handlers run inside the sender's EVENTMGR_sendEvent, so a decision
// may start further decisions before it returns.
#pragma once
#include <cstdint>

struct ACTOR;
struct PLAYER;

typedef void (*RULESTASKFN)();

// Referee.pendingKind: what the end of a stoppage's presentation (event 61)
// leads to.
enum {
    RULESPENDING_RESTART = 0,
    RULESPENDING_RESTARTNEXT = 1,
    RULESPENDING_SUBS = 7,
    RULESPENDING_ENDPERIOD = 8,
    RULESPENDING_DECIDED = 9,
    RULESPENDING_NEXTPRACTICE = 12,
    RULESPENDING_ENDPRACTICE = 13,
};

// Referee.mode.
enum { REFMODE_NORMAL = 0, REFMODE_PRACTICE = 1, REFMODE_SHOOTOUT = 2 };

// Fault.code of an offside.
enum { FAULTCODE_OFFSIDE = 7 };

// The rules state (also the owner of the referee's body).
struct REFEREE {
    int32_t mode;
    RULESTASKFN taskHandler;  // the running rules task, null when none
    int32_t taskId;
    int32_t taskStep;
    int32_t pendingKind;
    int32_t ejectPending;
    int32_t inCallFoul;  // 1 while a foul is being called: rule events are ignored
    int32_t goalTeam;
    int32_t decided;
    int32_t nextKickOffTeam;
    int32_t advantagePending;
    uint32_t addedSixtieths;
    int32_t foulEvent;
    uint32_t taskTimer;  // ticks since the running task started or last reset it
    ACTOR *actor;
};

// The tackle and foul record: the payload of events 74 and 75 and of the
// tackle events 135, 137, 138, 139, 141 and 145 (TACKLEEVENT).
struct FOULREPORT {
    PLAYER *fouler;  // 0: the tackler
    PLAYER *fouled;  // 1: the player tackled, jostled or charged
    PLAYER *receiver;  // 2: where a won slide knocked the ball
    int32_t word3;
    int32_t word4;
    int32_t victimAngle;  // 5, 6, 8, 10, 11: filled for event 74 by RULES_setEventInfo
    int32_t tacklerAngle;
    int32_t victimWord;  // 7: event 139 of a slide: the tacklee's injury state
    int32_t foulFlag;    // 8: the tackle style; the tackle kind in event 74
    int32_t result;      // 9: event 139: the contact result
    int32_t cardGate;
    int32_t foulGate;
    int32_t word12;
    int32_t outcome;   // 13: event 141: the outcome
    int32_t spare[3];  // 14-16: always 0
};

// The payload of events 15 and 66 to 72.
struct RULEEVENT {
    PLAYER *player;  // events 71 and 72
    int32_t unused1;
    int32_t kind;  // restart kind: 1 throw-in, 2 corner, 3 goal kick, 6 goal
    int32_t unused3;
    int32_t side;      // the side that restarts
    int32_t goalTeam;  // event 70
    int32_t value;     // event 71
};

enum { RULES_OFFSIDEENTRIES = 10 };
struct OFFSIDEENTRY {
    int32_t pos[3];
    PLAYER *player;  // null for a free entry
};

#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(REFEREE) == 15 * 4);
static_assert(sizeof(FOULREPORT) == 68);
static_assert(sizeof(RULEEVENT) == 28);
static_assert(sizeof(OFFSIDEENTRY) == 16);
#endif

extern REFEREE Referee;
extern OFFSIDEENTRY g_offsideplayers[RULES_OFFSIDEENTRIES];
extern float g_strictCardAngle, g_easyCardAngle, g_strictFoulAngle, g_easyFoulAngle;

// Event handlers and their subscription.
int32_t RULES_evaluateRule(int32_t id, void *payload);
int32_t RULES_processEvent(int32_t id, void *payload);
void RULES_registerEvents();

// Period start (from the referee's period start) and the per-tick control.
void RULES_init();
void RULES_control();
void RULES_resetFaults();
int32_t RULES_inFoulState();
// 1 when offside is not called: by "OFFSIDES_OFF" when it exists, else by
// the offside option.
int32_t RULES_offsidesOff();
int32_t RULES_possibleFoul(int32_t side);
// 1 while the advantage is being watched after a foul (scripted
// "RULES_advantage" overrides).
int32_t RULES_isPlayingAdvantage();

// Fouls (rulesfoul.cpp).
int32_t RULES_getAngleDifference(int32_t a, int32_t b);
int32_t RULES_useAngleAtContact(const FOULREPORT *report);
int32_t RULES_determineFoulCode(const PLAYER *fouler);
// info: the tackle code's contact record (at least 11 words).
void RULES_setEventInfo(PLAYER *fouled, PLAYER *fouler, const int32_t *info, int32_t foulFlag, FOULREPORT *report);
void RULES_processFoul(const FOULREPORT *report);
void RULES_callFoul(const FOULREPORT *report);
// A goal given while a foul is watched for advantage: the watch ends and
// the fouler's card is booked at this stoppage, a red one sending him off
// before play restarts (rulestaskfoul.cpp).
void RULES_bookFoulPlayedOn();

// Offside (rulesoffside.cpp).
void RULES_clearOffsideEval();
void RULES_setOffside(PLAYER *kicker, int32_t value);
void RULES_callOffSide(PLAYER *player);
void RULES_markOffSide(int32_t code, PLAYER *player, const OFFSIDEENTRY *entry);

// Ball out of play and goals (rulesout.cpp).
void RULES_processBallOut();
void RULES_processGoal(int32_t side);
void RULES_processMiss();
void RULES_processCornerKick();
void RULES_processThrowIn();

// Restart positions and goalkeepers letting go (rulesrestart.cpp).
void RULES_findBallRestartPosition(int32_t kind);
// The restart position of the kind into out; a free kick keeps
// freeKickMargin units from the lines (-1: the configured buffers).
void RULES_restartPosition(int32_t kind, int32_t freeKickMargin, int32_t *out);
void RULES_dropTheBall(PLAYER *keeper);
void RULES_clearHoldBall();

// The rules tasks (rulestask.cpp).
enum {
    RULESTASK_NONE = 0,
    RULESTASK_STOPPLAY = 1,
    RULESTASK_RESTART = 2,
    RULESTASK_FOUL = 3,
    RULESTASK_EJECT = 4,
    RULESTASK_OFFSIDE = 5,
    RULESTASK_GOAL = 6,
    RULESTASK_ENDHALF = 7,
    RULESTASK_PRACTICETARGET = 8,
    RULESTASK_ENDPRACTICE = 9,
    RULESTASK_NEXTPRACTICE = 10,
    RULESTASK_SHOOTOUTWAIT = 11,
    RULESTASK_DELAY = 12,
    RULESTASK_KEEPEROUT = 13,
    RULESTASK_SUBS = 14,
    RULESTASK_DELAYOOP = 15,
    RULESTASK_EXITHALF = 16,
    RULESTASK_ADVANTAGE = 17,
    RULESTASK_COUNT = 18,
};
extern const RULESTASKFN RulesTasks[RULESTASK_COUNT];
// Starts the task (ids outside the table start none) and runs its first
// step at once.
void RULES_doTask(int32_t id);

// The match clock and the last-chance rules (rulesclock.cpp).
//
// RULES_updateclock advances the clock by sixtieths (the practice clock by
// the frame's own); out of play the stoppage counts toward added time once
// its first 10 seconds are past, at most a quarter of the period.  From the
// period's time plus its added time on, event 63 (time up) goes out every
// call until the period ends.  RULES_giveLastChance: 1 while play may go
// on although time is up.
void RULES_updateclock(int32_t sixtieths);
int32_t RULES_giveLastChance();
// The options' derived play mode.
int32_t RULES_playMode();

// The end of periods and the result (rulesclockend.cpp).  Game.endingKind:
enum { RULESENDING_DECIDED = 0, RULESENDING_NEXT = 1, RULESENDING_OVER = 2 };
// Stores the ending (stateTeam = winner); an ending state other than 14
// marks the match over.
void RULES_setEnding(int32_t kind, int32_t state, int32_t winner);
void RULES_setEndSituation();
void RULES_processEndHalf();
// The match goals for the result (tie mode 4 adds the earlier meeting).
void RULES_evaluateGoals(int32_t *goals0, int32_t *goals1);
// 0 or 1 the side with more goals, 2 when level.
int32_t RULES_evaluateGameWinner(int32_t g0, int32_t g1);
// The side that the goal targets make champion, 2 when none.
int32_t RULES_evaluateChampion(int32_t g0, int32_t g1);
int32_t RULES_getChampWinner();
// The deciding game (shoot-out or golden goal) was won by winner.
void RULES_endGameWinner(int32_t winner);
// Applies the ending after the whistle (the end-of-period task).
void RULES_endHalf();
// Ends the match at once without a winner and freezes the simulation.
void RULES_cancelMatch();

// The penalty shoot-out (rulesshootout.cpp), run in mode 2 with its record
// in AIstats.shootOut.  Side 1 kicks first; five kicks a side, then one
// each in sudden death; decided as soon as one side cannot catch up.
//
// The kick order per side: the designated takers still on the pitch, then
// every other player once, the goalkeeper last; RULES_shooterCount the
// players listed.
extern int32_t RULES_shooterList[2][11];
extern int32_t RULES_shooterCount[2];
void RULES_initShooterList(int32_t side);
// The side's kicker (an index in the side) for a kick number; -1 when the
// side has nobody to kick.
int32_t RULES_nextShooter(int32_t side, int32_t kick);
void RULES_processShootOut();
// Books the kick of the side to kick: the winner (0 or 1) when it decides
// the shoot-out, else 2; once decided, the match's ending winner.
int32_t RULES_updateShootOut(int32_t scored);
void RULES_processShootOutGoal(int32_t side);
void RULES_processShootOutMiss(int32_t id);
