// Team lists, countries, ranks and save-block hooks of the competition
// engine; see tmdb.h.
#include "cmn/src/tm/tourn/tmdb.h"

#include <cstring>

#include "cmn/src/tm/tourn/simulate.h"

#include "core/calllog.h"
#include "cmn/src/tm/tourn/tmcomp.h"
#include "cmn/src/tm/tourn/tmseason.h"
#include "cmn/src/tm/vztm.h"
#include "cmn/src/tm/vzpstat.h"
#include "core/lebytes.h"

namespace {

// The teams of the demo database, which every row of xdb is filled from,
// cycling so that no row names a team twice: the first divisions take
// their clubs from the first thirty-two (row r from position 7 r mod 32 on;
// rows 9, 13 and 14 repeat row 10), the second divisions from the last
// eight (from position 3 (r - 15) mod 8), every other row from all forty
// (from 8 r mod 40, so the twelve top-eight rows cover all of them).
constexpr uint16_t demoTeams[40] = {
    1318, 1320, 1322, 1324, 1335, 1337, 1339, 1341, 1501, 1502, 1503, 1504, 1505, 1506,
    1507, 1508, 1509, 1510, 1511, 1512, 1513, 1514, 1515, 1516, 1517, 1518, 1519, 1520,
    1521, 1522, 1523, 1524, 1525, 1526, 1527, 1528, 1529, 1530, 1401, 1402};

// Row lengths must fit the pool they draw on, or the modulo would wrap onto a team already in the
// row: at most 32 for rows 0 to 14, 8 for 15 to 29 and 40 for the rest. Row 10 starts at 70 % 32 =
// 6, which is team 1337.
constexpr uint16_t demoTeam(int r, int i) {
    if (r == 9 || r == 13 || r == 14) r = 10;
    if (r < 15) return demoTeams[(7 * r + i) % 32];
    if (r < 30) return demoTeams[32 + (3 * (r - 15) + i) % 8];
    return demoTeams[(8 * r + i) % 40];
}

struct ROWDEF {
    int8_t count;
    const char *name;
};

// Counts and names of the 66 rows.
constexpr ROWDEF rowDefs[TMDB_ROWS] = {
    {20, "England"}, {18, "Germany"}, {20, "France"}, {18, "Italy"}, {12, "Scotland"}, {20, "Spain"},
    {18, "Belgium"}, {12, "Swiss"}, {14, "Sweden"}, {10, "Dummy"}, {10, "Austria"}, {14, "Norway"},
    {12, "Denmark"}, {10, "Dummy"}, {10, "Dummy"},
    {6, "England 2Div"}, {6, "Germany 2Div"}, {6, "France 2Div"}, {6, "Italy 2Div"}, {6, "Scotland 2Div"},
    {6, "Spain 2Div"}, {6, "Belgium 2Div"}, {6, "Swiss 2Div"}, {6, "Sweden 2Div"}, {4, "Dummy 2Div"},
    {6, "Austria 2Div"}, {6, "Norway 2Div"}, {6, "Denmark 2Div"}, {4, "Dummy 2Div"}, {4, "Dummy 2Div"},
    {4, "ECC Group A"}, {4, "ECC Group B"}, {4, "ECC Group C"}, {4, "ECC Group D"},
    {4, "ECC Group E"}, {4, "ECC Group F"}, {4, "ECC Group G"}, {4, "ECC Group H"},
    {10, "ZUZ"}, {10, "Korea"}, {32, "EFA All"}, {18, "Club Champs"},
    {8, "England Top8"}, {8, "Germany Top8"}, {8, "France Top8"}, {8, "Italy Top8"}, {8, "Scotland Top8"},
    {8, "Spain Top8"}, {8, "Belgium Top8"}, {8, "Swiss Top8"}, {8, "Sweden Top8"}, {8, "Austria Top8"},
    {8, "Norway Top8"}, {8, "Denmark Top8"}, {8, "Dummy Top8"}, {8, "ZUZ Top8"}, {8, "Korea Top8"},
    {8, "Brazil Top8"},
    {4, "Special Cup Group A"}, {4, "Special Cup Group B"}, {4, "Special Cup Group C"},
    {4, "Special Cup Group D"}, {4, "Special Cup Group E"},
    {5, "Korea Cup Group A"}, {5, "Korea Cup Group B"}, {39, "International"}};

// The table starts zeroed, so names stay terminated (the copy stops one byte short of the field)
// and team entries past a row's count read 0. Everything here must stay usable in a constant
// expression: xdb is then ready before any dynamic initializer runs.
constexpr TMDBTABLE buildTable() {
    TMDBTABLE t{};
    t.rowCount = TMDB_ROWS;
    for (int r = 0; r < TMDB_ROWS; r++) {
        t.rows[r].count = rowDefs[r].count;
        for (int i = 0; rowDefs[r].name[i] && i < TMDB_NAMEBYTES - 1; i++) t.rows[r].name[i] = rowDefs[r].name[i];
        for (int i = 0; i < rowDefs[r].count; i++) t.rows[r].teams[i] = demoTeam(r, i);
    }
    return t;
}

// Rows of the 32-team draw: the top-eight lists of England to Denmark.
constexpr uint16_t draw32Rows[12] = {42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53};

// Draws that could not end are bounded: after this many attempts the first
// usable team in list order is taken.
constexpr int32_t DRAWATTEMPTS = 1000;

// Looks at the first count entries only, so callers can test against the part of a list filled so
// far; a count of 0 finds nothing.
bool inList(const uint16_t *list, int32_t count, uint16_t team) {
    for (int32_t i = 0; i < count; i++)
        if (list[i] == team) return true;
    return false;
}

// Appends after the teams already in the request, so the caller must reset count first. Teams that
// do not fit into the 42 entries are dropped.
void copyRow(TMDBREQUEST *request, uint32_t row) {
    const TMDBROW &r = xdb.rows[row];
    for (int32_t i = 0; i < r.count && request->count < TMDB_ROWTEAMS; i++) request->teams[request->count++] = r.teams[i];
}

void draw32(TMDBREQUEST *request) {
    request->count = 0;
    int32_t attempts = 0;
    // The row index moves on even when a draw is rejected, so a duplicate or left-out team costs
    // its row that turn. With no rejection the 32 teams come from two full rounds of twelve rows
    // and the first eight rows of a third.
    for (int32_t k = 0; request->count < 32; k = (k + 1) % 12) {
        const TMDBROW &r = xdb.rows[draw32Rows[k]];
        // The mask gives positions 0 to 7 without looking at the row's count, so each row in
        // draw32Rows must hold at least eight teams.
        uint16_t team = r.teams[TOURN_random() & 7];
        if (++attempts > DRAWATTEMPTS) {
            // Not enough distinct teams came up: take the first unused one.
            team = 0;
            // Once the attempts are used up, each further turn of the outer loop comes through
            // here and adds one team. When no row has an unused team left the loop ends with fewer
            // than 32, so count has to be read afterwards.
            for (int32_t j = 0; j < 12 && !team; j++)
                for (int32_t i = 0; i < xdb.rows[draw32Rows[j]].count && !team; i++) {
                    uint16_t t = xdb.rows[draw32Rows[j]].teams[i];
                    if (t && t != request->leaveOut && !inList(request->teams, request->count, t)) team = t;
                }
            if (!team) break;
        }
        if (team && team != request->leaveOut && !inList(request->teams, request->count, team))
            request->teams[request->count++] = team;
    }
}

// Returns 0 for an empty row or one that holds nothing but the team to leave out. The bounded loop
// keeps the draw random in the normal case; the scan after it guarantees an end.
uint16_t drawFromRow(uint32_t row, uint16_t leaveOut) {
    const TMDBROW &r = xdb.rows[row];
    if (r.count <= 0) return 0;
    for (int32_t a = 0; a < DRAWATTEMPTS; a++) {
        uint16_t team = r.teams[TOURN_random() % static_cast<uint32_t>(r.count)];
        if (team != leaveOut) return team;
    }
    for (int32_t i = 0; i < r.count; i++)
        if (r.teams[i] != leaveOut) return r.teams[i];
    return 0;
}

// One team from each top-dog row in order, then a sixteenth from a row picked at random. Nothing
// compares the picks with each other, so a team found in two rows can appear twice. The count
// always ends at 16, even if a draw gave 0.
void draw16(TMDBREQUEST *request) {
    request->count = 0;
    for (int32_t k = 0; k < 15; k++) request->teams[request->count++] = drawFromRow(topDogs[k], request->leaveOut);
    request->teams[request->count++] = drawFromRow(topDogs[TOURN_random() % 15], request->leaveOut);
}

}  // namespace

