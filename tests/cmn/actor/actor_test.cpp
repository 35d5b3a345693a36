// The actor record: life cycle, initialisation, destinations and accessors.
#include "tests/cmn/actor/actorfixture.h"

namespace {

using Record = ActorTest;

TEST_F(Record, InitialisationStandsTheActorOnItsPoint) {
    // The actor's own height differs from the 50 in the point, so the later check for 7 shows
    // which of the two is used.
    actor->fixedY = 7 << 16;
    actor->flags = 0xFFFF;
    const int32_t at[3] = {120, 50, -40};
    PLAYER owner{};  // a player without ratings: the translation scale stays 1
    // The second argument asks for a full initialisation, which also sets owner, id and motion
    // state.
    _ACTOR_initRecord__X(actor, 1, at, &owner, 5);
    EXPECT_EQ(actor->sequence->id, SEQ_STAND);
    ASSERT_NE(actor->mostate, nullptr);
    EXPECT_EQ(actor->parent, &owner);
    EXPECT_EQ(actor->id, 5);
    EXPECT_EQ(actor->prevSeqTime, -1);
    EXPECT_EQ(actor->globalRateScale, 1.0f);
    EXPECT_EQ(actor->runFatigueTilt, -6);
    EXPECT_EQ(actor->headTilt, -6);
    EXPECT_EQ(actor->useHeightScale, 1);
    EXPECT_EQ(actor->moPoseBuffer, &Animate.pose);
    EXPECT_EQ(std::vector<int32_t>(actor->pos, actor->pos + 3), (std::vector<int32_t>{120, 7, -40}));
    EXPECT_EQ(actor->fixedY, 7 << 16);  // the height is kept
    EXPECT_EQ(actor->dest, actor->primaryDest);
    EXPECT_EQ(actor->primaryDest[0], 120);
    EXPECT_EQ(actor->primaryDest[2], -40);
    int32_t p[3];
    MOSTATE_getPositionFast(actor->mostate, p);
    // The motion state holds 16.16 fixed point, while pos holds whole units.
    EXPECT_EQ(p[0], 120 << 16);
    EXPECT_EQ(p[2], -40 << 16);

    // Initialised again in full, the record gives its motion states back.
    const int32_t free = pMo->freeCount;
    _ACTOR_initRecord__X(actor, 1, at, &owner, 5);
    // An equal free count means that the old state was returned before or after a new one was
    // taken; a leak would lower it.
    EXPECT_EQ(pMo->freeCount, free);
    // Not in full: owner, id and motion state stay.
    MOSTATE *m = actor->mostate;
    _ACTOR_initRecord__X(actor, 0, at, nullptr, 9);
    EXPECT_EQ(actor->parent, &owner);
    EXPECT_EQ(actor->id, 5);
    EXPECT_EQ(actor->mostate, m);

    EXPECT_EQ(ACTOR_free(nullptr), 0);
    ACTOR *fresh = ACTOR_new();
    EXPECT_EQ(fresh->mostate, nullptr);
    EXPECT_EQ(fresh->flags, 0u);
    EXPECT_EQ(ACTOR_free(fresh), 1);
}

TEST_F(Record, CallbacksAndTheAnimationClock) {
    ACTOR_setCallbacks(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(ACTOR_callbacks.timer, timer);  // null leaves a slot
    EXPECT_EQ(ACTOR_callbacks.letGoBall, letGo);
    const int32_t before = MO_getTimer();
    // 0x28000 is 2.5 ticks in 16.16; the motion timer moves by 0x280, the same 2.5 with 8 fraction
    // bits.
    ACTOR_advanceTimer(0x28000);
    EXPECT_EQ(Animate.clock, 18);
    EXPECT_EQ(MO_getTimer() - before, 0x280);
}

TEST_F(Record, AccessorCases) {
    struct Case {
        int32_t in, out;
    };
    // A full turn is 1024 and results lie from -511 to 512: 600 becomes 600 - 1024 = -424, and
    // -512 becomes 512, so half a turn has a single form.
    for (const Case c : {Case{600, -424}, Case{512, 512}, Case{513, -511}, Case{-512, 512}, Case{1024 + 5, 5}}) {
        _ACTOR_setFaceAngle__X(actor, c.in);
        EXPECT_EQ(actor->reqFaceAngle, c.out) << c.in;
    }
    // Inputs 14 and 20 give the same tilt, so the value is held at the top instead of growing
    // further.
    for (const Case c : {Case{-3, -6}, Case{1, -3}, Case{14, 54}, Case{20, 54}}) {
        _ACTOR_setupRunFatigue__X(actor, c.in);
        EXPECT_EQ(actor->runFatigueTilt, c.out) << c.in;
    }
    _ACTOR_setFaceAngle__X(actor, 100);
    _ACTOR_setFaceXZ__X(actor, 0, 0);
    // A zero direction has no angle, so the earlier request of 100 must survive. Along x the angle
    // is 256, a quarter turn.
    EXPECT_EQ(actor->reqFaceAngle, 100);
    _ACTOR_setFaceXZ__X(actor, 10, 0);
    EXPECT_EQ(actor->reqFaceAngle, 256);

    EXPECT_EQ(_ACTOR_setAvoidCollisions__X(actor, 1), 0);
    EXPECT_EQ(actor->collisionLimitTicks, 10);
    // A value other than the starting 10 makes a restart of the countdown visible.
    actor->collisionLimitTicks = 3;
    EXPECT_EQ(_ACTOR_setAvoidCollisions__X(actor, 1), 1);
    EXPECT_EQ(actor->collisionLimitTicks, 3);  // already on: not restarted

    // While movement is prescriptive a speed request is dropped, unless the last argument forces
    // it.
    actor->prescriptiveMovement = 1;
    _ACTOR_setReqSpeed__X(actor, 5, 0);
    EXPECT_EQ(actor->reqSpeed, 0);
    _ACTOR_setReqSpeed__X(actor, 5, 1);
    EXPECT_EQ(actor->reqSpeed, 5);

    actor->useHeightScale = 0;
    actor->heightScale = 0x8000;
    // The scale is 16.16: with the switch off the stored half is ignored and 1.0 comes back.
    EXPECT_EQ(_ACTOR_getHeightScale__X(actor), 0x10000);
    actor->useHeightScale = 1;
    EXPECT_EQ(_ACTOR_getHeightScale__X(actor), 0x8000);
}

TEST_F(Record, HeadPointsAtACoordinate) {
    _ACTOR_blip__X(actor, std::vector<int32_t>{100, 0, 100}.data());
    // The point is 96 above the actor's floor position and gives no tilt, so tilt is measured from
    // that height.
    const int32_t ball[3] = {100, 96, 200};
    _ACTOR_pointHeadAtCoord__X(actor, ball);
    EXPECT_EQ(actor->headYawAngle, 0);
    EXPECT_EQ(actor->headTiltAngle, 0);
    EXPECT_NE(actor->flags & ACTORFLAG_HEADTILT, 0u);
    const int32_t high[3] = {200, 196, 100};  // 100 up at 100 along x
    _ACTOR_pointHeadAtCoord__X(actor, high);
    EXPECT_EQ(actor->headYawAngle, 256);
    // 100 up at 100 across is an eighth of a turn, 128 of 1024, and looking up is negative.
    EXPECT_EQ(actor->headTiltAngle, -128);
    actor->facing = 40;
    _ACTOR_pointHeadAtCoord__X(actor, std::vector<int32_t>{100, 96, 100}.data());
    EXPECT_EQ(actor->headYawAngle, 40);  // on the spot: the facing
}

TEST_F(Record, Destinations) {
    // A standing actor sent to its own integer point is blipped there.
    actor->fixedX = (50 << 16) + 0x4000;
    actor->fixedZ = (20 << 16) + 0x9000;
    _ACTOR_setPrimaryDest__X(actor, std::vector<int32_t>{50, 0, 20}.data());
    EXPECT_EQ(actor->fixedX, 50 << 16);
    EXPECT_EQ(actor->fixedZ, 20 << 16);
    EXPECT_EQ(actor->destDist, 0);

    // The same primary destination again changes nothing.
    const int32_t far[3] = {50, 0, 320};
    _ACTOR_setPrimaryDest__X(actor, far);
    // The actor was blipped to z 20, so z 320 is 300 units away, straight along z, which is angle
    // 0.
    EXPECT_EQ(actor->destDist, 300 << 16);
    EXPECT_EQ(actor->destDistAngle, 0);
    // The flag serves as a marker: a destination that takes effect clears it, so its staying 1
    // proves that the repeated call did nothing.
    actor->prescriptiveMovement = 1;
    _ACTOR_setPrimaryDest__X(actor, far);
    EXPECT_EQ(actor->prescriptiveMovement, 1);

    // The secondary destination overrides until cleared.
    const int32_t side[3] = {350, 0, 20};
    EXPECT_EQ(_ACTOR_setSecondaryDest__X(actor, side), 1);
    // The result tells whether the destination changed, hence 0 for the same point.
    EXPECT_EQ(_ACTOR_setSecondaryDest__X(actor, side), 0);
    EXPECT_EQ(actor->dest, actor->secondaryDest);
    EXPECT_EQ(actor->destDistAngle, 256);
    EXPECT_EQ(actor->prescriptiveMovement, 0);
    // The primary one set while a secondary is set always takes effect.
    actor->prescriptiveMovement = 1;
    // The point equals the stored primary one, yet it must not be skipped here, because the
    // secondary destination is the one in force.
    _ACTOR_setPrimaryDest__X(actor, far);
    EXPECT_EQ(actor->secondarySet, 0);
    EXPECT_EQ(actor->dest, actor->primaryDest);
    EXPECT_EQ(actor->prescriptiveMovement, 0);
    _ACTOR_setSecondaryDest__X(actor, side);
    _ACTOR_clearSecondaryDest__X(actor);
    EXPECT_EQ(actor->dest, actor->primaryDest);
    EXPECT_EQ(actor->destDist, 300 << 16);

    // Under one unit away the angle is the move angle, or the facing.
    actor->fixedZ = (320 << 16) - 0x8000;
    // The actor was moved by hand to half a unit from its goal, so the distance has to be worked
    // out again before the angle is asked for.
    _ACTOR_calcDistToDest(actor);
    actor->facing = 77;
    actor->moveAngle = -200;
    actor->speed = 0;
    EXPECT_EQ(_ACTOR_getDestDistAngle__X(actor), 77);
    // Speed makes the choice: a standing actor answers with its facing, a moving one with its move
    // angle.
    actor->speed = 0x10000;
    EXPECT_EQ(_ACTOR_getDestDistAngle__X(actor), -200);
}

}  // namespace
