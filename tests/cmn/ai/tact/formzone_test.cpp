// Zone rows and formation positions on a regulation pitch (3,552 x 5,520):
// loading and turning the rows, the open-play interpolation, a player's
// target by game state, kick-off takers, the penalty layout, pulling
// towards a point and the line-up's slots.  Formation images come from the
// formation writer with chosen zone values.
#include "cmn/src/ai/tact/formzone.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "cmn/src/ai/tact/tact.h"
#include "cmn/src/arch/platformhooks.h"
#include "core/mem.h"
#include "tests/cmn/ai/matchfixture.h"
#include "tools/lib/formwriter.h"

namespace {

const std::vector<uint8_t> FORMATION_CODES = {2, 4, 5, 7, 10, 14, 17, 21, 27, 30};

class Zones : public MatchFixture {
protected:
    void *block = nullptr;
    void TearDown() override {
        gARCH[ARCH_FORMDATA] = 0;
        if (block) MEM_free(block);
        MatchFixture::TearDown();
    }
    // Loads one formation whose ten rows are zone, each made by fn(slot).
    template <typename FN> void loadFormation(FN fn) {
        std::vector<FORMWZONE> zones(10);
        for (int32_t s = 0; s < 10; s++) fn(s + 1, zones[s]);
        std::vector<uint8_t> image;
        const std::vector<FORMWRECORD> records = {FORMWRECORD{"T-T-TN", "", FORMATION_CODES, zones}};
        ASSERT_EQ(FORMWRITER_build(records, image), 1);
        if (block) MEM_free(block);
        block = MEM_alloc("formdata", static_cast<int32_t>(image.size()), 0);
        ASSERT_NE(block, nullptr);
        std::memcpy(block, image.data(), image.size());
        gARCH[ARCH_FORMDATA] = reinterpret_cast<uint32_t>(block);
        FORMATION_loadZones(0, 0);
        FORMATION_loadZones(1, 0);
    }
    static void grid(FORMWZONE &z, int32_t base, int32_t x, int32_t zz) {
        for (int32_t p = 0; p < 25; p++) z.pair[base + p][0] = static_cast<int8_t>(x), z.pair[base + p][1] = static_cast<int8_t>(zz);
    }
};

TEST_F(Zones, LoadingPlacesTheKeeperAndCopiesEveryRow) {
    loadFormation([](int32_t slot, FORMWZONE &z) { z.pair[74][0] = static_cast<int8_t>(slot); });
    // Rows 1 to 10 whatever the count; the keeper row rounded half away
    // from zero.
    Team[0].playerCount = 5;
    m_zonesMirrored[0] = 1;
    const struct {
        int32_t halfLength, z;
    } keeper[] = {{2760, -81}, {2768, -82}, {2704, -80}, {2736, -81}};
    for (const auto &k : keeper) {
        Field.halfLength = k.halfLength;
        FORMATION_loadZones(0, 0);
        EXPECT_EQ(m_zonesMirrored[0], 0);
        for (const auto &pair : CZones[0][0].pair) ASSERT_EQ(pair[1], k.z) << k.halfLength;
        EXPECT_EQ(CZones[0][0].pair[40][0], 0);
    }
    for (int32_t row = 1; row <= 10; row++) EXPECT_EQ(CZones[0][row].pair[74][0], row);
    // No formation file: the built-in rows stay in use.
    gARCH[ARCH_FORMDATA] = 0;
    FORMATION_loadZones(0, 0);
    EXPECT_EQ(CZones[0][10].pair[74][0], 300 / 32);
    EXPECT_EQ(CZones[0][10].pair[0][1], -240 / 32);
}

TEST_F(Zones, TurningFollowsTheEndAndTwiceGivesTheStoredRows) {
    loadFormation([](int32_t slot, FORMWZONE &z) {
        for (int32_t p = 0; p < 75; p++) z.pair[p][0] = static_cast<int8_t>(p + slot), z.pair[p][1] = static_cast<int8_t>(-p);
    });
    FORMZONE stored[2][11];
    std::memcpy(stored, CZones, sizeof stored);
    FORMATION_mirrorZonesAppropriately();  // team 0 at end 0 unturned: alone
    EXPECT_EQ(std::memcmp(CZones[0], stored[0], sizeof stored[0]), 0);
    EXPECT_EQ(m_zonesMirrored[0], 0);
    EXPECT_EQ(m_zonesMirrored[1], 1);
    const FORMZONE &t = CZones[1][4], &s = stored[1][4];
    EXPECT_EQ(t.pair[6][0], -s.pair[6][0]);
    EXPECT_EQ(t.pair[6][1], -s.pair[6][1]);
    for (int32_t grid : {25, 50})
        for (int32_t r = 0; r < 5; r++)
            for (int32_t c = 0; c < 5; c++) {
                const int32_t from = grid + (4 - c) + 5 * (4 - r);
                ASSERT_EQ(t.pair[grid + c + 5 * r][0], -s.pair[from][0]) << grid << " " << c << " " << r;
                ASSERT_EQ(t.pair[grid + c + 5 * r][1], -s.pair[from][1]) << grid << " " << c << " " << r;
            }
    FORMATION_mirrorZonesAppropriately();  // nothing changed: nothing turns
    Team[1].end = 0;
    FORMATION_mirrorZonesAppropriately();
    EXPECT_EQ(std::memcmp(CZones, stored, sizeof stored), 0);
    EXPECT_EQ(m_zonesMirrored[1], 0);
    FORMZONE one = stored[0][2];
    FORMATION_mirrorZone(&one, 2);  // no such axis
    EXPECT_EQ(std::memcmp(&one, &stored[0][2], sizeof one), 0);
    FORMATION_setZonesMirrored(0, 7);
    EXPECT_EQ(m_zonesMirrored[0], 7);
}

TEST_F(Zones, OpenPlayInterpolatesTheCellOfTheFocus) {
    // Grid 0 of every row: x = 3 c^2, z = 3 r^2 + c (units of 32).
    loadFormation([](int32_t, FORMWZONE &z) {
        for (int32_t r = 0; r < 5; r++)
            for (int32_t c = 0; c < 5; c++)
                z.pair[25 + c + 5 * r][0] = static_cast<int8_t>(3 * c * c), z.pair[25 + c + 5 * r][1] = static_cast<int8_t>(3 * r * r + c);
    });
    const struct {
        int32_t fx, fz, x, z;
    } cases[] = {
        {0, 2760, 12 * 32, 50 * 32},        // far goal line: row 3, fraction 1.0 (the row-4 points)
        {0, -2760, 12 * 32, 2 * 32},        // own goal line: row 0, fraction 0
        {-9000, 9000, 0, 48 * 32},          // outside the pitch: clamped to the outer cells
        {-444, -690, 240, 288},             // the middle of cell (1, 1): the corners' mean
        {1776, -2760 + 345, 48 * 32, 4 * 32 + 24},
    };
    int32_t out[3];
    for (const auto &c : cases) {
        const int32_t focus[3] = {c.fx, 0, c.fz};
        FORMATION_getCInterpolatedPosition(player(0, 6), 0, focus, out);
        EXPECT_EQ(out[0], c.x) << c.fx << " " << c.fz;
        EXPECT_EQ(out[2], c.z) << c.fx << " " << c.fz;
    }
    const int32_t corners[4][2] = {{0, 0}, {100, 10}, {100, 10}, {0, 0}};
    int32_t x, z;
    FORMATION_interpolate2D(corners, 0x8000 + 1, 0, &x, &z);
    EXPECT_EQ(x, 50);  // truncated
    EXPECT_EQ(z, 5);
}

TEST_F(Zones, TheFuzzyBlendWeighsBothGridsByCertainty) {
    loadFormation([](int32_t, FORMWZONE &z) {
        grid(z, 25, 10, 10);
        grid(z, 50, -10, -10);
    });
    const int32_t focus[2][3] = {{0, 0, 0}, {0, 0, 0}};
    const struct {
        int32_t attacking;
        float certainty;
        int32_t team0, team1;
    } cases[] = {{0, 0.9f, 320, -320}, {1, 0.9f, -320, 320}, {0, 0.5f, 160, -160}, {1, 0.5f, -160, 160}};
    for (const auto &c : cases) {
        FORMATION_calculateInterpolatedPositionsFuzzy(c.attacking, focus, c.certainty);
        const auto why = testing::Message() << c.attacking << " " << c.certainty;
        for (int32_t row = 1; row < 11; row++) {
            ASSERT_EQ(g_formationPositions[0][row][0], c.team0) << why;
            ASSERT_EQ(g_formationPositions[1][row][2], c.team1) << why;
        }
    }
    FORMATION_calculateInterpolatedPositions(1, 0, focus);  // no blend
    EXPECT_EQ(g_formationPositions[0][3][0], -320);
    EXPECT_EQ(g_formationPositions[1][3][0], 320);
}

TEST_F(Zones, APlayersTargetFollowsTheGameState) {
    loadFormation([](int32_t slot, FORMWZONE &z) {
        for (int32_t p = 0; p < 6; p++) z.pair[p][0] = static_cast<int8_t>(p + 1), z.pair[p][1] = static_cast<int8_t>(-slot);
        grid(z, 25, 20, 1);
        grid(z, 50, -20, 2);
    });
    g_formationPositions[1][5][0] = 11, g_formationPositions[1][5][1] = 7, g_formationPositions[1][5][2] = 13;
    Game.stateTeam = 0;
    GameTactic = 1;
    const struct {
        int32_t state, side, spotX, spotZ, x, y, z;
    } cases[] = {
        {0, 0, 0, 0, 32, 0, -160},   {0, 1, 0, 0, 64, 0, -160},     // kick-off: own and other pair
        {2, 0, -1776, 2760, 96, 0, -160}, {2, 0, 1776, 2760, -96, 0, -160},  // corner: the sign by the spot
        {2, 1, 1776, -2760, 128, 0, -160}, {2, 1, 1, 1, -128, 0, -160},
        {3, 0, 0, 0, 160, 0, -160},  {3, 1, 0, 0, 192, 0, -160},    // goal kick
        {4, 1, 0, 0, 11, 7, 13},     {6, 1, 0, 0, 11, 7, 13},       // penalties: as stored
        {9, 0, 0, 0, -640, 0, 64},   {9, 1, 0, 0, 640, 0, 32},      // open play by the attacking team
    };
    int32_t out[3];
    for (const auto &c : cases) {
        Ball.restartPos[0] = c.spotX;
        Ball.restartPos[2] = c.spotZ;
        FORMATION_getCurrFormPosition(c.state, player(c.side, 5), out, 0);
        const auto why = testing::Message() << c.state << " " << c.side << " " << c.spotX;
        EXPECT_EQ(out[0], c.x) << why;
        EXPECT_EQ(out[1], c.y) << why;
        EXPECT_EQ(out[2], c.z) << why;
    }
    FORMATION_setKickoffPositions();
    EXPECT_EQ(g_formationPositions[0][5][0], 32);
    EXPECT_EQ(g_formationPositions[1][5][0], 64);
    EXPECT_EQ(g_formationPositions[1][5][1], 7);  // y untouched
    FORMATION_setFreeKickPositions();
    EXPECT_EQ(g_formationPositions[0][2][0], 0);  // pairs 6 and 7 are empty
}

TEST_F(Zones, KickoffTakersAreNearestTheCentreTiesToTheEarlier) {
    loadFormation([](int32_t slot, FORMWZONE &z) {
        // Kick-off spots lie in the own half (z up to 0).
        const int8_t spot[11][2] = {{}, {20, -20}, {20, -20}, {0, -1}, {20, -20}, {1, 0}, {20, -20}, {0, -2}, {20, -20}, {20, -20}, {20, -20}};
        z.pair[0][0] = spot[slot][0];
        z.pair[0][1] = spot[slot][1];
    });
    PLAYER *first = nullptr, *second = nullptr;
    FORMATION_getKickoffTakers(0, &first, &second);
    EXPECT_EQ(first, player(0, 3));
    EXPECT_EQ(second, player(0, 5));
    player(0, 0)->formationSlot = 7;  // the keeper's row would be far
    player(0, 3)->formationSlot = 1;
    FORMATION_getKickoffTakers(0, &first, &second);
    EXPECT_EQ(first, player(0, 5));
    EXPECT_EQ(second, player(0, 0));
    Team[1].playerCount = 0;
    FORMATION_getKickoffTakers(1, &first, &second);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second, nullptr);
}