const TMDBTABLE xdb = buildTable();
// Indexed by first-division row: row r has its second division at r + 15, which
// TMDB_getTeamCountry undoes by subtracting 15.
const uint16_t secondDivIDs[15] = {15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29};
// Runs over the top-eight rows 42 to 57 but skips 54, the dummy one. draw16 relies on there being
// exactly 15 entries.
const uint16_t topDogs[15] = {42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 55, 56, 57};

// The unsigned parameter turns a negative row into a huge one, which fails as well. The special
// rows 666 and 999 are not valid here either.
int32_t TMDB_validRow(uint32_t row) { return row < TMDB_ROWS ? 1 : 0; }

// A non-empty list takes 64 random numbers whatever its length, even when both positions agree and
// nothing moves. Changing the number of exchanges would change what later callers of TOURN_random
// get.
void TMDB_shuffle(uint16_t *list, int32_t count) {
    if (count <= 0) return;
    for (int32_t n = 0; n < 32; n++) {
        uint32_t a = TOURN_random() % static_cast<uint32_t>(count);
        uint32_t b = TOURN_random() % static_cast<uint32_t>(count);
        if (a != b) {
            uint16_t t = list[a];
            list[a] = list[b];
            list[b] = t;
        }
    }
}

// All 42 entries are cleared before the row is checked, so an unknown row leaves an empty request
// and no stale teams. Row 0 with source 1 gives 20 + 6 = 26 teams. The special draw rows are
// handled by TMDB_getTeamIDs, not here.
void TMDB_getGroupTeamIDs(TMDBREQUEST *request, int32_t source, int32_t shuffle, int32_t leaveOutFlag) {
    request->count = 0;
    for (uint16_t &t : request->teams) t = 0;
    if (!TMDB_validRow(request->row)) return;
    copyRow(request, request->row);
    if (source == 1 && request->row < 15) copyRow(request, secondDivIDs[request->row]);
    if (leaveOutFlag) {
        for (int32_t i = 0; i < request->count; i++)
            if (request->teams[i] == request->leaveOut) {
                // The last team fills the gap and its old entry becomes 0. This also holds when
                // the team to leave out is itself the last one: it is copied onto itself and then
                // cleared.
                request->teams[i] = request->teams[request->count - 1];
                request->teams[--request->count] = 0;
                break;
            }
        // Runs even when the team to leave out was not in the list, so the flag alone decides
        // whether random numbers are used up.
        TMDB_shuffle(request->teams, request->count);
    }
    // The length handed on is even and at most 32. A list of 19 passes 18 and one of 39 passes 32;
    // the teams behind that stay where the shuffle put them.
    if (shuffle) {
        TMDB_shuffle(request->teams, request->count);
        // Spreading needs eight pairs at least; shorter lists stay shuffled only.
        if (request->count >= 16) _sortListByCountry(request->teams, request->count < 32 ? request->count & ~1 : 32, 2);
    }
}

