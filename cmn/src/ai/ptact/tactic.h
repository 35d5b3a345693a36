// The computer ball carrier's tactics: the tuning rows loaded per side and
// player from "data\cmn\be\aicpu.big", the option list and its search in
// phases, the choice of the best option and its execution as a kick request
// or a dribble direction.
//
// Every decision runs on the simulation thread; the tables and caches below
// are module statics shared by both sides and refreshed by each decision
// before they are read.
#pragma once
#include <cstdint>

#include "cmn/src/mathematics/planar.h"

struct PLAYER;

// Mental states (a side's attack bias), also the INI section names.
enum { TACTIC_STATES = 5, TACTIC_NORMAL = 2 };
extern const char *const TACTIC_stateNames[TACTIC_STATES];

// Attack-style percentages of one team or player for one state.
struct TACTICASP {
    int32_t dribblePercent;        // 0
    int32_t passPercent;           // 1
    int32_t shotPercent;           // 2: 100 - dribble - pass
    int32_t sprintDribblePercent;  // 3
    int32_t normalDribblePercent;  // 4: 100 - sprint dribble
    int32_t safeDribblePercent;    // 5
    int32_t forwardDribblePercent; // 6: 100 - safe dribble
    int32_t shotDist;              // 7: divisor (+1) of the keeper-distance penalty
    int32_t shotAngle;             // 8: divisor (+1) of the open-angle bonus
    int32_t lobPassPercent;        // 9
    int32_t throughPassPercent;    // 10
    int32_t clearancePercent;      // 11
    int32_t groundPassPercent;     // 12: 100 - through - lob - clearance
    int32_t safeGroundPassPercent; // 13
    int32_t forwardGroundPassPercent;  // 14: 100 - safe ground pass
    int32_t ownerId;               // 15: database id of the team or player loaded for
};
static_assert(sizeof(TACTICASP) == 16 * 4);

// Option values: weights and distance limits of the scoring, one row per side.
enum {
    TOV_MAX_OPTION_VALUE = 0,
    TOV_SHOT_DIST = 1,
    TOV_SHOT_ANGLE = 2,
    TOV_SHOT_NUMDEF = 3,
    TOV_CLEARANCE = 4,
    TOV_CROSS = 5,
    TOV_DRIBBLE_FORWARD = 6,
    TOV_DRIBBLE_SAFE = 7,
    TOV_DRIBBLE = 8,
    TOV_DRIBBLE_BREAKAWAY = 9,
    TOV_DRIBBLE_MOMENTUM = 10,
    TOV_SPRINTDRIBBLE = 13,
    TOV_SPRINTDRIBBLE_NETDIST = 14,
    TOV_SPRINTDRIBBLE_SAFE = 15,
    TOV_45DEGREE_CROSS = 16,
    TOV_LONGPASS_KILLTIME = 17,
    TOV_LOB_PASS_FORWARD = 18,
    TOV_LOB_RECV_SAFE = 19,
    TOV_MIN_LOB_PASS_DIST = 20,
    TOV_MAX_LOB_PASS_DIST = 21,
    TOV_PASS_FORWARD = 22,
    TOV_PASS_SAFE = 23,
    TOV_RECV_SAFE = 24,
    TOV_MIN_PASS_DIST = 25,
    TOV_MAX_GROUND_PASS_DIST = 26,
    TOV_MAX_PASS_DIST = 27,
    TOV_THROUGH_PASS_FORWARD = 28,
    TOV_THROUGH_PASS_SAFE = 29,
    TOV_MIN_THROUGH_PASS_DIST = 30,
    TOV_MAX_THROUGH_PASS_DIST = 31,
    TOV_WALLPASS = 32,
    TOV_WORDS = 33,
};
struct TACTICTOV {
    int32_t v[TOV_WORDS];  // words 11 and 12 are always 0
};
static_assert(sizeof(TACTICTOV) == 33 * 4);
// The configuration key of each word, null for words 11 and 12.
extern const char *const TACTIC_tovKeys[TOV_WORDS];

