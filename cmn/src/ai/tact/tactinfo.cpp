// The per-tick tactical information: focus, attacking side, formation
// layout and when the marking roles are reconsidered.
#include "cmn/src/ai/tact/tactinfo.h"

#include <cstdlib>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/goalie/goaliedata.h"
#include "cmn/src/ai/tact/formzone.h"
#include "cmn/src/ai/tact/position/aitools.h"
#include "cmn/src/db/vzdbmanage.h"
#include "cmn/src/mathematics/planar.h"
#include "core/intmath.h"

// Keeps the per-tick picture of which side attacks, where each side's play is centred and when
// formations and marking are refreshed. TACTEV_updateGameTacticalInfo drives it: it recomputes the
// foci, then the attacking side, and then either lays out the formation again or, if little has
// changed, considers new marking roles. The layout helpers edit g_formationPositions in place, so
// a special layout must come after the general one. TACTEV_initGameTacticalInfo resets the shared
// globals that carry state between ticks.
int32_t GameTactic;
int32_t g_tacticalFocus[2][3];
int32_t g_rawTacticalFocus[2][3];
int32_t g_oldTacticalFocus[2][3];
float g_oldCertainty;
PLAYER *g_tacticalFocusPlayer;
// Matches neither team, so the first role check can't be held back by the time limit.
int32_t g_lastTacticalEvaluationTeam = -1;
int32_t g_lastTacticalEvaluationTime;
PLAYER *g_lastTacticalEvaluationPlayer;

// 16.16 factors indexed by lineOf: 0x10000 is 1.0 and 0xC000 is 0.75.
const int32_t ThrowinScaleFactorsX[4] = {0x10000, 0xC000, 0xC000, 0xC000};
const int32_t ThrowinScaleFactorsZ[4] = {0x10000, 0xC000, 0xC000, 0xC000};
const int32_t ShootoutScaleFactors[4] = {0x8000, 0x8000, 0x8000, 0x8000};