void TMDB_getTeamIDs(TMDBREQUEST *request, int32_t shuffle) {
    for (uint16_t &t : request->teams) t = 0;
    request->count = 0;
    // The two draw codes must be tested before TMDB_validRow, which rejects them. A row that is
    // neither leaves count at 0, and the shuffle then does nothing.
    if (request->row == TMDB_DRAW32) {
        draw32(request);
    } else if (request->row == TMDB_DRAW16) {
        draw16(request);
    } else if (TMDB_validRow(request->row)) {
        const TMDBROW &r = xdb.rows[request->row];
        for (int32_t i = 0; i < r.count; i++)
            if (r.teams[i] != request->leaveOut) request->teams[request->count++] = r.teams[i];
    }
    if (shuffle) TMDB_shuffle(request->teams, request->count);
}

// Everything from the first 0 on is redrawn, including non-zero entries behind it: in 1318, 0,
// 1320 the third entry is replaced too.
void TMDB_fillCustomTeamList(uint16_t *list, int32_t count) {
    int32_t first = 0;
    while (first < count && list[first]) first++;
    for (int32_t e = first; e < count; e++) {
        uint16_t team = 0;
        for (int32_t a = 0; a < DRAWATTEMPTS && !team; a++) {
            // Draws from rows 0 to 13. Their counts must be above 0, since the next line divides
            // by them. Rows 9 and 13 repeat row 10, so its clubs come up more often than a single
            // row's would.
            const TMDBROW &r = xdb.rows[TOURN_random() % 14];
            uint32_t pos = TOURN_random() % static_cast<uint32_t>(r.count);
            if (!inList(list, e, r.teams[pos])) team = r.teams[pos];
        }
        // A pool with fewer usable teams than asked: the first free one in
        // row order, or none.
        for (int32_t row = 0; row < 14 && !team; row++)
            for (int32_t i = 0; i < xdb.rows[row].count && !team; i++)
                if (!inList(list, e, xdb.rows[row].teams[i])) team = xdb.rows[row].teams[i];
        // Rows 0 to 13 hold 32 different clubs. Once all of them stand earlier in the list, the
        // remaining entries become 0, so a longer list can end in empty entries.
        list[e] = team;
    }
}

