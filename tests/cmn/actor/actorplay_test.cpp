// Playing sequences on an actor: angle rules, blends, tags, the walk from
// animation to animation and sequence to sequence, the ball hand-over,
// blips, multi-player and script animations.
#include "tests/cmn/actor/actorfixture.h"

namespace {

using Play = ActorTest;

int32_t worldFacing(ACTOR *a) { return ACTOR_fold(MOSTATE_getFacing(a->mostate)); }

TEST_F(Play, EachVariantSetsTheFacingAtTheStartTick) {
    // "ONCE" plays an animation that faces 100 throughout.
    _ACTOR_playSequence__X(actor, SEQ_ONCE, 40, nullptr, nullptr, 2, 0, 0, nullptr, 0, -1);
    EXPECT_EQ(worldFacing(actor), 140);
    EXPECT_EQ(actor->seqStartFacing, 40);
    actor->facing = 200;
    _ACTOR_playSeqMatchFacing__X(actor, SEQ_ONCE, nullptr, nullptr, 2, 0, 0, nullptr, 0, -1);
    EXPECT_EQ(worldFacing(actor), 200);
    _ACTOR_playSeqStartFacing__X(actor, SEQ_ONCE, -300, nullptr, nullptr, 2, 0, 0, nullptr, 0, -1);
    EXPECT_EQ(worldFacing(actor), -300);
    EXPECT_EQ(actor->facing, -300);
    // Moving along +x, a walk forward along +z is turned onto the move.
    actor->speed = 0x10000;
    actor->moveAngle = 256;
    _ACTOR_playSeqMatchMovement__X(actor, SEQ_WALK, nullptr, nullptr, 2, 0, 0, nullptr, 0, -1);
    EXPECT_EQ(actor->seqStartFacing, 256);
    tick(4);
    EXPECT_NEAR(actor->fixedX, 8 << 16, 0x2000);
    EXPECT_NEAR(actor->fixedZ, 0, 0x2000);
    EXPECT_EQ(actor->moveAngle, 256);
}

TEST_F(Play, BlendsFadeUnlessCutOrFirst) {
    EXPECT_EQ(actor->mostate->next, nullptr);  // the first play had no entry to take a blend from
    _ACTOR_playSequence__X(actor, SEQ_ONCE, 0, nullptr, nullptr, 2, 0, 0, nullptr, 0, 10);
    EXPECT_EQ(actor->mostate->next, nullptr);
    _ACTOR_playSequence__X(actor, SEQ_WALK, 0, nullptr, nullptr, 0, 0, 0, nullptr, 0, 10);
    ASSERT_NE(actor->mostate->next, nullptr);
    EXPECT_EQ(_ACTOR_isBlendingBetweenTwoSequences__X(actor), 1);
}

struct Fired {
    int32_t tick, clock;
};
std::vector<Fired> fired;
void onTag(void *, ANIMSEQUENCE_TAG **slot) { fired.push_back({(*slot)->tick, ActorTest::timer()}); }

int32_t chooser(int32_t current, int32_t next, void **outNext, void *data, int32_t *, int32_t *, int32_t *) {
    static_cast<std::vector<int32_t> *>(data)->insert(static_cast<std::vector<int32_t> *>(data)->end(), {current, next});
    *outNext = nullptr;
    return SEQ_TURN;
}

TEST_F(Play, TagsFireOnceAndSequencesChain) {
    fired.clear();
    _ACTOR_playSequence__X(actor, SEQ_TAGGED, 0, nullptr, onTag, 0, 0, 0, nullptr, 0, -1);
    tick(15);
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[0].tick, 3);
    EXPECT_EQ(fired[0].clock, 3);
    EXPECT_EQ(fired[1].tick, 5);
    EXPECT_EQ(actor->sequence->id, SEQ_TAGGED);
    tick(1);  // the end: the default next sequence, without the tag callback
    EXPECT_EQ(actor->sequence->id, SEQ_STAND);
    EXPECT_EQ(actor->tagCallback, nullptr);
    EXPECT_EQ(actor->seqTime, 0);

    // A chooser replaces the default and hears both ids.
    std::vector<int32_t> heard;
    _ACTOR_playSequence__X(actor, SEQ_TAGGED, 0, chooser, nullptr, 0, 0, 0, &heard, 0, -1);
    tick(16);
    EXPECT_EQ(heard, (std::vector<int32_t>{SEQ_TAGGED, SEQ_STAND}));
    EXPECT_EQ(actor->sequence->id, SEQ_TURN);
    EXPECT_EQ(actor->animCallback, nullptr);

    // Without a next sequence a sequence starts again.
    _ACTOR_playSequence__X(actor, SEQ_ONCE, 0, nullptr, nullptr, 0, 0, 0, nullptr, 0, -1);
    tick(18);
    EXPECT_EQ(actor->sequence->id, SEQ_ONCE);
    EXPECT_EQ(actor->seqTime, 2);
}

