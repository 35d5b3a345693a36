// Formation positions from the zone rows: open-play interpolation at the
// tactical focus, a player's target by game state, the set-piece spots, the
// kick-off takers and the penalty layout; see formzone.h.
#include <cstdlib>
#include <initializer_list>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/tact/formzone.h"
#include "cmn/src/ai/tact/tact.h"
#include "cmn/src/util/intmath.h"
#include "core/intmath.h"
#include "core/sort.h"

namespace {

// One in 16.16 fixed point, the scale of the cell fractions.
enum { ONE = 0x10000 };
// State numbers with a case of their own in FORMATION_getCurrFormPosition; any other number is
// treated there as open play.
enum { STATE_KICKOFF = 0, STATE_CORNER = 2, STATE_GOALKICK = 3, STATE_PENALTY = 4, STATE_SHOOTOUT = 6 };

bool validTeam(int32_t team) { return team == 0 || team == 1; }

// The cell of the focus along one axis of the pitch (size world units,
// focus from its middle) and the 16.16 fraction within it, clamped to the
// outer cells.
void cellAlong(int32_t focus, int32_t half, int32_t size, int32_t *cell, int32_t *fraction) {
    // Shifts the origin from the middle to the edge, so cells count up from 0. With size 4000,
    // half 2000 and focus 500, s is 2500 and a quarter is 1000, both in 16.16: cell 2, fraction
    // one half.
    const int64_t s = static_cast<int64_t>(focus + half) * ONE;
    const int64_t quarter = static_cast<int64_t>(size) * ONE / 4;
    const int64_t n = quarter > 0 ? s / quarter : 0;
    // At or past the far edge the cell stays 3 with a full fraction. The callers read cell + 1, so
    // a cell of 4 would index outside the 5 x 5 grid.
    if (n >= 4) {
        *cell = 3;
        *fraction = ONE;
    } else if (n < 0 || quarter <= 0) {
        *cell = 0;
        *fraction = 0;
    } else {
        *cell = static_cast<int32_t>(n);
        // Division truncates towards zero, so a focus less than a quarter before the near edge
        // still gives n = 0, but with a negative remainder; the clamp below turns that into
        // fraction 0.
        const int32_t f = fixeddiv(static_cast<int32_t>(s - n * quarter), static_cast<int32_t>(quarter));
        *fraction = f < 0 ? 0 : f;
    }
}

// The open-play point of one zone row on grid (0 or 1) at the focus.
void interpolateRow(const FORMZONE &row, int32_t grid, const int32_t *focus, int32_t *outX, int32_t *outZ) {
    // z picks the grid row and x the column. Only x and z are written; the caller sets y.
    int32_t r, fz, c, fx;
    cellAlong(focus[2], Field.halfLength, Field.length, &r, &fz);
    cellAlong(focus[0], Field.halfWidth, Field.width, &c, &fx);
    const int32_t base = grid == 0 ? FORMZONE_GRID_ATTACK : FORMZONE_GRID_DEFEND;
    // The corner order must match the weights in FORMATION_interpolate2D: near, one row on, one
    // row and column on, one column on.
    const int32_t at[4][2] = {{c, r}, {c, r + 1}, {c + 1, r + 1}, {c + 1, r}};
    int32_t corners[4][2];
    for (int32_t k = 0; k < 4; k++)
        for (int32_t a = 0; a < 2; a++) corners[k][a] = row.pair[base + at[k][0] + 5 * at[k][1]][a] * 32;
    FORMATION_interpolate2D(corners, fz, fx, outX, outZ);
}

// The zone row is the player's formation slot, not his roster index; -1 covers null, a bad team
// and a slot outside 0 to 10, so callers can index CZones without further checks.
int32_t zoneRowOf(const PLAYER *player) {
    return player && validTeam(player->team) && player->formationSlot >= 0 && player->formationSlot < FORMATION_SLOTS
               ? player->formationSlot
               : -1;
}

int32_t teamCount(int32_t team) {
    // Read as unsigned, so a negative count would also be capped at TEAM_PLAYERS.
    const uint32_t n = Team[team].playerCount;
    return n < TEAM_PLAYERS ? static_cast<int32_t>(n) : TEAM_PLAYERS;
}

void keepOnside(int32_t team, int32_t row) {
    // Works from a copy because the call writes its result into the same row.
    int32_t in[3] = {g_formationPositions[team][row][0], g_formationPositions[team][row][1],
                     g_formationPositions[team][row][2]};
    PLAYER_keepOnside_noProf(Team[team].roster[row], in, g_formationPositions[team][row]);
}

// Both teams' rows get pair (kicking team) or pair + 1 (the other), times 32.
void setPiecePositions(int32_t pair) {
    // Depends on Game.stateTeam being set first. For free kicks that team reads pair 6 and the
    // other pair 7. All 11 slots are filled whatever the player count, and y is left as it was.
    for (int32_t team = 0; team < 2; team++)
        for (int32_t row = 0; row < FORMATION_SLOTS; row++) {
            const int8_t *spot = CZones[team][row].pair[team == Game.stateTeam ? pair : pair + 1];
            g_formationPositions[team][row][0] = spot[0] * 32;
            g_formationPositions[team][row][2] = spot[1] * 32;
        }
}

}  // namespace