namespace {
void setPoint(int32_t *to, int32_t x, int32_t y, int32_t z) { to[0] = x, to[1] = y, to[2] = z; }
void copyPoint(int32_t *to, const int32_t *from) { setPoint(to, from[0], from[1], from[2]); }
void bothFoci(int32_t x, int32_t z) {
    for (auto &f : g_tacticalFocus) setPoint(f, x, 0, z);
}

// The first landing point of the forecast when it holds a bounce, else the
// ball's position (x and z; y is 0).
void loosePoint(int32_t *out) {
    int32_t at[3] = {Ball.pos[0], Ball.pos[1], Ball.pos[2]}, delta;
    uint32_t flags;
    if (Ball.forecast.bounceCount > 0) BALL_getIndexInfo(Ball.forecast.bounceList[0], at, &delta, &flags);
    setPoint(out, at[0], 0, at[2]);
}

// Results outside 0 to 3 become 2, which keeps the index valid for the four-entry scale tables.
int32_t lineOf(const PLAYER *p) {
    const int32_t line = VZDB_pos2line(p->role);
    return line < 0 || line > 3 ? 2 : line;
}

bool isSetPiece(int32_t state) {
    return state == GAMESTATE_FREEKICK || state == GAMESTATE_CORNER || state == GAMESTATE_THROWIN;
}

// Hands fn a pointer into g_formationPositions, so writing through it changes the layout itself.
// Empty roster entries and formation slots out of range are skipped.
template <typename Fn> void eachPlayer(Fn fn) {
    for (int32_t team = 0; team < 2; team++)
        for (uint32_t slot = 0; slot < Team[team].playerCount && slot < TEAM_PLAYERS; slot++) {
            PLAYER *p = Team[team].roster[slot];
            if (!p || p->formationSlot < 0 || p->formationSlot >= FORMATION_SLOTS) continue;
            fn(p, g_formationPositions[team][p->formationSlot]);
        }
}

void scaleAll(const int32_t *point, const int32_t *factorsX, const int32_t *factorsZ) {
    eachPlayer([&](PLAYER *p, int32_t *at) {
        FORMATION_scalePositionTowardsPoint(point, at, factorsX[lineOf(p)], factorsZ[lineOf(p)]);
    });
}

void shootoutLayout() {
    static const int32_t origin[2][3] = {};
    FORMATION_calculateInterpolatedPositions(0, 1, origin);
    scaleAll(origin[0], ShootoutScaleFactors, ShootoutScaleFactors);
    eachPlayer([](PLAYER *p, int32_t *at) {
        if (lineOf(p) == 0) at[0] = 0, at[2] = 0;
    });
}

// Certainty falls linearly with the possessor's distance from the ball: 1.0 below 48 units, 0.7 at
// 72 and 0.4 from 96 on. A ball without a possessor gets 0.2.
float ballCertainty() {
    if (!Ball.possessor) return 0.2f;
    const int32_t d = AITOOLS_GetIntDistanceBetweenPoints(PLAYER_position(Ball.possessor), Ball.pos);
    if (d < 48) return 1.0f;
    if (d >= 97) return 0.4f;
    return 1.0f - static_cast<float>(d - 48) / 80.0f;
}

void throwinLayout() {
    const int32_t *out = Ball.outPos;
    const int32_t focus[2][3] = {{out[0], 0, out[2]}, {out[0], 0, out[2]}};
    const int32_t thrower = Game.stateTeam == 1 ? 1 : 0;
    FORMATION_calculateInterpolatedPositions(thrower == 0 ? 0 : 1, thrower == 0 ? 1 : 0, focus);
    scaleAll(focus[0], ThrowinScaleFactorsX, ThrowinScaleFactorsZ);
}

void cornerLayout() {
    const int64_t spot = static_cast<int64_t>(Ball.restartPos[0]) * Ball.restartPos[2];
    // The corner pairs are stored for one diagonal. When x and z of the spot have the same sign, x
    // is mirrored: a pair value of 10 becomes -320 instead of 320. z is never mirrored.
    const int32_t s = spot >= 1 ? -1 : 1;
    eachPlayer([&](PLAYER *p, int32_t *at) {
        const int8_t *pair = CZones[p->team][p->formationSlot].pair[p->team == Game.stateTeam ? FORMZONE_CORNER
                                                                                             : FORMZONE_CORNER + 1];
        at[0] = pair[0] * 32 * s;
        at[2] = pair[1] * 32;
    });
}

// Compares with the foci of the last layout, not of the last tick, so a slow drift adds up until
// it reaches TACTIC_SETTLED and triggers a new layout.
bool settled() {
    for (int32_t t = 0; t < 2; t++)
        if (roughhypot(g_tacticalFocus[t][0] - g_oldTacticalFocus[t][0],
                       g_tacticalFocus[t][2] - g_oldTacticalFocus[t][2]) >= TACTIC_SETTLED)
            return false;
    return true;
}

void reconsiderRoles(int32_t state) {
    // Roles stand for TACTIC_REASSIGNTICKS unless the attacking side or the focus player changes,
    // which lifts the wait at once.
    if (g_lastTacticalEvaluationTeam == GameTactic && GameTime.ticks - g_lastTacticalEvaluationTime < TACTIC_REASSIGNTICKS &&
        g_lastTacticalEvaluationPlayer == g_tacticalFocusPlayer)
        return;
    // Outside open play, roles are assigned only at a set piece whose ball is held by the
    // attacking side. The stamps below stay untouched on this return, so the next settled tick
    // tries again.
    if (state != GAMESTATE_INPLAY) {
        const PLAYER *holder = Ball.possessor;
        if (!holder || holder->team != GameTactic || !isSetPiece(state)) return;
    }
    g_lastTacticalEvaluationTeam = GameTactic;
    g_lastTacticalEvaluationTime = GameTime.ticks;
    g_lastTacticalEvaluationPlayer = g_tacticalFocusPlayer;
    TACTIC_fillInMarkerTable(GameTactic == 0 ? 1 : 0);
}

void layout(int32_t state) {
    for (int32_t t = 0; t < 2; t++) copyPoint(g_oldTacticalFocus[t], g_tacticalFocus[t]);
    // The new reading weighs one ninth: an old value of 1.0 and a reading of 0.2 give about 0.91.
    // The average advances per layout, not per tick.
    const float smoothed = (ballCertainty() + 8.0f * g_oldCertainty) / 9.0f;
    FORMATION_calculateInterpolatedPositionsFuzzy(GameTactic, g_tacticalFocus, smoothed);
    g_oldCertainty = smoothed;
    if (state == GAMESTATE_THROWIN) throwinLayout();
    else if (state == GAMESTATE_CORNER) cornerLayout();
    else if (state == GAMESTATE_PENALTY) FORMATION_setupPenaltyKickPositions();
}
}  // namespace