TEST_F(Play, ASequenceThatEndsAsItStartsDoesNotChainForever) {
    _ACTOR_playSequence__X(actor, SEQ_SHORT, 0, nullptr, nullptr, 0, 0, 0, nullptr, 0, -1);
    EXPECT_EQ(actor->sequence->id, SEQ_SHORT);
    tick(3);
    EXPECT_EQ(actor->sequence->id, SEQ_SHORT);
}

TEST_F(Play, AnimationsOfASequenceFollowAtMatchingFacing) {
    actor->facing = 64;
    _ACTOR_playSeqMatchFacing__X(actor, SEQ_TWO, nullptr, nullptr, 0, 0, 0, nullptr, 0, -1);
    tick(7);
    EXPECT_EQ(actor->animIndex, 0);
    tick(1);
    EXPECT_EQ(actor->animIndex, 1);
    EXPECT_EQ(worldFacing(actor), 64);  // the second faces 100 in its own frame
    tick(8);
    EXPECT_EQ(actor->sequence->id, SEQ_STAND);
    EXPECT_EQ(worldFacing(actor), 64);
}

TEST_F(Play, ABlendedChainRunsThroughEveryEntryAndSequence) {
    // LEAD (16 ticks, a blend of 4 at its end) is followed by the two-part
    // FALL (down to tick 12 with a blend of 4, up from 12 to 28), then the
    // stand.  Each change starts inside the motion callback with a blend.
    _ACTOR_playSequence__X(actor, SEQ_LEAD, 0, nullptr, nullptr, 0, 0, 0, nullptr, 0, -1);
    const int32_t free = pMo->freeCount;
    tick(12);
    EXPECT_EQ(actor->sequence->id, SEQ_FALL);
    EXPECT_EQ(actor->animIndex, 0);
    tick(12);
    EXPECT_EQ(actor->sequence->id, SEQ_FALL);
    EXPECT_EQ(actor->animIndex, 1);
    tick(16);
    EXPECT_EQ(actor->sequence->id, SEQ_STAND);
    // Every blend has ended: the actor holds one motion state again.
    tick(8);
    EXPECT_EQ(actor->mostate->next, nullptr);
    EXPECT_EQ(pMo->freeCount, free);
}

TEST_F(Play, TheBallIsHeldFromContactToRelease) {
    _ACTOR_playSequence__X(actor, SEQ_BALL, 0, nullptr, nullptr, 0, 0, 0, nullptr, 0, -1);
    tick(3);
    EXPECT_EQ(actor->inContactWithBall, 0);
    tick(2);
    EXPECT_EQ(actor->inContactWithBall, 1);
    _ACTOR_updateBallPosition__X(actor);
    ASSERT_EQ(balls.size(), 1u);
    EXPECT_EQ(balls[0][1], 2 << 16);  // held 10 up, handed over 8 lower
    EXPECT_EQ(balls[0][2], 20 << 16);
    int32_t at[3];
    _ACTOR_getBallPos__X(actor, at);
    EXPECT_EQ(std::vector<int32_t>(at, at + 3), (std::vector<int32_t>{0, 2, 20}));
    controls = 0;  // the owner does not hold it: no hand-over
    _ACTOR_updateBallPosition__X(actor);
    EXPECT_EQ(balls.size(), 1u);
    tick(4);
    EXPECT_EQ(actor->inContactWithBall, 0);
    EXPECT_EQ(letGos, 1);
    ASSERT_EQ(balls.size(), 2u);
    EXPECT_EQ(balls[1][1], 2 << 16);
}

TEST_F(Play, TheBallMovesWithTheSequenceOverItsNextTick) {
    _ACTOR_playSequence__X(actor, SEQ_WALK, 256, nullptr, nullptr, 0, 0, 0, nullptr, 0, -1);
    tick(3);
    int32_t v[3] = {-1, -1, -1};
    ASSERT_EQ(_ACTOR_getBallVel__X(actor, v), 1);
    EXPECT_EQ(v[0], 2 << 16);  // 2 units a tick, turned along +x
    EXPECT_EQ(v[1], 0);
    EXPECT_EQ(v[2], 0);
}

TEST_F(Play, SmoothBlipsSpreadACorrection) {
    struct Case {
        int32_t dx, dz, ticks, result, perX, perZ;
    } cases[] = {{10, -5, 4, 1, 0x28000, -0x14000}, {0, 0, 10, 0, 0, 0}, {3, 3, 0, 0, 0, 0}};
    for (const Case &c : cases) {
        actor->smoothBlipX = actor->smoothBlipZ = actor->smoothBlipTicks = 99;
        EXPECT_EQ(_ACTOR_smoothBlip__X(actor, c.dx, c.dz, c.ticks), c.result);
        EXPECT_EQ(actor->smoothBlipX, c.perX);
        EXPECT_EQ(actor->smoothBlipZ, c.perZ);
        EXPECT_EQ(actor->smoothBlipTicks, c.result ? c.ticks : 0);
    }
    _ACTOR_smoothBlip__X(actor, 10, -5, 4);
    tick(2);
    EXPECT_EQ(actor->fixedX, 0x50000);
    EXPECT_EQ(actor->fixedZ, -0x28000);
    tick(4);
    EXPECT_EQ(actor->fixedX, 10 << 16);
    EXPECT_EQ(actor->smoothBlipTicks, 0);
}

