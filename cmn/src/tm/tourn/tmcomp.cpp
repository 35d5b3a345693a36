// The competition stage machine; see tmcomp.h.
#include "cmn/src/tm/tourn/tmcomp.h"

#include <cstring>

#include "cmn/src/tm/tourn/simulate.h"
#include "cmn/src/tm/tourn/tmdb.h"
#include "cmn/src/tm/tourn/tmseason.h"
#include "core/calllog.h"
#include "core/print.h"

namespace {

// The shift binds tighter than the mask, so this reads a four-bit field that holds leg numbers up
// to 15. The tie code below compares it with 2 and 3.
int32_t legOf(const SCHEDULE &f) { return f.flags >> SCHED_LEGSHIFT & 15; }
// A two-bit field with the coding of SIMRESULT: 0 normal time, 1 extra time, 2 penalties.
int32_t decidedBy(const SCHEDULE &f) { return f.flags >> SCHED_DECIDEDSHIFT & 3; }
bool played(const SCHEDULE &f) { return f.flags & SCHED_PLAYED; }

int32_t slotsOf(const TMGROUP *g) {
    return TMGROUP_clamp(g->teamCount, TMGROUP_SLOTS);
}

bool holds(const TMGROUP *g, uint16_t team) { return TMGROUP_findSlot(g, team) >= 0; }

// Outcome of a tie's leg from the slot-0 team's side: 0 slot 0 won, 1 slot
// 1 won, 2 a draw.
int32_t legOutcome(const SCHEDULE &f) {
    int32_t home = f.homeGoals, away = f.awayGoals;
    // Shoot-out goals replace the match goals only when these are level, so a 1-1 with 5-4 on
    // penalties counts as a home win and not as a draw.
    if (home == away && decidedBy(f) == 2) {
        home = f.homePens;
        away = f.awayPens;
    }
    if (home == away) return 2;
    const bool homeWon = home > away;
    // In leg 2 the slot-1 team plays at home, in the other legs the slot-0 team does. A 2-1 home
    // win is therefore outcome 1 in leg 2 and outcome 0 in legs 1 and 3.
    return legOf(f) == 2 ? (homeWon ? 1 : 0) : (homeWon ? 0 : 1);
}

void setWinnerBit(SCHEDULE &f, bool slot1) {
    if (slot1)
        f.flags |= SCHED_WINNER;
    else
        f.flags &= static_cast<uint16_t>(~SCHED_WINNER);
}

// Best of three: after leg 2 a team that won both legs, or won one and drew
// the other, takes the tie and the third fixture is never played; after an
// open third leg its winner bit names the tie's winner.
void resolveSpecialCases(TMCOMPETITION *comp, const SCHEDULE *counted) {
    TMGROUP *g = comp->currentGroup;
    // A schedule of three fixtures is what marks a best-of-three tie here; groups of another
    // length pass through untouched.
    if (!g || g->scheduleLength != 3 || !counted) return;
    SCHEDULE *legs = g->schedule;
    const int32_t leg = legOf(*counted);
    if (leg == 2) {
        // Indexed by slot, to match the outcomes 0 and 1 of legOutcome; a draw goes to neither
        // team.
        int32_t wins[2] = {0, 0}, draws = 0;
        for (int32_t i = 0; i < 2; i++) {
            const int32_t o = legOutcome(legs[i]);
            if (o == 2)
                draws++;
            else
                wins[o]++;
        }
        // With a win and a draw, wins is {1, 0} and draws 1, so slot 0 takes the tie. One win
        // each, or two draws, meets neither condition and leaves the third leg to be played.
        for (int32_t t = 0; t < 2; t++)
            if (wins[t] == 2 || (wins[t] == 1 && draws == 1)) {
                // The winner goes on leg 2, because _getPlayoffWinningIndex reads that leg's bit
                // when the third carries SCHED_DECIDEDTIE.
                setWinnerBit(legs[1], t == 1);
                // Marked as played although it has no result: findNext skips it, and the group can
                // reach TMGS_PLAYED without it.
                legs[2].flags |= SCHED_PLAYED | SCHED_DECIDEDTIE;
                return;
            }
        legs[2].flags &= static_cast<uint16_t>(~SCHED_DECIDEDTIE);
    } else if (leg == 3 && !(legs[2].flags & SCHED_DECIDEDTIE)) {
        // A third leg still level after any shoot-out leaves the winner bit as it was.
        if (legOutcome(legs[2]) == 2) return;
        int32_t wins[2] = {0, 0};
        for (int32_t i = 0; i < 3; i++) {
            const int32_t o = legOutcome(legs[i]);
            if (o != 2) wins[o]++;
        }
        // The bit is set for slot 1 and not cleared for slot 0. A tie that is still open here has
        // equal wins after two legs, so a decisive third leg leaves one team ahead.
        if (!(wins[0] > wins[1])) legs[2].flags |= SCHED_WINNER;
    }
}

// Counts the fixture just decided into its group and settles ties.
void countFixture(TMCOMPETITION *comp, SCHEDULE *f) {
    // The statistics go to comp->currentGroup, not to a group looked up from the fixture, so
    // setCurrent must have selected this fixture's group beforehand.
    TMGROUP_updateTeamStats(comp->currentGroup, f);
    resolveSpecialCases(comp, f);
}

// Scans the active groups for the earliest unplayed fixture, with userOnly among the user's
// fixtures alone. A full search also retires groups that have nothing left to play, so it changes
// state even when its result is ignored.
SCHEDULE *findNext(TMCOMPETITION *comp, bool userOnly, TMGROUP **groupOut) {
    SCHEDULE *best = nullptr;
    TMGROUP *bestGroup = nullptr;
    for (TMGROUP *g = comp->groups; g; g = g->next) {
        if (g->state != TMGS_ACTIVE) continue;
        bool unplayed = false;
        for (int32_t i = 0; i < g->scheduleLength; i++) {
            SCHEDULE &f = g->schedule[i];
            if (played(f)) continue;
            unplayed = true;
            if (userOnly && !(f.flags & SCHED_USER)) continue;
            // The strict comparison keeps the first one found when dates are equal: group list
            // order, then schedule order. TMCOMP_isNextMatch must use the same rule to agree with
            // this search.
            if (!best || f.date < best->date) {
                best = &f;
                bestGroup = g;
            }
        }
        // This is what lets TMCOMP_advance see a finished stage. An active group with an empty
        // schedule passes at once; a user-only search leaves the state alone.
        if (!unplayed && !userOnly) g->state = TMGS_PLAYED;
    }
    *groupOut = bestGroup;
    return best;
}

// Keeps fixture, group and next group id in step. Null for both is valid when no fixture is left,
// and the id then becomes TOURN_NOGROUP.
void setCurrent(TMCOMPETITION *comp, SCHEDULE *f, TMGROUP *g) {
    comp->currentFixture = f;
    comp->currentGroup = g;
    comp->nextMatchGroup = static_cast<int8_t>(g ? static_cast<int32_t>(g->id) : static_cast<int32_t>(TOURN_NOGROUP));
    SIMULATE_setNextMatchGroupID(static_cast<uint8_t>(comp->nextMatchGroup));
}

// The fixture must be the current one, since countFixture works on the current group. The 0 asks
// for a new result instead of a stored one.
void simulateAndCount(TMCOMPETITION *comp, SCHEDULE *f) {
    SIMULATE_match(comp, f, 0);
    countFixture(comp, f);
}

// Id 0 stands for an empty slot and is refused before the list is searched.
bool isUser(const TMCOMPETITION *comp, uint16_t team) { return team && TMCOMP_isUserTeam(comp, team); }

// Tells whether a team is still in play; a negative competition matches all of them.
bool inActiveGroup(const TMCOMPETITION *comp, uint16_t team, int32_t competition) {
    for (const TMGROUP *g = comp->groups; g; g = g->next)
        if (g->state == TMGS_ACTIVE && (competition < 0 || g->competition == competition) && holds(g, team))
            return true;
    return false;
}

// The id is held in both the slot and its statistics row, and the two have to change together.
void placeTeam(TMGROUP *g, int32_t slot, uint16_t team) {
    g->teamIds[slot] = team;
    g->stats[slot].teamId = team;
}

// A team on its way to the next stage, with the id of its target group and the slot there. The
// stage's results are gathered in full before any team is placed.
struct ADVANCER {
    uint16_t team;
    uint8_t group, slot;
};

// The teams that drop out of the first continental cup's groups go into the
// second's: the first year's script holds its place for them in slot 0 of
// each tie; later years draw the whole cup with fillers.  A user team among
// them becomes a continental user, in the second cup's status.
void _initEfaTeams(TMCOMPETITION *comp, const uint16_t *list, int32_t count) {
    // At most eight teams are taken over; the rest of a longer list is ignored.
    const int32_t n = count < 8 ? count : 8;
    for (int32_t i = 0; i < n; i++) {
        const uint16_t team = list[i];
        if (!TMCOMP_isUserTeam(comp, team)) continue;
        if (comp->continentalUserCount < TOURN_USERTEAMS)
            comp->continentalUsers[comp->continentalUserCount++] = team;
        // 0x40 is the "still in" bit that TMCOMP_userTeamsStatusUpdate tests for competition 3 and
        // later swaps for 0x80. It is added to the status, so bits for other competitions stay.
        for (int32_t u = 0; u < comp->userTeamCount && u < TOURN_USERTEAMS; u++)
            if (comp->userTeamIds[u] == team) comp->userTeamStatus[u] |= 0x40;
    }
    if (gSeason.year != 0 && TOURN_isTrueSeasonMode(gSeason.gameMode)) {
        // The array has a fixed eight entries, and places without a team stay 0.
        uint16_t teams[8] = {};
        for (int32_t i = 0; i < n; i++) teams[i] = list[i];
        TMSEASON_getEfaMidSeasonTeamList(teams);
        TMSEASON_seedEfaMidSeasonTeams();
        return;
    }
    gSeason.continentalFilled = 1;
    int32_t next = 0;
    for (TMGROUP *g = comp->groups; g && next < n; g = g->next) {
        // Only first-stage ties of competition 3 qualify. One whose slot 0 already holds a user
        // team is passed over without using up a team from the list.
        if (g->competition != 3 || g->stage != 0 || TMCOMP_isUserTeam(comp, g->teamIds[0])) continue;
        placeTeam(g, 0, list[next++]);
        // Runs after placeTeam, so that the group already holds the new team when its schedule is
        // updated.
        TMGROUP_addAdvanceTeamsToSchedule(g, comp->userTeamCount, comp->userTeamIds);
    }
}

// Closes stage s of competition c: collects the teams that go on, places them in their target
// groups, activates those groups, then updates the user teams' status. The status check must come
// last, because it looks for the users in active groups.
void advanceCompStage(TMCOMPETITION *comp, int32_t c, int32_t s) {
    ADVANCER moving[256];
    int32_t count = 0;
    uint16_t drop[32];
    int32_t dropped = 0;
    for (TMGROUP *g = comp->groups; g; g = g->next) {
        if (g->competition != c || g->stage != s || g->state != TMGS_PLAYED) continue;
        const int32_t advancing = TMGROUP_clamp(g->advanceCount, TMGROUP_ADVANCE);
        if (g->type == TMGT_KNOCKOUT || g->type == TMGT_PLAYOFF) {
            const int32_t w = _getPlayoffWinningIndex(comp, g);
            // A tie sends one team on, to the first advance target, whatever its advance count
            // above zero.
            if (advancing && count < 256) moving[count++] = {g->teamIds[w], g->advanceGroups[0], g->advanceSlots[0]};
            g->winnerIndex = static_cast<uint8_t>(w);
        } else {
            // The sort must come first, since tableOrder gives the slots in table order. If it
            // begins 3, 0 and two teams advance, slot 3 goes to advanceGroups[0] and slot 0 to
            // advanceGroups[1].
            TMGROUP_sort(g);
            for (int32_t k = 0; k < advancing && k < slotsOf(g) && count < 256; k++)
                moving[count++] = {g->teamIds[g->tableOrder[k]], g->advanceGroups[k], g->advanceSlots[k]};
            g->winnerIndex = g->tableOrder[0];
            // Index 2 is the third-placed team, so the group needs more than two teams. These
            // teams are handed to _initEfaTeams below.
            if (g->teamSource == TMTS_CONTINENTAL && slotsOf(g) > 2 && dropped < 32)
                drop[dropped++] = g->teamIds[g->tableOrder[2]];
        }
        // The state moves past TMGS_PLAYED so that the group is not collected a second time.
        g->state = TMGS_COMPLETE;
    }
    for (int32_t i = 0; i < count; i++) {
        TMGROUP *target = TMCOMP_findGroup(comp, moving[i].group);
        if (!target || moving[i].slot >= TMGROUP_SLOTS) continue;
        // A slot that is already filled keeps its team; the advancing team does not replace it.
        if (!target->teamIds[moving[i].slot]) placeTeam(target, moving[i].slot, moving[i].team);
        // Bye teams join when the first advancing team reaches the group. Further arrivals repeat
        // the loop without effect, as the slots are no longer empty.
        for (int32_t b = 0; b < target->byeCount && b < TMGROUP_SLOTS; b++) {
            const uint8_t slot = target->byeSlots[b];
            if (slot < TMGROUP_SLOTS && !target->teamIds[slot]) placeTeam(target, slot, target->byeTeamIds[b]);
        }
        // An interim state: several teams may enter the same group, and the loop below then
        // updates its schedule once, after all of them are placed.
        target->state = TMGS_ADVANCEDIN;
    }
    for (TMGROUP *g = comp->groups; g; g = g->next)
        if (g->state == TMGS_ADVANCEDIN) {
            TMGROUP_addAdvanceTeamsToSchedule(g, comp->userTeamCount, comp->userTeamIds);
            g->state = TMGS_ACTIVE;
        }
    // Runs after the activation loop, so the groups fed by this stage are already set up when the
    // dropped teams are placed.
    if (dropped) _initEfaTeams(comp, drop, dropped);
    // A zero means no user team is left in. That ends the competition, except in TMMODE_KOREA,
    // where group 5 is opened and the statuses are cleared so that the users count as in again.
    if (!TMCOMP_userTeamsStatusUpdate(comp, c)) {
        if (comp->mode != TMMODE_KOREA) {
            comp->allFinished = 1;
        } else {
            if (TMGROUP *g5 = TMCOMP_findGroup(comp, 5)) g5->state = TMGS_ACTIVE;
            std::memset(comp->userTeamStatus, 0, sizeof comp->userTeamStatus);
        }
    }
}

}  // namespace

