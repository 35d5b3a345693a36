/*
 * Checks that motion states packed into a replay record come back as the same pose, times, flags
 * and debug view. Tests play animations on a live state chain, step it with tick(), pack it into a
 * raw frame buffer with frame(), then rebuild poses from those bytes. Rebuilt poses are compared
 * with ones computed from the live chain, mostly through bone matrices. The clock in GameTime and
 * the motion timer must advance together, because records store start ticks from which elapsed
 * times are later derived.
 */
#include <cmath>

#include "cmn/src/ai/api/game.h"
#include "cmn/src/mo/moreplay.h"
#include "cmn/src/mo/moutil.h"
#include "core/intmath.h"
#include "core/lebytes.h"
#include "tests/cmn/mo/mofixture.h"

namespace {

// BODY is the record slot used in the frame, so the record starts at MOREPLAY_RECORDBYTES * 3; the
// slots before it stay filler.
enum { FRAMEBYTES = 2164, BODY = 3 };

// Fixed point with 16384 as 1.0, so 0.5 becomes 8192. Inputs must stay within -1 to 1, as sines
// and cosines do; 2.0 would already overflow int16_t.
int16_t unit(double v) { return static_cast<int16_t>(std::lround(v * 16384)); }

class MoReplay : public MotionWorld {
protected:
    // Head of the chain, newest state first; owner->next is the older state being faded out.
    MOSTATE *owner = nullptr;
    MOANIM *bind = nullptr, *walk = nullptr, *other = nullptr;

