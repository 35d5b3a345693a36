// The AI context manager: a sense of the match's drama for the commentary,
// the crowd and the presentation.  It rates the intensity of play (0 to
// 100, kept from one match to the next), flags breakaways, and keeps a list
// of points of interest about players (cards, injuries, goals, hat-tricks,
// clean-sheet runs) that outlives a single match, numbered by the games
// finished since the program started.
//
// The breakaway flag is read by the team AI inside simulation ticks, so it
// is computed by the tick (CONTEXTMGR_updateBreakawayStatus from the
// frame); the per-display-frame update only rates the intensity.
#pragma once
#include <cstdint>

// POI.kind.
enum : uint16_t {
    POI_DECIDINGGOAL = 0,
    POI_INJURY = 2,
    POI_YELLOW = 3,
    POI_RED = 4,
    POI_HATTRICK = 5,
    POI_MILESTONE = 6,
    POI_OWNGOALGIVEN = 7,
    POI_CLEANSHEETS = 8,
};

struct POI {
    uint32_t playerId;  // the 16-bit database player id, zero-extended
    uint16_t kind;
    uint16_t gameNumber;  // games finished when the point was recorded
    int32_t value;
    int32_t value2;
};
static_assert(sizeof(POI) == 16);

enum {
    CONTEXTMGR_LISTBYTES = 2048,
    CONTEXTMGR_WEIGHTS = 8,
    EVENT_BREAKAWAY = 126,
    EVENT_INJURY = 26,
    EVENT_CARDSHOWN = 130,
    EVENT_GOALSCORED = 147,
};

// Once at program start: creates the point list, subscribes the
// point-of-interest handler (events 130, 26 and 147) and sets the weights.
void CONTEXTMGR_init();
void CONTEXTMGR_registerEvents();
// Clears the point list.
void CONTEXTMGR_purge();
// Every display frame of a match: the intensity in states 7 and 9.
void CONTEXTMGR_update();
// Every simulation tick: the breakaway flag (and event 126, at most once
// every 30 seconds of timer ticks).
void CONTEXTMGR_updateBreakawayStatus();
// After each match: the goalkeepers' clean-sheet runs, then the game number.
void CONTEXTMGR_onGameEnd();
void CONTEXTMGR_updateGameEndStuff(int32_t abandoned);

int32_t CONTEXTMGR_poiEventHandler(int32_t id, void *payload);
// Appends a point; a full list drops its oldest point first.
void CONTEXTMGR_addPOI(const POI *poi);
uint16_t CONTEXTMGR_getCurrentGameNumber();
// Clear outList (a list of 16-byte elements), append the player's points
// (of one kind) in list order; the count appended.
int32_t CONTEXTMGR_getPlayerPointsOfInterest(uint32_t playerId, void *outList);
int32_t CONTEXTMGR_getFilteredPlayerPointsOfInterest(uint32_t playerId, void *outList, uint16_t kind);
// The player's first point of that kind, null when none.
POI *CONTEXTMGR_getFilteredPlayerPoiPtr(uint32_t playerId, uint16_t kind);

// The intensity (0 to 100) of the current situation.
int32_t CONTEXTMGR_computeMultiplier();
// level scaled by the intensity percentage.
int32_t CONTEXTMGR_adjustLevel(int32_t level);
// 30 at the goal line of negative z, rising to 100 at the other.
int32_t CONTEXTMGR_getHomeFanDistribution(const int32_t *pos);
int32_t CONTEXTMGR_isBreakawayHappening();
// The intensity as 16.16, kept from one match to the next.
int32_t CONTEXTMGR_getIntensityMultiplier();