// ------------------------------------------------------------ set-up

void TMCOMP_initStatus(TMCOMPETITION *comp) {
    comp->allFinished = 0;
    std::memset(comp->userTeamStatus, 0, sizeof comp->userTeamStatus);
    comp->cheatUsed = 0;
    for (TMCOMPROW &row : comp->rows) {
        row.finished = row.currentStage = row.advanced = row.advancedType = 0;
    }
    // Covers the teams already listed. TMCOMP_initTotalTeamList clears the bias itself for each
    // team it adds.
    for (int32_t i = 0; i < comp->totalTeamCount && i < TOURN_TOTALTEAMS; i++) comp->teamBias[i] = 0;
    comp->stageChange = comp->stageChangeCompetition = comp->stageChangeStage = 0;
    comp->simulatingSeason = 0;
    comp->userWins = 0;
    comp->noTrophy = 0;
    comp->returningFromSimOverlay = comp->saveSettings = comp->simDisabled = comp->hideViewTables = 0;
    std::memset(comp->winnerAnnounced, 0, sizeof comp->winnerAnnounced);
    comp->continentalUserCount = 0;
    std::memset(comp->continentalUsers, 0, sizeof comp->continentalUsers);
}

// Rebuilds the list of distinct teams, and from the first group the league data. Order matters to
// users of the index, because teamBias runs parallel to totalTeams.
void TMCOMP_initTotalTeamList(TMCOMPETITION *comp) {
    comp->totalTeamCount = 0;
    auto add = [&](uint16_t team) {
        // Empty slots are skipped and a full list ignores further teams; the loop below drops
        // duplicates.
        if (!team || comp->totalTeamCount >= TOURN_TOTALTEAMS) return;
        for (int32_t i = 0; i < comp->totalTeamCount; i++)
            if (comp->totalTeams[i] == team) return;
        comp->teamBias[comp->totalTeamCount] = 0;
        comp->totalTeams[comp->totalTeamCount++] = team;
    };
    TMGROUP *first = comp->groups;
    // The ladder takes its teams from the first group alone and leaves the league and season lists
    // as they are.
    if (comp->mode == TMMODE_LADDER) {
        if (first)
            for (int32_t i = 0; i < TMGROUP_SLOTS; i++) add(first->teamIds[i]);
        return;
    }
    for (TMGROUP *g = first; g; g = g->next) {
        if (g->state == TMGS_ACTIVE) {
            for (int32_t i = 0; i < TMGROUP_SLOTS; i++) add(g->teamIds[i]);
        } else {
            // The other slots of a group that is not active yet are filled by teams advancing from
            // earlier groups, so its byes are what it can add to the list.
            for (int32_t i = 0; i < g->byeCount && i < TMGROUP_SLOTS; i++) add(g->byeTeamIds[i]);
        }
    }
    if (first && first->id == 0) {
        const int32_t n = slotsOf(first);
        comp->leagueSize = static_cast<uint8_t>(n);
        // Each team meets the others twice: 20 teams give 38 match days. The test for zero keeps
        // an empty league from storing -2 in an unsigned byte.
        comp->leagueMatchDays = static_cast<uint8_t>(n ? 2 * n - 2 : 0);
        for (int32_t i = 0; i < TOURN_LEAGUETEAMS; i++) {
            // Entries past the league's size are set to 0, so nothing from an earlier, larger
            // league remains.
            comp->leagueTeams[i] = i < n ? first->teamIds[i] : 0;
            comp->leagueRanks[i] = static_cast<uint16_t>(i < n ? TMDB_getTeamRank(first->teamIds[i]) : 0);
        }
    }
    // The season team list: the first year's league, then the second division.
    if (gSeason.year == 0 && TOURN_isTrueSeasonMode(gSeason.gameMode)) {
        SEASON &s = gSeason;
        int32_t count = 0;
        auto list = [&](uint16_t team) {
            // Unlike the list above, this one does not look for duplicates; it skips 0 and stops
            // at 32.
            if (team && count < 32) s.seasonTeams[count++] = team;
        };
        for (int32_t i = 0; first && first->id == 0 && i < slotsOf(first); i++) list(first->teamIds[i]);
        for (int32_t i = 0; i < TMGROUP_clamp(s.secondDivCount, 8); i++) list(s.secondDiv[i]);
        for (int32_t i = count; i < 32; i++) s.seasonTeams[i] = 0;
        s.seasonTeamCount = static_cast<uint8_t>(count);
    }
}

