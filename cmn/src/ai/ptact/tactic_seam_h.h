// The computer ball carrier's option record, its parameter rows and the
// per-decision distance tables and caches the option generators read.
//
// SEAM: stands in until the tactics module provides it (the common tactics
// header): names and layouts as that module defines them.
#pragma once
#include <cstdint>

#include "cmn/src/mathematics/planar.h"

struct PLAYER;

// One option of a decision: 12 words.  For a lob, target[0] holds the
// receiving PLAYER and target[1] the lob kind; for a dribble target[0] is the
// direction and target[1] the dribble kind.
struct TACTICOPTION {
    int32_t type;  // TACTICOPTION_* below
    int32_t target[3];
    PLAYER *receiver;
    int32_t ticks;
    int32_t extra[3];
    int32_t value;
    PLAYER *player;
    int32_t oneTimer;
};
#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(TACTICOPTION) == 12 * 4);
#endif

enum {
    TACTICOPTION_SHOT = 0,
    TACTICOPTION_GROUNDPASS = 1,
    TACTICOPTION_THROUGHPASS = 2,
    TACTICOPTION_LOBPASS = 3,
    TACTICOPTION_DRIBBLE = 4,
    TACTICOPTION_CROSS = 5,
    TACTICOPTION_WALLPASS = 6,
    TACTICOPTION_CLEARANCE = 7,
};

// Attack-style percentages, 16 words.
enum {
    ASP_DRIBBLE = 0,
    ASP_PASS = 1,
    ASP_SHOT = 2,
    ASP_SPRINTDRIBBLE = 3,
    ASP_NORMALDRIBBLE = 4,
    ASP_SAFEDRIBBLE = 5,
    ASP_FORWARDDRIBBLE = 6,
    ASP_SHOTDIST = 7,
    ASP_SHOTANGLE = 8,
    ASP_LOBPASS = 9,
    ASP_THROUGHPASS = 10,
    ASP_CLEARANCE = 11,
    ASP_GROUNDPASS = 12,
    ASP_SAFEGROUNDPASS = 13,
    ASP_FORWARDGROUNDPASS = 14,
    ASP_OWNER = 15,
    ASP_WORDS = 16,
};

// Option values, 33 words.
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

// The rows in force for the carrier being decided.
extern int32_t *gASP;
extern int32_t *gTOV;

// The carrier's distance tables, one entry per roster slot: team-mates at
// their present positions, opponents at their projected ones.
extern DISTANGLE mateDist[11];
extern DISTANGLE rivalDist[11];

// Per-decision caches.
extern DISTANGLE gMyDist2Net;  // from the reference point to the attacked goal middle
extern PLAYER *gGoalie;        // the opposing goalkeeper ahead of the reference point
extern int32_t gNumDefender;   // defenders between the reference point and the goal
extern int32_t gIsBreakAway;
extern int32_t gUpdatedFrame;  // the tick the caches were computed, -1 none
extern int32_t gDoBadDribble;
extern int32_t gCurrAttackDirection[2];

// Fills the distance tables and caches for the carrier.  The stand-in
// records the call and leaves the tables as they are.
void TACTIC_initFindOption(PLAYER *player);
// max(value, 100) x percent / 100.
int32_t TACTIC_weightASP(int32_t value, int32_t percent);