extern TACTICASP gTeamASP[2][TACTIC_STATES];
extern TACTICASP gPlayerASP[11][2][TACTIC_STATES];
extern TACTICTOV gTeamTOV[2];
extern TACTICASP *gASP;  // the row in force for the carrier being decided
extern TACTICTOV *gTOV;
extern int32_t gCurrAttackDirection[2];

// Words of a player's run request, and the tasks the tactics start or read.
enum { TACTIC_TASK_ATTACKRUN = 2, TACTIC_TASK_GOALIECHARGE = 26 };

// Option types and dribble kinds.
enum {
    OPTION_SHOT = 0,
    OPTION_GROUNDPASS = 1,
    OPTION_THROUGHPASS = 2,
    OPTION_LOBPASS = 3,
    OPTION_DRIBBLE = 4,
    OPTION_CROSS = 5,
    OPTION_WALLPASS = 6,
    OPTION_CLEARANCE = 7,
};
enum { DRIBBLEKIND_NORMAL = 0, DRIBBLEKIND_SPRINT = 1, DRIBBLEKIND_DEKE = 2, DRIBBLEKIND_WING = 3 };
enum { LOBKIND_OTHER = 0, LOBKIND_45CROSS = 1, LOBKIND_KILLTIME = 2 };

// One option of the list.  For a lob word 1 holds the receiving player and
// word 2 the lob kind; for a dribble word 1 is the direction and word 2 the
// kind.  For a ground pass extra[2] is the lob flag; for a through pass
// extra[0] is 1, extra[1] the lofted flag and extra[2] the pass distance.
struct TACTICOPTION {
    int32_t type;
    union {
        int32_t target[3];
        struct {
            PLAYER *lobReceiver;
            int32_t lobKind;
            int32_t lobUnused;
        };
        struct {
            int32_t direction;
            int32_t dribbleKind;
            int32_t dribbleUnused;
        };
    };
    PLAYER *receiver;
    int32_t ticks;  // for a shot: 1 when no goalkeeper stands between ball and goal
    int32_t extra[3];
    int32_t value;
    PLAYER *player;    // the carrier (gBestOption only)
    int32_t oneTimer;  // 1 when found before the first touch (gBestOption only)
};
#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(TACTICOPTION) == 48);
#endif
enum { TACTIC_OPTIONS = 100 };

// The option list of the decision in progress.  A generator appends at most
// `room` records from `first` and returns how many it added; a full list
// ends the phase's generation.
extern TACTICOPTION gOptionList[TACTIC_OPTIONS];
// Records that may still be appended at first (0 outside the list).
int32_t TACTIC_optionRoom(const TACTICOPTION *first);

// Distance tables of the carrier's reference point, one entry per roster
// slot: to each team-mate's present and projected position, and (both) to
// each opponent's projected position.
extern DISTANGLE mateDist[11], futureMateDist[11], rivalDist[11], futureRivalDist[11];
extern DISTANGLE gMyDist2Net;
extern PLAYER *gGoalie;  // the opposing goalkeeper when ahead of the carrier
extern int32_t gNumDefender;
extern int32_t gIsBreakAway;
extern int32_t gUpdatedFrame;

// Decision state.
extern int32_t gTacticArea;  // search phase 0..3
extern TACTICOPTION gBestOption;  // its value is the one to beat in the round
extern int32_t gDoBadDribble;
extern int32_t gTuningPass;  // 1 ground pass, 2 through pass, 0 dribble, 3 other
extern int32_t gTrapAngle;
extern int32_t gRoundHasBest;  // 1 once an option of this round became best

// ---------------------------------------------------------------- parameters

void TACTIC_reset();
void TACTIC_init(int32_t side);
// The team whose tuning files the side uses: its own, or for the teams 6001
// and 6002 the one named in their database record.
int32_t TACTIC_tuningId(int32_t side);
// The rest of TACTIC_init after the load: the side's option values from the
// configuration table, its attack bias and attack direction.
void TACTIC_readOptionValues(int32_t side);
// Loads the archive and fills the side's team and player rows.
void TACTIC_loadCPUBIG(int32_t side, int32_t tuningId);
// The same from an archive image already in memory (size bytes).
void TACTIC_loadImage(const uint8_t *image, int32_t size, int32_t side, int32_t tuningId);
void TACTIC_setParameters(TACTICASP *row, int32_t id, int32_t state);
void TACTIC_initParameters(PLAYER *player, int32_t side);
int32_t TACTIC_weightASP(int32_t value, int32_t percent);
// The option switches: each searching function binds its own copy once per
// match (the key created at 0 when missing; TACTIC_reset starts a new
// binding generation) and reads it through TACTIC_switch.
struct TACTICSWITCH {
    const char *key;
    int32_t value;
    int32_t bound;  // the binding generation it was bound in, 0 for none
};
extern int32_t gTacticBindings;
int32_t TACTIC_switch(TACTICSWITCH *sw);