// Numbers the fixtures of all groups from 0 in date order and marks each team's first home match
// in competition 0. TMCOMP_getMatchNumber depends on these numbers.
void TMCOMP_setScheduleFlags(TMCOMPETITION *comp) {
    TMCOMP_initSequentialMatchSearch(comp);
    uint16_t seen[TOURN_TOTALTEAMS];
    int32_t seenCount = 0;
    uint16_t number = 0;
    while (SCHEDULE *f = TMCOMP_nextSequentialMatch(comp)) {
        f->matchNumber = number++;
        // The number is given before this test, so fixtures of other competitions, or without a
        // home team yet, are numbered too.
        if ((f->flags >> SCHED_COMPSHIFT) != 0 || !f->homeTeam) continue;
        bool first = true;
        for (int32_t i = 0; i < seenCount && first; i++) first = seen[i] != f->homeTeam;
        if (!first) continue;
        if (seenCount < TOURN_TOTALTEAMS) seen[seenCount++] = f->homeTeam;
        f->flags |= SCHED_HOMEOPEN;
    }
}

void TMCOMP_clearAdvanceFlags(TMCOMPETITION *comp) {
    for (TMCOMPROW &row : comp->rows) row.advanced = row.advancedType = 0;
}

// ------------------------------------------------------------ searches