TEST_F(Play, ATranslationTagMovesTheBody) {
    _ACTOR_playSequence__X(actor, SEQ_TRANS, 0, nullptr, nullptr, 0, 0, 0, nullptr, 0, -1);
    tick(4);
    EXPECT_EQ(actor->fixedZ, 8 << 16);  // 16 units over ticks 0 to 8
    tick(8);
    EXPECT_EQ(actor->fixedZ, 16 << 16);
}

TEST_F(Play, PartnersTakeTheirPlacesFromThePlayerInfoChain) {
    ACTOR *p1 = make({0, 0, 300}, 31), *p2 = make({0, 0, -300}, 32);
    ACTOR *actors[3] = {actor, p1, p2};
    _ACTOR_playMultiPlayerAnimMatchFacing__X(actors, 3, SEQ_MP1, 0, 0, 4, 0, nullptr, nullptr, -1);
    EXPECT_EQ(actor->sequence->id, SEQ_MP1);
    EXPECT_EQ(p1->sequence->id, SEQ_MP2);
    EXPECT_EQ(p2->sequence->id, SEQ_MP3);
    EXPECT_EQ(p1->facing, 512);
    EXPECT_EQ(p2->facing, 256);
    EXPECT_EQ(p1->smoothBlipX, 15 << 16);   // to (60, 0) over 4 ticks
    EXPECT_EQ(p1->smoothBlipZ, -75 << 16);
    EXPECT_EQ(p2->smoothBlipX, -20 << 16);  // to (-80, 0)
    EXPECT_EQ(p2->smoothBlipZ, 75 << 16);
    tick({actor, p1, p2}, 4);
    EXPECT_EQ(p1->x, 60);
    EXPECT_EQ(p1->z, 0);

    // Mirrored the places swap sides; one actor plays alone; a missing
    // partner ends the chain.
    ACTOR *mirrored[3] = {actor, p1, nullptr};
    _ACTOR_playMultiPlayerAnimMatchFacing__X(mirrored, 3, SEQ_MP1, 0, 0, 1, 1, nullptr, nullptr, -1);
    EXPECT_EQ(p1->smoothBlipX, -120 << 16);
    _ACTOR_playSequence__X(p1, SEQ_STAND, 0, nullptr, nullptr, 2, 0, 0, nullptr, 0, -1);
    _ACTOR_playMultiPlayerAnimMatchFacing__X(actors, 1, SEQ_MP1, 0, 0, 4, 0, nullptr, nullptr, -1);
    EXPECT_EQ(p1->sequence->id, SEQ_STAND);
}

TEST_F(Play, ScriptAnimationsComeOnlyFromDynamicTables) {
    EXPECT_EQ(_ACTOR_setScriptAnim__X(actor, SEQ_WALK, 0, 0, 0, 0), -1);
    EXPECT_EQ(_ACTOR_setScriptAnim__X(actor, -5, 0, 0, 0, 0), -1);
    EXPECT_EQ(_ACTOR_setScriptAnim__X(actor, SequenceTable.count + 3, 0, 0, 0, 0), -1);  // no table linked
    EXPECT_EQ(actor->sequence->id, SEQ_STAND);
    EXPECT_EQ(actor->scriptAnim, 0);
    static ANIMATE_DYNAMICENTRY table[1] = {{nullptr, 0, "WALK"}};
    const int32_t first = ANIMATE_linkDynamicAnimTable(table, 1);
    ASSERT_EQ(first, SequenceTable.count);
    EXPECT_EQ(_ACTOR_setScriptAnim__X(actor, first, 256, 0, 0, 0), first);
    EXPECT_EQ(actor->scriptAnim, 1);
    EXPECT_EQ(actor->sequence->id, SEQ_SCRIPT);
    EXPECT_EQ(actor->mostate->row, MO_locateAnim("WALK"));
    EXPECT_EQ(actor->mostate->callback, _ACTOR_scriptAnimCallback);
    ANIMATE_unlinkDynamicAnimTable(first);
}

TEST_F(Play, WithoutAFreeMotionStateAFirstPlayIsSkipped) {
    std::vector<MOSTATE *> taken;
    while (MOSTATE *s = MOSTATE_new()) taken.push_back(s);
    ACTOR *late = ACTOR_new();
    made.push_back(late);
    _ACTOR_initRecord__X(late, 1, std::vector<int32_t>{10, 0, 10}.data(), nullptr, 33);
    EXPECT_EQ(late->mostate, nullptr);
    EXPECT_EQ(late->sequence, nullptr);
    EXPECT_EQ(late->x, 10);
    tick({late}, 2);  // nothing to advance
    EXPECT_EQ(late->x, 10);
    // One that has its motion state keeps playing on it.
    _ACTOR_playSequence__X(actor, SEQ_WALK, 0, nullptr, nullptr, 0, 0, 0, nullptr, 0, 8);
    EXPECT_EQ(actor->sequence->id, SEQ_WALK);
    for (MOSTATE *s : taken) MOSTATE_delete(s);
}

}  // namespace
