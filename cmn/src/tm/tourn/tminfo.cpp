// Competition information records for screens; see tminfo.h.
#include "cmn/src/tm/tourn/tminfo.h"

#include <cstring>

#include "cmn/src/tm/tourn/schedule.h"
#include "cmn/src/tm/tourn/simulate.h"
#include "cmn/src/tm/tourn/tmcomp.h"
#include "core/mem.h"

namespace {

// The season's first-match date and whether it has been read.
struct FirstMatch {
    // The values are the byte forms TMINFO_setFirstMatch takes from its record, with the month
    // counted from 0 as _getWeekNumber expects.
    int32_t day, month, year;
    bool read;
} firstMatch;

bool domesticSeason() { return gSeason.gameMode >= 3 && gSeason.gameMode <= 17; }

// Accepts a null fixture, so callers may pass comp->currentFixture unchecked and test only the
// group for null.
TMGROUP *groupOf(TMCOMPETITION *comp, const SCHEDULE *f) { return f ? TMCOMP_findGroup(comp, f->group) : nullptr; }

// Needs a non-null fixture. The user-side bytes and the first-leg goals are written only when they
// apply and noCurrentFixture is left to the caller, so the record should arrive zeroed.
void fillInScheduleInfo(TMCOMPETITION *comp, const SCHEDULE *f, TMMATCHINFO *out) {
    out->homeTeam = f->homeTeam;
    out->awayTeam = f->awayTeam;
    int32_t hour, minute, day, month, yearBit;
    SCHEDULE_getTime(f->date, &hour, &minute);
    SCHEDULE_getDate(f->date, &day, &month, &yearBit);
    out->hour = static_cast<uint8_t>(hour);
    out->minute = static_cast<uint8_t>(minute);
    out->day = static_cast<uint8_t>(day);
    out->month = static_cast<uint8_t>(month);
    out->year = static_cast<uint8_t>(gSeason.year + yearBit);
    // out->year must be set by now. It is passed in its byte form because firstMatch.year was
    // stored from the same field, so the year comparisons in _getWeekNumber compare like with
    // like.
    out->week = static_cast<uint16_t>(
        _getWeekNumber(firstMatch.year, firstMatch.month, firstMatch.day, out->year, month, day));
    // The shift binds tighter than the mask, so this takes the four leg bits; the competition on
    // the next line is all the bits from SCHED_COMPSHIFT up.
    const int32_t leg = f->flags >> SCHED_LEGSHIFT & 15;
    out->competition = static_cast<uint8_t>(f->flags >> SCHED_COMPSHIFT);
    out->group = f->group;
    out->stage = f->stage;
    out->userFixture = f->flags & SCHED_USER ? 1 : 0;
    out->played = f->flags & SCHED_PLAYED ? 1 : 0;
    if (out->userFixture) {
        out->homeIsUser = static_cast<uint8_t>(TMCOMP_isUserTeam(comp, f->homeTeam));
        out->awayIsUser = static_cast<uint8_t>(TMCOMP_isUserTeam(comp, f->awayTeam));
    }
    out->homeOpener = f->flags & SCHED_HOMEOPEN ? 1 : 0;
    out->final = f->flags & SCHED_FINAL ? 1 : 0;
    out->leg = static_cast<uint8_t>(leg);
    out->resultKind = static_cast<uint8_t>(f->flags >> SCHED_DECIDEDSHIFT & 3);
    out->homePens = f->homePens;
    out->awayPens = f->awayPens;
    const TMGROUP *g = groupOf(comp, f);
    // First-leg goals matter only on leg 2 of a group with tie-breaker 3. They come from the
    // group's first fixture in that fixture's own home and away order, with no swap to suit this
    // leg.
    if (g && g->ingameTiebreaker == 3 && leg == 2 && g->scheduleLength > 0) {
        out->firstLegHome = g->schedule[0].homeGoals;
        out->firstLegAway = g->schedule[0].awayGoals;
    }
    out->matchNumber = f->matchNumber;
}

// Begins the sequential search again, so it must not be called while another walk, such as the
// loop in TMINFO_setFixturesInfo, is under way.
const SCHEDULE *firstFixture(TMCOMPETITION *comp) {
    TMCOMP_initSequentialMatchSearch(comp);
    return TMCOMP_nextSequentialMatch(comp);
}

}  // namespace