// The first row that holds the team wins, so row order matters when a team stands in several rows.
// Team 1401 is missing from rows 0 to 15 and found in row 16, which gives 16 - 15 = 1. A result of
// 0 is also row 0's own number; TMDB_validTeamID tells the two apart.
int32_t TMDB_getTeamCountry(uint32_t teamId) {
    for (int32_t r = 0; r < TMDB_ROWS; r++) {
        // These rows repeat row 10, and row 9 would otherwise answer for it.
        if (r == 9 || r == 13 || r == 14) continue;
        if (inList(xdb.rows[r].teams, xdb.rows[r].count, static_cast<uint16_t>(teamId)))
            return r >= 15 && r <= 27 ? r - 15 : r;
    }
    return 0;
}

// Searches each row only up to its count, so the zero padding behind it never makes team 0 valid.
int32_t TMDB_validTeamID(uint32_t teamId) {
    for (const TMDBROW &r : xdb.rows)
        if (inList(r.teams, r.count, static_cast<uint16_t>(teamId))) return 1;
    return 0;
}

// The team id itself stands for the name; 0 means that no row holds the team.
int32_t TMDB_getTeamName(uint32_t teamId) { return TMDB_validTeamID(teamId) ? static_cast<int32_t>(teamId) : 0; }

int32_t TMDB_getTeamRank(uint32_t teamId) { return VZPSTAT_getTeamRanking(teamId); }

int32_t TMDB_getTeamRankAndForfitStatus(uint32_t teamId, int32_t *forfeit) {
    return VZPSTAT_getTeamRankingAndForfitStatus(teamId, forfeit);
}

// Outside the season modes the game mode alone decides and comp is not looked at, with 999 for a
// mode not listed. In season modes the competition of the current fixture matters too.
int32_t TMDB_getComparableLeagueID(const TMCOMPETITION *comp) {
    int32_t mode = gSeason.gameMode;
    if (!TOURN_isTrueSeasonMode(mode)) {
        switch (mode) {
        case 18: return 39;
        case 19: return 83;
        case 20: return 69;
        case 21: return 64;
        case 22: return 335;
        case 23: case 29: return 337;
        case 24: return 336;
        case 25: case 32: return 338;
        case 26: return 339;
        case 27: return 340;
        default: return 999;
        }
    }
    // The competition number sits in the top bits of the fixture's flags. Without a competition or
    // a current fixture it counts as 0.
    int32_t competition = comp && comp->currentFixture ? comp->currentFixture->flags >> SCHED_COMPSHIFT : 0;
    // Competitions 2 and 3 give the same id in every season mode and must be answered before the
    // table lookup, which has columns for 0 and 1 only.
    if (competition == 2) return 64;
    if (competition == 3) return 69;
    // Competition 0 and 1 by mode 3 to 17.
    static const int16_t leagues[15][2] = {{13, 15}, {19, 21}, {16, 18}, {31, 33}, {50, 52}, {53, 55}, {4, 6},
                                          {189, 191}, {56, 58}, {999, 999}, {80, 82}, {41, 43}, {10, 12},
                                          {999, 999}, {999, 999}};
    // Mode 3 is the first row: mode 9 with competition 0 reads leagues[6][0], which is 4.
    return leagues[mode - 3][competition];
}

