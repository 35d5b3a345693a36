// The demo's club facts (see democlubs.h).
#include "tools/lib/democlubs.h"

#include <string>

#include "tools/lib/demodb.h"
#include "tools/lib/unidatawriter.h"

// Builds two sets of text facts in memory, one about clubs and one about players, as groups of
// named values headed by a decimal id. Each builder fills a vector of groups and hands it whole to
// UNIDATAWRITER_build as its last step. Squads, positions and town names come from
// DEMODB_database, while most other values are worked out from a row's position by remainders, so
// the same tables and database give the same facts. The builders pass nothing to each other and
// keep no state here between calls.
std::vector<uint8_t> DEMOCLUBS_file() {
    // The clubs of league 332 among them, all but 11 (a club the file
    // leaves out).
    const struct {
        // opened is used twice: as the ground's year and, less ten, as the year the club was
        // founded.
        int team, capacity, opened;
    } clubs[] = {{245, 31200, 1908}, {9, 48500, 1899}, {32, 27650, 1923}, {241, 52000, 1911}, {229, 18900, 1931},
                 {1, 61000, 1887},   {461, 22400, 1952}, {66, 36100, 1904}, {21, 44800, 1896}, {73, 15300, 1948},
                 {243, 57400, 1902}, {64, 29900, 1926}, {45, 40250, 1913}, {52, 33700, 1909}, {44, 25500, 1937},
                 {22, 38800, 1894}, {3, 26300, 1921},  {5, 34800, 1906},  {8, 21700, 1929},  {13, 46100, 1898}};
    // Managers and nicknames are both picked by n % 8, so entries at the same index go together; a
    // change of either length needs that 8 changed too.
    const char *const managers[] = {"Ann Brook", "Bo Lund", "Cy Marsh", "Di Stone", "Ed Vale", "Flo Marr",
                                    "Gil Hart", "Hal Moor"};
    const char *const nicknames[] = {"The Reds", "The Millers", "The Kestrels", "The Quarrymen",
                                     "The Mariners", "The Foresters", "The Canaries", "The Foundrymen"};
    std::vector<UNIDATAGROUPW> groups;
    // Widens char by char without decoding, which is right only for ASCII text such as the tables
    // here.
    auto u16 = [](const std::string &s) { return std::u16string(s.begin(), s.end()); };
    // Each club's top scorer: the tenth player of its squad (a forward).
    const DBWDATABASE db = DEMODB_database();
    // Gives the player id as text, or "0" when the team is not in the database or its squad has
    // fewer than ten players.
    auto topScorer = [&](int team) {
        for (const DBWTEAM &t : db.teams)
            if (t.id == team && t.squad.size() > 9) return std::to_string(t.squad[9].player);
        return std::string("0");
    };
    // Position in the table drives the made-up figures, so inserting or moving a club changes the
    // facts of those after it.
    int n = 0;
    for (const auto &c : clubs) {
        // The remainder is taken before the addition: for n = 4 (club 229) the goals are 6 + 20 %
        // 17 = 9, the rank is 5 and the founding date is 01/08/1921. Ranks repeat from the
        // thirteenth club on.
        groups.push_back({u16(std::to_string(c.team)),
                          {{u"Stadium Capacity", u16(std::to_string(c.capacity))},
                           {u"Stadium_established", u16(std::to_string(c.opened))},
                           {u"Manager", u16(managers[n % 8])},
                           {u"Top Scorer", u16(topScorer(c.team))},
                           {u"Num_of_top_scorer_Goals", u16(std::to_string(6 + n * 5 % 17))},
                           {u"Rank in League", u16(std::to_string(1 + n % 12))},
                           {u"DateClubestablished", u16("01/08/" + std::to_string(c.opened - 10))},
                           {u"ClubNickname", u16(nicknames[n % 8])},
                           {u"Overall_Wins", u16(std::to_string(40 + n * 7 % 31))},
                           {u"Overall_Draws", u16(std::to_string(12 + n * 5 % 17))},
                           {u"Overall_Losses", u16(std::to_string(20 + n * 3 % 23))},
                           {u"Wins_in_domestic_matches", u16(std::to_string(18 + n * 5 % 13))},
                           {u"Draws_in_domestic_matches", u16(std::to_string(6 + n % 9))},
                           {u"Losses_in_domestic_matches", u16(std::to_string(9 + n * 2 % 11))}}});
        ++n;
    }
    std::vector<uint8_t> out;
    if (!UNIDATAWRITER_build(groups, out)) return {};
    return out;
}

namespace {

// The demo's invented countries by the nation codes its teams carry.
const char *countryOf(int nation) {
    static const struct {
        int code;
        const char *name;
    } countries[] = {{8, "Southmark"}, {10, "Ostland"},  {15, "Varenia"},   {24, "Demoland"}, {27, "Westmark"},
                     {34, "Caldoria"},  {40, "Northland"}, {41, "Brevania"}, {58, "Loria"},    {59, "Esterra"},
                     {63, "Halvany"},   {67, "Meridia"},   {74, "Tessaly"},  {77, "Quenmark"}};
    // An unlisted code falls through to the same name as code 24, so the birth country is never
    // blank.
    for (const auto &c : countries)
        if (c.code == nation) return c.name;
    return "Demoland";
}

}  // namespace

