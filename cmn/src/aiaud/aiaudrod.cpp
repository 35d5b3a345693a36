// Pre-match and stoppage colour commentary (see the header).
#include "cmn/src/aiaud/aiaudrod.h"

#include "cmn/src/aiaud/aiaudname.h"

#include <cstring>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/contextmgr.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/aiaud/aiaudgen.h"
#include "cmn/src/aiaud/aiaudio.h"
#include "cmn/src/audio/audspc.h"
#include "cmn/src/chore/choreo.h"
#include "cmn/src/db/vzdbmanage.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/teaminfo.h"
#include "cmn/src/tm/tourn/tourn.h"
#include "cmn/src/tm/vztmai.h"
#include "cmn/src/util/QuroList.h"
#include "core/random.h"

namespace {

// Marks an empty slot. Playback skips it and has() rejects it, so a chooser can return it to mean
// that it has no line.
constexpr uint32_t NONE = AIAUDEVT_NONE;

// Both kinds return 1 when their slots hold playable lines and 0 otherwise. The first argument
// receives an id, the second is the slot array: main lines use slot 0, bridges 1 and 2, colours 3
// to 6.
typedef int32_t (*SEGMENT)(uint32_t *, uint32_t *);
typedef int32_t (*COLOUR)(uint32_t *, uint32_t *, int32_t);

// What has been said about one player. Only the first count entries of phrases are valid.
struct HISTORY {
    uint32_t playerId;
    uint32_t phrases[RODERA_HISTORYFACTS];
    uint32_t count;
};
// Filled from the front and never compacted. Lookups scan only the first s_historyCount records.
HISTORY s_history[RODERA_HISTORY];
int32_t s_historyCount = 0;
// How deep the generic and mixed segments have called each other.
uint32_t s_depth = 0;

// A phrase counts as usable only if the audio side reports at least one sample for it. Segments
// return this result, so a line without samples makes them fail and lets a flow try another.
bool has(uint32_t phrase) { return phrase != NONE && AUDSPC_retriveSampleCnt(static_cast<int32_t>(phrase)) > 0; }
// Both ends are inclusive: clear(p, 3, 7) wipes five slots.
void clear(uint32_t *phrases, int32_t from, int32_t to) {
    for (int32_t i = from; i <= to; ++i) phrases[i] = NONE;
}
uint32_t randomColourId() { return 16 + (random() & 1u); }
const GAMEOPTIONS *options() { return OPTIONS_getCurrActiveOptions(); }
int32_t roundType() { return options() ? options()->InternalRoundType : 0; }
// The mask keeps the index in range: side 2, meaning neither, reads the home entry.
const FETEAMINFO &info(int32_t side) { return FEteaminfo[side & 1]; }
// Without a team the id is all ones, which matches no row of TEAMLINES.
uint32_t teamId(int32_t side) { return info(side).team ? info(side).team->teamId : 0xFFFFFFFFu; }
bool rivalryFlag() { return (static_cast<uint32_t>(info(0).statusFlags) & FETEAMINFO_RIVALRY) != 0; }

// Fills slot 0 with first when DerivedMatchTime is 1 and with second otherwise, also when there
// are no options. The fallback is used only if that choice has no samples.
int32_t mainLine(uint32_t *phrases, uint32_t first, uint32_t second, uint32_t fallback) {
    const GAMEOPTIONS *o = options();
    uint32_t id = o && o->DerivedMatchTime == 1 ? first : second;
    if (!has(id)) id = fallback;
    phrases[0] = id;
    return has(id) ? 1 : 0;
}
// Fills slots 1 and 2. The second line may be NONE and the bridge still succeeds, but a real
// second line must have samples.
int32_t bridge(uint32_t *phrases, uint32_t a, uint32_t b) {
    phrases[1] = a;
    phrases[2] = b;
    return has(a) && (b == NONE || has(b)) ? 1 : 0;
}

// The per-side colour: each side's team line and its fact.
template <typename FACT>
int32_t perSide(uint32_t *phrases, FACT fact) {
    // Home goes to slots 3 and 4, away to 5 and 6, and both sides must succeed. A failure on the
    // away side leaves the home slots written, so callers must clear or discard the slots after a
    // 0.
    for (int32_t side = 0; side < 2; ++side) {
        if (!RODERA_playTeamIntro(phrases, side == 0 ? 3 : 5, side)) return 0;
        const uint32_t f = fact(side);
        phrases[side == 0 ? 4 : 6] = f;
        if (!has(f)) return 0;
    }
    return 1;
}
// A fact about the match as a whole uses slot 4 alone. Slots 3, 5 and 6 stay empty, so no team
// line is spoken around it.
int32_t singleFact(uint32_t *phrases, uint32_t fact) {
    phrases[4] = fact;
    return has(fact) ? 1 : 0;
}

// Fisher-Yates-like shuffle as the flows do it: every entry swapped with a
// random one.
template <typename T>
void shuffle(T *list, int32_t n) {
    // With n equal to 0 the loop body never runs, so the modulo cannot divide by zero.
    for (int32_t i = 0; i < n; ++i) {
        const int32_t j = static_cast<int32_t>(random() % static_cast<uint32_t>(n));
        const T t = list[i];
        list[i] = list[j];
        list[j] = t;
    }
}

struct TEAMLINE {
    uint16_t team, home, away;
};
// Searched in order by team id. A team that is not listed has no intro line, so every colour built
// with perSide fails for its matches.
constexpr TEAMLINE TEAMLINES[] = {
    {245, 887, 908}, {229, 888, 909}, {1, 889, 910},   {241, 890, 911}, {21, 891, 912},  {32, 892, 913},
    {234, 893, 914}, {22, 894, 915},  {5, 895, 916},   {242, 896, 917}, {325, 897, 918}, {44, 898, 919},
    {45, 899, 920},  {64, 900, 921},  {9, 901, 922},   {66, 902, 923},  {11, 903, 924},  {73, 904, 925},
    {243, 905, 926}, {52, 906, 927},  {461, 907, 928},
};

uint32_t poiPhrase(const POI &p) { return AiAUDIO_poiPhrase(p.kind, p.value); }
// Kind 3 and kinds from 8 up have no id, which makes poiFocus give up.
uint32_t poiFactId(uint16_t kind) {
    static const uint32_t ids[8] = {3, 5, 1, NONE, 7, 4, 2, 6};
    return kind < 8 ? ids[kind] : NONE;
}

// ---- Stoppage focus segments ----

struct CANDIDATES {
    // Room for two full rosters, the most that the out-of-bounds flow can collect.
    PLAYER *p[2 * TEAM_PLAYERS];
    int32_t n;
};

// Where a focus segment puts its result: the player, the id and the phrase slots. The pointers
// belong to the caller and must not be null.
struct FOCUS {
    PLAYER **playerOut;
    uint32_t *idOut;
    uint32_t *phrases;
};
// Writes the outputs before it checks for samples, so they mean something only when the result is
// 1. A later focus segment overwrites what a failed one left.
int32_t focusDone(const FOCUS &f, uint32_t leadIn, PLAYER *p, uint32_t id, uint32_t fact) {
    f.phrases[1] = leadIn;
    f.phrases[2] = fact;
    *f.playerOut = p;
    *f.idOut = id;
    return has(fact) ? 1 : 0;
}

// Walks the candidates in order, home roster first, and stops at the first one with a fact not yet
// said. Earlier roster places are therefore favoured; nothing here is random.
int32_t gameStatFocus(const CANDIDATES &c, const FOCUS &f) {
    const uint32_t m = GameTime.matchSecs * 60u;
    for (int32_t i = 0; i < c.n; ++i) {
        PLAYER *p = c.p[i];
        const STATSPLAYER *s = p->stats;
        if (!s) continue;
        uint32_t fact = NONE, id = 0;
        // A scorer whose goal line was already used is not skipped: the later branches can still
        // find another fact for him.
        if (s->goals > 0 && RODERA_okayToSayItem(p, 640)) {
            fact = 640, id = 8;
        } else if (s->shotsOnTarget < 2) {
            const uint32_t onBall = s->possessionOwnThird + s->possessionMiddleThird + s->possessionAttackingThird;
            // Cross-multiplying avoids a division and its rounding: 40 of 50 passes gives 4000 >=
            // 4000 and qualifies, 39 gives 3900 and does not. Testing passes first keeps a player
            // with none from counting as 0 of 0.
            if (s->passes && s->passesCompleted * 100u >= 80u * s->passes && GameTime.periodIndex != 0)
                fact = s->passesCompleted == s->passes ? 642 : 643, id = 10;
            else if (onBall >= m / 3 && GameTime.periodIndex != 0)
                fact = 644, id = 10;
            else if (s->tackles >= 10)
                fact = 647, id = 12;
        } else {
            fact = s->shotsOnTarget == 10 ? 645 : 646, id = 9;
        }
        // A fact already said about this player moves the search on to the next candidate instead
        // of ending it.
        if (fact != NONE && RODERA_okayToSayItem(p, fact)) return focusDone(f, 2278, p, id, fact);
    }
    return 0;
}

// Picks a random point of interest of the first candidate who has any. The static buffer is set up
// again for each player, so nodes from an earlier player must not be kept.
int32_t poiFocus(const CANDIDATES &c, const FOCUS &f) {
    alignas(4) static uint8_t buffer[sizeof(LISTHEADER) + AIAUDIO_POILIST * (sizeof(POI) + sizeof(LISTLINK))];
    for (int32_t i = 0; i < c.n; ++i) {
        void *list = LIST_init(buffer, sizeof buffer, sizeof(POI));
        const int32_t count = CONTEXTMGR_getPlayerPointsOfInterest(c.p[i]->dbId, list);
        int32_t held = LIST_getNodeCount(list);
        // The reported count and the nodes held in the list can differ. Taking the smaller keeps
        // the random index within both.
        if (count < held) held = count;
        if (held <= 0) continue;
        const POI *poi = static_cast<const POI *>(
            LIST_getNodeByIndex(list, static_cast<int32_t>(random() % static_cast<uint32_t>(held))));
        if (!poi) return 0;
        const uint32_t fact = poiPhrase(*poi), id = poiFactId(poi->kind);
        // This ends the whole segment rather than trying the next player, so the flow moves on to
        // its next source.
        if (fact == NONE || id == NONE || !RODERA_okayToSayItem(c.p[i], fact)) return 0;
        return focusDone(f, 2277, c.p[i], id, fact);
    }
    return 0;
}

// Collects at most one biography row per candidate, the first whose phrase is still unsaid for
// him, then draws one of them at random.
int32_t bioFocus(const CANDIDATES &c, const FOCUS &f) {
    const AIAUDIOBIO *rows[2 * TEAM_PLAYERS];
    int32_t n = 0;
    for (int32_t i = 0; i < c.n && n < 2 * TEAM_PLAYERS; ++i)
        for (const AIAUDIOBIO &b : s_playerBios)
            if (b.playerId == c.p[i]->dbId && b.kind0 != NONE && RODERA_okayToSayItem(c.p[i], b.kind0)) {
                rows[n++] = &b;
                // Stopping at the first match gives each player one entry, so a player with
                // several rows is not more likely to be drawn.
                break;
            }
    // Also protects the modulo below from a zero divisor.
    if (n == 0) return 0;
    const AIAUDIOBIO *b = rows[random() % static_cast<uint32_t>(n)];
    return focusDone(f, 2139, RODERA_findPlayerByDBID(b->playerId), 0, b->kind0);
}

int32_t seasonStatFocus(const CANDIDATES &c, const FOCUS &f) {
    if (c.n == 0) return 0;
    // Separate draws choose the fact and the player. The fact is one of 649 to 651: a draw of 5
    // leaves remainder 2 and gives 651.
    const uint32_t r = random();
    PLAYER *p = c.p[random() % static_cast<uint32_t>(c.n)];
    const uint32_t fact = 649 + r % 3;
    if (!RODERA_okayToSayItem(p, fact)) return 0;
    return focusDone(f, 2279, p, 13, fact);
}

}  // namespace