namespace {

// Season data in the save block: offsets of its fields.
enum {
    // These offsets are the stored format, so moving one makes existing saves load wrongly. Lists
    // take two bytes an entry: the 96 history flags fill 88 to 279 and the next list starts at
    // 280.
    SD_YEAR = 0, SD_SECONDDIVCOUNT = 1, SD_EFAQUALCOUNT = 2, SD_SECONDDIV = 4, SD_NEXTLEAGUE = 16, SD_CUPDRAW = 56,
    SD_HISTORY = 88, SD_ECCDRAW = 280, SD_EFADRAW = 344, SD_EFAQUALS = 408, SD_SEASONTEAMS = 424,
    SD_SEASONTEAMCOUNT = 488, SD_CUSTOMKIND = 489, SD_CUSTOMCOUNT = 490, SD_CUSTOMTEAMS = 492,
};
static_assert(SD_CUSTOMTEAMS + 2 * 64 == VZSAVE_SEASONBYTES);

// Low byte first, whatever the machine's own byte order: 1318 (0x0526) is stored as 0x26, 0x05.
// getList reads the same order.
void putList(uint8_t *p, const uint16_t *list, int32_t n) {
    for (int32_t i = 0; i < n; i++) {
        p[2 * i] = static_cast<uint8_t>(list[i]);
        p[2 * i + 1] = static_cast<uint8_t>(list[i] >> 8);
    }
}

void getList(const uint8_t *p, uint16_t *list, int32_t n) {
    for (int32_t i = 0; i < n; i++) list[i] = static_cast<uint16_t>(LE_read16(p + 2 * i));
}

// Used both on saving and on loading, so a count taken from a damaged block cannot exceed its
// list: 40 with room for 32 becomes 32.
uint8_t boundCount(int32_t count, int32_t room) {
    return static_cast<uint8_t>(count < 0 ? 0 : count > room ? room : count);
}

}  // namespace

void TMDB_saveInitFactors(TMCOMPETITION *comp) {
    CALLLOG_add("TMDB_saveInitFactors");
    TMINITDATA data{};
    data.userTeamCount = static_cast<uint8_t>(TMGROUP_clamp(comp->userTeamCount, TOURN_USERTEAMS));
    for (int32_t i = 0; i < TOURN_USERTEAMS; i++) {
        data.userTeamIds[i] = comp->userTeamIds[i];
        data.userTeamStatus[i] = comp->userTeamStatus[i];
    }
    // Only the low 16 bits of a seed are kept: 70000 is stored as 4464.
    for (int32_t i = 0; i < 6; i++) data.seeds[i] = comp->seeds[i] & 0xFFFF;
    VZSAVE_storeInitData(&data);
}
void TMDB_savePostInitFactors(TMCOMPETITION *) {
    CALLLOG_add("TMDB_savePostInitFactors");
    const uint8_t mode = gSeason.gameMode;
    VZSAVE_storePostInitData(&mode);
}
// The second-division list is written first and the next-league list
// after it: their shared bytes 16 to 19 keep the next league's first two
// entries, and loading gives them to both lists.
void TMDB_saveSeasonFactors() {
    CALLLOG_add("TMDB_saveSeasonFactors");
    const SEASON &s = gSeason;
    // Starts zeroed, so the unused bytes between fields and the season teams past their count are
    // stored as 0.
    uint8_t d[VZSAVE_SEASONBYTES] = {};
    d[SD_YEAR] = static_cast<uint8_t>(s.year);
    d[SD_SECONDDIVCOUNT] = boundCount(s.secondDivCount, 8);
    d[SD_EFAQUALCOUNT] = boundCount(s.efaQualifierCount, 6);
    putList(d + SD_SECONDDIV, s.secondDiv, 8);
    putList(d + SD_NEXTLEAGUE, s.nextLeague, 20);
    putList(d + SD_CUPDRAW, s.cupDraw, 16);
    putList(d + SD_HISTORY, s.historyFlags, 96);
    putList(d + SD_ECCDRAW, s.eccDraw, 32);
    putList(d + SD_EFADRAW, s.efaDraw, 32);
    putList(d + SD_EFAQUALS, s.efaQualifiers, 6);
    // The bounded count is written first because the next line uses it as the list length; the raw
    // count could run past the 64 bytes reserved for the teams.
    d[SD_SEASONTEAMCOUNT] = boundCount(s.seasonTeamCount, 32);
    putList(d + SD_SEASONTEAMS, s.seasonTeams, d[SD_SEASONTEAMCOUNT]);
    d[SD_CUSTOMKIND] = s.customKind;
    d[SD_CUSTOMCOUNT] = boundCount(s.customTeamCount, 64);
    putList(d + SD_CUSTOMTEAMS, s.customTeams, 64);
    VZSAVE_storeSeasonData(d);
}

