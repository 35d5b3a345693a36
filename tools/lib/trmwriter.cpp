// Writer of competition scripts; see trmwriter.h.
#include "tools/lib/trmwriter.h"

#include <string>
#include <utility>

namespace {

// Operand widths of the fixed-length commands (0: none; the schedule and
// the counted commands are described apart).
struct OPERANDS {
    uint8_t count;        // 1: a count byte, then count items of the widths below
    uint8_t widths[16];   // 1 or 2 bytes each, 0 ends
};

OPERANDS operandsOf(int32_t op) {
    switch (op) {
    case 4: return {0, {1, 1, 1, 1, 1, 1, 1, 1}};
    case 10: case 11: case 25: case 29: return {0, {1, 1, 1}};
    case 16: return {0, {1, 1}};
    case 21: return {1, {2}};
    case 24: return {0, {2, 1, 1}};
    case 26: return {1, {1, 1, 1}};
    case 27: return {1, {2, 1}};
    case 28: case 31: case 33: return {1, {1}};
    case 38: return {0, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}};
    case 39: return {0, {2}};
    default: return {0, {1}};
    }
}

int32_t itemBytes(const OPERANDS &s, int32_t *items = nullptr) {
    int32_t bytes = 0, n = 0;
    for (uint8_t w : s.widths) {
        if (!w) break;
        bytes += w;
        n++;
    }
    if (items) *items = n;
    return bytes;
}

}  // namespace

int32_t TRMWRITER_operandBytes(int32_t opcode, int32_t count) {
    if (opcode < 0 || opcode > 53 || opcode == 8) return -1;
    OPERANDS s = operandsOf(opcode);
    return s.count ? 1 + count * itemBytes(s) : itemBytes(s);
}

void TRMWRITER::put(int32_t value, int32_t width) {
    const int32_t top = width == 2 ? 0xFFFF : 0xFF;
    if (value < 0 || value > top) bad_ = true;
    if (width == 2) bytes_.push_back(static_cast<uint8_t>(value >> 8));
    bytes_.push_back(static_cast<uint8_t>(value));
    // A disc script is read up to its first 0xFF.
    if (!package_ && ((width == 2 && (value >> 8 & 0xFF) == 0xFF) || (value & 0xFF) == 0xFF)) bad_ = true;
}

TRMWRITER &TRMWRITER::command(int32_t opcode, std::initializer_list<int32_t> operands) {
    return command(opcode, std::vector<int32_t>(operands));
}

TRMWRITER &TRMWRITER::command(int32_t opcode, const std::vector<int32_t> &operands) {
    if (opcode < 0 || opcode > 53 || opcode == 8) {
        bad_ = true;
        return *this;
    }
    bytes_.push_back(static_cast<uint8_t>(opcode));
    const OPERANDS s = operandsOf(opcode);
    int32_t items = 0;
    itemBytes(s, &items);
    size_t k = 0;
    if (s.count) {
        if (operands.empty()) {
            bad_ = true;
            return *this;
        }
        const int32_t n = operands[0];
        put(n, 1);
        if (operands.size() != 1 + static_cast<size_t>(n < 0 ? 0 : n) * items) bad_ = true;
        k = 1;
    } else if (operands.size() != static_cast<size_t>(items)) {
        bad_ = true;
    }
    for (int32_t i = 0; k < operands.size(); k++, i = (i + 1) % items) put(operands[k], s.widths[i]);
    return *this;
}

TRMWRITER &TRMWRITER::raw(std::initializer_list<int32_t> bytes) {
    for (int32_t b : bytes) {
        if (b < 0 || b > 0xFF) bad_ = true;
        bytes_.push_back(static_cast<uint8_t>(b));
    }
    return *this;
}

TRMWRITER &TRMWRITER::stageCounts(std::initializer_list<int32_t> counts) {
    std::vector<int32_t> all(counts);
    if (all.size() > 8) bad_ = true;
    all.resize(8, 0);
    return command(4, all);
}