// ---- History ----

void RODERA_initHistory() {
    // Also drops the nesting depth, so a new start is not limited by an old count.
    std::memset(s_history, 0, sizeof s_history);
    s_historyCount = 0;
    s_depth = 0;
}

namespace {
// Reads the player's id without a null check; both callers test the pointer first.
HISTORY *historyOf(const PLAYER *p) {
    for (int32_t i = 0; i < s_historyCount; ++i)
        if (s_history[i].playerId == p->dbId) return &s_history[i];
    return nullptr;
}
}  // namespace

void RODERA_addHistoryItem(const PLAYER *player, uint32_t phrase) {
    if (!player) return;
    HISTORY *h = historyOf(player);
    if (!h) {
        // When the table is full a new player is silently not recorded, so his facts can be
        // repeated.
        if (s_historyCount >= static_cast<int32_t>(RODERA_HISTORY)) return;
        h = &s_history[s_historyCount++];
        *h = HISTORY{player->dbId, {}, 0};
    }
    // A full record drops the phrase. RODERA_okayToSayItem refuses such a player altogether, so
    // nothing unrecorded gets repeated for him.
    if (h->count < RODERA_HISTORYFACTS) h->phrases[h->count++] = phrase;
}

int32_t RODERA_okayToSayItem(const PLAYER *player, uint32_t phrase) {
    // No player means there is no history to conflict with, so the phrase is allowed.
    if (!player) return 1;
    const HISTORY *h = historyOf(player);
    if (!h) return 1;
    // Once the record is full even a new phrase is refused, because it could no longer be
    // remembered.
    if (h->count >= RODERA_HISTORYFACTS) return 0;
    for (uint32_t i = 0; i < h->count; ++i)
        if (h->phrases[i] == phrase) return 0;
    return 1;
}