// Months count from 0. Adds the days left in the first month, the whole months between and the day
// reached, then turns them into weeks from 1. From day 28 of month 7 to day 10 of month 8 is 31 -
// 28 + 10 = 13 days, which gives week 2.
int32_t _getWeekNumber(int32_t firstYear, int32_t firstMonth, int32_t firstDay, int32_t year, int32_t month,
                       int32_t day) {
    // Two years in a row let a span cross December without wrapping the index. The highest index
    // read is month + 11, at most 22.
    static const int32_t lengths[24] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31,
                                        31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A month from a date code has four bits: keep the lookups inside the table.
    firstMonth = TMGROUP_clamp(firstMonth, 11);
    month = TMGROUP_clamp(month, 11);
    // Within one month the day difference is enough: day 3 to day 9 is 6 / 7 + 1 = week 1, day 3
    // to day 10 is week 2.
    if (month == firstMonth && year == firstYear) return day == firstDay ? 1 : (day - firstDay) / 7 + 1;
    // Counts the months strictly between the two. From month 7 to month 0 of a later year it is 0
    // + 11 - 7 = 4, months 8 to 11. Any later year is taken as the next one.
    const int32_t between = year > firstYear ? month + 11 - firstMonth : month - firstMonth - 1;
    int32_t days = lengths[firstMonth] - firstDay + day;
    for (int32_t i = 0; i < between; i++) days += lengths[firstMonth + 1 + i];
    return days / 7 + 1;
}

void TMINFO_setGlobalStatus(TMCOMPETITION *comp, TMGLOBALSTATUS *out) {
    const int32_t count = TMGROUP_clamp(comp->competitionCount, TOURN_COMPETITIONS);
    // The raw count goes out, while the loops here use the clamped one to stay inside rows.
    out->competitionCount = static_cast<uint8_t>(comp->competitionCount);
    bool all = true;
    for (int32_t c = 0; c < count; c++) all = all && comp->rows[c].finished;
    // With no competitions the loop leaves all true, so the season reads as complete. allFinished
    // set to 1 completes it whatever the rows say.
    out->seasonComplete = all || comp->allFinished == 1 ? 1 : 0;
    out->newSeason = gSeason.newSeason;
    out->domesticSeason = domesticSeason() ? 1 : 0;
    // Written only outside a domestic season; otherwise the caller's byte stays as it was. The
    // entries of comps past count are likewise left alone.
    if (!out->domesticSeason)
        out->americanOrKorean = gSeason.gameMode == TMMODE_ZUZ || gSeason.gameMode == TMMODE_KOREA ? 1 : 0;
    for (int32_t c = 0; c < count; c++) {
        const TMCOMPROW &r = comp->rows[c];
        out->comps[c] = {r.stageCount, r.finished, r.currentStage, r.advanced, r.advancedType};
    }
}

void TMINFO_setNextMatch(TMCOMPETITION *comp, TMMATCHINFO *out) {
    if (comp->currentFixture) {
        fillInScheduleInfo(comp, comp->currentFixture, out);
        out->noCurrentFixture = 0;
    } else {
        // The next fixture without making it current.
        const SCHEDULE *next = nullptr;
        // Scans the active groups directly instead of using the sequential search, so neither the
        // search nor comp->currentFixture is disturbed.
        for (const TMGROUP *g = comp->groups; g; g = g->next) {
            if (g->state != TMGS_ACTIVE) continue;
            for (int32_t i = 0; i < g->scheduleLength; i++) {
                const SCHEDULE &f = g->schedule[i];
                // The strict comparison keeps the first fixture met when two share a date, so
                // group order and then schedule order settle ties.
                if (!(f.flags & SCHED_PLAYED) && (!next || f.date < next->date)) next = &f;
            }
        }
        if (next) fillInScheduleInfo(comp, next, out);
        out->noCurrentFixture = 1;
    }
    if (!firstMatch.read) {
        // The record is thrown away; the call is made for the date it stores. If no fixture is
        // found, read stays false and the next call tries again.
        TMMATCHINFO first{};
        TMINFO_setFirstMatch(comp, &first);
    }
}

void TMINFO_setFirstMatch(TMCOMPETITION *comp, TMMATCHINFO *out) {
    const SCHEDULE *f = firstFixture(comp);
    if (!f) return;
    fillInScheduleInfo(comp, f, out);
    // Must follow the fill, since the date is copied from the record just written. An early return
    // above leaves the stored date and flag unchanged.
    firstMatch = {out->day, out->month, out->year, true};
}

