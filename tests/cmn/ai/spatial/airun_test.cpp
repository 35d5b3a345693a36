// Run files from the writer read into the run table and the shared pool:
// the field placement, the pool hand-out in file order, and images whose
// sizes or counts do not fit the file or the tables.
#include "cmn/src/ai/spatial/airun.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/lebytes.h"
#include "tools/lib/runwriter.h"

namespace {

// Condition i sits at x = i and z = 100 + i, so a test can tell from the values which entry it is
// looking at. A run with five locations is stored, while one with six is stepped over.
RUNWRECORD withConditions(int32_t n, int32_t locations = 1) {
    RUNWRECORD r;
    r.name = "Test";
    for (int32_t i = 0; i < n; ++i) r.conditions.push_back({i, 100 + i, 7, 2});
    for (int32_t i = 0; i < locations; ++i) r.locations.push_back({i, -i, 0, 0});
    return r;
}

// Starts each load from an empty pool and a zeroed run table, so nothing from an earlier image can
// satisfy a later check. A test that wants to append must call RUN_loadImage directly.
int32_t load(const std::vector<uint8_t> &image) {
    RUN_init();
    std::memset(gRuns, 0, sizeof gRuns);
    gNumRuns = RUN_loadImage(gRuns, image.data(), static_cast<int32_t>(image.size()));
    return gNumRuns;
}

TEST(RunFile, WrittenRunsLoadBackFieldForField) {
    std::vector<RUNWRECORD> runs = RUNWRITER_demo();
    // Five locations fill a run to its limit, and the distinct values below would expose two
    // fields being swapped.
    RUNWRECORD odd = withConditions(2, 5);
    odd.name = "A name longer than twenty bytes";
    odd.passer = {1, 2, 3, 4};
    odd.runner = {5, 6, 7, 8};
    odd.spare = {9, 10};
    odd.spare2 = 11;
    odd.absolute = -1;
    runs.push_back(odd);
    ASSERT_EQ(load(RUNWRITER_build(runs)), 4);
    int32_t pool = 0;
    for (int32_t i = 0; i < 4; ++i) {
        const RUNWRECORD &w = runs[i];
        const RUN &r = gRuns[i];
        SCOPED_TRACE(w.name);
        // The name field holds 20 bytes and a long name fills it without a terminator, hence
        // strnlen. Here "A name longer than t" is what remains.
        EXPECT_EQ(std::string(r.name, strnlen(r.name, sizeof r.name)), w.name.substr(0, 20));
        EXPECT_EQ(r.absolute, w.absolute);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(r.passerPos[k], w.passer[k]);
            EXPECT_EQ(r.runnerPos[k], w.runner[k]);
        }
        EXPECT_EQ(r.unused[0], w.spare[0]);
        EXPECT_EQ(r.unused[1], w.spare[1]);
        EXPECT_EQ(r.unused2, w.spare2);
        ASSERT_EQ(r.numLocations, static_cast<int32_t>(w.locations.size()));
        for (size_t k = 0; k < w.locations.size(); ++k)
            for (int j = 0; j < 4; ++j) EXPECT_EQ(r.locations[k][j], w.locations[k][j]);
        ASSERT_EQ(r.numConditions, static_cast<int32_t>(w.conditions.size()));
        // Conditions are not stored in the run: it points at its first entry in the shared pool,
        // which lies after the entries of all the runs before it.
        EXPECT_EQ(r.conditions, gRunSpace + pool);
        for (size_t k = 0; k < w.conditions.size(); ++k) {
            EXPECT_EQ(r.conditions[k].x, w.conditions[k].x);
            EXPECT_EQ(r.conditions[k].z, w.conditions[k].z);
            EXPECT_EQ(r.conditions[k].parameter, w.conditions[k].parameter);
            EXPECT_EQ(r.conditions[k].kind, w.conditions[k].kind);
        }
        pool += r.numConditions;
    }
    EXPECT_EQ(gNumRunSpace, pool);
}

TEST(RunFile, FieldsSitAtTheirFileOffsets) {
    RUNWRECORD r = withConditions(1, 1);
    r.absolute = 0x11;
    r.passer = {0x21, 0x22, 0, 0};
    r.spare2 = 0x31;
    r.spare = {0x41, 0x42};
    r.runner = {0x51, 0x52, 0, 0};
    const std::vector<uint8_t> image = RUNWRITER_build({r});
    // A 10-byte file header (6 bytes of tag, 4 of count), a 76-byte run head, then one location
    // and one condition of 16 bytes each.
    ASSERT_EQ(image.size(), 10u + 76 + 16 + 16);
    const uint8_t *run = image.data() + 10;
    EXPECT_EQ(std::memcmp(image.data(), "RUN0.1", 6), 0);
    EXPECT_EQ(LE_read32(image.data() + 6), 1u);
    EXPECT_EQ(LE_read32(run), 0x11u);
    EXPECT_EQ(LE_read32(run + 4), 0x21u);
    EXPECT_EQ(LE_read32(run + 20), 0x31u);
    // Five bytes, so the terminator after the name is compared too.
    EXPECT_EQ(std::memcmp(run + 24, "Test", 5), 0);
    EXPECT_EQ(LE_read32(run + 44), 1u);
    EXPECT_EQ(LE_read32(run + 48), 1u);
    // The two spare words lie in reverse order in the file: the second at 52, the first at 56.
    EXPECT_EQ(LE_read32(run + 52), 0x42u);
    EXPECT_EQ(LE_read32(run + 56), 0x41u);
    EXPECT_EQ(LE_read32(run + 60), 0x51u);
    // Conditions follow the run's locations, so the head and one location are skipped to reach the
    // third word of the condition.
    EXPECT_EQ(LE_read32(run + 76 + 16 + 8), 7u);  // the condition's radius
}

