// Replay highlights: packed stretches of the ring kept for the match.
#include <cstring>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/rep/repstate.h"
#include "cmn/src/util/QuroList.h"
#include "core/calllog.h"
#include "core/mem.h"
#include "core/refpack.h"

// Keeps packed copies of ring stretches, each with its newest frame as anchor, in a list in the
// order they were saved. REPLAY_saveHighlight joins the ring, packs its last deltas and drops
// lesser highlights when room is short; REPLAY_loadHighlight unpacks the current one over the
// ring, replacing what was recorded there. m_replay.current is the cursor that
// REPLAY_resetHighlightsIndex sets, REPLAY_goToNextHighlight moves and the getters and the load
// read. An element owns its two packed blocks until release frees them.
struct REPLAY_HIGHLIGHT {
    uint8_t rating;
    uint8_t type;
    uint8_t player;  // index in team, 0xFF none
    uint8_t team;
    // The dbId at saving time, compared again later because the slot may hold another player by
    // then.
    uint32_t playerId;
    uint32_t secondId;  // 0 none
    uint8_t secondPlayer;
    uint8_t secondTeam;
    uint16_t time;
    uint8_t goals[2];
    uint8_t cameraMirror;
    uint8_t unused[5];
    uint8_t *header;
    // Null when the stretch had no delta frames; REPLAY_loadHighlight refuses such a highlight.
    uint8_t *deltas;
};
static_assert(sizeof(REPLAY_HIGHLIGHT) == 32);

namespace {

enum { HEADER_TAG = 24, NOPLAYER = 0xFF, MEMORY_MARGIN = 400000 };

REPLAY_HIGHLIGHT *node(void *element) { return static_cast<REPLAY_HIGHLIGHT *>(element); }
REPLAY_HIGHLIGHT *first() { return m_replay.highlights ? node(LIST_front(m_replay.highlights)) : nullptr; }
REPLAY_HIGHLIGHT *next(const REPLAY_HIGHLIGHT *h) { return node(LIST_next(m_replay.highlights, h)); }

bool holds(uint8_t team, uint8_t index, uint32_t id) {
    if (team > 1 || index >= Team[team].playerCount || index >= TEAM_PLAYERS) return false;
    return MEM_Players[TEAM_PLAYERS * team + index].dbId == id;
}

// The players it names are still on the pitch where they were.
bool valid(const REPLAY_HIGHLIGHT *h) {
    if (!h) return false;
    if (h->player != NOPLAYER && !holds(h->team, h->player, h->playerId)) return false;
    return h->secondId == 0 || holds(h->secondTeam, h->secondPlayer, h->secondId);
}

void release(REPLAY_HIGHLIGHT *h) {
    MEM_free(h->header);
    MEM_free(h->deltas);
    // The cursor must not outlive the element. Once it is null, REPLAY_goToNextHighlight finds
    // nothing until the index is reset.
    if (m_replay.current == h) m_replay.current = nullptr;
    LIST_remove(m_replay.highlights, h);
}

// Drops the last invalid highlight, else the first of the lowest rated
// below rating; false when none may go.
bool freeWorst(int32_t rating) {
    REPLAY_HIGHLIGHT *candidate = nullptr;
    for (REPLAY_HIGHLIGHT *h = first(); h; h = next(h))
        if (!valid(h)) candidate = h;
    // With an invalid candidate the limit of 0 makes the second pass find nothing, since no rating
    // is below 0. Otherwise, with ratings 5, 3, 3 and a new rating of 4, the first 3 goes; a new
    // rating of 3 displaces none of them.
    int32_t limit = candidate ? 0 : rating;
    for (REPLAY_HIGHLIGHT *h = first(); h; h = next(h))
        if (h->rating < limit) candidate = h, limit = h->rating;
    if (!candidate) return false;
    release(candidate);
    return true;
}

void setPlayer(const PLAYER *p, uint8_t &index, uint8_t &team, uint32_t &id) {
    // Without a player the index is 0xFF and the id 0. The first player is tested by index, the
    // second by id, so both marks are needed.
    index = p ? static_cast<uint8_t>(p->slot) : uint8_t{NOPLAYER};
    team = p ? static_cast<uint8_t>(p->team) : 0;
    id = p ? p->dbId : 0;
}

uint16_t matchTime() {
    uint32_t t = GameTime.matchSecs;
    // Takes the overrun off the match time: matchSecs 2800 with clockSecs 2800 and periodSecs 2700
    // gives 2700.
    if (GameTime.clockSecs > GameTime.periodSecs) t = GameTime.matchSecs - GameTime.clockSecs + GameTime.periodSecs;
    return static_cast<uint16_t>(t);
}

uint8_t *pack(const void *source, int32_t length, const char *tag) {
    // The call without a destination only measures, so the block gets exactly the packed size;
    // loading passes MEM_size of the block as the input length. The result is null when packing or
    // allocation fails.
    const int32_t size = refpack(source, length, nullptr, 0);
    auto *block = size > 0 ? static_cast<uint8_t *>(MEM_alloc(tag, size, 0)) : nullptr;
    if (block) refpack(source, length, block, 1);
    return block;
}

}  // namespace