TEST_F(Zones, PenaltySpotsByCountsThenTheArcAndAreaAreCleared) {
    // Grid 1: row s stands at x = 4 s - 20, z = 3 s + 40 (units of 32).
    loadFormation([](int32_t slot, FORMWZONE &z) { grid(z, 50, 4 * slot - 20, 3 * slot + 40); });
    ballAt(0, 2184);  // the +z penalty spot
    const struct {
        int32_t count0, count1, spots0, spots1;
        bool cleared;
    } cases[] = {{11, 11, 6, 6, true}, {9, 11, 5, 5, true}, {11, 5, 6, 1, true}, {4, 11, 0, 0, true}, {3, 11, 0, 0, false}};
    // Spots inside the area are then cleared to its line like every row.
    for (const auto &c : cases) {
        Team[0].playerCount = c.count0;
        Team[1].playerCount = c.count1;
        FORMATION_setupPenaltyKickPositions();
        const int32_t counts[2] = {c.count0, c.count1}, spots[2] = {c.spots0, c.spots1};
        for (int32_t team = 0; team < 2; team++) {
            const auto why = testing::Message() << c.count0 << " " << c.count1 << " team " << team;
            int32_t onSpot = 0;
            for (int32_t row = 1; row < counts[team]; row++) {
                const int32_t *at = g_formationPositions[team][row];
                const bool spot = at[0] % 32 != 0;  // the grid stands on multiples of 32, no spot does
                onSpot += spot;
                // The deepest rows (the highest slots) take the spots.
                if (spot) { EXPECT_GE(row, counts[team] - spots[team]) << why << " row " << row; }
                if (c.cleared && std::abs(at[0]) < 1072) { EXPECT_LE(at[2], 2760 - 896) << why << " row " << row; }
            }
            EXPECT_EQ(onSpot, spots[team]) << why;
        }
    }
    // The spots of team 0 (end 0, ball at +z: the second table) from the
    // largest x down.
    Team[0].playerCount = Team[1].playerCount = 11;
    FORMATION_setupPenaltyKickPositions();
    EXPECT_EQ(g_formationPositions[0][10][0], 1107);
    EXPECT_EQ(g_formationPositions[0][10][2], 2325);
    EXPECT_EQ(g_formationPositions[0][5][0], -1089);
    EXPECT_EQ(g_formationPositions[1][10][2], 2425);  // end 1: the first table
    // A row in the arc goes onto the 720-unit circle round the spot.
    Team[0].playerCount = 4;
    loadFormation([](int32_t slot, FORMWZONE &z) { grid(z, 50, 0, slot == 1 ? 84 : 0); });
    FORMATION_setupPenaltyKickPositions();
    EXPECT_EQ(g_formationPositions[0][1][2], 2760 - 576 - 720);
}