PLAYER *RODERA_findPlayerByDBID(uint32_t dbId) {
    PLAYER *p = PLAYER_findPlayerFromDBID(0, dbId);
    return p ? p : PLAYER_findPlayerFromDBID(1, dbId);
}

// ---- Team lines and line counts ----

int32_t RODERA_playTeamIntro(uint32_t *phrases, int32_t slot, int32_t side) {
    // Writes the home or away wording of the team's line to the given slot. Returns 0 if the team
    // has no row or its line has no samples.
    const uint32_t id = teamId(side);
    for (const TEAMLINE &t : TEAMLINES)
        if (t.team == id) {
            phrases[slot] = side == 0 ? t.home : t.away;
            return has(phrases[slot]) ? 1 : 0;
        }
    return 0;
}

int32_t RODERA_getFormLineCount(int32_t side, int32_t line) {
    if (side < 0 || side > 1) return 0;
    // Static storage is shared by all calls and overwritten by each read, so this function must
    // not run on two threads at once.
    static VZDBMANAGE manage;
    if (!VZDB_readManage(&manage, teamId(side), 0)) return 0;
    const TEAM &t = Team[side];
    int32_t n = 0;
    for (uint32_t i = 0; i < t.playerCount && i < TEAM_PLAYERS; ++i) {
        if (!t.roster[i]) continue;
        const VZDBSLOT *s = VZDB_getPlayerPositionDef(&manage, t.roster[i]->dbId);
        const int32_t code = s ? s->position : 0;
        const int32_t l = code <= 0 ? 0 : code <= 8 ? 1 : code <= 25 ? 2 : 3;
        if (l == line) ++n;
    }
    return n;
}

