// Queries over the players' cells, on the real diagrams over placed players
// and on hand-built cells.
#include <gtest/gtest.h>

#include <cmath>

#include "cmn/src/ai/teamsearch.h"
#include "tests/cmn/ai/spatial/spatialfixture.h"

namespace {

COORD3 floatAt(const int32_t *p) { return {static_cast<float>(p[0]), 0.0f, static_cast<float>(p[2])}; }

// The team's player nearest (x, z) by exact distance.
PLAYER *nearestOf(int32_t side, int32_t x, int32_t z, bool withKeeper) {
    PLAYER *best = nullptr;
    double bestDist = 0;
    for (int32_t i = 0; i < TEAM_PLAYERS; ++i) {
        PLAYER *p = &MEM_Players[side * TEAM_PLAYERS + i];
        if (!withKeeper && p->role == 0) continue;
        const double d = std::hypot(p->actor->pos[0] - x, p->actor->pos[2] - z);
        if (!best || d < bestDist) best = p, bestDist = d;
    }
    return best;
}

class SpatialQuery : public SpatialFixture {
protected:
    // Both sides spread over the pitch on a skewed grid.
    static void spreadPlayers() {
        for (int32_t side = 0; side < 2; ++side)
            for (int32_t i = 0; i < TEAM_PLAYERS; ++i)
                place(player(side, i), -1500 + 290 * i + 37 * side,
                      (side ? 1 : -1) * (200 + 190 * ((i * 7) % 11)) + 40 * i);
    }
};

TEST_F(SpatialQuery, BeforeTheFirstBuildNoDiagramAnswers) {
    spreadPlayers();
    PLAYER *p = player(0, 9);
    const COORD3 middle{0.0f, 0.0f, 0.0f};
    for (int32_t d = 0; d < VORONOI_DIAGRAMS; ++d) EXPECT_EQ(SPATIAL_inWhichPoly(&middle, &gVoronoi[d]), VORONOI_NONE);
    for (int32_t team : {0, 1, 2}) EXPECT_EQ(SPATIAL_coordOwnerByTeam(p->actor->pos, team), nullptr);
    EXPECT_EQ(SPATIAL_nearestPlayer(p), nullptr);
    // The nearest opponent falls back to the rough distance.
    place(player(1, 4), p->actor->pos[0] + 30, p->actor->pos[2] - 20);
    EXPECT_EQ(SPATIAL_nearestOpponent(p), player(1, 4));
    EXPECT_EQ(SPATIAL_nearestOpponent(p), player_closest_to(p->actor->pos, &Team[1], -1, nullptr));
}

TEST_F(SpatialQuery, OnBuiltDiagramsTheOwnerIsTheNearestPlayer) {
    spreadPlayers();
    GAME_buildAllVoronoiDiagrams();
    // Left open by the build (its owed sites added): the queries below close
    // what they read.
    SPATIAL_buildOwed();
    for (int32_t d : {2, 3, 5}) ASSERT_EQ(gVoronoi[d].state, VORONOI_OPEN) << d;
    // The cells' corners are whole units, so a point within a unit or two of
    // a bisector may go to either side of it.
    auto owns = [](PLAYER *owner, int32_t x, int32_t z, PLAYER *nearest) {
        if (!owner) return false;
        const double mine = std::hypot(owner->actor->pos[0] - x, owner->actor->pos[2] - z);
        return mine - std::hypot(nearest->actor->pos[0] - x, nearest->actor->pos[2] - z) < 2.0;
    };
    for (int32_t x = -1700; x <= 1700; x += 283)
        for (int32_t z = -2700; z <= 2700; z += 337) {
            const int32_t point[3] = {x, 0, z};
            PLAYER *home = nearestOf(0, x, z, true), *away = nearestOf(1, x, z, true);
            EXPECT_TRUE(owns(SPATIAL_coordOwnerByTeam(point, 0), x, z, home)) << x << ", " << z;
            EXPECT_TRUE(owns(SPATIAL_coordOwnerByTeam(point, 1), x, z, away)) << x << ", " << z;
            const double dh = std::hypot(home->actor->pos[0] - x, home->actor->pos[2] - z);
            const double da = std::hypot(away->actor->pos[0] - x, away->actor->pos[2] - z);
            EXPECT_TRUE(owns(SPATIAL_coordOwnerByTeam(point, 7), x, z, dh < da ? home : away)) << x << ", " << z;
        }
    // The opponent whose cell (with the goalkeeper) holds the player.
    for (int32_t side = 0; side < 2; ++side)
        for (int32_t i = 0; i < TEAM_PLAYERS; ++i) {
            PLAYER *p = player(side, i);
            EXPECT_EQ(SPATIAL_nearestOpponent(p), nearestOf(1 - side, p->actor->pos[0], p->actor->pos[2], true));
            for (int32_t j = 0; j < TEAM_PLAYERS; ++j)
                EXPECT_EQ(SPATIAL_edgeExistsBetweenPlayers(5, p, player(1, j)),
                          SPATIAL_edgeExistsBetweenPlayers(5, player(1, j), p));
        }
    // The open copy never answers.
    const COORD3 at = floatAt(player(0, 3)->actor->pos);
    EXPECT_EQ(SPATIAL_inWhichPoly(&at, &gVoronoi[6]), VORONOI_NONE);
}

// Four 100-unit squares: faces 0 and 1 side by side at the bottom, 2 and 3
// above them; 0 and 3 touch only at a corner.
DcelFixture grid() {
    return DcelFixture({{0, 0}, {100, 0}, {200, 0}, {0, 100}, {100, 100}, {200, 100}, {0, 200}, {100, 200}, {200, 200}},
                       {{{0, 1, 4, 3}}, {{1, 2, 5, 4}}, {{3, 4, 7, 6}}, {{4, 5, 8, 7}}});
}

TEST_F(SpatialQuery, TheNearestNeighbourIsBelow16000AndTheFirstOnTies) {
    DcelFixture f = grid();
    PLAYER *a = player(0, 5), *b = player(1, 5), *c = player(0, 6), *d = player(1, 6);
    lend(5, f, {{a, 0}, {b, 1}, {c, 2}, {d, 3}});
    const struct {
        int32_t bx, cz;
        PLAYER *nearest;
    } cases[] = {
        {20000, 15999, c},    // b too far, c just near enough
        {16000, 16000, nullptr},
        {15000, 15000, b},    // a tie: b's edge comes first in a's ring
        {15000, 14999, c},
    };
    place(a, 0, 0);
    place(d, 50, 50);  // a corner away: never a neighbour
    for (const auto &k : cases) {
        place(b, k.bx, 0);
        place(c, 0, k.cz);
        EXPECT_EQ(SPATIAL_nearestPlayer(a), k.nearest) << &k - cases;
    }
    EXPECT_EQ(SPATIAL_edgeExistsBetweenPlayers(5, a, b), 1);
    EXPECT_EQ(SPATIAL_edgeExistsBetweenPlayers(5, a, d), 0);
}

TEST_F(SpatialQuery, OneDegreeOfSeparationFindsTheNearestGoBetween) {
    DcelFixture f = grid();
    PLAYER *a = player(0, 5), *right = player(0, 7), *above = player(0, 6), *d = player(1, 6);
    lend(5, f, {{a, 0}, {right, 1}, {above, 2}, {d, 3}});
    place(a, 50, 50);
    place(d, 150, 150);
    const struct {
        int32_t rightX, aboveZ;  // distances from a
        PLAYER *via;
    } cases[] = {{90, 100, right}, {100, 100, right}, {100, 99, above}};
    for (const auto &k : cases) {
        place(right, 50 + k.rightX, 50);
        place(above, 50, 50 + k.aboveZ);
        int32_t kind = 0;
        EXPECT_EQ(SPATIAL_edgeExistsBetweenPlayers1degreeSeperation(5, a, d, &kind), k.via) << &k - cases;
        EXPECT_EQ(kind, 2);
    }
    // Neighbours: kind 1, nobody.
    int32_t kind = 0;
    EXPECT_EQ(SPATIAL_edgeExistsBetweenPlayers1degreeSeperation(5, a, right, &kind), nullptr);
    EXPECT_EQ(kind, 1);
    // Both go-betweens play for the other side: kind is left alone.
    right->team = above->team = 1;
    kind = 7;
    EXPECT_EQ(SPATIAL_edgeExistsBetweenPlayers1degreeSeperation(5, a, d, &kind), nullptr);
    EXPECT_EQ(kind, 7);
    right->team = above->team = 0;
}

TEST_F(SpatialQuery, VerticesOfTheCellByEndWithTiesToTheSmallerX) {
    // One cell x -100..60, z 0..200, its ring starting at (-100, 200) so
    // that the wider corner of each tie comes first.
    DcelFixture f({{-100, 200}, {-100, 0}, {60, 0}, {60, 200}}, {{{0, 1, 2, 3}}});
    PLAYER *home = player(0, 8), *away = player(1, 8);
    ASSERT_EQ(Team[0].end, 0);
    ASSERT_EQ(Team[1].end, 1);
    const struct {
        PLAYER *p;
        int32_t deepX, deepZ, netX, netZ;
    } cases[] = {{home, 60, 200, 60, 200}, {away, 60, 0, 60, 0}};
    for (const auto &k : cases) {
        lend(5, f, {{k.p, 0}});
        int32_t out[3] = {9, 9, 9};
        SPATIAL_getDeepestVertexCoord(out, k.p);
        EXPECT_EQ(out[0], k.deepX);
        EXPECT_EQ(out[1], 0);
        EXPECT_EQ(out[2], k.deepZ);
        SPATIAL_getClosestToNetVertexCoord(out, k.p);
        EXPECT_EQ(out[0], k.netX);
        EXPECT_EQ(out[2], k.netZ);
    }
    const int32_t point[3] = {0, 0, -500};
    int32_t out[3];
    SPATIAL_getVertexClosestTo(out, away, point);
    EXPECT_EQ(out[0], 60);
    EXPECT_EQ(out[2], 0);

    // Without a cell: the start values.
    PLAYER *lost = player(0, 9);
    lost->voronoi[5] = VORONOI_NONE;
    place(lost, 123, 456);
    SPATIAL_getVertexClosestTo(out, lost, point);
    EXPECT_EQ(out[0], 123);
    EXPECT_EQ(out[2], 456);
    SPATIAL_getDeepestVertexCoord(out, lost);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[2], 0);
    SPATIAL_getClosestToNetVertexCoord(out, lost);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[2], 0);
}

