// Group standings; see tmgroup.h.
#include "cmn/src/tm/tourn/tmgroup.h"

#include "cmn/src/tm/tourn/tourn.h"

namespace {

int32_t teamsOf(const TMGROUP *g) {
    return TMGROUP_clamp(g->teamCount, TMGROUP_SLOTS);
}

// tableOrder maps a table position to a team slot, so sorting moves slot numbers and leaves the
// stats records in place.
const TMTEAMSTATS &at(const TMGROUP *g, int32_t position) { return g->stats[g->tableOrder[position]]; }

int32_t goalDifference(const TMTEAMSTATS &s) { return static_cast<int32_t>(s.goalsFor) - s.goalsAgainst; }

// Orders table positions first..last (inclusive) by points, highest first;
// equal points keep their order.
void sortByPoints(TMGROUP *g, int32_t first, int32_t last) {
    // An insertion sort; the strict comparison below stops at equal points, which keeps their
    // order. Slots with 4, 7 and 7 points come out as 1, 2, 0. An empty range does nothing.
    for (int32_t i = first + 1; i <= last; i++) {
        const uint8_t slot = g->tableOrder[i];
        int32_t j = i;
        while (j > first && g->stats[g->tableOrder[j - 1]].points < g->stats[slot].points) {
            g->tableOrder[j] = g->tableOrder[j - 1];
            j--;
        }
        g->tableOrder[j] = slot;
    }
}

// Whether the tie-break rule puts the team at position i + 1 ahead of the
// one at i.
bool lowerAhead(const TMGROUP *g, uint8_t rule, int32_t i) {
    const TMTEAMSTATS &upper = at(g, i), &lower = at(g, i + 1);
    // Teams on different points never change places, so the tie-break passes cannot undo the
    // points order.
    if (upper.points != lower.points) return false;
    switch (rule) {
    case 6: return goalDifference(upper) < goalDifference(lower);
    // Needs equal goal difference as well, so it refines the order of rule 6: at +4 each, 15 goals
    // scored go ahead of 12.
    case 1: return goalDifference(upper) == goalDifference(lower) && upper.goalsFor < lower.goalsFor;
    default: return false;
    }
}

// At most one of the two runs is above 0, since each result clears the other. Draws touch neither,
// so win, draw, win gives a winning run of 2.
void countWin(TMTEAMSTATS &s) {
    s.points = static_cast<uint16_t>(s.points + 3);
    s.wins++;
    s.winningRun = s.losingRun ? 1 : static_cast<uint8_t>(s.winningRun + 1);
    s.losingRun = 0;
}

void countLoss(TMTEAMSTATS &s) {
    s.losses++;
    s.losingRun = s.winningRun ? 1 : static_cast<uint8_t>(s.losingRun + 1);
    s.winningRun = 0;
}

}  // namespace

// Team id 0 marks an empty slot and is refused, so it can never match one.
int32_t TMGROUP_findSlot(const TMGROUP *g, uint32_t teamId) {
    if (!g || !teamId) return -1;
    for (int32_t i = 0; i < TMGROUP_SLOTS; i++)
        if (g->teamIds[i] == teamId) return i;
    return -1;
}

void TMGROUP_addPlayoffResults(TMGROUP *g, int32_t homeGoals, int32_t awayGoals, int32_t leg) {
    const int32_t pairs = TMGROUP_clamp(g->fixtureCount, TMGROUP_RESULTPAIRS);
    for (int32_t i = 0; i < pairs; i++) {
        uint8_t *p = g->resultPairs[i];
        // Two 0xFF bytes mark a free pair. The first free one is taken; when all are used the
        // score is not recorded.
        if (p[0] != 0xFF || p[1] != 0xFF) continue;
        // Second-leg goals are swapped so that a team keeps its column when the sides change ends:
        // 2-1 and then 0-3 are stored as 2, 1 and 3, 0, which adds up to 5-1.
        p[0] = static_cast<uint8_t>(leg == 2 ? awayGoals : homeGoals);
        p[1] = static_cast<uint8_t>(leg == 2 ? homeGoals : awayGoals);
        return;
    }
}