// ---- Main and bridge segments ----

int32_t RODERA_playIntro_Main_FriendlyMatchup(uint32_t *, uint32_t *ph) { return mainLine(ph, 2359, 2349, 2354); }
int32_t RODERA_playIntro_Main_FirstGameOfSeasonMatchup(uint32_t *, uint32_t *ph) {
    return mainLine(ph, 2358, 2348, 2353);
}
int32_t RODERA_playIntro_Main_EarlySeasonMatchup(uint32_t *, uint32_t *ph) { return mainLine(ph, 2357, 2347, 2352); }
int32_t RODERA_playIntro_Main_GenericSeasonMatchup(uint32_t *, uint32_t *ph) { return mainLine(ph, 2356, 2346, 2351); }
int32_t RODERA_playIntro_LateSeasonMatchup_Main(uint32_t *, uint32_t *ph) { return mainLine(ph, 2360, 2350, 2355); }

int32_t RODERA_playIntro_Main_MatchupStadium(uint32_t *, uint32_t *ph) {
    static const uint16_t lines[19] = {2384, 2373, 2377, 2374, 2372, 2384, 2384, 2370, 2384, 2383,
                                       2384, 2381, 2367, 2366, 2375, 2365, 2378, 2368, 2364};
    // Without options the index becomes -1, and the range check then selects 2384, the same line
    // that several table entries use.
    const int32_t s = options() ? OPTIONS_getStadium() : -1;
    ph[0] = s >= 0 && s < 19 ? lines[s] : 2384;
    return has(ph[0]) ? 1 : 0;
}

int32_t RODERA_playIntro_Main_TournamentPlay(uint32_t *, uint32_t *ph) {
    const int32_t r = roundType();
    ph[0] = r == 6 ? 2362 : r == 7 ? 2363 : r == 8 ? 2361 : 2384;
    return has(ph[0]) ? 1 : 0;
}

int32_t RODERA_playIntro_Bridge_Generic(uint32_t *, uint32_t *ph) { return bridge(ph, 2342, 781); }
int32_t RODERA_playIntro_Bridge_Matchup(uint32_t *, uint32_t *ph) { return bridge(ph, 2344, 782); }
int32_t RODERA_playIntro_Bridge_SeasonPerformance(uint32_t *, uint32_t *ph) { return bridge(ph, 2345, 783); }
// Only slot 1 is spoken; the empty second line is accepted by bridge().
int32_t RODERA_playIntro_Bridge_Tournament(uint32_t *, uint32_t *ph) { return bridge(ph, 2343, NONE); }

// ---- Colour segments ----

int32_t RODERA_playIntro_Colour_PreviousResult(uint32_t *idOut, uint32_t *ph, int32_t) {
    uint8_t outcomes[VZTMAI_FRIENDLIESKEPT], own[VZTMAI_FRIENDLIESKEPT], other[VZTMAI_FRIENDLIESKEPT];
    const int32_t n = VZTMAI_previousFriendlyResults(outcomes, own, other);
    // Rejects an empty history, and also a count that would index past the arrays.
    if (n <= 0 || n > VZTMAI_FRIENDLIESKEPT) return 0;
    *idOut = 14;
    const int32_t a = own[n - 1], b = other[n - 1];
    // Sorting the two scores makes the choice independent of which side won, so 1-3 and 3-1 give
    // the same fact.
    const int32_t hi = a > b ? a : b, lo = a > b ? b : a, margin = hi - lo;
    uint32_t fact;
    // The order matters, since exact scores must be caught before their margin. 2-0 gives 677, 3-1
    // has margin 2 and gives 678, 5-3 gives 679. 4-0 falls through to 686 and 5-1 to 688.
    if (hi == 1 && lo == 0) fact = 675;
    else if (margin == 1) fact = 676;
    else if (hi == 2 && lo == 0) fact = 677;
    else if (margin == 2) fact = hi >= 5 ? 679 : 678;
    else if (hi == 3 && lo == 0) fact = 680;
    else if (margin == 3) fact = hi >= 5 ? 682 : 681;
    else if (hi == 0) fact = 683;
    else if (margin == 0) fact = hi >= 5 ? 684 : 685;
    else fact = lo == 0 ? 686 : 688;
    return singleFact(ph, fact);
}