// Clears only the flag; the old date stays in use until TMINFO_setFirstMatch stores another.
void TMINFO_resetFirstMatch() { firstMatch.read = false; }

void TMINFO_getLastSimResults(TMSIMRESULTS *out) {
    // Through locals: the record's fields are not aligned.
    uint16_t home, away, number;
    uint8_t homeGoals, awayGoals, extra, homePens, awayPens;
    SIMULATE_getLastSimResults(&home, &away, &homeGoals, &awayGoals);
    // The match number is fetched second but stored last, because the initializer below follows
    // the field order of TMSIMRESULTS.
    SIMULATE_getLastSimOTResults(&extra, &number, &homePens, &awayPens);
    *out = {home, away, homeGoals, awayGoals, extra, homePens, awayPens, number};
}

// Walks the sequential search once and packs the matching fixtures behind the four-byte head. An
// unknown kind or a capacity of 0 still writes the head, with a count of 0.
int32_t TMINFO_setFixturesInfo(TMCOMPETITION *comp, TMFIXTURESINFO *out, int32_t capacity, int32_t kind,
                               uint32_t team) {
    uint16_t count = 0, played = 0;
    if (capacity < 0) capacity = 0;
    if (kind >= 0 && kind <= 2) {
        TMCOMP_initSequentialMatchSearch(comp);
        while (const SCHEDULE *f = TMCOMP_nextSequentialMatch(comp)) {
            const int32_t competition = f->flags >> SCHED_COMPSHIFT;
            // Until the continental places are filled, stage 0 of competition 3 has no teams to
            // show: kind 0 lists such fixtures with team ids 0, kinds 1 and 2 leave them out.
            const bool hidden = competition == 3 && f->stage == 0 && !gSeason.continentalFilled;
            if (kind != 0) {
                if (!(f->flags & SCHED_USER) || hidden) continue;
                if (kind == 2 && team != 65535 && f->homeTeam != team && f->awayTeam != team) continue;
            }
            if (count >= capacity) continue;  // keep walking: the search marks every fixture
            // Zeroed for each fixture so that the reserved tail and the user-side bytes of other
            // fixtures go out as 0.
            TMFIXTUREENTRY e{};
            e.homeTeam = hidden ? 0 : f->homeTeam;
            e.awayTeam = hidden ? 0 : f->awayTeam;
            int32_t hour, minute, day, month, yearBit;
            SCHEDULE_getTime(f->date, &hour, &minute);
            SCHEDULE_getDate(f->date, &day, &month, &yearBit);
            e.hour = static_cast<uint8_t>(hour);
            e.minute = static_cast<uint8_t>(minute);
            e.day = static_cast<uint8_t>(day);
            e.month = static_cast<uint8_t>(month);
            e.year = static_cast<uint8_t>(gSeason.year + yearBit);
            e.homeGoals = f->homeGoals;
            e.awayGoals = f->awayGoals;
            e.competition = static_cast<uint8_t>(competition);
            // In TMMODE_KOREA the result is 0 for ordinary rounds and 1 for play-off rounds.
            // TMMODE_ZUZ keeps the fixture's own competition except in play-off rounds, which also
            // become 1.
            if (gSeason.gameMode == TMMODE_KOREA) e.competition = 0;
            if (gSeason.gameMode == TMMODE_ZUZ || gSeason.gameMode == TMMODE_KOREA) {
                const TMGROUP *g = groupOf(comp, f);
                if (g && g->playoffRound != 0) e.competition = 1;
            }
            e.group = f->group;
            e.stage = f->stage;
            e.userFixture = f->flags & SCHED_USER ? 1 : 0;
            e.played = f->flags & SCHED_PLAYED ? 1 : 0;
            if (e.userFixture) {
                e.homeIsUser = static_cast<uint8_t>(TMCOMP_isUserTeam(comp, f->homeTeam));
                e.awayIsUser = static_cast<uint8_t>(TMCOMP_isUserTeam(comp, f->awayTeam));
            }
            e.homeOpener = f->flags & SCHED_HOMEOPEN ? 1 : 0;
            e.final = f->flags & SCHED_FINAL ? 1 : 0;
            e.leg = static_cast<uint8_t>(f->flags >> SCHED_LEGSHIFT & 15);
            e.matchNumber = f->matchNumber;
            // entries is declared with one element, so the place is worked out in bytes: entry 2
            // starts at 4 + 32 * 2 = 68. The buffer must hold TMINFO_fixturesBytes(capacity)
            // bytes.
            std::memcpy(reinterpret_cast<uint8_t *>(out) + TMINFO_fixturesBytes(count), &e, sizeof e);
            if (e.played) played++;
            count++;
        }
    }
    uint16_t current = comp->currentFixture ? comp->currentFixture->matchNumber : 65535;
    // For one team's list the match number is replaced by the number of played entries stored.
    // With 5 played entries in front, 5 is the index of the first one still to play.
    if (kind == 2 && comp->currentFixture) current = played;
    std::memcpy(&out->count, &count, 2);
    std::memcpy(&out->current, &current, 2);
    return count;
}

