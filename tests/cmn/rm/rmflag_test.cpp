// Crowd flags: thinning by percentage (home and away records in turn),
// the pose buffers shared per kind and variant, the waving's speed, phase
// and wrap, and the show/hide switch with its message.  A tiny flag model:
// 19 bones and one 20-frame animation.
#include "cmn/src/rm/rmflag.h"

#include <cstring>
#include <string>
#include <vector>

#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/script/script.h"
#include "cmn/src/rm/rm.h"
#include "cmn/src/rm/rmconfig.h"
#include "cmn/src/util/var.h"
#include "cmn/src/wv/wvworld.h"
#include "core/random.h"
#include "lib/sgr/sgr_anim.h"
#include "tests/lib/sgr/sgrfixture.h"
#include "tools/lib/animwriter.h"
#include "vexo/include/cmn/vexo/anim/animsystem.h"

namespace {

using FLAGREC = std::remove_reference_t<decltype(gWVWorld.smallFlags.aFlag[0][0])>;

// Drives the flag code through the globals it works on: gWVWorld holds the records and pose
// buffers, gRMFlag the times and speeds, and GameTime.ticks is set by hand to choose each frame's
// time step.
class RmFlag : public SgrFixture {
protected:
    void SetUp() override {
        SgrFixture::SetUp();
        VEXOAnim::Initializer::InitInternal(65536, true);
        VAR_purge();
        ASSERT_EQ(VAR_init(750, 51200, 0), 1);
        // Callbacks and world are global, so what an earlier test registered or placed is dropped
        // here. The fixed seed below makes the random draws repeatable.
        RMCONFIG_removeAllCB();
        gWVWorld = WVWORLD{};
        ScriptControl.sceneLive = 0;
        GameTime.ticks = 0;
        seedrandom(11);
        std::vector<ANIMBONE> bones(19);
        // The bones form a single chain: bone 0 has parent -1 and is the root, and each later bone
        // hangs on the one before it.
        for (int32_t i = 0; i < 19; ++i) {
            bones[i].name = "f" + std::to_string(i);
            bones[i].parent = i - 1;
            bones[i].translation[1] = 1.0f;
        }
        ANIMRECORD wave;
        wave.name = "wave";
        wave.body = {0, 0, 20, 0};
        model = file(MODELASSET{{{}}, bones, {wave}});
    }
    void TearDown() override {
        SgrFixture::TearDown();
        VEXOAnim::ShutDown();
    }
    // A flag object with the model, in view in front of the camera.
    SGR_Obj *flagObject(bool inView = true) {
        SGR_Obj *obj = SGR_createObject("flg");
        SGR_createModel(obj, 0, 0, model.data, model.size, nullptr, "flg", 0);
        // The sphere of radius 1e7 is far too large to miss the view. The other one has radius 1
        // and sits at z = 5000, on the opposite side from the -200 in front of the camera.
        const COORD3 c = {0.0f, 0.0f, inView ? -200.0f : 5000.0f};
        SGR_setObjectBSphere(obj, &c, inView ? 1e7f : 1.0f);
        return obj;
    }
    static FLAGREC &rec(int32_t side, int32_t i) { return gWVWorld.smallFlags.aFlag[side][i]; }
    // Counts the lines held in the console, so a test clears it first to count only its own
    // changes.
    static int32_t messages() {
        int32_t n = 0;
        for (int32_t i = 0; i < SGRD_consolecount(); ++i)
            if (std::strstr(SGRD_getconsole(i), "Flagging change - renderFlags = ")) ++n;
        return n;
    }
    File model{};
};

TEST_F(RmFlag, ThePercentageThinsHomeAndAwayRecordsInTurn) {
    // Kinds 1 and 2 alternate and the two sides differ at each index, so a kind restored from the
    // other side or a neighbouring slot would show.
    for (int32_t i = 0; i < 50; ++i) {
        rec(0, i).nWhichFlag = 1 + i % 2;
        rec(1, i).nWhichFlag = 2 - i % 2;
    }
    // Starting at 0 percent clears all 100 records, yet the passes below expect the kinds back, so
    // RMFLAG_initAll has to save them before it thins.
    VAR_setInt("RMCONFIG_DATA/SMALLFLAG_ENABLED_PERCENTAGE", 0);
    RMFLAG_initAll();
    for (int32_t i = 0; i < 50; ++i) ASSERT_EQ(rec(0, i).nWhichFlag + rec(1, i).nWhichFlag, 0);
    for (int32_t pct : {100, 150, 50, 0}) {
        VAR_setInt("RMCONFIG_DATA/SMALLFLAG_ENABLED_PERCENTAGE", pct);
        // Seeding alike before the callback and before the loop replays the same draws. This works
        // only while both take one draw per record in the same order: home 0, away 0, home 1, away
        // 1.
        seedrandom(99);
        rmflag_configChangeCB();
        seedrandom(99);
        int32_t kept = 0;
        for (int32_t i = 0; i < 50; ++i)
            for (int32_t s = 0; s < 2; ++s) {
                // At 50 percent a draw of 137 leaves 37 and keeps the flag. The remainder is at
                // most 99, so 100 and 150 both keep everything.
                const bool keep = random() % 100u < static_cast<uint32_t>(pct);
                const int32_t saved = s == 0 ? 1 + i % 2 : 2 - i % 2;
                ASSERT_EQ(rec(s, i).nWhichFlag, keep ? saved : 0) << pct << "% side " << s << " flag " << i;
                kept += keep;
            }
        if (pct >= 100) { EXPECT_EQ(kept, 100); }
        if (pct == 50) { EXPECT_TRUE(kept > 30 && kept < 70) << kept; }
        if (pct == 0) { EXPECT_EQ(kept, 0); }
    }
}

TEST_F(RmFlag, FlagsOfAKindAndVariantSharePoseTimeAndPosing) {
    RMFLAG_initAll();
    // Four flags of kind 1: two of them share a variant.
    SGR_Obj *obj[4];
    for (int32_t i = 0; i < 4; ++i) {
        obj[i] = flagObject();
        rec(0, i).nWhichFlag = 1;
        rec(0, i).position = {100.0f * i, 0.0f, 0.0f, 1.0f};
        RMFLAG_init(obj[i], &rec(0, i));
    }
    ASSERT_GE(SGRANIM_getAnimLength(obj[0]), 1.0f);
    int32_t a = -1, b = -1;
    // Which flags share a variant is not fixed here, so the first matching pair is searched for; b
    // stays -1 if there is none.
    for (int32_t i = 0; i < 4 && b < 0; ++i)
        for (int32_t j = i + 1; j < 4 && b < 0; ++j)
            if (rec(0, i).nVariant == rec(0, j).nVariant) a = i, b = j;
    ASSERT_GE(b, 0);
    const int32_t v = rec(0, a).nVariant;
    EXPECT_EQ(obj[a]->pose, obj[b]->pose);
    // Pose buffers and times are indexed by kind - 1, here 0, and then by variant. The record's
    // side plays no part.
    EXPECT_EQ(obj[a]->pose, static_cast<void *>(gWVWorld.smallFlags.aPose[0][v]));
    EXPECT_EQ(rec(0, a).transform[12], 100.0f * a) << "placed at its position";
    const float L = SGRANIM_getAnimLength(obj[a]);
    const float phase = gRMFlag.animTime[0][v];
    EXPECT_EQ(phase, static_cast<float>(static_cast<int32_t>(phase))) << "a whole-tick phase";
    EXPECT_LT(phase, L);
    // Frame 1 at tick 1000: a jump larger than the animation, dropped.
    GameTime.ticks = 1000;
    RMFLAG_render(obj[a], &rec(0, a));
    EXPECT_EQ(gRMFlag.animTime[0][v], phase);
    EXPECT_EQ(gRMFlag.posedTime[0][v], phase) << "posed at the time reached before";
    // The second flag of the pair finds its buffer posed at that time.
    RMFLAG_render(obj[b], &rec(0, b));
    EXPECT_EQ(gRMFlag.posedTime[0][v], phase);
    // Frame 2: one tick on, at the variant's speed, advanced once for both;
    // posing uses the time reached in the frame before.
    GameTime.ticks = 1001;
    RMFLAG_render(obj[a], &rec(0, a));
    RMFLAG_render(obj[b], &rec(0, b));
    // Subtracting L once is enough: one tick at these speeds adds less than 1, and L is at least
    // 1.
    float expected = phase + gRMFlag.speed[0][v];
    if (expected > L) expected -= L;
    EXPECT_FLOAT_EQ(gRMFlag.animTime[0][v], expected);
    EXPECT_EQ(gRMFlag.posedTime[0][v], phase);
    GameTime.ticks = 1002;
    RMFLAG_render(obj[b], &rec(0, b));
    EXPECT_FLOAT_EQ(gRMFlag.posedTime[0][v], expected) << "posed by whichever flag comes first";
    // A replay running backwards: the time wraps below 0 by adding L.
    gRMFlag.animTime[0][v] = 0.1f;
    // Ticks fall from 1002 to 1001, a step of -1. Even the slowest speed, 0.3, takes 0.1 down to
    // -0.2, which becomes L - 0.2.
    GameTime.ticks = 1001;
    RMFLAG_render(obj[a], &rec(0, a));
    EXPECT_NEAR(gRMFlag.animTime[0][v], 0.1f - gRMFlag.speed[0][v] + L, 1e-4f);
}

TEST_F(RmFlag, KindsShareSpeedsNotPhasesAndHiddenFlagsKeepWaving) {
    RMFLAG_initAll();
    // Speeds rise evenly by about 0.2667 per variant. The third is read from the other kind's row,
    // as both rows follow the same scale.
    EXPECT_FLOAT_EQ(gRMFlag.speed[1][0], 0.3f);
    EXPECT_FLOAT_EQ(gRMFlag.speed[1][1], 0.5666667f);
    EXPECT_FLOAT_EQ(gRMFlag.speed[0][2], 0.8333334f);
    SGR_Obj *off = flagObject(false);
    rec(1, 0).nWhichFlag = 2;
    RMFLAG_init(off, &rec(1, 0));
    // The record's position is all zero, so the 30 comes from the kind alone.
    EXPECT_FLOAT_EQ(rec(1, 0).transform[13], 30.0f) << "kind 2 stands 30 higher";
    const int32_t v = rec(1, 0).nVariant;
    const float start = gRMFlag.animTime[1][v];
    GameTime.ticks = 1;  // a first step of one tick (from 0)
    RMFLAG_render(off, &rec(1, 0));
    // -1 marks a buffer not posed yet. Animation times stay between 0 and L, so it can never match
    // one.
    EXPECT_EQ(gRMFlag.posedTime[1][v], -1.0f) << "off screen: nothing posed";
    const float L = SGRANIM_getAnimLength(off);
    float expected = start + gRMFlag.speed[1][v];
    if (expected > L) expected -= L;
    EXPECT_FLOAT_EQ(gRMFlag.animTime[1][v], expected) << "but its pair keeps its phase going";
    // A kind-0 slot and a missing record do nothing.
    FLAGREC none{};
    // A record of kind 0 has to be left alone, since kind - 1 would index before the pose buffers
    // and times.
    RMFLAG_init(off, &none);
    RMFLAG_render(off, &none);
    RMFLAG_render(off, nullptr);
    EXPECT_EQ(none.nVariant, 0);
}

TEST_F(RmFlag, HidingAndShowingIsAnnouncedOncePerChange) {
    RMFLAG_initAll();
    SGR_Obj *obj = flagObject();
    rec(0, 0).nWhichFlag = 1;
    VAR_setInt("RMCONFIG_DATA/FLAG_ANIMATION_DURING_GAMEPLAY", 0);
    RMFLAG_init(obj, &rec(0, 0));
    // Flags start as shown although the variable is already 0. The switch is first applied in
    // RMFLAG_render, so the first frame below counts as a change.
    EXPECT_EQ(gWVWorld.smallFlags.renderFlags, 1);
    SGRD_clearconsole();
    g_bDoFullRMUpdate = 0;
    static const struct {
        int32_t fullDetail, shown, messages;
    } frames[] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {1, 1, 2}, {1, 1, 2}, {0, 0, 3}};
    // The messages column is a running total: the first frame hides the flags (1), two more add
    // nothing, the fourth shows them (2) and the last hides them again (3). A live scene shows
    // them despite the variable.
    for (const auto &f : frames) {
        ScriptControl.sceneLive = f.fullDetail;
        RMFLAG_render(obj, &rec(0, 0));
        EXPECT_EQ(gWVWorld.smallFlags.renderFlags, f.shown);
        EXPECT_EQ(messages(), f.messages);
    }
    // It was cleared before the frames, so a change of the switch has requested the full update.
    EXPECT_EQ(g_bDoFullRMUpdate, 1);
}

}  // namespace

