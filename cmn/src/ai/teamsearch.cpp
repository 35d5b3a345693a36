// Team player searches (see teamsearch.h).
#include "cmn/src/ai/teamsearch.h"

#include <cstdlib>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ptask/player/playergeom.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/mathematics/planar.h"
#include "core/intmath.h"

namespace {

// Runs every player search through one template pass, to which each public function gives a test
// for leaving players out and a value to make smallest. Values are a rough distance on the pitch
// plane to a player or his destination, the distance to the ball, or a gap in z. The passes only
// read the records, except that the second-closest search raises a flag on one player for a
// moment. The computer-player searches are chained, the wider one running when the narrower finds
// nobody.
bool excludesRole(int32_t excluded, int32_t role) { return excluded != 255 && excluded != -1 && role == excluded; }

// The common pass: skip(p) leaves a player out, value(p) is minimised.  A
// player is measured before he is tested: one who would not beat the best so
// far needs no test (neither changes anything, so the order is free).
template <typename Skip, typename Value>
PLAYER *search(TEAM *team, int32_t role, int32_t *outDist, Skip skip, Value value) {
    PLAYER *best = nullptr;
    // With a null team or nobody eligible this value goes out through outDist, as 2147450880, so
    // callers can tell an empty result by it.
    uint32_t bestValue = TEAMSEARCH_NONE;
    if (team) {
        for (uint32_t i = 0; i < team->playerCount && i < TEAM_PLAYERS; ++i) {
            PLAYER *p = team->roster[i];
            if (!p || (p->flags & PLAYERFLAG_EXCLUDED) || excludesRole(role, p->role)) continue;
            // A negative value turns into a huge unsigned one, -1 into 4294967295, and can never
            // win.
            const uint32_t v = static_cast<uint32_t>(value(p));
            if (v >= bestValue || skip(p)) continue;
            best = p, bestValue = v;
        }
    }
    if (outDist) *outDist = static_cast<int32_t>(bestValue);
    return best;
}

bool injured(const PLAYER *p) { return (p->flags & PLAYERFLAG_INJURED) != 0; }
bool nobody(const PLAYER *) { return false; }

// Uses x and z only: from (0, 0, 0) to (300, 900, 400) it measures 300 by 400 and ignores the
// height.
int32_t rough(const int32_t *a, const int32_t *b) { return roughhypot(b[0] - a[0], b[2] - a[2]); }

// The lambda keeps the pointer, not the coordinates, so the point must stay valid and unchanged
// until the search is over.
auto toActor(const int32_t *point) {
    return [point](const PLAYER *p) { return rough(point, PLAYER_position(p)); };
}
// Measures where a man is heading, so a distant runner bound for the point can beat one standing
// beside it and leaving.
auto toDest(const int32_t *point) {
    return [point](const PLAYER *p) { return rough(point, _ACTOR_getDest__X(p->actor)); };
}

}  // namespace

PLAYER *player_closest_to(const int32_t *point, TEAM *team, int32_t role, int32_t *outDist) {
    return search(team, role, outDist, injured, toActor(point));
}

PLAYER *player_closest_to_including_injured(const int32_t *point, TEAM *team, int32_t role, int32_t *outDist) {
    return search(team, role, outDist, nobody, toActor(point));
}

PLAYER *destination_closest_to(const int32_t *point, TEAM *team, int32_t role, int32_t *outDist) {
    return search(team, role, outDist, injured, toDest(point));
}

PLAYER *destination_closest_to_including_injured(const int32_t *point, TEAM *team, int32_t role, int32_t *outDist) {
    return search(team, role, outDist, nobody, toDest(point));
}

PLAYER *all_closest_to(const int32_t *point, TEAM *team, int32_t role) {
    return search(team, role, nullptr, nobody, toDest(point));
}

PLAYER *player_closest_to_ball(TEAM *team, int32_t role) {
    return search(team, role, nullptr, injured, [](const PLAYER *p) { return PLAYER_getDistToBall(p); });
}

// Ignores x altogether: a man on the far touchline wins if he is nearest in z.
PLAYER *player_closest_to_z_including_injured(int32_t z, TEAM *team, int32_t role) {
    return search(team, role, nullptr, nobody, [z](const PLAYER *p) { return std::abs(z - PLAYER_position(p)[2]); });
}

