// The actor's per-tick update: clocks and root motion, body contacts, the
// pitch's nets, the move-direction class, head angles and the travel model.
#include <cmath>
#include <cstring>

#include "cmn/src/ai/ptask/ptask.h"
#include "core/intmath.h"
#include "tests/cmn/actor/actorfixture.h"

namespace {

class Update : public ActorTest {
protected:
    PLAYER players[3]{};
    void SetUp() override {
        ActorTest::SetUp();
        Field = FIELD{};
        ASSERT_EQ(FIELD_initField(3552, 5520), 0);
        // The referee is always somebody's neighbour candidate: far away.
        _ACTOR_initRecord__X(&MEM_Actors[ACTOR_REFEREE], 1, std::vector<int32_t>{3000, 0, 3000}.data(), nullptr,
                             ACTOR_REFEREE);
    }
    // Player slot i of side 0 on a new actor at the point.
    ACTOR *onSide(int32_t i, std::vector<int32_t> at) {
        PLAYER &p = players[i];
        p.role = 5;
        p.team = 0;
        p.side = &Team[0];
        p.actor = make(at, i, &p);
        Team[0].roster[i] = &p;
        Team[0].playerCount = static_cast<uint32_t>(i + 1);
        return p.actor;
    }
};

TEST_F(Update, NoTicksLeaveTheActorAlone) {
    ACTOR before = *actor;
    _ACTOR_update__X(actor, 0);
    _ACTOR_update__X(actor, -1);
    EXPECT_EQ(std::memcmp(&before, actor, sizeof before), 0);
}

TEST_F(Update, AWalkCarriesTheActorAndSetsItsVelocity) {
    const int32_t goal[3] = {0, 0, 100};
    _ACTOR_setPrimaryDest__X(actor, goal);
    _ACTOR_playSequence__X(actor, SEQ_WALK, 0, nullptr, nullptr, 0, 0, 0, nullptr, 0, -1);
    tick(10);
    EXPECT_EQ(actor->z, 20);
    EXPECT_EQ(actor->speed, 2 << 16);
    EXPECT_EQ(actor->velZ, 2 << 16);
    EXPECT_EQ(actor->velX, 0);
    EXPECT_EQ(actor->moveAngle, 0);
    EXPECT_EQ(actor->moveDir, 1);
    EXPECT_EQ(actor->destDist, 80 << 16);
    tick(40);
    EXPECT_LE(std::abs(actor->fixedZ - (100 << 16)), 2 << 16);  // one tick of root motion
    EXPECT_LE(actor->destDist, 2 << 16);

    // Extra ticks queued join the next update: the clocks move by six, the
    // speed is the displacement over six.
    _ACTOR_advanceSeqTime__X(actor, 5);
    const int32_t clockBefore = actor->seqClock, z = actor->fixedZ;
    tick(1);
    EXPECT_EQ(actor->seqClock, clockBefore + 6);
    EXPECT_EQ(actor->seqTimeAdvance, 0);
    EXPECT_EQ(actor->speed, static_cast<int32_t>(static_cast<float>(actor->fixedZ - z) / 6.0f));
}

TEST_F(Update, TheHeadTurnsWithinLimitsAtTenAnUpdate) {
    _ACTOR_setHeadYawAngle__X(actor, 300);
    tick(1);
    EXPECT_EQ(actor->headYaw, 85);
    EXPECT_EQ(actor->mostate->headYaw, 10);
    tick(10);
    EXPECT_EQ(actor->mostate->headYaw, 85);
    actor->flags |= ACTORFLAG_NOLOOK;
    tick(1);
    EXPECT_EQ(actor->mostate->headYaw, 75);
}

TEST_F(Update, TwoAvoidingPlayersEndFortyApartWhicheverResolves) {
    for (int32_t order = 0; order < 2; order++) {
        SCOPED_TRACE(order);
        ACTOR *a = onSide(0, {0, 0, 0}), *b = onSide(1, {30, 0, 0});
        a->avoidCollisions = b->avoidCollisions = 1;
        tick(order ? std::vector<ACTOR *>{b, a} : std::vector<ACTOR *>{a, b});
        const double dx = (b->fixedX - a->fixedX) / 65536.0, dz = (b->fixedZ - a->fixedZ) / 65536.0;
        EXPECT_NEAR(std::sqrt(dx * dx + dz * dz), 40.0, 0.01);
        EXPECT_EQ(std::abs(intatan(b->fixedX - a->fixedX, b->fixedZ - a->fixedZ) - 256), 5);
        EXPECT_NEAR((a->fixedX + b->fixedX) / 2, 15 << 16, 2);  // about their midpoint
        int32_t m[3];
        MOSTATE_getPositionFast(a->mostate, m);
        EXPECT_EQ(m[0], a->fixedX);
        EXPECT_EQ(a->x, ACTOR_round(a->fixedX));
        // Their destinations, 30 apart, are spread to 40.
        EXPECT_EQ(a->primaryDest[0], -5);
        EXPECT_EQ(b->primaryDest[0], 35);
    }
    // Destinations on one point have no direction to spread along.
    ACTOR *a = onSide(0, {0, 0, 0}), *b = onSide(1, {30, 0, 0});
    a->avoidCollisions = b->avoidCollisions = 1;
    const int32_t same[3] = {15, 0, 0};
    _ACTOR_setPrimaryDest__X(a, same);
    _ACTOR_setPrimaryDest__X(b, same);
    tick({a, b});
    EXPECT_EQ(a->primaryDest[0], 15);
    EXPECT_EQ(b->primaryDest[0], 15);
    EXPECT_EQ(a->primaryDest[2], 0);
}

TEST_F(Update, ACrowdPushesAnAvoidingPlayerOut) {
    ACTOR *a = onSide(0, {0, 0, 0});
    onSide(1, {20, 0, 0});
    onSide(2, {0, 0, 20});
    a->avoidCollisions = 1;
    tick({a});
    EXPECT_EQ(a->nearbyCount, 2);
    // Each neighbour 20 away pushes by (40 - 20) / 20 of the offset (the
    // distances are the fixed square root's, a little short).
    EXPECT_EQ(a->x, a->z);
    EXPECT_GE(a->x, -22);
    EXPECT_LE(a->x, -20);
    // A neighbour on the very point has no direction to push along.
    ACTOR *b = players[1].actor, *c = players[2].actor;
    c->fixedX = a->fixedX, c->fixedZ = a->fixedZ;
    b->fixedX = a->fixedX + (20 << 16), b->fixedZ = a->fixedZ;
    const int32_t x = a->fixedX, z = a->fixedZ;
    tick({a});
    EXPECT_EQ(a->nearbyCount, 2);
    EXPECT_NEAR(a->fixedX, x - (20 << 16), 2 << 16);
    EXPECT_EQ(a->fixedZ, z);
}

TEST_F(Update, ACollisionStepIsLimitedToFiveUnits) {
    struct Case {
        int32_t dx, dz, wantX, wantZ;
    } cases[] = {{12, 0, 5 << 16, 0}, {0, -12, 0, -5 << 16}, {4, 3, 4 << 16, 3 << 16}, {3, 4, 3 << 16, 4 << 16}};
    for (const Case &c : cases) {
        const int32_t from[3] = {1 << 16, 0, 2 << 16};
        int32_t to[3] = {from[0] + (c.dx << 16), 0, from[2] + (c.dz << 16)};
        _ACTOR_LimitCollisionMotion(from, to);
        EXPECT_EQ(to[0] - from[0], c.wantX) << c.dx << "," << c.dz;
        EXPECT_EQ(to[2] - from[2], c.wantZ) << c.dx << "," << c.dz;
    }
}

TEST_F(Update, PeopleInRadiusAreTheSidesAndTheReferee) {
    ACTOR *a = onSide(0, {16384, 0, 16384});
    onSide(1, {16384 + 39, 0, 16384});
    onSide(2, {-16384, 0, -16384});  // 32,768 units off on both axes
    _ACTOR_initRecord__X(&MEM_Actors[ACTOR_REFEREE], 1, std::vector<int32_t>{16384, 0, 16384 - 10}.data(), nullptr,
                         ACTOR_REFEREE);
    _ACTOR_initRecord__X(&MEM_Actors[ACTOR_REFEREE + 1], 1, std::vector<int32_t>{16384, 0, 16384 + 5}.data(), nullptr,
                         ACTOR_REFEREE + 1);
    ACTOR *list[ACTOR_PEOPLE];
    int32_t dist[ACTOR_PEOPLE];
    ASSERT_EQ(GetActorsInRadius(a, 40, list, dist), 2);
    EXPECT_EQ(list[0], players[1].actor);
    EXPECT_EQ(list[1], &MEM_Actors[ACTOR_REFEREE]);
    EXPECT_NEAR(dist[0], 39 << 16, 0x8000);
    EXPECT_EQ(GetActorsInRadius(a, 39, list, dist), 1);  // strictly within
    EXPECT_EQ(GetActorsInRadius(a, 11, list, dist), 1);  // the referee 10 units behind
    EXPECT_EQ(GetActorsInRadius(a, 10, list, dist), 0);
    EXPECT_EQ(GetActorsInRadius(a, -40, list, dist), 2);  // a radius is its square
    EXPECT_EQ(GetActorsInRadius(a, 0, list, dist), 0);
    EXPECT_EQ(GetActorsInRadius(a, 50000, list, dist), 3);
}

TEST_F(Update, AFullSideIsWalkedInRosterOrderPastEmptySlots) {
    // Eleven slots on side 0 (some empty, one player without a body), a
    // short side 1: the list follows side 0's slots, then side 1's, then
    // the referee, whatever the distances.
    PLAYER full[TEAM_PLAYERS]{}, other{};
    const int32_t offset[TEAM_PLAYERS] = {5, 0, 30, 0, 500, 2, 0, 39, 0, 0, 20};  // 0: no player
    for (int32_t i = 0; i < TEAM_PLAYERS; i++) {
        Team[0].roster[i] = offset[i] || i == 3 ? &full[i] : nullptr;
        if (offset[i]) full[i].actor = make({offset[i], 0, 0}, i, &full[i]);
    }
    Team[0].playerCount = TEAM_PLAYERS;
    other.actor = make({0, 0, -7}, TEAM_PLAYERS, &other);
    Team[1].roster[0] = &other;
    Team[1].playerCount = 1;
    _ACTOR_initRecord__X(&MEM_Actors[ACTOR_REFEREE], 1, std::vector<int32_t>{-1, 0, 1}.data(), nullptr, ACTOR_REFEREE);
    ACTOR *list[ACTOR_PEOPLE];
    int32_t dist[ACTOR_PEOPLE];
    ASSERT_EQ(GetActorsInRadius(actor, 40, list, dist), 7);
    const ACTOR *want[] = {full[0].actor, full[2].actor, full[5].actor, full[7].actor, full[10].actor, other.actor,
                           &MEM_Actors[ACTOR_REFEREE]};
    for (int32_t k = 0; k < 7; k++) EXPECT_EQ(list[k], want[k]) << k;
    EXPECT_NEAR(dist[5], 7 << 16, 0x8000);
    // The actor searching is never its own neighbour, full side or not.
    ASSERT_EQ(GetActorsInRadius(full[5].actor, 40, list, dist), 6);
    EXPECT_EQ(list[0], full[0].actor);
    EXPECT_EQ(list[1], full[2].actor);
    EXPECT_EQ(list[2], full[7].actor);
}

TEST_F(Update, TheRadiusTestsWholeUnitsOfTheOffset) {
    // The offset's whole units (rounded down) must lie strictly within the
    // radius on each axis, then by their squares.
    struct Case {
        int32_t fx, fz, radius, want;
    } cases[] = {
        {(39 << 16) + 0xFFFF, 0, 40, 1},  {40 << 16, 0, 40, 0},     {-(39 << 16), 0, 40, 1},
        {-(39 << 16) - 1, 0, 40, 0},      {0, (39 << 16) + 0xFFFF, 40, 1}, {0, -(39 << 16) - 1, 40, 0},
        {0xFFFF, 0xFFFF, 1, 1},           {-1, 0, 1, 0},            {0, 0, 0, 0},
        {-(32766 << 16), 0, 32767, 1},    {-(32767 << 16), 0, 32767, 0}, {(28 << 16), (28 << 16), 40, 1},
        {(29 << 16), (28 << 16), 40, 0},
    };
    for (const Case &c : cases) {
        ACTOR *a = onSide(0, {0, 0, 0});
        ACTOR *b = onSide(1, {0, 0, 0});
        MEM_Actors[ACTOR_REFEREE].fixedX = MEM_Actors[ACTOR_REFEREE].fixedZ = 0x7FFF0000;
        b->fixedX = c.fx;
        b->fixedZ = c.fz;
        ACTOR *list[ACTOR_PEOPLE];
        int32_t dist[ACTOR_PEOPLE];
        EXPECT_EQ(GetActorsInRadius(a, c.radius, list, dist), c.want) << c.fx << "," << c.fz << " r " << c.radius;
    }
}

TEST_F(Update, TheNetsKeepPlayersOutOfTheGoal) {
    const int32_t hl = Field.halfLength;
    struct Case {
        const char *what;
        int32_t px, pz, cx, cz, role;
        int32_t wantX, wantZ, task, seq;
    } cases[] = {
        {"inside the pitch", 170, hl - 60, 170, hl - 10, 5, 170, hl - 10, 0, SEQ_STAND},
        {"into the goal mouth", 100, hl - 5, 100, hl + 5, 5, 100, hl + 5, 0, SEQ_STAND},
        {"into the side net", 170, hl - 5, 170, hl + 5, 5, 155, hl - 5, TASK_STUN, SEQ_NET},
        {"a goalkeeper", 170, hl - 5, 170, hl + 5, 0, 155, hl - 5, 0, SEQ_STAND},
        {"out of the back", 0, hl + 90, 0, hl + 100, 5, 0, hl + 90, TASK_STUN, SEQ_NET},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ACTOR *a = onSide(0, {c.cx, 0, c.cz});
        players[0].role = c.role;
        players[0].task = 0;
        int32_t prev[3] = {c.px << 16, 0, c.pz << 16};
        _ACTOR_checkBoundaries(a, prev);
        EXPECT_EQ(a->x, c.wantX);
        EXPECT_EQ(a->z, c.wantZ);
        EXPECT_EQ(players[0].task, c.task);
        EXPECT_EQ(a->sequence->id, c.seq);
        if (c.seq == SEQ_NET) {
            EXPECT_EQ(players[0].taskParam1, 20 - 4 + 4);  // the sequence's length and its last blend
            EXPECT_EQ(prev[0], a->fixedX);                 // the update starts from the corrected point
        }
    }
}

TEST_F(Update, MoveDirectionHasHysteresis) {
    struct Case {
        int32_t move, facing, speed, previous, want;
    } cases[] = {
        {130, 0, 1, 1, 1}, {130, 0, 1, 0, 4}, {-130, 0, 1, 0, 3}, {120, 0, 1, 3, 4}, {120, 0, 1, 0, 1},
        {400, 0, 1, 0, 2}, {400, 0, 1, 1, 4}, {-420, 0, 1, 4, 3}, {0, 0, 0, 1, 0},  {130 + 1024, 1024, 1, 2, 4},
    };
    for (const Case &c : cases)
        EXPECT_EQ(_ACTOR_getMoveDirRelFacing(c.move, c.facing, c.speed, c.previous), c.want)
            << c.move << " " << c.previous;
    actor->flags = 0;
    actor->speed = 1;
    actor->moveAngle = 300;
    _ACTOR_updateMoveDir(actor);
    EXPECT_EQ(actor->moveDir, 4);
    EXPECT_NE(actor->flags & ACTORFLAG_DISCONTINUITY, 0u);
}

TEST_F(Update, TravelDistanceAcceleratesToACappedSpeed) {
    actor->maxSpeed = actor->maxNormSpeed = 20 << 16;
    actor->accel = 0x4000;
    struct Case {
        int32_t moveDir, ticks, forceForward, want;
    } cases[] = {
        {0, 0, 0, 0},      {0, 10, 0, 12},   // 0.25 a tick: 12.5 units in 10 ticks
        {0, 100, 0, 858},  // 44 ticks up to 11.0, then 56 at it
        {2, 100, 0, 450},  // backward: 20 ticks up to 5.0, then 80 at it
        {2, 100, 1, 858},
    };
    for (const Case &c : cases) {
        actor->moveDir = c.moveDir;
        EXPECT_EQ(_ACTOR_getMaxTravelDist__X(actor, 0, c.ticks, 1, c.forceForward), c.want) << c.ticks;
    }
    // Already at the target speed: target speed x time.
    actor->speed = 5 << 16;
    actor->moveDir = 1;
    actor->moveAngle = 0;
    actor->maxSpeed = 5 << 16;
    EXPECT_EQ(_ACTOR_getMaxTravelDist__X(actor, 0, 10, 1, 0), 50);
}

}  // namespace
