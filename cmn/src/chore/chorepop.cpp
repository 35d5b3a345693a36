// Pop-up configuration (see chorepop.h).
#include "cmn/src/chore/chorepop.h"

#include <cstdio>
#include <cstring>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/be/bepopio.h"
#include "cmn/src/camera/camera.h"
#include "cmn/src/chore/choreo.h"
#include "cmn/src/db/vzdbmanage.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/db/vzdbstats.h"
#include "cmn/src/db/vzdbstrings.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/event/conman.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/feeng/unidataparser.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/options/options.h"
#include "cmn/src/rep/replay.h"
#include "cmn/src/tm/teaminfo.h"
#include "cmn/src/tm/tourn/tminfo.h"
#include "core/calllog.h"

// One shared record, m_popup, is filled with the names and numbers of the pop-up about to be
// shown, and a show or hide event then tells the display about it. CHOREPOP_init clears the record
// and reads the club and player facts from data files once; CHOREO_configurePopup later combines
// them with live match statistics, team data and the choreography state. The record is not cleared
// between pop-ups, so a field that a type does not write keeps its earlier value. A configuration
// that answers 0 sends no show event.
CHOREO_POPUP m_popup;

namespace {

enum { EVENT_SHOW = 159, EVENT_HIDE = 160 };

// CHOREO_getPopupTimers searches this list by type, so the order of the rows does not matter. A
// type without a row gets a delay of 15 and a show time of 150.
const struct {
    int32_t type, delay, show;
} timers[] = {
    {0, 0, 180},   {1, 90, 180},  {2, 90, 240},  {3, 30, 180},  {4, 30, 180},  {5, 30, 180},   {6, 30, 180},
    {7, 30, 180},  {8, 30, 180},  {10, 0, 180},  {11, 0, 180},  {12, 30, 360}, {20, 30, 180},  {30, 0, 59940},
    {60, 0, 360},  {13, 60, 180}, {14, 60, 180}, {15, 0, 180},  {16, 30, 180}, {17, 30, 180},  {18, 30, 180},
    {19, 12, 180}, {21, 0, 180},  {35, 30, 180}, {22, 30, 360}, {25, 30, 120}, {26, 30, 240},  {27, 0, 1800},
    {59, 30, 600}, {28, 30, 180}, {29, 30, 180}, {9, 0, 180},   {23, 60, 180}, {24, 60, 180},  {34, 30, 180},
};

// The row starting with -1 ends the search and must stay last. A -1 in the second column means
// that the id has no pop-up, so id 5 gives the same answer as an id that is not listed; several
// ids may share a type, as 22, 23 and 24 do with 58.
const int32_t aRoderaToChoreoTable[][2] = {
    {0, 44},  {1, 45},  {2, 46},  {3, 3},   {4, 6},   {5, -1},  {6, 5},   {7, -1},  {8, 36},
    {9, 38},  {10, 40}, {11, 41}, {12, 42}, {13, 43}, {14, 48}, {15, 50}, {16, 55}, {17, 2},
    {18, 53}, {19, -1}, {20, 56}, {21, 57}, {22, 58}, {23, 58}, {24, 58}, {-1, -1},
};

// Remembers which angle was last announced, so that the events go out when the angle changes and
// not on each update of the replay.
int32_t reverseCaption;

void sendWord(int32_t id, int32_t word) {
    int32_t payload[2] = {word, 0};
    EVENTMGR_sendEvent(id, payload);
}

int32_t seconds(uint32_t s) { return static_cast<int32_t>(CHOREO_realTimeToIngame(s)); }

void copyTeamName(CHOREO_POPUPBLOCK &b, int32_t side, bool shortName, bool alternative) {
    // Cleared before the checks, so a bad side or a side without a team shows an empty name and
    // not the one of the previous pop-up.
    std::memset(b.teamText, 0, sizeof b.teamText);
    if (side < 0 || side > 1 || !FEteaminfo[side].team) return;
    const VZDBTEAM *t = FEteaminfo[side].team;
    // The alternative form wins when both flags are set.
    if (alternative) VZDB_strncpy(b.teamText, t->shortName, 6);
    else if (shortName) VZDB_strncpy(b.teamText, t->mediumName, 15);
    else VZDB_strncpy(b.teamText, t->longName, CHOREPOP_TEAMCHARS);
}

int32_t rosterSlot(const PLAYER *p) {
    // The statistics index is preferred because the result also indexes the season records and
    // player facts. The player's own slot is the fallback when there are no statistics or the
    // index lies outside the roster.
    return p->stats && p->stats->statsIndex < FETEAMINFO_SLOTS ? static_cast<int32_t>(p->stats->statsIndex) : p->slot;
}

void setPlayerInfo(int32_t index, const PLAYER *p, bool shortName, bool alternative) {
    CHOREO_POPUPBLOCK &b = m_popup.block[index];
    // Without a usable player the block stands for a team alone, and its own index serves as the
    // side. The player fields are left as they were.
    if (!p || p->team < 0 || p->team > 1) {
        b.side = index;
        copyTeamName(b, index, shortName, alternative);
        return;
    }
    b.side = p->team;
    b.slot = rosterSlot(p);
    std::memset(b.playerName, 0, sizeof b.playerName);
    if (const VZDBPLAYER *d = p->dbPlayer) {
        VZDB_strncpy(b.playerName, d->displayName, CHOREPOP_NAMECHARS);
        b.valueB = static_cast<uint16_t>(d->value);
        b.attributeA = d->flagA;
        b.attributeC = d->profileD;
    }
    b.position = static_cast<int16_t>(p->role);
    // The shirt comes from the team's line-up by database id, and is 0 while the team has no
    // line-up.
    b.shirt = FEteaminfo[b.side].lineUp ? VZDB_getPlayerJerseyNumber(FEteaminfo[b.side].lineUp, p->dbId) : 0;
    copyTeamName(b, b.side, shortName, alternative);
}

const VZDBPLAYER *slotPlayer(int32_t side, int32_t slot) {
    // A player id of 0 marks an empty roster slot. Callers take the null answer as nobody to show,
    // which also covers the -1 they use for an unset side or slot.
    if (side < 0 || side > 1 || slot < 0 || slot >= FETEAMINFO_SLOTS || !FEteaminfo[side].playerId[slot]) return nullptr;
    return FEteaminfo[side].players[slot];
}

void sideStats(CHOREO_POPUPBLOCK &b, int32_t side) {
    const STATSSIDE &s = AIstats.team[side];
    b.goals = static_cast<uint16_t>(AIstats.goals[side]);
    b.shots = static_cast<uint16_t>(s.shots);
    b.shotsOnTarget = static_cast<uint16_t>(s.shotsOnTarget);
    b.corners = static_cast<uint16_t>(s.corners);
    b.bookings = static_cast<uint16_t>(s.bookings);
    b.offsides = static_cast<uint16_t>(s.offsides);
    b.fouls = static_cast<uint16_t>(s.fouls);
    b.saves = static_cast<uint16_t>(s.saves);
}

void bothSides(bool shortName, bool alternative) {
    for (int32_t i = 0; i < 2; ++i) {
        m_popup.block[i].side = i;
        copyTeamName(m_popup.block[i], i, shortName, alternative);
    }
}

uint16_t seasonGoals(int32_t side, int32_t slot) {
    if (side < 0 || side > 1 || slot < 0 || slot >= FETEAMINFO_SLOTS || !FEteaminfo[side].playerStats[slot]) return 0;
    return FEteaminfo[side].playerStats[slot]->goals;
}

int32_t configureGoal() {
    if (AIstats.goalCount <= 0) return 0;
    // The goal list is used as a ring while goalCount keeps rising: with STATS_GOALS + 1 goals the
    // newest one is in entry 0.
    const STATSGOAL &g = AIstats.goalList[(AIstats.goalCount - 1) % STATS_GOALS];
    const int32_t t = seconds(g.time);
    // A goal in the opening minute is shown as minute 1 and not 0: 23 displayed seconds become 60.
    m_popup.matchTime = t < 60 ? 60 : t;
    if (g.flags & STATSGOAL_OWNGOAL) {
        if (!Game.ownGoalPlayer) return 0;
        setPlayerInfo(0, Game.ownGoalPlayer, false, false);
        m_popup.type = 5;
        return 1;
    }
    const PLAYER *scorer = Game.scorer;
    if (!scorer) return 0;
    setPlayerInfo(0, scorer, false, false);
    CHOREO_POPUPBLOCK &b = m_popup.block[0];
    b.playerGoals = scorer->stats ? scorer->stats->goals : 0;
    // Season goals come from the player's record and this match's goals from the live statistics:
    // 7 before and 2 today show 9. A player without a season record counts 0 for the first part.
    b.goalTotal = static_cast<uint16_t>(seasonGoals(b.side, b.slot) + b.playerGoals);
    const int32_t side = scorer->team;
    const int32_t period = GameTime.periodType;
    const bool over = (GameTime.flags & GAMETIME_MATCHOVER) != 0;
    const int32_t goldenMax = OPTIONS_getInternalGoldenGoalMax(OPTIONS_getCurrActiveOptions());
    // The type passed in is replaced here, and the order of the tests decides it. A goal that
    // settles the match (4) goes before a third goal (6), so a hat-trick completed in extra time
    // still gives 4; a fourth goal is judged by the score again. A goal that leaves the score
    // uneven gives 3. A level score gives 7 from 85 percent of the period on and 3 before that:
    // with 300 seconds, 254 gives 25400 < 25500 and so 3, while 255 gives 7. The products are
    // 64-bit so that they cannot wrap.
    if ((period == PERIOD_SHOOTOUT && over && Game.endingWinner == side) || period == PERIOD_EXTRA ||
        (period == 4 && AIstats.goals[side] >= goldenMax))
        m_popup.type = 4;
    else if (period != PERIOD_SHOOTOUT && b.playerGoals == 3)
        m_popup.type = 6;
    else if (AIstats.goals[0] != AIstats.goals[1])
        m_popup.type = 3;
    else
        m_popup.type = static_cast<uint64_t>(GameTime.clockSecs) * 100 < static_cast<uint64_t>(GameTime.periodSecs) * 85 ? 3 : 7;
    return 1;
}

int32_t configureCard() {
    const PLAYER *p = Fault.fouler;
    if (!p || AIstats.bookingCount <= 0) return 0;
    setPlayerInfo(0, p, false, false);
    const STATSBOOKING &bk = AIstats.bookingList[(AIstats.bookingCount - 1) % STATS_BOOKINGS];
    // The booking list marks a yellow card; anything else is a red one.
    m_popup.type = (bk.flags & STATSBOOKING_YELLOW) ? 10 : 11;
    m_popup.matchTime = seconds(bk.time);
    CHOREO_POPUPBLOCK &b = m_popup.block[0];
    const uint32_t word = p->stats ? p->stats->flags : 0;
    // The match statistics keep flags and not numbers, so this match adds at most one of each
    // colour.
    b.bookingCount[0] = (word & STATSFLAG_YELLOW) ? 1 : 0;
    b.bookingCount[1] = (word & STATSFLAG_RED) ? 1 : 0;
    // In play mode 5 the cards on the season record are added: one yellow today and two on record
    // show 3. Other modes show this match alone.
    if (OPTIONS_getDerivedPlayMode(OPTIONS_getCurrActiveOptions()) == 5 && b.slot >= 0 && b.slot < FETEAMINFO_SLOTS &&
        FEteaminfo[b.side].playerStats[b.slot]) {
        b.bookingCount[0] = static_cast<uint16_t>(b.bookingCount[0] + FEteaminfo[b.side].playerStats[b.slot]->yellow);
        b.bookingCount[1] = static_cast<uint16_t>(b.bookingCount[1] + FEteaminfo[b.side].playerStats[b.slot]->red);
    }
    return 1;
}

int32_t configureTopScorer() {
    int32_t threshold = FEteaminfo[0].topScorerGoals;
    CHOREO_POPUPBLOCK &b = m_popup.block[0];
    // With no goals on record and none in this match, everybody would tie at 0, so the pop-up is
    // shown with nobody in it (side and slot -1).
    if (threshold == 0 && AIstats.goals[0] == 0 && AIstats.goals[1] == 0) {
        b.side = b.slot = -1;
        return 1;
    }
    int32_t bestSide = -1, bestSlot = -1;
    for (int32_t side = 0; side < 2; ++side) {
        const int32_t count = FEteaminfo[side].playerCount < STATS_PLAYERS ? FEteaminfo[side].playerCount : STATS_PLAYERS;
        for (int32_t slot = 0; slot < count; ++slot) {
            const int32_t total = seasonGoals(side, slot) + AIstats.team[side].players[slot].goals;
            // The threshold rises with each better total, and >= lets an equal one through, so the
            // last of several equal players wins. Starting from 5, totals of 5, 7 and 7 end on the
            // second 7. If nobody reaches the starting value, side and slot stay -1 and that value
            // itself is shown as the goals.
            if (total >= threshold) {
                threshold = total;
                bestSide = side;
                bestSlot = slot;
            }
        }
    }
    if (const VZDBPLAYER *d = slotPlayer(bestSide, bestSlot)) {
        std::memset(b.playerName, 0, sizeof b.playerName);
        VZDB_strncpy(b.playerName, d->displayName, CHOREPOP_NAMECHARS);
        copyTeamName(b, bestSide, false, false);
    }
    b.goalTotal = b.playerGoals = static_cast<uint16_t>(threshold);
    b.side = bestSide;
    b.slot = bestSlot;
    return 1;
}

// The data player of the player-statistics pop-ups.
int32_t statsPlayer(const PLAYER *data) {
    if (!data) return 0;
    setPlayerInfo(0, data, false, false);
    return 1;
}

const CHOREO_PLAYERFACTS *factsOf(const CHOREO_POPUPBLOCK &b) {
    // The facts lie in one flat table of 16 slots a side, so side 1, slot 3 is entry 19. Roster
    // slots from 16 up have no facts, and neither has a player whose row was not found, so callers
    // must handle null.
    if (b.side < 0 || b.side > 1 || b.slot < 0 || b.slot >= 16) return nullptr;
    const CHOREO_PLAYERFACTS &f = m_popup.facts[b.side * 16 + b.slot];
    return f.valid ? &f : nullptr;
}

void tournamentScores(const TMINGAMEPOPUPINFO &info) {
    for (int32_t i = 0; i < 2; ++i) {
        const TMPREVIOUSGAME &pg = info.previous[i];
        CHOREO_POPUPBLOCK &b = m_popup.block[i];
        b.previousScore[0] = pg.homeGoals;
        b.previousScore[1] = pg.awayGoals;
        b.resultFlag[1] = pg.penalties;
        // The shoot-out score is written only if there was one. Otherwise entries 2 and 3 may hold
        // values from an earlier pop-up, so a reader has to look at resultFlag[1] first.
        if (pg.penalties) {
            b.previousScore[2] = pg.homePens;
            b.previousScore[3] = pg.awayPens;
        }
    }
}

bool usesTournamentData() {
    // Mode 37 is tested by itself because CHOREO_isSeasonMode answers 0 for it.
    return OPTIONS_getInternalGameMode(OPTIONS_getCurrActiveOptions()) == 37 || CHOREO_isSeasonMode();
}

void readFacts() {
    const char *ext = LANGUAGE_GetLangExtension(LANGUAGE_GetLoadedLanguageID());
    if (!ext) return;
    char path[96];
    // The data groups are looked up by 16-bit text, so the id is written out as digits and
    // widened: 42 becomes '4', '2', 0. Sixteen entries hold any 32-bit number with its sign and
    // terminator.
    auto key = [](int32_t id, uint16_t *out) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", static_cast<int>(id));
        int32_t n = 0;
        for (; text[n]; ++n) out[n] = static_cast<uint8_t>(text[n]);
        out[n] = 0;
    };
    // A missing column and one that holds no integer both give 0, so the pop-up cannot tell them
    // from a real 0.
    auto number = [](const UNIDATAGROUP *g, const char16_t *name) -> uint16_t {
        int32_t v = 0;
        return UNIDATA_GetDataItemS(g, reinterpret_cast<const uint16_t *>(name), &v, nullptr, nullptr) == UNIDATA_INT
                   ? static_cast<uint16_t>(v)
                   : 0;
    };
    uint16_t wide[16];
    uint16_t text[UNIDATA_WORDMAX];
    // A path too long for the buffer would come back cut short, so the length is checked and the
    // file is then not opened.
    if (std::snprintf(path, sizeof path, "data\\cmn\\fe\\%sClubs.csv", ext) < static_cast<int>(sizeof path))
        if (UNIDATAROOT *clubs = UNIDATA_InitDataGroups(path)) {
            for (int32_t side = 0; side < 2; ++side) {
                if (!FEteaminfo[side].team) continue;
                key(FEteaminfo[side].team->teamId, wide);
                const UNIDATAGROUP *g = UNIDATA_GetDataGroup(wide, clubs);
                if (!g) continue;
                CHOREO_POPUPBLOCK &b = m_popup.block[side];
                text[0] = 0;
                if (UNIDATA_GetDataItemS(g, reinterpret_cast<const uint16_t *>(u"ClubNickname"), nullptr, nullptr, text) ==
                    UNIDATA_STRING)
                    VZDB_strncpy(b.nickname, text, CHOREPOP_TEAMCHARS);
                b.overall[0] = number(g, u"Overall_Wins");
                b.overall[1] = number(g, u"Overall_Draws");
                b.overall[2] = number(g, u"Overall_Losses");
                // Entry 3 is worked out as league points, three for a win and one for a draw: 10
                // wins and 4 draws give 34.
                b.overall[3] = static_cast<uint16_t>(3 * b.overall[0] + b.overall[1]);
                b.domestic[0] = number(g, u"Wins_in_domestic_matches");
                b.domestic[1] = number(g, u"Draws_in_domestic_matches");
                b.domestic[2] = number(g, u"Losses_in_domestic_matches");
                b.domestic[3] = static_cast<uint16_t>(3 * b.domestic[0] + b.domestic[1]);
                b.leagueRank = number(g, u"Rank in League");
            }
            // The nickname and the numbers have been copied into m_popup by now, so the club data
            // can go before the player file is loaded.
            UNIDATA_CleanDataGroups(clubs);
        }
    UNIDATAROOT *players = nullptr;
    if (std::snprintf(path, sizeof path, "data\\cmn\\fe\\%sPlayr.csv", ext) < static_cast<int>(sizeof path))
        players = UNIDATA_InitDataGroups(path);
    for (int32_t side = 0; side < 2; ++side)
        for (int32_t slot = 0; slot < 16; ++slot) {
            CHOREO_PLAYERFACTS &f = m_popup.facts[side * 16 + slot];
            // The loop runs even when the player file did not load, so that each filled slot still
            // gets its player id. Such an entry stays invalid, and valid is set to 1 last, once
            // all the facts are in.
            f.valid = 0;
            if (!FEteaminfo[side].playerId[slot]) continue;
            f.playerId = static_cast<uint16_t>(FEteaminfo[side].playerId[slot]);
            if (!players) continue;
            key(f.playerId, wide);
            const UNIDATAGROUP *g = UNIDATA_GetDataGroup(wide, players);
            if (!g) continue;
            f.caps = number(g, u"InternationalApperances");
            // The buffer is shared by all players; emptying it keeps one player's debut text from
            // being copied to the next when the lookup finds nothing.
            text[0] = 0;
            UNIDATA_GetDataItemS(g, reinterpret_cast<const uint16_t *>(u"DebutForCurrentTeam"), nullptr, nullptr, text);
            std::memset(f.debut, 0, sizeof f.debut);
            VZDB_strncpy(f.debut, text, CHOREPOP_DEBUTCHARS);
            f.fixed = 99;
            f.valid = 1;
        }
    UNIDATA_CleanDataGroups(players);
}

}  // namespace

