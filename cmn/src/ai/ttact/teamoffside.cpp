// The side's offside line and warning, and its last men (see ttact.h).
#include <cstdlib>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/rules/rules.h"
#include "cmn/src/ai/ttact/ttact.h"
#include "cmn/src/options/options.h"

namespace {

// Works out where a side's offside line lies and whether its most advanced player should be
// warned. The functions compare that player with the opponents' last man, both read from the TEAM
// records, so stale end men give a stale line. TEAM_getRealOffsideZ builds on TEAM_getOffsideZ by
// taking the ball into account, and TEAM_clearOffsideEval drops a pending evaluation together with
// its marks.
TEAM *sideRecord(int32_t side) { return side == 0 || side == 1 ? &Team[side] : nullptr; }

int32_t zOf(const PLAYER *p) { return PLAYER_position(p)[2]; }

bool warnedState(int32_t s) { return s == GAMESTATE_INPLAY || s == GAMESTATE_FREEKICK || s == GAMESTATE_GOALKICK; }

int32_t sign(int32_t v) { return (v > 0) - (v < 0); }

}  // namespace

void TEAM_checkOffsideWarning(TEAM *team) {
    if (!team || !team->opponent) return;
    if (OPTIONS_getDerivedPlayMode(OPTIONS_getCurrActiveOptions()) == PLAYMODE_PRACTICE) return;
    const PLAYER *m = team->mostAdvanced, *d = team->opponent->lastMan;
    if (!m || !d || !warnedState(Game.state)) return;
    // A player on the ball or in his own half needs no warning. A loose ball still allows one,
    // while possession by the opponents rules it out further down.
    if (Ball.possessor == m || TEAM_inOwnHalf(team->end, zOf(m))) return;
    // Level with the last man counts as beyond for a side defending end 1.
    const bool beyond = team->end == 0 ? zOf(m) > zOf(d) : zOf(m) <= zOf(d);
    if (!beyond) return;
    if (Ball.possessor && Ball.possessor->side != team) return;
    // The switch is a look-up by name: asked last, when all else warns.
    if (RULES_offsidesOff()) return;
    team->flags |= TEAMFLAG_OFFSIDEWARNING;
}

int32_t TEAM_getOffsideZ(int32_t side, int32_t *out) {
    const TEAM *t = sideRecord(side);
    if (!t) return 0;
    // For a side defending end 0, a last man at z = 1500 gives a line of 1500, while one at z =
    // -200 gives 0, the halfway line.
    const PLAYER *d = t->opponent ? t->opponent->lastMan : nullptr;
    if (!d) {
        *out = TEAM_goalLineZ(t->end);
        return 0;
    }
    *out = TEAM_inOwnHalf(t->end, zOf(d)) ? 0 : zOf(d);
    return 1;
}

int32_t TEAM_getRealOffsideZ(int32_t side, int32_t *out) {
    int32_t line;
    if (!TEAM_getOffsideZ(side, &line)) {
        *out = line;
        return 0;
    }
    const TEAM &t = Team[side];
    const int32_t ballZ = Ball.pos[2];
    // The sign test is needed because the distances are absolute. Attacking +z with the line at
    // 1200, a ball at 1500 moves it to 1500, but a ball at -1500 leaves it alone.
    if (t.mostAdvanced && std::abs(line) < std::abs(ballZ) && sign(ballZ) == sign(TEAM_goalLineZ(t.end ^ 1)))
        line = ballZ;
    *out = line;
    return 1;
}

void TEAM_clearOffsideEval(int32_t side) {
    TEAM *t = sideRecord(side);
    // With nothing pending, the warning and the players' marks stay untouched.
    if (!t || !(t->flags & TEAMFLAG_OFFSIDEPENDING)) return;
    t->flags &= ~(TEAMFLAG_OFFSIDEPENDING | TEAMFLAG_OFFSIDEWARNING);
    for (uint32_t i = 0; i < t->playerCount && i < TEAM_PLAYERS; ++i)
        if (t->roster[i]) t->roster[i]->offside = 0;
}

void TEAM_updateLastMan() {
    // Replaces both sides' last men at once, whichever side's refresh is due.
    for (TEAM &t : Team) t.lastMan = player_closest_to_z_including_injured(TEAM_goalLineZ(t.end), &t, 255);
}
