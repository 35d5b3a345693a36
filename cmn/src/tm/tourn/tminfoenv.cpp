// The environment record of the current fixture and the in-match form
// record; see tminfo.h.
#include <cstdlib>
#include <utility>
#include <cstring>

#include "cmn/src/tm/tourn/tmcomp.h"
#include "cmn/src/tm/tourn/tminfo.h"

namespace {

// Kick-off slots (quarter hours after 10:00) from which a match of the
// month is played in the evening.
const uint8_t duskSlot[12] = {24, 24, 28, 30, 34, 36, 36, 34, 34, 28, 24, 24};

// Chances in percent by month, 0 to 11. TMINFO_setEnviroInfo rolls against them, and because the
// entries all stay below 100, percent() passes them through unchanged.
struct CLIMATE {
    uint8_t precipitation[12], overcast[12];
};
enum { HUMIDSUMMER, DRYSUMMER, TEMPERATE };
// The rows stand in the order of the enum above, which climateOf uses as the index, so the two
// must be changed together.
const CLIMATE climates[3] = {
    {{10, 10, 25, 40, 40, 60, 80, 80, 60, 25, 25, 10}, {25, 25, 40, 60, 60, 80, 95, 95, 80, 40, 40, 25}},
    {{25, 25, 25, 10, 0, 0, 0, 0, 0, 10, 25, 25}, {35, 35, 25, 15, 0, 0, 0, 0, 0, 15, 35, 35}},
    {{40, 25, 25, 10, 10, 10, 10, 10, 25, 25, 40, 40}, {75, 40, 40, 25, 25, 25, 25, 25, 40, 40, 75, 75}},
};

template <size_t N>
bool listed(const uint16_t (&codes)[N], uint32_t code) {
    for (uint16_t c : codes)
        if (c == code) return true;
    return false;
}

// The climate of a region, or for a region code below 2 of the climate
// league; anything unlisted has the temperate climate.
const CLIMATE &climateOf(uint32_t region, uint32_t league) {
    static const uint16_t humidRegions[] = {58}, humidLeagues[] = {19};
    static const uint16_t dryRegions[] = {40, 41, 63, 74, 15}, dryLeagues[] = {12, 6, 17, 8, 18};
    if (region < 2) {
        if (listed(humidLeagues, league)) return climates[HUMIDSUMMER];
        if (listed(dryLeagues, league)) return climates[DRYSUMMER];
        return climates[TEMPERATE];
    }
    if (listed(humidRegions, region)) return climates[HUMIDSUMMER];
    if (listed(dryRegions, region)) return climates[DRYSUMMER];
    return climates[TEMPERATE];
}

// A chance above 100 is replaced by a random one from 0 to 99; anything else passes through.
int32_t percent(int32_t chance) { return chance > 100 ? std::rand() % 100 : chance; }

bool plays(const SCHEDULE &f, uint32_t team) { return f.homeTeam == team || f.awayTeam == team; }

// The team's games in the group: played and scheduled.
void groupGames(const TMGROUP *g, uint32_t team, int32_t *played, int32_t *total) {
    *played = *total = 0;
    for (int32_t i = 0; i < g->scheduleLength; i++) {
        if (!plays(g->schedule[i], team)) continue;
        // The total includes the played games, so total minus played is what the team has left in
        // this group.
        ++*total;
        if (g->schedule[i].flags & SCHED_PLAYED) ++*played;
    }
}

// Counts over the whole competition: played, scheduled and played at home.
struct GAMECOUNTS {
    int32_t played, total, homePlayed;
};
// Unlike groupGames this walks every group of the competition. Team 0 matches no game and gets
// zeros.
GAMECOUNTS gameCounts(TMCOMPETITION *comp, uint32_t team) {
    GAMECOUNTS c{0, 0, 0};
    for (const TMGROUP *g = comp->groups; g; g = g->next)
        for (int32_t i = 0; i < g->scheduleLength; i++) {
            const SCHEDULE &f = g->schedule[i];
            if (!team || !plays(f, team)) continue;
            c.total++;
            if (!(f.flags & SCHED_PLAYED)) continue;
            c.played++;
            if (f.homeTeam == team) c.homePlayed++;
        }
    return c;
}

// The team's played games in schedule order (at most cap kept, the latest).
int32_t playedGames(TMCOMPETITION *comp, uint32_t team, const SCHEDULE **out, int32_t cap) {
    int32_t n = 0;
    // The search position is kept outside this function, so it must be restarted here, and no
    // other search may run between the calls below.
    TMCOMP_initSequentialMatchSearch(comp);
    while (const SCHEDULE *f = TMCOMP_nextSequentialMatch(comp)) {
        if (!team || !plays(*f, team) || !(f->flags & SCHED_PLAYED)) continue;
        if (n == cap) {
            // With the list full, the oldest game falls off the front and the newest goes last.
            // With cap 2 and games A, B, C the result is B, C, so the order stays oldest first.
            std::memmove(out, out + 1, sizeof *out * static_cast<size_t>(cap - 1));
            out[cap - 1] = f;
        } else {
            out[n++] = f;
        }
    }
    return n;
}

// Only goals are compared: a match level on goals is a draw here even if penalties settled it.
int32_t outcomeFor(const SCHEDULE &f, uint32_t team) {
    const int32_t own = f.homeTeam == team ? f.homeGoals : f.awayGoals;
    const int32_t other = f.homeTeam == team ? f.awayGoals : f.homeGoals;
    return own > other ? 0 : own < other ? 1 : 2;  // win, loss, draw
}

// The first condition that holds decides, so a decisive match that is also the home opener gets
// the big figure.
uint8_t crowdPercent(bool enabled, bool decisive, bool important, bool opener, uint8_t big, uint8_t middle,
                     uint8_t small) {
    if (!enabled) return 0;
    return decisive ? big : important ? middle : opener ? small : 0;
}

}  // namespace

