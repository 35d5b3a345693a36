// Teams: every packed field, ratings, the id run, edits with their name
// records, squads of created teams, the team lists and the repair of custom
// groups after a team goes.
#include "cmn/src/db/vzdbteam.h"

#include <cstring>
#include <string>

#include "cmn/src/db/vzdbfields.h"
#include "cmn/src/db/vzdbgroup.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/db/vzdbrecords.h"
#include "cmn/src/db/vzdbsort.h"
#include "cmn/src/mathematics/aimath.h"
#include "core/lebytes.h"
#include "tests/cmn/db/dbfixture.h"
#include "tests/support/text16.h"

namespace {

using Teams = DbResetTest;

// The list functions leave their result in DB_SORTTEAM as packed 4-byte team ids; this copies them
// out in list order.
std::vector<uint32_t> sortTeamList() {
    std::vector<uint32_t> out;
    for (int32_t i = 0; i < DBLists[DB_SORTTEAM].count; i++) out.push_back(LE_read32(DBLists[DB_SORTTEAM].data + 4 * i));
    return out;
}

void setBits(uint8_t *r, int word, int shift, int width, uint32_t v) {
    // A shift by 32 is undefined in C++, so the full-width mask is written out. The value is
    // masked too, so an oversized one cannot spill into the next field: width 1 at shift 7 touches
    // bit 0x80 alone.
    uint32_t w = LE_read32(r + 4 * word), mask = (width == 32 ? ~0u : (1u << width) - 1) << shift;
    LE_write32(r + 4 * word, (w & ~mask) | (v << shift & mask));
}

void setName(uint16_t *field, const std::u16string &s) {
    // The loop runs one step past the text to write the closing zero, so the field needs room for
    // s.size() + 1 units.
    for (size_t i = 0; i <= s.size(); i++) field[i] = i < s.size() ? s[i] : 0;
}

TEST_F(Teams, UnpacksEveryFieldFromItsBits) {
    uint8_t *r = VZDB_getRawTeam(0);  // team 101, three units of 0xFFFF etc. would hide a shift: distinct values
    // Positions are given as 4-byte word, shift and width. The table leaves out the name index
    // (low half of word 2), the squad count (word 14, bits 9 to 14) and the kind (bits 15 and 16),
    // so the file's names and squad are still read.
    const struct {
        int word, shift, width;
        uint32_t value;
    } raw[] = {{0, 16, 16, 0x4321}, {1, 0, 8, 0xA7},   {1, 16, 8, 0x5C},  {2, 16, 16, 0x0BAD}, {13, 0, 24, 0x0ABCDE},
               {13, 24, 8, 0x9D},   {14, 0, 7, 17},     {14, 7, 1, 0},     {14, 8, 1, 1},       {14, 17, 4, 11},
               {14, 21, 1, 1},      {14, 22, 1, 0},     {14, 23, 4, 6},    {14, 27, 4, 13},     {15, 0, 6, 45},
               {15, 6, 1, 1},       {15, 7, 3, 5},      {15, 10, 3, 3},    {15, 13, 6, 38},     {15, 19, 2, 2},
               {15, 21, 2, 1},      {15, 23, 5, 27},    {15, 28, 2, 3},    {15, 30, 1, 0},      {15, 31, 1, 1}};
    for (const auto &f : raw) setBits(r, f.word, f.shift, f.width, f.value);
    // Kit k: colours 1+k, 2+k, 3+k; values 4 to 10 and flag 11 at distinct values.
    for (uint32_t k = 0; k < 5; k++) {
        // The rows follow the order of the bytes in VZDBKIT, not that of the stored bits: the
        // eighth value sits at bit 0 of the kit's first word. The values change with k, so that a
        // kit read from its neighbour's words is noticed.
        const struct {
            int inB, shift, width;
            uint32_t value;
        } kit[] = {{0, 7, 5, 1 + k},  {0, 12, 5, 2 + k}, {0, 17, 5, 3 + k}, {0, 22, 4, 9 + k}, {0, 28, 2, k % 4},
                   {1, 0, 5, 20 + k}, {0, 5, 2, 3 - k % 4}, {0, 0, 5, 30 - k}, {0, 30, 2, (k + 1) % 4},
                   {0, 26, 2, (k + 2) % 4}, {1, 5, 1, k & 1}};
        // Each kit takes two words, from word 3 for the first to words 11 and 12 for the fifth.
        for (const auto &f : kit) setBits(r, 3 + 2 * static_cast<int>(k) + f.inB, f.shift, f.width, f.value);
    }
    VZDBTEAM t;
    // A field that the read forgets to set keeps the filler and fails its check.
    std::memset(&t, 0x5A, sizeof t);
    ASSERT_EQ(VZDB_readTeam(&t, 101, 0), 1);
    EXPECT_EQ(t.teamId, 101);
    EXPECT_EQ(t.speechId, 101);
    EXPECT_EQ(t.referenceId, 0x4321);
    EXPECT_EQ(t.rival1, 0xA7);
    EXPECT_EQ(t.rival2, 0x5C);
    EXPECT_EQ(t.manage.captain, 0x0BAD);
    EXPECT_EQ(t.budget, 0x0ABCDEu);
    EXPECT_EQ(t.nation, 0x9D);
    EXPECT_EQ(t.rank, 17);
    EXPECT_EQ(t.club, 0);
    EXPECT_EQ(t.flagE, 1);
    EXPECT_EQ(t.customKind, 0);
    EXPECT_EQ(t.valueF, 11);
    EXPECT_EQ(t.flagG, 1);
    EXPECT_EQ(t.flagH, 0);
    EXPECT_EQ(t.manage.lineup1, 6);
    EXPECT_EQ(t.manage.lineup2, 13);
    EXPECT_EQ(t.valueI, 45);
    EXPECT_EQ(t.flagJ, 1);
    EXPECT_EQ(t.valueK, 5);
    EXPECT_EQ(t.valueL, 3);
    EXPECT_EQ(t.manage.formation, 38);
    EXPECT_EQ(t.valueM, 2);
    EXPECT_EQ(t.valueN, 1);
    EXPECT_EQ(t.boards, 27);
    EXPECT_EQ(t.valueP, 3);
    EXPECT_EQ(t.flagQ, 0);
    EXPECT_EQ(t.flagR, 1);
    // Not a stored field: the read adds the budget to the summed value of the squad.
    EXPECT_EQ(t.worth, t.budget + t.squadValue);
    EXPECT_EQ(TEXT16(t.longName), u"Arlow Rovers");
    EXPECT_EQ(TEXT16(t.secondName), u"Arlow Rovers FC");
    EXPECT_EQ(TEXT16(t.mediumName), u"Arlow");
    EXPECT_EQ(TEXT16(t.shortName), u"ARL");
    for (uint32_t k = 0; k < 5; k++) {
        const VZDBKIT &kit = t.kits[k];
        const uint8_t want[11] = {static_cast<uint8_t>(1 + k),  static_cast<uint8_t>(2 + k),  static_cast<uint8_t>(3 + k),
                                  static_cast<uint8_t>(9 + k),  static_cast<uint8_t>(k % 4),  static_cast<uint8_t>(20 + k),
                                  static_cast<uint8_t>(3 - k % 4), static_cast<uint8_t>(30 - k),
                                  static_cast<uint8_t>((k + 1) % 4), static_cast<uint8_t>((k + 2) % 4),
                                  static_cast<uint8_t>(k & 1)};
        // Compares the struct as raw bytes, so it depends on the eleven values standing first in
        // VZDBKIT, one byte each and in this order.
        EXPECT_EQ(std::memcmp(&kit, want, 11), 0) << "kit " << k;
    }
    // Writing the record back changes no stored bit but the kind: every
    // written field goes back where it came from.
    uint8_t before[DB_TEAMBYTES];
    std::memcpy(before, r, sizeof before);
    // The budget is limited but not stored. Should the write put these 1000 into the record, word
    // 13 would no longer hold 0x0ABCDE and the comparison would fail.
    t.budget = 1000;
    ASSERT_EQ(VZDB_writeTeam(&t, 101), 1);
    // The first edit sets the kind to 1 and adds a name record at the end of the list. The
    // expected copy therefore gets that kind here and the index count - 1 in the low half of word
    // 2 below.
    setBits(before, 14, 15, 2, 1);
    LE_write32(before + 8, (LE_read32(before + 8) & 0xFFFF0000u) | static_cast<uint32_t>(DBLists[DB_TEAMNAME].count - 1));
    EXPECT_EQ(std::memcmp(before, r, sizeof before), 0);
    // With a null record the read serves as a test of whether the team exists.
    EXPECT_EQ(VZDB_readTeam(nullptr, 101, 0), 1);
    EXPECT_EQ(VZDB_readTeam(&t, 104, 0), 0);
}

TEST_F(Teams, OutOfRangeStoredValuesReadWithinTheirFields) {
    uint8_t *r = VZDB_getRawTeam(2);  // team 103, kind 2 so that its name index is used
    // Six bits can say 63 while the squad has 40 entries. An unchecked count would send the read
    // and the player list beyond them.
    setBits(r, 14, 9, 6, 63);          // a squad count beyond the 40 entries
    setBits(r, 14, 15, 2, 2);
    VZDB_put16(r + 8, 0xFFFF);         // a name record the list does not hold
    VZDBTEAM t;
    ASSERT_EQ(VZDB_readTeam(&t, 103, 0), 1);
    EXPECT_LE(t.squadCount, 40);
    // An index outside the list gives an empty name instead of text from beyond the list.
    EXPECT_EQ(TEXT16(t.longName), u"");
    EXPECT_EQ(VZDB_getListOfTeamPlayers(&t.manage, std::vector<VZDBLISTENTRY>(DBMANAGE_LISTMAX).data(), 0),
              t.squadCount);
}

// Squads of players whose attributes are given in the writer's order
// (speed, shooting, passing, heading, tackling, fitness, ball control,
// strength, awareness, skills, positioning, aggression).
struct RatingCase {
    const char *what;
    std::vector<std::pair<uint8_t, std::vector<uint8_t>>> players;  // position, attributes
    // Goalkeeper, defence, midfield, attack, and last the sum of these four divided by four: {0,
    // 0, 16, 24, 10} has (16 + 24) / 4 = 10.
    uint8_t ratings[5];
};

TEST_F(Teams, RatesTheSquadByLine) {
    const std::vector<uint8_t> keeper9 = {0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 9, 9};
    // Each of these is worth 40 to the defence. Three of them over five places give 120 / 5 = 24,
    // so empty places pull the rating down.
    const std::vector<uint8_t> tackler9 = {0, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0};
    // The 15 is halved and rounded up: (15 + 1) / 2 = 8.
    const std::vector<uint8_t> keeperMid = {0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 4, 3};    // 2 x 5 + 3 + 2 = 15
    // Two strikers over four places give 96 / 4 = 24.
    const std::vector<uint8_t> striker = {7, 8, 0, 0, 0, 0, 6, 0, 0, 0, 0, 0};      // 2 x 15 + 8 + 10 = 48
    // The one at position 9 gives 80 / 5 = 16. The one at position 40 belongs to no line and adds
    // nothing.
    const std::vector<uint8_t> playmaker = {0, 0, 9, 0, 0, 0, 9, 0, 9, 0, 0, 0};    // 40 + 20 + 20 = 80
    const RatingCase cases[] = {
        {"empty squad", {}, {0, 0, 0, 0, 0}},
        {"one keeper of 9s: (60 + 1) / 2 capped", {{0, keeper9}}, {40, 0, 0, 0, 10}},
        {"three defenders share five places", {{1, tackler9}, {4, tackler9}, {8, tackler9}}, {0, 24, 0, 0, 6}},
        {"rounded half up", {{0, keeperMid}}, {8, 0, 0, 0, 2}},
        {"attack over four, midfield over five, beyond 31 no line",
         {{26, striker}, {31, striker}, {9, playmaker}, {40, playmaker}}, {0, 0, 16, 24, 10}},
    };
    for (const RatingCase &c : cases) {
        // Each case builds its own database. Players and their names have to be cleared together,
        // since every player needs an entry in each language's list.
        DBWDATABASE db = DBTEST_small();
        db.teams[0].squad.clear();
        db.players.clear();
        for (auto &l : db.languages) l.players.clear();
        uint16_t id = 1001;
        for (const auto &[position, attrs] : c.players) {
            DBWPLAYER p;
            p.id = id;
            p.value = 100;
            p.position = position;
            for (size_t a = 0; a < 12; a++) p.attributes[a] = attrs[a];
            db.players.push_back(p);
            // Everyone gets the same squad entry apart from the id, so the line a player is rated
            // in can come only from his own position.
            db.teams[0].squad.push_back({id, 1, 32});
            for (auto &l : db.languages) l.players.push_back({u"A", u"B"});
            id++;
        }
        // The players the other squads name no longer exist in this database.
        for (size_t t = 1; t < db.teams.size(); t++) db.teams[t].squad.clear();
        ASSERT_TRUE(rebind(db)) << c.what;
        VZDBTEAM t;
        ASSERT_EQ(VZDB_readTeam(&t, 101, 0), 1);
        EXPECT_EQ(std::memcmp(t.ratings, c.ratings, 5), 0)
            << c.what << ": " << int{t.ratings[0]} << " " << int{t.ratings[1]} << " " << int{t.ratings[2]} << " "
            << int{t.ratings[3]} << " " << int{t.ratings[4]};
        EXPECT_EQ(t.squadCount, c.players.size()) << c.what;
        // The value counts the whole squad, including the player at position 40 whom the ratings
        // pass over.
        EXPECT_EQ(t.squadValue, 100 * c.players.size()) << c.what;
    }
}

TEST_F(Teams, CreatedTeamsTakeTheFirstFreeIdOfTheRunFrom5000) {
    // The first gap is taken, not the number after the highest: with 5000, 5001 and 5003 in use
    // the new team gets 5002. An id asked for is used as it is, even outside the run, and refused
    // when it is taken.
    const struct {
        std::vector<uint16_t> taken;
        uint32_t asked, made;
    } cases[] = {{{}, 0, 5000}, {{5000, 5001, 5003}, 0, 5002}, {{5001}, 0, 5000}, {{}, 4321, 4321}, {{5003}, 5003, 0}};
    for (const auto &c : cases) {
        DBWDATABASE db = DBTEST_small();
        // The taken ids come from the file, which is why customCount is still 1 after the creation
        // further down. Each team needs its names in every language.
        for (uint16_t id : c.taken) {
            DBWTEAM t;
            t.id = id;
            db.teams.push_back(t);
            for (auto &l : db.languages) l.teams.push_back({u"X", u"X", u"X", u"X"});
        }
        ASSERT_TRUE(rebind(db));
        int32_t names = DBLists[DB_TEAMNAME].count;
        VZDBTEAM t;
        EXPECT_EQ(VZDB_createNewTeam(&t, c.asked), c.made ? 1 : 0) << c.asked;
        if (!c.made) continue;
        EXPECT_EQ(t.teamId, c.made);
        EXPECT_EQ(t.customKind, 2);
        EXPECT_EQ(t.budget, 10000u);
        EXPECT_EQ(t.rank, 10);
        EXPECT_EQ(t.club, 1);
        EXPECT_EQ(t.squadCount, 0);
        // The new name record goes to the end of the list, so its index is the count from before
        // the creation.
        EXPECT_EQ(t.nameIndex, names);
        EXPECT_EQ(TEXT16(t.longName), u"none");
        EXPECT_EQ(TEXT16(t.shortName), u"none");
        EXPECT_EQ(DBLists[DB_TEAMNAME].count, names + 1);
        EXPECT_EQ(DBLists[DB_TEAM].customCount, 1);
        // The result is 1 for the created team 5002 and 0 for both 5000 and 4321, so the first id
        // of the run does not count.
        EXPECT_EQ(VZDB_isVornakTeam(&t), c.made > 5000 ? 1 : 0);
    }
}

TEST_F(Teams, WritingLimitsTheRecordAndChecksRoomBeforeTheName) {
    VZDBTEAM t;
    ASSERT_EQ(VZDB_readTeam(&t, 102, 0), 1);
    t.budget = 200000;
    t.kits[1].colour[2] = 30;
    t.kits[3].colour[0] = 30;  // kits 3 and 4 are neither limited nor written
    setName(t.longName, u"Brenmouth Borough");
    ASSERT_EQ(VZDB_writeTeam(&t, 102), 1);
    // The limits are applied to the caller's own struct, not just to what is stored: 200000
    // becomes 131000 and colour 30 becomes 22 in t itself.
    EXPECT_EQ(t.budget, 131000u);
    EXPECT_EQ(t.kits[1].colour[2], 22);
    EXPECT_EQ(t.kits[3].colour[0], 30);
    EXPECT_EQ(t.customKind, 1);
    EXPECT_EQ(DBLists[DB_TEAM].customCount, 1);
    VZDBTEAM back;
    ASSERT_EQ(VZDB_readTeam(&back, 102, 0), 1);
    EXPECT_EQ(back.budget, 9000u);  // the budget is not stored
    EXPECT_EQ(back.kits[1].colour[2], 22);
    EXPECT_EQ(back.kits[3].colour[0], 0);
    EXPECT_EQ(TEXT16(back.longName), u"Brenmouth Borough");
    // Only the long name was edited; the other names are carried over into the new name record.
    EXPECT_EQ(TEXT16(back.mediumName), u"Brenmouth");
    // A second write edits the same name record in place.
    int32_t names = DBLists[DB_TEAMNAME].count;
    setName(back.longName, u"Brenmouth Athletic");
    ASSERT_EQ(VZDB_writeTeam(&back, 102), 1);
    EXPECT_EQ(DBLists[DB_TEAMNAME].count, names);
    EXPECT_EQ(DBLists[DB_TEAM].customCount, 1);
    // No room for another edited team: refused before any name is added.
    DBLists[DB_TEAM].customMax = DBLists[DB_TEAM].customCount;
    // Team 103 has not been edited yet, so its write would need a new custom place, unlike another
    // write of 102.
    ASSERT_EQ(VZDB_readTeam(&t, 103, 0), 1);
    EXPECT_EQ(VZDB_writeTeam(&t, 103), 0);
    EXPECT_EQ(DBLists[DB_TEAMNAME].count, names);
    EXPECT_EQ(DBLists[DB_TEAMNAME].customCount, names - 3);
    EXPECT_EQ(VZDB_writeTeam(&t, 104), 0);
}

TEST_F(Teams, NamesAreCutToTheirLimitsAndTheListsAllowance) {
    VZDBTEAM t;
    ASSERT_EQ(VZDB_createNewTeam(&t, 0), 1);
    std::u16string long50(50, u'L'), second50(50, u'S');
    setName(t.longName, u"");
    const uint16_t *lng = reinterpret_cast<const uint16_t *>(long50.c_str());
    const uint16_t *sec = reinterpret_cast<const uint16_t *>(second50.c_str());
    ASSERT_EQ(VZDB_customizeTeamName(&t, 5000, lng, sec, reinterpret_cast<const uint16_t *>(u"Mediumnamelong!!"),
                                     reinterpret_cast<const uint16_t *>(u"SHORTER"), 0),
              1);
    // The whole packed record, not just each name, must stay within the allowance in the list's
    // second word.
    int32_t bytes = VZLIST_GetRecordLength(DBLists[DB_TEAMNAME].data, t.nameIndex);
    EXPECT_LE(bytes, static_cast<int32_t>(VZLIST_word(DBLists[DB_TEAMNAME].data, 1)));
    ASSERT_EQ(VZDB_readTeam(&t, 5000, 0), 1);
    // The limits are 5, 14 and 39 units: "SHORTER" loses two letters and the 16-unit medium name
    // its two exclamation marks.
    EXPECT_EQ(TEXT16(t.shortName), u"SHORT");
    EXPECT_EQ(TEXT16(t.mediumName), u"Mediumnamelong");
    EXPECT_EQ(TEXT16(t.longName), std::u16string(39, u'L'));
    // 130 bytes hold 65 units: 5 + 14 + 39 + the separators and the end
    // leave 2 units of the second name.
    EXPECT_EQ(TEXT16(t.secondName), std::u16string(65 - 5 - 14 - 39 - 5, u'S'));
}

TEST_F(Teams, CreateRenameDeleteKeepsEveryNameIndex) {
    VZDBTEAM a, b;
    ASSERT_EQ(VZDB_createNewTeam(&a, 0), 1);
    ASSERT_EQ(VZDB_createNewTeam(&b, 0), 1);
    // The file's names hold indexes 0 to 2, so created teams start at 3. The writes that rename
    // them below reuse these records and add none.
    EXPECT_EQ(a.nameIndex, 3);
    EXPECT_EQ(b.nameIndex, 4);
    setName(a.longName, u"Alpha");
    setName(b.longName, u"Beta");
    ASSERT_EQ(VZDB_writeTeam(&a, 5000), 1);
    ASSERT_EQ(VZDB_writeTeam(&b, 5001), 1);
    VZDBTEAM edited;
    ASSERT_EQ(VZDB_readTeam(&edited, 101, 0), 1);
    setName(edited.longName, u"Arlow Edited");
    ASSERT_EQ(VZDB_writeTeam(&edited, 101), 1);
    // The first edit of a file team adds a name record of its own, and the write puts its index
    // into the caller's struct.
    EXPECT_EQ(edited.nameIndex, 5);
    EXPECT_EQ(DBLists[DB_TEAMNAME].count, 6);
    // Deleting the first created team drops its record: the later ones move down.
    EXPECT_EQ(VZDB_delTeamCustom(5000), 1);
    EXPECT_EQ(VZDB_readTeam(nullptr, 5000, 0), 0);
    EXPECT_EQ(DBLists[DB_TEAMNAME].count, 5);
    EXPECT_EQ(DBLists[DB_TEAMNAME].customCount, 2);
    EXPECT_EQ(DBLists[DB_TEAM].customCount, 2);
    VZDBTEAM t;
    ASSERT_EQ(VZDB_readTeam(&t, 5001, 0), 1);
    EXPECT_EQ(t.nameIndex, 3);
    EXPECT_EQ(TEXT16(t.longName), u"Beta");
    ASSERT_EQ(VZDB_readTeam(&t, 101, 0), 1);
    EXPECT_EQ(t.nameIndex, 4);
    EXPECT_EQ(TEXT16(t.longName), u"Arlow Edited");
    // Undoing the edit restores the file's record and name.
    EXPECT_EQ(VZDB_delTeamCustom(101), 1);
    ASSERT_EQ(VZDB_readTeam(&t, 101, 0), 1);
    EXPECT_EQ(t.customKind, 0);
    EXPECT_EQ(TEXT16(t.longName), u"Arlow Rovers");
    // The record of 5001 is what remains beside the file's three.
    EXPECT_EQ(DBLists[DB_TEAMNAME].count, 4);
    // Neither an unedited file team nor an absent one has a name record to delete, and the result
    // says so. The file's own names must not be touched.
    EXPECT_EQ(VZDB_delTeamName(101), 0);
    EXPECT_EQ(VZDB_delTeamName(999), 0);
    // Deleting every created team empties the run again.
    ASSERT_EQ(VZDB_createNewTeam(&a, 0), 1);
    // 5001 still exists, yet the freed id 5000 is the first gap and is given out again.
    EXPECT_EQ(a.teamId, 5000);
    VZDB_deleteAllCustomTeams();
    EXPECT_EQ(DBLists[DB_TEAM].count, 3);
    EXPECT_EQ(DBLists[DB_TEAM].customCount, 0);
    EXPECT_EQ(DBLists[DB_TEAMNAME].count, 3);
    EXPECT_EQ(DBLists[DB_TEAMNAME].customCount, 0);
}

TEST_F(Teams, OnlyCreatedTeamsHaveTheirSquadsEdited) {
    VZDBTEAM t;
    ASSERT_EQ(VZDB_createNewTeam(&t, 0), 1);
    const struct {
        const char *what;
        bool add;
        uint32_t team, player;
        int32_t result;
    } steps[] = {
        {"a file team", true, 101, 1003, 0},  {"an absent player", true, 5000, 999, 0},
        {"first", true, 5000, 1003, 1},        {"second", true, 5000, 1001, 1},
        {"third", true, 5000, 1005, 1},        {"again", true, 5000, 1001, 0},
        {"not in the squad", false, 5000, 1002, 0}, {"from a file team", false, 101, 1001, 0},
        {"the middle one", false, 5000, 1001, 1},
    };
    for (const auto &s : steps)
        EXPECT_EQ(s.add ? VZDB_addPlayerToTeam(s.team, s.player) : VZDB_removePlayerFromTeam(s.team, s.player),
                  s.result)
            << s.what;
    ASSERT_EQ(VZDB_readTeam(&t, 5000, 0), 1);
    // Removing the middle player closes the gap, so the other two follow each other in the order
    // in which they were added.
    ASSERT_EQ(t.squadCount, 2);
    VZDBLISTENTRY listed[DBMANAGE_LISTMAX];
    ASSERT_EQ(VZDB_getListOfTeamPlayers(&t.manage, listed, 0), 2);
    EXPECT_EQ(listed[0].playerId, 1003);
    EXPECT_EQ(listed[1].playerId, 1005);
    // A full squad takes nobody more.
    uint8_t *r = VZDB_getRawTeam(3);
    // Only the count is set to its limit of 40, the entries stay as they are. Player 1002 is not
    // in the squad, so the count is the only ground for refusing him.
    setBits(r, 14, 9, 6, 40);
    EXPECT_EQ(VZDB_addPlayerToTeam(5000, 1002), 0);
}

TEST_F(Teams, ListsFillTheSortTeamList) {
    EXPECT_EQ(VZDB_listTeamsOfGroup(10), 3);
    // The list has the order in which the group's members are walked, not that of the ids.
    EXPECT_EQ(sortTeamList(), (std::vector<uint32_t>{101, 103, 102}));
    EXPECT_EQ(VZDB_listTeamsOfGroup(30), 1);
    EXPECT_EQ(VZDB_listTeamsOfGroup(99), 0);
    VZDBTEAM t;
    ASSERT_EQ(VZDB_createNewTeam(&t, 0), 1);
    ASSERT_EQ(VZDB_createNewTeam(&t, 0), 1);
    ASSERT_EQ(VZDB_readTeam(&t, 102, 0), 1);
    // Writing the team back unchanged is enough to make it an edited one, so it appears among the
    // custom teams below.
    ASSERT_EQ(VZDB_writeTeam(&t, 102), 1);
    ASSERT_EQ(VZDB_addTeamToGroup(30, 5001), 1);
    EXPECT_EQ(VZDB_listTeamsCustom(), 3);
    EXPECT_EQ(sortTeamList(), (std::vector<uint32_t>{102, 5000, 5001}));
    // Edited file teams are left out here, which drops 102. The unassigned list also drops 5001, a
    // member of group 30 by now. Each call replaces the list of the one before.
    EXPECT_EQ(VZDB_listUserCreatedTeams(), 2);
    EXPECT_EQ(VZDB_listUnassignedUserCreatedTeams(), 1);
    EXPECT_EQ(sortTeamList(), (std::vector<uint32_t>{5000}));
    // Keys read from the stored records.
    EXPECT_EQ(VZDB_getKeyValue(&DBLists[DB_TEAM], 5000, 4, 0), 10000);
    EXPECT_EQ(VZDB_getKeyValue(&DBLists[DB_TEAM], 102, 4, 0), 9000);
    EXPECT_EQ(VZDB_getKeyValue(&DBLists[DB_TEAM], 5001, 5, 0), 5001);
    // A parent that lists itself ends, even one that lists itself in every
    // free member slot among many groups (each walk reads a group at most as
    // often as a tree of them could need).
    VZDBGROUP g;
    // The additional groups raise the number of groups the walk has to reckon with, so that its
    // bound is tried on more than a tiny table.
    for (int i = 0; i < 8; i++) ASSERT_EQ(VZDB_createNewGroup(&g, 0), 1);
    ASSERT_EQ(VZDB_readGroup(&g, 10), 1);
    while (g.memberCount < 64) g.members[g.memberCount++] = 10;
    ASSERT_EQ(VZDB_writeGroup(&g, 10), 1);
    // A lower bound is enough, since the repeated membership may list a team more than once. What
    // counts is that the call returns.
    EXPECT_GE(VZDB_listTeamsOfGroup(10), 3);
}

TEST_F(Teams, SpeechIdIsLookedUpOnlyWhenUnset) {
    VZDBTEAM t;
    ASSERT_EQ(VZDB_readTeam(&t, 103, 0), 1);
    // 0 means that nothing was looked up, because the id is already set. The same result further
    // down, for a name that no team has, leaves the id at 0.
    EXPECT_EQ(VZDB_resolveTeamSpeechID(&t), 0);
    EXPECT_EQ(t.speechId, 103);
    t.speechId = 0;
    t.longName[0] = 'c';  // looked up by its sort letter
    EXPECT_EQ(VZDB_resolveTeamSpeechID(&t), 1);
    EXPECT_EQ(t.speechId, 103);
    // The lookup may work with another form of the first letter but has to leave the caller's name
    // as it was.
    EXPECT_EQ(t.longName[0], 'c');
    t.speechId = 0;
    setName(t.longName, u"Nowhere");
    EXPECT_EQ(VZDB_resolveTeamSpeechID(&t), 0);
    EXPECT_EQ(t.speechId, 0);
}

// Teams 0 to 5, so that draws modulo the record count name teams; a custom
// group of three of them.
class DeletedTeams : public DbResetTest {
protected:
    void SetUp() override {
        DbResetTest::SetUp();
        DBWDATABASE db = DBTEST_small();
        // One group with members 1 and 2, which leaves the file teams 3, 4 and 5 as possible
        // replacements.
        db.groups = {{10, 0, false, true, {1, 2}}};
        db.teams.clear();
        for (auto &l : db.languages) {
            l.groups = {u"League"};
            l.teams.clear();
        }
        for (uint16_t id = 1; id <= 5; id++) {
            DBWTEAM t;
            t.id = id;
            db.teams.push_back(t);
            for (auto &l : db.languages) l.teams.push_back({u"T", u"Team", u"Team", u"Team"});
        }
        ASSERT_TRUE(rebind(db));
        VZDBGROUP g;
        // Reading the group and writing it back unchanged turns it into a custom one.
        ASSERT_EQ(VZDB_readGroup(&g, 10), 1);
        ASSERT_EQ(VZDB_writeGroup(&g, 10), 1);  // now a custom group
        // The team has to be created after the rebinding, which sets up the tables anew, and
        // before the group can take it in. With the first id of the run free it is 5000.
        ASSERT_EQ(VZDB_createNewTeam(&created, 0), 1);
        ASSERT_EQ(VZDB_addTeamToGroup(10, 5000), 1);
    }
    VZDBTEAM created;
};

TEST_F(DeletedTeams, ADeletedTeamIsReplacedByAFileTeamNotYetInTheGroup) {
    // A fixed seed makes the draws the same in each run. The check on the replacement still
    // accepts any fitting team, so it does not depend on the sequence of numbers.
    seedsimrand(7);
    // With 0 the call reports that a group names the team but leaves that group alone, as the
    // unchanged member count shows.
    EXPECT_EQ(VZDB_resolveDeletedTeam(5000, 0), 1);  // only a test
    VZDBGROUP g;
    ASSERT_EQ(VZDB_readGroup(&g, 10), 1);
    EXPECT_EQ(g.memberCount, 3);
    EXPECT_EQ(VZDB_delTeamCustom(5000), 1);
    ASSERT_EQ(VZDB_readGroup(&g, 10), 1);
    // The deletion itself repairs the group: the vacant place is filled, so there are still three
    // members and the first two keep their places.
    ASSERT_EQ(g.memberCount, 3);
    EXPECT_EQ(g.members[0], 1);
    EXPECT_EQ(g.members[1], 2);
    EXPECT_TRUE(g.members[2] >= 3 && g.members[2] <= 5) << g.members[2];
    // No group has 4321 as a member, so there is nothing to repair.
    EXPECT_EQ(VZDB_resolveDeletedTeam(4321, 1), 0);
}

TEST_F(DeletedTeams, DrawsEndWhenNoTeamFits) {
    // Now all five file teams are members beside 5000, and a draw cannot find one that is not yet
    // in the group.
    for (uint32_t id = 3; id <= 5; id++) ASSERT_EQ(VZDB_addTeamToGroup(10, id), 1);
    seedsimrand(7);
    // The random draws need an end of their own here; drawing until a team fits would not return.
    EXPECT_EQ(VZDB_delTeamCustom(5000), 1);
    VZDBGROUP g;
    ASSERT_EQ(VZDB_readGroup(&g, 10), 1);
    // Six members less the deleted one: without a replacement the place is taken out of the group
    // instead of keeping an id that no longer exists.
    EXPECT_EQ(g.memberCount, 5);  // every file team is a member already
    for (int32_t m = 0; m < g.memberCount; m++) EXPECT_NE(g.members[m], 5000);
}

}  // namespace