TEST(RunFile, RunsTakeThePoolInFileOrder) {
    ASSERT_EQ(load(RUNWRITER_build({withConditions(3), withConditions(4)})), 2);
    EXPECT_EQ(gRuns[0].conditions, gRunSpace);
    EXPECT_EQ(gRuns[1].conditions, gRunSpace + 3);
    EXPECT_EQ(gRuns[1].conditions[3].z, 103);
    EXPECT_EQ(gNumRunSpace, 7);
    // A second file appends after the entries in use.
    const std::vector<uint8_t> more = RUNWRITER_build({withConditions(2)});
    // Loaded into a separate table without the load helper, which would reset the pool: the first
    // file uses 7 entries, so this run starts at entry 7 and brings the total to 9.
    RUN extra[RUN_MAX];
    ASSERT_EQ(RUN_loadImage(extra, more.data(), static_cast<int32_t>(more.size())), 1);
    EXPECT_EQ(extra[0].conditions, gRunSpace + 7);
    EXPECT_EQ(gNumRunSpace, 9);
}

// Too many locations only cost that run its place, while a bad condition count or a full pool ends
// the load. With 60, 41 and 40 conditions the second run would need 101 of 100 entries, so loading
// stops there, although the third would have fitted exactly.
TEST(RunFile, ImagesThatDoNotFitStoreOnlyWholeRuns) {
    auto build = [](std::vector<RUNWRECORD> runs) { return RUNWRITER_build(runs); };
    auto setCount = [](std::vector<uint8_t> image, uint32_t count) {
        LE_write32(image.data() + 6, count);
        return image;
    };
    // Works on its own copy. Cutting one byte spoils the last of a run's two conditions, and then
    // neither of them may count in the pool.
    auto cut = [](std::vector<uint8_t> image, size_t bytes) {
        image.resize(image.size() - bytes);
        return image;
    };
    std::vector<uint8_t> badLocations = build({withConditions(1), withConditions(1, 6), withConditions(2)});
    std::vector<uint8_t> negativeConditions = build({withConditions(1), withConditions(1)});
    // The first run takes 76 + 32 bytes after the file header; 48 bytes into the second head is
    // its condition count, which becomes -1.
    LE_write32(negativeConditions.data() + 10 + 76 + 32 + 48, 0xFFFFFFFF);
    std::vector<uint8_t> hugeLocations = build({withConditions(1)});
    // At 16 bytes each, 0x40000000 locations make 2^34 bytes, which is 0 in 32 bits. A size check
    // done in 32 bits would take the block for empty.
    LE_write32(hugeLocations.data() + 10 + 44, 0x40000000);
    struct Case {
        const char *what;
        std::vector<uint8_t> image;
        int32_t runs;
        // Pool entries in use after the load; entries claimed for a run that was not stored would
        // show up here.
        int32_t pool;
    } cases[] = {
        {"no runs", build({}), 0, 0},
        {"a negative count", setCount(build({withConditions(1)}), 0x80000000u), 0, 0},
        {"no count", std::vector<uint8_t>{'R', 'U', 'N'}, 0, 0},
        {"a count beyond the image", setCount(build({withConditions(1)}), 2), 1, 1},
        {"the last condition cut short", cut(build({withConditions(1), withConditions(2)}), 1), 1, 1},
        {"a head cut short", cut(build({withConditions(1), withConditions(0, 0)}), 40), 1, 1},
        {"eleven runs", build(std::vector<RUNWRECORD>(11, withConditions(1))), 10, 10},
        {"six locations are stepped over", badLocations, 2, 3},
        {"a negative condition count stops", negativeConditions, 1, 1},
        {"a full pool stops", build({withConditions(60), withConditions(41), withConditions(40)}), 1, 60},
        {"the pool filled exactly", build({withConditions(60), withConditions(40)}), 2, 100},
        {"a location count past the image", hugeLocations, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(load(c.image), c.runs);
        EXPECT_EQ(gNumRunSpace, c.pool);
    }
    // The run after the stepped-over one keeps its own conditions.
    load(badLocations);
    EXPECT_EQ(gRuns[1].numConditions, 2);
    // The stepped-over run had a condition of its own, yet it takes no pool entry and leaves no
    // gap in the run table.
    EXPECT_EQ(gRuns[1].conditions, gRunSpace + 1);
}

TEST(RunFile, DeletingAConditionMovesTheLaterOnesDown) {
    ASSERT_EQ(load(RUNWRITER_build({withConditions(4), withConditions(1)})), 2);
    RUN &run = gRuns[0];
    // Valid indices are 0 to 3; 4 equals the count and is the first one past the end. These calls
    // must change nothing.
    for (int32_t bad : {-1, 4, 100}) RUN_deleteSpace(&run, bad);
    EXPECT_EQ(run.numConditions, 4);
    RUN_deleteSpace(&run, 1);
    EXPECT_EQ(run.numConditions, 3);
    EXPECT_EQ(run.conditions[0].x, 0);
    // Removing entry 1 turns x values 0, 1, 2, 3 into 0, 2, 3, keeping their order.
    EXPECT_EQ(run.conditions[1].x, 2);
    EXPECT_EQ(run.conditions[2].x, 3);
    EXPECT_EQ(gRuns[1].conditions[0].x, 0);  // the next run's entry is untouched
    // Entries move only within the run's own stretch of the pool. The next run still starts at
    // entry 4, since closing the gap across runs would make its pointer stale.
    EXPECT_EQ(gRuns[1].conditions, gRunSpace + 4);
}

}  // namespace
