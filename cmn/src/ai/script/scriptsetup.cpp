// The set-up of a script whose motion is ready: which side plays roles
// 0..10, the mirror signs and origin that fit the script to the situation,
// the featured players and the roles of both sides.
#include <cstring>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/ai/script/script.h"
#include "cmn/src/ai/script/scriptblob.h"
#include "cmn/src/ai/ttact/restart.h"
#include "cmn/src/anim/animate.h"
#include "cmn/src/chore/choreo.h"
#include "cmn/src/db/vzdbplayer.h"
#include "core/print.h"

namespace {
// Casts and places a script before it plays. _SCRIPT_setUpCurrentScript reads the blob, links its
// animations, settles the two sides, then the mirror signs and origin, and last the roles.
// Everything goes into the shared ScriptControl, so the order matters: the role steps read the
// team fields set earlier, and the goal case reads ballSide. Roles are first filled in roster
// order; substitutions, demos and intros then edit that list, while the other kinds replace it
// through _SCRIPT_setupStars.
enum { KIND_DEMO = 0, KIND_INTRO = 1, KIND_RESTART = 2, KIND_SHOOTOUT = 3, KIND_END = 4, KIND_GOAL = 5, KIND_FOUL = 6,
       KIND_SUBSTITUTION = 7 };
// How far inside the touch lines and the goal lines a foul script starts.
enum { FOUL_MARGINX = 624, FOUL_MARGINZ = 768 };

TEAM &teamOf(int32_t side) { return Team[side & 1]; }

int32_t teamPlayers(const TEAM &t) {
    return static_cast<int32_t>(t.playerCount < TEAM_ROSTER ? t.playerCount : uint32_t{TEAM_ROSTER});
}

int32_t clampTo(int32_t v, int32_t limit) {
    // A negative limit counts as 0, so a field smaller than the margin puts the value at the
    // centre instead of swapping the bounds.
    if (limit < 0) limit = 0;
    return v < -limit ? -limit : (v > limit ? limit : v);
}

// Roles 0..10 from the script team, 11..21 from the other, in team order.
void fillRoles() {
    SCRIPTCONTROL &s = ScriptControl;
    for (SCRIPTROLE &r : s.roles) r = SCRIPTROLE{};
    const int32_t sides[2] = {s.team, s.otherTeam};
    for (int32_t side = 0; side < 2; ++side) {
        const TEAM &t = teamOf(sides[side]);
        for (int32_t i = 0; i < teamPlayers(t); ++i) s.roles[side * TEAM_PLAYERS + i].player = t.roster[i];
    }
}

// The substitution scene: the leaving and the entering player take roles
// 1 and 2 of side 0 (the second pair of a double substitution 3 and 4).
void substitutionRoles() {
    CHOREO_SUBS subs;
    CHOREO_getSubstitutionRecordInfo(&subs);
    // The high four bits of teamBits hold the side and the low four the form: 0x11 is a double
    // substitution of side 1, 0x10 a single one.
    const TEAM &t = teamOf((subs.teamBits >> 4) & 0xF);
    const int32_t pairs = (subs.teamBits & 0xF) == 1 ? 2 : 1;
    auto playerAt = [&](int32_t index) -> PLAYER * {
        return index >= 0 && index < teamPlayers(t) ? t.roster[index] : nullptr;
    };
    for (int32_t pair = 0; pair < pairs; ++pair) {
        PLAYER *leaving = playerAt(subs.outgoing[pair].index);
        PLAYER *entering = playerAt(subs.others[pair].index);
        // With neither player found the pair is dropped and its two roles keep their roster-order
        // players.
        if (!leaving && !entering) continue;
        // Both players give up the roles fillRoles gave them, so neither stands in the scene
        // twice. Those roles stay empty, and the previous holders of the pair's roles are
        // displaced, not moved.
        for (SCRIPTROLE &r : ScriptControl.roles)
            if (r.player && (r.player == leaving || r.player == entering)) r.player = nullptr;
        ScriptControl.roles[1 + 2 * pair].player = leaving;
        ScriptControl.roles[2 + 2 * pair].player = entering;
    }
}

// The demonstration and intro scripts: on each side one star drawn from
// the players after the first takes role 1, swapping with its holder.
void setupStarDemo() {
    SCRIPTCONTROL &s = ScriptControl;
    for (int32_t side = 0; side < 2; ++side) {
        const TEAM &t = teamOf(side ? s.otherTeam : s.team);
        PLAYER *candidates[TEAM_PLAYERS];
        int32_t n = 0;
        for (int32_t i = 1; i < teamPlayers(t); ++i)
            if (SCRIPT_isStarPlayer(t.roster[i])) candidates[n++] = t.roster[i];
        // Without a candidate the side keeps its roster order; leaving here also avoids a modulo
        // by zero, and no random number is drawn.
        if (!n) continue;
        PLAYER *star = candidates[CHOREO_presentationRandom() % static_cast<uint32_t>(n)];
        SCRIPTROLE *roles = s.roles + side * TEAM_PLAYERS;
        // The star's old role must take the holder of role 1 before that role is overwritten, or
        // the holder would be lost. A star already in role 1 just swaps with himself.
        for (int32_t r = 0; r < TEAM_PLAYERS; ++r)
            if (roles[r].player == star) roles[r].player = roles[1].player;
        roles[1].player = star;
    }
}

// Mirror signs, origin and star by kind; the star is null when the kind has
// none.  Kind 6 leaves the fouled player to use in *fouled.
PLAYER *mirrorAndStar(PLAYER **fouled) {
    SCRIPTCONTROL &s = ScriptControl;
    *fouled = Fault.fouled;
    switch (s.kind) {
    case KIND_DEMO:
    case KIND_INTRO:
        s.mirrorX = 1;
        s.mirrorZ = -1;
        return nullptr;
    case KIND_RESTART: {
        s.mirrorZ = 1;
        const int32_t x = Ball.restartPos[0], z = Ball.restartPos[2];
        // Only a restart lying at least as far along z as along x, on the negative side, flips z:
        // (300, -900) gives -1, (900, -300) keeps 1. This replaces the sign set from the team's
        // end.
        if ((z < 0 ? -z : z) >= (x < 0 ? -x : x) && z < 0) s.mirrorZ = -1;
        return Game.restartTaker;
    }
    case KIND_SHOOTOUT: return Game.restartTaker;
    case KIND_GOAL:
        s.mirrorZ = s.ballSide ? 1 : -1;
        return Game.scorer ? Game.scorer : Game.ownGoalPlayer;
    case KIND_FOUL: {
        s.mirrorX = s.mirrorZ = 1;
        if (s.subKind == 0) {
            // Here each axis mirrors on its own, which moves the scene to the quarter of the pitch
            // where the foul happened.
            if (Fault.pos[0] < 0) s.mirrorX = -1;
            if (Fault.pos[2] < 0) s.mirrorZ = -1;
            // A fouler in slot 0 is not used as the star; the caller then casts from the fouled
            // player alone.
            return Fault.fouler && Fault.fouler->slot != 0 ? Fault.fouler : nullptr;
        }
        if (s.subKind > 3) return nullptr;
        // Sub-kinds up to 3 turn both axes together, a half turn rather than a reflection, and x
        // alone decides it.
        if (Fault.pos[0] < 0) s.mirrorX = s.mirrorZ = -1;
        // The clamp works on the size of the coordinate: with a half-width of 4000 the limit is
        // 3376, so a foul at x = -3900 starts at -3376.
        s.origin[0] = clampTo(Fault.pos[0], Field.halfWidth - FOUL_MARGINX);
        s.origin[1] = 0;
        s.origin[2] = clampTo(Fault.pos[2], Field.halfLength - FOUL_MARGINZ);
        return Fault.fouler;
    }
    default: return nullptr;
    }
}
}  // namespace