TRMWRITER &TRMWRITER::schedule(const std::vector<TRMFIXTURE> &fixtures) {
    bytes_.push_back(8);
    for (const TRMFIXTURE &f : fixtures) {
        // The first byte of a record may not look like the schedule's end.
        if (f.home == 0xFE) bad_ = true;
        const int32_t record[8] = {f.home, f.away, 0, 0, f.slot, f.day, f.month, f.year};
        for (int32_t b : record) put(b, 1);
    }
    bytes_.push_back(0xFE);
    return *this;
}

namespace {

std::vector<int32_t> counted(const std::vector<int32_t> &items, size_t per) {
    std::vector<int32_t> out{static_cast<int32_t>(items.size() / per)};
    out.insert(out.end(), items.begin(), items.end());
    return out;
}

}  // namespace

TRMWRITER &TRMWRITER::teams(const std::vector<int32_t> &ids) { return command(21, counted(ids, 1)); }

TRMWRITER &TRMWRITER::byesFromLists(const std::vector<int32_t> &triples) {
    if (triples.size() % 3) bad_ = true;
    return command(26, counted(triples, 3));
}

TRMWRITER &TRMWRITER::byeTeams(const std::vector<int32_t> &pairs) {
    if (pairs.size() % 2) bad_ = true;
    return command(27, counted(pairs, 2));
}

TRMWRITER &TRMWRITER::subGroups(const std::vector<int32_t> &firstSlots) { return command(28, counted(firstSlots, 1)); }
TRMWRITER &TRMWRITER::playoffGroups(const std::vector<int32_t> &ids) { return command(31, counted(ids, 1)); }
TRMWRITER &TRMWRITER::userGroups(const std::vector<int32_t> &ids) { return command(33, counted(ids, 1)); }

TRMWRITER &TRMWRITER::customName(const std::u16string &name) {
    std::vector<int32_t> units(16, 0);
    for (size_t i = 0; i < name.size() && i < 16; i++) units[i] = name[i];
    return command(38, units);
}

std::vector<uint8_t> TRMWRITER::finish() const {
    if (bad_) return {};
    std::vector<uint8_t> out = bytes_;
    out.push_back(0xFF);
    if (package_) out.push_back(0xFF);
    if (out.size() > static_cast<size_t>(package_ ? TRM_PACKAGEBYTES : TRM_DISCBYTES)) return {};
    return out;
}

// ------------------------------------------------------------ demo scripts

std::vector<uint8_t> TRMWRITER_friendly() {
    // The two user teams enter while the group is a user group; it then
    // becomes the knock-out tie they play.
    return TRMWRITER()
        .gameMode(2).seasonType(0).competitions(1)
        .createGroup(0).groupType(0).competition(0).stage(0).dbGroup(0)
        .groupType(4).matchesPerPair(1).matchPlayType(0).teamCount(2).points(3, 1, 0).ingameTiebreaker(2)
        .schedule({{0, 1, 42, 7, 7, 0}})
        .finish();
}

namespace {

// Every pair of slots once, in rounds (the circle method), the second half
// of a double round robin with home and away exchanged.
std::vector<TRMFIXTURE> roundRobin(int32_t teams, bool twice, uint8_t firstMonth) {
    std::vector<TRMFIXTURE> out;
    const int32_t rounds = teams - 1;
    for (int32_t leg = 0; leg < (twice ? 2 : 1); leg++) {
        std::vector<int32_t> circle;
        for (int32_t t = 0; t < teams; t++) circle.push_back(t);
        for (int32_t r = 0; r < rounds; r++) {
            const int32_t day = leg * rounds + r;
            for (int32_t i = 0; i < teams / 2; i++) {
                int32_t a = circle[i], b = circle[teams - 1 - i];
                if ((r + leg) % 2) std::swap(a, b);
                out.push_back({static_cast<uint8_t>(a), static_cast<uint8_t>(b), static_cast<uint8_t>(20 + i),
                               static_cast<uint8_t>(1 + day * 7 % 28), static_cast<uint8_t>(firstMonth + day / 4), 0});
            }
            // Slot 0 stays; the others turn one place.
            circle.insert(circle.begin() + 1, circle.back());
            circle.pop_back();
        }
    }
    return out;
}

}  // namespace

