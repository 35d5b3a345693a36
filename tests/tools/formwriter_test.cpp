// Formation files from the writer read through the formations of the
// loaded file: names, fall-back chains, places and their bounds.
#include "tools/lib/formwriter.h"

#include <gtest/gtest.h>

#include <cstring>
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
    void TearDown() override {
        gARCH[ARCH_FORMDATA] = 0;
        if (block) MEM_free(block);
    }
    // Loads the image as the file loader would: a memory block of its size.
    void load(const std::vector<uint8_t> &image) {
        block = MEM_alloc("formdata", static_cast<int32_t>(image.size()), 0);
        ASSERT_NE(block, nullptr);
        std::memcpy(block, image.data(), image.size());
        gARCH[ARCH_FORMDATA] = reinterpret_cast<uint32_t>(block);
    }
};

TEST_F(Formations, WriterRecordsAndTheirLimits) {
    std::vector<uint8_t> image;
    ASSERT_EQ(FORMWRITER_build({{"A", "B", {2, 31}}}, image), 1);
    ASSERT_EQ(image.size(), 1536u);
    EXPECT_EQ(image[0], 'A');
    EXPECT_EQ(image[12], 'B');
    EXPECT_EQ(image[25], 2);
    EXPECT_EQ(image[26], 2);
    EXPECT_EQ(image[27], 31);
    EXPECT_EQ(image[28], 0);
    const FORMWRECORD bad[] = {{"A", "", {0}}, {"A", "", {32}}, {"123456789012", "", {}},
                               {"A", "", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}};
    for (const FORMWRECORD &f : bad) {
        EXPECT_EQ(FORMWRITER_build({f}, image), 0) << f.name;
        EXPECT_TRUE(image.empty());
    }
}

TEST_F(Formations, DemoChainReducesToSeven) {
    EXPECT_EQ(FORMATION_getFormationIndexed(0), nullptr);  // no file loaded
    EXPECT_EQ(FORMATION_getFormationIndex(nullptr), -1);
    std::vector<uint8_t> image;
    ASSERT_EQ(FORMWRITER_build(FORMWRITER_demo(), image), 1);
    load(image);
    const int32_t n = FORMATION_getNumFormations();
    ASSERT_EQ(n, 7);
    EXPECT_EQ(FORMATION_getFormationIndexed(n), nullptr);
    EXPECT_EQ(FORMATION_getFormationIndex(FORMATION_getFormationNamed("Tight 3-3-1")), 3);
    EXPECT_EQ(FORMATION_getFormationNamed("Tight 3-3"), nullptr);  // whole names only
    int32_t places[11];
    EXPECT_EQ(FORMATION_getPositions(0, places), 11);
    EXPECT_EQ(places[0], 0);
    EXPECT_EQ(places[10], 30);
    EXPECT_EQ(FORMATION_getPositions(n, places), 0);
    // Each player fewer follows one fall-back; the chain's end stays.
    const struct {
        int32_t from, players, reached;
    } steps[] = {{0, 11, 0}, {0, 12, 0}, {0, 10, 1}, {0, 8, 3}, {0, 7, 4}, {0, 3, 4}, {5, 9, 2}, {6, 10, 1}};
    for (const auto &s : steps)
        EXPECT_EQ(AIFORM_reduceFormationIndexToNPlayers(s.from, s.players), s.reached) << s.from << " " << s.players;
    for (int32_t i = 0; i < n; i++) EXPECT_EQ(FORMATION_getPositions(i, places) >= 7, true) << i;
}

TEST_F(Formations, DamagedRecordsReadWithinTheirFields) {
    std::vector<uint8_t> image;
    ASSERT_EQ(FORMWRITER_build({{"A", "B", {2}}, {"B", "", {3}}}, image), 1);
    image[25] = 200;  // an outfield count past the eleven places
    std::memset(image.data() + 12, 'B', 13);  // a fall-back name without its end
    image.resize(image.size() + 100);          // a part record at the end
    load(image);
    EXPECT_EQ(FORMATION_getNumFormations(), 2);
    int32_t places[11];
    EXPECT_EQ(FORMATION_getPositions(0, places), 11);
    EXPECT_EQ(AIFORM_reduceFormationIndexToNPlayers(0, 10), 0);  // no record is named so
}

}  // namespace