// Gives the table index the team at position would reach after an assumed run of results. Kinds 0
// to 2 change only that team's points, so they show how far it can climb while the others stand
// still; from kind 3 on, every other team wins all its remaining games. points and left are in
// table order, and a position outside the table gives 0.
int32_t _getTeamsPossiblePosition(int32_t kind, int32_t count, const int32_t *points, const int32_t *left,
                                  int32_t position) {
    count = TMGROUP_clamp(count, TMGROUP_SLOTS);
    if (position < 0 || position >= count) return 0;
    int32_t p[TMGROUP_SLOTS], who[TMGROUP_SLOTS];
    for (int32_t i = 0; i < count; i++) {
        p[i] = points[i];
        who[i] = i;
        const int32_t games = left[i] > 0 ? left[i] : 0;
        if (i == position) {
            switch (kind) {
            case 0: p[i] += 3 * games; break;
            // Kind 1 wins all but one of the remaining games and draws that one, kind 2 loses it:
            // with 4 left they add 10 and 9. With fewer than 3 left neither adds anything.
            case 1: if (games >= 3) p[i] += (games - 1) * 3 + 1; break;
            case 2: if (games >= 3) p[i] += (games - 1) * 3; break;
            case 3: p[i] += 3; break;
            case 4: p[i] += 1; break;
            default: break;
            }
        } else if (kind >= 3) {
            // Each rival gets full points even where two of them still meet, so the resulting
            // place is a pessimistic bound. From 10, 9 and 7 points with one game left each, kind
            // 4 for the second team gives 13, 10, 10, and it stays at index 1.
            p[i] += 3 * games;
        }
    }
    // A team moves up only past one with strictly fewer points: ties keep
    // the table's order.
    for (int32_t pass = 0; pass + 1 < count; pass++)
        for (int32_t i = 0; i + 1 < count; i++)
            if (p[i] < p[i + 1]) {
                // who must be swapped along with p, as it is the only link from a sorted row back
                // to the original index that the last loop looks for.
                std::swap(p[i], p[i + 1]);
                std::swap(who[i], who[i + 1]);
            }
    for (int32_t i = 0; i < count; i++)
        if (who[i] == position) return i;
    return 0;
}