// Takes the first team's players from a fixed id range, then finds the league's players by walking
// group, club, team and squad. The groups stay in that order.
std::vector<uint8_t> DEMOCLUBS_playerFile() {
    const char *const cities[] = {"Harbourside", "Millbrook", "Northgate", "Eastfold", "Kestrel Bay", "Stonemoor"};
    // Demoland stands twice, so 9 of the 17 players below are born there.
    const char *const countries[] = {"Demoland", "Westmark", "Demoland", "Northland"};
    std::vector<UNIDATAGROUPW> groups;
    auto u16 = [](const std::string &s) { return std::u16string(s.begin(), s.end()); };
    // The squad of the demo's first team (players 20001 to 20018), the last
    // player left out.
    for (int p = 0; p < 17; ++p) {
        // Every fifth player, from the first on, has no caps; p = 1 gets 7 caps and 7 / 6 = 1
        // goal.
        const int caps = p % 5 == 0 ? 0 : 3 + p * 4;
        groups.push_back({u16(std::to_string(20001 + p)),
                          {{u"BirthCity", u16(cities[p % 6])},
                           {u"BirthCountry", u16(countries[p % 4])},
                           {u"BirthYear", u16(std::to_string(1980 + p % 15))},
                           {u"DebutForCurrentTeam", u16(std::to_string(2000 + p % 20))},
                           {u"InternationalApperances", u16(std::to_string(caps))},
                           {u"InternationalGoals", u16(std::to_string(caps / 6))}}});
    }
    // Every player of the club championship's clubs (league 332), whom its
    // roster screen shows: born in the club's country (a third of them in
    // its own town), 18 to 34 in 2018, in the club's side since the age of
    // 17 at the earliest; keepers score no goals for their country,
    // defenders few, forwards most, and a quarter of them have no caps.
    const DBWDATABASE db = DEMODB_database();
    const char *const towns[] = {"Aldermoor", "Brightwater", "Coldharbour", "Dunstable Cross", "Elmridge",
                                 "Foxhollow",  "Greywick",    "Highcliffe",  "Ironbridge"};
    for (const DBWGROUP &league : db.groups) {
        if (league.id != 332) continue;
        for (uint16_t club : league.members)
            for (size_t t = 0; t < db.teams.size(); ++t) {
                // The index t is needed as well as the team, because the language's team names are
                // read at the same position.
                const DBWTEAM &team = db.teams[t];
                if (team.id != club) continue;
                // Without a language or an entry at t, the first town stands in for the club's
                // name.
                const std::u16string home = db.languages.empty() || t >= db.languages[0].teams.size()
                                                ? u16(towns[0])
                                                : db.languages[0].teams[t].mediumName;
                for (size_t s = 0; s < team.squad.size(); ++s) {
                    const uint16_t id = team.squad[s].player;
                    // Stays 0 when the id matches no player, which then counts as a keeper below.
                    uint8_t position = 0;
                    for (const DBWPLAYER &pl : db.players)
                        if (pl.id == id) position = pl.position;
                    // Shifts the pattern by seven for each team, so squad mates differ and
                    // neighbouring teams do not start alike.
                    const int k = static_cast<int>(s + t * 7);
                    // Gives 1984 to 2000. The upper end matters: a birth year of 2001 would make
                    // the divisor for caps zero.
                    const int born = 1984 + k * 5 % 17;
                    // The divisor is 2002 - born, so the debut never falls after 2018. For k = 1,
                    // born is 1989 and the debut 2006 + 3 % 13 = 2009.
                    const int debut = born + 17 + k * 3 % (2018 - born - 16);
                    // At most five caps a year since turning 17.
                    const int caps = k % 4 == 3 ? 0 : 1 + k * 7 % ((2018 - born - 17) * 5);
                    // Whole division rounds down: 8 caps give no goals at positions 1 to 8, one at
                    // 9 to 25 and two from 26 up.
                    const int goals = position == 0 ? 0 : position < 9 ? caps / 15 : position < 26 ? caps / 7 : caps / 3;
                    groups.push_back({u16(std::to_string(id)),
                                      {{u"BirthCity", s % 3 == 0 ? home : u16(towns[k % 9])},
                                       {u"BirthCountry", u16(countryOf(team.nation))},
                                       {u"BirthYear", u16(std::to_string(born))},
                                       {u"DebutForCurrentTeam", u16(std::to_string(debut))},
                                       {u"InternationalApperances", u16(std::to_string(caps))},
                                       {u"InternationalGoals", u16(std::to_string(goals))}}});
                }
            }
    }
    std::vector<uint8_t> out;
    // On failure, anything already written to out is dropped and the caller gets an empty vector.
    if (!UNIDATAWRITER_build(groups, out)) return {};
    return out;
}