void CHOREPOP_init() {
    m_popup = CHOREO_POPUP{};
    // 0 would name the first side and the first slot, so nobody has to be -1.
    m_popup.block[0].side = m_popup.block[1].side = -1;
    m_popup.block[0].slot = m_popup.block[1].slot = -1;
    reverseCaption = 0;
    // This must follow the wipe, because the facts are stored inside m_popup. It also reads the
    // team ids and player ids from FEteaminfo, so both teams have to be set up before the pop-ups
    // are initialised.
    readFacts();
}

void CHOREPOP_purge() {}

void _CHOREO_calcPossession(const uint32_t home[3], const uint32_t away[3], int32_t *homeShare, int32_t *awayShare) {
    // The sums are 64-bit, so neither adding three 32-bit counters nor multiplying by 100 can
    // overflow.
    const uint64_t h = static_cast<uint64_t>(home[0]) + home[1] + home[2];
    const uint64_t a = static_cast<uint64_t>(away[0]) + away[1] + away[2];
    if (h + a == 0) {
        *homeShare = *awayShare = 0;
        return;
    }
    int32_t hs = static_cast<int32_t>(h * 100 / (h + a));
    int32_t as = static_cast<int32_t>(a * 100 / (h + a));
    // Rounding both shares down can leave the sum at 99, and the missing point goes to the home
    // side unless its share is 0 or 1. Counters of 1 and 2 give 33 and 66, shown as 34 and 66; 1
    // and 199 give 0 and 99, shown as 0 and 100.
    const int32_t r = 100 - hs - as;
    if (hs <= r) as += r;
    else hs += r;
    *homeShare = hs;
    *awayShare = as;
}

