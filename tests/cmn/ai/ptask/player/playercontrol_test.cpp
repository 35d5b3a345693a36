// Player control per tick: energy, the task choice, the idle draws, the
// placement switches and the head's look-at.
#include "cmn/src/ai/ptask/player/playercontrol.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "cmn/src/actor/aimove.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/goalie/goaliedata.h"
#include "cmn/src/ai/pad/aictl.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/ptask/attack/dribblestate.h"
#include "cmn/src/ai/tact/tact.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/camera/camera.h"
#include "cmn/src/mathematics/aimath.h"
#include "cmn/src/mo/mopose.h"
#include "tests/cmn/ai/matchfixture.h"
#include "tests/cmn/calllogview.h"
#include "tools/lib/demoai.h"

namespace {

class PlayerControl : public MatchFixture {
protected:
    PLAYERTASK_ENTRY saved[PLAYER_TASKS];

    void SetUp() override {
        MatchFixture::SetUp();
        std::memcpy(saved, TBL_PlayerTasks, sizeof saved);
        outfieldInOwnRows();
    }
    void TearDown() override {
        std::memcpy(TBL_PlayerTasks, saved, sizeof saved);
        MatchFixture::TearDown();
    }

    // Every task's handler records "ran <task>".
    static void recordHandlers() {
        for (PLAYERTASK_ENTRY &row : TBL_PlayerTasks) row.handler = [](PLAYER *p) { CALLLOG_add("ran %d", static_cast<int>(p->task)); };
    }
};

TEST_F(PlayerControl, EnergyFallsWithSprintingAndRecoversByRating) {
    ANIMSEQUENCE sprint{};
    sprint.type = 1;
    sprint.flags = 0x8;
    PLAYER *p = player(0, 5);
    ANIMSEQUENCE *own = p->actor->sequence;
    const struct Row {
        const char *what;
        bool sprinting, human, injured;
        uint8_t rating;
        float before, after;
    } rows[] = {
        {"human sprinter, rating 0", true, true, false, 0, 50.0f, 50.0f - 0.25f + 0.02f},
        {"human sprinter, rating 6", true, true, false, 6, 50.0f, 50.0f - 0.25f + 0.08f},
        {"computer sprinter, rating 6", true, false, false, 6, 50.0f, 50.0f - 0.13f + 0.08f},
        {"computer at rest, rating 3", false, false, false, 3, 50.0f, 50.0f + 0.05f},
        {"injured", false, false, true, 6, 50.0f, 0.0f},
        {"full stays full", false, false, false, 6, 100.0f, 100.0f},
        {"empty sprinter stays at 0", true, true, false, 0, 0.1f, 0.0f},
    };
    for (const Row &r : rows) {
        p->actor->sequence = r.sprinting ? &sprint : own;
        p->pad = r.human ? AIPAD_getPad(0) : nullptr;
        p->flags = r.injured ? PLAYERFLAG_INJURED : 0u;
        ratings[0][5][2] = r.rating;
        p->energy = r.before;
        PLAYER_updateEnergy(p);
        EXPECT_FLOAT_EQ(p->energy, r.after) << r.what;
    }
    p->actor->sequence = own;
    p->pad = nullptr;
}

TEST_F(PlayerControl, TheTaskChoiceFollowsItsOrder) {
    enum { LOOSE, MATE, RIVAL, SELF, RIVALKEEPER };
    const struct Row {
        const char *what;
        int32_t task, possession, state;
        bool human, tackling;
        int32_t step, next;
        bool runNow;
    } rows[] = {
        {"tackle pressed in task 4", 4, LOOSE, 9, true, true, 0, 46, true},
        {"tackle released in step 0", 46, LOOSE, 9, true, false, 0, 4, true},
        {"tackle released in step 1", 46, LOOSE, 9, true, false, 1, 4, true},
        {"tackle released in step 2", 46, LOOSE, 9, true, false, 2, 46, false},
        {"tackle still held", 46, LOOSE, 9, true, true, 0, 46, false},
        {"computer in task 4 ignores the tackle", 4, LOOSE, 9, false, true, 0, 4, false},
        {"kick-off", 0, RIVAL, 0, true, false, 0, 4, false},
        {"loose ball in play", 0, LOOSE, 9, true, false, 0, 4, false},
        {"loose ball at a throw-in, human", 0, LOOSE, 1, true, false, 0, 0, false},
        {"loose ball at a throw-in, computer", 0, LOOSE, 1, false, false, 0, 4, false},
        {"a team-mate has it", 0, MATE, 9, false, false, 0, 4, false},
        {"an opponent has it", 0, RIVAL, 9, false, false, 0, 0, false},
        {"the opposing goalkeeper holds it", 0, RIVALKEEPER, 9, false, false, 0, 4, false},
        {"he has it", 0, SELF, 9, false, false, 0, 0, false},
        {"attack run while his side has it", 2, MATE, 9, false, false, 0, 2, false},
        {"a human's attack run", 2, MATE, 9, true, false, 0, 4, false},
        {"task 52 is kept", 52, LOOSE, 9, false, false, 0, 52, false},
        {"task 45 is kept", 45, LOOSE, 9, false, false, 0, 45, false},
        {"high ball away from his cell", 41, LOOSE, 9, false, false, 0, 4, true},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        TearDown();
        SetUp();
        recordHandlers();
        PLAYER *p = player(0, 5);
        PLAYERTASK_setTask(p, r.task, 0, 1, 0, 0);
        p->taskStep = r.step;
        p->pad = r.human ? AIPAD_getPad(0) : nullptr;
        GameTactic = 1;
        Game.state = r.state;
        Ball.nextPossessor = player(1, 9);
        PLAYER *holders[] = {nullptr, player(0, 7), player(1, 9), p, player(1, 0)};
        Ball.possessor = holders[r.possession];
        if (r.possession == RIVALKEEPER) Ball.flags |= BALLFLAG_IN_HANDS;
        CALLLOG_clear();
        if (p->pad) {
            // The tackle button (circle) held or not on the pad's current frame.
            AIPADFRAME &f = p->pad->frames[p->pad->current & 1];
            std::memset(&f, 0, sizeof f);
            f.words[AIPADW_KIND] = AIPADKIND_ANALOG;
            f.words[AIPADW_CIRCLE] = r.tackling ? 1 : 0;
            p->tacklePressTick = -1000;
        }
        PLAYER_gettask(p);
        EXPECT_EQ(p->task, r.next);
        EXPECT_EQ(CALLLOG_countOf(("ran " + std::to_string(r.next)).c_str()), r.runNow ? 1 : 0);
        if (r.possession == SELF) {
            EXPECT_EQ(Team[0].ballPlayer, p);
        }
        p->pad = nullptr;
    }
}

TEST_F(PlayerControl, AShieldedPlayerIsSentToTask52AndTheSpecialShotIsReset) {
    recordHandlers();
    PLAYER *p = player(0, 5);
    PLAYERTASK_setTask(p, 4, 0, 1, 0, 0);
    PLAYER *holder = player(1, 9);
    Ball.possessor = holder;
    AICTL_setShotPower(0, 0x8000);
    CALLLOG_clear();
    PLAYER_gettask(p);
    // In play with another player on the ball: the special shot is reset.
    EXPECT_EQ(AICTL_getShotPower(0), 0);
    // The holder dribbles shielding the ball from him.
    holder->task = TASK_DRIBBLE;
    DRIBBLESTATE *s = DRIBBLE_state(holder);
    s->shieldMode = 1;
    s->shieldee = p;
    PLAYER_gettask(p);
    EXPECT_EQ(p->task, 52);
    EXPECT_EQ(CALLLOG_countOf("ran 52"), 1);
}

TEST_F(PlayerControl, IdleFlagsDrawOnceOrTwice) {
    PLAYER *p = player(0, 5);
    place(p, 0, 0);
    ballAt(0, 0);
    Game.currentPlayer = p;
    Game.state = GAMESTATE_INPLAY;
    bool sawOne = false, sawTwo = false;
    // The generator from seed 9 after `skip` draws.
    const auto from = [](int32_t skip) {
        seedsimrand(9);
        for (int32_t i = 0; i < skip; ++i) simrand();
    };
    for (int32_t skip = 0; skip < 24; ++skip) {
        from(skip);
        const uint32_t first = simrand();
        int32_t want = 256, draws = 1;
        if (!(first & 1)) want += 64;
        else if (++draws, (simrand() & 3) == 3) want += 32;
        const uint32_t after = simrand();
        from(skip);
        EXPECT_EQ(PLAYER_getIdleFlags(p->actor), want) << skip;
        EXPECT_EQ(simrand(), after) << skip;
        (draws == 1 ? sawOne : sawTwo) = true;
    }
    EXPECT_TRUE(sawOne && sawTwo);
    // The state and the surroundings choose the base; a goalkeeper adds 1.
    const struct {
        int32_t state, x;
        PLAYER *who;
        int32_t base;
    } rows[] = {{8, 0, p, 1024}, {5, 3000, p, 256}, {2, 0, p, 256}, {2, 1500, p, 512}, {2, 1500, player(0, 0), 513}};
    for (const auto &r : rows) {
        Game.state = r.state;
        Game.currentPlayer = r.who;
        place(r.who, r.x, 0);
        EXPECT_EQ(PLAYER_getIdleFlags(nullptr) & ~(64 | 32), r.base) << r.state << " " << r.x;
    }
    // An opponent within 192 of him keeps him ready.
    place(player(1, 4), 1600, 0);
    Game.currentPlayer = p;
    place(p, 1500, 0);
    EXPECT_EQ(PLAYER_getIdleFlags(nullptr) & ~(64 | 32), 256);
    Game.currentPlayer = nullptr;
    EXPECT_EQ(PLAYER_getIdleFlags(nullptr), 0);
}

TEST_F(PlayerControl, PlacementSwitchesSendPlayersBehindTheirGoal) {
    GameTime.frameTicks = 1;
    VAR_setInt("ONE_ON_ONE", 1);
    for (int32_t side = 0; side < 2; ++side)
        for (int32_t slot : {5, 6}) {
            PLAYER *p = player(side, slot);
            place(p, 100, 100);
            PLAYER_control(p);
            const bool benched = slot != 6;
            EXPECT_EQ(p->actor->x, benched ? 0 : 100) << side << slot;
            EXPECT_EQ(p->actor->z, benched ? (side == 0 ? -5520 : 5520) : 100) << side << slot;
        }
    // Outside play nobody is sent off.
    Game.state = GAMESTATE_THROWIN;
    place(player(0, 5), 100, 100);
    PLAYER_control(player(0, 5));
    EXPECT_EQ(player(0, 5)->actor->x, 100);
    VAR_setInt("ONE_ON_ONE", 0);
    // Practice: only a side without a human controller.
    VAR_setInt("PRACTICE_MODE", 1);
    Team[0].humanCount = 1;
    for (int32_t side = 0; side < 2; ++side) {
        place(player(side, 5), 100, 100);
        PLAYER_control(player(side, 5));
        EXPECT_EQ(player(side, 5)->actor->x, side == 0 ? 100 : 0) << side;
    }
}

TEST_F(PlayerControl, ATaskWithoutLookAtNeverPointsTheHead) {
    PLAYER *p = player(0, 5);
    place(p, 0, 0, 0);
    const int32_t target[3] = {500, 0, 0};
    Game.lookAtTarget = target;
    for (bool noLookAt : {false, true}) {
        if (noLookAt) TBL_PlayerTasks[p->task].flags |= TASKFLAG_NOLOOKAT;
        p->actor->headYawAngle = 77;
        _ACTOR_setFlags__X(p->actor, PLAYERHINT_NOLOOKAT);
        PLAYER_move(p);
        EXPECT_EQ(p->actor->headYawAngle == 77, noLookAt);
        EXPECT_EQ((p->actor->flags & PLAYERHINT_NOLOOKAT) != 0, noLookAt);
    }
    // The camera scheme 11 takes the look-at away too.
    TBL_PlayerTasks[p->task].flags &= ~TASKFLAG_NOLOOKAT;
    CAM_resetSettings();
    CAM_setCamera(11, 0);
    p->actor->headYawAngle = 77;
    PLAYER_move(p);
    CAM_setCamera(0, 0);
    EXPECT_EQ(p->actor->headYawAngle, 77);
    EXPECT_NE(p->actor->flags & PLAYERHINT_NOLOOKAT, 0u);
}

TEST_F(PlayerControl, ImportanceAndTheBallCallbacks) {
    PLAYER *p = player(0, 5);
    PLAYERTASK_setTask(p, 4, 0, 1, 0, 0);
    const struct {
        int32_t x, z, ballX, ballZ;
        bool important;
    } rows[] = {
        {0, -2000, 0, 0, false},     // far from the ball, level 2000 behind it
        {0, -900, 0, 0, true},       // within 960 of the ball
        {1500, -400, -1000, 0, true},  // within 480 in z
        {0, -2000, 0, 1000, true},   // the ball in his attacking third
    };
    for (const auto &r : rows) {
        place(p, r.x, r.z);
        ballAt(r.ballX, r.ballZ);
        PLAYER_determineImportance(p);
        EXPECT_EQ((p->flags & PLAYERFLAG_IMPORTANT) != 0, r.important) << r.x << " " << r.z;
    }
    // The ball's animation holder controls it and lets go only for himself.
    Ball.controller = p;
    EXPECT_EQ(PLAYER_doesPlayerControlBall(p->actor), 1);
    EXPECT_EQ(PLAYER_doesPlayerControlBall(player(0, 6)->actor), 0);
    Game.currentPlayer = player(0, 6);
    PLAYER_anim_letgo_ball();
    EXPECT_EQ(Ball.controller, p);
    Game.currentPlayer = p;
    PLAYER_anim_letgo_ball();
    EXPECT_EQ(Ball.controller, nullptr);
}

TEST_F(PlayerControl, AKeeperKeepsTheBallHeInHisHandsWhenHisSequenceDoesNotHoldIt) {
    // He has caught the ball 160 in front of his line; the save's last
    // carried step left it running at 8 a tick toward his goal, and the
    // stand he plays now has no hold of its own.
    PLAYER *keeper = player(1, 0);
    ASSERT_EQ(Team[1].goalie, keeper);
    GameTime.frameTicks = 1;
    const int32_t line = Field.halfLength, z = line - 160;
    place(keeper, -30, z, 512);
    ASSERT_EQ(keeper->actor->inContactWithBall, 0);
    const int32_t at[3] = {-30, 0, z - 10};
    BALL_resetPosition(at, 0, 0);
    BALL_setPossessor(keeper, 1);
    Ball.controller = keeper;
    GOALIEDATA_SetHoldingBall(keeper, 1);
    BALL_forecastInitiateMotion(&Ball.forecast, 0, 0, 8 << 16, 0, 0, -1025);
    for (int32_t tick = 0; tick < 60; ++tick) {
        Game.currentPlayer = keeper;
        PLAYER_commonControlEnd(keeper);
        BALL_move();
        const int32_t *k = PLAYER_position(keeper);
        ASSERT_LT(std::abs(Ball.pos[2] - k[2]), 40) << "tick " << tick << ": the ball at z " << Ball.pos[2];
        ASSERT_LT(std::abs(Ball.pos[0] - k[0]), 40) << "tick " << tick;
        ASSERT_EQ(Ball.possessor, keeper);
        ASSERT_NE(Ball.flags & BALLFLAG_IN_HANDS, 0u);
    }
}

TEST_F(PlayerControl, AKeeperStandingWithTheBallHoldsItBeforeHisChestBetweenHisHands) {
    // After his catch he stands with the ball, turned either way: the ball
    // stays at his chest, in front of him, with a hand either side of it.
    PLAYER *keeper = player(1, 0);
    GameTime.frameTicks = 1;
    const int32_t hold = ANIMSEQUENCE_getSequenceIDFromName("M_STAND_WBALL");
    ASSERT_GE(hold, 0);
    for (int32_t facing : {0, 512, 200}) {
        place(keeper, -30, Field.halfLength - 160, facing);
        const int32_t *k = PLAYER_position(keeper);
        BALL_resetPosition(k, 0, 0);
        BALL_setPossessor(keeper, 1);
        Ball.controller = keeper;
        GOALIEDATA_SetHoldingBall(keeper, 1);
        _ACTOR_playSequence__X(keeper->actor, hold, facing, nullptr, nullptr, 2, 0, 0, nullptr, 0, 0);
        for (int32_t tick = 0; tick < 20; ++tick) {
            _ACTOR_update__X(keeper->actor, 1);
            Game.currentPlayer = keeper;
            PLAYER_commonControlEnd(keeper);
            BALL_move();
        }
        MOMATRIX skeleton[MO_BONES];
        _ACTOR_getSkeleton__X(keeper->actor, skeleton);
        const float centre[3] = {static_cast<float>(Ball.pos[0]), static_cast<float>(Ball.pos[1] + BALL_RADIUS),
                                 static_cast<float>(Ball.pos[2])};
        EXPECT_GT(centre[1], 40.0f) << facing << ": not at his feet";
        for (int32_t hand : {8, 12}) {
            float d2 = 0.0f;
            for (int32_t c = 0; c < 3; ++c) {
                const float d = static_cast<float>(skeleton[hand].t[c]) / 65536.0f - centre[c];
                d2 += d * d;
            }
            EXPECT_LT(std::sqrt(d2), BALL_RADIUS + 6.0f) << facing << ": hand bone " << hand;
        }
        // In front of him: along his facing from his position.
        const float ahead = (centre[0] - static_cast<float>(k[0])) * std::sin(facing * 3.14159265f / 512.0f) +
                            (centre[2] - static_cast<float>(k[2])) * std::cos(facing * 3.14159265f / 512.0f);
        EXPECT_GT(ahead, 8.0f) << facing;
    }
}

// The movement's branches and the ball-control callback, as the match has
// them, for the life of one test.
struct MATCHMOVEMENT {
    ACTORCALLBACKS own = ACTOR_callbacks;
    MATCHMOVEMENT() {
        AIMOVE_init();
        ACTOR_callbacks.controlsBall = PLAYER_doesPlayerControlBall;
    }
    ~MATCHMOVEMENT() { ACTOR_callbacks = own, AIMOVE_purge(); }
};

// Going out with the ball after his catch, he jogs with it held as he
// stands with it: before his chest between his hands all the way, never at
// his feet (the keeper's own stand and the jog without the ball hold
// nothing).
TEST_F(PlayerControl, AKeeperGoingOutWithTheBallKeepsItBeforeHisChestBetweenHisHands) {
    PLAYER *keeper = player(1, 0);
    ACTOR *actor = keeper->actor;
    GameTime.frameTicks = 1;
    const MATCHMOVEMENT movement;
    const int32_t hold = ANIMSEQUENCE_getSequenceIDFromName("M_STAND_WBALL");
    ASSERT_GE(hold, 0);
    const int32_t z0 = Field.halfLength - 160;
    place(keeper, -30, z0, 512);
    BALL_resetPosition(PLAYER_position(keeper), 0, 0);
    BALL_setPossessor(keeper, 1);
    Ball.controller = keeper;
    GOALIEDATA_SetHoldingBall(keeper, 1);
    _ACTOR_moveLikeGoalie__X(actor, 1);
    _ACTOR_playSequence__X(actor, hold, 512, nullptr, nullptr, 2, 0, 0, nullptr, 0, 0);
    // He stands with it for 20 ticks (the ball rises into his hands), then
    // goes out 672 up the pitch.
    int32_t spot[3] = {-30, 0, z0}, dest[3] = {-30, 0, z0 - 672};
    const float toward = 3.14159265f;  // facing 512, up the pitch toward -z
    for (int32_t tick = -20; tick < 240; ++tick) {
        PLAYER_setPrimaryDest(keeper, tick < 0 ? spot : dest);
        _ACTOR_setReqSpeed__X(actor, 4 << 16, 0);
        _ACTOR_setFaceAngle__X(actor, 512);
        ACTOR_advanceTimer(1 << 16);
        _ACTOR_update__X(actor, 1);
        Game.currentPlayer = keeper;
        PLAYER_commonControlEnd(keeper);
        BALL_move();
        if (tick < 0) continue;
        const int32_t *k = actor->pos;
        const float up = static_cast<float>(Ball.pos[1] + BALL_RADIUS);
        const float ahead = static_cast<float>(Ball.pos[0] - k[0]) * std::sin(toward) +
                            static_cast<float>(Ball.pos[2] - k[2]) * std::cos(toward);
        ASSERT_GT(up, 40.0f) << "tick " << tick << ": at his feet in " << ANIMSEQUENCE_getSequenceName(actor->sequence);
        ASSERT_GT(ahead, 4.0f) << "tick " << tick;
        ASSERT_LT(ahead, 30.0f) << "tick " << tick;
        if (tick == 60) {
            EXPECT_LT(k[2], z0 - 150) << "he has not gone out";
            MOMATRIX skeleton[MO_BONES];
            _ACTOR_getSkeleton__X(actor, skeleton);
            const float centre[3] = {static_cast<float>(Ball.pos[0]), up, static_cast<float>(Ball.pos[2])};
            for (int32_t hand : {8, 12}) {
                float d2 = 0.0f;
                for (int32_t c = 0; c < 3; ++c) {
                    const float d = static_cast<float>(skeleton[hand].t[c]) / 65536.0f - centre[c];
                    d2 += d * d;
                }
                EXPECT_LT(std::sqrt(d2), BALL_RADIUS + 6.0f) << "hand bone " << hand;
            }
        }
    }
    // He stops on his spot still holding it.
    EXPECT_LT(std::abs(actor->pos[2] - dest[2]), 100);
    EXPECT_EQ(actor->sequence->id, hold);
}

// A human keeper holding the ball goes where his stick points: across his
// area, back toward his line and up the pitch, each in a cycle of the set
// with the ball in his hands, facing up the pitch all the while as he is
// asked to (the demo's speeds with the ball: a keeper never walks, so a
// speed below the jog's would leave him standing).  Turned away from where
// he is sent, he turns as he sets off, never by more than 48 in a tick.
TEST_F(PlayerControl, AHumanKeeperWithTheBallGoesEveryWayTheStickPointsWithItInHisHands) {
    PLAYER *keeper = player(1, 0);
    ACTOR *actor = keeper->actor;
    GameTime.frameTicks = 1;
    const MATCHMOVEMENT movement;
    // The demo's keys for a keeper moving with the ball.
    std::string keys, line;
    std::istringstream ini(DEMOAI_aiIni);
    while (std::getline(ini, line))
        if (line.rfind("GOALIE_RUN_", 0) == 0) keys += line + "\n";
    ASSERT_EQ(VAR_setFromINIFile(keys.c_str(), static_cast<int32_t>(keys.size()), nullptr), 2);
    VAR_setInt("PAD_STOP_THRESHOLD", 1 << 20);  // the stick stays where the test holds it
    VAR_setInt("GOALIE_TIME_BEFORE_USER_KICK", 1 << 20);
    AIPAD_init();
    const int32_t hold = ANIMSEQUENCE_getSequenceIDFromName("M_STAND_WBALL");
    ASSERT_GE(hold, 0);
    const int32_t line0 = Field.halfLength, z0 = line0 - 400;  // his goal at +z: up the pitch is -z
    const struct {
        const char *what;
        int32_t stickX, stickZ, facing;
        uint32_t moves;  // the sequence flag of the cycles that go that way
        int32_t dx, dz;  // the way he must go
    } cases[] = {
        {"across to +x", PLAYER_STICKREACH, 0, 512, 0x1000, 1, 0},
        {"across to -x", -PLAYER_STICKREACH, 0, 512, 0x2000, -1, 0},
        {"back to his line", 0, PLAYER_STICKREACH, 512, 0x800, 0, 1},
        {"up the pitch", 0, -PLAYER_STICKREACH, 512, 0x4000, 0, -1},
        {"up the pitch, turned to +x", 0, -PLAYER_STICKREACH, 256, 0x4000, 0, -1},
        {"up the pitch, turned to -x", 0, -PLAYER_STICKREACH, 768, 0x4000, 0, -1},
        {"up the pitch, turned to his goal", 0, -PLAYER_STICKREACH, 0, 0x4000, 0, -1},
        {"up the pitch, turned half way to +x", 0, -PLAYER_STICKREACH, 384, 0x4000, 0, -1},
        {"up the pitch, turned half way to -x", 0, -PLAYER_STICKREACH, 640, 0x4000, 0, -1},
        {"up the pitch, turned back and to +x", 0, -PLAYER_STICKREACH, 128, 0x4000, 0, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        place(keeper, 0, z0, c.facing);
        BALL_resetPosition(PLAYER_position(keeper), 0, 0);
        BALL_setPossessor(keeper, 1);
        Ball.controller = keeper;
        GOALIEDATA_SetHoldingBall(keeper, 1);
        _ACTOR_moveLikeGoalie__X(actor, 1);
        _ACTOR_playSequence__X(actor, hold, c.facing, nullptr, nullptr, 2, 0, 0, nullptr, 0, 0);
        PLAYERTASK_setTask(keeper, 25, 0, 1, 0, 0);
        keeper->pad = AIPAD_getPad(0);
        // He stands with it a moment, turned as he is, then the stick is
        // pushed.
        bool played = false;
        int32_t facing = actor->facing;
        for (int32_t tick = -20; tick < 90; ++tick) {
            keeper->stick[0] = tick < 0 ? 0 : c.stickX, keeper->stick[1] = tick < 0 ? 0 : c.stickZ;
            Game.currentPlayer = keeper;
            keeper->taskTimer = 0;
            GOALIETASK_possess(keeper);
            if (tick < 0) _ACTOR_setFaceAngle__X(actor, c.facing);
            ACTOR_advanceTimer(1 << 16);
            _ACTOR_update__X(actor, 1);
            PLAYER_commonControlEnd(keeper);
            BALL_move();
            if (tick < 0) {
                facing = actor->facing;
                continue;
            }
            const uint32_t flags = actor->sequence->flags;
            played = played || ((flags & MOVESEQ_WITHBALL) && (flags & c.moves));
            ASSERT_LT(std::abs(ACTOR_fold(actor->facing - facing)), 48)
                << "tick " << tick << " from " << facing << " to " << actor->facing << " in "
                << ANIMSEQUENCE_getSequenceName(actor->sequence);
            facing = actor->facing;
            // Held before his chest, in front of him whichever way he faces.
            const float a = static_cast<float>(actor->facing) * 3.14159265f / 512.0f;
            const float ahead = static_cast<float>(Ball.pos[0] - actor->pos[0]) * std::sin(a) +
                                static_cast<float>(Ball.pos[2] - actor->pos[2]) * std::cos(a);
            ASSERT_GT(Ball.pos[1] + BALL_RADIUS, 40) << "tick " << tick << ": at his feet in "
                                                     << ANIMSEQUENCE_getSequenceName(actor->sequence);
            ASSERT_GT(ahead, 4.0f) << "tick " << tick;
            ASSERT_LT(ahead, 30.0f) << "tick " << tick;
            ASSERT_EQ(Ball.possessor, keeper);
        }
        keeper->pad = nullptr;
        EXPECT_TRUE(played) << "no move of the set with the ball went that way";
        // He has gone that way, facing up the pitch.
        const int32_t *at = PLAYER_position(keeper);
        const int32_t along = (at[0] - 0) * c.dx + (at[2] - z0) * c.dz;
        EXPECT_GT(along, 150) << "at (" << at[0] << ", " << at[2] << ")";
        EXPECT_LT(std::abs(ACTOR_fold(actor->facing - 512)), 48) << actor->facing;
    }
}

}  // namespace