TEST_F(SpatialQuery, ARayMeetsTheCellAheadBehindOrEitherSide) {
    // x -100..60, z 0..200, the ring starting up the right side.
    DcelFixture f({{-100, 200}, {-100, 0}, {60, 0}, {60, 200}}, {{{2, 3, 0, 1}}});
    PLAYER *p = player(0, 8);
    lend(5, f, {{p, 0}});
    place(p, 0, 100);
    const COORD3 east{500.0f, 0.0f, 100.0f};
    const struct {
        int32_t mode, skip;
        int32_t x, z, edge;
    } cases[] = {
        {0, VORONOI_NONE, 60, 100, 0},     // ahead: the right side
        {3, VORONOI_NONE, 60, 100, 0},     // either side: the first met
        {3, 0, -100, 100, 2},              // the opposite side
        {1, VORONOI_NONE, -100, 100, 2},   // behind
        {2, VORONOI_NONE, 0, 100, VORONOI_NONE},  // never an edge
    };
    for (const auto &k : cases) {
        int32_t out[3] = {9, 9, 9};
        uint8_t edge = 77;
        SPATIAL_intersectDcelPoly(out, p, &east, &edge, nullptr, k.mode, nullptr, k.skip);
        EXPECT_EQ(out[0], k.x) << &k - cases;
        EXPECT_EQ(out[1], 0);
        EXPECT_EQ(out[2], k.z) << &k - cases;
        EXPECT_EQ(edge, k.edge) << &k - cases;
    }
    // From a given start in a given subdivision, diagonally: the top side.
    const COORD3 start{-50.0f, 0.0f, 150.0f}, north{50.0f, 0.0f, 250.0f};
    int32_t out[3];
    uint8_t edge = 0;
    SPATIAL_intersectDcelPoly(out, p, &north, &edge, &f.dcel, 0, &start, VORONOI_NONE);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[2], 200);
    EXPECT_EQ(edge, 1);
    // A target on the origin has no direction: the origin, no edge.
    const COORD3 here{0.0f, 0.0f, 100.0f};
    SPATIAL_intersectDcelPoly(out, p, &here, &edge, nullptr, 3, nullptr, VORONOI_NONE);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[2], 100);
    EXPECT_EQ(edge, VORONOI_NONE);
}

TEST_F(SpatialQuery, RunTimeFromWhereHeWillBeAtHisMeanSpeed) {
    PLAYER *p = player(0, 8);
    place(p, 0, 0);
    p->actor->maxNormSpeed = 3 << 16;
    p->actor->maxSpeed = 5 << 16;  // mean 4 units a tick
    // -0.375 a tick for 30 ticks is -11.25: rounded down to -12.
    p->actor->velX = -0x6000;
    p->actor->velZ = 0;
    const int32_t target[3] = {388, 0, 0};
    EXPECT_EQ(SPATIAL_getRunTime(p, target), 400 / 4 + 30);
    EXPECT_EQ(SPATIAL_getRunTime(nullptr, target), 0);
    // A player who cannot run takes the longest time.
    p->actor->maxSpeed = -3 << 16;
    EXPECT_EQ(SPATIAL_getRunTime(p, target), 0x7FFF);
}

}  // namespace
