// Scripts set up and played on a headless match's players: the mirror
// signs and origin for the situation, the roles and stars, and the frame
// commands on the players, the referee and the ball.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/ai/rules/rules.h"
#include "cmn/src/ai/script/script.h"
#include "cmn/src/ai/script/scriptblob.h"
#include "cmn/src/chore/choreo.h"
#include "cmn/src/db/vzdbplayer.h"
#include "tests/support/simrunner.h"
#include "tools/lib/scriptwriter.h"

namespace {

PLAYER *player(int32_t side, int32_t slot) { return &MEM_Players[side * TEAM_PLAYERS + slot]; }

// A frame block of the main stream: frame number, command count, then each
// command as 16-bit words (a command's actor reference is one word: side in
// its low byte, role in its high byte).
void block(std::vector<uint8_t> &out, int32_t frame, const std::vector<std::vector<int32_t>> &commands) {
    SCRIPTWRITER_put16(out, frame);
    SCRIPTWRITER_put16(out, static_cast<int32_t>(commands.size()));
    for (const std::vector<int32_t> &c : commands)
        for (int32_t w : c) SCRIPTWRITER_put16(out, w);
}
int32_t ref(int32_t side, int32_t role) { return (side & 0xFF) | (role << 8); }

class ScriptMatch : public testing::Test {
protected:
    void SetUp() override {
        runner.start(20260101);
        for (int32_t t = 0; t < 5; ++t) runner.advance();
        savedTeams[0] = Team[0];
        savedTeams[1] = Team[1];
    }
    void TearDown() override {
        SCRIPT_abort();
        for (int32_t i = 0; i < MEM_PLAYERCOUNT; ++i)
            if (fakes[i].rating) MEM_Players[i].dbPlayer = saved[i];
        Team[0] = savedTeams[0];
        Team[1] = savedTeams[1];
        Subs = CHOREO_SUBS{};
    }
    // Loads the script and sets it up: 1 when it is ready.
    bool ready(const SCRIPTDESC &script) {
        blob = SCRIPTWRITER_blob(script);
        if (SCRIPT_fixPointersInScript(blob.data(), static_cast<int32_t>(blob.size())) != SCRIPTBLOB_RESOLVED)
            return false;
        SCRIPT_load(blob.data());
        SCRIPT_registerMotionLoadingCallback(nullptr);
        SCRIPT_control();
        return ScriptControl.state == SCRIPT_STATE_READY;
    }
    void frames(int32_t n) {
        for (int32_t t = 0; t < n * SCRIPT_FRAMETICKS; ++t) SCRIPT_advanceTimer(0x10000);
    }
    // Gives the player a database record valued as a star's.
    void makeStar(PLAYER *p) {
        const int32_t i = static_cast<int32_t>(p - MEM_Players);
        saved[i] = p->dbPlayer;
        if (p->dbPlayer) fakes[i] = *p->dbPlayer;
        fakes[i].rating = 100;
        p->dbPlayer = &fakes[i];
    }

