// The formation positions at a penalty; see formzone.h.
#include <cstdlib>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/tact/formzone.h"
#include "cmn/src/util/intmath.h"
#include "core/intmath.h"
#include "core/sort.h"

namespace {

enum { SPOTS = 6 };

// The spots on the edge of the area (x, z at the +z end), by end and side.
constexpr int32_t PENALTY_SPOTS[2][SPOTS][2] = {
    {{1107, 2425}, {952, 2324}, {430, 2314}, {-245, 2209}, {-750, 2324}, {-1107, 2480}},
    {{1107, 2325}, {1107, 2050}, {530, 2324}, {-346, 2227}, {-677, 2324}, {-1089, 2389}},
};

int32_t teamCount(int32_t team) {
    const uint32_t n = Team[team].playerCount;
    return n < TEAM_PLAYERS ? static_cast<int32_t>(n) : TEAM_PLAYERS;
}

// The n outfield rows deepest towards the penalty end onto the spots, from
// the largest x down.
void placeOnSpots(int32_t team, int32_t n, int32_t e) {
    int32_t keys[FORMATION_SLOTS], rows[FORMATION_SLOTS];
    const int32_t outfield = teamCount(team) - 1;
    for (int32_t i = 0; i < outfield; i++) {
        const int32_t z = g_formationPositions[team][1 + i][2];
        keys[i] = e == 1 ? -z : z;
        rows[i] = 1 + i;
    }
    SORT_shell(outfield, keys, rows);
    for (int32_t i = 0; i < n; i++) keys[i] = g_formationPositions[team][rows[i]][0];
    SORT_shell(n, keys, rows);
    const int32_t table = (Team[team].end != 0) != (Ball.pos[2] >= 0) ? 1 : 0;
    for (int32_t i = 0; i < n; i++) {
        int32_t *at = g_formationPositions[team][rows[i]];
        at[0] = PENALTY_SPOTS[table][i][0];
        at[1] = 0;
        at[2] = e == 1 ? -PENALTY_SPOTS[table][i][1] : PENALTY_SPOTS[table][i][1];
    }
}

// Every outfield row out of the arc round the spot and out of the area.
void clearArea(int32_t team, int32_t e) {
    const int32_t half = Field.halfLength;
    for (int32_t row = 1; row < teamCount(team); row++) {
        int32_t *at = g_formationPositions[team][row];
        const int32_t a = std::abs(at[0]);
        if (a < 240) {
            const int32_t d = inthypot(a, half - (std::abs(at[2]) + 576));
            if (d < 720 && a < d) {
                const int32_t z = half - 576 - isqrt(static_cast<uint32_t>(518400 - a * a));
                at[2] = e == 1 ? -z : z;
            }
        }
        const bool penaltyEnd = (at[2] < 0) == (e == 1);
        if (penaltyEnd && std::abs(at[0]) < Field.boxHalfWidth + 16 && std::abs(at[2]) > half - 896)
            at[2] = e == 1 ? -(half - 896) : half - 896;
    }
}

}  // namespace

void FORMATION_setupPenaltyKickPositions() {
    const int32_t focus[2][3] = {{Ball.pos[0], Ball.pos[1], Ball.pos[2]}, {Ball.pos[0], Ball.pos[1], Ball.pos[2]}};
    FORMATION_calculateInterpolatedPositions(1, 1, focus);
    const int32_t e = Ball.pos[2] < 0 ? 1 : 0;
    int32_t n[2];
    n[0] = teamCount(0) - 4 < SPOTS ? teamCount(0) - 4 : SPOTS;
    if (n[0] < 0) return;
    n[1] = teamCount(1) - 4 < n[0] ? teamCount(1) - 4 : n[0];
    if (n[1] < 0) return;
    for (int32_t team = 0; team < 2; team++) {
        placeOnSpots(team, n[team], e);
        clearArea(team, e);
    }
}
