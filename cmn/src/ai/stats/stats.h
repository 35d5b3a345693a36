// The match statistics: AIstats, the one record of everything a match
// counts (the score, the lists of goals, bookings, shots and tackles with
// their positions, per-side and per-player counters, possession by third,
// the shoot-out's running state and the last kicks).  The rules, the ball,
// the player tasks and the goalkeeper report what happens; commentary,
// pop-ups, pause menus and competitions read the record, which is cleared
// at every match start and never saved.
//
// A player's statistics index is his place in the side's front-end roster
// (0 to 15).  List positions are integer world positions turned to the
// first half's orientation (x and z negated in odd periods); list times are
// the low 16 bits of the match time passed by the caller.  A full list drops
// its oldest entry.  Operations name a player by side and index in team.
#pragma once
#include <cstdint>

struct PLAYER;
struct FAULT;

enum {
    STATS_PLAYERS = 16,
    STATS_GOALS = 40,
    STATS_BOOKINGS = 20,
    STATS_SHOTS = 120,
    STATS_TACKLES = 200,
    STATS_KICKS = 5,
    STATS_SHOOTOUTKICKS = 5,
};

// STATSGOAL.flags.
enum : uint8_t { STATSGOAL_TEAM = 0x1, STATSGOAL_OWNGOAL = 0x2, STATSGOAL_PENALTY = 0x4, STATSGOAL_SHOOTOUT = 0x8 };
// STATSBOOKING.flags.
enum : uint8_t { STATSBOOKING_TEAM = 0x1, STATSBOOKING_YELLOW = 0x2 };
// Kinds of shot-list and tackle-list entries (low 7 bits; bit 7 the side).
enum : uint8_t {
    STATSSHOT_ONTARGET = 0,
    STATSSHOT_OFFTARGET = 1,
    STATSSHOT_CLEARANCE = 2,
    STATSTACKLE_FOUL = 0,
    STATSTACKLE_FLAGGED = 1,
    STATSTACKLE_OTHER = 2,
    STATS_KINDTEAM = 0x80,
};
// STATSPLAYER.flags: injury kind in the low byte, its length in the next.
enum : uint32_t {
    STATSFLAG_YELLOW = 0x10000,
    STATSFLAG_YELLOW2 = 0x20000,  // counts as a yellow card too
    STATSFLAG_RED = 0x40000,
    STATSFLAG_SUBSTITUTE = 0x80000,
    STATSFLAG_PLAYED = 0x100000,
    STATSFLAG_SENTOFF = 0x200000,
};
// STATSSIDE.flags.
enum : uint16_t { STATSSIDE_FORFEIT = 0x1 };
// STATSKICK.kind bits read by the goal record.
enum : uint32_t { STATSKICK_BALLPLAY = 0x3, STATSKICK_SHOT = 0x4 };

struct STATSGOAL {
    uint8_t flags;
    uint8_t statsIndex;  // of the player recorded
    uint16_t time;
    uint8_t scoreHome, scoreAway;  // the score after this goal
    int32_t position[3];           // where it was struck from
};

struct STATSBOOKING {
    uint8_t flags;
    uint8_t statsIndex;
    uint16_t time;
    int32_t position[3];
};

struct STATSSHOT {
    uint8_t kind;
    int32_t position[3];
};

struct STATSTACKLE {
    uint8_t kind;
    uint8_t statsIndex;
    uint16_t time;
    int32_t position[3];
};

struct STATSPLAYER {
    uint32_t statsIndex;  // its own index, set at match start
    uint16_t shots, shotsOnTarget, offsides, foulsCommitted, foulsSuffered, goals;
    uint16_t ownGoals;
    uint8_t build;  // build class from the database record
    uint16_t passes, passesCompleted, clearances, tackles, touches;
    uint32_t possessionOwnThird, possessionMiddleThird, possessionAttackingThird;
    uint32_t flags;
};

