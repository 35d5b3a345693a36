// The context manager's life cycle, its point list, the point-of-interest
// events and the end-of-game clean-sheet runs.
#include "cmn/src/ai/contextmgr.h"

#include <cstring>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/contextmgrstate.h"
#include "cmn/src/ai/rules/rules.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/util/QuroList.h"
#include "core/calllog.h"

namespace {
// Keeps the points of interest about players in one fixed buffer that carries over between
// matches. CONTEXTMGR_poiEventHandler passes each card, injury or goal event to its own function,
// which reaches CONTEXTMGR_addPOI through record, where the point is stamped with the current game
// number. At the end of a match the keepers' clean-sheet runs are updated in place in the same
// list, and only then does the game number advance. START supplies the state before
// CONTEXTMGR_init runs.
constexpr CONTEXTMGRSTATE START = {{10, 10, 10, 20, 5, 20, 15, 15}, 0, 0, 0, -1};
}  // namespace

// The weights hold from program start, so that a frame rated before the
// start-up call divides by them safely.
CONTEXTMGRSTATE ContextMgr = START;

namespace {

alignas(4) uint8_t s_listBuffer[CONTEXTMGR_LISTBYTES];
void *s_hPlayerPoiList = nullptr;
uint16_t s_gameNumber = 0;

// Card kinds of event 130's word 14.
enum { CARD_YELLOW = 2, CARD_RED = 4 };
enum { CARDWORD = 14 };
// The roster record's injury byte.
enum { ROSTER_INJURY = 44 };

// Creates the list on first use, so a point added or a purge made before CONTEXTMGR_init still
// finds a list.
void *list() {
    if (!s_hPlayerPoiList) s_hPlayerPoiList = LIST_init(s_listBuffer, sizeof s_listBuffer, sizeof(POI));
    return s_hPlayerPoiList;
}

int32_t teamWord(const PLAYER *p) { return p && p->side ? p->side->dbTeamId : 0; }

void record(const PLAYER *p, uint16_t kind, int32_t value, int32_t value2) {
    if (!p) return;
    const POI poi{p->dbId, kind, s_gameNumber, value, value2};
    CONTEXTMGR_addPOI(&poi);
}

void onCard(const int32_t *payload) {
    const int32_t card = payload[CARDWORD];
    // The player comes from the global Fault record, not from the payload, so Fault must still
    // describe this foul when the event is handled. Card values other than the two tested record
    // nothing.
    const PLAYER *fouler = Fault.fouler;
    if (card == CARD_RED) record(fouler, POI_RED, teamWord(fouler), 0);
    else if (card == CARD_YELLOW) record(fouler, POI_YELLOW, teamWord(fouler), 0);
}

void onInjury(PLAYER *const *payload) {
    const PLAYER *p = payload[0];
    if (!p) return;
    // The injury value is a raw byte of the stats record, so it depends on that record's layout;
    // without stats the point is still recorded, with 0.
    const int32_t injury = p->stats ? reinterpret_cast<const uint8_t *>(p->stats)[ROSTER_INJURY] : 0;
    record(p, POI_INJURY, injury, 0);
}

void onGoal(PLAYER *const *payload) {
    const PLAYER *keeper = payload[0];
    const PLAYER *scorer = payload[1];
    if (!scorer) return;
    // The stored team is that of payload[0], not the scorer's, and 0 when that player or his side
    // is null.
    const int32_t value = teamWord(keeper);
    const STATSPLAYER *s = scorer->stats;
    // The milestone: the roster record's first counter (byte 14) less its
    // second (byte 18).
    const int32_t diff = s ? static_cast<int32_t>(s->goals) - static_cast<int32_t>(s->build) : 0;
    // One goal records at most one point, and the order of the tests decides which: a third goal
    // that is also a milestone is recorded as a hat-trick only. The test diff >= 2 keeps out 0 and
    // negative multiples of 5; a diff of 10 is recorded with value2 10.
    if (s && s->goals == 3) record(scorer, POI_HATTRICK, value, 0);
    else if (diff >= 2 && diff % 5 == 0) record(scorer, POI_MILESTONE, value, diff);
    else if (Game.ownGoalPlayer) record(scorer, POI_OWNGOALGIVEN, value, 0);
    else if (Referee.pendingKind == RULESPENDING_DECIDED) record(scorer, POI_DECIDINGGOAL, value, 0);
}

int32_t collect(uint32_t playerId, void *outList, bool filtered, uint16_t kind) {
    // The output list is emptied even when nothing matches. Only successful appends are counted,
    // so a full output list gives a count below the number of matching points.
    LIST_clear(outList);
    int32_t n = 0;
    for (auto *p = static_cast<const POI *>(LIST_front(list())); p; p = static_cast<const POI *>(LIST_next(list(), p)))
        if (p->playerId == playerId && (!filtered || p->kind == kind) && LIST_pushBack(outList, p)) ++n;
    return n;
}

}  // namespace

