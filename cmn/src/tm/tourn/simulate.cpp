// Simulated results; see simulate.h.
#include "cmn/src/tm/tourn/simulate.h"

#include "cmn/src/tm/tourn/tmcomp.h"
#include "cmn/src/tm/tourn/tmdb.h"
#include "cmn/src/tm/vzpstat.h"

// Makes up results for fixtures, and stores real or restored ones in the same form. SIMULATE_match
// gets a score from _getSimResults, which weighs rank, bias and chance, writes it into the fixture
// and copies it to the shared record last, which the getters read. Random numbers come from
// TOURN_random, so restoring a result must use up as many draws as simulating it did. Of this
// table only the first 16 rows are drawn from.
const uint8_t ot_sim_scores[32][2] = {{0, 3}, {3, 0}, {1, 4}, {4, 1}, {1, 4}, {4, 1}, {3, 5}, {5, 3},
                                      {4, 5}, {5, 4}, {5, 6}, {6, 5}, {6, 7}, {7, 6}, {7, 8}, {8, 7}};

namespace {

// Weights (ended by -1) of the score pairs; the last two pairs no weight reaches.
const int16_t scoreWeights[] = {34, 65, 52, 20, 13, 5, 1, 49, 52, 31, 7, 15, 17, 2, 2, 6, 2, 1, 3, 1, 1, 1, -1};
const uint8_t scorePairs[24][2] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {1, 1},
                                   {1, 2}, {1, 3}, {1, 4}, {2, 2}, {2, 3}, {2, 4}, {3, 3}, {3, 4},
                                   {3, 5}, {4, 4}, {5, 1}, {6, 1}, {6, 2}, {7, 1}, {8, 1}, {9, 1}};

// Copy of the latest stored result, zero until the first one. The forfeit fields live longer:
// remember leaves them alone, so they hold until SIMULATE_clearForefitStatus or the next forfeit
// in a user fixture.
struct LASTRESULT {
    uint8_t nextMatchGroup;
    int8_t forfeit;
    uint16_t forfeitHome, forfeitAway;
    uint16_t home, away;
    uint8_t homeGoals, awayGoals;
    uint8_t decidedBy, homePens, awayPens;
    uint16_t matchNumber;
    uint16_t date;
} last;

int32_t legOf(const SCHEDULE *f) { return f->flags >> SCHED_LEGSHIFT & 15; }

// Bit 13 from a score by leg: the tie's slot-1 team is away in legs 1 and 3
// and at home in leg 2; other fixtures keep it.
void setWinnerByLeg(SCHEDULE *f, int32_t home, int32_t away) {
    // A level score counts for slot 1 in legs 1 and 3 but against it in leg 2. Leg 1 ending 1-1
    // sets the bit, and a second call with penalties of 4-3 clears it again, so penalties must be
    // passed after goals.
    const int32_t leg = legOf(f);
    bool slot1Won;
    if (leg == 1 || leg == 3)
        slot1Won = away >= home;
    else if (leg == 2)
        slot1Won = away < home;
    else
        return;
    if (slot1Won)
        f->flags |= SCHED_WINNER;
    else
        f->flags &= static_cast<uint16_t>(~SCHED_WINNER);
}

void setDecidedBy(SCHEDULE *f, int32_t decidedBy) {
    f->flags = static_cast<uint16_t>((f->flags & ~(3u << SCHED_DECIDEDSHIFT)) | (decidedBy & 3) << SCHED_DECIDEDSHIFT);
}

// Reads decidedBy back out of flags, so callers set those bits first. The penalty counts are
// copied whatever decidedBy is, and describe a shoot-out only when it is 2.
void remember(const SCHEDULE *f) {
    last.home = f->homeTeam;
    last.away = f->awayTeam;
    last.homeGoals = f->homeGoals;
    last.awayGoals = f->awayGoals;
    last.decidedBy = static_cast<uint8_t>(f->flags >> SCHED_DECIDEDSHIFT & 3);
    last.homePens = f->homePens;
    last.awayPens = f->awayPens;
    last.matchNumber = f->matchNumber;
    last.date = f->date;
}