// Must be called once per fixture: nothing here marks it as counted, so a second call would add it
// again.
void TMGROUP_updateTeamStats(TMGROUP *g, SCHEDULE *f) {
    if (!g || !f) return;
    // Only the group's own records are written.
    const int32_t hs = TMGROUP_findSlot(g, f->homeTeam), as = TMGROUP_findSlot(g, f->awayTeam);
    if (hs < 0 || as < 0) return;
    TMTEAMSTATS &home = g->stats[hs], &away = g->stats[as];
    if (g->type == TMGT_KNOCKOUT) TMGROUP_addPlayoffResults(g, f->homeGoals, f->awayGoals, f->flags >> SCHED_LEGSHIFT & 15);
    if (f->homeGoals > f->awayGoals) {
        countWin(home);
        countLoss(away);
    } else if (f->awayGoals > f->homeGoals) {
        countWin(away);
        countLoss(home);
    } else if (gSeason.gameMode == TMMODE_KOREA && g->id != 5) {
        const int32_t decidedBy = f->flags >> SCHED_DECIDEDSHIFT & 3;
        if (decidedBy != 1 && decidedBy != 2) return;  // not counted at all
        const bool homeWon = decidedBy == 1 || f->homePens > f->awayPens;
        if (homeWon) {
            f->flags |= SCHED_WINNER;
            countWin(home);
            countLoss(away);
        } else {
            f->flags &= static_cast<uint16_t>(~SCHED_WINNER);
            countWin(away);
            countLoss(home);
        }
    } else {
        home.points++;
        home.draws++;
        away.points++;
        away.draws++;
    }
    home.goalsFor = static_cast<uint16_t>(home.goalsFor + f->homeGoals);
    home.goalsAgainst = static_cast<uint16_t>(home.goalsAgainst + f->awayGoals);
    away.goalsFor = static_cast<uint16_t>(away.goalsFor + f->awayGoals);
    away.goalsAgainst = static_cast<uint16_t>(away.goalsAgainst + f->homeGoals);
    home.played++;
    away.played++;
}

void TMGROUP_sort(TMGROUP *g) {
    const int32_t n = teamsOf(g);
    // Starts again from slot order, so the result depends on the stats alone and not on an earlier
    // sort.
    for (int32_t i = 0; i < n; i++) g->tableOrder[i] = static_cast<uint8_t>(i);
    sortByPoints(g, 0, n - 1);
    // Rules run in their listed order, each with enough passes to carry a team from the bottom to
    // the top, one place per pass.
    const int32_t rules = TMGROUP_clamp(g->tiebreakerCount, TMGROUP_RULES);
    for (int32_t r = 0; r < rules; r++)
        for (int32_t pass = 0; pass + 1 < n; pass++)
            for (int32_t i = 0; i + 1 < n; i++)
                if (lowerAhead(g, g->tiebreakerRules[r], i)) {
                    const uint8_t t = g->tableOrder[i];
                    g->tableOrder[i] = g->tableOrder[i + 1];
                    g->tableOrder[i + 1] = t;
                }
}

void TMGROUP_subSort(TMGROUP *g) {
    const int32_t count = TMGROUP_clamp(g->subGroupCount, TMGROUP_SUBGROUPS);
    for (int32_t s = 0; s < count; s++) {
        // Sub-group s owns five slots and the same five table positions: s = 1 with size 4 sorts
        // positions 5 to 8. Tie-break rules are not applied, so equal points stay in slot order.
        const int32_t first = 5 * s;
        int32_t last = first + g->subGroups[s].size - 1;
        if (last >= TMGROUP_SLOTS) last = TMGROUP_SLOTS - 1;
        for (int32_t i = first; i <= last; i++) g->tableOrder[i] = static_cast<uint8_t>(i);
        sortByPoints(g, first, last);
    }
}

void TMGROUP_ladderSort(TMGROUP *g) {
    // The position is worked out afresh from the bottom, 15, so repeated calls agree. Two home
    // wins give 13, and a draw after them gives 14, since anything but a home win drops a place.
    int32_t position = 15;
    for (int32_t i = 0; i < g->scheduleLength; i++) {
        const SCHEDULE &f = g->schedule[i];
        if (!(f.flags & SCHED_USER) || !(f.flags & SCHED_PLAYED)) continue;
        if (f.homeGoals > f.awayGoals) {
            if (position > 0) position--;
        } else if (position < 15) {
            position++;
        }
    }
    g->ladderPosition = static_cast<int8_t>(position);
}

void TMGROUP_addAdvanceTeamsToSchedule(TMGROUP *g, int32_t userTeamCount, const uint16_t *userTeamIds) {
    auto isUser = [&](uint16_t team) {
        for (int32_t i = 0; team && i < userTeamCount && i < TOURN_USERTEAMS; i++)
            if (userTeamIds[i] == team) return true;
        return false;
    };
    for (int32_t i = 0; i < g->scheduleLength; i++) {
        SCHEDULE &f = g->schedule[i];
        // Fixtures name slots, so teamIds must be filled before this runs. The modulo keeps the
        // slot inside the array.
        f.homeTeam = g->teamIds[f.homeSlot % TMGROUP_SLOTS];
        f.awayTeam = g->teamIds[f.awaySlot % TMGROUP_SLOTS];
        // The user flag is only ever set here; a fixture that already carries it keeps it.
        if (isUser(f.homeTeam) || isUser(f.awayTeam)) f.flags |= SCHED_USER;
    }
}