int32_t RODERA_playIntro_Colour_LastYearsRecord(uint32_t *idOut, uint32_t *ph, int32_t) {
    *idOut = 15;
    const CHOREO_POPUP *popup = CHOREO_getPopup();
    return perSide(ph, [popup](int32_t side) -> uint32_t {
        static const struct {
            int32_t bit;
            uint16_t phrase;
        } bits[] = {{13, 850}, {14, 848}, {15, 845}, {16, 846}, {17, 847}, {18, 844}, {19, 849}, {22, 850}};
        const uint32_t flags = static_cast<uint32_t>(info(side).statusFlags);
        // The first set bit in table order wins, so a team with several flags gets the phrase
        // listed earliest.
        for (const auto &b : bits)
            if (flags & (1u << b.bit)) return b.phrase;
        // Without a flag the rank decides: below 6 gives 842, 6 to 9 gives 843, from 10 on 841. A
        // missing popup counts as rank 0 and so gives 842.
        const int32_t last = popup ? popup->block[side].leagueRank : 0;
        return last < 6 ? 842 : last < 10 ? 843 : 841;
    });
}

int32_t RODERA_playIntro_Colour_Formations(uint32_t *idOut, uint32_t *ph, int32_t force) {
    *idOut = randomColourId();
    int32_t lines[2][3];
    for (int32_t s = 0; s < 2; ++s)
        for (int32_t l = 0; l < 3; ++l) lines[s][l] = RODERA_getFormLineCount(s, l + 1);
    // Two equal formations offer nothing to contrast, so the segment declines. With force set it
    // goes on, which the mixed segment needs as it keeps only one side's half.
    if (!force && lines[0][0] == lines[1][0] && lines[0][1] == lines[1][1] && lines[0][2] == lines[1][2]) return 0;
    return perSide(ph, [&lines](int32_t side) -> uint32_t {
        const int32_t d = lines[side][0], m = lines[side][1];
        if (d == 2) return 797;
        // The phrase ids run in step with the second count: 3 and 5 give 789, 4 and 4 give 792.
        // The third count plays no part here, and a shape outside these ranges returns NONE and
        // fails the segment.
        if (d == 3 && m >= 3 && m <= 5) return 787 + (m - 3);
        if (d == 4 && m >= 2 && m <= 5) return 790 + (m - 2);
        if (d == 5 && m >= 2 && m <= 4) return 794 + (m - 2);
        return NONE;
    });
}

int32_t RODERA_playIntro_Colour_Generic(uint32_t *idOut, uint32_t *ph, int32_t force) {
    *idOut = randomColourId();
    if (random() & 1u) return perSide(ph, [](int32_t) -> uint32_t { return 797; });
    return RODERA_playIntro_Colour_Mixed(idOut, ph, force);
}

// Combines two different segments: the home pair comes from the first after the shuffle, the away
// pair from the second.
int32_t RODERA_playIntro_Colour_Mixed(uint32_t *idOut, uint32_t *ph, int32_t) {
    // The generic segment may lead back here: the nesting is bounded.
    if (s_depth >= RODERA_MAXDEPTH) {
        *idOut = randomColourId();
        return 0;
    }
    ++s_depth;
    COLOUR order[4] = {RODERA_playIntro_Colour_Formations, RODERA_playIntro_Colour_Generic,
                       RODERA_playIntro_Colour_Suspended, RODERA_playIntro_Colour_Injured};
    shuffle(order, 4);
    uint32_t a[RODERA_SLOTS], b[RODERA_SLOTS];
    // Each segment works on its own copy, because both write slots 3 to 6 and would overwrite each
    // other. The caller's slots change only if both succeed.
    std::memcpy(a, ph, sizeof a);
    std::memcpy(b, ph, sizeof b);
    clear(a, 3, 7);
    clear(b, 3, 7);
    uint32_t scratchId = RODERA_NOID;
    // Forced, so equal values on both sides do not stop a segment. The scratch id keeps the inner
    // segments from changing the caller's id.
    int32_t ok = order[0](&scratchId, a, 1);
    if (ok) ok = order[1](&scratchId, b, 1);
    // Must be reached on success and failure alike. A return added above it would leave the depth
    // raised and use up the nesting limit.
    --s_depth;
    if (ok) {
        ph[3] = a[3];
        ph[4] = a[4];
        ph[5] = b[5];
        ph[6] = b[6];
    }
    *idOut = randomColourId();
    return ok;
}

int32_t RODERA_playIntro_Colour_FirstGame(uint32_t *idOut, uint32_t *ph, int32_t) {
    *idOut = randomColourId();
    return perSide(ph, [](int32_t) -> uint32_t { return 786; });
}

int32_t RODERA_playIntro_Colour_PlaceInTable(uint32_t *idOut, uint32_t *ph, int32_t) {
    *idOut = 19;
    const int32_t n = info(0).groupTeamCount;
    return perSide(ph, [n](int32_t side) -> uint32_t {
        const FETEAMINFO &t = info(side);
        // In a small group or before the fourth game the table says little, so the segment fails.
        if (n < 6 || t.gamesPlayed < 4) return NONE;
        const int32_t p = t.tablePosition;
        if (t.possiblePosition[FETI_WORSTIFLOSE] == 0) return 879;
        if (p == 1) return 877;
        if (p == n) return 874;
        // Splits the places between first and last into thirds. With 20 teams n / 3 is 6: places 2
        // to 7 give 878, 8 to 13 give 876 and 14 to 19 give 875.
        if (p - 1 <= n / 3) return 878;
        if (p - 1 > 2 * (n / 3)) return 875;
        return 876;
    });
}

