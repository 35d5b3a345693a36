// Test support: scenarios of a computer ball carrier on the match fixture.
// A test parks every player in a corner behind play, places the carrier
// and the players that matter by coordinates, and prepares the decision:
// the region diagrams built over everyone and the carrier's distance tables
// filled as the option set-up fills them (team-mates at their present
// positions, opponents at their projected ones).  The tactics rows in force
// are the fixture's own and can be changed word by word.
#pragma once
#include <initializer_list>

#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ptact/optionzone.h"
#include "cmn/src/ai/ptact/tactic.h"
#include "cmn/src/mathematics/planar.h"
#include "core/intmath.h"
#include "tests/cmn/ai/spatial/spatialfixture.h"

class TacticScenario : public SpatialFixture {
protected:
    struct Place {
        int32_t side, slot, x, z, facing;
    };

    TACTICASP asp{};
    TACTICTOV tov{};

    void SetUp() override {
        SpatialFixture::SetUp();
        asp = {50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50};
        tov.v[TOV_MAX_OPTION_VALUE] = 100000;
        gASP = &asp;
        gTOV = &tov;
        gUpdatedFrame = -1;
        gGoalie = nullptr;
        gNumDefender = 0;
        gIsBreakAway = 0;
        gDoBadDribble = 0;
        park(-1);
    }

    void TearDown() override {
        gASP = nullptr;
        gTOV = nullptr;
        SpatialFixture::TearDown();
    }

    // Everyone in the corners at the end of sign zEnd (-1 the -z end): side
    // 0 along x = -1700, side 1 along x = +1700, facing +z.
    static void park(int32_t zEnd) {
        for (int32_t side = 0; side < 2; ++side)
            for (int32_t i = 0; i < TEAM_PLAYERS; ++i)
                place(player(side, i), side == 0 ? -1700 : 1700, zEnd * (2700 - 25 * i));
    }

    // Places the players, gives the carrier the ball and prepares his decision.
    void scenario(PLAYER *carrier, std::initializer_list<Place> places) {
        for (const Place &p : places) place(player(p.side, p.slot), p.x, p.z, p.facing);
        Ball.possessor = carrier;
        ballAt(PLAYER_position(carrier)[0], PLAYER_position(carrier)[2]);
        GAME_buildAllVoronoiDiagrams();
        fillTables(carrier);
    }

    // The carrier's distance tables: the entries from his reference point,
    // opponents projected 20 x his whole speed along their facing.
    static void fillTables(const PLAYER *carrier) {
        const int32_t *from = OPTION_refPoint(carrier);
        const int32_t s = carrier->actor->speed >> 16;
        auto entry = [from](const int32_t *to, DISTANGLE &e) {
            get_distance(from, to, &e);
            e.angle = TACTIC_fold(intatan(e.dx, e.dz));
        };
        for (int32_t i = 0; i < TEAM_PLAYERS; ++i) {
            const PLAYER *mate = carrier->side->roster[i];
            const PLAYER *rival = carrier->side->opponent->roster[i];
            entry(PLAYER_position(mate), mateDist[i]);
            int32_t ahead[3] = {0, 0, 0};
            addpolarcoordxz(PLAYER_position(rival), 20 * s, rival->actor->facing, ahead);
            entry(ahead, rivalDist[i]);
        }
    }
};
