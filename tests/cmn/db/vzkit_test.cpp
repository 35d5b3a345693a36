// Kit colours: the clash table, team-kit descriptions, the goalkeeper pair
// rotation and the referee's choice against the generator's draws.
#include "cmn/src/db/vzkit.h"

#include <gtest/gtest.h>

#include "cmn/src/db/vzdbsubs.h"
#include "cmn/src/db/vzdbteam.h"
#include "core/random.h"

namespace {

// Only kit 0 gets colours; everything else in the team is zero, so a test that needs another kit
// fills it itself.
VZDBTEAM teamIn(uint16_t id, uint8_t c1, uint8_t c2, uint8_t c3) {
    VZDBTEAM t{};
    t.teamId = id;
    t.kits[0].colour[0] = c1;
    t.kits[0].colour[1] = c2;
    t.kits[0].colour[2] = c3;
    return t;
}

struct Kits {
    uint32_t home[VZKIT_WORDS], away[VZKIT_WORDS], homeKeeper[VZKIT_WORDS], awayKeeper[VZKIT_WORDS],
        referee[VZKIT_WORDS];
};

// Pairs are tried in both orders because the answer must not depend on which colour comes first.
// For 2 and 22 a lookup in the row of the first colour alone would miss the clash.
TEST(Kit, ClashTable) {
    const struct {
        uint32_t a, b;
        int32_t clash;
    } rows[] = {
        {4, 4, 1}, {0, 5, 1}, {5, 0, 1}, {0, 3, 0},
        {2, 22, 1},   // listed only in row 22
        {31, 31, 1},  // colour 31 clashes only with itself
        {31, 0, 0}, {0, 31, 0}, {23, 24, 0}, {40, 0, 0},
    };
    for (const auto &r : rows) EXPECT_EQ(VZKIT_doesClash(r.a, r.b), r.clash) << r.a << " " << r.b;
}

TEST(Kit, TeamKitDescription) {
    VZDBTEAM t = teamIn(5, 0, 0, 0);
    // Kit 0 stays at colour 0, so reading the wrong kit would show up as zeros in words 1 to 5.
    t.kits[1].colour[0] = 3;
    t.kits[1].colour[1] = 9;
    t.kits[1].colour[2] = 14;
    uint32_t kit[VZKIT_WORDS];
    VZKIT_fillTeamKitInfoFromDB(&t, kit, 1);
    const uint32_t expect[VZKIT_WORDS] = {1, 3, 3, 3, 9, 14, 0, 0, 0, 0, 0, 3, 3, 3, 31, 22, 20, 0, 0, 0, 0, 0};
    for (int32_t w = 0; w < VZKIT_WORDS; w++) EXPECT_EQ(kit[w], expect[w]) << "word " << w;
}

// Word 17 holds the keeper kit's number: pair p gives 2p + 1 to the home side and 2p + 2 to the
// away side. If the first draw is 4, the first match has kits 9 and 10, and the next change of
// teams wraps round to pair 0 with kits 1 and 2.
TEST(Kit, GoalkeeperPairsRotateBetweenMatches) {
    VZKIT_initClash();
    seedrandom(77);
    uint32_t first = random() % 5;
    // Seeding again makes the first match draw the same number that was just predicted. It has to
    // follow the prediction, which used up a draw.
    seedrandom(77);
    VZDBTEAM a = teamIn(1, 0, 0, 0), b = teamIn(2, 1, 1, 1);
    Kits k{};
    // The same two team structures are passed for every match, so only the ids given to
    // VZDB_setIngameTeams can advance the pair.
    auto match = [&](int16_t home, int16_t away) {
        VZDB_setIngameTeams(home, away);
        VZKIT_resolveGoalieKitColours(&a, &b, k.homeKeeper, k.awayKeeper);
        return static_cast<int32_t>(k.homeKeeper[17]);
    };
    EXPECT_EQ(match(1, 2), static_cast<int32_t>(2 * first + 1));
    EXPECT_EQ(k.awayKeeper[17], 2 * first + 2);
    EXPECT_EQ(k.homeKeeper[0], 0u);
    EXPECT_EQ(k.awayKeeper[0], 1u);
    EXPECT_EQ(match(1, 2), static_cast<int32_t>(2 * first + 1));  // a rematch keeps the pair
    // Swapping home and away counts as a new match-up, so the pair advances by one.
    EXPECT_EQ(match(2, 1), static_cast<int32_t>(2 * ((first + 1) % 5) + 1));
    EXPECT_EQ(match(3, 4), static_cast<int32_t>(2 * ((first + 2) % 5) + 1));
    EXPECT_EQ(IG_VZKIT_getTeamID(0), 3);
    EXPECT_EQ(IG_VZKIT_getTeamID(1), 4);
    // Kit 7's block: colours 11/15/6, the odd kit's accent 6, numbers of colour 11.
    uint32_t kit[VZKIT_WORDS];
    VZKIT_fillGoalieKitInfo(kit, 7);
    const uint32_t expect[VZKIT_WORDS] = {0, 0, 0, 11, 15, 6, 22, 6, 19, 22, 6, 6, 19, 31, 0, 20, 22, 7, 7, 0, 0, 0};
    // Word 0 is left out: it tells the home keeper from the away keeper, as seen above, and is not
    // part of the kit's own block.
    for (int32_t w = 1; w < VZKIT_WORDS; w++) EXPECT_EQ(kit[w], expect[w]) << "word " << w;
}

TEST(Kit, RefereeAvoidsBothTeams) {
    // Home in colour 6 and away in colour 1 refuse referee kits 0 and 2.
    VZKIT_initClash();
    VZDBTEAM home = teamIn(10, 6, 6, 6), away = teamIn(VZKIT_REFRULETEAM, 1, 1, 1);
    VZDB_setIngameTeams(10, 11);
    bool seen[4] = {};
    for (uint32_t n = 1; n <= 16; n++) {
        const uint32_t seed = n * 0x9E3779B9u;
        seedrandom(seed);
        // The prediction has to draw in the same order as the referee code, first the starting kit
        // and then the looks, each from the low two bits.
        uint32_t start = random() & 3;
        uint32_t look = random() & 3;
        seen[start] = true;
        Kits k{};
        seedrandom(seed);
        VZKIT_resolvePlayerKitColours(0, &home, &away, k.home, k.away);
        VZKIT_resolveRefereeKitColours(k.referee, k.home, k.away);
        // The search goes upward from the start and word 17 is the chosen kit plus one. Starts 0
        // and 1 end at kit 1, giving 2, and starts 2 and 3 end at kit 3, giving 4.
        EXPECT_EQ(k.referee[17], start < 2 ? 2u : 4u) << "start " << start;
        EXPECT_EQ(k.referee[0], 1u);
        EXPECT_EQ(k.referee[18], 0u);
        EXPECT_EQ(k.referee[21], 1u);
        // Each row is picked by the second draw; its second number goes to word 1 and its first to
        // word 2.
        const uint32_t hairSkin[4][2] = {{27, 23}, {30, 26}, {28, 24}, {28, 25}};
        EXPECT_EQ(k.referee[1], hairSkin[look][1]);
        EXPECT_EQ(k.referee[2], hairSkin[look][0]);
    }
    // Without this check, seeds that never start at a refused kit would let the test pass without
    // trying the search.
    for (bool s : seen) EXPECT_TRUE(s);  // every start was drawn
}

TEST(Kit, TeamWithTheFixedIdTurnsAStartOfTwoIntoThree) {
    // Team 1043 away with colour 2 of 1: a start of 2 goes to kit 3 although
    // no kit clashes; every other start keeps its kit.
    VZKIT_initClash();
    VZDBTEAM home = teamIn(10, 12, 12, 12), away = teamIn(VZKIT_REFRULETEAM, 9, 1, 9);
    Kits k{};
    VZDB_setIngameTeams(10, VZKIT_REFRULETEAM);
    // One full resolve fills the player kits that the loop then reuses; its own referee choice is
    // overwritten there.
    VZKIT_resolveKitColours(0, &home, &away, k.home, k.away, k.homeKeeper, k.awayKeeper, k.referee);
    bool sawTwo = false;
    for (uint32_t n = 1; n <= 16; n++) {
        const uint32_t seed = n * 0x9E3779B9u;
        seedrandom(seed);
        uint32_t start = random() & 3;
        sawTwo = sawTwo || start == 2;
        seedrandom(seed);
        VZKIT_resolveRefereeKitColours(k.referee, k.home, k.away);
        EXPECT_EQ(k.referee[17], start == 2 ? 4u : start + 1) << "seed " << seed;
    }
    // The special rule acts on a start of 2 alone, so the loop proves nothing about it unless that
    // start was drawn.
    EXPECT_TRUE(sawTwo);
}

}  // namespace