namespace {

TEST_F(RmFlag, AnAnimationShorterThanATickStartsAtZeroAndNeverWraps) {
    std::vector<ANIMBONE> bones(19);
    for (int32_t i = 0; i < 19; ++i) bones[i].name = "g" + std::to_string(i);
    ANIMRECORD still;
    still.name = "still";
    still.body = {0, 0, 0, 0};
    // Replaces the model from SetUp before any object is made from it.
    model = file(MODELASSET{{{}}, bones, {still}});
    RMFLAG_initAll();
    SGR_Obj *obj = flagObject();
    rec(0, 0).nWhichFlag = 2;
    RMFLAG_init(obj, &rec(0, 0));
    ASSERT_LT(SGRANIM_getAnimLength(obj), 1.0f);
    const int32_t v = rec(0, 0).nVariant;
    // A length below 1 leaves no whole-tick phase other than 0 to start from.
    EXPECT_EQ(gRMFlag.animTime[1][v], 0.0f);
    for (int32_t t = 1; t < 4; ++t) {
        GameTime.ticks = t;
        RMFLAG_render(obj, &rec(0, 0));
    }
    // Three steps of one tick would advance a longer animation by at least 3 * 0.3 = 0.9 before
    // wrapping; here the time stays put.
    EXPECT_EQ(gRMFlag.animTime[1][v], 0.0f);
}

}  // namespace