std::vector<uint8_t> TRMWRITER_demoLeague() {
    // The first division of the demo database, home and away.
    return TRMWRITER()
        .gameMode(3).seasonType(0).numYears(1).numRelegated(0).competitions(1).stageCounts({1})
        .createGroup(0).groupType(2).competition(0).stage(0).teamCount(4)
        .teams({1318, 1320, 1322, 1324}).points(3, 1, 0).matchesPerPair(2).ingameTiebreaker(0)
        .schedule(roundRobin(4, true, 7))
        .finish();
}

std::vector<uint8_t> TRMWRITER_demoCup() {
    // The continental cup: the eight clubs of the demo's two leagues in four
    // two-leg ties, two-leg semi-finals, then a one-match final in group 30,
    // where the engine reads the cup's winner.  Every club enters in the
    // first round, where a player's club takes its place: none is fixed into
    // a later round, where it could meet itself.
    TRMWRITER w;
    w.gameMode(20).seasonType(0).competitions(1).stageCounts({3});
    const int32_t ties[4][2] = {{1322, 1324}, {1337, 1339}, {1341, 1335}, {1318, 1320}};
    for (int32_t t = 0; t < 4; t++) {
        const uint8_t slot = static_cast<uint8_t>(36 + t % 2);  // two kick-offs a day
        w.createGroup(t).groupType(4).competition(0).stage(0).playoffRound(1).teamCount(2)
            .teams({ties[t][0], ties[t][1]}).matchesPerPair(2).ingameTiebreaker(2).advanceCount(1)
            .advance(0, 4 + t / 2, t % 2).schedule({{0, 1, slot, 9, 8, 0}, {1, 0, slot, 23, 8, 0}});
    }
    for (int32_t s = 4; s < 6; s++)
        w.createGroup(s).groupType(4).competition(0).stage(1).playoffRound(2).teamCount(2).matchesPerPair(2)
            .ingameTiebreaker(2).advanceCount(1).advance(0, 30, s - 4)
            .schedule({{0, 1, 36, 7, 9, 0}, {1, 0, 36, 21, 9, 0}});
    w.createGroup(30).groupType(4).competition(0).stage(2).playoffRound(7).teamCount(2).matchesPerPair(1)
        .ingameTiebreaker(2).schedule({{0, 1, 40, 12, 10, 0}});
    w.playoffType(1).playoffGroups({0, 1, 2, 3, 4, 5, 30});
    return w.finish();
}

std::vector<uint8_t> TRMWRITER_demoWorldTour() {
    // The world tour: six clubs, each pair once, in group 0, whose winner
    // the engine names the tour's.  A player's club takes slot 5 unless it
    // is one of the six already.
    return TRMWRITER()
        .gameMode(22).seasonType(0).competitions(1).stageCounts({1})
        .createGroup(0).groupType(2).competition(0).stage(0).teamCount(6)
        .teams({1318, 1335, 1322, 1337, 1324, 1339}).points(3, 1, 0).matchesPerPair(1).ingameTiebreaker(0)
        .schedule(roundRobin(6, false, 5))
        .finish();
}

std::vector<uint8_t> TRMWRITER_demoTournament() {
    // Two groups of four, each played once; the first two of each meet in
    // the semi-finals (winner A against runner-up B and so on), then the final.
    TRMWRITER w;
    w.gameMode(22).seasonType(0).competitions(1).stageCounts({3});
    const int32_t groups[2][4] = {{1318, 1322, 1337, 1341}, {1335, 1320, 1324, 1339}};
    for (int32_t g = 0; g < 2; g++)
        w.createGroup(g).groupType(2).competition(0).stage(0).teamCount(4)
            .teams({groups[g][0], groups[g][1], groups[g][2], groups[g][3]}).points(3, 1, 0).matchesPerPair(1)
            .advanceCount(2).advance(0, 2 + g, 0).advance(1, 3 - g, 1).schedule(roundRobin(4, false, 5));
    for (int32_t s = 2; s < 4; s++)
        w.createGroup(s).groupType(4).competition(0).stage(1).playoffRound(6).teamCount(2).matchesPerPair(1)
            .ingameTiebreaker(2).advanceCount(1).advance(0, 4, s - 2).schedule({{0, 1, 40, 20, 6, 0}});
    w.createGroup(4).groupType(4).competition(0).stage(2).playoffRound(7).teamCount(2).matchesPerPair(1)
        .ingameTiebreaker(2).schedule({{0, 1, 40, 28, 6, 0}});
    w.playoffType(1).playoffGroups({2, 3, 4});
    return w.finish();
}

