// The competition save block: one 37,608-byte little-endian image (global
// saveFile) that holds what rebuilds a running competition: the init data
// of the mode, the game mode, the season data, the extra-time records, the
// results of every recorded match in order, the players' season statistics
// and a package competition's script.  It lives for the whole front end and
// fills as matches are recorded.
#pragma once
#include <cstdint>

struct TMINITDATA;

enum {
    VZSAVE_ALLOCBYTES = 37632,  // the allocation; the image is the first VZSAVE_BYTES
    VZSAVE_BYTES = 37608,
    VZSAVE_STATSOFFSETAT = 12,  // u32 added to VZSAVE_STATSAT on load
    VZSAVE_INITAT = 2708,
    VZSAVE_INITBYTES = 60,
    VZSAVE_POSTINITAT = 2768,
    VZSAVE_SEASONAT = 2770,
    VZSAVE_SEASONBYTES = 620,
    VZSAVE_WINEVENTAT = 3390,  // extra-time count and records with their padding
    VZSAVE_WINEVENTBYTES = 482,
    VZSAVE_OTCOUNTAT = 3390,
    VZSAVE_OTAT = 3392,
    VZSAVE_OTBYTES = 6,
    VZSAVE_MAXOTRESULTS = 80,
    VZSAVE_RESULTCOUNTAT = 3874,
    VZSAVE_RESULTSAT = 3878,
    VZSAVE_MAXRESULTS = 1376,
    VZSAVE_STATSAT = 6630,
    VZSAVE_STATSBYTES = 26880,
    VZSAVE_SCRIPTAT = 33510,
    VZSAVE_SCRIPTBYTES = 4098,  // a 4,096-byte package script and its two-byte end
};
static_assert(VZSAVE_POSTINITAT == VZSAVE_INITAT + VZSAVE_INITBYTES);
static_assert(VZSAVE_SEASONAT + VZSAVE_SEASONBYTES == VZSAVE_OTCOUNTAT);
static_assert(VZSAVE_OTAT + VZSAVE_OTBYTES * VZSAVE_MAXOTRESULTS + 2 == VZSAVE_RESULTCOUNTAT);
static_assert(VZSAVE_WINEVENTAT + VZSAVE_WINEVENTBYTES == VZSAVE_RESULTCOUNTAT - 2);
static_assert(VZSAVE_RESULTSAT + 2 * VZSAVE_MAXRESULTS == VZSAVE_STATSAT);
static_assert(VZSAVE_STATSAT + VZSAVE_STATSBYTES == VZSAVE_SCRIPTAT);
static_assert(VZSAVE_SCRIPTAT + VZSAVE_SCRIPTBYTES == VZSAVE_BYTES);
static_assert(VZSAVE_BYTES <= VZSAVE_ALLOCBYTES);

// Allocates the block ("saveFile", from the top of the default class) and
// clears it; a block already there is kept and its counts cleared.
void VZSAVE_alloc();
void VZSAVE_purge();
// The block, null before VZSAVE_alloc.
uint8_t *VZSAVE_getSaveFile();
// Kept for the callers of the console build; the block stays in memory.
void VZSAVE_swapOut();
void VZSAVE_swapIn();

// Plain copies between the block and the caller's record: the init data
// (60 bytes), the post-init data (the game mode), the season data (620
// bytes) and the extra-time area (482 bytes from its count).  Without a
// block a store does nothing and a get gives zeros.
void VZSAVE_storeInitData(const TMINITDATA *data);
void VZSAVE_getInitData(TMINITDATA *out);
void VZSAVE_storePostInitData(const uint8_t *data);
void VZSAVE_getPostInitData(uint8_t *out);
void VZSAVE_storeSeasonData(const uint8_t *data);
void VZSAVE_getSeasonData(uint8_t *out);
void VZSAVE_storeWinEventData(const uint8_t *data);
void VZSAVE_getWinEventData(uint8_t *out);

// Appends a result (1), or refuses it with an alert when the block holds
// VZSAVE_MAXRESULTS already or there is no block (0).
int32_t VZSAVE_addResults(uint8_t homeGoals, uint8_t awayGoals);
// Appends an extra-time record (decidedBy 1 extra time, 2 penalties); 1, or
// 0 with an alert past VZSAVE_MAXOTRESULTS records.
int32_t VZSAVE_addOTResults(uint8_t decidedBy, uint16_t matchNumber, uint8_t homePens, uint8_t awayPens);
// Clears both counts.
void VZSAVE_resetResultNum();
int32_t VZSAVE_getNumResults();
int32_t VZSAVE_getNumOTResults();

// The restore cursors: the next result from the first, the extra-time
// records from the last.
void VZSAVE_prepareRestore();
// The stored results not yet taken.
int32_t VZSAVE_resultsLeft();
// Writes the result at the cursor to out[0], out[1] and steps on: 1 while
// more follow, 0 for the last; past the end it writes 0, 0 and gives 0.
int32_t VZSAVE_getResults(uint8_t *out);
// The extra-time record before the cursor, stepping back: the cursor after
// the step, negative (and nothing written) when no record is left.
int32_t VZSAVE_getOTResults(uint8_t *decidedBy, uint16_t *matchNumber, uint8_t *homePens, uint8_t *awayPens);

// Stores a package script up to and including its two-0xFF end, at most
// 4,096 bytes of it; a script without that end within them gets it
// appended.  The rest of the area is cleared.
void VZSAVE_saveCustomScript(const uint8_t *bytes, uint32_t size);
// The stored package script area (VZSAVE_SCRIPTBYTES), null without a block.
const uint8_t *VZSAVE_getCustomScript();
