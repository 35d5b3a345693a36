// Formation files from the writer read through the formations of the
// loaded file: the record layout, the walks and their bounds, names within
// their fields, fall-back chains, the demo's formations and the front
// end's list.
#include "tools/lib/formwriter.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cmn/src/ai/tact/formation.h"
#include "cmn/src/arch/platformhooks.h"
#include "core/mem.h"
#include "tests/support/ramclass.h"

namespace {

class Formations : public testing::Test {
protected:
    void *block = nullptr;
    void SetUp() override { TESTRAM_init(); }
    void TearDown() override { unload(); }
    void unload() {
        gARCH[ARCH_FORMDATA] = 0;
        if (block) MEM_free(block);
        block = nullptr;
    }
    // Loads the image as the file loader would: a memory block of its size.
    void load(const std::vector<uint8_t> &image) {
        unload();
        block = MEM_alloc("formdata", static_cast<int32_t>(image.size()), 0);
        ASSERT_NE(block, nullptr);
        std::memcpy(block, image.data(), image.size());
        gARCH[ARCH_FORMDATA] = reinterpret_cast<uint32_t>(block);
    }
    void load(const std::vector<FORMWRECORD> &records) {
        std::vector<uint8_t> image;
        ASSERT_EQ(FORMWRITER_build(records, image), 1);
        load(image);
    }
    static int32_t indexOf(const char *name) { return FORMATION_getFormationIndex(FORMATION_getFormationNamed(name)); }
};

FORMWRECORD eleven(const std::string &name, const std::string &fallback = "") {
    return {name, fallback, {2, 4, 5, 7, 10, 14, 17, 21, 27, 30}, {}};
}

TEST_F(Formations, WriterLaysOutWholeRecordsAndAnEndRecord) {
    FORMWZONE first, last;
    first.pair[0][0] = -3;
    first.pair[74][1] = 9;
    last.pair[74][1] = -7;
    std::vector<FORMWZONE> zones(10);
    zones[0] = first;
    zones[9] = last;
    std::vector<uint8_t> image;
    ASSERT_EQ(FORMWRITER_build({{"A", "B", {2, 31}, zones}}, image), 1);
    ASSERT_EQ(image.size(), 2u * 1536u);
    const FORMATION *f = FORMATION_record(image.data());
    EXPECT_STREQ(f->name, "A");
    EXPECT_STREQ(f->fallback, "B");
    EXPECT_EQ(f->outfield, 2);
    EXPECT_EQ(f->codes[1], 31);
    EXPECT_EQ(image[36], static_cast<uint8_t>(-3));
    EXPECT_EQ(image[36 + 149], 9);
    EXPECT_EQ(static_cast<int8_t>(image[1535]), -7);
    for (size_t i = 1536; i < image.size(); i++) ASSERT_EQ(image[i], 0) << i;
    const FORMWRECORD bad[] = {{"A", "", {0}, {}},
                               {"A", "", {32}, {}},
                               {"123456789012", "", {}, {}},
                               {"", "", {}, {}},
                               {"A", "", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {}},
                               {"A", "", {}, std::vector<FORMWZONE>(11)}};
    for (const FORMWRECORD &r : bad) {
        EXPECT_EQ(FORMWRITER_build({r}, image), 0) << r.name;
        EXPECT_TRUE(image.empty());
    }
}

// A loaded file whose first record is zeroed holds no formation: the sides
// get the built-in 4-4-2's places, so that a line-up still places players.
TEST_F(Formations, AFileWithoutRecordsGivesTheBuiltInPlaces) {
    std::vector<uint8_t> image;
    ASSERT_EQ(FORMWRITER_build({eleven("A")}, image), 1);
    std::fill(image.begin(), image.begin() + 64, uint8_t{0});
    load(image);
    EXPECT_EQ(FORMATION_getNumFormations(), 0);
    int32_t places[11] = {};
    ASSERT_EQ(FORMATION_getPositions(3, places), 11);
    EXPECT_EQ(std::vector<int32_t>(places, places + 11), (std::vector<int32_t>{0, 2, 4, 5, 7, 10, 14, 17, 21, 27, 30}));
}

TEST_F(Formations, WalksStopAtTheEndRecordAndTheImageEnd) {
    EXPECT_EQ(FORMATION_getFirstFormation(), nullptr);  // no file loaded
    EXPECT_EQ(FORMATION_getFormationIndexed(0), nullptr);
    EXPECT_EQ(FORMATION_getFormationIndex(nullptr), -1);
    int32_t places[11];
    EXPECT_EQ(FORMATION_getPositions(0, places), 0);
    std::vector<uint8_t> image;
    ASSERT_EQ(FORMWRITER_build({eleven("A"), eleven("B"), eleven("C")}, image), 1);
    load(image);
    EXPECT_EQ(FORMATION_getNumFormations(), 3);
    const uint8_t *r = FORMATION_getFirstFormation();
    for (int32_t i = 0; i < 3; i++, r = FORMATION_getNextFormation(r)) ASSERT_EQ(FORMATION_getFormationIndex(r), i);
    EXPECT_EQ(r, nullptr);
    EXPECT_EQ(FORMATION_getNextFormation(nullptr), nullptr);
    EXPECT_EQ(FORMATION_getFormationIndex(FORMATION_getFirstFormation() + 1), -1);  // not a record's start
    // Without its end record, and with a part record at the end, the walk
    // keeps to the whole records of the image.
    image.resize(2 * 1536 + 700);
    load(image);
    EXPECT_EQ(FORMATION_getNumFormations(), 2);
    EXPECT_EQ(FORMATION_getNextFormation(FORMATION_getFormationIndexed(1)), nullptr);
    EXPECT_EQ(FORMATION_getFormationNamed("C"), nullptr);
    // An index from the database or a save outside the file gives record 0.
    for (int32_t index : {-1, 2, 255, 1 << 30}) EXPECT_EQ(FORMATION_getFormationIndexed(index), block) << index;
    EXPECT_EQ(FORMATION_getPositions(255, places), 11);
    image.resize(1000);  // not one whole record
    load(image);
    EXPECT_EQ(FORMATION_getFirstFormation(), nullptr);
    EXPECT_EQ(FORMATION_getFormationIndexed(0), nullptr);
}

TEST_F(Formations, ADamagedFileIsToldFromAShortOne) {
    std::vector<uint8_t> good;
    ASSERT_EQ(FORMWRITER_build({eleven("A"), eleven("B"), eleven("C")}, good), 1);
    struct Case {
        const char *what;
        size_t zeroed;  // leading bytes zeroed
        size_t size;
        int32_t sound;
    } cases[] = {
        {"as written", 0, good.size(), 1},
        {"without its end record", 0, 3 * 1536, 1},
        {"header zeroed", 64, good.size(), 0},
        {"a part record at the end", 0, 2 * 1536 + 700, 0},
    };
    for (const Case &c : cases) {
        std::vector<uint8_t> image(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(c.size));
        std::fill(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(c.zeroed), 0);
        load(image);
        EXPECT_EQ(FORMATION_isFileSound(), c.sound) << c.what;
    }
}

// Damage that leaves every byte a value of the right form: the record's
// fields, its kick-off spots and the order of its open-play grids give it
// away.  The damaged record is passed over, the rest still play, and the
// check names the first fault.
TEST_F(Formations, ARecordThatCannotBePlayedIsPassedOverAndNamed) {
    std::vector<uint8_t> good;
    ASSERT_EQ(FORMWRITER_build(FORMWRITER_demo(), good), 1);
    const int32_t demoCount = static_cast<int32_t>(good.size() / 1536 - 1);
    const size_t r1 = 1536, row3 = r1 + 36 + 2 * 150;  // record 1 ("4-4-1N"), its third outfield slot
    struct Case {
        const char *what;
        size_t at;
        std::vector<uint8_t> bytes;  // written at at; empty: 32 bytes inverted there
        const char *why;
        bool passedOver = true;  // record 1 is no longer handed out
    } cases[] = {
        {"name inverted", r1, {}, "record 1: its name is not text"},
        {"fall-back with a control byte", r1 + 14, {7}, "record 1 \"4-4-1N\": its fall-back name is not text"},
        {"outfield count inverted", r1 + 25, {static_cast<uint8_t>(~9)}, "record 1 \"4-4-1N\": -10 outfield players"},
        {"eleven outfield players", r1 + 25, {11}, "record 1 \"4-4-1N\": 11 outfield players"},
        {"a goalkeeper's code outfield", r1 + 26 + 4, {0}, "record 1 \"4-4-1N\": slot 5 has position code 0"},
        {"codes inverted", r1 + 26, {}, "record 1 \"4-4-1N\": slot 1 has position code -3"},
        {"kick-off spots inverted", row3, {}, "record 1 \"4-4-1N\": slot 3 kicks off in the other half"},
        {"attacking grid inverted", row3 + 60, {}, "record 1 \"4-4-1N\": slot 3's open-play grid runs backwards"},
        {"defending grid inverted", row3 + 110, {}, "record 1 \"4-4-1N\": slot 3's open-play grid runs backwards"},
        {"fall-back's record renamed", r1, {'X'}, "record 0 \"4-4-2N\": no formation \"4-4-1N\"", false},
        {"fall-back of as many players", r1 + 12, {'4', '-', '4', '-', '2', 'A', 0},
         "record 1 \"4-4-1N\": \"4-4-2A\" is not one player fewer", false},
    };
    for (const Case &c : cases) {
        std::vector<uint8_t> image = good;
        if (c.bytes.empty())
            for (size_t i = c.at; i < c.at + 32; i++) image[i] = static_cast<uint8_t>(~image[i]);
        else
            std::copy(c.bytes.begin(), c.bytes.end(), image.begin() + static_cast<std::ptrdiff_t>(c.at));
        load(image);
        char why[96];
        EXPECT_EQ(FORMATION_checkFile(why, sizeof why), 0) << c.what;
        EXPECT_STREQ(why, c.why) << c.what;
        EXPECT_EQ(FORMATION_getNumFormations(), c.passedOver ? demoCount - 1 : demoCount) << c.what;
        EXPECT_EQ(FORMATION_getFormationIndex(FORMATION_getFormationIndexed(1)), c.passedOver ? 0 : 1) << c.what;
        EXPECT_EQ(indexOf("4-4-2A"), 5) << c.what;  // the records after it keep their indices
    }
    load(good);
    char why[96] = "x";
    EXPECT_EQ(FORMATION_checkFile(why, sizeof why), 1);
    EXPECT_STREQ(why, "");
    EXPECT_EQ(FORMATION_getNumFormations(), demoCount);

    // Every 32 inverted bytes of the demo's file that take in two bytes the
    // checks judge are told.  Not judged: the unused codes and zone rows past
    // a record's outfield count, and in a slot's row the set-piece spots after
    // the kick-offs, the screen point and the reserved pairs, which keep any
    // value; one grid value alone may stay in order inverted.
    const auto judged = [&](size_t at) {
        const size_t record = at / 1536, inRecord = at % 1536;
        const int32_t outfield = FORMATION_record(good.data() + 1536 * record)->outfield;
        if (inRecord < 26) return true;
        if (inRecord < 36) return static_cast<int32_t>(inRecord - 26) < outfield;
        const size_t slot = (inRecord - 36) / 150, inRow = (inRecord - 36) % 150;
        return static_cast<int32_t>(slot) < outfield && (inRow < 4 || inRow >= 50);
    };
    for (size_t at = 0; at + 32 <= good.size() - 1536; at++) {
        int32_t judgedBytes = 0;
        for (size_t i = at; i < at + 32; i++) judgedBytes += judged(i);
        if (judgedBytes < 2) continue;
        std::vector<uint8_t> image = good;
        for (size_t i = at; i < at + 32; i++) image[i] = static_cast<uint8_t>(~image[i]);
        load(image);
        ASSERT_EQ(FORMATION_isFileSound(), 0) << "32 bytes inverted at " << at;
    }
}

// A record found sound and then damaged in place, at the same address, is
// judged again: it is passed over from then on, and sound once mended.
TEST_F(Formations, ARecordDamagedInPlaceAfterItWasFoundSoundIsPassedOver) {
    std::vector<uint8_t> good;
    ASSERT_EQ(FORMWRITER_build(FORMWRITER_demo(), good), 1);
    load(good);
    const int32_t demoCount = FORMATION_getNumFormations();
    ASSERT_EQ(FORMATION_getFormationIndex(FORMATION_getFormationIndexed(1)), 1);
    uint8_t *grid = static_cast<uint8_t *>(block) + 1536 + 36 + 2 * 150 + 60;  // record 1, slot 3's attacking grid
    for (int32_t i = 0; i < 32; i++) grid[i] = static_cast<uint8_t>(~grid[i]);
    EXPECT_EQ(FORMATION_getFormationIndex(FORMATION_getFormationIndexed(1)), 0);
    EXPECT_EQ(FORMATION_getNumFormations(), demoCount - 1);
    EXPECT_EQ(FORMATION_isFileSound(), 0);
    for (int32_t i = 0; i < 32; i++) grid[i] = static_cast<uint8_t>(~grid[i]);
    EXPECT_EQ(FORMATION_getFormationIndex(FORMATION_getFormationIndexed(1)), 1);
    EXPECT_EQ(FORMATION_getNumFormations(), demoCount);
}

TEST_F(Formations, NamesAreComparedWithinTheirFields) {
    std::vector<uint8_t> image;
    ASSERT_EQ(FORMWRITER_build({eleven("A", "B"), eleven("B", "A"), eleven("C")}, image), 1);
    std::memcpy(image.data() + 2 * 1536, "CCCCCCCCCCCC", 12);    // a name filling its field
    std::memcpy(image.data() + 2 * 1536 + 12, "DDDDDDDDDDDDD", 13);  // and its fall-back
    image[2 * 1536 + 25] = 3;
    load(image);
    EXPECT_EQ(indexOf("CCCCCCCCCCCC"), 2);
    EXPECT_EQ(indexOf("CCCCCCCCCCCCD"), -1);
    EXPECT_EQ(indexOf("CCCCCCCCCCC"), -1);
    EXPECT_EQ(indexOf("a"), -1);  // case counts
    EXPECT_EQ(AIFORM_reduceFormationIndexToNPlayers(2, 9), 2);  // no record is named so
    int32_t places[11];
    EXPECT_EQ(FORMATION_getPositions(2, places), 4);
    // A chain that loops ends after its 11 - n steps.
    const struct {
        int32_t players, reached;
    } steps[] = {{11, 0}, {14, 0}, {10, 1}, {9, 0}, {1, 0}, {-100, 1}};
    for (const auto &s : steps) EXPECT_EQ(AIFORM_reduceFormationIndexToNPlayers(0, s.players), s.reached) << s.players;
}

TEST_F(Formations, TheDemoFileHoldsItsFormationsAndChains) {
    load(FORMWRITER_demo());
    for (const char *name : {"4-4-2N", "4-4-2A", "4-4-2D", "3-5-2N", "5-4-1N"}) {
        const uint8_t *r = FORMATION_getFormationNamed(name);
        ASSERT_NE(r, nullptr) << name;
        EXPECT_EQ(FORMATION_record(r)->outfield, 10) << name;
    }
    EXPECT_EQ(indexOf("4-4-2N"), 0);  // the database's line-ups name formation 0
    for (int32_t players = 11; players >= 7; players--) {
        const int32_t reached = AIFORM_reduceFormationIndexToNPlayers(0, players);
        EXPECT_EQ(FORMATION_record(FORMATION_getFormationIndexed(reached))->outfield, players - 1) << players;
    }
    // The set-piece spots keep the ten-yard and area rules (own goal at -z).
    for (const uint8_t *r = FORMATION_getFirstFormation(); r; r = FORMATION_getNextFormation(r)) {
        const FORMATION *f = FORMATION_record(r);
        for (int32_t s = 0; s < f->outfield; s++) {
            const auto spot = [&](int32_t pair, int32_t axis) { return f->zones[s].pair[pair][axis] * 32; };
            const auto why = testing::Message() << f->name << " slot " << s + 1;
            EXPECT_LE(spot(0, 1), 0) << why;
            EXPECT_LT(spot(1, 1), 0) << why;
            EXPECT_GE(spot(1, 0) * spot(1, 0) + spot(1, 1) * spot(1, 1), 480 * 480) << why;
            EXPECT_GT(spot(4, 1), -2760 + 864) << why;
            EXPECT_LT(spot(5, 1), 2760 - 864) << why;
        }
    }
}

TEST_F(Formations, TheFrontEndListsBaseNamesOfElevenPlayerFormations) {
    std::vector<FORMWRECORD> records = {eleven("4-4-2N"), eleven("4-4-2A"), eleven("3N5-2D"), eleven("5-4-1N"),
                                        {"4-4-1N", "", {2, 4, 5}, {}}, eleven("N"), eleven("4-3-3A")};
    load(records);
    _AIFORM_createListOfFormations();
    const struct {
        const char *name;
        int32_t grey;
    } listed[] = {{"4-4-2", 0}, {"3N5-2", 1}, {"5-4-1", 1}};
    int32_t grey = -1;
    const char *name = AIFORM_getFirstFormation(&grey);
    for (const auto &l : listed) {
        ASSERT_NE(name, nullptr) << l.name;
        EXPECT_STREQ(name, l.name);
        EXPECT_EQ(grey, l.grey) << l.name;
        name = AIFORM_getNextFormation(&grey);
    }
    EXPECT_EQ(name, nullptr);
    EXPECT_EQ(grey, 1);
    EXPECT_STREQ(AIFORM_getIndexedFormation(0, 2, &grey), "5-4-1");
    EXPECT_EQ(AIFORM_getIndexedFormation(0, 35, &grey), nullptr);
    gFormationReturnedToFEIndex = 254;
    EXPECT_EQ(AIFORM_getNextFormation(&grey), nullptr);  // cursor 255
    EXPECT_STREQ(AIFORM_getNextFormation(&grey), "4-4-2");  // wrapped to 0
    // More qualifying records than the list holds: cut at 35.
    records.clear();
    for (int32_t i = 0; i < 36; i++) records.push_back(eleven("F" + std::to_string(i) + "N"));
    load(records);
    _AIFORM_createListOfFormations();
    EXPECT_STREQ(gFormationReturnedToFE[34], "F34");
    int32_t count = 0;
    for (name = AIFORM_getFirstFormation(&grey); name; name = AIFORM_getNextFormation(&grey)) count++;
    EXPECT_EQ(count, 35);
}

TEST_F(Formations, TheFormationScreenReadsTheChosenVariant) {
    std::vector<FORMWZONE> normal(10), attacking(10), fewer(10);
    normal[3].pair[8][0] = 5;
    normal[3].pair[8][1] = -20;
    attacking[3].pair[8][0] = 7;
    fewer[3].pair[8][0] = -9;
    load({{"4-4-2N", "4-4-1N", {2, 4, 5, 7, 10, 14, 17, 21, 27, 30}, normal},
          {"4-4-2A", "4-4-1N", {2, 4, 5, 7, 10, 14, 17, 21, 27, 30}, attacking},
          {"4-4-1N", "", {2, 4, 5, 7, 10, 14, 17, 21, 27}, fewer}});
    const struct {
        char letter;
        int32_t players, row, x, z;
    } cases[] = {{'N', 11, 3, 160, -640}, {'A', 11, 3, 224, 0}, {'D', 11, 3, 160, -640},
                 {'N', 10, 3, -288, 0},   {'N', 9, 3, 0, 0},    {'N', 11, 10, 0, 0}};
    for (const auto &c : cases) {
        const auto why = testing::Message() << c.letter << " " << c.players << " " << c.row;
        EXPECT_EQ(AIFORM_getPosX(c.row, "4-4-2", c.letter, c.players), c.x) << why;
        EXPECT_EQ(AIFORM_getPosZ(c.row, "4-4-2", c.letter, c.players), c.z) << why;
    }
    EXPECT_EQ(AIFORM_getPosX(3, "3-5-2", 'N', 11), 0);
}

}  // namespace
