// One round of the computer ball carrier's options in a crowded midfield,
// phase by phase (long and special options; ground passes; dribbles), each
// beside a plain loop that scores the same 24 directions and 10 receivers
// straight from the positions, with no distance tables or regions.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <utility>

#include "bench/versus.h"
#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ptact/option.h"
#include "cmn/src/ai/ptact/optionzone.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/ai/spatial/spatial.h"
#include "cmn/src/mathematics/planar.h"
#include "cmn/src/util/var.h"
#include "core/intmath.h"
#include "core/mem.h"
#include "platform/memory/eemap.h"

namespace {

// Role by roster slot, the same for both teams; slot 0 is the goalkeeper.
constexpr int32_t CODES[TEAM_PLAYERS] = {0, 2, 5, 5, 3, 11, 13, 13, 12, 27, 27};

// A fixed midfield scene on which the phases run. It fills global tables and leaves gASP and gTOV
// pointing at its own members, so it must outlive every call made into the option code.
struct World {
    ACTOR actors[MEM_PLAYERCOUNT]{};
    alignas(4) uint8_t vars[16384];
    TACTICASP asp{};
    TACTICTOV tov{};
    // Every phase writes from the start of this list, overwriting the previous phase's options;
    // one phase's total has to stay within 100.
    TACTICOPTION list[100]{};
    // Players are stored team by team, so index 5 is slot 5 of side 0.
    PLAYER *carrier = &MEM_Players[5];

    World() {
        if (!memclass[0])
            MEM_initadr(EEMAP_ptr(EEMAP_ramBase()), static_cast<int32_t>(EEMAP_ramEnd() - EEMAP_ramBase()));
        VAR_initAt(100, vars, sizeof vars);
        FIELD_initField(3552, 5520);
        SPATIAL_allocVoronoiMemory();
        uint32_t s = 43;
        auto next = [&s](int32_t range) {
            s = s * 1664525u + 1013904223u;
            return static_cast<int32_t>((s >> 8) % static_cast<uint32_t>(range));
        };
        for (int32_t side = 0; side < 2; ++side) {
            TEAM &t = Team[side];
            t.index = side;
            t.end = side;
            t.opponent = &Team[1 - side];
            t.playerCount = TEAM_PLAYERS;
            for (int32_t i = 0; i < TEAM_PLAYERS; ++i) {
                PLAYER &p = MEM_Players[side * TEAM_PLAYERS + i];
                p.slot = i;
                p.team = side;
                p.side = &t;
                p.role = CODES[i];
                p.energy = 100.0f;
                p.actor = &actors[side * TEAM_PLAYERS + i];
                // Speeds are 16.16 fixed point: 7 << 16 stands for 7.
                _ACTOR_setNormMaxSpeed__X(p.actor, 7 << 16);
                _ACTOR_setMaxSpeed__X(p.actor, 9 << 16);
                t.roster[i] = &p;
                // Everyone within 1200 of the carrier at midfield, the keepers at home.
                int32_t *at = p.actor->pos;
                at[0] = i == 0 ? 0 : next(2400) - 1200;
                at[2] = i == 0 ? (side == 0 ? -2600 : 2600) : next(2400) - 1200;
                // The player's own copy of the position is filled from the actor's.
                for (int32_t k = 0; k < 3; ++k) p.pos[k] = at[k];
            }
            t.goalie = t.roster[0];
            t.lastMan = t.roster[2];
        }
        // Puts the carrier at the centre before the diagrams and the distance tables are made,
        // because both depend on where the players stand.
        carrier->actor->pos[0] = carrier->actor->pos[2] = 0;
        GAME_buildAllVoronoiDiagrams();
        asp = {50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50};
        tov.v[TOV_MAX_OPTION_VALUE] = 10000;
        for (int32_t w = 1; w < TOV_WORDS; ++w) tov.v[w] = 3;
        // These limits follow the loop because it writes 3 to every word from 1 on and would
        // overwrite them.
        tov.v[TOV_MIN_PASS_DIST] = 200, tov.v[TOV_MAX_PASS_DIST] = 2400;
        tov.v[TOV_MIN_THROUGH_PASS_DIST] = 400, tov.v[TOV_MAX_THROUGH_PASS_DIST] = 2400;
        gASP = &asp;
        gTOV = &tov;
        // The tables as the option set-up fills them for a carrier at rest.
        for (int32_t i = 0; i < TEAM_PLAYERS; ++i) {
            // Fills mateDist from team 0 and rivalDist from team 1, both measured from the carrier
            // and indexed by roster slot. The angle comes second because it is worked out from the
            // dx and dz that get_distance leaves in the entry.
            for (auto [table, team] : {std::pair{mateDist, 0}, std::pair{rivalDist, 1}}) {
                get_distance(carrier->actor->pos, Team[team].roster[i]->actor->pos, &table[i]);
                table[i].angle = TACTIC_fold(intatan(table[i].dx, table[i].dz));
            }
        }
        gNumDefender = 3;
        // Half the field's length of 5520, the distance from the centre to the goal line.
        gMyDist2Net.dist = 2760;
    }