int32_t CHOREO_isSeasonMode() {
    switch (OPTIONS_getInternalGameMode(OPTIONS_getCurrActiveOptions())) {
    case 1: case 2: case 4: case 6: case 37: return 0;
    // A mode that is not listed above counts as a season mode, so a new mode without a season has
    // to be added to the list.
    default: return 1;
    }
}

int32_t CHOREO_roderaIDtoPopupType(int32_t id) {
    for (const auto &row : aRoderaToChoreoTable) {
        if (row[0] == -1) break;
        if (row[0] == id) return row[1];
    }
    return -1;
}

void CHOREO_getPopupTimers(int32_t type, int32_t *delay, int32_t *show) {
    *delay = 15;
    *show = 150;
    for (const auto &row : timers)
        if (row.type == type) {
            *delay = row.delay;
            *show = row.show;
            return;
        }
}

CHOREO_POPUP *CHOREO_getPopup() { return &m_popup; }
int32_t CHOREPOP_getPopupType() { return m_popup.type; }
const PLAYER *CHOREO_getPopupDataPointer() { return m_popup.data; }

void CHOREO_runPopup(int32_t type, const PLAYER *data) {
    CALLLOG_add("CHOREO_runPopup(%d,%d)", static_cast<int>(type), data ? 1 : 0);
    m_popup.data = data;
    // Hiding leaves the type and the blocks of the last pop-up in m_popup.
    if (type == -1) {
        sendWord(EVENT_HIDE, 1);
        return;
    }
    if (CHOREO_configurePopup(type, nullptr)) sendWord(EVENT_SHOW, 1);
}