    SIMRUNNER runner;
    std::vector<uint8_t> blob;
    TEAM savedTeams[2];
    VZDBPLAYER fakes[MEM_PLAYERCOUNT] = {};
    const VZDBPLAYER *saved[MEM_PLAYERCOUNT] = {};
};

TEST_F(ScriptMatch, MirrorSignsAndOriginFitTheScriptToTheSituation) {
    const int32_t W = Field.halfWidth, L = Field.halfLength;
    const struct {
        const char *what;
        uint16_t kind, subKind;
        int32_t foul[3];     // the last foul's position
        int32_t restart[3];  // the ball's restart point
        int32_t ballZ;
        int32_t endOfSide0;
        int32_t mirrorX, mirrorZ;
        int32_t origin[3];
    } cases[] = {
        {"intro", 1, 0, {}, {}, 100, 1, 1, -1, {}},
        {"goal, ball at +z", 5, 0, {}, {}, 300, 1, 1, 1, {}},
        {"goal, ball at -z", 5, 0, {}, {}, -300, 1, 1, -1, {}},
        {"restart at a -z corner", 2, 0, {}, {-100, 0, -900}, 0, 1, 1, -1, {}},
        {"restart wide of -z", 2, 0, {}, {-900, 0, -100}, 0, 1, 1, 1, {}},
        {"shoot-out, side 0 defending -z", 3, 0, {}, {}, 0, 0, 1, -1, {}},
        {"foul without a card at -x", 6, 0, {-100, 0, 300}, {}, 0, 1, -1, 1, {}},
        {"booking at x -100", 6, 2, {-100, 0, 0}, {}, 0, 1, -1, -1, {-100, 0, 0}},
        {"booking in a -x corner", 6, 2, {-W, 0, L}, {}, 0, 1, -1, -1, {-(W - 624), 0, L - 768}},
        {"booking near the -z line", 6, 1, {200, 0, -L}, {}, 0, 1, 1, 1, {200, 0, -(L - 768)}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::memcpy(Fault.pos, c.foul, sizeof c.foul);
        std::memcpy(Ball.restartPos, c.restart, sizeof c.restart);
        Ball.pos[2] = c.ballZ;
        Team[0].end = c.endOfSide0;
        Team[1].end = 1 - c.endOfSide0;
        Game.flags &= ~GAMEFLAG_SHOOTOUTSIDE1;
        Game.stateTeam = 1;  // a foul script plays side 0
        SCRIPTDESC script;
        script.kind = c.kind;
        script.subKind = c.subKind;
        ASSERT_TRUE(ready(script));
        EXPECT_EQ(ScriptControl.mirrorX, c.mirrorX);
        EXPECT_EQ(ScriptControl.mirrorZ, c.mirrorZ);
        EXPECT_EQ(std::vector<int32_t>(ScriptControl.origin, ScriptControl.origin + 3),
                  std::vector<int32_t>(c.origin, c.origin + 3));
        SCRIPT_abort();
    }
}

TEST_F(ScriptMatch, RolesGoToTheStarsAndTheRestInTeamOrder) {
    Game.stateTeam = 1;  // foul scripts play side 0
    struct ROLE {
        int32_t role;
        PLAYER *player;
    };
    const struct {
        const char *what;
        uint16_t kind, subKind;
        PLAYER *fouler, *fouled, *rated;
        std::vector<uint8_t> setup;  // set-up commands, one of them
        std::vector<ROLE> roles;
    } cases[] = {
        {"booking: the fouler and the fouled star on their sides",
         6, 1, player(0, 5), player(1, 9), nullptr, {},
         {{0, player(0, 0)}, {1, player(0, 5)}, {2, player(0, 1)}, {6, player(0, 6)}, {11, player(1, 0)},
          {12, player(1, 9)}, {13, player(1, 1)}, {21, player(1, 10)}}},
        {"the fouler is the first player: the second takes role 0",
         6, 1, player(0, 0), player(1, 9), nullptr, {},
         {{0, player(0, 1)}, {1, player(0, 0)}, {2, player(0, 2)}}},
        {"a role wanting a star gets a rated player",
         6, 1, player(0, 5), player(1, 9), player(0, 8), {2, 1, 3},
         {{2, player(0, 1)}, {3, player(0, 8)}, {4, player(0, 2)}}},
        {"intro: a rated player drawn into role 1, swapping with its holder",
         1, 0, nullptr, nullptr, player(0, 6), {},
         {{0, player(0, 0)}, {1, player(0, 6)}, {6, player(0, 1)}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Fault.fouler = c.fouler;
        Fault.fouled = c.fouled;
        if (c.rated) makeStar(c.rated);
        SCRIPTDESC script;
        script.kind = c.kind;
        script.subKind = c.subKind;
        script.setup = c.setup;
        script.setupCount = c.setup.empty() ? 0 : 1;
        ASSERT_TRUE(ready(script));
        for (const ROLE &r : c.roles) EXPECT_EQ(ScriptControl.roles[r.role].player, r.player) << "role " << r.role;
        SCRIPT_abort();
        if (c.rated) {
            const int32_t i = static_cast<int32_t>(c.rated - MEM_Players);
            c.rated->dbPlayer = saved[i];
            fakes[i].rating = 0;
        }
    }
}

TEST_F(ScriptMatch, ASubstitutionSceneCastsTheLeavingAndTheEnteringPlayer) {
    Subs = CHOREO_SUBS{};
    Subs.teamBits = 1 << 4;  // side 1, one substitution
    Subs.outgoing[0].index = 4;
    Subs.others[0].index = 9;
    Subs.outgoing[1].index = Subs.others[1].index = -1;
    SCRIPTDESC script;
    script.kind = 7;
    ASSERT_TRUE(ready(script));
    EXPECT_EQ(ScriptControl.team, 1);
    EXPECT_EQ(ScriptControl.roles[1].player, player(1, 4));
    EXPECT_EQ(ScriptControl.roles[2].player, player(1, 9));
    EXPECT_EQ(ScriptControl.roles[4].player, nullptr);  // out of its normal role
    EXPECT_EQ(ScriptControl.roles[9].player, nullptr);
    SCRIPT_play();
    const int32_t centre[3] = {0, 0, 0};
    _ACTOR_blip__X(player(1, 4)->actor, centre);
    frames(1);  // the first step places the scene's players off the pitch
    EXPECT_EQ(player(1, 4)->actor->x, 14000);
    EXPECT_EQ(player(1, 4)->actor->z, 14000);
}

TEST_F(ScriptMatch, FrameCommandsMoveTheRolesTheRefereeAndTheBall) {
    // A foul without a card at -x: x mirrored, z not, origin at the centre.
    // The fouler (slot 5) is the star of role 1; roles 2.. take slots 1.. .
    Game.stateTeam = 1;
    Fault.fouler = player(0, 5);
    Fault.fouled = player(1, 9);
    Fault.pos[0] = -100;
    Fault.pos[2] = 300;
    std::vector<uint8_t> main;
    block(main, 0,
          {
              {100, ref(0, 1), 90, 3, 0x0005},     // angle 90, animation 3, start 5, cross-fade 0
              {104, ref(0, 2), 300, 200},          // placed at once
              {103, ref(0, 3), 100, -50},          // a destination
              {107, ref(0, 4), 24},                // an offset at once
              {107, ref(0, 6), -24},               // a transition to 24 over 20 frames
              {101, ref(0, 7), 45},                // turn rate, mirrored by both signs for fouls
              {104, ref(0, 8), 1, 1},              // an empty role: consumed, nothing changes
              {110, ref(-1, 0)},                   // the referee out of view
              {108, ref(0, 2), 0},                 // the ball to a player
              {300, 10, 0, 20},                    // the ball placed (x mirrored)
          });
    std::vector<uint8_t> frame1;
    block(frame1, 1, {{116, ref(0, 9)}});
    main.insert(main.end(), frame1.begin(), frame1.end());
    SCRIPTWRITER_align(main);  // the transition record is aligned
    for (int32_t w : {0x0800, 0, 0, 50, 0, 0, 0, 0, 0, 0}) SCRIPTWRITER_put16(main, w);  // start current, end 50, duration 0
    SCRIPTDESC script;
    script.kind = 6;
    script.length = 40;
    script.mainStream = main;
    ASSERT_TRUE(ready(script));
    ScriptControl.roles[8].player = nullptr;
    SCRIPT_play();  // every actor is placed off the pitch
    const int32_t emptyX = player(0, 8)->actor->x;
    CALLLOG_clear();
    frames(1);
    EXPECT_EQ(CALLLOG_countOf("SCRIPT_playAnim(0:1,3,768,10,2,1)"), 1);  // 270 degrees, mirrored
    ASSERT_EQ(ScriptControl.roles[1].player, player(0, 5));
    ASSERT_EQ(ScriptControl.roles[2].player, player(0, 1));
    EXPECT_EQ(player(0, 1)->actor->x, -300);
    EXPECT_EQ(player(0, 1)->actor->z, 200);
    const int32_t *dest = _ACTOR_getPrimaryDest__X(player(0, 2)->actor);
    EXPECT_EQ(dest[0], -100);
    EXPECT_EQ(dest[2], -50);
    EXPECT_EQ(_ACTOR_getScriptAnimYOffset__X(player(0, 3)->actor), 24);
    EXPECT_EQ(player(0, 7)->actor->scriptAnimTurnRate, -128);
    EXPECT_EQ(player(0, 8)->actor->x, emptyX);
    EXPECT_EQ(Referee.actor->x, -14400);
    EXPECT_EQ(Referee.actor->z, 14400);
    EXPECT_EQ(Ball.pos[0], -10);
    EXPECT_EQ(Ball.pos[2], 20);
    EXPECT_EQ(Ball.possessor, player(0, 1));
    frames(1);
    std::vector<int32_t> offsets;
    for (int32_t f = 0; f < 20; ++f) {
        offsets.push_back(_ACTOR_getScriptAnimYOffset__X(player(0, 6)->actor));
        frames(1);
    }
    EXPECT_EQ(offsets[0], 1);   // one frame in after the frame that started it
    EXPECT_EQ(offsets[9], 12);  // half-way
    EXPECT_EQ(_ACTOR_getScriptAnimYOffset__X(player(0, 6)->actor), 24);
    EXPECT_EQ(ScriptControl.roles[6].flags & SCRIPT_ROLEFLAG_TRANSITION, 0);
    // Started in frame 1 with no duration: one frame long.
    EXPECT_EQ(_ACTOR_getScriptAnimYOffset__X(player(0, 9)->actor), 50);
}

TEST_F(ScriptMatch, TheEndOfAScriptHandsTheActorsBack) {
    std::vector<uint8_t> main;
    block(main, 0, {{107, ref(0, 4), 30}});
    SCRIPTDESC script;
    script.kind = 2;
    script.length = 3;
    script.mainStream = main;
    ASSERT_TRUE(ready(script));
    SCRIPT_play();
    EXPECT_EQ(Game.flags & GAMEFLAG_SCRIPT, GAMEFLAG_SCRIPT);
    frames(4);
    EXPECT_EQ(ScriptControl.state, SCRIPT_STATE_ENDING);
    SCRIPT_control();
    EXPECT_EQ(ScriptControl.state, SCRIPT_STATE_IDLE);
    EXPECT_EQ(Game.flags & GAMEFLAG_SCRIPT, 0u);
    for (const SCRIPTROLE &r : ScriptControl.roles) EXPECT_EQ(r.player, nullptr);
    EXPECT_EQ(ScriptControl.sceneLive, 1);  // until choreography resets the detail
    SCRIPT_resetLODs(1);
    EXPECT_EQ(ScriptControl.sceneLive, 0);
    EXPECT_EQ(mbUseScalingHack, 1);
}

}  // namespace