void TMDB_loadSeasonFactors() {
    CALLLOG_add("TMDB_loadSeasonFactors");
    SEASON &s = gSeason;
    uint8_t d[VZSAVE_SEASONBYTES];
    VZSAVE_getSeasonData(d);
    // Read back as a signed byte, so a stored 255 becomes -1.
    s.year = static_cast<int8_t>(d[SD_YEAR]);
    s.secondDivCount = static_cast<int8_t>(boundCount(d[SD_SECONDDIVCOUNT], 8));
    s.efaQualifierCount = static_cast<int8_t>(boundCount(d[SD_EFAQUALCOUNT], 6));
    getList(d + SD_SECONDDIV, s.secondDiv, 8);
    getList(d + SD_NEXTLEAGUE, s.nextLeague, 20);
    getList(d + SD_CUPDRAW, s.cupDraw, 16);
    getList(d + SD_HISTORY, s.historyFlags, 96);
    getList(d + SD_ECCDRAW, s.eccDraw, 32);
    getList(d + SD_EFADRAW, s.efaDraw, 32);
    getList(d + SD_EFAQUALS, s.efaQualifiers, 6);
    s.seasonTeamCount = boundCount(d[SD_SEASONTEAMCOUNT], 32);
    // Only the counted teams are read back, so the list is cleared first; otherwise teams of the
    // season held before the load would remain behind them.
    std::memset(s.seasonTeams, 0, sizeof s.seasonTeams);
    getList(d + SD_SEASONTEAMS, s.seasonTeams, s.seasonTeamCount);
    s.customKind = d[SD_CUSTOMKIND];
    s.customTeamCount = boundCount(d[SD_CUSTOMCOUNT], 64);
    getList(d + SD_CUSTOMTEAMS, s.customTeams, 64);
}

void TMDB_updateSaveFile(int32_t skip) {
    if (skip) return;
    uint8_t homeGoals, awayGoals;
    SIMULATE_getLastSimResults(nullptr, nullptr, &homeGoals, &awayGoals);
    // A result that was not stored gets no extra-time record either, which keeps the two lists in
    // step.
    if (!VZSAVE_addResults(homeGoals, awayGoals)) return;
    uint8_t decidedBy, homePens, awayPens;
    uint16_t matchNumber;
    SIMULATE_getLastSimOTResults(&decidedBy, &matchNumber, &homePens, &awayPens);
    // The match number goes into the record because few results have one; TMDB_restoreOTEvents
    // needs it to find the fixture again.
    if (decidedBy == 1 || decidedBy == 2) VZSAVE_addOTResults(decidedBy, matchNumber, homePens, awayPens);
}

void TMDB_restoreOTEvents(TMCOMPETITION *comp) {
    uint8_t decidedBy, homePens, awayPens;
    uint16_t matchNumber;
    // Each call fetches another record, so the two skips below pass over an unusable record
    // without stopping the replay.
    while (VZSAVE_getOTResults(&decidedBy, &matchNumber, &homePens, &awayPens) >= 0) {
        if (decidedBy != 1 && decidedBy != 2) continue;
        SCHEDULE *f = TMCOMP_getMatchNumber(comp, matchNumber);
        if (!f) continue;
        // The old two decided-by bits are cleared before the new value goes in: a 2 merely added
        // to an earlier 1 would read as 3. The other flags stay as they are.
        f->flags = static_cast<uint16_t>((f->flags & ~(3u << SCHED_DECIDEDSHIFT)) | decidedBy << SCHED_DECIDEDSHIFT);
        f->homePens = homePens;
        f->awayPens = awayPens;
    }
}

void TMDB_resetResultNum() {
    CALLLOG_add("TMDB_resetResultNum");
    VZSAVE_resetResultNum();
}

int32_t TMDB_getNumResults() { return VZSAVE_getNumResults(); }

// When no result is left the outputs are not written, so callers must check the return value
// before using the goals.
int32_t TMDB_getResults(uint8_t *homeGoals, uint8_t *awayGoals) {
    if (VZSAVE_resultsLeft() <= 0) return 0;
    uint8_t goals[2];
    VZSAVE_getResults(goals);
    *homeGoals = goals[0];
    *awayGoals = goals[1];
    return 1;
}

void TMDB_prepareRestore() {
    CALLLOG_add("TMDB_prepareRestore");
    VZSAVE_prepareRestore();
}

void TMDB_saveCustomScript(const uint8_t *bytes, uint32_t size) {
    CALLLOG_add("TMDB_saveCustomScript(%u)", static_cast<unsigned>(size));
    VZSAVE_saveCustomScript(bytes, size);
}

void TMDB_initTestBedSaveGame() {}
void TMDB_initPlayerFatigue() {}