SCHEDULE *TMCOMP_findNextMatch(TMCOMPETITION *comp) {
    // Besides returning the fixture, this makes it current, which countFixture relies on. With
    // nothing left, the current fixture and group become null.
    TMGROUP *g;
    SCHEDULE *f = findNext(comp, false, &g);
    setCurrent(comp, f, g);
    return f;
}

// Leaves the current fixture and the group states unchanged; the group found is dropped.
SCHEDULE *TMCOMP_findNextUserMatch(TMCOMPETITION *comp) {
    TMGROUP *g;
    return findNext(comp, true, &g);
}

// Repeats the search of findNext without its state changes and compares pointers. Of two fixtures
// with the same date, the one found first is the next match and the other gives 0.
int32_t TMCOMP_isNextMatch(const TMCOMPETITION *comp, const SCHEDULE *f) {
    if (!f) return 0;
    const SCHEDULE *best = nullptr;
    for (const TMGROUP *g = comp->groups; g; g = g->next) {
        if (g->state != TMGS_ACTIVE) continue;
        for (int32_t i = 0; i < g->scheduleLength; i++) {
            const SCHEDULE &s = g->schedule[i];
            if (!played(s) && (!best || s.date < best->date)) best = &s;
        }
    }
    return best == f ? 1 : 0;
}