int32_t forfeitOf(const SCHEDULE *f) {
    int32_t home = 0, away = 0;
    VZPSTAT_getTeamRankingAndForfitStatus(f->homeTeam, &home);
    VZPSTAT_getTeamRankingAndForfitStatus(f->awayTeam, &away);
    return (home ? SIMF_HOME : 0) | (away ? SIMF_AWAY : 0);
}

}  // namespace

// Picks a row by weight: the weights add up to 380, and the first row whose running sum passes x
// is taken. With x = 100 the sums 34, 99, 151 stop at row 2, the pair 0-2, so high is 2 and low 0.
// As x stays below the total, the loop breaks before the -1.
void _generateScores(int32_t *high, int32_t *low, int32_t draw) {
    int32_t total = 0;
    for (int32_t i = 0; scoreWeights[i] >= 0; i++) total += scoreWeights[i];
    const int32_t x = static_cast<int32_t>(TOURN_random() % static_cast<uint32_t>(total));
    int32_t row = 0, cumulative = 0;
    for (; scoreWeights[row] >= 0; row++) {
        cumulative += scoreWeights[row];
        if (cumulative > x) break;
    }
    int32_t a = scorePairs[row][0], b = scorePairs[row][1];
    *high = a > b ? a : b;
    *low = a > b ? b : a;
    // The pair is bent to the wanted outcome: 0-2 becomes 0-0 for a draw, and 1-1 becomes 2-1 when
    // a side has to win.
    if (*high != *low && draw) *high = *low;
    else if (*high == *low && !draw) *high = *high + 1;
}