int32_t REPLAY_initHighlights(int32_t flags) {
    const int32_t bytes = LIST_getMemoryRequired(REPLAY_HIGHLIGHTS, sizeof(REPLAY_HIGHLIGHT));
    void *buffer = MEM_alloc("REP:HighlightsIndex", bytes, static_cast<uint32_t>(flags));
    if (!buffer) return 0;
    m_replay.highlights = LIST_init(buffer, static_cast<uint32_t>(bytes), sizeof(REPLAY_HIGHLIGHT));
    return 1;
}

void REPLAY_freeHighlights() {
    CALLLOG_add("REPLAY_freeHighlights");
    while (REPLAY_HIGHLIGHT *h = first()) release(h);
    m_replay.current = nullptr;
}

void REPLAY_purgeHighlights() {
    // The highlights must go first: freeing them walks the list that lives in this buffer.
    REPLAY_freeHighlights();
    MEM_free(m_replay.highlights);
    m_replay.highlights = nullptr;
}

int32_t REPLAY_highlightCount() { return m_replay.highlights ? LIST_getNodeCount(m_replay.highlights) : 0; }

int32_t REPLAY_saveHighlight(int32_t frames, int32_t rating, int32_t type) {
    // Joining the ring first makes the wanted deltas one straight piece that ends at the write
    // cursor.
    if (!m_replay.highlights || m_replay.deltaCount < 0 || !REPLAY_defragment()) return 0;
    // With 300 deltas and 120 frames asked for, 180 are skipped. They differ in length, so the
    // start is found by walking them one by one. Asking for more than there are keeps them all.
    int32_t skip = m_replay.deltaCount - frames;
    if (skip < 0) skip = 0;
    int32_t start = m_replay.readCursor;
    for (int32_t i = 0; i < skip; ++i) {
        const int32_t length = REPLAY_deltaLength(m_replay.ringStart + start, m_replay.writeCursor - start);
        if (!length) return 0;
        start += length;
    }
    uint8_t header[REPLAY_HIGHLIGHTHEADERBYTES];
    // Three words, then the newest frame at byte 12: the tag, the unpacked delta bytes and the
    // delta count. Loading starts from that frame and works backward through the deltas.
    const uint32_t words[3] = {HEADER_TAG, static_cast<uint32_t>(m_replay.writeCursor - start),
                               static_cast<uint32_t>(m_replay.deltaCount - skip)};
    std::memcpy(header, words, sizeof words);
    std::memcpy(header + 12, m_replay.frameB, REPLAY_FRAMEBYTES);

    const int32_t length = m_replay.writeCursor - start;
    const int32_t packed = length ? refpack(m_replay.ringStart + start, length, nullptr, 0) : 0;
    // Each round drops one highlight, until the packed deltas fit with the margin to spare and the
    // list has a free place. Those already dropped stay dropped if the save then gives up.
    while (packed + MEMORY_MARGIN >= MEM_largestunused(0) || REPLAY_highlightCount() >= REPLAY_HIGHLIGHTS)
        if (!freeWorst(rating)) return 0;

    REPLAY_HIGHLIGHT h{};
    h.deltas = length ? pack(m_replay.ringStart + start, length, "REP:Highlight") : nullptr;
    h.header = pack(header, sizeof header, "REP:Header");
    // A highlight is stored with all its blocks or not at all.
    if (!h.header || (length && !h.deltas)) {
        MEM_free(h.header);
        MEM_free(h.deltas);
        return 0;
    }
    h.rating = static_cast<uint8_t>(rating);
    h.type = static_cast<uint8_t>(type);
    // Type 0 names the scorer, type 1 the fouler with the fouled player as second, types 2 and 3
    // the last possessor; higher types name nobody.
    const PLAYER *p = type == 0 ? Game.scorer : type == 1 ? Fault.fouler : type <= 3 ? Ball.lastPossessor : nullptr;
    setPlayer(p, h.player, h.team, h.playerId);
    setPlayer(type == 1 ? Fault.fouled : nullptr, h.secondPlayer, h.secondTeam, h.secondId);
    h.time = matchTime();
    h.goals[0] = static_cast<uint8_t>(AIstats.goals[0]);
    h.goals[1] = static_cast<uint8_t>(AIstats.goals[1]);
    h.cameraMirror = Ball.pos[2] >= 0;
    LIST_pushBack(m_replay.highlights, &h);
    return 1;
}