    void SetUp() override {
        MotionWorld::SetUp();
        GameTime.ticks = 0;
        MOTIONANIM o = MOFIXTURE_walk("OTHER", 9, -16, 0x1, 0x7FFF);
        // Values from index 3 on come in groups of four whose squares sum to one. This animation
        // turns about the second component and WALK about the first, so a wrong row or weight
        // shows up in the matrices.
        for (size_t i = 0; i < o.frames.size(); i++) {
            std::vector<int16_t> &v = o.frames[i].values;
            for (size_t j = 3; j < v.size(); j += 4)
                v[j] = 0, v[j + 1] = unit(std::sin(0.1 + 0.02 * i)), v[j + 2] = 0, v[j + 3] = unit(std::cos(0.1 + 0.02 * i));
        }
        MOTIONANIM w = MOFIXTURE_walk("WALK", 9, 32, 0x1, 0x7FFF);
        for (size_t i = 0; i < w.frames.size(); i++) {
            std::vector<int16_t> &v = w.frames[i].values;
            for (size_t j = 3; j < v.size(); j += 4)
                v[j] = unit(std::sin(0.05 * i)), v[j + 1] = 0, v[j + 2] = 0, v[j + 3] = unit(std::cos(0.05 * i));
        }
        MO_addAnimList(image({MOFIXTURE_walk("AAAAAA", 1, 0), w, o}));
        bind = MO_locateAnim("AAAAAA"), walk = MO_locateAnim("WALK"), other = MO_locateAnim("OTHER");
    }
    void tick() {
        GameTime.ticks++;
        MO_advanceTimer(256);
        MOSTATE_advanceAnim(&owner);
    }
    // The 0xA5 filler makes bytes that the save leaves alone recognisable. The tick is stored with
    // the record because the loader gets no other clock from the caller.
    std::vector<uint8_t> frame(MOSTATE *head) {
        std::vector<uint8_t> f(FRAMEBYTES, 0xA5);
        MOREPLAY_save(reinterpret_cast<MOREPLAYRECORD *>(&f[static_cast<size_t>(MOREPLAY_RECORDBYTES) * BODY]), head);
        LE_write32(&f[MOREPLAY_TICKOFFSET], static_cast<uint32_t>(GameTime.ticks));
        return f;
    }
    // The reference points into f, so the vector must outlive it and not be resized.
    const MOREPLAYRECORD &record(const std::vector<uint8_t> &f) {
        return *reinterpret_cast<const MOREPLAYRECORD *>(&f[static_cast<size_t>(MOREPLAY_RECORDBYTES) * BODY]);
    }
    // Two poses give the same bodies: their global matrices agree.
    void expectSameBody(const MOPOSE_BUFFER &a, const MOPOSE_BUFFER &b, double units) {
        MOMATRIX ma[MO_BONES], mb[MO_BONES];
        const int32_t root[3] = {0, 0, 0};
        MOPOSE_toGlobal(ma, &a, root);
        MOPOSE_toGlobal(mb, &b, root);
        for (int32_t i = 0; i < MO_BONES; i++) {
            // A failing ASSERT leaves only this helper; the calling test carries on.
            for (int k = 0; k < 9; k++) ASSERT_NEAR(ma[i].r[k], mb[i].r[k], units) << i;
            for (int k = 0; k < 3; k++) ASSERT_NEAR(ma[i].t[k], mb[i].t[k], units) << i;
        }
    }
};

// Walk from tick 0, a cross-fade to a mirrored, turned and faster animation
// at tick 4 with head yaw and tilt, recorded at tick 8 halfway through.
TEST_F(MoReplay, TwoStateChainRebuildsTheSamePose) {
    MOREQ w{};
    w.row = walk;
    MOSTATE_play(&owner, &w);
    for (int i = 0; i < 4; i++) tick();
    MOREQ o{};
    o.row = other, o.flags = MOSTATE_MIRRORED, o.angle = 600;
    // The fade lasts 8 ticks of 256 units, so the 4 ticks below bring blend to 0x8000, one half.
    MOSTATE_xfade(&owner, &o, 8 * 256);
    MOSTATE_setRateScale(owner, 0x18000);
    MOSTATE_addHeadAngle(owner, 40);
    MOSTATE_addHeadTilt(owner, -8);
    for (int i = 0; i < 4; i++) tick();
    ASSERT_EQ(MOSTATE_getNumAnimsPlaying(owner), 2);
    ASSERT_EQ(owner->blend, 0x8000);
    const std::vector<uint8_t> f = frame(owner);
    const MOREPLAYRECORD &r = record(f);
    // The weight counts in 64ths: 32 / 64 = 0.5.
    EXPECT_EQ(r.head & 0xFF, 32u);                      // older weight 0.5
    EXPECT_EQ(r.head >> 8 & 1, 1u);
    EXPECT_EQ(r.head >> 9 & 0x3FF, 600u);
    EXPECT_EQ(r.head >> 19, static_cast<uint32_t>(other - pMo->anims));
    EXPECT_EQ(r.older >> 11 & 0x1FFF, static_cast<uint32_t>(walk - pMo->anims));
    EXPECT_EQ(r.older >> 24, 0xFFu);                    // tilt -4 stored as -1
    // Head turns are stored in quarters: 20 / 4 = 5, and -4 / 4 = -1, which is the byte 0xFF
    // above.
    EXPECT_EQ(r.yaw, 5);                                // yaw 20
    EXPECT_EQ(r.headRate, 0x1800);
    EXPECT_EQ(r.headTick, 4u);
    // Reference, rate and start tick must together reproduce the elapsed time at tick 8 exactly,
    // for both states.
    EXPECT_EQ(MOREPLAY_timeAt(r.headRef, r.headRate, static_cast<int32_t>(r.headTick), 8), owner->elapsed);
    EXPECT_EQ(MOREPLAY_timeAt(r.olderRef, r.olderRate, static_cast<int32_t>(r.olderTick), 8), owner->next->elapsed);
    // The same states played the replay's way: head, older by its weight,
    // the blended head turns, then normalised.
    MOPOSE_BUFFER live = pMo->pose, rebuilt = pMo->pose;
    MOSTATE_get1Pose(owner, &live);
    int32_t angles[2] = {owner->headYaw, owner->headTilt};
    // The older state weighs 0x10000 - 0x8000 = 0x8000. The call also blends angles in place, so
    // the head turns can only be applied afterwards.
    MOSTATE_addPoseFast(owner->next, &live, angles, 0x10000 - owner->blend);
    EXPECT_EQ(angles[0], 20);
    EXPECT_EQ(angles[1], -4);
    MOPOSE_addHeadAngle(&live, angles[0]);
    MOPOSE_addHeadTilt(&live, angles[1]);
    MOPOSE_norm(&live);
    EXPECT_EQ(MOREPLAY_load(f.data(), BODY, &rebuilt, 4), MOSTATE_getAIFlags(owner));
    // Angle 600 comes back as -424: the same turn, but the root's rotation
    // with the opposite sign, which rounds a few units apart.
    expectSameBody(live, rebuilt, 64);
    // The borrowed caches are marked empty.
    EXPECT_EQ(pMo->pool[8].key, -1);
}

TEST_F(MoReplay, RecordFieldsReadBackSigned) {
    MOREPLAYRECORD r{};
    r.head = 600u << 9;
    r.older = 0x1FFFu << 11 | 0xFFu << 24;
    // The left shift by 13 moves bits 9 to 18 to the top, and the right shift by 22 extends their
    // sign: 600 - 1024 = -424.
    const int32_t angle = static_cast<int32_t>(r.head << 13) >> 22;
    EXPECT_EQ(angle, -424);
    // 1024 units make a full turn, so both angles have the same sine.
    EXPECT_EQ(intsin(angle), intsin(600));
    EXPECT_EQ(static_cast<int8_t>(r.older >> 24) * 4, -4);
}

TEST_F(MoReplay, SingleStatesAndFreedRows) {
    MOREQ w{};
    w.row = walk, w.angle = -100;
    MOSTATE_play(&owner, &w);
    for (int i = 0; i < 3; i++) tick();
    std::vector<uint8_t> f = frame(owner);
    // All 13 row bits set means there is no older state.
    EXPECT_EQ(record(f).older >> 11 & 0x1FFF, 0x1FFFu);
    EXPECT_EQ(record(f).head & 0xFF, 0xA5u);  // byte 0 untouched without an older state
    MOPOSE_BUFFER live = pMo->pose, rebuilt = pMo->pose;
    MOSTATE_getPose(owner, &live);
    MOPOSE_norm(&live);
    MOREPLAY_load(f.data(), BODY, &rebuilt, 0);
    // Angle -100 fits the signed ten bits and returns unchanged, so the tolerance can be tighter
    // than for 600.
    expectSameBody(live, rebuilt, 2);
    // Freed since recording: rebuilt from row 0 (the bind pose).
    MOSTATE_delete(owner);
    owner = nullptr;
    // f still holds the index of the row freed here.
    MO_removeAnimList(image({MOFIXTURE_walk("WALK", 2, 0)}));
    ASSERT_EQ(bind, &pMo->anims[0]);
    MOPOSE_BUFFER fromBind = pMo->pose, expect = pMo->pose;
    MOREPLAY_load(f.data(), BODY, &fromBind, 0);
    // Only the row falls back; the recorded angle of -100 still applies.
    MOPOSE_loadFrame(&expect, bind, MOANIM_locateFrame0(bind), 0, -100);
    MOPOSE_norm(&expect);
    EXPECT_EQ(0, std::memcmp(&fromBind, &expect, sizeof expect));
}

TEST_F(MoReplay, FractionBlendsTwoFrames) {
    MOREQ w{};
    w.row = walk;
    MOSTATE_play(&owner, &w);
    tick();
    const std::vector<uint8_t> a = frame(owner);
    for (int i = 0; i < 4; i++) tick();
    const std::vector<uint8_t> b = frame(owner);
    MOPOSE_BUFFER pa = pMo->pose, pb = pMo->pose;
    MOREPLAY_load(a.data(), BODY, &pa, 1);
    MOREPLAY_load(b.data(), BODY, &pb, 1);
    // Fractions are 16.16, from the first frame at 0 to the second at 0x10000. With root positions
    // 100 and 180, 0x8000 should give 140.
    const struct {
        int32_t fraction;
        double share;
    } cases[] = {{0, 0}, {0x8000, 0.5}, {0x10000, 1}};
    for (const auto &c : cases) {
        MOPOSE_BUFFER p = pMo->pose;
        MOREPLAY_loadFrac(a.data(), b.data(), BODY, c.fraction, &p, 1);
        EXPECT_NEAR(p.bone[0].t[2], pa.bone[0].t[2] + (pb.bone[0].t[2] - pa.bone[0].t[2]) * c.share, 1) << c.share;
        if (c.share == 0) expectSameBody(p, pa, 8);
        if (c.share == 1) expectSameBody(p, pb, 8);
    }
}

TEST_F(MoReplay, DebugViewAndPhaseMatchedStart) {
    MOREQ w{};
    w.row = walk;
    MOSTATE_play(&owner, &w);
    for (int i = 0; i < 4; i++) tick();
    MOREQ o{};
    o.row = other;
    MOSTATE_xfade(&owner, &o, 8 * 256);
    for (int i = 0; i < 4; i++) tick();
    const std::vector<uint8_t> f = frame(owner);
    MODEBUGANIM view[2];
    ASSERT_EQ(MODEBUG_decomposeReplay(&record(f), 8, view), 2);
    EXPECT_STREQ(view[0].name, "OTHER");
    EXPECT_EQ(view[0].percent, 50);
    // OTHER began at tick 4 and WALK at tick 0, so at tick 8 they have run 4 and 8 ticks.
    EXPECT_EQ(view[0].time, 4 * 256);
    EXPECT_STREQ(view[1].name, "WALK");
    EXPECT_EQ(view[1].time, 8 * 256);
    MOREPLAYRECORD none{};
    // A head row of 0x1FFF marks an empty record, which yields no entries.
    none.head = 0x1FFFu << 19;
    EXPECT_EQ(MODEBUG_decomposeReplay(&none, 0, view), 0);
    // The walk's phase is its key index: key 2 at fraction 0.5 continues
    // from key 2 of a walk at half a key.
    MOSTATE *s = owner->next;
    // A key spans 512 units, so this is key 2 plus half a key: 1280.
    s->elapsed = 2 * 512 + 256;
    s->key = -1;
    MOREQ next{};
    next.row = walk, next.flags = 0x4;
    MOREQ_calcBestStart(&next, s);
    EXPECT_EQ(next.start, 2 * 512 + 256);
    // Without a state to match, the start of 1280 left from the call above must be reset to 0.
    MOREQ_calcBestStart(&next, nullptr);
    EXPECT_EQ(next.start, 0);
}

TEST(MoUtil, StringHelpers) {
    char buf[8];
    std::memset(buf, 'x', sizeof buf);
    // The copy pads with zeros up to 6 bytes and leaves the last two alone.
    MOUTIL_strncpy(buf, "abc", 6);
    EXPECT_EQ(std::memcmp(buf, "abc\0\0\0xx", 8), 0);
    // Here 6 is the size of the whole buffer, not the number of characters to append as in
    // strncat: "abc" has room for "de" and the terminator.
    MOUTIL_strncat(buf, "defgh", 6);
    EXPECT_STREQ(buf, "abcde");
    EXPECT_EQ(MOUTIL_strnicmp("WALK1", "walk2", 4), 0);
    EXPECT_NE(MOUTIL_strnicmp("WALK1", "walk2", 5), 0);
}

}  // namespace
