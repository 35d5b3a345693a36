// The standings record of one stage: league tables, the ladder, the world
// tour's match list and knock-out ties.  Groups are sorted in a copy, so
// the competition itself is never changed.
#include <cstring>

#include "cmn/src/tm/tourn/tmcomp.h"
#include "cmn/src/tm/tourn/tminfo.h"
#include "core/mem.h"

namespace {

// strncpy writes no terminator when the text fills its space, so the last byte is kept out of the
// copy and set to 0; a longer text is cut short.
void setStatus(TMSTANDINGSINFO *out, const char *text) {
    std::strncpy(out->status, text, sizeof out->status - 1);
    out->status[sizeof out->status - 1] = 0;
}

void _setStandingsLine(const TMCOMPETITION *comp, const TMTEAMSTATS &s, TMSTANDINGSROW *row) {
    row->teamId = s.teamId;
    row->user = static_cast<uint16_t>(TMCOMP_isUserTeam(comp, s.teamId));
    row->teamId2 = s.teamId;
    row->played = s.played;
    row->points = s.points;
    row->won = s.wins;
    row->lost = s.losses;
    row->drawn = s.draws;
    row->goalsFor = s.goalsFor;
    row->goalsAgainst = s.goalsAgainst;
}

// The sides follow the group's slots 0 and 1, not the host of a single fixture. Goals and winner
// indexes in the tie use the same numbering, so 0 means homeTeam and 1 means awayTeam.
void tieTeams(const TMCOMPETITION *comp, const TMGROUP *g, TMSTANDINGSTIE *t) {
    t->homeTeam = g->teamIds[0];
    t->awayTeam = g->teamIds[1];
    t->homeIsUser = static_cast<uint8_t>(TMCOMP_isUserTeam(comp, g->teamIds[0]));
    t->awayIsUser = static_cast<uint8_t>(TMCOMP_isUserTeam(comp, g->teamIds[1]));
}

// Called once per played fixture, so with several legs the last one played sets the result kind,
// penalties and winner. Groups that are not knock-out groups get -1 for no winner.
void playedInto(const SCHEDULE &f, const TMGROUP *g, TMSTANDINGSTIE *t) {
    t->resultKind = static_cast<uint8_t>(f.flags >> SCHED_DECIDEDSHIFT & 3);
    t->homePens = f.homePens;
    t->awayPens = f.awayPens;
    t->winner = g->type == TMGT_KNOCKOUT ? static_cast<int8_t>(g->winnerIndex) : -1;
}

// 0xFF stands for a leg without a score, which keeps it apart from a real 0-0. A result and winner
// left by an earlier leg are cleared too.
void unplayed(TMSTANDINGSTIE *t, int32_t leg) {
    t->legGoals[leg][0] = t->legGoals[leg][1] = 0xFF;
    t->resultKind = 0;
    t->winner = -1;
}

// The ladder: the user's rung is record 15, the others shift around it.
int32_t ladder(const TMCOMPETITION *comp, TMSTANDINGSINFO *out) {
    const TMGROUP *g = comp->groups;
    out->ladder = 1;
    if (!g) {
        out->noTables = 1;
        setStatus(out, "Could not find groups");
        return 1;
    }
    const int32_t rows = TMGROUP_clamp(g->teamCount, TMGROUP_SLOTS);
    const int32_t user = g->ladderPosition;
    out->rowCounts[0] = static_cast<uint8_t>(rows);
    // next walks the stored records while r walks the rungs. With the user on rung 3, rungs 0 to 2
    // show records 0 to 2, rung 3 shows record 15 and rung 4 shows record 3.
    for (int32_t r = 0, next = 0; r < rows; r++) {
        if (r == user && r < TMGROUP_SLOTS) {
            _setStandingsLine(comp, g->stats[15], &out->tables[0][r]);
            continue;
        }
        // Keeps the user's record from turning up again on an ordinary rung. With the user on rung
        // 3 of a longer ladder, rung 15 shows record 14 and rung 16 shows record 16.
        if (next == 15) next++;
        if (next < TMGROUP_SLOTS) _setStandingsLine(comp, g->stats[next], &out->tables[0][r]);
        next++;
    }
    out->tableCount = 1;
    out->noTables = 0;
    setStatus(out, "All Clear");
    return 0;
}

// The world tour, one group per match: newest first.
int32_t worldTour(TMCOMPETITION *comp, TMSTANDINGSINFO *out) {
    // Matches are met in list order but shown reversed, and their number is known only at the end
    // of the walk, so they are gathered in a temporary record first.
    auto *tmp = static_cast<TMSTANDINGSINFO *>(MEM_allocz("saveFile", sizeof(TMSTANDINGSINFO), 0x100));
    if (!tmp) {
        out->noTables = 1;
        setStatus(out, "Could not find groups");
        return 1;
    }
    int32_t k = 0;
    bool stopped = false, atUnplayed = false;
    for (const TMGROUP *g = comp->groups; g; g = g->next, k++) {
        tmp->rowCounts[k] = 2;
        _setStandingsLine(comp, g->stats[0], &tmp->tables[k][0]);
        _setStandingsLine(comp, g->stats[1], &tmp->tables[k][1]);
        TMSTANDINGSTIE *t = &tmp->ties[k];
        t->type = g->type;
        t->roundId = static_cast<uint8_t>(g->playoffRound);
        t->legs = 1;
        tieTeams(comp, g, t);
        const SCHEDULE *f = g->scheduleLength > 0 ? &g->schedule[0] : nullptr;
        // The walk ends at the first match not yet played. That match is still entered, without a
        // score, and k stays on it.
        if (!f || !(f->flags & SCHED_PLAYED)) {
            unplayed(t, 0);
            stopped = atUnplayed = true;
            break;
        }
        t->legGoals[0][0] = f->homeGoals;
        t->legGoals[0][1] = f->awayGoals;
        playedInto(*f, g, t);
        if (k == TMINFO_TABLES - 1) {
            stopped = true;
            break;
        }
    }
    int32_t result = 1;
    if (!stopped) {
        out->noTables = 1;
        setStatus(out, "Could not find groups");
    } else {
        // k is the index of the match the walk stopped at: k = 2 gives three matches, copied out
        // as 2, 1, 0. If that match is unplayed and the first user status is not 0, it is left out
        // and the order is 1, 0.
        int32_t count = k + 1;
        if (comp->userTeamStatus[0] != 0 && atUnplayed) count--;
        for (int32_t i = 0; i < count; i++) {
            std::memcpy(out->tables[i], tmp->tables[count - 1 - i], sizeof out->tables[i]);
            out->ties[i] = tmp->ties[count - 1 - i];
        }
        out->tableCount = static_cast<uint8_t>(count);
        out->noTables = 0;
        setStatus(out, "All Clear");
        result = 0;
    }
    MEM_free(tmp);
    return result;
}

// Appends one table and moves the caller's table count on. A sorted table is read through
// tableOrder, so the group must have been sorted before the call; otherwise the records appear in
// slot order. The caller checks that a free table is left.
void addTable(const TMCOMPETITION *comp, TMSTANDINGSINFO *out, int32_t &tables, bool &userFound, const TMGROUP &g,
              int32_t first, int32_t rows, bool sorted) {
    if (rows > TMINFO_ROWS) rows = TMINFO_ROWS;
    for (int32_t r = 0; r < rows; r++) {
        const int32_t at = first + r;
        if (at >= TMGROUP_SLOTS) break;
        const int32_t slot = sorted ? TMGROUP_clamp(g.tableOrder[at], TMGROUP_SLOTS - 1) : at;
        _setStandingsLine(comp, g.stats[slot], &out->tables[tables][r]);
        // userFound is shared by the calls for one stage, so the first table with a user's team
        // sets userTable and later ones leave it alone.
        if (out->tables[tables][r].user && !userFound) {
            out->userTable = static_cast<uint8_t>(tables);
            userFound = true;
        }
    }
    out->rowCounts[tables] = static_cast<uint8_t>(rows);
    tables++;
}

// Rows of the only table out of tie-break order, reported not reordered.
void checkOrder(TMSTANDINGSINFO *out) {
    const int32_t rows = out->rowCounts[0];
    for (int32_t i = 0; i + 1 < rows; i++) {
        const TMSTANDINGSROW &a = out->tables[0][i], &b = out->tables[0][i + 1];
        if (a.points != b.points) continue;
        const int16_t da = static_cast<int16_t>(a.goalsFor - a.goalsAgainst);
        const int16_t db = static_cast<int16_t>(b.goalsFor - b.goalsAgainst);
        // Two examples with equal points: 6-4 above 7-5 is level on difference, but 6 is less than
        // 7, so the row is marked 2; 5-4 above 7-5 has difference 1 against 2 and gives orderCheck
        // 1. With several such pairs the last one sets orderCheck.
        if (da == db && a.goalsFor < b.goalsFor) {
            out->orderCheck = 2;
            if (i < TMINFO_ROWCHECK) out->rowCheck[i] = 2;
        } else if (da < db) {
            out->orderCheck = 1;
        }
    }
}

int32_t tables(TMCOMPETITION *comp, TMSTANDINGSINFO *out, int32_t competition, int32_t stage) {
    int32_t count = 0, ties = 0;
    bool overflow = false, userFound = false;
    out->viewKind = 1;
    out->userTable = 0;
    for (const TMGROUP *src = comp->groups; src; src = src->next) {
        if (src->competition != competition || src->stage != stage) continue;
        if (src->type != TMGT_LEAGUE && src->type != TMGT_LEAGUE2 && src->type != TMGT_PLAYOFF) continue;
        const bool split = src->subGroupCount > 0;
        const int32_t need = split ? 2 : 1;
        // A split group needs two tables and is refused whole when only one is left. Tables added
        // before that stay in the record, but the call returns 1 with noTables set.
        if (count + need > TMINFO_TABLES) {
            overflow = true;
            break;
        }
        out->stageType = src->type;
        TMGROUP g = *src;  // sorted in a copy
        const int32_t teams = TMGROUP_clamp(g.teamCount, TMGROUP_SLOTS);
        if (split) {
            // This sort must come first, as tableOrder is then read in two halves: entries 0 to 4
            // for the first table and 5 to 9 for the second.
            TMGROUP_subSort(&g);
            addTable(comp, out, count, userFound, g, 0, 5, true);
            addTable(comp, out, count, userFound, g, 5, 5, true);
        } else if (g.type == TMGT_PLAYOFF) {
            addTable(comp, out, count, userFound, g, 0, teams, false);
            if (ties < TMINFO_TIES) {
                TMSTANDINGSTIE *t = &out->ties[ties++];
                tieTeams(comp, &g, t);
                t->legs = 2;
                for (int32_t i = 0; i < g.scheduleLength && i < 3; i++) {
                    const SCHEDULE &f = g.schedule[i];
                    if (!(f.flags & SCHED_PLAYED)) {
                        unplayed(t, i);
                        continue;
                    }
                    // The second leg is stored with its hosts first, and they are the group's slot
                    // 1. Swapping keeps index 0 for slot 0: a second leg of 1-3 is entered as 3
                    // and 1.
                    const bool swap = i == 1;
                    t->legGoals[i][0] = swap ? f.awayGoals : f.homeGoals;
                    t->legGoals[i][1] = swap ? f.homeGoals : f.awayGoals;
                    playedInto(f, &g, t);
                }
            }
        } else {
            TMGROUP_sort(&g);
            addTable(comp, out, count, userFound, g, 0, teams, true);
        }
    }
    out->tableCount = static_cast<uint8_t>(count);
    if (count == 1) checkOrder(out);
    if (count == 0 || overflow) {
        out->noTables = 1;
        setStatus(out, count ? "All Clear" : "Could not find groups");
        return 1;
    }
    out->noTables = 0;
    setStatus(out, "All Clear");
    return 0;
}

// Lists the ties of the whole play-off, whatever stage was asked for. Scores come from the group's
// resultPairs, while the fixtures supply the result kind, penalties and winner.
int32_t knockout(TMCOMPETITION *comp, TMSTANDINGSINFO *out, int32_t competition) {
    out->viewKind = 2;
    const TMPLAYOFF &p = comp->playoffs[competition];
    out->header = p.type;
    const int32_t listed = TMGROUP_clamp(p.groupCount, TOURN_PLAYOFFGROUPS);
    int32_t ties = 0, rounds = 0, lastRound = -1;
    bool overflow = false;
    for (int32_t s = 0; s < listed; s++) {
        const TMGROUP *g = TMCOMP_findGroup(comp, p.groupIds[s]);
        if (!g) continue;
        if (ties >= TMINFO_TIES) {
            overflow = true;
            break;
        }
        if (s == 0) {
            out->stageType = g->type;
            // Rounds are counted from the stage of the first listed group: current stage 3 with
            // that group at stage 1 gives 2.
            out->currentRound = static_cast<uint8_t>(comp->rows[competition].currentStage - g->stage);
        }
        // A new round starts when playoffRound changes, except on a change to 6, whose ties are
        // counted with the round before. Groups of rounds 5, 5, 6 and 7 give tiesPerRound 3 and 1.
        if (rounds == 0 || (g->playoffRound != lastRound && g->playoffRound != 6)) {
            if (rounds == TMINFO_ROUNDS) {
                overflow = true;
                break;
            }
            rounds++;
        }
        lastRound = g->playoffRound;
        out->tiesPerRound[rounds - 1]++;
        TMSTANDINGSTIE *t = &out->ties[ties++];
        t->type = g->type;
        t->roundId = static_cast<uint8_t>(g->playoffRound);
        t->legs = g->matchesPerPair;
        tieTeams(comp, g, t);
        for (int32_t l = 0; l < g->matchesPerPair && l < 3; l++) {
            t->legGoals[l][0] = g->resultPairs[l][0];
            t->legGoals[l][1] = g->resultPairs[l][1];
        }
        for (int32_t i = 0; i < g->scheduleLength; i++) {
            const SCHEDULE &f = g->schedule[i];
            // An unplayed fixture wipes the decision of an earlier leg, so a tie over two legs
            // shows no winner until its last fixture is played.
            if (!(f.flags & SCHED_PLAYED)) {
                t->resultKind = 0;
                t->winner = -1;
                continue;
            }
            t->resultKind = static_cast<uint8_t>(f.flags >> SCHED_DECIDEDSHIFT & 3);
            t->decidedBit = f.flags & SCHED_WINNER ? 1 : 0;
            t->homePens = f.homePens;
            t->awayPens = f.awayPens;
            if (g->type == TMGT_KNOCKOUT && !(g->playoffRound == 7 && g->matchesPerPair == 1)) {
                t->winner = static_cast<int8_t>(g->winnerIndex);
            } else if (g->playoffRound == 7 && g->matchesPerPair == 1) {
                // A single match of round 7 is judged by its own score instead of winnerIndex. At
                // 1-1 with penalties 4-3 the penalties are compared and give 0, the home side; if
                // those are level too the winner is -1.
                const int32_t home = f.homeGoals == f.awayGoals ? f.homePens : f.homeGoals;
                const int32_t away = f.homeGoals == f.awayGoals ? f.awayPens : f.awayGoals;
                t->winner = static_cast<int8_t>(home > away ? 0 : away > home ? 1 : -1);
            } else {
                t->winner = -1;
            }
        }
    }
    out->tieCount = static_cast<uint8_t>(TMGROUP_clamp(p.groupCount, TMINFO_TIES));
    out->roundCount = static_cast<uint8_t>(rounds);
    setStatus(out, "All Clear (I guess)");
    out->noTables = overflow ? 1 : 0;
    return overflow ? 1 : 0;
}

}  // namespace