namespace {

constexpr int32_t kSeasonTeams[40] = {
    1318, 1320, 1322, 1324, 1335, 1337, 1339, 1341, 1501, 1502, 1503, 1504, 1505, 1506,
    1507, 1508, 1509, 1510, 1511, 1512, 1513, 1514, 1515, 1516, 1517, 1518, 1519, 1520,
    1521, 1522, 1523, 1524, 1525, 1526, 1527, 1528, 1529, 1530, 1401, 1402};

// Continental clubs of the demo database for the second continental cup:
// default entrants of that cup in the season rules, never of the club
// championship (whose third-placed clubs drop into the cup).
constexpr int32_t kContinentalClubs[24] = {34,  166, 38,  73,  59,  50,  192, 46,  86,  77,  621, 450,
                                           449, 463, 229, 661, 322, 324, 710, 433, 319, 207, 256, 300};

// A knock-out tree of one competition: first-round ties from firstId on
// (their clubs from firstTeam on, or from clubs, when given), each round's
// winners paired into the next, the final taking finalId.  Every group id
// is appended to index in round order (the knock-out index the tree shows);
// with numbered set the rounds before the final count down to 5, the
// semi-finals (otherwise every one of them is round 1).
void knockout(TRMWRITER &w, int32_t competition, int32_t firstStage, int32_t firstId, int32_t ties,
              int32_t finalId, uint8_t month, int32_t firstTeam = -1, const std::vector<int32_t> &clubs = {},
              std::vector<int32_t> *index = nullptr, bool numbered = false) {
    int32_t id = firstId, stage = firstStage;
    for (int32_t n = ties; n >= 1; n /= 2, stage++) {
        const int32_t nextFirst = id + n;
        int32_t round = 1;
        if (numbered)
            for (int32_t k = n; k > 2; k /= 2) round = round == 1 ? 4 : round - 1;
        if (numbered && n == 2) round = 5;
        for (int32_t t = 0; t < n; t++) {
            const int32_t gid = n == 1 ? finalId : id + t;
            if (index) index->push_back(gid);
            w.createGroup(gid).groupType(4).competition(competition).stage(stage)
                .playoffRound(n == 1 ? 7 : round).teamCount(2).matchesPerPair(1).ingameTiebreaker(2);
            if (firstTeam >= 0 && stage == firstStage)
                w.teams({kSeasonTeams[(firstTeam + 2 * t) % 40], kSeasonTeams[(firstTeam + 2 * t + 1) % 40]});
            if (!clubs.empty() && stage == firstStage) w.teams({clubs[2 * t], clubs[2 * t + 1]});
            if (n > 1) {
                const int32_t target = n == 2 ? finalId : nextFirst + t / 2;
                w.advanceCount(1).advance(0, target, t % 2);
            }
            w.schedule({{0, 1, static_cast<uint8_t>(30 + t % 8), static_cast<uint8_t>(3 + 7 * (stage - firstStage) % 25),
                         static_cast<uint8_t>(month + (stage - firstStage) / 4), 0}});
        }
        id = nextFirst;
    }
}

}  // namespace