void FORMATION_interpolate2D(const int32_t corners[4][2], int32_t fz, int32_t fx, int32_t *outX, int32_t *outZ) {
    // Bilinear weights that sum to 1. With fz one half and fx one quarter, corners 0 and 1 weigh
    // 0.375 each, corners 2 and 3 0.125 each. The result is truncated towards zero.
    const float z = static_cast<float>(fz) * (1.0f / 65536.0f), x = static_cast<float>(fx) * (1.0f / 65536.0f);
    int32_t *out[2] = {outX, outZ};
    for (int32_t a = 0; a < 2; a++) {
        const float v = static_cast<float>(corners[0][a]) * (1.0f - z) * (1.0f - x) +
                        static_cast<float>(corners[1][a]) * z * (1.0f - x) + static_cast<float>(corners[2][a]) * z * x +
                        static_cast<float>(corners[3][a]) * (1.0f - z) * x;
        *out[a] = static_cast<int32_t>(v);
    }
}

// Leaves out untouched when the player has no zone row, and never writes out[1].
void FORMATION_getCInterpolatedPosition(const PLAYER *player, int32_t grid, const int32_t *focus, int32_t *out) {
    const int32_t row = zoneRowOf(player);
    if (row < 0) return;
    interpolateRow(CZones[player->team][row], grid, focus, &out[0], &out[2]);
}

// Fills one entry of out per player of the team, x and z only.
void FORMATION_calculateOneInterpolatePositions(int32_t grid, int32_t team, const int32_t *focus, int32_t (*out)[3]) {
    if (!validTeam(team)) return;
    for (int32_t row = 0; row < teamCount(team); row++)
        interpolateRow(CZones[team][row], grid, focus, &out[row][0], &out[row][2]);
}

void FORMATION_calculateInterpolatedPositions(int32_t gridTeam0, int32_t gridTeam1, const int32_t (*focus)[3]) {
    const int32_t grids[2] = {gridTeam0, gridTeam1};
    for (int32_t team = 0; team < 2; team++) {
        // No onside correction is made here; FORMATION_calculateInterpolatedPositionsFuzzy adds it
        // afterwards.
        FORMATION_calculateOneInterpolatePositions(grids[team], team, focus[team], g_formationPositions[team]);
        for (int32_t row = 0; row < teamCount(team); row++) g_formationPositions[team][row][1] = 0;
    }
}

void FORMATION_calculateInterpolatedPositionsFuzzy(int32_t attackingTeam, const int32_t (*focus)[3], float certainty) {
    // From 0.9 upwards each team uses one grid only: 0 for the attacking team, 1 for the other.
    if (certainty >= 0.9f && validTeam(attackingTeam)) {
        FORMATION_calculateInterpolatedPositions(attackingTeam == 0 ? 0 : 1, attackingTeam == 0 ? 1 : 0, focus);
    } else {
        for (int32_t team = 0; team < 2; team++) {
            // w is the share of the attacking grid. Certainty 0.5 gives the attacking team 0.75
            // and the other 0.25; certainty 0 gives both one half. If attackingTeam is neither 0
            // nor 1, both teams get the smaller share.
            const float w = team == attackingTeam ? 0.5f + certainty / 2.0f : (1.0f - certainty) / 2.0f;
            for (int32_t row = 0; row < teamCount(team); row++) {
                int32_t g0[3] = {}, g1[3] = {};
                interpolateRow(CZones[team][row], 0, focus[team], &g0[0], &g0[2]);
                interpolateRow(CZones[team][row], 1, focus[team], &g1[0], &g1[2]);
                int32_t *out = g_formationPositions[team][row];
                out[0] = static_cast<int32_t>(w * static_cast<float>(g0[0]) + (1.0f - w) * static_cast<float>(g1[0]));
                out[1] = 0;
                out[2] = static_cast<int32_t>(w * static_cast<float>(g0[2]) + (1.0f - w) * static_cast<float>(g1[2]));
            }
        }
    }
    // Both branches end here, once all rows are written.
    for (int32_t team = 0; team < 2; team++)
        for (int32_t row = 0; row < teamCount(team); row++) keepOnside(team, row);
}

