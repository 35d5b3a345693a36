// Player season statistics; see vzpstat.h.
#include "cmn/src/tm/vzpstat.h"

#include "cmn/src/db/vzdbmanage.h"
#include "cmn/src/db/vzdbrecords.h"
#include "cmn/src/db/vzdbsort.h"
#include "cmn/src/db/vzdbstats.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/tourn/simulate.h"
#include "cmn/src/tm/tourn/tourn.h"

namespace {

// February has 28 days here; VZPSTAT_dayOfYear adds the leap day itself.
const int32_t monthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The masks are given unshifted, as field and withField expect them. The year and day fields have
// no named mask; their writers pass 3 and 0x1FF.
enum : uint32_t {
    APPEARANCES = 0xFF,
    INJURYTYPESHIFT = 8, INJURYTYPEMASK = 0x1F,
    INJURYSHIFT = 13, INJURYMASK = 0xFF,
    YEARSHIFT = 21, DAYSHIFT = 23,
};

uint32_t field(uint32_t word, uint32_t shift, uint32_t mask) { return word >> shift & mask; }
// The value is masked too, so one that is too large loses its high bits instead of spilling into
// the next field: an injury type of 33 is stored as 33 & 0x1F = 1.
uint32_t withField(uint32_t word, uint32_t shift, uint32_t mask, uint32_t value) {
    return (word & ~(mask << shift)) | (value & mask) << shift;
}

// An injury in progress counts down by one fixture.
void countDownInjury(VZDBPLAYERSTATS &s) {
    // 0x1FFF spans the 5 type bits and the 8 fixture bits together, so the word is left alone only
    // when both are 0.
    if (!(s.word >> INJURYTYPESHIFT & 0x1FFF)) return;
    uint32_t out = field(s.word, INJURYSHIFT, INJURYMASK), type = field(s.word, INJURYTYPESHIFT, INJURYTYPEMASK);
    // Both fields step down and stop at 0. A simulated injury stores the same number in both, so 2
    // and 2 become 1 and 1, then 0 and 0.
    s.word = withField(s.word, INJURYSHIFT, INJURYMASK, out ? out - 1 : 0);
    s.word = withField(s.word, INJURYTYPESHIFT, INJURYTYPEMASK, type ? type - 1 : 0);
}

int32_t listTeam(uint32_t teamId, VZDBLISTENTRY *list) {
    // The static record is shared by all calls and overwritten by each, so two calls must not
    // overlap.
    static VZDBMANAGE manage;
    VZDB_readManage(&manage, teamId, 0);
    return VZDB_getListOfTeamPlayers(&manage, list, 0);
}

// The 256 numbers a simulated fixture's statistics use, in order.
struct DRAWS {
    uint16_t n[SIM_STATDRAWS];
    int32_t next = 0;
    // The index wraps, so a fixture that takes more than SIM_STATDRAWS numbers starts again with
    // the first instead of reading past the array.
    uint32_t take() { return n[next++ % SIM_STATDRAWS]; }
};

// Chooses the booked player, the scorers and the injured player first, then walks the list and
// records an appearance or an absence for each entry. Every take moves the shared sequence on, so
// an added, removed or reordered draw changes all later outcomes, including those of the team
// simulated second.
void simulateTeam(uint32_t teamId, int32_t teamGoals, uint16_t date, int32_t slot, DRAWS &draws) {
    VZDBLISTENTRY list[DBMANAGE_LISTMAX];
    const int32_t n = listTeam(teamId, list);
    GAMEOPTIONS *options = OPTIONS_getCurrActiveOptions();
    const bool bookings = options && OPTIONS_getBookings(options), injuries = options && OPTIONS_getInjuries(options);
    int32_t candidates[DBMANAGE_LISTMAX], count = 0;
    // Only entries at positions 9 to 31 can be booked, score or be injured. The array holds list
    // indexes, not player ids, to match the comparisons with i below.
    for (int32_t i = 0; i < n; i++)
        if (list[i].position >= 9 && list[i].position <= 31) candidates[count++] = i;
    // An index of -1 matches no list entry, so a team without candidates gets no booking and no
    // injury, and its goals are credited to nobody.
    int32_t goals[DBMANAGE_LISTMAX] = {}, booked = -1, injured = -1, injuryFixtures = 0;
    if (count) {
        booked = candidates[draws.take() % static_cast<uint32_t>(count)];
        // Each goal is drawn separately from all candidates, so one player can score several.
        for (int32_t g = 0; g < teamGoals; g++) goals[candidates[draws.take() % static_cast<uint32_t>(count)]]++;
        // Remainders 61 to 99, that is 39 of 100, bring an injury.
        if (draws.take() % 100 >= 61) {
            injured = candidates[draws.take() % static_cast<uint32_t>(count)];
            // Remainders 0 and 1 both mean one fixture out, 2 means two.
            injuryFixtures = static_cast<int32_t>(draws.take() % 3);
            if (!injuryFixtures) injuryFixtures = 1;
        }
    }
    // All 40 numbers are drawn even when bookings are off, so that the option does not shift the
    // draws that follow.
    uint32_t bookingValue[40];
    for (uint32_t &v : bookingValue) v = draws.take();
    int32_t day, month, yearBit;
    SCHEDULE_getDate(date, &day, &month, &yearBit);
    const int32_t year = gSeason.year + yearBit;
    for (int32_t i = 0; i < n; i++) {
        const int32_t code = list[i].position;
        // A loss that stays -1 marks a player who did not appear. A bench player comes on when the
        // low two bits of a draw are 1 and loses 10 to 19; positions below the bench lose 20 to
        // 39; positions above it never appear.
        int32_t loss = -1;
        if (code == DBMANAGE_BENCH) {
            if ((draws.take() & 3) == 1) loss = 10 + static_cast<int32_t>(draws.take() % 10);
        } else if (code < DBMANAGE_BENCH) {
            loss = 20 + static_cast<int32_t>(draws.take() % 20);
        }
        if (loss < 0) {
            VZPSTAT_resolvePlayer(list[i].playerId, teamId, 100, slot);
            continue;
        }
        // Losses of 10 to 39 leave a condition of 90 down to 61.
        int32_t condition = 100 - loss;
        if (condition < 1) condition = 1;
        if (condition > 100) condition = 100 - static_cast<int32_t>(draws.take() % 5);
        int32_t yellow = 0, red = 0;
        // A value below 3276 turns the booking into a red card. The remainder keeps the index
        // inside the 40 values when the list is longer.
        if (bookings && i == booked) (bookingValue[i % 40] >= 3276 ? yellow : red) = 1;
        // The number of fixtures is passed as the injury type as well, which keeps the two counts
        // in countDownInjury level.
        const int32_t out = injuries && i == injured ? injuryFixtures : 0;
        VZPSTAT_updatePlayer(list[i].playerId, teamId, goals[i], yellow, red, out, out, year, month, day, condition,
                             slot);
    }
}

}  // namespace