    // Each search writes its options at o and returns how many it added, so the next one appends.
    // If the first returns 2 and the second 1, the third starts at list + 3.
    int32_t phase0() {
        TACTICOPTION *o = list;
        o += TACTIC_doLobPass(carrier, o);
        o += TACTIC_checkThroughPass(carrier, o, 0);
        o += TACTIC_checkClearanceNew(carrier, o);
        o += TACTIC_checkForShot(carrier, o, 0);
        o += TACTIC_checkWingPlay(carrier, o);
        o += TACTIC_checkWallPass(carrier, o);
        return static_cast<int32_t>(o - list);
    }
    // The limits 200 and 2400 repeat the pass distances set in tov.
    int32_t phase1() { return TACTIC_doGroundPassNewDribble(carrier, list, 200, 2400, 1); }
    int32_t phase2() {
        TACTICOPTION *o = list;
        o += TACTIC_doDribbleSearchNew(carrier, o, 0);
        o += TACTIC_doSprintDribble(carrier, o, 0);
        o += TACTIC_doDeke(carrier, o);
        return static_cast<int32_t>(o - list);
    }

    // The peer: 24 directions scored by every opponent's distance and angle,
    // and 10 receivers by the opponents near their lane, from the positions.
    int32_t plain() {
        const int32_t *c = carrier->actor->pos;
        int32_t best = 0;
        for (int32_t i = 0; i < 24; ++i) {
            // A full turn is 1024 units, so direction 6 is 256, a right angle.
            const int32_t theta = i * 1024 / 24;
            int32_t score = 0;
            for (const PLAYER *o : Team[1].roster) {
                const int32_t dx = o->actor->pos[0] - c[0], dz = o->actor->pos[2] - c[2];
                // The weight is 512 for an opponent straight along the direction and 0 for one
                // directly behind. At a distance of 600 the first adds 600, and one at a right
                // angle adds 300.
                score += std::abs(((intatan(dx, dz) - theta) & 1023) - 512) * inthypot(dx, dz) / 512;
            }
            best = score > best ? score : best;
        }
        for (int32_t r = 1; r < TEAM_PLAYERS; ++r) {
            const PLAYER *m = Team[0].roster[r];
            if (m == carrier) continue;
            const int32_t mx = m->actor->pos[0] - c[0], mz = m->actor->pos[2] - c[2];
            const int32_t a = intatan(mx, mz), d = inthypot(mx, mz);
            // The starting value caps the gap at 171 units, about 60 degrees, when no opponent is
            // nearer to the lane.
            int32_t gap = 171;
            for (const PLAYER *o : Team[1].roster) {
                const int32_t dx = o->actor->pos[0] - c[0], dz = o->actor->pos[2] - c[2];
                // Opponents 200 or more beyond the receiver's distance are left out as too far
                // away to matter to the pass.
                if (inthypot(dx, dz) >= d + 200) continue;
                // Folds the difference into -512 to 511 before taking its size, so angles on
                // either side of zero compare properly: 1023 becomes -1 and counts as 1, not 1023.
                const int32_t off = std::abs((((intatan(dx, dz) - a) & 1023) ^ 512) - 512);
                gap = off < gap ? off : gap;
            }
            // Adding every gap to the result makes it depend on all the receivers, so the compiler
            // cannot drop that work.
            best += gap;
        }
        return best;
    }
};

World &world() {
    static World w;
    return w;
}

// The phase is a template argument, so the call is fixed at compile time. All three phases are set
// against the same plain loop, which makes it a common yardstick.
template <int32_t (World::*PHASE)()>
void BM_TacticPhaseVsPlainLoop(benchmark::State &state) {
    World &w = world();
    BENCH_versus(
        state, [&] { benchmark::DoNotOptimize((w.*PHASE)()); }, [&] { benchmark::DoNotOptimize(w.plain()); });
}

BENCHMARK_TEMPLATE(BM_TacticPhaseVsPlainLoop, &World::phase0)->Name("TacticPhase0LongOptionsVsPlainLoop")->UseManualTime();
BENCHMARK_TEMPLATE(BM_TacticPhaseVsPlainLoop, &World::phase1)->Name("TacticPhase1GroundPassVsPlainLoop")->UseManualTime();
BENCHMARK_TEMPLATE(BM_TacticPhaseVsPlainLoop, &World::phase2)->Name("TacticPhase2DribblesVsPlainLoop")->UseManualTime();

}  // namespace