// ---------------------------------------------------------------- search

void TACTIC_initFindOption(PLAYER *player);
int32_t TACTIC_findOptions(PLAYER *player, TACTICOPTION *list);
int32_t TACTIC_findOptionsOneTimer(PLAYER *player, TACTICOPTION *list);
void TACTIC_updateOptionByAttribute(PLAYER *player, TACTICOPTION *option);
void TACTIC_callTeammateToRun(PLAYER *player, PLAYER *receiver, int32_t value);
void TACTIC_callTeammateToGetPass(PLAYER *player);
// Compares count options from list with the round's best (ratings scaling,
// run calls, strictly greater wins).
void TACTIC_chooseBest(PLAYER *player, TACTICOPTION *list, int32_t count, int32_t touches);
// Zones by the side's end: the own half, the attacking third, the own third.
int32_t TACTIC_inOwnHalf(const PLAYER *player);
int32_t TACTIC_inAttackingThird(const PLAYER *player);
int32_t TACTIC_inDefensiveThird(const PLAYER *player);
// The z of the goal line the side attacks.
int32_t TACTIC_attackedGoalZ(const PLAYER *player);
// The greater of the ball's height and its peak ahead.
int32_t TACTIC_ballHeight();

// ---------------------------------------------------------------- decision and execution

int32_t TACTIC_doBestKick(PLAYER *player, int32_t search, int32_t touches);
int32_t TACTIC_shouldDoBadDribble(int32_t side);
int32_t TACTIC_getTrapAngle(PLAYER *player, int32_t *angle);
void TACTIC_executeOption(PLAYER *player, TACTICOPTION *option, int32_t unused);
int32_t TACTIC_executeHeader(PLAYER *player, TACTICOPTION *option, int32_t unused);
void TACTIC_executeGroundPass(PLAYER *player, const TACTICOPTION *option);
void TACTIC_executeThroughPass(PLAYER *player, const TACTICOPTION *option);
void TACTIC_executeLobPass(PLAYER *player, PLAYER *receiver, int32_t kind);
void TACTIC_passBallUserLob(PLAYER *player, int32_t x, int32_t z);
void TACTIC_passBallUserCross(PLAYER *player, PLAYER *receiver);
PLAYER *TACTIC_tuningSmartPass(PLAYER *player, PLAYER *receiver, int32_t angle, int32_t *target, int32_t *ticks);
void TACTIC_executeSmartPass(PLAYER *player, const TACTICOPTION *passOption, int32_t shortPass, int32_t angle);
void TACTIC_executeClearance(PLAYER *player);
void TACTIC_calcClearanceTarget(PLAYER *player, int32_t *target);
int32_t TACTIC_calcClearanceError(PLAYER *player, int32_t d, int32_t r, int32_t unused);
int32_t TACTIC_dribble(PLAYER *player, int32_t angle);
int32_t TACTIC_calcShieldFacingAngle(PLAYER *player);
// The rating (0..6) of a player, 0 for none or without ratings.
enum { RATING_AWARENESS = 0, RATING_BALLCONTROL = 1, RATING_HEADING = 3, RATING_PASSING = 4, RATING_SHOOTING = 5 };
int32_t TACTIC_rating(const PLAYER *player, int32_t which);
// A difference of angles masked to 0..1023 and reduced to -511..512.
int32_t TACTIC_fold(int32_t angle);
// The carrier's reference point: his next touch point while dribbling, else
// his position.
void TACTIC_referencePoint(const PLAYER *player, int32_t *out);