void TACTEV_initGameTacticalInfo() {
    for (int32_t t = 0; t < 2; t++) {
        setPoint(g_tacticalFocus[t], 0, 0, 0);
        setPoint(g_rawTacticalFocus[t], 0, 0, 0);
        setPoint(g_oldTacticalFocus[t], 0, 0, 0);
    }
    g_oldCertainty = 0.0f;
    g_tacticalFocusPlayer = nullptr;
    g_lastTacticalEvaluationPlayer = nullptr;
    g_lastTacticalEvaluationTeam = -1;
    g_lastTacticalEvaluationTime = 0;
    // Before a restart names a side the state's side may be neither team.
    GameTactic = Game.stateTeam == 1 ? 1 : 0;
}

void TACTEV_updateGameTacticalInfo(int32_t state, int32_t forced) {
    // Saved before the update so that a change of attacking side forces a layout even if the foci
    // have hardly moved.
    const int32_t before = GameTactic;
    TACTEV_recalcTacticalFocus(state);
    TACTEV_updateAttackingTeam(state);
    if (state == GAMESTATE_KICKOFF) {
        FORMATION_setKickoffPositions();
        return;
    }
    if (state == GAMESTATE_SHOOTOUT || GameTime.periodType == PERIOD_SHOOTOUT) {
        shootoutLayout();
        return;
    }
    if (settled() && GameTactic == before && !forced) {
        reconsiderRoles(state);
        return;
    }
    layout(state);
}

void TACTEV_recalcTacticalFocus(int32_t state) {
    PLAYER *possessor = Ball.possessor;
    const bool keeperHolds = possessor && Team[possessor->team].goalie == possessor && (Ball.flags & BALLFLAG_IN_HANDS);
    if (state == GAMESTATE_GOALKICK || keeperHolds) {
        g_tacticalFocusPlayer = nullptr;
        // At a goal kick that nobody holds yet, the foci keep their previous values.
        if (!possessor) return;
        bothFoci(0, 0);
        const int32_t half = Field.halfLength / 2;
        // The holder's focus lies midway between the centre and his own goal line, while the other
        // side's stays at the centre.
        g_tacticalFocus[possessor->team][2] = Team[possessor->team].end == 1 ? half : -half;
        return;
    }
    if (state == GAMESTATE_FREEKICK) {
        g_tacticalFocusPlayer = nullptr;
        const int32_t x = fixmul(Ball.pos[0], 19660), bz = Ball.pos[2], h = Field.halfLength;
        const int32_t kicker = Game.stateTeam == 1 ? 1 : 0;
        int32_t z;
        // The focus runs 2400 units ahead of the ball towards the attacked goal but stops 480
        // short of the goal line. Both formulas agree at a distance of 2880; with h at 3000, a
        // ball at z 0 gives 2400 and one at 1000 gives 2520.
        if (Team[kicker].end == 0) z = h - bz < 2881 ? h - 480 : bz + 2400;
        else z = h + bz < 2881 ? -h + 480 : bz - 2400;
        bothFoci(x, z);
        return;
    }
    if (state == GAMESTATE_CORNER) return;
    int32_t point[3];
    PLAYER *receiver = nullptr;
    if (!possessor && GOALIEDATA_GetPredictedBallReceiveLocationIfValid(point, &receiver)) {
        bothFoci(point[0], point[2]);
        g_tacticalFocusPlayer = receiver;
    } else {
        g_tacticalFocusPlayer = possessor;
        loosePoint(point);
        bothFoci(point[0], point[2]);
    }
    // Held balls, goal kicks, free kicks and corners return earlier, so the threat models go on
    // using the last raw focus from before them.
    for (int32_t t = 0; t < 2; t++) copyPoint(g_rawTacticalFocus[t], g_tacticalFocus[t]);
}

void TACTEV_updateAttackingTeam(int32_t state) {
    if (state != GAMESTATE_INPLAY && Game.restartTaker) {
        GameTactic = Game.restartTaker->team;
        return;
    }
    if (Ball.nextPossessor) {
        GameTactic = Ball.nextPossessor->team;
        return;
    }
    int32_t point[3];
    loosePoint(point);
    const int32_t plusZ = Team[0].end == 1 ? 1 : 0;
    // A loose ball belongs to the side attacking the goal of the half it is in, or will first land
    // in; z 0 counts as the positive half. This relies on the teams having opposite ends.
    GameTactic = point[2] >= 0 ? plusZ : 1 - plusZ;
}

// Can return null when nobody holds the ball, because TACTEV_getLooseBallOwner names no one.
PLAYER *TACTEV_getBallOwner() {
    if (Ball.possessor) return Ball.possessor;
    if (Game.state != GAMESTATE_INPLAY && Game.restartTaker) return Game.restartTaker;
    return TACTEV_getLooseBallOwner();
}

PLAYER *TACTEV_getLooseBallOwner() { return nullptr; }