TMGROUP *TMCOMP_findGroup(TMCOMPETITION *comp, int32_t id) {
    for (TMGROUP *g = comp->groups; g; g = g->next)
        if (g->id == id) return g;
    return nullptr;
}

// Must run before a walk with TMCOMP_nextSequentialMatch. The visited marks sit in the fixtures
// themselves, so there can be just one walk at a time.
void TMCOMP_initSequentialMatchSearch(TMCOMPETITION *comp) {
    for (TMGROUP *g = comp->groups; g; g = g->next)
        for (int32_t i = 0; i < g->scheduleLength; i++) g->schedule[i].flags &= static_cast<uint16_t>(~SCHED_VISITED);
}

// Returns the earliest fixture not yet visited and marks it. Played fixtures and groups that are
// not active are included, unlike in findNext; null ends the walk.
SCHEDULE *TMCOMP_nextSequentialMatch(TMCOMPETITION *comp) {
    SCHEDULE *best = nullptr;
    for (TMGROUP *g = comp->groups; g; g = g->next)
        for (int32_t i = 0; i < g->scheduleLength; i++) {
            SCHEDULE &f = g->schedule[i];
            if (!(f.flags & SCHED_VISITED) && (!best || f.date < best->date)) best = &f;
        }
    if (best) best->flags |= SCHED_VISITED;
    return best;
}

SCHEDULE *TMCOMP_getMatchNumber(TMCOMPETITION *comp, int32_t n) {
    // Restarts the shared walk, so calling this inside another walk makes that one begin again.
    TMCOMP_initSequentialMatchSearch(comp);
    while (SCHEDULE *f = TMCOMP_nextSequentialMatch(comp))
        if (f->matchNumber == n) return f;
    return nullptr;
}

// ------------------------------------------------------------ stepping

int32_t TMCOMP_update(TMCOMPETITION *comp, int32_t phase) {
    if (phase == 0) {
        TMGROUP *g;
        SCHEDULE *f = findNext(comp, true, &g);
        // Returns before setCurrent, so the previous selection stays when the user has no fixture
        // left.
        if (!f) return 1;
        setCurrent(comp, f, g);
        comp->noFixturesLeft = 0;
        // The time is cut off because phase 1 compares whole days.
        comp->userMatchDay = SCHEDULE_getDateCodeNoTime(f->date);
        return 0;
    }
    if (phase == 1) {
        SCHEDULE *f = TMCOMP_findNextMatch(comp);
        while (f && !(f->flags & SCHED_USER)) {
            // Stops at the first fixture of the user's day, even one that kicks off earlier than
            // the user's. The rest of that day stays unplayed and is simulated by a later call
            // with another phase.
            if (SCHEDULE_getDateCodeNoTime(f->date) == comp->userMatchDay) {
                TMGROUP *g;
                SCHEDULE *user = findNext(comp, true, &g);
                if (user) setCurrent(comp, user, g);
                return 0;
            }
            simulateAndCount(comp, f);
            f = TMCOMP_findNextMatch(comp);
        }
        return f ? 0 : 1;
    }
    // The next ladder pairing must exist before the search, because seeding decides whether the
    // fixture carries SCHED_USER and so whether the loop below stops at it.
    if (comp->mode == TMMODE_LADDER) _seedNextLadderGame(comp);
    // Saved before TMCOMP_findNextMatch overwrites currentGroup.
    comp->previousGroup = comp->currentGroup;
    SCHEDULE *f = TMCOMP_findNextMatch(comp);
    if (!f) {
        comp->noFixturesLeft = 1;
        return 2;
    }
    comp->lastSimulated = f;
    while (f && !(f->flags & SCHED_USER)) {
        simulateAndCount(comp, f);
        // The search also moves the current fixture on, so the loop ends with the user's match
        // selected, or with none.
        f = TMCOMP_findNextMatch(comp);
        comp->refresh = 1;
    }
    if (!f) comp->noFixturesLeft = 1;
    return 2;
}

// The counterpart of TMCOMP_update for replaying stored scores. It returns 2 when no fixture is
// left, 1 on reaching a user match or for a phase other than 2, and 0 with exhausted set when the
// stored scores run out.
int32_t TMCOMP_restoreUpdate(TMCOMPETITION *comp, int32_t phase, int32_t *exhausted) {
    if (exhausted) *exhausted = 0;
    if (phase != 2) return 1;
    for (;;) {
        SCHEDULE *f = TMCOMP_findNextMatch(comp);
        if (!f) {
            comp->noFixturesLeft = 1;
            return 2;
        }
        if (f->flags & SCHED_USER) return 1;
        // On failure the fixture is unchanged, so it must not be counted; it stays the next match.
        if (!SIMULATE_match(comp, f, 1)) {
            if (exhausted) *exhausted = 1;
            return 0;
        }
        countFixture(comp, f);
    }
}

namespace {
// Mode 26 counts the user's wins; from the second on the screens refresh.
void countUserWin(TMCOMPETITION *comp, const SCHEDULE *f) {
    if (comp->mode != TMMODE_TOTAL) return;
    const bool homeUser = isUser(comp, f->homeTeam);
    // Compares goals without penalties, so a 1-1 won in a shoot-out does not count. If both sides
    // are user teams, the home side's result decides.
    const bool won = homeUser ? f->homeGoals > f->awayGoals : f->awayGoals > f->homeGoals;
    // The counter goes up only on a win, because the increment stands behind the && test.
    if (won && ++comp->userWins >= 2) comp->refresh = 1;
}
}  // namespace