struct STATSSIDE {
    uint32_t shots;
    uint32_t saves;
    uint32_t shotsOnTarget;
    uint32_t corners;
    uint32_t bookings;
    uint32_t fouls;
    uint32_t offsides;
    uint32_t possessionOwnThird, possessionMiddleThird, possessionAttackingThird;
    uint16_t passes, passesCompleted, clearances, tackles, touches;
    uint16_t flags;
    STATSPLAYER players[STATS_PLAYERS];
};

// Kept by the rules' shoot-out, read by commentary and presentation.
struct STATSSHOOTOUT {
    uint32_t results[2][STATS_SHOOTOUTKICKS];  // 0 none, 1 missed, 2 scored, 3 to be taken
    const char *kicker[2][STATS_SHOOTOUTKICKS];  // the name inside his database record
    uint32_t goals[2];
    uint32_t kicksLeft[2];  // of the first five, 5 at the start
    uint32_t current[2];    // the current kicker of each side
    uint32_t kickNumber;
    uint32_t firstSide;
    uint32_t flags;  // bit 0 the side to kick next, bit 5 decided
};

struct STATSKICK {
    const PLAYER *kicker;
    uint32_t kind;  // the kick type; bit 2 a shot
    int32_t position[3];  // the kicker's position when he kicked
};

struct AISTATS {
    int32_t goals[2];
    int32_t goalCount;
    int32_t bookingCount;
    int32_t shotCount;
    int32_t tackleCount;
    STATSGOAL goalList[STATS_GOALS];
    STATSBOOKING bookingList[STATS_BOOKINGS];
    STATSSHOT shotList[STATS_SHOTS];
    STATSTACKLE tackleList[STATS_TACKLES];
    STATSSIDE team[2];
    STATSSHOOTOUT shootOut;
    int32_t kickCount;
    STATSKICK kickList[STATS_KICKS];
};

static_assert(sizeof(STATSGOAL) == 20);
static_assert(sizeof(STATSBOOKING) == 16);
static_assert(sizeof(STATSSHOT) == 16);
static_assert(sizeof(STATSTACKLE) == 16);
static_assert(sizeof(STATSPLAYER) == 48);
static_assert(sizeof(STATSSIDE) == 52 + 16 * 48);
#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(STATSSHOOTOUT) == 116);
static_assert(sizeof(STATSKICK) == 20);
static_assert(sizeof(AISTATS) == 8124);
#endif

extern AISTATS AIstats;

void STATS_initMatch();
// The statistics index of the side's player with that index in team (the
// last such player wins); 0 when the side has none, like index 0.
int32_t STATS_getStatsID(int32_t team, int32_t playerIndex);
// Negates x and z in place during an odd period.
void STATS_getPositionRelativeToFirstHalf(int32_t *position);

void STATS_addKickRecord(const PLAYER *player, uint32_t kind);
void STATS_addBooking(int32_t team, int32_t playerIndex, int32_t yellow, int32_t time);
void STATS_addScoring(int32_t team, int32_t playerIndex, int32_t ownGoal, int32_t penalty, int32_t time,
                      int32_t direct);
void STATS_addFailedPass(int32_t team, int32_t playerIndex);
void STATS_addSuccessfulPass(int32_t team, int32_t playerIndex);
void STATS_addClearance(int32_t team, int32_t playerIndex);
void STATS_addTouch(int32_t team, int32_t playerIndex);
void STATS_addShot(int32_t team, int32_t playerIndex, int32_t onTarget);
void STATS_addShotPosition(int32_t team, int32_t playerIndex, const int32_t *position, int32_t onTarget);
void STATS_addTackle(int32_t team, int32_t playerIndex, int32_t time, int32_t flag);
void STATS_updatefoul(const FAULT *fault);
void STATS_updateOffsideCount();
void STATS_updatetime(int32_t ticks, int32_t team, int32_t playerIndex, int32_t ballZ);
void STATS_setcard(int32_t team, int32_t statsIndex, int32_t card);
int32_t STATS_isPlayerYellowCarded(const PLAYER *player);
void STATS_setsubbed(int32_t team, int32_t statsIndex);
int32_t STATS_forfeit(int32_t team);
void STATS_setForfeitStats(int32_t team);