std::vector<uint8_t> TRMWRITER_demoSeason(int32_t mode, int32_t leagueSize, int32_t years, bool ecc, bool efa,
                                          const std::vector<int32_t> &leagueClubs) {
    TRMWRITER w;
    w.gameMode(mode).seasonType(0).numYears(years).numRelegated(3).competitions(4).stageCounts(
        {1, 4, ecc ? 5 : 0, efa ? 5 : 0});
    if (!leagueClubs.empty()) leagueSize = static_cast<int32_t>(leagueClubs.size());
    w.createGroup(0).groupType(2).competition(0).stage(0).teamCount(leagueSize);
    if (leagueClubs.empty())
        w.dbGroup(mode - 3);
    else
        w.teams(leagueClubs);
    w.points(3, 1, 0).matchesPerPair(2).ingameTiebreaker(0).schedule(roundRobin(leagueSize, true, 0));
    // The cup's first round, from the first league clubs on.
    std::vector<int32_t> index;
    knockout(w, 1, 0, 10, 8, 59, 1, 0, {}, &index);
    w.playoffType(1).playoffGroups(index);
    if (ecc) {
        for (int32_t g = 0; g < 8; g++) {
            w.createGroup(30 + g).groupType(2).competition(2).stage(0).teamSource(2).teamCount(4)
                .teams({kSeasonTeams[(4 * g) % 40], kSeasonTeams[(4 * g + 1) % 40], kSeasonTeams[(4 * g + 2) % 40],
                        kSeasonTeams[(4 * g + 3) % 40]})
                .points(3, 1, 0).matchesPerPair(1).advanceCount(2).advance(0, 38 + g, 0).advance(1, 38 + (g + 1) % 8, 1)
                .schedule(roundRobin(4, false, 2));
        }
        index.clear();
        knockout(w, 2, 1, 38, 8, 64, 5, -1, {}, &index);
        w.playoffType(1).playoffGroups(index);
    }
    if (efa) {
        // No club of the club championship, whose third-placed clubs drop
        // into slot 0 of the first eight ties, held empty for them: there
        // they would meet themselves.  Without that championship the slots
        // take clubs of their own.
        std::vector<int32_t> clubs;
        for (int32_t t = 0; t < 16; t++) {
            if (t < 8) {
                clubs.push_back(ecc ? 0 : kContinentalClubs[16 + t]);
                clubs.push_back(kSeasonTeams[32 + t]);
            } else {
                clubs.push_back(kContinentalClubs[2 * (t - 8)]);
                clubs.push_back(kContinentalClubs[2 * (t - 8) + 1]);
            }
        }
        index.clear();
        knockout(w, 3, 0, 70, 16, 65, 3, -1, clubs, &index);
        w.playoffType(1).playoffGroups(index);
    }
    return w.finish();
}

std::vector<uint8_t> TRMWRITER_demoClubCup() {
    // The continental club championship: eight groups of four (ids 0 to 7,
    // where the engine draws a player's club into a slot), each played
    // once; every group's winner and runner-up go into the last sixteen
    // (winner against another group's runner-up), then quarter-finals,
    // semi-finals and the final in group 18, where the engine reads the
    // winner.
    TRMWRITER w;
    w.gameMode(21).seasonType(0).competitions(1).stageCounts({5});
    for (int32_t g = 0; g < 8; g++)
        w.createGroup(g).groupType(2).competition(0).stage(0).teamCount(4)
            .teams({kSeasonTeams[4 * g], kSeasonTeams[4 * g + 1], kSeasonTeams[4 * g + 2], kSeasonTeams[4 * g + 3]})
            .points(3, 1, 0).matchesPerPair(1).ingameTiebreaker(0).advanceCount(2)
            .advance(0, 40 + g, 0).advance(1, 40 + (g + 1) % 8, 1).schedule(roundRobin(4, false, 2));
    std::vector<int32_t> index;
    knockout(w, 0, 1, 40, 8, 18, 5, -1, {}, &index, true);
    w.playoffType(1).playoffGroups(index);
    return w.finish();
}