int32_t TMCOMP_restoreUserMatch(TMCOMPETITION *comp) {
    SCHEDULE *f = comp->currentFixture;
    // The tests run in this order so that no stored score is used up for a missing or already
    // played fixture.
    if (!f || played(*f) || !SIMULATE_match(comp, f, 1)) return 0;
    countFixture(comp, f);
    // The bonus tournaments move on as after a played match.
    if (comp->mode == TMMODE_LADDER) _seedNextLadderGame(comp);
    countUserWin(comp, f);
    return 1;
}

void TMCOMP_simulateUserMatch(TMCOMPETITION *comp) {
    SCHEDULE *f = comp->currentFixture;
    if (!f || played(*f)) return;
    simulateAndCount(comp, f);
}

void TMCOMP_setRealGameScores(TMCOMPETITION *comp, int32_t homeGoals, int32_t awayGoals, int32_t decidedBy,
                              int32_t homePens, int32_t awayPens) {
    SCHEDULE *f = comp->currentFixture;
    // A fixture already played is refused, so its result cannot enter the statistics twice.
    if (!f || played(*f)) return;
    SIMULATE_setRealGameResults(f, homeGoals, awayGoals, decidedBy, homePens, awayPens);
    // The replay of a saved competition draws for every fixture what its
    // simulation would: a played match draws the same, so that the draws
    // the competition makes later (seeding, simulated results) are those of
    // the play after a load as well.
    SIMULATE_skipDraws(f);
    countFixture(comp, f);
    countUserWin(comp, f);
}

// ------------------------------------------------------------ ties and stages

int32_t _getPlayoffWinningIndex(const TMCOMPETITION *comp, const TMGROUP *g) {
    const SCHEDULE *legs = g->schedule;
    switch (g->scheduleLength) {
    case 1: {
        const SCHEDULE &f = legs[0];
        if (decidedBy(f) == 2) return f.awayPens >= f.homePens ? 1 : 0;
        // Level goals go to the away side, slot 1.
        return f.awayGoals >= f.homeGoals ? 1 : 0;
    }
    case 2: {
        const SCHEDULE &first = legs[0], &second = legs[1];
        if (decidedBy(second) == 1 || decidedBy(second) == 2) return second.flags & SCHED_WINNER ? 1 : 0;
        // The sides swap in the second leg. After 2-1 and then 3-0, slot 0 has 2 + 0 = 2 and slot
        // 1 has 1 + 3 = 4, so slot 1 wins.
        const int32_t total0 = first.homeGoals + second.awayGoals, total1 = first.awayGoals + second.homeGoals;
        if (total0 != total1) return total1 > total0 ? 1 : 0;
        // Away goals: after 2-1 and then 1-0 the totals are 2 each, but slot 1 scored one goal
        // away and slot 0 none, so slot 1 wins.
        if (first.awayGoals != second.awayGoals) return first.awayGoals > second.awayGoals ? 1 : 0;
        // With away goals level too, slot 1 wins if it is a user team; otherwise slot 0 does.
        return isUser(comp, g->teamIds[1]) ? 1 : 0;
    }
    case 3: {
        const SCHEDULE &third = legs[2];
        // A tie settled in two legs has no third result to read, so the bit that
        // resolveSpecialCases put on leg 2 decides.
        if (!played(third) || (third.flags & SCHED_DECIDEDTIE)) return legs[1].flags & SCHED_WINNER ? 1 : 0;
        if (decidedBy(third) == 1 || decidedBy(third) == 2) return third.flags & SCHED_WINNER ? 1 : 0;
        return third.awayGoals >= third.homeGoals ? 1 : 0;
    }
    default: return 0;
    }
}

int32_t TMCOMP_getAggregateInfo(TMCOMPETITION *comp, int32_t groupId, int32_t leg, uint8_t *out) {
    const TMGROUP *g = TMCOMP_findGroup(comp, groupId);
    if (!g || g->ingameTiebreaker != 3 || leg != 2 || g->scheduleLength < 1) return 0;
    // The second leg's home side was away in the first, so the goals are swapped: a first leg of
    // 2-1 gives out[0] = 1 and out[1] = 2. When the function returns 0, out is not written.
    out[0] = g->schedule[0].awayGoals;
    out[1] = g->schedule[0].homeGoals;
    return 1;
}

