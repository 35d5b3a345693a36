/*
 * Runs motion states through play, cross-fade and timer steps, and checks the chain that hangs
 * from an owner pointer: newest state at the head, older one behind it. A test fills a request,
 * passes it to MOSTATE_play or MOSTATE_xfade with the address of its owner pointer, then moves
 * time with the fixture's ticks, which may change or clear that pointer. The world behind pMo
 * holds the state pool and the quality switches, and the logging call-back writes to the global
 * g_events. Times count 256 to the tick; weights, rates and positions are 16.16 fixed point, so
 * 0x10000 is 1.0.
 */
#include <map>
#include <random>
#include <string>

#include "cmn/src/ai/api/game.h"
#include "cmn/src/mo/mostate.h"
#include "core/intmath.h"
#include "tests/cmn/mo/mofixture.h"

namespace {

// A copy of what a call-back saw. The state goes on changing during the same advance, so its
// fields are taken down at the moment of the call.
struct Event {
    std::string row;
    uint32_t flags;
    int32_t elapsed;
};
std::vector<Event> g_events;

MOSTATE *record(MOSTATE *s) {
    g_events.push_back({s->row ? s->row->name : "", s->flags, s->elapsed});
    return s;
}

// Fixture with four animations of 9 keys, two ticks apart and so 16 ticks long, and one empty
// owner to play on.
class MoState : public MotionWorld {
protected:
    MOANIM *walk = nullptr, *kick = nullptr, *loop = nullptr, *other = nullptr;
    MOSTATE *owner = nullptr;