// Counts results over the last n played games of the whole competition, or over all of them when n
// is 0 or not below the number played. The return value is the number of played games kept, not
// the number counted, so callers use it to tell whether there is any form at all. Each of the
// three outputs may be null.
int32_t _getTeamStatsForNGames(TMCOMPETITION *comp, uint32_t team, int32_t n, int32_t *wins, int32_t *losses,
                               int32_t *draws) {
    enum { KEPT = 1024 };
    // Static because of its size; every call overwrites it, so calls must not overlap between
    // threads.
    static const SCHEDULE *games[KEPT];
    const int32_t played = playedGames(comp, team, games, KEPT);
    int32_t w = 0, l = 0, d = 0;
    const int32_t from = n > 0 && n < played ? played - n : 0;
    for (int32_t i = from; i < played; i++) {
        const int32_t o = outcomeFor(*games[i], team);
        (o == 0 ? w : o == 1 ? l : d)++;
    }
    if (wins) *wins = w;
    if (losses) *losses = l;
    if (draws) *draws = d;
    return played;
}

int32_t _getHomeGamesPlayedNumber(TMCOMPETITION *comp, uint32_t team) { return gameCounts(comp, team).homePlayed; }

// The record is input as well as output: region, climate league, derby, groundsman, flags level
// and the enabled switches are read from it and must be set before the call. Without a current
// fixture or its group only noFixture is written and the other fields keep their old values.
void TMINFO_setEnviroInfo(TMCOMPETITION *comp, TMENVIROINFO *out) {
    const SCHEDULE *f = comp->currentFixture;
    const TMGROUP *group = f ? TMCOMP_findGroup(comp, f->group) : nullptr;
    if (!f || !group) {
        out->noFixture = 1;
        return;
    }
    out->noFixture = 0;
    // A month from a date code has four bits: keep it inside the tables.
    const int32_t month = TMGROUP_clamp(f->date >> 11 & 15, 11), slot = f->date & 63;
    // The slot is the low six bits of the date code. In month 0 the limit is 24 quarter hours
    // after 10:00, so a 15:45 start (slot 23) gives 0 and a 16:00 start gives 2.
    out->timeOfDay = slot < duskSlot[month] ? 0 : 2;

    const CLIMATE &climate = climateOf(out->regionCode, out->climateLeague);
    const int32_t rain = percent(climate.precipitation[month]);
    const int32_t cloud = percent(climate.overcast[month]);
    // Rain and cloud are rolled separately, so rain without an overcast sky can occur. A chance of
    // 0 never passes, as the roll is at least 0.
    out->precipitation = std::rand() % 100 < rain ? 1 : 0;
    out->overcast = std::rand() % 100 < cloud ? 1 : 0;

    // The shift has no mask, so the competition has to stay the topmost field of the flags.
    const int32_t competition = f->flags >> SCHED_COMPSHIFT;
    const bool big = gSeason.gameMode == TMMODE_EFA || gSeason.gameMode == TMMODE_ECC || competition == 2 ||
                     competition == 3;
    const bool opener = (f->flags & SCHED_HOMEOPEN) != 0, final = (f->flags & SCHED_FINAL) != 0;
    out->homeOpener = opener ? 1 : 0;

    int32_t played[2], total[2];
    groupGames(group, f->homeTeam, &played[0], &total[0]);
    groupGames(group, f->awayTeam, &played[1], &total[1]);
    bool last[2] = {false, false};
    // The fixture at hand is not yet marked played, so a team's last league game shows as 37
    // played of 38. Outside seasons and in other competitions neither side has a last game.
    if (TOURN_isTrueSeasonMode(gSeason.gameMode) && competition == 0)
        for (int32_t s = 0; s < 2; s++) last[s] = played[s] == total[s] - 1;
    out->homeLastGame = out->homeLastGame2 = last[0] ? 1 : 0;
    out->awayLastGame = last[1] ? 1 : 0;

    // Only the home team's last game or a final makes the match decisive; the away team's last
    // game is reported but does not raise the crowd figures.
    const bool derby = out->derby != 0, decisive = last[0] || final, important = opener || derby || big;
    static const uint8_t flagPercent[10] = {0, 20, 40, 60, 80, 100, 100, 100, 100, 100};
    const int32_t factor = decisive ? 3 : important ? 2 : 1;
    // The level is multiplied by the importance and capped at the last table entry: level 1 in a
    // derby gives index 2 and 40 percent, level 3 in a final gives index 9 and 100.
    const int32_t index = factor * out->flagsLevel > 9 ? 9 : factor * out->flagsLevel;
    out->crowdFlags = flagPercent[index];
    // Here a home opener earns only the small figure, whereas for the flags above it ranks with
    // derbies and big matches. An ordinary match gets 0.
    out->crowdFlares = crowdPercent(out->flaresEnabled, decisive, derby || big, opener, 100, 50, 20);
    out->crowdFlashes = crowdPercent(out->flashesEnabled, decisive, derby || big, opener, 100, 80, 50);
    out->crowdStreamers = crowdPercent(out->streamersEnabled, decisive, derby || big, opener, 100, 50, 20);
    // Friendlies overwrite all four figures set above, so this block has to come after them.
    if (gSeason.gameMode == TMMODE_FRIENDLY) {
        const uint8_t v = derby ? 80 : 20;
        out->crowdFlags = out->flagsLevel ? v : 0;
        out->crowdFlares = out->flaresEnabled ? v : 0;
        out->crowdFlashes = out->flashesEnabled ? v : 0;
        out->crowdStreamers = out->streamersEnabled ? v : 0;
    }

    const int32_t homeGames = _getHomeGamesPlayedNumber(comp, f->homeTeam);
    // Wear climbs one step every four home games and starts again after sixteen: 13 games give 3,
    // 16 give 0. A groundsman turns step 3 back to 0.
    int32_t wear = homeGames % 16 / 4;
    if (out->groundsman && wear == 3) wear = 0;
    out->pitchWear = static_cast<uint8_t>(wear);

    // The table figures from a sorted copy: the competition keeps its order.
    TMGROUP sorted = *group;
    TMGROUP_sort(&sorted);
    const int32_t count = TMGROUP_clamp(sorted.teamCount, TMGROUP_SLOTS);
    int32_t points[TMGROUP_SLOTS], left[TMGROUP_SLOTS], position[2] = {0, 0}, teamPoints[2] = {0, 0};
    const uint32_t teams[2] = {f->homeTeam, f->awayTeam};
    for (int32_t i = 0; i < count; i++) {
        // tableOrder maps a table place to a slot in stats; the clamp keeps a bad entry inside the
        // array.
        const int32_t slotIndex = TMGROUP_clamp(sorted.tableOrder[i], TMGROUP_SLOTS - 1);
        const TMTEAMSTATS &s = sorted.stats[slotIndex];
        int32_t p, t;
        groupGames(&sorted, s.teamId, &p, &t);
        points[i] = s.points;
        left[i] = t - p;
        for (int32_t side = 0; side < 2; side++)
            if (s.teamId == teams[side]) {
                position[side] = i;
                // The reported points are the low byte read as signed, while the placing sums use
                // the full value in points.
                teamPoints[side] = static_cast<int8_t>(s.points & 0xFF);
            }
    }
    static const int32_t kinds[6] = {TMINFO_WORSTIFWIN,   TMINFO_WORSTIFLOSE,   TMINFO_WORSTIFDRAW,
                                     TMINFO_BESTIFALLWON, TMINFO_BESTIFONELOST, TMINFO_BESTIFONEDRAWN};
    for (int32_t side = 0; side < 2; side++) {
        int32_t w = 0, l = 0, d = 0;
        // Form covers the latest five games of the whole competition, whereas played and total
        // above count this group only.
        const int32_t n = _getTeamStatsForNGames(comp, teams[side], 5, &w, &l, &d);
        out->played[side] = static_cast<uint16_t>(played[side]);
        out->total[side] = static_cast<uint16_t>(total[side]);
        out->pointsLastFive[side] = static_cast<uint16_t>(n ? 3 * w + d : 0);
        out->position[side] = static_cast<uint16_t>(position[side]);
        out->points[side] = static_cast<uint16_t>(teamPoints[side]);
        for (int32_t k = 0; k < 6; k++) {
            int32_t at = _getTeamsPossiblePosition(kinds[k], count, points, left, position[side]);
            // A team that has not played yet gets the extremes, last place and first place,
            // instead of the computed ones.
            if (played[side] == 0 && kinds[k] == TMINFO_WORSTIFWIN) at = count - 1;
            if (played[side] == 0 && kinds[k] == TMINFO_BESTIFALLWON) at = 0;
            // The two sides alternate: kind 1 of the away team lands at index 3.
            out->possible[2 * k + side] = static_cast<uint8_t>(at);
        }
    }
    out->groupTeamCount = static_cast<uint16_t>(count);
}