int32_t REPLAY_goToNextHighlight() {
    REPLAY_HIGHLIGHT *h = m_replay.current ? next(m_replay.current) : nullptr;
    while (h && !valid(h)) h = next(h);
    m_replay.current = h;
    return h != nullptr;
}

int32_t REPLAY_resetHighlightsIndex() {
    m_replay.current = first();
    // The first highlight may name a player who has since left his slot, so the search moves on to
    // a valid one.
    if (m_replay.current && !valid(m_replay.current)) return REPLAY_goToNextHighlight();
    return m_replay.current != nullptr;
}

int32_t REPLAY_loadHighlight() {
    const REPLAY_HIGHLIGHT *h = m_replay.current;
    if (!h || !h->header) return 0;
    uint8_t header[REPLAY_HIGHLIGHTHEADERBYTES];
    uint32_t words[3];
    if (REF_unpack(h->header, MEM_size(h->header), header, sizeof header) != int32_t{sizeof header}) {
        CALLLOG_add("REPLAY: damaged highlight header");
        return 0;
    }
    std::memcpy(words, header, sizeof words);
    const int32_t bytes = static_cast<int32_t>(words[1]), count = static_cast<int32_t>(words[2]);
    if (count < 1 || !h->deltas) return 0;
    // Checked before the ring is cleared, so a bad header costs nothing that was recorded. The
    // bytes must also end within the wrap limit, as REPLAY_loadBuffer demands.
    if (words[0] != HEADER_TAG || bytes < 0 || bytes > m_replay.wrapLimit) {
        CALLLOG_add("REPLAY: damaged highlight header");
        return 0;
    }
    REPLAY_FRAME newest;
    std::memcpy(&newest, header + 12, sizeof newest);
    REPLAY_clear();
    // Unpacking straight to the ring start saves a second buffer; REPLAY_loadBuffer recognises the
    // pointer and does not wipe the bytes.
    if (REF_unpack(h->deltas, MEM_size(h->deltas), m_replay.ringStart, bytes) != bytes) {
        CALLLOG_add("REPLAY: damaged highlight");
        return 0;
    }
    return REPLAY_loadBuffer(&newest, m_replay.ringStart, bytes, count);
}

int32_t REPLAY_getHightlightTime() { return m_replay.current ? m_replay.current->time : -1; }
int32_t REPLAY_getHightlightPlayer() {
    return m_replay.current && m_replay.current->player != NOPLAYER ? m_replay.current->player : -1;
}
int32_t REPLAY_getHightlightTeam() {
    // Tested by player, because a highlight without one stores team 0, which would pass for a real
    // side.
    return m_replay.current && m_replay.current->player != NOPLAYER ? m_replay.current->team : -1;
}
int32_t REPLAY_getHighlightType() { return m_replay.current ? m_replay.current->type : -1; }
int32_t REPLAY_getHightlightScore(int32_t team) {
    return m_replay.current && (team == 0 || team == 1) ? m_replay.current->goals[team] : 0;
}
int32_t REPLAY_getHighlightRating() { return m_replay.current ? m_replay.current->rating : -1; }
int32_t REPLAY_getHighlightCameraMirror() { return m_replay.current ? m_replay.current->cameraMirror : 0; }