void CONTEXTMGR_init() {
    const CALLLOGSCOPE scope("CONTEXTMGR_init");
    s_hPlayerPoiList = LIST_init(s_listBuffer, sizeof s_listBuffer, sizeof(POI));
    CONTEXTMGR_registerEvents();
    // Only the weights are restored; the intensity, the breakaway fields and the game number keep
    // their values.
    std::memcpy(ContextMgr.weights, START.weights, sizeof START.weights);
}

void CONTEXTMGR_registerEvents() {
    EVENTMGR_registerEvent(EVENT_CARDSHOWN, 68, CONTEXTMGR_poiEventHandler);
    EVENTMGR_registerEvent(EVENT_INJURY, 32, CONTEXTMGR_poiEventHandler);
    EVENTMGR_registerEvent(EVENT_GOALSCORED, 32, CONTEXTMGR_poiEventHandler);
}

void CONTEXTMGR_purge() {
    const CALLLOGSCOPE scope("CONTEXTMGR_purge");
    // The game number is left alone, so numbering continues after a purge.
    LIST_clear(list());
}

int32_t CONTEXTMGR_poiEventHandler(int32_t id, void *payload) {
    // The payload's type follows from the event id: words for a card, player pointers for an
    // injury or a goal. A new event needs its own cast here as well as a registration.
    if (!payload) return 0;
    if (id == EVENT_CARDSHOWN) onCard(static_cast<const int32_t *>(payload));
    else if (id == EVENT_INJURY) onInjury(static_cast<PLAYER *const *>(payload));
    else if (id == EVENT_GOALSCORED) onGoal(static_cast<PLAYER *const *>(payload));
    return 0;
}

void CONTEXTMGR_addPOI(const POI *poi) {
    // A failed append is taken to mean a full list, so the front entry, the oldest, makes room for
    // a second try.
    if (LIST_pushBack(list(), poi)) return;
    LIST_popFront(list());
    LIST_pushBack(list(), poi);
}

uint16_t CONTEXTMGR_getCurrentGameNumber() { return s_gameNumber; }

int32_t CONTEXTMGR_getPlayerPointsOfInterest(uint32_t playerId, void *outList) {
    return collect(playerId, outList, false, 0);
}

int32_t CONTEXTMGR_getFilteredPlayerPointsOfInterest(uint32_t playerId, void *outList, uint16_t kind) {
    return collect(playerId, outList, true, kind);
}

// Returns the entry inside the list, not a copy, so writing through it changes the stored point.
// Do not hold it across an add, which may drop that entry.
POI *CONTEXTMGR_getFilteredPlayerPoiPtr(uint32_t playerId, uint16_t kind) {
    for (auto *p = static_cast<POI *>(LIST_front(list())); p; p = static_cast<POI *>(LIST_next(list(), p)))
        if (p->playerId == playerId && p->kind == kind) return p;
    return nullptr;
}

void CONTEXTMGR_onGameEnd() {
    const CALLLOGSCOPE scope("CONTEXTMGR_onGameEnd");
    const bool completed = (GameTime.flags & GAMETIME_MATCHOVER) != 0;
    // Must come before the increment, so that a new clean-sheet run carries the number of the
    // match just finished.
    CONTEXTMGR_updateGameEndStuff(completed ? 0 : 1);
    ++s_gameNumber;
}

void CONTEXTMGR_updateGameEndStuff(int32_t abandoned) {
    for (int32_t side = 0; side < 2; ++side) {
        const PLAYER *keeper = Team[side].goalie;
        if (!keeper) continue;
        POI *run = CONTEXTMGR_getFilteredPlayerPoiPtr(keeper->dbId, POI_CLEANSHEETS);
        // A run of 3 becomes 4 when the other side has no goals. A goal conceded or an abandoned
        // match removes the run, and the next clean sheet starts again at 1. Raising the value
        // leaves the entry's place and game number as they were, so a long run ages toward the
        // front and can be dropped when the list is full.
        if (!abandoned && AIstats.goals[1 - side] == 0) {
            if (run) ++run->value;
            else record(keeper, POI_CLEANSHEETS, 1, 0);
        } else if (run) {
            LIST_remove(list(), run);
        }
    }
}