void TMINFO_setGroupInfo(TMCOMPETITION *comp, TMGROUPINFO *out) {
    const SCHEDULE *f = comp->currentFixture;
    const TMGROUP *g = groupOf(comp, f);
    // A null current fixture also ends here, which is why f can be read without a check further
    // down.
    if (!g) {
        out->noGroup = 1;
        return;
    }
    out->competition = g->competition;
    out->stage = g->stage;
    out->stageType = g->type;
    // A league in a domestic season and the final report 99 in place of the group's advance count.
    const bool through99 = (g->type == TMGT_LEAGUE && domesticSeason()) || g->playoffRound == 7;
    out->teamsThrough = static_cast<uint8_t>(through99 ? 99 : g->advanceCount);
    out->roundId = static_cast<uint8_t>(g->playoffRound);
    out->matchesPerPair = g->matchesPerPair;
    out->matchPlayType = g->matchPlayType;
    out->tiebreak = static_cast<uint8_t>(g->ingameTiebreaker);
    out->friendly = g->type == TMGT_USER1 ? 1 : 0;
    out->competitionMatch = g->type != TMGT_USER1 ? 1 : 0;
    const int32_t leg = f->flags >> SCHED_LEGSHIFT & 15;
    // Tie-breaker 3 is settled over two legs, so it applies only on leg 2; any other non-zero rule
    // applies to every fixture.
    out->tiebreakApplies = g->ingameTiebreaker != 0 && (g->ingameTiebreaker != 3 || leg == 2) ? 1 : 0;
    out->ladderPosition = static_cast<uint8_t>(g->ladderPosition);
    out->friendlyHome = g->teamIds[0];
    out->friendlyAway = g->teamIds[1];
    out->fixtureCount = static_cast<uint32_t>(g->scheduleLength);
    out->noGroup = 0;
}

void TMINFO_setTeamStatsInfo(TMCOMPETITION *comp, TMTEAMSTATSINFO *out, int32_t index) {
    const TMGROUP *g = groupOf(comp, comp->currentFixture);
    // index addresses stats directly and not through tableOrder, so it is not a table rank. It is
    // checked against the 21 records, not the group's team count. On failure only noGroup is
    // written.
    if (!g || index < 0 || index >= TMGROUP_SLOTS) {
        out->noGroup = 1;
        return;
    }
    const TMTEAMSTATS &s = g->stats[index];
    out->teamId = s.teamId;
    out->played = s.played;
    out->points = s.points;
    out->won = s.wins;
    out->lost = s.losses;
    out->drawn = s.draws;
    out->goalsFor = s.goalsFor;
    out->goalsAgainst = s.goalsAgainst;
    out->winningRun = s.winningRun;
    out->losingRun = s.losingRun;
    out->noGroup = 0;
}

