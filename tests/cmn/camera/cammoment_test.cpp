// The match moment: who it shows, the checks that refuse it, the held start
// of a script on the far side, slow motion and its end.
#include "cmn/src/camera/cammoment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/ptask/outof/oopreact.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/ai/rules/rules.h"
#include "cmn/src/be/besim.h"
#include "cmn/src/camera/campipe.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/mathematics/ftrig.h"
#include "lib/sgr/sgrdof.h"
#include "tests/cmn/camera/camfixture.h"
#include "tools/lib/demoanimlist.h"

namespace {

ACTOR actors[2][TEAM_PLAYERS];
float wrapTest(float a) {
    while (a > FTRIG_PI) a -= FTRIG_TWOPI;
    while (a < -FTRIG_PI) a += FTRIG_TWOPI;
    return a;
}
int32_t moments201 = 0;

class Moment : public CameraFixture {
protected:
    void SetUp() override {
        CameraFixture::SetUp();
        useScripts(CAMWRITER_demoScripts());
        for (int32_t s = 0; s < 2; ++s) {
            Team[s] = TEAM{};
            for (int32_t i = 0; i < TEAM_PLAYERS; ++i) {
                PLAYER &p = MEM_Players[s * TEAM_PLAYERS + i];
                p = PLAYER{};
                p.team = s;
                p.slot = i;
                p.role = i == 0 ? 0 : 1;
                actors[s][i] = ACTOR{};
                p.actor = &actors[s][i];
                Team[s].roster[i] = &p;
                // Spread out along the touch lines' middle, far from each other.
                place(&p, (s ? 1 : -1) * 900.0f, -2000.0f + 400.0f * static_cast<float>(i));
            }
            Team[s].goalie = Team[s].roster[0];
        }
        Fault = FAULT{};
        camData.settings[4] = 6;  // the player of setting 5
        camData.settings[9] = 10;
        camData.settings[10] = 10;
        camData.settings[11] = 50;
        camData.settings[12] = 1;
        camData.settings[14] = 0;
        camData.pipeView = CAM_VIEW{};
        camData.pipeView.pos[0] = 123.0f;
        EVENTMGR_purge();
        moments201 = 0;
        EVENTMGR_registerEvent(201, 0, [](int32_t, void *) { return ++moments201, 0; });
    }
    void TearDown() override { EVENTMGR_purge(); }
    static PLAYER *player(int32_t side, int32_t slot) { return &MEM_Players[side * TEAM_PLAYERS + slot]; }
    static void place(PLAYER *p, float x, float z) {
        p->actor->fixedPos[0] = static_cast<int32_t>(x * 65536.0f);
        p->actor->fixedPos[2] = static_cast<int32_t>(z * 65536.0f);
    }
    // Shows the player: the switch to generator 13 as the choreography makes it.
    static void show(PLAYER *p) {
        camData.settings[5] = static_cast<int32_t>(reinterpret_cast<intptr_t>(p));
        CAMPIPE_switchPositionGen(0, 13, 0, 0);
    }
    static const CAM_VIEW &run(float step) {
        camData.step = step;
        camData.clock += step;
        CAMPIPE_runPositionGen(13, &camData.positionView, 0, 0);
        std::memset(camData.switched, 0, sizeof camData.switched);
        return camData.positionView;
    }
};

TEST_F(Moment, TheChecksOfWhatItWouldShow) {
    // Setting 9 = 10: 160 units from a line; setting 10 = 10: 160 units
    // around the goal mouth.  The demo pitch is 1776 x 2760 (half sizes).
    struct Case {
        const char *what;
        float x, z;
        std::vector<std::array<float, 2>> others;  // players moved next to the subject
        int32_t checks, noDefault;
        float pipeHeading;
        int32_t shown;
    } cases[] = {
        {"open space", 0, 0, {}, 1, 0, 0, 1},
        {"100 units from the touch line", 1676, 0, {}, 1, 0, 0, 0},
        {"100 units from the goal line beside the goal", 600, 2660, {}, 1, 0, 0, 0},
        {"in front of the goal mouth", 0, 2640, {}, 1, 0, 0, 0},
        {"the touch line with the checks off", 1676, 0, {}, 0, 0, 0, 1},
        {"three players around him", 0, 0, {{50, 0}, {0, 50}, {-50, -50}}, 1, 0, 0, 0},
        // A neighbour at +z seen from the subject: heading of that view -pi.
        {"a neighbour in front of the camera", 0, 0, {{0, 100}}, 1, 0, FTRIG_PI, 1},
        {"a neighbour behind the camera", 0, 0, {{0, 100}}, 1, 0, 0, 0},
        {"the default script refused", 0, 0, {}, 1, 1, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        PLAYER *subject = player(0, 5);
        place(subject, c.x, c.z);
        for (size_t i = 0; i < c.others.size(); ++i)
            place(player(1, 1 + static_cast<int32_t>(i)), c.x + c.others[i][0], c.z + c.others[i][1]);
        camData.settings[12] = c.checks;
        camData.settings[14] = c.noDefault;
        camData.pipeView.heading = c.pipeHeading;
        show(subject);
        EXPECT_EQ(camData.settings[8], c.shown);
        EXPECT_EQ(camData.moment.active, c.shown);
        if (c.shown) {
            EXPECT_STREQ(CAM_paramName(camData.settings[13]), "DEFAULT");
        } else {
            // A refused moment shows the view it was asked on.
            EXPECT_EQ(run(1.0f / 60.0f).pos[0], 123.0f);
        }
    }
    // With one neighbour at +z the script turns to look past him at the
    // subject, from the other side: the heading of the view along -z.
    SetUp();
    place(player(0, 5), 0, 0);
    place(player(1, 1), 0, 100);
    camData.pipeView.heading = FTRIG_PI;
    show(player(0, 5));
    ASSERT_EQ(camData.settings[8], 1);
    EXPECT_NEAR(wrapTest(camData.moment.heading), 0.0f, 1e-5f);
}

TEST_F(Moment, TheSubjectByKind) {
    PLAYER *kicker = player(1, 7), *fouler = player(0, 3), *fouled = player(1, 9);
    Ball.lastKicker = kicker;
    Fault.fouler = fouler;
    Fault.fouled = fouled;
    Game.scorer = player(1, 8);
    const struct {
        int32_t kind;
        PLAYER *subject;
    } cases[] = {
        {0, kicker}, {2, kicker}, {11, kicker}, {9, kicker}, {1, player(0, 0)}, {3, fouler}, {10, fouler},
        {4, fouled}, {7, nullptr}, {8, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        camData.settings[4] = c.kind;
        EXPECT_EQ(_CAMPIPE_momentBuildTarget(), c.subject);
    }
    // An own goal: the keeper of the own goal scorer's side.
    Game.ownGoalPlayer = player(1, 4);
    camData.settings[4] = 1;
    EXPECT_EQ(_CAMPIPE_momentBuildTarget(), player(1, 0));
    // Without a kicker, the possessor, then the last possessor.
    Ball.lastKicker = nullptr;
    Ball.lastPossessor = player(0, 2);
    camData.settings[4] = 2;
    EXPECT_EQ(_CAMPIPE_momentBuildTarget(), player(0, 2));
    // The referee's moment has no subject and is not shown.
    camData.settings[4] = 7;
    CAMPIPE_switchPositionGen(0, 13, 0, 0);
    EXPECT_EQ(camData.settings[8], 0);
}

TEST_F(Moment, AScriptOnTheFarSideIsHeldThenCutTo) {
    // The default script starts looking along -x at the subject; a camera
    // at 120 degrees from it is on the far side.
    place(player(0, 5), 0, 0);
    const struct {
        float pipeHeading;
        int32_t held;
    } cases[] = {{0.0f, 0}, {2.0944f, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pipeHeading);
        SetUp();
        camData.pipeView.heading = c.pipeHeading;
        show(player(0, 5));
        ASSERT_EQ(camData.settings[8], 1);
        EXPECT_EQ(camData.moment.hold, c.held);
        camData.cut = 0;
        // Setting 11 = 50: half a second of the old view when held.
        for (int32_t i = 0; i < 25; ++i) {
            const CAM_VIEW &v = run(1.0f / 60.0f);
            if (c.held) { EXPECT_EQ(v.pos[0], 123.0f) << i; }
        }
        EXPECT_EQ(moments201, c.held ? 0 : 1);
        for (int32_t i = 0; i < 10; ++i) run(1.0f / 60.0f);
        EXPECT_NE(camData.positionView.pos[0], 123.0f);
        EXPECT_EQ(camData.cut, c.held) << "a held moment cuts to its script";
        EXPECT_EQ(moments201, c.held ? 0 : 1) << "event 201 only for a moment blended into";
    }
}

TEST_F(Moment, TheVariantNearestTheCameraAndTheSlowMotionUntilTheEnd) {
    std::vector<CAMW_SCRIPT> scripts = CAMWRITER_demoScripts();
    // A variant that starts looking along +z, at half speed.
    CAMW_SCRIPT variant = scripts[0];
    variant.name = "DEFAULT_A1";
    for (CAMW_STEP &s : variant.steps) {
        s.value = {0, 180, -600, 0, 90, 0, 0.6f, 0, 0.5f};
    }
    scripts.push_back(variant);
    useScripts(scripts);
    place(player(0, 5), 0, 0);
    camData.pipeView.heading = -FTRIG_HALFPI;
    show(player(0, 5));
    ASSERT_EQ(camData.settings[8], 1);
    EXPECT_STREQ(camData.moment.script, "DEFAULT_A1");
    run(1.0f / 60.0f);
    // Half speed for the viewer; the match keeps its own rate.
    EXPECT_EQ(besim_pace, 0x8000);
    EXPECT_EQ(besim_aiHz, GAME_getUpdateFrequency() << 16);
    // The default script lasts three seconds.
    for (int32_t i = 0; i < 178; ++i) run(1.0f / 60.0f);
    EXPECT_EQ(camData.settings[8], 1);
    for (int32_t i = 0; i < 4; ++i) run(1.0f / 60.0f);
    EXPECT_EQ(camData.settings[8], 0);
    // Another generator sets the rate back, and a switch to one ends the
    // close-up's depth of field.
    CAMPIPE_runPositionGen(0, &camData.positionView, 0, 0);
    EXPECT_EQ(besim_pace, 0x10000);
    EXPECT_EQ(SGRDOF_getParam(0), 1.0f);
    CAMPIPE_switchPositionGen(0, 0, 0, 0);
    EXPECT_EQ(SGRDOF_getParam(0), 0.0f);
}

// Each of the demo's reactions to a stoppage is shown by its own close-up
// (the script named after the sequence the player plays, or its variant
// from his other side, whichever starts nearer the camera), in slow motion
// for the viewer while the match keeps its rate, and over within the
// choreography's 1.5 s of a moment: a stoppage with a close-up lasts as many
// ticks as one without.
TEST_F(Moment, AReactionIsShownByItsOwnCloseUpInSlowMotionWithinTheMoment) {
    const ANIMSEQUENCE_TABLE table = SequenceTable;
    ANIMSEQUENCE played[2]{};
    played[1].id = 1;
    SequenceTable.sequences = played;
    SequenceTable.count = 2;
    int32_t reactions = 0;
    for (const ANIMLISTSEQ &seq : DEMOANIMLIST_list().seqs) {
        if (seq.type != OOP_REACTIONTYPE) continue;
        ++reactions;
        SCOPED_TRACE(seq.name);
        ASSERT_EQ(ANIMSEQUENCE_setSequenceReferenceItemIDForName(seq.name.c_str(), 1), 1);
        std::vector<std::string> shown;
        for (const float pipeHeading : {FTRIG_HALFPI, -FTRIG_HALFPI}) {
            SetUp();
            PLAYER *subject = player(0, 5);
            place(subject, 0, 0);
            subject->actor->sequence = &played[1];
            camData.pipeView.heading = pipeHeading;
            show(subject);
            ASSERT_EQ(camData.settings[8], 1);
            shown.push_back(camData.moment.script);
            int32_t ticks = 0, slowest = 0x10000;
            for (; camData.settings[8] && ticks < 200; ++ticks) {
                run(1.0f / 60.0f);
                EXPECT_EQ(besim_aiHz, GAME_getUpdateFrequency() << 16) << "tick " << ticks;
                EXPECT_LT(besim_pace, 0x10000) << "tick " << ticks;
                slowest = std::min(slowest, besim_pace);
            }
            EXPECT_LE(ticks, 90);
            EXPECT_LE(slowest, 0x8000);
        }
        // Cameras on opposite sides of him get the two opposite close-ups.
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, (std::vector<std::string>{seq.name, seq.name + "_A1"}));
        ANIMSEQUENCE_setSequenceReferenceItemIDForName(seq.name.c_str(), -1);
    }
    EXPECT_GT(reactions, 0);
    SequenceTable = table;
}

}  // namespace