int32_t RODERA_playIntro_Colour_PointsFromLastFive(uint32_t *idOut, uint32_t *ph, int32_t) {
    *idOut = 20;
    return perSide(ph, [](int32_t side) -> uint32_t {
        const int32_t f = info(side).pointsLastFive;
        if (f == 0) return 851;
        if (f == 1) return 852;
        // Consecutive ids cover each range: 6 points give 862, 12 points give 855. With three
        // points for a win, 14 cannot come from five matches, so it has no line.
        if (f >= 2 && f <= 9) return static_cast<uint32_t>(858 + f - 2);
        if (f >= 10 && f <= 13) return static_cast<uint32_t>(853 + f - 10);
        if (f == 15) return 857;
        return NONE;
    });
}

int32_t RODERA_playIntro_Colour_Suspended(uint32_t *idOut, uint32_t *ph, int32_t force) {
    *idOut = randomColourId();
    // Equal counts are passed over unless forced, as with the formations.
    if (!force && info(0).suspendedCount == info(1).suspendedCount) return 0;
    return perSide(ph, [](int32_t side) -> uint32_t {
        const int32_t c = info(side).suspendedCount;
        return c >= 0 && c <= 7 ? static_cast<uint32_t>(866 + c) : NONE;
    });
}

int32_t RODERA_playIntro_Colour_Injured(uint32_t *idOut, uint32_t *ph, int32_t force) {
    *idOut = randomColourId();
    if (!force && info(0).injuredCount == info(1).injuredCount) return 0;
    return perSide(ph, [](int32_t side) -> uint32_t {
        const int32_t c = info(side).injuredCount;
        if (c == 0) return 819;
        if (c == 1) return 820;
        // The ids do not follow the count throughout: 2 to 9 map to 822 to 829, while 10 uses 821.
        // Four injured players give 824.
        if (c >= 2 && c <= 9) return static_cast<uint32_t>(822 + c - 2);
        if (c == 10) return 821;
        return NONE;
    });
}

int32_t RODERA_playIntro_Colour_Rivalry(uint32_t *idOut, uint32_t *ph, int32_t) {
    *idOut = 21;
    // Only the home entry carries the flag that is tested. Without it the pair is not looked up,
    // even if it is in the table.
    if (!rivalryFlag()) return 0;
    const uint32_t home = teamId(0), away = teamId(1);
    uint32_t fact = 744;
    for (const AIAUDIORIVALRY &r : s_rivalries)
        if ((r.teamA == home && r.teamB == away) || (r.teamA == away && r.teamB == home)) {
            if (has(r.phrase)) fact = r.phrase;
            break;
        }
    return singleFact(ph, fact);
}

int32_t RODERA_playIntro_Colour_LastMatchOfSeason(uint32_t *idOut, uint32_t *ph, int32_t) {
    *idOut = 19;
    const int32_t n = info(0).groupTeamCount;
    return perSide(ph, [n](int32_t side) -> uint32_t {
        const int32_t *pp = info(side).possiblePosition;
        const int32_t bw = pp[FETI_BESTIFALLWON], bl = pp[FETI_BESTIFONELOST], wl = pp[FETI_WORSTIFLOSE];
        // The first matching test wins, so single values stand before the ranges: bl equal to 0
        // gives 837 and never reaches the 0 to 7 test for 839.
        if (bl == 0) return 837;
        if (bw == 0) return 833;
        if (wl == 1) return 838;
        if (bw == 1) return 834;
        if (bw == n) return 836;
        if (bl == n) return 832;
        if (bl >= 0 && bl <= 7) return 839;
        if (bw >= 0 && bw <= 7) return 835;
        return 840;
    });
}

int32_t RODERA_playIntro_Colour_Tournament(uint32_t *idOut, uint32_t *ph, int32_t) {
    const int32_t r = roundType();
    if (r != 6 && r != 7 && r != 8) return 0;
    *idOut = r == 6 ? 22 : r == 7 ? 23 : 24;
    if (r == 8) return singleFact(ph, 693);
    // The mask turns 2, neither side, into the home side, so own and other are always two
    // different teams.
    const int32_t st = AiAUDIO_getSpeechTeam() & 1;
    const int32_t own = info(st).firstLegGoals, other = info(1 - st).firstLegGoals;
    const uint32_t base = r == 6 ? 694 : 700;
    uint32_t fact;
    // Later legs compare the first-leg goals from the speaking side's view. In round type 7 a 2-2
    // gives 704, 1-1 gives 703 and 0-0 gives 705.
    if (!options() || options()->InternalLeg == 0) fact = base;
    else if (own > other) fact = base + 1;
    else if (own < other) fact = base + 2;
    else if (own == 1) fact = base + 3;
    else if (own > 1) fact = base + 4;
    else fact = base + 5;
    return singleFact(ph, fact);
}