void TMINFO_setCompInfo(TMCOMPETITION *comp, TMCOMPINFO *out) {
    const TMGROUP *first = comp->groups;
    // Returns without touching the record, so the caller must be ready to find its own earlier
    // contents there.
    if (!first || first->type == TMGT_USER1) return;
    out->competitionCount = static_cast<uint8_t>(comp->competitionCount);
    out->userTeamCount = comp->userTeamCount;
    const int32_t teams = TMGROUP_clamp(comp->totalTeamCount, TOURN_TOTALTEAMS);
    out->teamCount = static_cast<uint8_t>(teams);
    for (int32_t i = 0; i < teams; i++) out->teamIds[i] = comp->totalTeams[i];
    out->knockoutStart = first->type == TMGT_PLAYOFF ? 1 : 0;
    int32_t listed = 0;
    for (const TMGROUP *g = first; g && listed < TMINFO_LISTEDGROUPS; g = g->next) {
        // listed advances only for groups that pass this test, which keeps the output rows without
        // gaps.
        if (g->competition != 0 || g->type != TMGT_USER1) continue;
        const int32_t n = TMGROUP_clamp(g->teamCount, TMINFO_LISTEDTEAMS);
        out->groupTeamCounts[listed] = static_cast<uint8_t>(n);
        for (int32_t i = 0; i < n; i++) out->groupTeams[listed][i] = g->teamIds[i];
        listed++;
    }
    out->groupCount = static_cast<uint8_t>(listed);
}

int32_t TMINFO_setTeamsTablePosition(TMCOMPETITION *comp, int32_t a, int32_t b, uint32_t team) {
    // The record is over 17 KB, so it is taken from the heap rather than the stack, and it must be
    // freed on the way out.
    auto *record = static_cast<TMSTANDINGSINFO *>(MEM_allocz("standings", sizeof(TMSTANDINGSINFO), 0x100));
    if (!record) return 0;
    if (gSeason.gameMode == TMMODE_LADDER) a = b = 0;
    TMINFO_setStandingsInfo(comp, record, a, b);
    // 0 is also the top row, so a caller cannot tell a leader from a team that is absent or a
    // failed allocation.
    int32_t position = 0;
    const int32_t tables = TMGROUP_clamp(record->tableCount, TMINFO_TABLES);
    for (int32_t t = 0; t < tables; t++) {
        const int32_t rows = TMGROUP_clamp(record->rowCounts[t], TMINFO_ROWS);
        // There is no early exit: a team listed in several tables gets its row in the last of
        // them.
        for (int32_t r = 0; r < rows; r++)
            if (record->tables[t][r].teamId == team) position = r;
    }
    MEM_free(record);
    return position;
}

namespace {

// The target is stored in either case; flag only decides whether the change is announced. It never
// clears stageChange.
void setStageChange(TMCOMPETITION *comp, const TMCOMPROW &r, bool flag) {
    comp->stageChangeCompetition = r.advanceCompetition;
    comp->stageChangeStage = r.advanceStage;
    if (flag) comp->stageChange = 1;
}

}  // namespace

// Handles the rows in order and stops at the first that needs a screen, so later rows keep their
// flags for the next call. Clearing advancedType sends a row to the default case from then on.
int32_t TMINFO_gotoScreen(TMCOMPETITION *comp) {
    const int32_t count = TMGROUP_clamp(comp->competitionCount, TOURN_COMPETITIONS);
    for (int32_t c = 0; c < count; c++) {
        TMCOMPROW &r = comp->rows[c];
        if (!r.advanced && !r.finished) continue;
        // Asks about the stage the row advances to, not the one it is in.
        const bool users = TMCOMP_anyUsersInCompStage(comp, r.advanceCompetition, r.advanceStage) != 0;
        switch (r.advancedType) {
        case TMGT_LEAGUE:
        case TMGT_LEAGUE2:
            r.advanced = 0;
            setStageChange(comp, r, true);
            // A finished row passes the test at the top on every call. Dropping its type before
            // the return makes high level mode 3 show the tables once; in other modes the row asks
            // for them again.
            if (TOURN_getHighLevelMode() == 3 && r.finished) r.advancedType = 0;
            if (users) return 2;
            r.advancedType = 0;
            break;
        case TMGT_PLAYOFF:
            setStageChange(comp, r, true);
            r.advanced = 0;
            if (r.finished) {
                r.advancedType = 0;
                if (users) return 3;
            } else if (gSeason.gameMode == TMMODE_TOTAL) {
                // In TMMODE_TOTAL an unfinished play-off is dropped without a screen, even with
                // users in it.
                r.advancedType = 0;
            } else {
                if (users) return 3;
                r.advancedType = 0;
            }
            break;
        case TMGT_KNOCKOUT:
            // The change is not announced yet: stageChange is raised below only when the screen
            // will really open.
            setStageChange(comp, r, false);
            if (r.finished) r.advancedType = 0;
            if (users) {
                // Unlike the other cases, advanced stays set here, so an unfinished row gives 3
                // again on the next call. An unfinished row whose advanced is neither 0 nor 1
                // opens nothing and keeps its flags.
                if (r.advanced == 1 || r.finished) {
                    comp->stageChange = 1;
                    return 3;
                }
            } else {
                r.advancedType = 0;
                r.advanced = 0;
            }
            break;
        default:
            break;
        }
    }
    return 1;
}