    void SetUp() override {
        MotionWorld::SetUp();
        GameTime.ticks = 0;
        g_events.clear();
        MOTIONANIM k = MOFIXTURE_walk("KICK", 9, 16);
        k.contactTick = 3, k.releaseTick = 5;
        // The ball of KICK moves along z with each key, while OTHER holds it still at raw 64 and
        // 320. Raw values are 32 to the unit, so that is 2 and 10 units.
        for (size_t i = 0; i < k.frames.size(); i++) k.frames[i].ball[2] = static_cast<int16_t>(40 + 8 * i);
        MOTIONANIM o = MOFIXTURE_walk("OTHER", 9, 0);
        for (MOTIONFRAME &f : o.frames) f.ball[0] = 64, f.ball[1] = 320;
        MO_addAnimList(image({MOFIXTURE_walk("WALK", 9, 32), k, MOFIXTURE_walk("LOOP", 9, 8), o}));
        walk = MO_locateAnim("WALK"), kick = MO_locateAnim("KICK");
        loop = MO_locateAnim("LOOP"), other = MO_locateAnim("OTHER");
    }
    MOREQ req(MOANIM *row, uint32_t flags = 0, MOSTATECALLBACK cb = nullptr) {
        MOREQ r{};
        r.row = row, r.flags = flags, r.callback = cb;
        return r;
    }
    // Moves the shared timer by n ticks and lets this one owner catch up. One call gives a state
    // at most 12 ticks of animation and 30 of blend, so longer runs need several calls.
    void ticks(int32_t n) {
        MO_advanceTimer(n * 256);
        MOSTATE_advanceAnim(&owner);
    }
    int32_t inUse() {
        int32_t n = 0;
        for (int32_t i = 0; i < pMo->stateCount; i++) n += (pMo->pool[i].flags & MOSTATE_INUSE) != 0;
        return n;
    }
};

// Random plays, cross-fades and timer steps on four bodies: chains stay at
// two states, global weights sum to 1.0 and an insertion changes no kept
// state's weight.
TEST_F(MoState, ChainInvariantsHoldOverRandomRequests) {
    std::mt19937 rng(17);
    MOSTATE *owners[4] = {};
    MOANIM *rows[] = {walk, kick, loop, other};
    for (int32_t step = 0; step < 3000; step++) {
        MOSTATE **o = &owners[rng() % 4];
        const uint32_t op = rng() % 10;
        if (op < 3) {
            // Weights by state address, taken before the insertion. The comparison leaves out the
            // head, since the insertion puts a new state there, possibly in a slot that was used
            // before.
            std::map<MOSTATE *, int32_t> before;
            int32_t v[4];
            const int32_t n = MOSTATE_getGlobalBlendValues(*o, v);
            int32_t i = 0;
            for (MOSTATE *s = *o; s && i < n; s = s->next, i++) before[s] = v[i];
            MOREQ r = req(rows[rng() % 4], rng() % 2 ? uint32_t{MOSTATE_LOOPING} : 0u);
            MOSTATE_xfade(o, &r, static_cast<int32_t>(rng() % 0x2000));
            const int32_t m = MOSTATE_getGlobalBlendValues(*o, v);
            i = 0;
            for (MOSTATE *s = *o; s; s = s->next, i++)
                if (i > 0 && before.count(s)) { EXPECT_NEAR(v[i], before[s], 2) << step; }
            EXPECT_LE(m, 2);
        } else if (op < 4) {
            MOREQ r = req(rows[rng() % 4], MOSTATE_LOOPING);
            MOSTATE_play(o, &r);
        } else {
            MO_advanceTimer(static_cast<int32_t>(rng() % 2000));
            for (MOSTATE *&head : owners) MOSTATE_advanceAnim(&head);
        }
        for (MOSTATE *head : owners) {
            if (!head) continue;
            int32_t v[4];
            const int32_t n = MOSTATE_getGlobalBlendValues(head, v);
            ASSERT_LE(n, 2) << step;
            EXPECT_NEAR(v[0] + v[1], 0x10000, 2) << step;
            EXPECT_EQ(head->prev, nullptr);
            if (head->next) { EXPECT_EQ(head->next->prev, head); }
        }
        // Each used state must hang from one of the four owners, and the rest must be counted
        // free. A state dropped from a chain without going back to the pool would show up here.
        int32_t chained = 0;
        for (MOSTATE *head : owners) chained += MOSTATE_getNumAnimsPlaying(head);
        ASSERT_EQ(inUse(), chained) << step;
        ASSERT_EQ(pMo->freeCount, pMo->stateCount - chained) << step;
    }
}

TEST_F(MoState, CrossFadeLengthsAndCaps) {
    // Below two ticks the new animation plays at once.
    MOREQ w = req(walk, MOSTATE_LOOPING), k = req(kick);
    MOSTATE_play(&owner, &w);
    MOSTATE_xfade(&owner, &k, 511);
    EXPECT_EQ(MOSTATE_getNumAnimsPlaying(owner), 1);
    EXPECT_EQ(owner->row, kick);
    EXPECT_EQ(owner->blend, 0x10000);
    // Two ticks: half weight after one tick, the old state gone after two.
    MOSTATE_play(&owner, &w);
    MOSTATE_xfade(&owner, &k, 512);
    ASSERT_EQ(MOSTATE_getNumAnimsPlaying(owner), 2);
    EXPECT_EQ(owner->blendRate, 0x8000);
    EXPECT_EQ(owner->next->flags & MOSTATE_SLAVE, MOSTATE_SLAVE);
    ticks(1);
    EXPECT_EQ(owner->blend, 0x8000);
    ticks(1);
    EXPECT_EQ(MOSTATE_getNumAnimsPlaying(owner), 1);
    EXPECT_EQ(owner->flags & (MOSTATE_FADINGIN | MOSTATE_HASSLAVES | MOSTATE_BLENDING), 0u);
    // 1.5 ticks before a non-looping head's end: no room for a fade.
    MOSTATE_play(&owner, &k);
    // Leaves 384 units, under the 512 a fade needs. The old head's remaining time limits the 16
    // ticks asked for, so the new animation starts at once.
    owner->elapsed = owner->duration - 384;
    MOSTATE_xfade(&owner, &w, 0x1000);
    EXPECT_EQ(MOSTATE_getNumAnimsPlaying(owner), 1);
    EXPECT_EQ(owner->row, walk);
    // A 40-tick jump: 12 ticks of animation, 30 of blend.
    MOSTATE_xfade(&owner, &k, 64 * 256);
    // 0x10000 / 64 = 1024 a tick. The old head loops, so its end sets no limit here; after 30
    // counted ticks the weight is 30720 of 65536 and both states remain.
    EXPECT_EQ(owner->blendRate, 1024);
    ticks(40);
    EXPECT_EQ(owner->elapsed, 12 * 256);
    EXPECT_EQ(owner->blend, 30 * 1024);
    EXPECT_EQ(owner->next->elapsed, 12 * 256);
}

TEST_F(MoState, ThreeWrapsInOneCallReportOneLoop) {
    MOREQ r = req(loop, MOSTATE_LOOPING, record);
    // Starting at 100 shows that the remainder survives the wraps: 100 + 12 * 256 * 4 = 12388,
    // less three durations of 4096, is 100 again.
    r.start = 100;
    MOSTATE_play(&owner, &r);
    g_events.clear();
    MOSTATE_setRateScale(owner, 0x40000);  // 12 ticks x 4 = three loops of 16 ticks
    ticks(12);
    ASSERT_EQ(g_events.size(), 1u);
    EXPECT_EQ(g_events[0].elapsed, owner->duration);  // snapped to the end
    EXPECT_TRUE(g_events[0].flags & MOSTATE_WRAPPED);
    EXPECT_EQ(owner->elapsed, 100);
    EXPECT_EQ(owner->eventTime, -1);
}

TEST_F(MoState, ContactComesBeforeReleaseEachSnappedUnlessAsked) {
    const struct {
        uint32_t flags;
        int32_t contactAt, releaseAt;
    } cases[] = {{0, 3 * 256, 5 * 256}, {MOSTATE_NOSNAP, 12 * 256, 12 * 256}};
    // Both events fall in one 12-tick advance. Without MOSTATE_NOSNAP the call-backs see the exact
    // times 768 and 1280; with it both see 3072, where the advance ended. The state itself
    // finishes at 3072 either way.
    for (const auto &c : cases) {
        MOREQ r = req(kick, c.flags, record);
        MOSTATE_play(&owner, &r);
        g_events.clear();
        ticks(12);
        ASSERT_EQ(g_events.size(), 2u) << c.flags;
        EXPECT_EQ(g_events[0].flags & (MOSTATE_CONTACT | MOSTATE_HELD | MOSTATE_RELEASE), MOSTATE_CONTACT | MOSTATE_HELD);
        EXPECT_EQ(g_events[0].elapsed, c.contactAt);
        EXPECT_EQ(g_events[1].flags & (MOSTATE_HELD | MOSTATE_RELEASE | MOSTATE_RELEASED), MOSTATE_RELEASE | MOSTATE_RELEASED);
        EXPECT_EQ(g_events[1].elapsed, c.releaseAt);
        EXPECT_EQ(owner->elapsed, 12 * 256);
        // The next tick brings the periodic call-back only.
        g_events.clear();
        ticks(1);
        ASSERT_EQ(g_events.size(), 1u);
        EXPECT_TRUE(g_events[0].flags & MOSTATE_TICKED);
    }
}

TEST_F(MoState, BallOfACrossFadeFollowsTheBallQualitySwitch) {
    MOREQ k = req(kick, MOSTATE_LOOPING), o = req(other);
    MOSTATE_play(&owner, &k);
    MOSTATE_xfade(&owner, &o, 4 * 256);
    ticks(1);
    ASSERT_EQ(MOSTATE_getNumAnimsPlaying(owner), 2);
    // One tick into a fade of four, so the head weighs 0x4000 and the older state the rest.
    const int32_t w = owner->blend;
    int32_t head[3], older[3], out[3];
    MOSTATE_updateBall(owner, 0x10000);
    MOSTATE_updateBall(owner->next, 0x10000);
    for (int k2 = 0; k2 < 3; k2++) head[k2] = owner->ball[k2], older[k2] = owner->next->ball[k2];
    EXPECT_NE(head[0], older[0]);
    MOSTATE_getBallPosition(owner, out, 0x10000);
    for (int c = 0; c < 3; c++) EXPECT_NEAR(out[c], fixmul(head[c], w) + fixmul(older[c], 0x10000 - w), 2) << c;
    pMo->ballQuality = 0;
    MOSTATE_getBallPosition(owner, out, 0x10000);
    for (int c = 0; c < 3; c++) EXPECT_EQ(out[c], head[c]);
    // Ball height scales about 8 units.
    MOSTATE_updateBall(owner, 0x8000);
    // Raw 320 << 11 is 10.0. At scale 0.5 only the distance from 8.0 is halved: 8 + (10 - 8) / 2 =
    // 9.0.
    EXPECT_EQ(owner->ball[1], (8 << 16) + ((320 << 11) - (8 << 16)) / 2);
}

TEST_F(MoState, RootMotionTurnsWithTheAngleAndScalesZ) {
    MOREQ r = req(walk);
    r.angle = 256;  // facing +x
    r.pos[0] = 5 << 16, r.pos[2] = 7 << 16;
    MOSTATE_play(&owner, &r);
    // Only the travel is scaled, not the start: 2 units become 1, and the angle puts them on x,
    // giving 5 + 1 = 6 while z stays at 7.
    MOSTATE_setZRootScale(owner, 0x8000);
    ticks(4);  // two keys of 32/32 unit each, halved
    int32_t p[3];
    MOSTATE_getPositionFast(owner, p);
    EXPECT_EQ(p[0], (5 << 16) + (1 << 16));
    EXPECT_EQ(p[2], 7 << 16);
    EXPECT_EQ(p[1], 0);
    EXPECT_EQ(MOSTATE_getPositionYFast(owner), 32 << 11);
    // Quality 1 blends the position with the older state's.
    MOREQ o = req(other);
    MOSTATE_xfade(&owner, &o, 4 * 256);
    ticks(2);
    MOSTATE_getPositionFast(owner, p);
    EXPECT_EQ(p[0], owner->world[0]);
    pMo->quality = 1;
    MOSTATE_getPositionFast(owner, p);
    EXPECT_EQ(p[0], owner->next->world[0] + fixmul(owner->world[0] - owner->next->world[0], owner->blend));
}

TEST_F(MoState, FinishedStatesLeaveUnlessTheCallbackPlaysOn) {
    MOREQ k = req(kick);
    MOSTATE_play(&owner, &k);
    // One call moves the animation by 12 ticks at most, so its 16 ticks take two calls. With no
    // call-back to play on, the second empties the chain and clears the owner.
    for (int32_t i = 0; i < 2; i++) ticks(12);
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(pMo->freeCount, pMo->stateCount);
    // A lambda converts to a plain function pointer only without captures, so the row has to reach
    // it through a static.
    static MOANIM *again;
    again = walk;
    MOREQ c = req(kick, 0, [](MOSTATE *s) -> MOSTATE * {
        if (s->flags & MOSTATE_FINISHED) {
            MOREQ r{};
            r.row = again;
            MOSTATE_request(s, &r);
        }
        return s;
    });
    MOSTATE_play(&owner, &c);
    for (int32_t i = 0; i < 2; i++) ticks(12);
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(owner->row, walk);
}

TEST_F(MoState, RateScaleIsClampedAndRecordsItsTimeReference) {
    MOREQ r = req(walk, MOSTATE_LOOPING);
    MOSTATE_play(&owner, &r);
    ticks(8);
    GameTime.ticks = 77;
    MOSTATE_setRateScale(owner, 100);
    EXPECT_EQ(owner->rateScale, 3276);
    EXPECT_EQ(owner->gameTick, 77);
    // The elapsed time is turned back into timer units at the new rate, which is just under 0.05:
    // 2048 / 0.05 is about 40970, and a sixty-fourth of that is 640.
    EXPECT_EQ(owner->timeRef, fixeddiv(8 * 256, 3276) / 64);
    GameTime.ticks = 90;
    MOSTATE_setRateScale(owner, 3276);  // unchanged: nothing recorded
    EXPECT_EQ(owner->gameTick, 77);
}

// A row that was never registered or was refused plays nothing.
TEST_F(MoState, RequestsWithoutAnAnimationPlayNothing) {
    // Two ways to have nothing to play: no row at all, and a row whose status marks it as refused.
    // A state is still created, stands at the requested position and runs for 512 units.
    MOANIM refused{};
    refused.status = 0xFFFFFFFFu;
    for (MOANIM *row : {static_cast<MOANIM *>(nullptr), &refused}) {
        MOREQ r = req(row);
        r.pos[0] = 3 << 16;
        MOSTATE_play(&owner, &r);
        ASSERT_NE(owner, nullptr);
        EXPECT_EQ(owner->duration, 512);
        MOPOSE_BUFFER pose{};
        pose.bone[3].q[3] = 1234;
        EXPECT_EQ(MOSTATE_getPose(owner, &pose), 0);
        EXPECT_EQ(pose.bone[3].q[3], 1234);
        ticks(1);
        int32_t p[3];
        MOSTATE_getPositionFast(owner, p);
        EXPECT_EQ(p[0], 3 << 16);
        EXPECT_EQ(MOSTATE_getFacing(owner), 0);
        ticks(2);
        EXPECT_EQ(owner, nullptr);  // ended after 512
    }
}

TEST_F(MoState, AnEmptyPoolPlaysNothingAndCrossFadesFallBack) {
    MOREQ w = req(walk, MOSTATE_LOOPING), k = req(kick);
    MOSTATE_play(&owner, &w);
    // Takes the remaining states out of the pool until MOSTATE_new gives null. They hang from no
    // owner, so the test has to give them back itself.
    std::vector<MOSTATE *> taken;
    while (MOSTATE *s = MOSTATE_new()) taken.push_back(s);
    EXPECT_EQ(pMo->freeCount, 0);
    // A fade needs a second state. With none free the new animation simply replaces the old one,
    // and the chain stays at one state.
    MOSTATE_xfade(&owner, &k, 0x1000);
    EXPECT_EQ(MOSTATE_getNumAnimsPlaying(owner), 1);
    EXPECT_EQ(owner->row, kick);
    MOSTATE *none = nullptr;
    MOSTATE_play(&none, &w);
    EXPECT_EQ(none, nullptr);
    for (MOSTATE *s : taken) MOSTATE_delete(s);
}

TEST_F(MoState, PoseOfAChainLiesBetweenItsStates) {
    MOREQ w = req(walk, MOSTATE_LOOPING), o = req(other, MOSTATE_LOOPING);
    MOSTATE_play(&owner, &w);
    MOPOSE_BUFFER alone{}, blended{};
    MOSTATE_getPose(owner, &alone);
    MOSTATE_xfade(&owner, &o, 8 * 256);
    MOPOSE_BUFFER head{}, older{};
    MOSTATE_get1Pose(owner, &head);
    MOSTATE_get1Pose(owner->next, &older);
    ticks(4);
    MOSTATE_get1Pose(owner, &head);
    MOSTATE_get1Pose(owner->next, &older);
    MOSTATE_getPose(owner, &blended);
    const double w1 = owner->blend / 65536.0;
    // Bone 0's translation is a plain blend; its rotation was normalised.
    EXPECT_NEAR(blended.bone[0].t[2], head.bone[0].t[2] * w1 + older.bone[0].t[2] * (1 - w1), 2);
    MOPOSE_BUFFER fast{};
    // Half way through the fade the fast pose does not mix: flags and translation match the older
    // state.
    EXPECT_EQ(MOSTATE_getPoseFast(owner, &fast), MOSTATE_getAIFlags(owner->next));
    EXPECT_EQ(fast.bone[0].t[2], older.bone[0].t[2]);
    // The blend switch off: the head alone.
    pMo->blend = 0;
    MOSTATE_getPose(owner, &blended);
    EXPECT_EQ(0, std::memcmp(&blended.bone[0], &head.bone[0], sizeof(MOBONE)));
    EXPECT_TRUE(MOSTATE_areAnimsInBank(owner, images.back()));
}

}  // namespace