// Moves each competition on by at most one stage per call. It returns 0 when some stage moved and
// the competition goes on, and 1 when nothing moved or all is finished.
int32_t TMCOMP_advance(TMCOMPETITION *comp) {
    bool advanced = false;
    const int32_t competitions = TMGROUP_clamp(comp->competitionCount, TOURN_COMPETITIONS);
    // allFinished is tested on each pass because advanceCompStage can set it when no user team is
    // left.
    for (int32_t c = 0; c < competitions && !comp->allFinished; c++) {
        TMCOMPROW &row = comp->rows[c];
        if (row.finished) continue;
        const int32_t s = row.currentStage;
        bool ready = true, found = false, final = false;
        uint8_t type = 0;
        for (const TMGROUP *g = comp->groups; g; g = g->next) {
            if (g->competition != c || g->stage != s) continue;
            // The first group found speaks for the whole stage in its type and in whether it is
            // the final round.
            if (!found) {
                type = g->type;
                final = g->playoffRound == 7;
                found = true;
            }
            if (g->state != TMGS_PLAYED) ready = false;
        }
        // A stage without any groups also counts as ready and is passed over.
        if (!ready) continue;
        advanced = true;
        // After the last stage there is no group to fill, so advanceCompStage is not called and
        // the row is closed here.
        if (s + 1 >= row.stageCount) {
            row.finished = 1;
            row.currentStage++;
            row.advanced = 1;
            row.advancedType = type;
            comp->refresh = 1;
            // While a season is being simulated, a competition's last stage is not recorded in the
            // row's advance fields.
            if (!comp->simulatingSeason) {
                row.advanceCompetition = static_cast<uint8_t>(c);
                row.advanceStage = static_cast<uint8_t>(s);
            }
            continue;
        }
        row.advanceCompetition = static_cast<uint8_t>(c);
        row.advanceStage = static_cast<uint8_t>(s);
        advanceCompStage(comp, c, s);
        row.currentStage++;
        row.advanced = type == TMGT_KNOCKOUT && !final ? 2 : 1;
        if (comp->mode == TMMODE_KOREA && final)
            if (TMGROUP *g5 = TMCOMP_findGroup(comp, 5)) g5->state = TMGS_ACTIVE;
    }
    // Starts as false without competitions, so an empty set does not count as finished.
    bool all = competitions > 0;
    for (int32_t c = 0; c < competitions; c++) all = all && comp->rows[c].finished;
    if (all) comp->allFinished = 1;
    if (comp->allFinished) return 1;
    return advanced ? 0 : 1;
}

// Updates whether each user team is still in and returns 0 when the competition may end for them.
// Season modes keep bits per competition; other modes use 0 for in and 1 for out.
int32_t TMCOMP_userTeamsStatusUpdate(TMCOMPETITION *comp, int32_t c) {
    const int32_t users = TMGROUP_clamp(comp->userTeamCount, TOURN_USERTEAMS);
    if (TOURN_isTrueSeasonMode(comp->mode)) {
        // Both tables are indexed by competition, 1 to 3. A status of 0x09 for a team out of
        // competition 2 loses 0x08 and gains 0x10, giving 0x11; its 0x01 for competition 1 stays.
        static const uint16_t in[4] = {0, 0x01, 0x08, 0x40}, out[4] = {0, 0x02, 0x10, 0x80};
        if (c >= 1 && c <= 3)
            for (int32_t u = 0; u < users; u++)
                if ((comp->userTeamStatus[u] & in[c]) && !inActiveGroup(comp, comp->userTeamIds[u], c))
                    comp->userTeamStatus[u] = static_cast<uint16_t>((comp->userTeamStatus[u] & ~in[c]) | out[c]);
        if (!users) return 0;
        // Only the first user team is looked at from here on, although the loop above updated them
        // all.
        const uint16_t team = comp->userTeamIds[0];
        for (const TMGROUP *g = comp->groups; g; g = g->next) {
            if (!holds(g, team)) continue;
            const TMCOMPROW &row = comp->rows[g->competition % TOURN_COMPETITIONS];
            if (g->state == TMGS_ACTIVE && !row.finished) return 1;
        }
        if (const TMGROUP *league = comp->groups)
            for (int32_t i = 0; i < league->scheduleLength; i++)
                if ((league->schedule[i].flags & SCHED_USER) && !played(league->schedule[i])) return 1;
        // Simulation is disabled, but the result is still 1, so in a season advanceCompStage does
        // not end the competition while there is a user team.
        comp->simDisabled = 1;
        return 1;
    }
    bool anyIn = false;
    for (int32_t u = 0; u < users; u++) {
        // A team once marked out is not checked again; it stays out until the status is cleared.
        if (comp->userTeamStatus[u] == 0 && !inActiveGroup(comp, comp->userTeamIds[u], -1)) comp->userTeamStatus[u] = 1;
        anyIn = anyIn || comp->userTeamStatus[u] == 0;
    }
    return anyIn ? 1 : 0;
}

// Fills in the teams of the next unplayed ladder fixture, one per call. An unplayed user match
// makes it return, so a pairing the user still has to play is not replaced.
void _seedNextLadderGame(TMCOMPETITION *comp) {
    TMGROUP *g = comp->groups;
    if (!g) return;
    // Sorted first, so that the slots and ladderPosition used below reflect the latest result.
    TMGROUP_ladderSort(g);
    bool userPlayed = false;
    for (int32_t i = 0; i < g->scheduleLength; i++) {
        SCHEDULE &f = g->schedule[i];
        if (f.flags & SCHED_USER) {
            if (!played(f)) return;
            userPlayed = true;
            continue;
        }
        if (played(f)) continue;
        const int32_t position = g->ladderPosition;
        // The climb ends at the top or back at the bottom once it has begun.
        if (userPlayed && (position == 0 || position == 15)) {
            comp->allFinished = 1;
            comp->rows[0].finished = 1;
        }
        f.homeTeam = g->teamIds[15];
        // The opponent stands one place above ladderPosition: 9 gives slot 8. Position 0 has
        // nobody above and takes slot 1.
        f.awayTeam = g->teamIds[position ? position - 1 : 1];
        // Without this flag the fixture would be simulated and not offered to the user.
        if (isUser(comp, f.homeTeam) || isUser(comp, f.awayTeam)) f.flags |= SCHED_USER;
        return;
    }
}

// ------------------------------------------------------------ user teams and queries