TEST_F(Zones, PullingTowardsAPointRoundsAndKeepsInsideTheTouchlines) {
    const int32_t point[3] = {100, 0, 100};
    const struct {
        int32_t x, z, scaleX, scaleZ, outX, outZ;
    } cases[] = {{1100, -900, 0x8000, 0x8000, 600, -400}, {101, 103, 0x8000, 0x8000, 101, 102},
                 {5000, 100, 0x10000, 0, 1680, 100},     {-5000, 0, 0x10000, 0x10000, -1680, 0}};
    for (const auto &c : cases) {
        int32_t position[3] = {c.x, 5, c.z};
        FORMATION_scalePositionTowardsPoint(point, position, c.scaleX, c.scaleZ);
        EXPECT_EQ(position[0], c.outX) << c.x;
        EXPECT_EQ(position[1], 5) << c.x;
        EXPECT_EQ(position[2], c.outZ) << c.x;
    }
}

TEST_F(Zones, TheLineUpIsMatchedToTheFormationsSlotsByRank) {
    loadFormation([](int32_t, FORMWZONE &) {});
    // Player i is listed on the place of slot 10 - i (the keeper on 0).
    const int32_t codes[11] = {0, 2, 4, 5, 7, 10, 14, 17, 21, 27, 30};
    for (int32_t i = 0; i < 11; i++) {
        Team[0].sheet.starters[i].playerId = player(0, i)->dbId;
        Team[0].sheet.starters[i].position = static_cast<int8_t>(i == 0 ? 0 : codes[11 - i]);
    }
    FORMATION_resolveFormationIndices(0, 0);
    for (int32_t i = 0; i < 32; i++) EXPECT_EQ(FormationRanking[FormationPositionSortOrder[i]], i);
    EXPECT_EQ(player(0, 0)->formationSlot, 0);
    for (int32_t i = 1; i < 11; i++) EXPECT_EQ(player(0, i)->formationSlot, 11 - i) << i;
    // A side of six keeps its rows.
    Team[0].playerCount = 6;
    for (int32_t i = 0; i < 11; i++) Team[0].sheet.starters[i].position = static_cast<int8_t>(codes[i]);
    FORMATION_resolveFormationIndices(0, 0);
    for (int32_t i = 1; i < 6; i++) EXPECT_EQ(player(0, i)->formationSlot, 11 - i) << i;
}

}  // namespace