int32_t TMINFO_setStandingsInfo(TMCOMPETITION *comp, TMSTANDINGSINFO *out, int32_t competition, int32_t stage) {
    if (gSeason.gameMode == TMMODE_WORLD) {
        // This mode ignores the caller's stage: the current fixture's stage comes first, then the
        // current group's, then 15.
        if (comp->currentFixture) stage = comp->currentFixture->stage;
        else if (comp->currentGroup) stage = comp->currentGroup->stage;
        else stage = 15;
    }
    if (gSeason.gameMode == TMMODE_LADDER) return ladder(comp, out);
    out->ladder = 0;
    out->drawPending = gSeason.gameMode >= 3 && gSeason.gameMode <= 17 && !gSeason.continentalFilled ? 1 : 0;
    // The range test comes first because competition serves as an array index further on. A value
    // out of range gives -1 and ends at "No Group Found!".
    const int32_t type = competition >= 0 && competition < TOURN_COMPETITIONS
                             ? TMCOMP_getCompStageType(comp, competition, stage)
                             : -1;
    // Has to stand before the plain type 1 test, which would otherwise take this mode as well.
    if (type == 1 && gSeason.gameMode == TMMODE_TOTAL) return worldTour(comp, out);
    if (type == 1) return tables(comp, out, competition, stage);
    if (type == 2) return knockout(comp, out, competition);
    out->noTables = 1;
    setStatus(out, "No Group Found!");
    return 1;
}