// ---- The flows ----

int32_t RODERA_introFlow(uint32_t *idOut, uint32_t *phrases) {
    uint32_t dummy = RODERA_NOID;
    if (!idOut) idOut = &dummy;
    // Stops current speech before a new introduction is put together.
    AUDSPC_stop();
    clear(phrases, 0, 7);
    // No path below adds more than seven entries.
    COLOUR list[41];
    int32_t n = 0;
    COLOUR direct = nullptr;
    const bool year = TOURN_getYear() > 0;
    // Every failure exit clears all slots, so the caller never receives a half-built introduction.
    auto fail = [&] {
        clear(phrases, 0, 7);
        return 0;
    };
    auto stadiumOr = [&](SEGMENT other, bool stadiumFirst) -> int32_t {
        return stadiumFirst ? RODERA_playIntro_Main_MatchupStadium(idOut, phrases) : other(idOut, phrases);
    };
    // The late-season choices: main (40 % the given line) and bridge.
    auto seasonMain = [&](SEGMENT line) { return stadiumOr(line, random() % 10u >= 4); };
    auto seasonBridge = [&] {
        return (random() & 1u) ? RODERA_playIntro_Bridge_SeasonPerformance(idOut, phrases)
                               : RODERA_playIntro_Bridge_Matchup(idOut, phrases);
    };
    const int32_t mode = TOURN_getHighLevelMode();
    // In modes 3 and 4 this separates a cup tie from a league match; round type 1 is treated as a
    // league match.
    const bool cupTie = AiAUDIO_isCupMatch() && roundType() != 1;
    if (mode == 0 || mode == 1 || mode == 5) {
        int32_t ok = 0;
        if (random() % 10u >= 4) ok = RODERA_playIntro_Main_MatchupStadium(idOut, phrases);
        // Runs if the draw passed over the stadium line or if that line had no samples.
        if (!ok) ok = RODERA_playIntro_Main_FriendlyMatchup(idOut, phrases);
        if (!ok || !RODERA_playIntro_Bridge_Matchup(idOut, phrases)) return fail();
        list[n++] = RODERA_playIntro_Colour_PreviousResult;
        if (year) list[n++] = RODERA_playIntro_Colour_LastYearsRecord;
        list[n++] = RODERA_playIntro_Colour_Formations;
        list[n++] = RODERA_playIntro_Colour_Generic;
        list[n++] = RODERA_playIntro_Colour_Suspended;
        list[n++] = RODERA_playIntro_Colour_Injured;
        if (rivalryFlag()) list[n++] = RODERA_playIntro_Colour_Rivalry;
    } else if (mode == 2 || ((mode == 3 || mode == 4) && cupTie)) {
        if (!RODERA_playIntro_Main_TournamentPlay(idOut, phrases) ||
            !RODERA_playIntro_Bridge_Tournament(idOut, phrases))
            return fail();
        // Has no alternatives: if this colour fails, the whole introduction fails.
        direct = RODERA_playIntro_Colour_Tournament;
    } else if (mode == 3 || mode == 4) {
        const FETEAMINFO &speech = info(AiAUDIO_getSpeechTeam());
        // The season is split by the home side's games. With 38 in total, 37 played is the last
        // match, 26 to 36 late season, 13 to 25 the middle, and 12 or fewer early season. Only the
        // first-game test uses the speaking side's own count.
        const int32_t total = info(0).totalGames, played = info(0).gamesPlayed;
        if (speech.gamesPlayed == 0) {
            if (!RODERA_playIntro_Main_FirstGameOfSeasonMatchup(idOut, phrases) ||
                !RODERA_playIntro_Bridge_Matchup(idOut, phrases))
                return fail();
            if (year) list[n++] = RODERA_playIntro_Colour_LastYearsRecord;
            list[n++] = RODERA_playIntro_Colour_Formations;
            list[n++] = RODERA_playIntro_Colour_Generic;
            list[n++] = RODERA_playIntro_Colour_FirstGame;
        } else if (played == total - 1) {
            if (!seasonMain(RODERA_playIntro_LateSeasonMatchup_Main) || !seasonBridge()) return fail();
            direct = RODERA_playIntro_Colour_LastMatchOfSeason;
        } else if (played > (2 * total) / 3) {
            if (!seasonMain(RODERA_playIntro_LateSeasonMatchup_Main) || !seasonBridge()) return fail();
            list[n++] = RODERA_playIntro_Colour_Formations;
            list[n++] = RODERA_playIntro_Colour_Generic;
            list[n++] = RODERA_playIntro_Colour_PlaceInTable;
            list[n++] = RODERA_playIntro_Colour_PointsFromLastFive;
            list[n++] = RODERA_playIntro_Colour_Suspended;
            list[n++] = RODERA_playIntro_Colour_Injured;
            if (rivalryFlag()) list[n++] = RODERA_playIntro_Colour_Rivalry;
        } else if (played > total / 3) {
            if (!seasonMain(RODERA_playIntro_Main_GenericSeasonMatchup) || !seasonBridge()) return fail();
            list[n++] = RODERA_playIntro_Colour_PlaceInTable;
            if (year) list[n++] = RODERA_playIntro_Colour_LastYearsRecord;
            list[n++] = RODERA_playIntro_Colour_Formations;
            list[n++] = RODERA_playIntro_Colour_Generic;
            list[n++] = RODERA_playIntro_Colour_Suspended;
            list[n++] = RODERA_playIntro_Colour_Injured;
            if (rivalryFlag()) list[n++] = RODERA_playIntro_Colour_Rivalry;
        } else {
            if (!seasonMain(RODERA_playIntro_Main_EarlySeasonMatchup) ||
                !RODERA_playIntro_Bridge_Matchup(idOut, phrases))
                return fail();
            if (year) list[n++] = RODERA_playIntro_Colour_LastYearsRecord;
            list[n++] = RODERA_playIntro_Colour_Formations;
            list[n++] = RODERA_playIntro_Colour_Generic;
            list[n++] = RODERA_playIntro_Colour_Suspended;
            list[n++] = RODERA_playIntro_Colour_Injured;
            if (rivalryFlag()) list[n++] = RODERA_playIntro_Colour_Rivalry;
        }
    } else {
        return fail();
    }
    // The nesting limit applies to each introduction afresh.
    s_depth = 0;
    int32_t ok = 0;
    if (direct) {
        ok = direct(idOut, phrases, 0);
    } else {
        shuffle(list, n);
        // Tries the shuffled colours until one succeeds. Clearing slots 3 to 7 before each try
        // removes what a failed one left, while the main and bridge lines in slots 0 to 2 stay.
        for (int32_t i = 0; i < n && !ok; ++i) {
            clear(phrases, 3, 7);
            ok = list[i](idOut, phrases, 0);
        }
    }
    if (!ok) return fail();
    // Set last, because the clearing before each colour would wipe it.
    phrases[7] = 2705;
    return 1;
}