// Choice 0 follows the current fixture or group, 1 is competition 0 at stage 0, and 2 to 4 are
// competitions 1 to 3 at their current stage.
int32_t TMINFO_viewCompetition(TMCOMPETITION *comp, int32_t which, int32_t *outComp, int32_t *outStage) {
    int32_t competition = 0, stage = 0, result;
    const TMGROUP *g = comp->currentGroup;
    const bool knockout = g && (g->type == TMGT_KNOCKOUT || g->type == TMGT_PLAYOFF);
    if (which == 0) {
        const SCHEDULE *f = comp->currentFixture;
        result = knockout ? 3 : 2;
        // The fixture decides, except in TMMODE_KOREA with a current group, where the group does.
        if (f && !(gSeason.gameMode == TMMODE_KOREA && g)) {
            competition = f->flags >> SCHED_COMPSHIFT;
            stage = f->stage;
        } else if (g && (knockout || gSeason.gameMode == TMMODE_KOREA)) {
            competition = g->competition;
            stage = g->stage;
        }
    } else if (which == 1) {
        result = 2;
    } else if (which >= 2 && which <= 4) {
        competition = which - 1;
        const TMCOMPROW &r = comp->rows[competition];
        stage = r.currentStage;
        // A current stage equal to the count lies past the last one, so it steps back: stage 6 of
        // 6 becomes 5. With a count of 0 it stays 0.
        if (stage == r.stageCount && stage > 0) stage--;
        result = competition == 2 && stage < 2 ? 2 : 3;
    } else {
        // Leaves before the stores below, so an unknown choice changes neither the stage change
        // nor the caller's outputs.
        return 0;
    }
    comp->stageChangeCompetition = static_cast<uint8_t>(competition);
    comp->stageChangeStage = static_cast<uint8_t>(stage);
    if (outComp) *outComp = competition;
    if (outStage) *outStage = stage;
    return result;
}

// The entry points from here on bind the fillers to the one running competition in gSeason and add
// no checks of their own.
void TOURN_getGlobalStatus(TMGLOBALSTATUS *out) { TMINFO_setGlobalStatus(&gSeason.comp, out); }
void TOURN_getNextMatchInfo(TMMATCHINFO *out) { TMINFO_setNextMatch(&gSeason.comp, out); }
void TOURN_getFirstMatchInfo(TMMATCHINFO *out) { TMINFO_setFirstMatch(&gSeason.comp, out); }
void TOURN_getLastSimResults(TMSIMRESULTS *out) { TMINFO_getLastSimResults(out); }
int32_t TOURN_getStandingsInfo(TMSTANDINGSINFO *out, int32_t competition, int32_t stage) {
    return TMINFO_setStandingsInfo(&gSeason.comp, out, competition, stage);
}
int32_t TOURN_getFixturesInfo(TMFIXTURESINFO *out, int32_t capacity, int32_t kind, uint32_t teamId) {
    return TMINFO_setFixturesInfo(&gSeason.comp, out, capacity, kind, teamId);
}
void TOURN_getGroupInfo(TMGROUPINFO *out) { TMINFO_setGroupInfo(&gSeason.comp, out); }
void TOURN_getCompetitionInfo(TMCOMPINFO *out) { TMINFO_setCompInfo(&gSeason.comp, out); }
void TOURN_getTeamStatsInfo(TMTEAMSTATSINFO *out, int32_t index) {
    TMINFO_setTeamStatsInfo(&gSeason.comp, out, index);
}
int32_t TOURN_getTeamsTablePosition(int32_t a, int32_t b, uint32_t teamId) {
    return TMINFO_setTeamsTablePosition(&gSeason.comp, a, b, teamId);
}
int32_t TOURN_gotoScreen() { return TMINFO_gotoScreen(&gSeason.comp); }
int32_t TOURN_viewCompetition(int32_t which, int32_t *outComp, int32_t *outStage) {
    return TMINFO_viewCompetition(&gSeason.comp, which, outComp, outStage);
}