void _getSimResults(const SCHEDULE *f, const uint8_t *aggregate, SIMRESULT *out) {
    *out = SIMRESULT{};
    int32_t forfeitH = 0, forfeitA = 0;
    int32_t rankH = VZPSTAT_getTeamRankingAndForfitStatus(f->homeTeam, &forfeitH);
    int32_t rankA = VZPSTAT_getTeamRankingAndForfitStatus(f->awayTeam, &forfeitA);
    // A forfeit returns before any random draw, which SIMULATE_skipDraws relies on. One side
    // forfeiting loses 0-2; if both do, the score stays 0-0.
    if (forfeitH || forfeitA) {
        out->forfeit = (forfeitH ? SIMF_HOME : 0) | (forfeitA ? SIMF_AWAY : 0);
        if (out->forfeit == SIMF_HOME) out->awayGoals = 2;
        if (out->forfeit == SIMF_AWAY) out->homeGoals = 2;
        return;
    }
    int32_t d = SIM_DRAWCHANCE, l = SIM_LOSECHANCE;
    const int32_t biasH = TOURN_getTeamBias(f->homeTeam), biasA = TOURN_getTeamBias(f->awayTeam);
    bool forced = false;
    // Bias replaces the rank: 24 favours the side and 1 counts against it, because the higher
    // number is the favourite below. forced then keeps the outcome at EXPECTED, ruling out draws
    // and upsets.
    if (biasH == 1 || biasH == 2) {
        rankH = biasH == 1 ? 24 : 1;
        forced = true;
    }
    if (biasA == 1 || biasA == 2) {
        rankA = biasA == 1 ? 24 : 1;
        forced = true;
    }
    const int32_t gap = rankH > rankA ? rankH - rankA : rankA - rankH;
    if (gap < SIM_NEAR_RANK_RANGE) {
        d = SIM_DRAWCHANCE_NEARRANK;
        l = SIM_LOSECHANCE_NEARRANK;
    }
    if (f->flags & SCHED_USER) {
        d = SIM_DRAWCHANCE_USERRANK;
        l = SIM_LOSECHANCE_USERRANK;
    }
    // These three draws are made even when their values go unused; with the one in _generateScores
    // they are the four that SIMULATE_skipDraws burns.
    const int32_t r1 = static_cast<int32_t>(TOURN_random() % 100);
    const int32_t r2 = static_cast<int32_t>(TOURN_random() % 100);
    const uint8_t *p = ot_sim_scores[TOURN_random() & 15];
    enum { EXPECTED, DRAW, UPSET } outcome = EXPECTED;
    if (!forced) {
        // d and l are bounds on one scale of 0 to 99: below d is a draw, strictly between d and l
        // an upset.
        if (r1 < d)
            outcome = DRAW;
        else if (r1 > d && r1 < l)
            outcome = UPSET;
    }
    // Equal ranks make the away side the favourite.
    const bool homeFavourite = rankA < rankH;
    int32_t high, low;
    if (outcome == DRAW) {
        _generateScores(&high, &low, 1);
        out->homeGoals = out->awayGoals = high;
        if (f->flags & SCHED_MUSTWIN) {
            if (r2 < 40) {
                out->decidedBy = 1;
                (homeFavourite ? out->homeGoals : out->awayGoals)++;
                out->winner = homeFavourite ? 0 : 1;
            } else {
                out->decidedBy = 2;
                int32_t win = p[0] > p[1] ? p[0] : p[1], lose = p[0] > p[1] ? p[1] : p[0];
                if (p[0] == p[1]) {
                    lose = p[0];
                    win = p[0] + 1;
                }
                // The shoot-out goes to the side that is not the favourite.
                out->homePens = homeFavourite ? lose : win;
                out->awayPens = homeFavourite ? win : lose;
                out->winner = homeFavourite ? 1 : 0;
            }
        }
    } else {
        _generateScores(&high, &low, 0);
        // The favourite wins when expected and loses on an upset: an upset with the away side as
        // favourite compares false with false, a home win.
        const bool homeWins = (outcome == EXPECTED) == homeFavourite;
        out->homeGoals = homeWins ? high : low;
        out->awayGoals = homeWins ? low : high;
    }
    if (aggregate) {
        // The tie's totals decide; a level aggregate gets one more goal. The
        // fixture keeps its own score.
        if (out->homeGoals + aggregate[0] == out->awayGoals + aggregate[1]) {
            // For example, 2-1 here on top of an aggregate of 1-2 is level at 3-3, and r2 below 50
            // makes this match 3-1.
            if (r2 < 50)
                out->homeGoals++;
            else
                out->awayGoals++;
        }
    }
}

int32_t SIMULATE_match(TMCOMPETITION *comp, SCHEDULE *f, int32_t restoring) {
    if (!f) return 0;
    uint8_t aggregate[2];
    const bool secondLeg = TMCOMP_getAggregateInfo(comp, f->group, legOf(f), aggregate) == 1;
    if (restoring) {
        uint8_t home, away;
        if (!TMDB_getResults(&home, &away)) return 0;
        SIMULATE_skipDraws(f);
        f->homeGoals = home;
        f->awayGoals = away;
        setWinnerByLeg(f, home, away);
        // The stored result gives goals only; how the match was decided and its penalty counts are
        // taken from the fixture as it stands.
        if ((f->flags >> SCHED_DECIDEDSHIFT & 3) == 2) setWinnerByLeg(f, f->homePens, f->awayPens);
        f->flags |= SCHED_PLAYED;
        remember(f);
        return 1;
    }
    SIMRESULT r;
    _getSimResults(f, secondLeg ? aggregate : nullptr, &r);
    f->homeGoals = static_cast<uint8_t>(r.homeGoals);
    f->awayGoals = static_cast<uint8_t>(r.awayGoals);
    setDecidedBy(f, r.decidedBy);
    if (r.decidedBy == 2) {
        f->homePens = static_cast<uint8_t>(r.homePens);
        f->awayPens = static_cast<uint8_t>(r.awayPens);
    }
    if (legOf(f) != 0) {
        // A tie's leg: bit 13 names the slot that won it, as for a played
        // match, so that a replay of the stored score rebuilds the same bit.
        setWinnerByLeg(f, r.homeGoals, r.awayGoals);
        if (r.decidedBy == 2) setWinnerByLeg(f, r.homePens, r.awayPens);
    } else if (r.winner) {
        f->flags |= SCHED_WINNER;
    } else {
        f->flags &= static_cast<uint16_t>(~SCHED_WINNER);
    }
    f->flags |= SCHED_PLAYED;
    remember(f);
    if ((f->flags & SCHED_USER) && r.forfeit) {
        last.forfeit = static_cast<int8_t>(r.forfeit);
        last.forfeitHome = f->homeTeam;
        last.forfeitAway = f->awayTeam;
        VZPSTAT_updateForfietStats();
    }
    TMDB_updateSaveFile(0);
    VZPSTAT_updatePlayerStats(1, f->flags >> SCHED_COMPSHIFT & 3);
    return 1;
}