// Collects candidates from both teams, then asks the focus segments in a fixed order until one
// supplies a fact.
int32_t RODERA_outOfBoundsFlow(PLAYER **playerOut, uint32_t *idOut, uint32_t *phrases) {
    PLAYER *dummyPlayer = nullptr;
    uint32_t dummyId = RODERA_NOID;
    if (!playerOut) playerOut = &dummyPlayer;
    if (!idOut) idOut = &dummyId;
    *playerOut = nullptr;
    clear(phrases, 0, 7);
    CANDIDATES c{};
    for (int32_t s = 0; s < 2; ++s) {
        const TEAM &t = Team[s];
        for (uint32_t i = 0; i < t.playerCount && i < TEAM_PLAYERS; ++i) {
            PLAYER *p = t.roster[i];
            // Each side adds at most TEAM_PLAYERS entries, so the candidate array cannot overflow.
            if (p && p->ratings && p->ratings[12] != 0) c.p[c.n++] = p;
        }
    }
    const FOCUS f{playerOut, idOut, phrases};
    const int32_t mode = TOURN_getHighLevelMode();
    const bool homePlayed = info(0).gamesPlayed > 0;
    int32_t ok = gameStatFocus(c, f);
    // The order is a priority: facts from this match come first, and the other sources are asked
    // only if it yields none. Biographies are limited to mode 1, season facts need the home side
    // to have played.
    if (!ok && (mode == 1 || homePlayed)) ok = poiFocus(c, f);
    if (!ok && mode == 1) ok = bioFocus(c, f);
    if (!ok && homePlayed) ok = seasonStatFocus(c, f);
    if (!ok) return 0;
    // Records the fact, not the lead-in, and only after success. The same fact is then refused for
    // this player until the history is reset.
    RODERA_addHistoryItem(*playerOut, phrases[2]);
    return 1;
}

namespace {
// Adapts the callback signature, which passes an argument that is not needed here.
void afterSpeech(uint32_t) { AiAUDIO_postSpeechCallback(); }
}  // namespace

void AiAUDIO_playRoderaSpeech(const uint32_t *phrases) {
    if (!phrases) return;
    bool any = false;
    // Slots are queued in index order, which gives main line, bridge, colour and closing line.
    // Empty ones are skipped without a gap.
    for (uint32_t i = 0; i < RODERA_SLOTS; ++i) {
        if (phrases[i] == NONE) continue;
        AiAUDIOEVT_spcEvent(static_cast<int32_t>(phrases[i]), 60);
        any = true;
    }
    // The callback is attached after the lines are queued, so it follows them. With all slots
    // empty nothing is queued and no callback is set.
    if (any) AUDSPC_addCallbackAfterCurrentSamples(afterSpeech, 0);
}

void AiAUDIO_postSpeechCallback() { CHOREO_runPopup(-1, 0); }
