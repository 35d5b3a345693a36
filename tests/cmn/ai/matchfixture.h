// Test support: a small match for the player and team code (header only:
// it links the game's libraries).  Two sides of 11 built from database
// records by named fields (ids, position codes, foot byte, ratings rows) on
// a regulation pitch, each player on his own actor playing the demo's
// sequences; the ball, the game
// state and every player's position are set by the test.  The call log is
// the event recorder: the stand-ins record their calls in it.
#pragma once
#include <gtest/gtest.h>

#include <cstring>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/teaminfo.h"
#include "cmn/src/util/var.h"
#include "core/calllog.h"
#include "tests/cmn/actor/actorworld.h"
#include "tests/support/ramclass.h"

class MatchFixture : public ::testing::Test {
protected:
    // A flat back four, four in midfield and two forwards.
    static constexpr int32_t CODES[TEAM_PLAYERS] = {0, 2, 5, 5, 3, 11, 13, 13, 12, 22, 22};

    alignas(4) uint8_t varMemory[16384];
    VZDBPLAYER records[2][TEAM_PLAYERS]{};
    uint8_t ratings[2][TEAM_PLAYERS][13]{};
    ACTORWORLD world;

    void SetUp() override {
        TESTRAM_init();
        VAR_purge();
        ASSERT_NE(VAR_initAt(100, varMemory, sizeof varMemory), nullptr);
        OPTIONS_init();
        OPTIONS_ResetToDefaults(OPTIONS_getCurrActiveOptions(), 0xFFFFFFFFu);
        CALLLOG_clear();
        Game = GAME{};
        GameTime = GAMETIME{};
        Ball = BALL{};
        Team[0] = TEAM{};
        Team[1] = TEAM{};
        Field = FIELD{};
        ASSERT_EQ(FIELD_initField(3552, 5520), 0);
        ASSERT_TRUE(startWorld());
        for (int32_t side = 0; side < 2; ++side) {
            FETEAMINFO &info = FEteaminfo[side];
            info = FETEAMINFO{};
            for (int32_t i = 0; i < TEAM_PLAYERS; ++i) {
                VZDBPLAYER &r = records[side][i];
                r = VZDBPLAYER{};
                r.playerId = static_cast<uint16_t>(1000 * (side + 1) + i);
                r.foot = i == 3 ? 1 : 0;
                for (uint8_t &b : ratings[side][i]) b = 3;
                info.players[i] = &r;
                info.playerId[i] = r.playerId;
                info.role[i] = CODES[i];
            }
            info.playerCount = TEAM_PLAYERS;
            info.starters = TEAM_PLAYERS;
        }
        STATS_initMatch();
        PLAYER_initmem();
        ASSERT_EQ(TEAM_initMem(), 1);
        TEAM_initmatch(0, TEAM_PLAYERS);
        TEAM_initmatch(1, TEAM_PLAYERS);
        TEAM_inithalf(0, 0);
        TEAM_inithalf(1, 1);
        for (int32_t side = 0; side < 2; ++side)
            for (int32_t i = 0; i < TEAM_PLAYERS; ++i) player(side, i)->ratings = ratings[side][i];
        Game.state = GAMESTATE_INPLAY;
        CALLLOG_clear();
    }

    void TearDown() override {
        TEAM_purge();
        world.stop();
        VAR_purge();
    }

    // The animation world the actors play in: the demo's, unless a fixture
    // needs its own figure.
    virtual bool startWorld() { return world.startDemo(); }

    static PLAYER *player(int32_t side, int32_t slot) { return &MEM_Players[side * TEAM_PLAYERS + slot]; }

    // Puts the player at (x, z) facing `facing`, at rest, his destination
    // where he stands.
    static void place(PLAYER *p, int32_t x, int32_t z, int32_t facing = 0) {
        const int32_t at[3] = {x, 0, z};
        _ACTOR_hardBlip__X(p->actor, at);
        _ACTOR_blipFaceAngle__X(p->actor, facing);
        std::memcpy(p->pos, at, sizeof p->pos);
    }

    // Puts the whole side far away in a row, so that a test places only the
    // players it needs.
    static void clearSide(int32_t side) {
        for (int32_t i = 0; i < TEAM_PLAYERS; ++i) place(player(side, i), 1500 + 10 * i, 2500);
    }

    // Puts each side's outfield players in a row near its own goal (side 0
    // at z -2500, side 1 at 2500), out of the way of the players a test
    // places.
    static void outfieldInOwnRows() {
        for (int32_t i = 1; i < TEAM_PLAYERS; ++i) {
            place(player(0, i), 1500 + 10 * i, -2500);
            place(player(1, i), -1500 + 10 * i, 2500);
        }
    }

    static void ballAt(int32_t x, int32_t z) {
        Ball.pos[0] = x;
        Ball.pos[1] = 0;
        Ball.pos[2] = z;
    }
};