// Keeps the random sequence in step on a restore. A change to the number of TOURN_random calls in
// _getSimResults or _generateScores needs the same change here, or later simulated results would
// differ.
void SIMULATE_skipDraws(const SCHEDULE *f) {
    // 4 for the result unless a team forfeits, then 256 for the players'
    // statistics.
    if (!forfeitOf(f))
        for (int32_t i = 0; i < 4; i++) TOURN_random();
    for (int32_t i = 0; i < SIM_STATDRAWS; i++) TOURN_random();
}

// Stores a played match much as SIMULATE_match stores a simulated one, but draws no random numbers
// and calls neither the save nor the statistics routines. The fixture's penalty counts change only
// when decidedBy is 2.
void SIMULATE_setRealGameResults(SCHEDULE *f, int32_t homeGoals, int32_t awayGoals, int32_t decidedBy,
                                 int32_t homePens, int32_t awayPens) {
    if (!f) return;
    f->flags |= SCHED_PLAYED;
    f->homeGoals = static_cast<uint8_t>(homeGoals);
    f->awayGoals = static_cast<uint8_t>(awayGoals);
    setWinnerByLeg(f, homeGoals, awayGoals);
    setDecidedBy(f, decidedBy);
    if (decidedBy == 2) {
        f->homePens = static_cast<uint8_t>(homePens);
        f->awayPens = static_cast<uint8_t>(awayPens);
        setWinnerByLeg(f, homePens, awayPens);
    }
    remember(f);
}

void SIMULATE_getLastSimResults(uint16_t *home, uint16_t *away, uint8_t *homeGoals, uint8_t *awayGoals) {
    if (home) *home = last.home;
    if (away) *away = last.away;
    if (homeGoals) *homeGoals = last.homeGoals;
    if (awayGoals) *awayGoals = last.awayGoals;
}

void SIMULATE_getLastSimOTResults(uint8_t *decidedBy, uint16_t *matchNumber, uint8_t *homePens, uint8_t *awayPens) {
    if (decidedBy) *decidedBy = last.decidedBy;
    if (matchNumber) *matchNumber = last.matchNumber;
    if (homePens) *homePens = last.homePens;
    if (awayPens) *awayPens = last.awayPens;
}

uint16_t SIMULATE_getLastSimDate() { return last.date; }

// Returns the SIMF_HOME and SIMF_AWAY bits of the last forfeited user fixture, 0 once cleared;
// either pointer may be null.
int32_t SIMULATE_getForefitStatus(uint16_t *home, uint16_t *away) {
    if (home) *home = last.forfeitHome;
    if (away) *away = last.forfeitAway;
    return last.forfeit;
}

void SIMULATE_clearForefitStatus() {
    last.forfeit = 0;
    last.forfeitHome = last.forfeitAway = 0;
}

void SIMULATE_setNextMatchGroupID(uint8_t id) { last.nextMatchGroup = id; }