std::vector<uint8_t> TRMWRITER_demoRegional() {
    // The regional cup: six clubs of the player's own country (the engine
    // fills the group from the team list of that country, the player's
    // club in slot 0), each pair once, in group 0, whose winner the engine
    // names the cup's.
    return TRMWRITER()
        .gameMode(23).seasonType(0).competitions(1).stageCounts({1})
        .createGroup(0).groupType(2).competition(0).stage(0).teamSource(6).teamCount(6)
        .points(3, 1, 0).matchesPerPair(1).ingameTiebreaker(0)
        .schedule(roundRobin(6, false, 4))
        .finish();
}

std::vector<uint8_t> TRMWRITER_demoLadder() {
    // The ladder: sixteen rungs of clubs of the first national list, the
    // player's club put on the bottom rung (slot 15).  Every fixture is the
    // player's club at home against the club one rung above; the engine
    // seeds each one after the last is played and ends the climb at the
    // top or back at the bottom.  Forty match days leave room for a climb
    // with setbacks.
    std::vector<TRMFIXTURE> days;
    for (int32_t d = 0; d < 40; d++)
        days.push_back({15, 14, 40, static_cast<uint8_t>(1 + d * 7 % 28), static_cast<uint8_t>(d / 4), 0});
    return TRMWRITER()
        .gameMode(24).seasonType(0).competitions(1).stageCounts({1})
        .createGroup(0).groupType(2).competition(0).stage(0).teamCount(16).dbGroup(0)
        .points(3, 1, 0).matchesPerPair(1).ingameTiebreaker(0)
        .schedule(days)
        .finish();
}

std::vector<uint8_t> TRMWRITER_demoSpecial() {
    // The special cup: eight groups of four (ids 0 to 7) filled by the
    // engine from the international list, the player's club drawn into one
    // slot; each group's winner goes into the quarter-finals, then the
    // semi-finals and the final in group 46.
    TRMWRITER w;
    w.gameMode(25).seasonType(0).competitions(1).stageCounts({4});
    for (int32_t g = 0; g < 8; g++)
        w.createGroup(g).groupType(2).competition(0).stage(0).teamSource(6).dbGroup(65).teamCount(4)
            .points(3, 1, 0).matchesPerPair(1).ingameTiebreaker(0).advanceCount(1)
            .advance(0, 40 + g / 2, g % 2).schedule(roundRobin(4, false, 3));
    std::vector<int32_t> index;
    knockout(w, 0, 1, 40, 4, 46, 6, -1, {}, &index, true);
    w.playoffType(1).playoffGroups(index);
    return w.finish();
}

std::vector<uint8_t> TRMWRITER_demoClubChampionship() {
    // The club championship of the continental clubs' league (332, whose
    // clubs the player picks from): two groups of four played home and
    // away, the first two of each into the semi-finals (winner of one
    // group against the other's runner-up), then the final in group 7,
    // where the engine reads the winner.
    TRMWRITER w;
    w.gameMode(27).seasonType(0).competitions(1).stageCounts({3});
    const int32_t groups[2][4] = {{1, 5, 9, 13}, {3, 8, 11, 21}};
    for (int32_t g = 0; g < 2; g++)
        w.createGroup(g).groupType(2).competition(0).stage(0).teamCount(4)
            .teams({groups[g][0], groups[g][1], groups[g][2], groups[g][3]}).points(3, 1, 0).matchesPerPair(2)
            .ingameTiebreaker(0).advanceCount(2).advance(0, 2 + g, 0).advance(1, 3 - g, 1)
            .schedule(roundRobin(4, true, 3));
    for (int32_t s = 2; s < 4; s++)
        w.createGroup(s).groupType(4).competition(0).stage(1).playoffRound(5).teamCount(2).matchesPerPair(1)
            .ingameTiebreaker(2).advanceCount(1).advance(0, 7, s - 2).schedule({{0, 1, 40, 12, 6, 0}});
    w.createGroup(7).groupType(4).competition(0).stage(2).playoffRound(7).teamCount(2).matchesPerPair(1)
        .ingameTiebreaker(2).schedule({{0, 1, 40, 26, 6, 0}});
    w.playoffType(1).playoffGroups({2, 3, 7});
    return w.finish();
}