void FORMATION_getCurrFormPosition(int32_t state, const PLAYER *player, int32_t *out, int32_t) {
    // Comes first because the open-play case below reads g_tacticalFocus; it runs even for a
    // player without a zone row.
    TACTEV_recalcTacticalFocus(state);
    out[1] = 0;
    const int32_t row = zoneRowOf(player);
    if (row < 0) {
        out[0] = out[2] = 0;
        return;
    }
    const int32_t team = player->team;
    const bool kicking = team == Game.stateTeam;
    const FORMZONE &zone = CZones[team][row];
    // pair stays -1 in the cases that write out directly, so the set-piece step below does not
    // overwrite them.
    int32_t pair = -1, sign = 1;
    switch (state) {
    case STATE_KICKOFF: pair = kicking ? 0 : 1; break;
    case STATE_CORNER:
        pair = kicking ? 2 : 3;
        // Corner spots are stored for one side, so x is negated for the other. A restart at x
        // -100, z 200 keeps the sign; x 100, z 200 flips it.
        sign = Ball.restartPos[0] * Ball.restartPos[2] < 1 ? 1 : -1;
        break;
    case STATE_GOALKICK: pair = kicking ? 4 : 5; break;
    case STATE_PENALTY:
    case STATE_SHOOTOUT:
        // Copies the positions already stored, so the penalty layout must have been set up before
        // this call.
        for (int32_t k = 0; k < 3; k++) out[k] = g_formationPositions[team][row][k];
        break;
    // The team equal to GameTactic uses the attacking grid, the other the defending one.
    default: interpolateRow(zone, team == GameTactic ? 0 : 1, g_tacticalFocus[team], &out[0], &out[2]); break;
    }
    if (pair >= 0) {
        out[0] = zone.pair[pair][0] * 32 * sign;
        out[2] = zone.pair[pair][1] * 32;
    }
    // Every state but the shoot-out gets the onside correction, again from a copy.
    if (state != STATE_SHOOTOUT) {
        const int32_t in[3] = {out[0], out[1], out[2]};
        PLAYER_keepOnside_noProf(const_cast<PLAYER *>(player), in, out);
    }
}

// Picks the two players whose kick-off spots lie nearest the centre spot, by squared distance.
// Either result is null when too few players have a zone row, and both are for a bad team.
void FORMATION_getKickoffTakers(int32_t team, PLAYER **outFirst, PLAYER **outSecond) {
    PLAYER *best[2] = {nullptr, nullptr};
    if (validTeam(team)) {
        int64_t least[2] = {0, 0};
        for (int32_t i = 0; i < teamCount(team); i++) {
            PLAYER *p = Team[team].roster[i];
            const int32_t row = zoneRowOf(p);
            if (row < 0) continue;
            const int64_t x = CZones[team][row].pair[FORMZONE_KICKOFF][0] * 32;
            const int64_t z = CZones[team][row].pair[FORMZONE_KICKOFF][1] * 32;
            const int64_t d = x * x + z * z;
            // The old best moves down to second before it is replaced. Distances 50, 20, 30 end
            // with 20 first and 30 second; on a tie the earlier roster entry stays ahead.
            if (!best[0] || d < least[0]) {
                best[1] = best[0];
                least[1] = least[0];
                best[0] = p;
                least[0] = d;
            } else if (!best[1] || d < least[1]) {
                best[1] = p;
                least[1] = d;
            }
        }
    }
    if (outFirst) *outFirst = best[0];
    if (outSecond) *outSecond = best[1];
}

void FORMATION_setKickoffPositions() { setPiecePositions(FORMZONE_KICKOFF); }
void FORMATION_setFreeKickPositions() { setPiecePositions(FORMZONE_FREEKICK); }

void FORMATION_scalePositionTowardsPoint(const int32_t *point, int32_t *position, int32_t scaleX, int32_t scaleZ) {
    // Scales are 16.16, and adding 0x8000 rounds to nearest. Point 100, position 300 and scale
    // 0x8000 give 200. y is not touched.
    const int32_t scale[3] = {scaleX, 0, scaleZ};
    for (int32_t k : {0, 2})
        position[k] =
            point[k] + static_cast<int32_t>((static_cast<int64_t>(position[k] - point[k]) * scale[k] + 0x8000) >> 16);
    // Keeps x at least 96 units inside the touchlines; z has no such limit.
    const int32_t limit = Field.halfWidth - 96;
    if (position[0] > limit) position[0] = limit;
    if (position[0] < -limit) position[0] = -limit;
}
