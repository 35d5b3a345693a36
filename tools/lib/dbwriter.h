// Writer of the team and player database: the data file "vzdb.dbi" (groups,
// teams and players, bit-packed) and one string file "vzdb_<ext>.dbi" per
// language (group names, team-name records, player names and their links),
// for test fixtures and the demo data set.
//
// Every record is a file record (custom kind 0) and is named through its
// own table index: group i by group name i, team i by team-name record i,
// player i by link i, whose first and second names are strings i of the
// two name lists.  Records are written in id order.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct DBWGROUP {
    uint16_t id = 0, parent = 0;
    bool parentFlag = false;  // members are child group ids
    bool league = false;
    std::vector<uint16_t> members;  // at most 64
};

struct DBWKIT {
    uint8_t colour[3] = {0, 0, 0};  // 0 to 22
    uint8_t longSleeves = 0;
    uint8_t missing = 0;  // kits 1 and 2: the team has no such kit
    // The shirt's lettering: the number font (0 to 15), the name's place
    // (0 none, 1 high, 2 low), the number colour and the small numbers'
    // (kit colours 0 to 22), the large numbers (0 none, 1 back, 2 back and
    // front) and the small ones (0 none, 1 left, 2 right).
    uint8_t numberFont = 0, namePlace = 0, numberColour = 0, backFront = 0, smallColour = 0, leftRight = 0;
};

struct DBWSQUADENTRY {
    uint16_t player = 0;
    uint8_t shirt = 0;
    uint8_t position = 32;  // below 32: a starter's place
};

struct DBWTEAM {
    uint16_t id = 0, reference = 0, captain = 0;
    uint8_t rival1 = 0, rival2 = 0;
    uint32_t budget = 0;  // below 2^24
    uint8_t nation = 0;
    uint8_t rank = 10;  // 0 to 20
    bool club = true;
    uint8_t formation = 0;  // 0 to 63
    // The match's surroundings at the team's ground (the competition reads
    // the region from the nation code).
    uint8_t stadium = 0;          // 0 to 63, 0 none (value I)
    bool groundsman = false;      // keeps a worn pitch playable (flag J)
    uint8_t flagsLevel = 0;       // the home crowd's flags, 0 to 7 (value K)
    bool flares = false, flashes = false, streamers = false;  // flags G, H, Q
    bool banners = false;         // flag R
    uint8_t mowPattern = 0;       // 0 to 7 (value L)
    uint8_t securityGuards[2] = {0, 0};  // 0 to 3 each (values M, N)
    uint8_t adBoards = 0;         // board set 0 to 31
    uint8_t adSponsor = 0;        // 0 to 3 (value P)
    bool flagE = false;           // the team flag the match set-up copies (clear: team flag bit 0)
    DBWKIT kits[5];
    std::vector<DBWSQUADENTRY> squad;  // at most 40
};

// Attributes in order: speed, shooting, passing, heading, tackling,
// fitness, ball control, strength, awareness, skills, positioning,
// aggression; 0 to 9 each.
struct DBWPLAYER {
    uint16_t id = 0, value = 0;
    uint8_t position = 0;  // 0 to 63
    uint8_t foot = 0;      // 0 or 1
    uint8_t nationality = 0;
    uint8_t height = 180, weight = 75;  // cm 128..255, kg 32..159
    uint8_t attributes[12] = {};
    uint8_t face = 0, hairStyle = 0, hairColour = 0;  // 7, 6 and 5 bits
};

struct DBWTEAMNAME {
    std::u16string shortName, mediumName, longName, secondName;
};

// A stored first name is the initial followed by the first name, or with
// noInitial the first name alone (its first unit serving as the initial);
// an empty first name is stored as the unit 0xFFFF.
struct DBWPLAYERNAME {
    std::u16string first, second;
    char16_t initial = 0;  // 0: the first name's first unit
    bool noInitial = false;
    uint16_t flags = 0;  // further link flags (display bits)
};

// The names of one language, one per group, team and player, in the order
// of the records' ids.
struct DBWSTRINGS {
    std::string extension;  // "eng", "fre", ...
    std::vector<std::u16string> groups;
    std::vector<DBWTEAMNAME> teams;
    std::vector<DBWPLAYERNAME> players;
};

struct DBWDATABASE {
    uint8_t stamp[8] = {'Q', 'D', 'B', '1', 0, 0, 0, 1};
    uint32_t headerWord = 0;
    uint8_t identity[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<DBWGROUP> groups;    // at most 100
    std::vector<DBWTEAM> teams;      // at most 400
    std::vector<DBWPLAYER> players;  // at most 8,000
    std::vector<DBWSTRINGS> languages;
    // Extra bytes reserved per name list beyond the largest language's
    // image (0 in a normal file; negative values make a file whose lists
    // do not fit their room).
    int32_t listSlack[4] = {0, 0, 0, 0};
};

// Builds "vzdb.dbi"; 1, or 0 (out cleared) when the description does not
// fit the format: too many records, repeated ids, a field out of range, a
// string holding 0 or 0xFFFF, a language whose name counts differ from the
// record counts.
int32_t DBWRITER_buildMain(const DBWDATABASE &db, std::vector<uint8_t> &out);
// Builds the string file of languages[language]; 1 or 0 as above.
int32_t DBWRITER_buildStrings(const DBWDATABASE &db, int32_t language, std::vector<uint8_t> &out);
// Writes folder/vzdb.dbi and folder/vzdb_<ext>.dbi for every language; 1 or 0.
int32_t DBWRITER_save(const char *folder, const DBWDATABASE &db);

// A generated database: groups groups (the first a parent of the others
// when there are more than one), teams teams spread over the leagues,
// players players spread over the squads (40 at most each), one language
// "eng" with names made from the ids.
DBWDATABASE DBWRITER_generate(int32_t groups, int32_t teams, int32_t players);