// Hides the nearest man behind the excluded flag and runs the same search again. Null also when
// only one player qualifies.
PLAYER *player_second_closest_to_z_including_injured(int32_t z, TEAM *team, int32_t role) {
    PLAYER *nearest = player_closest_to_z_including_injured(z, team, role);
    if (!nearest) return nullptr;
    const uint32_t was = nearest->flags & PLAYERFLAG_EXCLUDED;
    nearest->flags |= PLAYERFLAG_EXCLUDED;
    PLAYER *second = player_closest_to_z_including_injured(z, team, role);
    // The flag must be put back before returning, or the man would drop out of every later search.
    nearest->flags = (nearest->flags & ~PLAYERFLAG_EXCLUDED) | was;
    return second;
}

PLAYER *seeker_closest_to(const int32_t *point, TEAM *team, int32_t role) {
    const auto skip = [](const PLAYER *p) {
        // The range test comes first because the task number indexes the table.
        const bool incapacitated =
            p->task >= 0 && p->task < PLAYER_TASKS && (TBL_PlayerTasks[p->task].flags & TASKFLAG_INCAPACITATED);
        return injured(p) || p == Game.restartTaker || incapacitated;
    };
    return search(team, role, nullptr, skip, toActor(point));
}

PLAYER *defender_closest_to_ball(TEAM *team, int32_t role) {
    if (!team) return nullptr;
    // The side's own goal line: positive z for end 1, negative for any other end.
    const int32_t goalZ = team->end == 1 ? Field.halfLength : -Field.halfLength;
    // Direction from the centre of the own goal to the ball, worked out once since it is the same
    // for every player.
    const int32_t goalToBall = intatan(Ball.pos[0], Ball.pos[2] - goalZ);
    const auto skip = [goalToBall](const PLAYER *p) {
        if (injured(p)) return true;
        // Close to the ball the angle no longer matters: at 96 he qualifies from any direction, at
        // 97 the test below applies.
        if (PLAYER_getDistToBall(p) < 97) return false;
        // A folded difference of 171 still qualifies, 172 does not.
        return PLAYER_foldAngle(PLAYER_getAngleToBall(p) - goalToBall) >= 172;
    };
    return search(team, role, nullptr, skip, [](const PLAYER *p) { return PLAYER_getDistToBall(p); });
}

PLAYER *computer_player_closest_to(const int32_t *point, TEAM *team, int32_t role) {
    return search(
        team, role, nullptr, [](const PLAYER *p) { return injured(p) || p->pad || p->role == 0; }, toActor(point));
}

PLAYER *computer_all_closest_to(const int32_t *point, TEAM *team, int32_t role) {
    return search(team, role, nullptr, [](const PLAYER *p) { return injured(p) || p->pad; }, toActor(point));
}

// The second search lets the goalkeeper in, but role applies to both: with role 0 he stays barred
// and the result can still be null.
PLAYER *TEAM_computer_player_closest_to(const int32_t *point, TEAM *team, int32_t role) {
    PLAYER *p = computer_player_closest_to(point, team, role);
    return p ? p : computer_all_closest_to(point, team, role);
}

PLAYER *TEAM_computer_player_closest_to(const int32_t *point, int32_t side, int32_t role, int32_t) {
    return side == 0 || side == 1 ? TEAM_computer_player_closest_to(point, &Team[side], role) : nullptr;
}

PLAYER *non_other_human_player_closest_to(const int32_t *point, TEAM *team, int32_t role, int32_t humanRole,
                                          int32_t outfieldOnly) {
    // A human-controlled man passes only if his role is humanRole; computer players pass whatever
    // their role.
    const auto skip = [humanRole, outfieldOnly](const PLAYER *p) {
        return injured(p) || (p->pad && p->role != humanRole) || (outfieldOnly && p->role == 0);
    };
    return search(team, role, nullptr, skip, toActor(point));
}

// Role 255 bars nobody, so the goalkeeper is left out only through outfieldOnly.
PLAYER *TEAM_non_other_human_closest_to(const int32_t *point, TEAM *team, int32_t humanRole, int32_t outfieldOnly) {
    return non_other_human_player_closest_to(point, team, 255, humanRole, outfieldOnly);
}