int32_t VZPSTAT_getTeamRankingAndForfitStatus(uint32_t teamId, int32_t *forfeit) {
    static VZDBTEAM team;
    // Set before the read, so that the early return for an unknown team leaves a defined value.
    if (forfeit) *forfeit = 0;
    if (!VZDB_readTeam(&team, teamId, 0)) return 1;
    if (forfeit) *forfeit = team.manage.places < 11 ? 1 : 0;
    return team.rank;
}

int32_t VZPSTAT_getTeamRanking(uint32_t teamId) { return VZPSTAT_getTeamRankingAndForfitStatus(teamId, nullptr); }

int32_t VZPSTAT_dayOfYear(int32_t year, int32_t month, int32_t day) {
    if (month < 0) month = 0;
    if (month > 11) month = 11;
    int32_t days = day;
    // Months count from 0: day 5 of month 2 in 2004 gives 5 + 31 + 29 = 65.
    for (int32_t m = 0; m < month; m++) days += monthDays[m] + (m == 1 && year % 4 == 0 ? 1 : 0);
    return days & 0x1FF;
}

// Reads the player's record for the slot, applies one fixture and writes it back under the index
// the read gave. The suspension test comes before the rest because a suspended player's fixture
// counts for nothing else.
int32_t VZPSTAT_updatePlayer(uint32_t playerId, uint32_t teamId, int32_t goals, int32_t yellowCards,
                             int32_t redCards, int32_t injuryFixtures, int32_t injuryType, int32_t year,
                             int32_t month, int32_t day, int32_t condition, int32_t slot) {
    VZDBPLAYERSTATS s;
    const int32_t index = VZDB_readPlayerStats(&s, teamId, playerId, slot);
    s.teamId = static_cast<uint16_t>(teamId);
    if (s.current) return 0;
    // Serving the suspension uses up the whole call: the goals, cards, injury and condition passed
    // in are dropped, and no appearance is counted.
    if (s.suspension) {
        s.suspension = 0;
        s.sentOff = 0;
        VZDB_writePlayerStats(&s, teamId, playerId, index, slot);
        return 0;
    }
    // Without a new injury the old one counts down; a new one replaces what was left of the old.
    if (!injuryFixtures && !injuryType) {
        countDownInjury(s);
    } else {
        s.word = withField(s.word, INJURYSHIFT, INJURYMASK, static_cast<uint32_t>(injuryFixtures));
        s.word = withField(s.word, INJURYTYPESHIFT, INJURYTYPEMASK, static_cast<uint32_t>(injuryType));
    }
    s.word = withField(s.word, YEARSHIFT, 3, static_cast<uint32_t>(year) & 3);
    s.word = withField(s.word, DAYSHIFT, 0x1FF, static_cast<uint32_t>(VZPSTAT_dayOfYear(year, month, day)));
    s.valueA = static_cast<uint8_t>(condition);
    s.goals = static_cast<uint16_t>(s.goals + goals);
    // With a red card, several yellows of the same match count as one in the season total.
    if (redCards && yellowCards) yellowCards = 1;
    // Suspends for two yellows in one match, for a red, or when the season total becomes even: one
    // stored yellow plus one new makes 2. It must be worked out before the new cards are added to
    // s.yellow, or they would count twice.
    const bool suspend = yellowCards >= 2 || redCards > 0 || (yellowCards > 0 && (s.yellow + yellowCards) % 2 == 0);
    s.yellow = static_cast<uint8_t>(s.yellow + yellowCards);
    s.red = static_cast<uint8_t>(s.red + redCards);
    if (suspend) s.suspension = 1;
    const uint32_t appearances = s.word & APPEARANCES;
    // Held at 255, since a carry out of the low eight bits would change the injury type above
    // them.
    s.word = (s.word & ~APPEARANCES) | (appearances < 255 ? appearances + 1 : 255);
    VZDB_writePlayerStats(&s, teamId, playerId, index, slot);
    return 1;
}