namespace {
// The competition keeps two lists of user teams (the match's and the front
// end's) with the same rules.
uint8_t userCount(int32_t n) { return static_cast<uint8_t>(n < 0 ? 0 : n > TOURN_USERTEAMS ? TOURN_USERTEAMS : n); }

void setUserId(uint16_t *ids, uint32_t id, int32_t index) {
    // An index outside the list is ignored, and the id is cut to 16 bits.
    if (index >= 0 && index < TOURN_USERTEAMS) ids[index] = static_cast<uint16_t>(id);
}

int32_t hasUserId(const uint16_t *ids, int32_t count, uint32_t id) {
    // Entries beyond the count are not compared, so ids left there from a larger list do not
    // match.
    for (int32_t i = 0; i < count && i < TOURN_USERTEAMS; i++)
        if (ids[i] == id) return 1;
    return 0;
}
}  // namespace

void TMCOMP_setNumUserTeams(TMCOMPETITION *comp, int32_t n) { comp->userTeamCount = userCount(n); }

void TMCOMP_setUserTeamID(TMCOMPETITION *comp, uint32_t id, int32_t index) { setUserId(comp->userTeamIds, id, index); }

int32_t TMCOMP_isUserTeam(const TMCOMPETITION *comp, uint32_t id) {
    return hasUserId(comp->userTeamIds, comp->userTeamCount, id);
}

void TMCOMP_removeUserTeam(TMCOMPETITION *comp, uint32_t id) {
    const int32_t n = TMGROUP_clamp(comp->userTeamCount, TOURN_USERTEAMS);
    for (int32_t i = 0; i < n; i++) {
        if (comp->userTeamIds[i] != id) continue;
        // Later ids move up one place, so the list stays without gaps and in order. The first user
        // team matters, as the season status check reads index 0.
        for (int32_t j = i; j + 1 < n; j++) comp->userTeamIds[j] = comp->userTeamIds[j + 1];
        comp->userTeamIds[n - 1] = 0;
        comp->userTeamCount = static_cast<uint8_t>(n - 1);
        return;
    }
}

void TMCOMP_setFENumUserTeams(TMCOMPETITION *comp, int32_t n) { comp->feUserTeamCount = userCount(n); }

void TMCOMP_setFEUserTeamID(TMCOMPETITION *comp, uint32_t id, int32_t index) {
    setUserId(comp->feUserTeamIds, id, index);
}

int32_t TMCOMP_isFEUserTeam(const TMCOMPETITION *comp, uint32_t id) {
    return hasUserId(comp->feUserTeamIds, comp->feUserTeamCount, id);
}

namespace {
// A negative stage accepts any stage, which gives the competition's first group in list order.
const TMGROUP *firstOf(const TMCOMPETITION *comp, int32_t competition, int32_t stage) {
    for (const TMGROUP *g = comp->groups; g; g = g->next)
        if (g->competition == competition && (stage < 0 || g->stage == stage)) return g;
    return nullptr;
}
}  // namespace

int32_t TMCOMP_getCompStageType(TMCOMPETITION *comp, int32_t competition, int32_t stage) {
    const TMGROUP *g = firstOf(comp, competition, stage);
    if (!g) return -1;
    // Playoff groups are reported as 1, together with the two league types, although
    // advanceCompStage settles them as ties.
    if (g->type == TMGT_LEAGUE || g->type == TMGT_LEAGUE2 || g->type == TMGT_PLAYOFF) return 1;
    return g->type == TMGT_KNOCKOUT ? 2 : 0;
}

int32_t TMCOMP_getStartRoundType(TMCOMPETITION *comp, int32_t competition) {
    const TMGROUP *g = firstOf(comp, competition, -1);
    if (!g) return 9;
    if (g->type == TMGT_LEAGUE || g->type == TMGT_LEAGUE2) return 1;
    if (g->type == TMGT_PLAYOFF) return 0;
    // Knockout rounds follow the fixed codes 0 and 1 above, so round 0 gives 2 and round 3 gives
    // 5.
    return g->playoffRound + 2;
}

int32_t TMCOMP_anyUsersInCompStage(TMCOMPETITION *comp, int32_t competition, int32_t stage) {
    for (const TMGROUP *g = comp->groups; g; g = g->next) {
        if (g->competition != competition || g->stage != stage) continue;
        // All slots are searched whatever the group's team count, as isUser rejects the empty
        // ones.
        for (int32_t i = 0; i < TMGROUP_SLOTS; i++)
            if (isUser(comp, g->teamIds[i])) return 1;
    }
    return 0;
}

namespace {
// The debug writer of this build discards what it is given.
void debugWrite(const char *, ...) {}
}  // namespace

void TMCOMP_debugPrint(TMCOMPETITION *comp) {
    int32_t line = 0;
    for (const TMGROUP *g = comp->groups; g; g = g->next) {
        debugWrite("$%d$%dGroup ID = %d.", 0, line++, g->id);
        debugWrite("$%d$%dCompetition ID = %d.", 0, line++, g->competition);
        debugWrite("$%d$%dStage ID = %d.", 0, line++, g->stage);
        debugWrite("$%d$%dType = %d.", 0, line++, g->type);
    }
}

// An index outside the six seeds reads as 0.
uint32_t TMCOMP_getRandomSeed(TMCOMPETITION *comp, int32_t i) { return i >= 0 && i < 6 ? comp->seeds[i] : 0; }

void TMCOMP_setRandomSeed(TMCOMPETITION *comp, int32_t i, uint32_t value) {
    // The low 16 bits are kept: 0x12345 is stored as 0x2345. An index out of range changes
    // nothing.
    if (i >= 0 && i < 6) comp->seeds[i] = value & 0xFFFF;
}