// Gives 1 from a rating of 100 upward; a null player or one without a database record is no star,
// so roster entries can be passed unchecked.
int32_t SCRIPT_isStarPlayer(const PLAYER *player) {
    return player && player->dbPlayer && player->dbPlayer->rating >= 100;
}

int32_t _SCRIPT_getTeamIndex() {
    const SCRIPTCONTROL &s = ScriptControl;
    const int32_t matchSide = (Game.flags & GAMEFLAG_SHOOTOUTSIDE1) ? 1 : 0;
    switch (s.kind) {
    case KIND_DEMO:
    case KIND_INTRO:
    case KIND_RESTART: return 0;
    case KIND_SHOOTOUT: return matchSide;
    // The 2 stands for neither side; the caller turns values outside 0 and 1 into side 0.
    case KIND_END: return s.subKind < 5 ? Game.stateTeam : 2;
    case KIND_GOAL: return GameTime.periodType == PERIOD_SHOOTOUT ? matchSide : TEAM_getgoalteamID(Ball.pos[2]);
    // The script team is the side opposite to Game.stateTeam.
    case KIND_FOUL: return Game.stateTeam == 0 ? 1 : 0;
    case KIND_SUBSTITUTION: {
        CHOREO_SUBS subs;
        CHOREO_getSubstitutionRecordInfo(&subs);
        return (subs.teamBits >> 4) & 1;
    }
    default: return 0;
    }
}