int32_t VZPSTAT_resolvePlayer(uint32_t playerId, uint32_t teamId, int32_t condition, int32_t slot) {
    VZDBPLAYERSTATS s;
    const int32_t index = VZDB_readPlayerStats(&s, teamId, playerId, slot);
    if (index < 0) return 0;
    int32_t served = 0;
    // One missed fixture either serves the suspension or shortens the injury, not both; an injury
    // waits until the suspension is gone.
    if (s.suspension) {
        s.suspension = 0;
        s.sentOff = 0;
        served = 1;
    } else {
        countDownInjury(s);
    }
    s.valueA = static_cast<uint8_t>(condition);
    VZDB_writePlayerStats(&s, teamId, playerId, index, slot);
    return served;
}

void VZPSTAT_updatePlayerStats(int32_t simulated, int32_t slot) {
    if (!simulated) return;
    static DRAWS draws;
    // All numbers are drawn up front, so each simulated fixture moves TOURN_random on by the same
    // SIM_STATDRAWS steps however many are used.
    for (uint16_t &v : draws.n) v = static_cast<uint16_t>(TOURN_random());
    draws.next = 0;
    uint16_t home, away;
    uint8_t homeGoals, awayGoals;
    SIMULATE_getLastSimResults(&home, &away, &homeGoals, &awayGoals);
    const uint16_t date = SIMULATE_getLastSimDate();
    // Both teams take from the same sequence, so the home team has to stay first for the same
    // draws to give the same statistics.
    simulateTeam(home, homeGoals, date, slot, draws);
    simulateTeam(away, awayGoals, date, slot, draws);
}

void VZPSTAT_updateForfietStats() {
    uint16_t teams[2];
    SIMULATE_getForefitStatus(&teams[0], &teams[1]);
    const SCHEDULE *f = gSeason.comp.currentFixture;
    // The slot is the two bits above SCHED_COMPSHIFT, 0 to 3, and 0 when there is no current
    // fixture.
    const int32_t slot = f ? f->flags >> SCHED_COMPSHIFT & 3 : 0;
    for (uint16_t team : teams) {
        VZDBLISTENTRY list[DBMANAGE_LISTMAX];
        const int32_t n = listTeam(team, list);
        for (int32_t i = 0; i < n; i++) VZPSTAT_resolvePlayer(list[i].playerId, team, 100, slot);
    }
}

int32_t VZPSTAT_isTeamDirty(uint32_t) { return 0; }
void VZPSTAT_setTeamDirty(uint32_t) {}
void VZPSTAT_initPlayerFatigue() {}
int32_t VZPSTAT_getPlayerFatigue(uint32_t) { return 101; }
int32_t VZPSTAT_setPlayerFatigue(uint32_t, int32_t) { return 0; }

void VZPSTAT_addTeamsFromCompetition() {
    DBLIST &list = DBLists[DB_SORTTEAM];
    if (!list.data) return;
    const TMCOMPETITION &comp = gSeason.comp;
    // The count is capped at the room of totalTeams, so the loop stays inside the array.
    const int32_t n = comp.totalTeamCount < TOURN_TOTALTEAMS ? comp.totalTeamCount : static_cast<int32_t>(TOURN_TOTALTEAMS);
    // A team id of 0 is skipped, while a team the list does not take ends the loop.
    for (int32_t i = 0; i < n; i++)
        if (comp.totalTeams[i] && !VZDB_addToSortList(&list, comp.totalTeams[i])) break;
}

void VZPSTAT_listTeamsOfCompetition() {
    // Emptied first, or teams from an earlier use of the list would be kept along with the new
    // ones.
    if (DBLists[DB_SORTTEAM].data) VZDB_clearListNodes(&DBLists[DB_SORTTEAM]);
    VZPSTAT_addTeamsFromCompetition();
}

// Takes every team of the competition, without asking VZPSTAT_isTeamDirty, which answers 0 for all
// of them.
void VZPSTAT_listDirtyTeamsOfCup() { VZPSTAT_listTeamsOfCompetition(); }