// Clearing the record first lets each section below simply be skipped when it has no data: its
// leading 1, which marks it as filled, then stays 0.
void TMINFO_getIngamePopupInfo(TMCOMPETITION *comp, TMINGAMEPOPUPINFO *out) {
    std::memset(out, 0, sizeof *out);
    const int32_t mode = gSeason.gameMode;
    out->modeKind = mode == TMMODE_FRIENDLY ? 0 : mode == 34 ? 1 : 2;
    const SCHEDULE *f = comp->currentFixture;
    const TMGROUP *g = comp->currentGroup;
    if (g && g->type == TMGT_KNOCKOUT) {
        out->roundId = static_cast<uint8_t>(g->playoffRound);
        if (f) out->leg = static_cast<uint8_t>(f->flags >> SCHED_LEGSHIFT & 15);
    }
    out->year = static_cast<uint8_t>(gSeason.year);
    out->constant4 = 4;
    out->constant7 = 7;
    // Everything after this needs the two teams; the mode, round and year above are set even
    // without a fixture.
    if (!f) return;
    const uint32_t teams[2] = {f->homeTeam, f->awayTeam};
    // Blocks 0 and 1 hold home and away form over all games, blocks 2 and 3 the same over the last
    // five; the low bit picks the side.
    for (int32_t block = 0; block < 4; block++) {
        int32_t w = 0, l = 0, d = 0;
        if (!_getTeamStatsForNGames(comp, teams[block & 1], block < 2 ? 0 : 5, &w, &l, &d)) continue;
        out->form[block] = {1, static_cast<uint16_t>(3 * w + d), static_cast<uint8_t>(w), static_cast<uint8_t>(l),
                            static_cast<uint8_t>(d)};
    }
    // The games in which the home team hosted the away team.
    int32_t hw = 0, hl = 0, dr = 0, met = 0;
    for (const TMGROUP *grp = comp->groups; grp; grp = grp->next)
        for (int32_t i = 0; i < grp->scheduleLength; i++) {
            const SCHEDULE &s = grp->schedule[i];
            if (!(s.flags & SCHED_PLAYED) || s.homeTeam != teams[0] || s.awayTeam != teams[1]) continue;
            met++;
            (s.homeGoals > s.awayGoals ? hw : s.homeGoals < s.awayGoals ? hl : dr)++;
        }
    // The away half mirrors the home half. Two home wins, one draw and one away win give 7 points
    // to the home team and 4 to the away team.
    if (met)
        out->headToHead = {1, static_cast<uint16_t>(3 * hw + dr), static_cast<uint8_t>(hw), static_cast<uint8_t>(hl),
                           static_cast<uint8_t>(dr), static_cast<uint16_t>(3 * hl + dr), static_cast<uint8_t>(hl),
                           static_cast<uint8_t>(hw), static_cast<uint8_t>(dr)};
    for (int32_t side = 0; side < 2; side++) {
        const SCHEDULE *games[2];
        // The cap of 2 keeps just the two latest games, oldest first, so games[0] exists only if
        // the team has played at least twice.
        if (playedGames(comp, teams[side], games, 2) < 2) continue;
        const SCHEDULE &p = *games[0];  // the second most recent
        const uint32_t opponent = p.homeTeam == teams[side] ? p.awayTeam : p.homeTeam;
        out->previous[side] = {1, static_cast<uint8_t>((p.flags >> SCHED_DECIDEDSHIFT & 3) == 2 ? 1 : 0),
                               p.homeGoals, p.awayGoals, p.homePens, p.awayPens, static_cast<uint16_t>(opponent),
                               p.homeTeam};
    }
    const GAMECOUNTS home = gameCounts(comp, teams[0]), away = gameCounts(comp, teams[1]);
    // Whole-number division rounds down: 7 of 38 games give 18.
    out->homePercentPlayed = static_cast<uint8_t>(home.played && home.total ? home.played * 100 / home.total : 0);
    out->awayPercentPlayed = static_cast<uint8_t>(away.played && away.total ? away.played * 100 / away.total : 0);
}

void TOURN_getEnviromentInfo(TMENVIROINFO *out) { TMINFO_setEnviroInfo(&gSeason.comp, out); }
void TOURN_getIngamePopupInfo(TMINGAMEPOPUPINFO *out) { TMINFO_getIngamePopupInfo(&gSeason.comp, out); }