// Casts each side in three passes: the fixed roles 0 and 1, then roles whose detail asks for a
// star player, then whoever is left in roster order. With 11 players, the featured one at index 4,
// another star at 8 and only role 2 asking, roles 0 to 6 get indices 0, 4, 8, 1, 2, 3, 5.
void _SCRIPT_setupStars(PLAYER *const stars[2], int32_t) {
    SCRIPTCONTROL &s = ScriptControl;
    for (int32_t side = 0; side < 2; ++side) {
        const TEAM &t = teamOf(side ? s.otherTeam : s.team);
        const int32_t count = teamPlayers(t);
        SCRIPTROLE *roles = s.roles + side * TEAM_PLAYERS;
        const uint8_t *detail = s.detail + side * TEAM_PLAYERS;
        bool taken[TEAM_PLAYERS] = {};
        PLAYER *chosen[TEAM_PLAYERS] = {};
        auto take = [&](int32_t role, int32_t index) {
            chosen[role] = t.roster[index];
            taken[index] = true;
        };
        PLAYER *star = stars[side];
        int32_t starIndex = -1;
        for (int32_t i = 0; star && i < count; ++i)
            if (t.roster[i] == star) starIndex = i;
        // Role 0 normally goes to roster entry 0. If that is the featured player, entry 1 steps
        // in, leaving him free for role 1.
        if (count > 0) take(0, starIndex == 0 && count > 1 ? 1 : 0);
        if (starIndex >= 0) take(1, starIndex);
        int32_t searchFrom = 0;
        for (int32_t role = 0; role < TEAM_PLAYERS; ++role) {
            if (chosen[role]) continue;
            int32_t pick = -1;
            // A nonzero high half of the detail byte asks for a star player. The search resumes
            // behind the last one found; when none is left the role falls through to the first
            // untaken player.
            if (detail[role] & 0xF0) {
                for (int32_t i = searchFrom; i < count && pick < 0; ++i)
                    if (!taken[i] && SCRIPT_isStarPlayer(t.roster[i])) pick = i;
                if (pick >= 0) searchFrom = pick + 1;
            }
            for (int32_t i = 0; i < count && pick < 0; ++i)
                if (!taken[i]) pick = i;
            if (pick >= 0) take(role, pick);
        }
        // Roles beyond the roster are written as null, so nothing of the earlier fill remains.
        for (int32_t role = 0; role < TEAM_PLAYERS; ++role) roles[role].player = chosen[role];
    }
}

int32_t _SCRIPT_setUpCurrentScript() {
    SCRIPTCONTROL &s = ScriptControl;
    uint8_t *blob = const_cast<uint8_t *>(m_pScript);
    if (!blob) return 0;
    SCRIPT_readSetupBlock(blob);
    const int32_t anims = SCRIPTBLOB_u16(blob + SCRIPTBLOB_ANIMS);
    s.animBase = 0;
    if (anims) {
        // Only a script with animations takes one of the animation system's
        // few dynamic slots (its end gives it back).
        s.animBase = ANIMATE_linkDynamicAnimTable(
            reinterpret_cast<ANIMATE_DYNAMICENTRY *>(SCRIPTBLOB_pointer(blob, SCRIPTBLOB_PANIMS)), anims);
        // Failing here returns 0 before the sides, origin and roles are touched.
        if (s.animBase == -1) {
            PRINT_string(PRINT_ALERT, "SCRIPT: no free animation slot for %d animations\n", static_cast<int>(anims));
            return 0;
        }
    }
    s.length = SCRIPTBLOB_u16(blob + SCRIPTBLOB_LENGTH);
    s.playerCount = static_cast<uint16_t>(Team[0].playerCount + Team[1].playerCount);
    int32_t team = _SCRIPT_getTeamIndex();
    if (team >= 2 || team < 0) team = 0;
    s.team = static_cast<int16_t>(team);
    s.otherTeam = static_cast<int16_t>(1 - team);
    s.ballSide = Ball.pos[2] >= 0 ? 1 : 0;
    // This is a default that mirrorAndStar may replace, so it has to come first.
    if (s.kind != KIND_END && Team[team].end == 0) s.mirrorZ = -1;
    PLAYER *fouled = nullptr;
    PLAYER *star = mirrorAndStar(&fouled);
    SCRIPT_chooseVariant(blob);
    fillRoles();
    if (s.kind == KIND_SUBSTITUTION) {
        substitutionRoles();
        return 1;
    }
    if (s.kind == KIND_DEMO || s.kind == KIND_INTRO) {
        setupStarDemo();
        return 1;
    }
    PLAYER *stars[2] = {nullptr, nullptr};
    // A foul without a fouled player plays with the first side's second.
    if (s.kind == KIND_FOUL && !fouled) fouled = Team[0].roster[1];
    if (star) {
        // Entry 0 of stars belongs to the script team and entry 1 to the other, whatever the real
        // side numbers are.
        const int32_t at = star->team == s.team ? 0 : 1;
        stars[at] = star;
        if (s.kind == KIND_FOUL)
            stars[1 - at] = s.subKind == 0 ? TEAM_findKickTaker(Game.stateTeam, 3) : fouled;
    } else if (s.kind == KIND_FOUL && fouled) {
        // With no fouler to feature, the fouled player's side still gets its featured player: the
        // kick taker for sub-kind 0, otherwise the fouled player himself.
        stars[fouled->team == s.team ? 0 : 1] = s.subKind == 0 ? TEAM_findKickTaker(fouled->team, 3) : fouled;
    }
    _SCRIPT_setupStars(stars, 0);
    return 1;
}
