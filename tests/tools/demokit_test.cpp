// The demo match's kits: on a fresh demo database, whatever the referee's
// draw, the referee wears a kit that clashes with neither team, and some
// draws must be moved on.
#include <gtest/gtest.h>

#include <vector>

#include "cmn/src/db/vzdb.h"
#include "cmn/src/db/vzdbsubs.h"
#include "cmn/src/db/vzdbstrings.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/db/vzkit.h"
#include "core/mem.h"
#include "core/random.h"
#include "tests/support/ramclass.h"
#include "tools/lib/demodb.h"
#include "tools/lib/demokits.h"

namespace {

TEST(DemoKits, TheRefereeNeverClashesWithTheDemoMatch) {
    TESTRAM_init();
    ASSERT_GT(VZDB_initDatabaseMemory(), 0);
    std::vector<uint8_t> mainImage, stringImage;
    const DBWDATABASE db = DEMODB_database();
    ASSERT_TRUE(DBWRITER_buildMain(db, mainImage));
    ASSERT_TRUE(DBWRITER_buildStrings(db, 0, stringImage));
    ASSERT_EQ(VZDB_initDatabase(mainImage.data(), static_cast<uint32_t>(mainImage.size())), 1);
    ASSERT_EQ(VZDB_initDatabaseData(mainImage.data(), static_cast<uint32_t>(mainImage.size())), 1);
    ASSERT_EQ(VZDB_initDatabaseStrings(stringImage.data(), static_cast<uint32_t>(stringImage.size())), 1);
    VZDBTEAM home, away;
    ASSERT_EQ(VZDB_readTeam(&home, 1318, 0), 1);
    ASSERT_EQ(VZDB_readTeam(&away, 1335, 0), 1);
    VZDB_setIngameTeams(1318, 1335);
    bool tried[4] = {}, moved = false;
    for (uint32_t n = 1; n <= 64; n++) {
        // A fresh run: the goalkeepers draw first, then the referee.
        const uint32_t seed = n * 0x9E3779B9u;
        seedrandom(seed);
        random();
        const uint32_t start = random() & 3;
        tried[start] = true;
        VZKIT_initClash();
        seedrandom(seed);
        uint32_t kits[5][VZKIT_WORDS];
        ASSERT_EQ(VZKIT_resolveKitColours(0, &home, &away, kits[0], kits[1], kits[2], kits[3], kits[4]), 1);
        const int32_t chosen = static_cast<int32_t>(kits[4][17]) - 1;
        EXPECT_EQ(VZKIT_refColourClash(chosen, kits[0]), 0) << "start " << start;
        EXPECT_EQ(VZKIT_refColourClash(chosen, kits[1]), 0) << "start " << start;
        EXPECT_EQ(VZKIT_doesClash(kits[4][3], kits[0][3]) || VZKIT_doesClash(kits[4][3], kits[1][3]), 0);
        moved = moved || chosen != static_cast<int32_t>(start);
    }
    for (bool t : tried) EXPECT_TRUE(t);
    EXPECT_TRUE(moved);
    EXPECT_EQ(VZKIT_doesClash(home.kits[0].colour[0], away.kits[0].colour[0]), 0);  // the teams themselves differ
    VZDB_purgeDatabaseMemory();
}


// The kit pages: each row band in its colour (the shirt's collar, the
// sleeves' cuffs and the socks' turn-over in the third), the shirt's
// pattern in the second over the first, every texel opaque.
TEST(DemoKits, KitPagesPaintTheirRowsAndTheirPattern) {
    DEMOKITLOOK look;
    look.colour[0] = 0xFF112233u, look.colour[1] = 0xFF445566u, look.colour[2] = 0xFF778899u;
    const struct {
        int32_t pattern, x, y, colour;
    } cases[] = {
        {DEMOKIT_PLAIN, 10, 10, 0},   {DEMOKIT_PLAIN, 10, 0, 2},    {DEMOKIT_PLAIN, 10, 34, 0},
        {DEMOKIT_PLAIN, 10, 39, 2},   {DEMOKIT_PLAIN, 10, 45, 1},   {DEMOKIT_PLAIN, 10, 53, 2},
        {DEMOKIT_PLAIN, 10, 60, 0},   {DEMOKIT_STRIPES, 2, 10, 0},  {DEMOKIT_STRIPES, 6, 10, 1},
        {DEMOKIT_STRIPES, 62, 30, 1}, {DEMOKIT_STRIPES, 6, 34, 0},  {DEMOKIT_HOOPS, 10, 3, 0},
        {DEMOKIT_HOOPS, 10, 7, 1},    {DEMOKIT_HOOPS, 40, 31, 1},   {DEMOKIT_HALVES, 10, 10, 0},
        {DEMOKIT_HALVES, 20, 10, 1},  {DEMOKIT_HALVES, 47, 20, 1},  {DEMOKIT_HALVES, 50, 10, 0},
        {DEMOKIT_HALVES, 20, 45, 1},  {DEMOKIT_HALVES, 20, 60, 0},
    };
    for (const auto &c : cases) {
        look.pattern = c.pattern;
        const uint32_t want = (look.colour[c.colour] & 0xFFFFFFu) | 0x80000000u;
        EXPECT_EQ(DEMOKITS_texel(look, c.x, c.y), want) << c.pattern << " at " << c.x << "," << c.y;
    }
}

}  // namespace
