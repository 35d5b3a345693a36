/*
 * Runs the team tactics on a staged match and checks the globals they leave behind: the focus of
 * each side, the attacking side, the formation positions and the marking links. A test sets the
 * ball, game state, clock and players, calls one step, and compares with numbers worked out by
 * hand or by a plain layout. An update either lays out the formation or reconsiders the roles, and
 * several tests tell which one ran from whether the evaluation time moved. State carries over from
 * call to call, so the order of steps within a test matters.
 */
#include "cmn/src/ai/tact/tactinfo.h"

#include <gtest/gtest.h>

#include <set>

#include "cmn/src/ai/goalie/goaliedata.h"
#include "cmn/src/ai/ptask/player/playermark.h"
#include "cmn/src/ai/tact/formzone.h"
#include "tests/cmn/ai/matchfixture.h"

namespace {
// A regulation pitch of 3552 x 5520: half width 1776, half length 2760.
// Side 0 defends -z and attacks the goal at z = +2760.
class Tactics : public MatchFixture {
protected:
    // The base fixture goes first, since the players placed below come from it. Zeroed formation
    // positions mean that a test sees just the entries it writes or lays out itself.
    void SetUp() override {
        MatchFixture::SetUp();
        GOALIEDATA_Init();  // no travelling ball has a predicted receiver
        TACTEV_initGameTacticalInfo();
        std::memset(g_formationPositions, 0, sizeof g_formationPositions);
        outfieldInOwnRows();
        place(player(0, 0), 0, -2700);
        place(player(1, 0), 0, 2700);
        ballAt(0, 0);
        Ball.forecast.bounceCount = 0;
    }
};

// For a free kick the focus lies between the ball and the goal attacked: 480 short of the line for
// a ball 600 short, 1360 for one 3760 short. After a keeper's catch his side's focus is halfway to
// its own goal line, -2760 / 2 = -1380.
TEST_F(Tactics, FocusFollowsTheKeeperTheFreeKickTheCornerAndOpenPlay) {
    struct Row {
        const char *what;
        int32_t state, ballX, ballZ;
        bool keeperHolds;
        int32_t focus0[2], focus1[2];  // x, z
        bool rawCopied, predicted;
    } rows[] = {
        {"keeper catch: own half, other side centred", GAMESTATE_INPLAY, 0, -2600, true, {0, -1380}, {0, 0}, false,
         false},
        {"free kick 600 from the goal", GAMESTATE_FREEKICK, 1000, 2160, false, {300, 2280}, {300, 2280}, false, false},
        {"free kick far out", GAMESTATE_FREEKICK, 1000, -1000, false, {300, 1400}, {300, 1400}, false, false},
        {"corner leaves the foci", GAMESTATE_CORNER, 1700, 2700, false, {11, 22}, {33, 44}, false, false},
        {"open play: the ball", GAMESTATE_INPLAY, 120, -340, false, {120, -340}, {120, -340}, true, false},
        {"open play: the predicted receiver", GAMESTATE_INPLAY, 120, -340, false, {-500, 900}, {-500, 900}, true,
         true},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        TACTEV_initGameTacticalInfo();
        // Four different numbers, written after the init so that it cannot overwrite them. The
        // corner row then shows that neither focus was touched, and the stale focus player shows
        // that the other rows really replace or clear him.
        g_tacticalFocus[0][0] = 11, g_tacticalFocus[0][2] = 22;
        g_tacticalFocus[1][0] = 33, g_tacticalFocus[1][2] = 44;
        g_tacticalFocusPlayer = player(1, 4);
        Game.stateTeam = 0;
        ballAt(r.ballX, r.ballZ);
        Ball.possessor = r.keeperHolds ? player(0, 0) : nullptr;
        Ball.flags = r.keeperHolds ? BALLFLAG_IN_HANDS : 0;
        // The goalkeepers' shared record says who receives the travelling ball.
        GOALIEDATA_Init();
        const int32_t receivePoint[3] = {-500, 0, 900};
        if (r.predicted) GOALIEDATA_SetPredictedBallReceiveInfo(player(1, 7), receivePoint, 30);
        // The state is passed in, so Game.state plays no part in choosing the row.
        TACTEV_recalcTacticalFocus(r.state);
        EXPECT_EQ(g_tacticalFocus[0][0], r.focus0[0]);
        EXPECT_EQ(g_tacticalFocus[0][2], r.focus0[1]);
        EXPECT_EQ(g_tacticalFocus[1][0], r.focus1[0]);
        EXPECT_EQ(g_tacticalFocus[1][2], r.focus1[1]);
        if (r.state != GAMESTATE_CORNER) {
            EXPECT_EQ(g_tacticalFocusPlayer, r.predicted ? player(1, 7) : nullptr);
        }
        EXPECT_EQ(g_rawTacticalFocus[1][2], r.rawCopied ? r.focus1[1] : 0);
    }
}

// Outside play the taker decides even if a dribbler is set; in play the taker is ignored. With
// neither, the side attacking the half where the ball lies gets it, and z = 0 counts as the +z
// half, while -1 does not.
TEST_F(Tactics, AttackingTeamIsTheTakerTheDribblerOrTheLandingSide) {
    struct Row {
        const char *what;
        int32_t state;
        PLAYER *taker, *dribbler;
        int32_t z, end0, expected;
    } rows[] = {
        {"restart taker", GAMESTATE_FREEKICK, player(1, 3), player(0, 2), 100, 0, 1},
        {"dribbler", GAMESTATE_INPLAY, player(1, 3), player(0, 2), -100, 0, 0},
        {"loose at +z, side 0 attacks +z", GAMESTATE_INPLAY, nullptr, nullptr, 0, 0, 0},
        {"loose at -z, side 0 attacks +z", GAMESTATE_INPLAY, nullptr, nullptr, -1, 0, 1},
        {"loose at +z, ends swapped", GAMESTATE_INPLAY, nullptr, nullptr, 100, 1, 1},
        {"loose at -z, ends swapped", GAMESTATE_INPLAY, nullptr, nullptr, -100, 1, 0},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        Game.restartTaker = r.taker;
        Ball.nextPossessor = r.dribbler;
        Team[0].end = r.end0;
        Team[1].end = 1 - r.end0;
        ballAt(0, r.z);
        // Starting from the wrong side means that a call which writes nothing fails.
        GameTactic = 1 - r.expected;
        TACTEV_updateAttackingTeam(r.state);
        EXPECT_EQ(GameTactic, r.expected);
    }
}

TEST_F(Tactics, RolesAreReconsideredOnceIn61TicksWhileTheFociStayStill) {
    ballAt(0, 2000);
    // The evaluation team still at -1 is the sign that no roles were considered in this call.
    TACTEV_updateGameTacticalInfo(GAMESTATE_INPLAY, 0);  // the focus moved from the centre: a layout
    EXPECT_EQ(g_lastTacticalEvaluationTeam, -1);
    EXPECT_EQ(g_oldTacticalFocus[0][2], 2000);
    // The wait must be longer than 60 ticks: 60 - 0 is too short, 61 - 0 is enough. At tick 0 the
    // time cannot show a change, so the team going from -1 to 0 is the evidence.
    const struct {
        int32_t tick;
        bool assigned;
    } steps[] = {{0, true}, {60, false}, {61, true}};
    for (const auto &s : steps) {
        SCOPED_TRACE(s.tick);
        GameTime.ticks = s.tick;
        g_lastTacticalEvaluationTime = s.tick == 61 ? 0 : g_lastTacticalEvaluationTime;
        const int32_t before = g_lastTacticalEvaluationTime;
        TACTEV_updateGameTacticalInfo(GAMESTATE_INPLAY, 0);
        EXPECT_EQ(g_lastTacticalEvaluationTeam, 0);
        EXPECT_EQ(g_lastTacticalEvaluationTime, s.assigned ? s.tick : before);
    }
    // A new focus player at once.
    GameTime.ticks = 62;
    // The ball has not moved and the last evaluation was one tick ago, so the change of player
    // alone brings this one on.
    Ball.possessor = player(0, 9);
    place(player(0, 9), 0, 2000);
    TACTEV_updateGameTacticalInfo(GAMESTATE_INPLAY, 0);
    EXPECT_EQ(g_lastTacticalEvaluationTime, 62);
    EXPECT_EQ(g_lastTacticalEvaluationPlayer, player(0, 9));
    // A focus moving 9 rough units, or a forced update, lays out instead.
    GameTime.ticks = 63;
    ballAt(0, 2009);
    TACTEV_updateGameTacticalInfo(GAMESTATE_INPLAY, 0);
    EXPECT_EQ(g_lastTacticalEvaluationTime, 62);
    EXPECT_EQ(g_oldTacticalFocus[0][2], 2009);
    Ball.possessor = nullptr;
    // 138 ticks have passed since the last evaluation, more than the wait, yet the forced update
    // still lays out and leaves the time at 62.
    GameTime.ticks = 200;
    TACTEV_updateGameTacticalInfo(GAMESTATE_INPLAY, 1);
    EXPECT_EQ(g_lastTacticalEvaluationTime, 62);
}

// Each layout mixes one part of the new value with eight of the old, starting from 0: for 1.0 that
// gives 0.111, 0.210 and 0.298 over the three ticks.
TEST_F(Tactics, CertaintyIsSmoothedOverLayouts) {
    // d < 48: 1.0; 48 to 96: 1 - (d - 48) / 80; from 97: 0.4.
    const struct {
        int32_t distance;
        float c;
    } rows[] = {{47, 1.0f}, {48, 1.0f}, {96, 1.0f - 48.0f / 80.0f}, {97, 0.4f}};
    for (const auto &r : rows) {
        SCOPED_TRACE(r.distance);
        TACTEV_initGameTacticalInfo();
        Ball.possessor = player(0, 9);
        float expected = 0.0f;
        for (int32_t tick = 0; tick < 3; tick++) {
            place(player(0, 9), 0, 100 * tick + 10 - r.distance);
            ballAt(0, 100 * tick + 10);
            TACTEV_updateGameTacticalInfo(GAMESTATE_INPLAY, 1);
            // The comparison is exact, so the expected value has to be built with the same float
            // operations in the same order.
            expected = (r.c + 8.0f * expected) / 9.0f;
            EXPECT_EQ(g_oldCertainty, expected);
        }
    }
}

// Retreat falls with the squared distance from the goal line's middle, pressure with the distance
// from the focus, and contain is the mean of the two. Retreat also has a cut-off set by the focus:
// for -2760 it is (5520 + 2760) / 2 = 4140, so the centre spot, 2760 away, still counts. At 4096
// from the goal the product equals 0xE666 and the threat is exactly 0.
TEST_F(Tactics, ThreatModelsAreExact) {
    g_rawTacticalFocus[1][0] = 400;
    const struct {
        const char *what;
        int32_t model, focusZ, x, z, expected;
    } rows[] = {
        // d² = 2760², d² >> 8 = 29756; 0xE666 x 29756 / 65536 rounds to 26780.
        {"retreat from the centre", TACTIC_RETREAT, -2760, 0, 0, 0xE666 - 26780},
        // (|3000 - 2760| + 2760) / 2 = 1500: 1500 from the line counts
        // (d² >> 8 = 8789, 7910 after the product), 1501 is cut.
        {"retreat at the focus rule", TACTIC_RETREAT, 3000, 0, 2760 - 1500, 0xE666 - 7910},
        {"retreat beyond the focus rule", TACTIC_RETREAT, 3000, 0, 2760 - 1501, 0},
        {"retreat 4096 across the goal line", TACTIC_RETREAT_SETPIECE, 3000, 4096, 2760, 0},
        // Pressure point (300, 2760): the focus z clamped at the goal line.
        {"pressure on the point", TACTIC_PRESSURE, 3000, 300, 2760, 0xE666},
        // retreat at (300, 2760): d² >> 8 = 351, 0xE666 x 351 / 65536 rounds to 316.
        {"contain", TACTIC_CONTAIN, 3000, 300, 2760, (0xE666 - 316 + 0xE666) >> 1},
        {"other model", 7, 3000, 300, 2760, 0},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        g_rawTacticalFocus[1][2] = r.focusZ;
        const int32_t at[3] = {r.x, 0, r.z};
        // The first argument is the goal line's z and the second the defending side, whose row of
        // the raw focus is read.
        EXPECT_EQ(TACTIC_evaluateThreat(2760, 1, at, r.model), r.expected);
    }
}

TEST_F(Tactics, MarkingPositionByModeWithReflectionAndClamps) {
    // Side 0's attacker at the centre faces the goal at +z (rough distance
    // 2760: 0.3 of it rounds to 828, 0.2 to 552).
    PLAYER *a = player(0, 9);
    place(a, 0, 0);
    // The share is taken of the distance to the ball, but mode 0 does not go past the goal's
    // share: 0.3 x 5000 = 1500 gives way to 828. The 256 is a floor in mode 1 and a ceiling in
    // mode 3.
    const struct {
        const char *what;
        int32_t mode, ballZ, expectedZ;
    } rows[] = {
        {"mode 0: 0.3 x 1000", 0, 1000, 300},
        {"mode 1: 250 raised to 256", 1, 1000, 256},
        {"mode 2, ball behind: reflected, 0.2 x 4000", 2, -4000, 800},
        {"mode 0, ball far: the goal's 828", 0, 5000, 828},
        {"mode 3: 552 cut to 256", 3, 1000, 256},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        ballAt(0, r.ballZ);
        // Preset to -1 so that the zeros checked below must have been written.
        int32_t out[3] = {-1, -1, -1};
        EXPECT_EQ(TACTIC_getMarkingPosition(a, r.mode, out), 1);
        EXPECT_EQ(out[0], 0);
        EXPECT_EQ(out[1], 0);
        EXPECT_EQ(out[2], r.expectedZ);
    }
}

TEST_F(Tactics, MarkQualitiesAreExact) {
    PLAYER *a = player(0, 9), *d = player(1, 3);
    place(a, 0, 0);
    ballAt(0, 1000);
    // Mark point (0, 256) for mode 1 and mode 3 alike.
    g_formationPositions[1][d->formationSlot][0] = -100;
    // In the first row 128 x 512 / 65536 is 1, which leaves 8 x 5428 = 43424. The set-play quality
    // loses 16 for each unit of distance and so reaches 0 at 4096. Standing in the wall changes
    // the set-play quality alone.
    const struct {
        const char *what;
        int32_t dx, dz;
        bool wall;
        int32_t mark, setPlay;
    } rows[] = {
        // 8 x (100 + 3 x 1776) x 128 x 512 / 65536.
        {"on the point", 0, 256, false, 8 * (100 + 5328), 0x10000},
        {"1024 from it", 1024, 256, false, 0, 0x10000 - 16 * 1024},
        {"4096 from it", 4096, 256, false, 0, 0},
        {"a wall player", 0, 256, true, 8 * (100 + 5328), 0},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        place(d, r.dx, r.dz);
        d->flags = r.wall ? uint32_t{PLAYERFLAG_INWALL} : 0u;
        EXPECT_EQ(TACTIC_evaluateMarkQuality(d, a), r.mark);
        EXPECT_EQ(TACTIC_evaluateSetPlayMarkQuality(d, a), r.setPlay);
    }
    // Ball-mark cost: distance x the penalty of the angle difference.  Side 1
    // defends +z; the carrier straight out from its goal, the defender on
    // the line between them (no angle) or off to the side.
    place(a, 0, 1000);
    // This is a cost, so a larger number is a worse marker. Both places are 500 from the carrier,
    // which leaves the angle penalty, 1180 against 5000, as the sole difference.
    place(d, 0, 1500);
    EXPECT_EQ(TACTIC_evaluateBallMarkQuality(d, a), 500 * 1180);
    place(d, -500, 1000);  // a quarter turn off: index 256 / 16 = 16
    EXPECT_EQ(TACTIC_evaluateBallMarkQuality(d, a), 500 * 5000);
}

TEST_F(Tactics, RolesGoToDistinctMarkersAndOnlyRealMarkersAreLinked) {
    // Side 1 stands in a line across its own end with three attackers just behind it. The rest of
    // side 0 stays in its own rows and gets no marker, hence three rows below.
    for (int32_t i = 1; i < TEAM_PLAYERS; ++i) place(player(1, i), -900 + 180 * i, 2000);
    place(player(0, 8), -300, 2200);
    place(player(0, 9), 0, 2300);
    place(player(0, 10), 300, 2200);
    ballAt(0, 1800);
    g_rawTacticalFocus[1][2] = 1800;
    int32_t slots[TACTIC_MAXROWS], qualities[TACTIC_MAXROWS], roles[TACTIC_MAXROWS];
    PLAYER *targets[TACTIC_MAXROWS];

    // The four arrays run in parallel: entry i holds the marker's slot in side 1, his man, the
    // quality and the role. This call on its own is not what links the players.
    const int32_t n = TACTIC_assignRoles(1, slots, targets, qualities, roles);
    ASSERT_EQ(n, 3);
    std::set<int32_t> markers(slots, slots + n);
    std::set<PLAYER *> marked(targets, targets + n);
    EXPECT_EQ(markers.size(), 3u);
    EXPECT_EQ(marked, (std::set<PLAYER *>{player(0, 8), player(0, 9), player(0, 10)}));
    for (int32_t i = 0; i < n; i++) EXPECT_EQ(roles[i], TACTIC_ROLE_MARKER);

    // With the ball on an attacker in open play: a ball marker, never linked.
    Ball.possessor = player(0, 9);
    // Cleared so that a timer of 120 must come from the linking, and a 0 on the ball marker shows
    // that he was passed over.
    for (int32_t i = 0; i < TEAM_PLAYERS; ++i) player(1, i)->markingTimer = 0;
    TACTIC_fillInMarkerTable(1);
    int32_t ballMarkers = 0;
    // The table does not hand back its pairs, so the same assignment is run again to learn them.
    // This relies on equal inputs giving equal roles, even after the links are made.
    const int32_t m = TACTIC_assignRoles(1, slots, targets, qualities, roles);
    for (int32_t i = 0; i < m; i++)
        if (roles[i] == TACTIC_ROLE_BALL) {
            ballMarkers++;
            EXPECT_EQ(targets[i], nullptr);
            // A ball marker carries no target and a full quality, so he must be told apart by role
            // before the target is used.
            EXPECT_EQ(qualities[i], 0x10000);
            EXPECT_EQ(player(1, slots[i])->marking, nullptr);
            EXPECT_EQ(player(1, slots[i])->markingTimer, 0);
        } else {
            EXPECT_EQ(player(1, slots[i])->marking, targets[i]);
            EXPECT_EQ(targets[i]->markedBy, player(1, slots[i]));
            EXPECT_EQ(player(1, slots[i])->markingTimer, 120);
        }
    EXPECT_EQ(ballMarkers, 1);

    // At a free kick the wall is never a candidate and nobody marks the ball.
    Game.state = GAMESTATE_FREEKICK;
    // The possessor is still set, yet slot 5 comes out as a plain marker. The keeper is not in the
    // wall either, and the single row shows that he is no candidate.
    for (int32_t i = 1; i < TEAM_PLAYERS; ++i) player(1, i)->flags = i == 5 ? 0u : uint32_t{PLAYERFLAG_INWALL};
    ASSERT_EQ(TACTIC_assignRoles(1, slots, targets, qualities, roles), 1);
    EXPECT_EQ(slots[0], 5);
    EXPECT_EQ(roles[0], TACTIC_ROLE_MARKER);

    // A set-play quality of 0 (4096 away) is not linked; the old links go.
    for (int32_t i = 1; i < TEAM_PLAYERS; ++i) player(1, i)->flags = 0, place(player(1, i), 1700, -2700 + 10 * i);
    TACTIC_fillInMarkerTable(1);
    for (int32_t i = 0; i < TEAM_PLAYERS; ++i) EXPECT_EQ(player(1, i)->marking, nullptr);
    for (int32_t i = 0; i < TEAM_PLAYERS; ++i) EXPECT_EQ(player(0, i)->markedBy, nullptr);
}

TEST_F(Tactics, InitTakesTheStateSideOrSideZero) {
    // 2 and -1 are not sides and fall back to side 0.
    for (int32_t side : {1, 0, 2, -1}) {
        SCOPED_TRACE(side);
        Game.stateTeam = side;
        g_lastTacticalEvaluationTeam = 1;
        TACTEV_initGameTacticalInfo();
        EXPECT_EQ(GameTactic, side == 1 ? 1 : 0);
        EXPECT_EQ(g_lastTacticalEvaluationTeam, -1);
    }
}

TEST_F(Tactics, BallOwnerIsThePossessorOrOutsidePlayTheTaker) {
    Game.restartTaker = player(1, 2);
    Game.state = GAMESTATE_INPLAY;
    EXPECT_EQ(TACTEV_getBallOwner(), nullptr);
    Game.state = GAMESTATE_THROWIN;
    EXPECT_EQ(TACTEV_getBallOwner(), player(1, 2));
    // A possessor comes before the taker, even outside play.
    Ball.possessor = player(0, 4);
    EXPECT_EQ(TACTEV_getBallOwner(), player(0, 4));
}

// Each side's formation positions as the plain interpolation lays them out.
void plainLayout(int32_t grid0, int32_t grid1, const int32_t (*focus)[3], int32_t (*out)[FORMATION_SLOTS][3]) {
    // This overwrites the global positions, so it has to run before the update under test, never
    // between the update and its checks.
    FORMATION_calculateInterpolatedPositions(grid0, grid1, focus);
    std::memcpy(out, g_formationPositions, sizeof g_formationPositions);
}

// Keeps a share of the distance from the point, as 16.16 fixed point rounded to nearest: from 500,
// a place at 900 with 0xC000 keeps 300 of its 400 and lands at 800.
int32_t pulled(int32_t point, int32_t at, int32_t scale) {
    return point + static_cast<int32_t>((static_cast<int64_t>(at - point) * scale + 0x8000) >> 16);
}

TEST_F(Tactics, ThrowInCornerAndShootOutLayouts) {
    int32_t plain[2][FORMATION_SLOTS][3];
    const PLAYER *keeper = player(1, 0), *back = player(1, 1);
    // The layouts are indexed by formation slot, which need not be the player's number.
    const int32_t kRow = keeper->formationSlot, bRow = back->formationSlot;

    // Throw-in by side 1: side 1 on its attacking grid at the out point,
    // the keeper kept, a defender pulled by 0.75.
    Game.stateTeam = 1;
    Ball.outPos[0] = 1776, Ball.outPos[2] = 500;
    const int32_t out[2][3] = {{1776, 0, 500}, {1776, 0, 500}};
    // Grid 0 is the attacking one and 1 the defending one, given for side 0 and then side 1.
    plainLayout(1, 0, out, plain);
    TACTEV_updateGameTacticalInfo(GAMESTATE_THROWIN, 1);
    EXPECT_EQ(g_formationPositions[1][kRow][0], plain[1][kRow][0]);
    EXPECT_EQ(g_formationPositions[1][kRow][2], plain[1][kRow][2]);
    EXPECT_EQ(g_formationPositions[1][bRow][2], pulled(500, plain[1][bRow][2], 0xC000));
    int32_t x = pulled(1776, plain[1][bRow][0], 0xC000);
    // Positions stay 96 inside the touchline: a plain x above 1648 would otherwise be pulled past
    // 1680.
    x = x > 1776 - 96 ? 1776 - 96 : x;
    EXPECT_EQ(g_formationPositions[1][bRow][0], x);

    // Corner by side 0: its attacking pair, side 1 its defending pair; x
    // mirrored when the spot's x times z is 1 or more.
    CZones[0][bRow].pair[FORMZONE_CORNER][0] = 10, CZones[0][bRow].pair[FORMZONE_CORNER][1] = 40;
    CZones[1][bRow].pair[FORMZONE_CORNER + 1][0] = -5, CZones[1][bRow].pair[FORMZONE_CORNER + 1][1] = -20;
    Game.stateTeam = 0;
    for (int32_t spotX : {1700, -1700, 0}) {
        SCOPED_TRACE(spotX);
        Ball.restartPos[0] = spotX, Ball.restartPos[2] = 2700;
        // With z at 2700 the sign of the product follows x. The spot at 0 gives a product of 0 and
        // is not mirrored; z keeps its sign in each case.
        const int32_t s = spotX > 0 ? -1 : 1;
        TACTEV_updateGameTacticalInfo(GAMESTATE_CORNER, 1);
        EXPECT_EQ(g_formationPositions[0][bRow][0], 320 * s);
        EXPECT_EQ(g_formationPositions[0][bRow][2], 1280);
        EXPECT_EQ(g_formationPositions[1][bRow][0], -160 * s);
        EXPECT_EQ(g_formationPositions[1][bRow][2], -640);
    }

    // Shoot-out: everybody halfway to the centre spot, keepers on it.
    const int32_t origin[2][3] = {};
    plainLayout(0, 1, origin, plain);
    TACTEV_updateGameTacticalInfo(GAMESTATE_SHOOTOUT, 0);
    // The keeper goes all the way to the spot, unlike the halfway pull checked for the defender.
    EXPECT_EQ(g_formationPositions[1][kRow][0], 0);
    EXPECT_EQ(g_formationPositions[1][kRow][2], 0);
    EXPECT_EQ(g_formationPositions[1][bRow][2], pulled(0, plain[1][bRow][2], 0x8000));
}
}  // namespace