int32_t CHOREO_configurePopup(int32_t type, const PLAYER *data) {
    // Without its layout a pop-up has nothing to show: its row ends at once.
    if (!BEPOPIO_getPopup(type)) return 0;
    // Zeroed first, so outside the tournament modes the types that read it (48, 49 and 56 to 58)
    // work with zeros and not with stack contents.
    TMINGAMEPOPUPINFO info{};
    if (usesTournamentData()) TOURN_getIngamePopupInfo(&info);
    // These two are defaults that a branch may replace: goals and cards choose their own type, and
    // goals, cards and substitutions their own time. They are already written if the branch then
    // answers 0.
    m_popup.type = type;
    m_popup.matchTime = seconds(GameTime.clockSecs);
    if (type >= 61) return 1;
    CHOREO_POPUPBLOCK &b0 = m_popup.block[0];
    CHOREO_POPUPBLOCK &b1 = m_popup.block[1];
    switch (type) {
    case 30: case 32: case 33: case 35: case 60: return 1;
    case 0: case 2: case 18: case 19: case 20: case 21: case 27: case 28: case 29: {
        // This type shows the time of the latest goal instead of the current clock.
        if (type == 19 && AIstats.goalCount > 0)
            m_popup.matchTime = seconds(AIstats.goalList[(AIstats.goalCount - 1) % STATS_GOALS].time);
        for (int32_t i = 0; i < 2; ++i) sideStats(m_popup.block[i], i);
        int32_t hs, as;
        const STATSSIDE &h = AIstats.team[0], &a = AIstats.team[1];
        const uint32_t home[3] = {h.possessionOwnThird, h.possessionMiddleThird, h.possessionAttackingThird};
        const uint32_t away[3] = {a.possessionOwnThird, a.possessionMiddleThird, a.possessionAttackingThird};
        _CHOREO_calcPossession(home, away, &hs, &as);
        b0.possession = hs;
        b1.possession = as;
        bothSides(false, false);
        return 1;
    }
    case 1: case 34: case 51: case 52: case 55: bothSides(false, false); return 1;
    case 3: case 4: case 5: case 6: case 7: case 8: return configureGoal();
    case 9: case 10: case 11: return configureCard();
    case 12: {
        if (m_state.injuryCount <= 0 || m_state.injuryCount > CHOREO_MAXINJURIES) return 0;
        // The injuries are taken newest first, one a pop-up: with 3 waiting, entry 2 is shown and
        // the count drops to 2. The range test above keeps the index inside the array.
        const CHOREO_INJURY &inj = m_state.injuries[m_state.injuryCount - 1];
        const VZDBPLAYER *d = slotPlayer(inj.team, inj.rosterIndex);
        if (!d) return 0;
        b0.side = inj.team;
        b0.slot = inj.rosterIndex;
        b0.injury = static_cast<uint16_t>(inj.value);
        std::memset(b0.playerName, 0, sizeof b0.playerName);
        VZDB_strncpy(b0.playerName, d->displayName, CHOREPOP_NAMECHARS);
        copyTeamName(b0, b0.side, false, false);
        m_state.injuryCount--;
        return 1;
    }
    case 13: case 14: {
        if (m_state.subPopupCount <= 0 || m_state.subPopupCount > CHOREO_MAXSUBPOPUPS) return 0;
        // Taken newest first like the injuries. Block 0 carries the incoming player and the team,
        // block 1 the outgoing player, and both slots hold the outgoing player's roster index.
        const CHOREO_SUBPOPUP &s = m_state.subPopups[m_state.subPopupCount - 1];
        m_popup.matchTime = static_cast<int32_t>(Subs.time);
        b0.side = s.team;
        b0.slot = b1.slot = s.outgoingRosterIndex;
        b0.shirt = s.incomingShirt;
        b1.shirt = s.outgoingShirt;
        std::memset(b0.playerName, 0, sizeof b0.playerName);
        std::memset(b1.playerName, 0, sizeof b1.playerName);
        VZDB_strncpy(b0.playerName, s.incomingName, CHOREPOP_NAMECHARS);
        VZDB_strncpy(b1.playerName, s.outgoingName, CHOREPOP_NAMECHARS);
        copyTeamName(b0, b0.side, false, false);
        m_state.subPopupCount--;
        return 1;
    }
    case 15:
        if (!Fault.fouler) return 0;
        setPlayerInfo(0, Fault.fouler, false, false);
        b0.offsides = static_cast<uint16_t>(b0.position);
        return 1;
    case 16: return Game.state == GAMESTATE_PENALTY && Game.setPieceTaker ? 1 : 0;
    case 17: {
        int32_t side = Game.stateTeam;
        // At a corner the saves shown are those of the side that does not own the game state:
        // stateTeam 0 gives side 1. A stateTeam of -1 becomes 2 here and is turned away by the
        // range test that follows.
        if (Game.state == GAMESTATE_CORNER) side = 1 - side;
        if (side < 0 || side > 1) return 0;
        b0.saves = static_cast<uint16_t>(AIstats.team[side].saves);
        return 1;
    }
    case 22:
        b0.goals = static_cast<uint16_t>(AIstats.goals[0]);
        b1.goals = static_cast<uint16_t>(AIstats.goals[1]);
        // The name shown is that of the other side when side 0 has forfeited, and side 0's own in
        // all other cases.
        b0.side = STATS_forfeit(0) ? 1 : 0;
        copyTeamName(b0, b0.side, false, true);
        return 1;
    case 23: case 24: {
        // The type carries the side: 23 is side 0 and 24 is side 1.
        const PLAYER *keeper = TEAM_findgoalie(type - 23);
        if (!keeper) return 0;
        setPlayerInfo(0, keeper, false, false);
        return 1;
    }
    case 25: {
        int32_t side = -1, slot = -1;
        b0.side = b0.slot = -1;
        // Both values start at -1, so if no choice is written slotPlayer answers null and the
        // pop-up is refused, with the block already set to nobody.
        CONMAN_getManOfTheMatch(&side, &slot);
        const VZDBPLAYER *d = slotPlayer(side, slot);
        if (!d) return 0;
        b0.side = side;
        b0.slot = slot;
        std::memset(b0.playerName, 0, sizeof b0.playerName);
        VZDB_strncpy(b0.playerName, d->displayName, CHOREPOP_NAMECHARS);
        copyTeamName(b0, side, false, false);
        return 1;
    }
    case 26: return configureTopScorer();
    case 31: {
        // The current highlight's team and player (slot 0: nobody) and its score.
        const int32_t team = REPLAY_getHightlightTeam(), player = REPLAY_getHightlightPlayer();
        const int32_t side = team == 1 ? 1 : 0;
        const VZDBPLAYER *d = player > 0 ? slotPlayer(side, player) : nullptr;
        b0.side = side;
        b0.slot = d ? player : -1;
        std::memset(b0.playerName, 0, sizeof b0.playerName);
        if (d) VZDB_strncpy(b0.playerName, d->displayName, CHOREPOP_NAMECHARS);
        copyTeamName(b0, side, false, false);
        b0.goals = static_cast<uint16_t>(REPLAY_getHightlightScore(0));
        b1.goals = static_cast<uint16_t>(REPLAY_getHightlightScore(1));
        return 1;
    }
    case 36: case 37:
        if (!statsPlayer(data)) return 0;
        b0.playerGoals = data->stats ? data->stats->goals : 0;
        return 1;
    case 38: case 39: case 40: case 41: case 42: {
        if (!statsPlayer(data)) return 0;
        if (const STATSPLAYER *s = data->stats) {
            b0.shotCounter[0] = s->shots;
            b0.shotCounter[1] = s->shotsOnTarget;
            b0.touches = s->touches;
            b0.passes = s->passes;
            b0.passesCompleted = s->passesCompleted;
            b0.possessionTotal =
                static_cast<uint16_t>(s->possessionOwnThird + s->possessionMiddleThird + s->possessionAttackingThird);
            b0.tackles = s->tackles;
        }
        return 1;
    }
    case 43: case 46: return statsPlayer(data);
    case 44: {
        if (!statsPlayer(data)) return 0;
        // Emptied first, so a player without facts gets a blank text and not the debut of the
        // player shown before.
        std::memset(b0.factText, 0, sizeof b0.factText);
        if (const CHOREO_PLAYERFACTS *f = factsOf(b0)) VZDB_strncpy(b0.factText, f->debut, CHOREPOP_FACTCHARS);
        return 1;
    }
    case 45: case 47: {
        if (!statsPlayer(data)) return 0;
        const CHOREO_PLAYERFACTS *f = factsOf(b0);
        if (type == 45) {
            b0.factByte[0] = 5;
            if (f) b0.factByte[1] = f->fixed;
        } else {
            b0.factWord[0] = 99;
            if (f) b0.factWord[1] = f->caps;
        }
        return 1;
    }
    case 48: case 49:
        bothSides(false, true);
        tournamentScores(info);
        return 1;
    case 50: case 53: bothSides(false, true); return 1;
    case 54:
        bothSides(false, false);
        b0.kit = 1;
        b1.kit = 2;
        return 1;
    case 56: case 57:
        bothSides(false, true);
        for (int32_t i = 0; i < 2; ++i) {
            CHOREO_POPUPBLOCK &b = m_popup.block[i];
            if (type == 56) {
                // Entries 2 and 3 of the form list belong to blocks 0 and 1. The four words go
                // over in the order wins, draws, losses, points, which type 57 uses as well for
                // the head-to-head record.
                const TMFORMBLOCK &f = info.form[2 + i];
                const uint16_t v[4] = {f.wins, f.draws, f.losses, f.points};
                std::memcpy(b.recentForm, v, sizeof v);
            } else {
                const TMHEADTOHEAD &h = info.headToHead;
                const uint16_t v[4] = {i ? h.awayWins : h.homeWins, i ? h.awayDraws : h.homeDraws,
                                       i ? h.awayLosses : h.homeLosses, i ? h.awayPoints : h.homePoints};
                std::memcpy(b.headToHead, v, sizeof v);
            }
        }
        return 1;
    case 58:
        bothSides(false, false);
        tournamentScores(info);
        return 1;
    case 59:
        // A match without a winner falls back to side 0, which keeps the side valid for the name
        // lookup.
        b0.side = Game.endingWinner >= 0 && Game.endingWinner <= 1 ? Game.endingWinner : 0;
        copyTeamName(b0, b0.side, false, false);
        return 1;
    default: return 1;
    }
}

void CHOREPOP_autoReplayPopups(int32_t phase) {
    switch (phase) {
    case 0: reverseCaption = 0; break;
    case 1:
        // Events go out when the camera's angle and the remembered one differ. The old caption is
        // hidden before m_popup is overwritten with the new one. The flag changes even if the new
        // pop-up is refused, so a missing layout is not tried again on each update.
        if (!reverseCaption && CAM_isReverseAngle()) {
            sendWord(EVENT_HIDE, 1);
            if (CHOREO_configurePopup(33, nullptr)) sendWord(EVENT_SHOW, 1);
            reverseCaption = 1;
        } else if (reverseCaption && !CAM_isReverseAngle()) {
            sendWord(EVENT_HIDE, 1);
            if (CHOREO_configurePopup(32, nullptr)) sendWord(EVENT_SHOW, 1);
            reverseCaption = 0;
        }
        break;
    case 2:
        // A replay that ends on the reverse angle would otherwise leave its caption up. With the
        // flag down nothing is sent here, so the caption of type 32 is left to its own timer.
        if (reverseCaption) {
            sendWord(EVENT_HIDE, 1);
            reverseCaption = 0;
        }
        break;
    default: break;
    }
}
