// Human switching and controller hand-over: who takes the controller, the
// team-mate the stick points at, the hand-over's refusals and running
// start, and the automatic hand-overs.
#include "cmn/src/ai/ptask/player/playerswitch.h"

#include <gtest/gtest.h>

#include <functional>

#include "cmn/src/anim/animseq.h"
#include "cmn/src/ctl/ctl.h"
#include "tests/cmn/ai/pad/padfixture.h"

namespace {

int32_t handlerRuns;
void countRun(PLAYER *) { ++handlerRuns; }

class Switching : public PadFixture {
protected:
    void SetUp() override {
        PadFixture::SetUp();
        clearSide(0);
        clearSide(1);
        place(human, 0, 0);
        ballAt(0, 0);
        frame(AIPADKIND_ANALOG, {});
    }
};

TEST_F(Switching, SwitchToBestByTheSituation) {
    const struct {
        const char *what;
        std::function<void()> situation;
        int32_t result;
        int32_t slot;  // who has the pad after, side 0
    } cases[] = {
        {"the nearest to the ball", [&] { place(player(0, 8), 300, 0); }, 1, 8},
        {"equal keys go in roster order",
         [&] {
             place(player(0, 8), 300, 0);
             place(player(0, 9), -300, 0);
         },
         1, 8},
        {"a team-mate on the mark point itself", [&] {
             place(player(0, 9), 0, 0);
             place(player(0, 8), 1, 0);
         },
         1, 9},
        {"holding the ball", [&] { Ball.possessor = human; }, 0, 5},
        {"the goalkeeper at a goal kick",
         [&] {
             human->pad = nullptr;
             player(0, 0)->pad = pad;
             pad->player = player(0, 0);
             Game.state = GAMESTATE_GOALKICK;
         },
         0, 0},
        {"never the other human's player",
         [&] {
             place(player(0, 8), 100, 0);
             attach(1, player(0, 8));
             place(player(0, 9), 400, 0);
         },
         1, 9},
        {"never the goalkeeper", [&] { place(player(0, 0), 10, 0); }, 1, 1},
        {"everyone else controlled",
         [&] {
             for (int32_t i = 1; i < TEAM_PLAYERS; ++i)
                 if (i != 5) player(0, i)->pad = AIPAD_getPad(7);
         },
         2, 5},
        {"in the wall: the next wall member in roster order, wrapping",
         [&] {
             Game.state = GAMESTATE_FREEKICK;
             for (int32_t i : {2, 4, 5}) player(0, i)->flags |= PLAYERFLAG_INWALL;
         },
         1, 2},
        {"outside the wall: the next one outside it",
         [&] {
             Game.state = GAMESTATE_FREEKICK;
             for (int32_t i : {6, 7}) player(0, i)->flags |= PLAYERFLAG_INWALL;
         },
         1, 8},
        {"the stick designates from the team-mate with the ball",
         [&] {
             Ball.possessor = player(0, 9);
             place(player(0, 9), 0, 1000);
             place(player(0, 6), 0, 1500);  // straight up the stick from him
             place(player(0, 7), 100, 100);  // nearest to the ball
             pad->magnitude = 65536;
             pad->angle = 0;
         },
         1, 6},
    };
    for (const auto &c : cases) {
        const GAME game = Game;
        c.situation();
        PLAYER *asking = pad->player;
        EXPECT_EQ(PLAYER_switchToBest(asking, 1), c.result) << c.what;
        EXPECT_EQ(pad->player, player(0, c.slot)) << c.what;
        EXPECT_EQ(player(0, c.slot)->pad, pad) << c.what;
        // Back to the start.
        Game = game;
        Ball.possessor = nullptr;
        clearSide(0);
        for (int32_t i = 0; i < TEAM_PLAYERS; ++i) {
            player(0, i)->pad = nullptr;
            player(0, i)->flags &= ~PLAYERFLAG_INWALL;
        }
        AIPAD_getPad(1)->player = nullptr;
        place(human, 0, 0);
        human->pad = pad;
        pad->player = human;
        pad->magnitude = 0;
    }
}

TEST_F(Switching, TheRestartReceiverFollowsTheSwitch) {
    Game.state = GAMESTATE_THROWIN;
    Game.switchTarget = human;
    place(player(0, 8), 300, 0);
    EXPECT_EQ(PLAYER_switchToBest(human, 1), 1);
    EXPECT_EQ(Game.switchTarget, player(0, 8));
    // Without moving the pad nothing changes hands.
    EXPECT_EQ(PLAYER_switchToBest(player(0, 8), 0), 1);
    EXPECT_EQ(player(0, 8)->pad, pad);
    EXPECT_EQ(Game.switchTarget, player(0, 8));
}

TEST_F(Switching, ReceiverForTheStickByProfile) {
    TEAM *team = &Team[0];
    // Everyone a quarter turn off the stick (up the pitch, +z) but two.
    for (int32_t i = 0; i < TEAM_PLAYERS; ++i)
        if (i != 5) place(player(0, i), 1700, 10 * i);
    PLAYER *keeper = player(0, 0), *mate = player(0, 6);
    const int32_t from[3] = {0, 0, 0};
    // Profile 0 prefers 512 with a shift of 4: 48 short scores 3.  The
    // keeper 48 long scores half as much again, 3 + 1, and loses; 32 long he
    // scores 2 + 1 and wins the tie by roster order.
    place(mate, 0, 464);
    place(keeper, 0, 560);
    EXPECT_EQ(PLAYER_findReceiverForHuman(from, human, 0, team, 0, 0), mate);
    place(keeper, 0, 544);
    EXPECT_EQ(PLAYER_findReceiverForHuman(from, human, 0, team, 0, 0), keeper);
    // Profile 5 never designates the keeper.
    EXPECT_EQ(PLAYER_findReceiverForHuman(from, human, 0, team, 5, 0), mate);
    place(mate, 1200, 0);  // beyond its angle limit
    EXPECT_EQ(PLAYER_findReceiverForHuman(from, human, 0, team, 5, 0), nullptr);
    // Beyond the maximum or inside the minimum: nobody.
    place(keeper, 0, 2401);
    EXPECT_EQ(PLAYER_findReceiverForHuman(from, human, 0, team, 0, 0), nullptr);
    place(keeper, 0, 95);
    EXPECT_EQ(PLAYER_findReceiverForHuman(from, human, 0, team, 0, 0), nullptr);
    // Players of the asking player's role and excluded players are left out.
    place(keeper, 0, 3000);
    place(mate, 0, 512);
    mate->role = human->role;
    EXPECT_EQ(PLAYER_findReceiverForHuman(from, human, 0, team, 0, 0), nullptr);
    mate->role = 13;
    mate->flags |= PLAYERFLAG_EXCLUDED;
    EXPECT_EQ(PLAYER_findReceiverForHuman(from, human, 0, team, 0, 0), nullptr);
}

TEST_F(Switching, PreferredDistanceFollowsTheStickBackward) {
    // Profile 1 prefers 3200 forward and 720 backward.  End 0 defends -z:
    // a stick at 512 points back at his goal.
    TEAM *team = &Team[0];
    PLAYER *near = player(0, 6), *far = player(0, 7);
    place(near, 0, -800);
    place(far, 0, -3000);
    const int32_t from[3] = {0, 0, 0};
    EXPECT_EQ(PLAYER_findReceiverForHuman(from, human, 512, team, 1, 0), near);
    place(near, 0, 800);
    place(far, 0, 3000);
    EXPECT_EQ(PLAYER_findReceiverForHuman(from, human, 0, team, 1, 0), far);
    // For end 1 the backward direction is +z.
    Team[0].end = 1;
    EXPECT_EQ(PLAYER_findReceiverForHuman(from, human, 0, team, 1, 0), near);
}

TEST_F(Switching, MovePadRefusesAndStartsARunningJog) {
    PLAYER *to = player(0, 8), *other = player(1, 8);
    human->stick[0] = 11;
    human->stick[1] = -7;
    const struct {
        const char *what;
        PLAYER *from, *to;
    } refusals[] = {
        {"across sides", human, other},
        {"to himself", human, human},
        {"from a player without a pad", player(0, 6), to},
        {"null", nullptr, to},
    };
    for (const auto &r : refusals) {
        PLAYER_movepad(r.from, r.to, 1);
        EXPECT_EQ(human->pad, pad) << r.what;
        EXPECT_EQ(pad->player, human) << r.what;
    }
    AIPAD *second = attach(1, player(0, 9));
    PLAYER_movepad(human, player(0, 9), 1);
    EXPECT_EQ(player(0, 9)->pad, second);  // controllers are never swapped
    EXPECT_EQ(human->pad, pad);

    // Handed to a team-mate running his position task in play: he jogs off
    // along the stick with the stick offset, and his task runs once.
    const ANIMSEQUENCE *stand = ANIMSEQUENCE_getSequenceFromName("M_STAND");
    const ANIMSEQUENCE *jog = ANIMSEQUENCE_getSequenceFromName("M_JOG");
    ASSERT_TRUE(stand && jog);
    _ACTOR_playSeqMatchFacing__X(to->actor, stand->id, nullptr, nullptr, 0, 1, 0, nullptr, 0, -1);
    to->task = TASK_POSITION;
    to->handler = countRun;
    handlerRuns = 0;
    gController[0].buttons[0].handler = CTLHNDLR_down;
    pad->magnitude = 65536;
    pad->angle = 200;
    PLAYER_movepad(human, to, 1);
    EXPECT_EQ(to->pad, pad);
    EXPECT_EQ(pad->player, to);
    EXPECT_EQ(human->pad, nullptr);
    EXPECT_EQ(to->stick[0], 11);
    EXPECT_EQ(to->stick[1], -7);
    EXPECT_EQ(gController[0].buttons[0].handler, nullptr);  // the gestures are cleared
    EXPECT_EQ(to->actor->sequence, jog);
    EXPECT_EQ(to->controlHold, 500);
    EXPECT_EQ(handlerRuns, 1);
}

TEST_F(Switching, TheFurthestControllerComesToThePlayerWhoMustPlay) {
    PLAYER *needs = player(0, 8);
    place(needs, 0, 1000);
    AIPAD *second = attach(1, player(0, 9));
    place(player(0, 9), 0, -1000);  // 2000 away, as far as the human
    place(human, 0, 3000);
    // Equal distances: the earlier in roster order keeps the choice.
    EXPECT_EQ(TEAM_moveFurthestPadToPlayer(needs, nullptr), 1);
    EXPECT_EQ(needs->pad, pad);
    EXPECT_EQ(player(0, 9)->pad, second);
    // Already controlled: nothing.
    EXPECT_EQ(TEAM_moveFurthestPadToPlayer(needs, nullptr), 0);
    // The excluded player keeps his.
    EXPECT_EQ(TEAM_moveFurthestPadToPlayer(player(0, 6), player(0, 9)), 1);
    EXPECT_EQ(player(0, 6)->pad, pad);
    TEAM_multiplayerAutoSwap(player(0, 7));
    EXPECT_EQ(player(0, 7)->pad, second);
    Team[0].humanCount = 0;
    EXPECT_EQ(TEAM_moveFurthestPadToPlayer(needs, nullptr), 0);
}

}  // namespace
