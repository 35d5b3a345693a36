// The match facts screen (types 98 "pmmatch" and 100 "pmpausg"): goals,
// shots, corners, fouls, bookings, offsides, pass completion, possession
// and tackles of both sides, the team logos, and on the pitch a marker
// for every event of the fact under the highlight, one picked out in turn
// with a caption.  At a period end it is left only by confirming, which
// starts the next period.
#pragma once
#include <cstdint>

#include "cmn/src/ai/stats/stats.h"

struct FESCREENREC;

enum {
    PMSTATS_GOALS = 40,
    PMSTATS_BOOKINGS = 200,
    PMSTATS_TACKLES = 200,
    PMSTATS_SHOTS = 120,
    PMSTATS_SKIPTICKS = 20,
    PMSTATS_CYCLETICKS = 61,
    PMSTATS_CAMERA = 17,  // the pitch overview
    PMSTATS_MARKER = 400, // pitch units on a side
    PMSTATS_FACTS = 10,
};

// The snapshots taken when the screen opens.
struct PMSTATSDATA {
    STATSGOAL goals[PMSTATS_GOALS];
    STATSBOOKING bookings[PMSTATS_BOOKINGS];
    STATSTACKLE fouls[PMSTATS_TACKLES];
    STATSTACKLE tackles[PMSTATS_TACKLES];
    STATSSHOT totalshots[PMSTATS_SHOTS];  // every shot but clearances
    STATSSHOT shots[PMSTATS_SHOTS];       // those on target
    int32_t goalCount, bookingCount, foulCount, tackleCount, totalshotCount, shotCount;
    int32_t corners[2], offsides[2], passing[2], possession[2];
};

int32_t PMSTATS_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
void PMSTATS_fillData();
void PMSTATS_initObjects(FESCREENREC *screen);
const PMSTATSDATA *PMSTATS_data();
// The fact under the highlight (0 goals .. 9 offsides) and the event
// picked out.
int32_t PMSTATS_currentStat();
int32_t PMSTATS_currentCycle();
// The caption last written to "INFO" (empty when none).
const uint16_t *PMSTATS_caption();
// The nominal match minute of a time in seconds at a half-length option
// (taken into 0 to 6).
int32_t PMSTATS_minute(uint32_t secs, int32_t halfLength);
// The logo file shown for a side: "t%04d.ssh" of its selected team, else
// "tdefault.ssh", null when neither is among the front-end resources.
const char *PMSTATS_logoFile(int32_t side);
// Possession shares in percent from the two sides' possession times,
// adding up to 100 (100/0 when nothing was recorded).
void PMSTATS_possessionShares(uint32_t home, uint32_t away, int32_t out[2]);
// Pass completion in percent, 0 with no attempts.
int32_t PMSTATS_passPercent(uint32_t completed, uint32_t attempted);
// Leaves by way of the pause menu (nothing calls it).
void pmstats_exit();
