// The planned receiver of a kick (see evalball.h).
#include "cmn/src/ai/ptask/attack/evalball.h"

#include <cstdlib>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/ptask/attack/passeval.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/util/var.h"

namespace {

constexpr int32_t TASK_WALL = 17, TASK_STUNNED = 9, TASK_SLIDING = 34;
// Added to a squared distance, so the lead it demands varies. Against a team-mate 600 away an
// opponent must be within about 312 units; against one closer than 512 he cannot win.
constexpr int64_t OPPONENT_BIAS = 512 * 512;

struct Search {
    int32_t at[3];
    int64_t best;
    PLAYER *choice = nullptr;

    explicit Search(const int32_t *target) : at{target[0], target[1], target[2]} {
        // Twice the squared field length is the starting bound; a candidate whose biased squared
        // distance reaches it is not chosen.
        best = 2 * static_cast<int64_t>(Field.length) * Field.length;
    }
    int64_t dist2(const PLAYER *p) const {
        const int32_t *pos = PLAYER_position(p);
        // The squares are formed in 64 bits, since a difference above 46340 would overflow 32 when
        // squared.
        const int64_t dx = pos[0] - at[0], dz = pos[2] - at[2];
        return dx * dx + dz * dz;
    }
    // Each eligible player of a side; bias is added to his distance.
    template <class Eligible> void side(int32_t team, int64_t bias, Eligible eligible) {
        const TEAM &t = Team[team];
        // The loop is bounded by the roster's capacity as well as its count, and empty slots are
        // skipped.
        for (uint32_t i = 0; i < t.playerCount && i < TEAM_PLAYERS; ++i) {
            PLAYER *p = t.roster[i];
            if (!p || !eligible(p)) continue;
            const int64_t d = dist2(p) + bias;
            if (d < best) {
                best = d;
                choice = p;
            }
        }
    }
};

bool offPitch(const int32_t *target) {
    return std::abs(target[0]) > Field.halfWidth + 160 || std::abs(target[2]) > Field.halfLength + 160;
}

bool busy(const PLAYER *p) { return p->task == TASK_WALL || p->task == TASK_STUNNED || p->task == TASK_SLIDING; }

// The clamped target, or false when it lies too far off the pitch.
bool prepare(const int32_t *target, int32_t *out) {
    // The distance test must use the raw target, because after the clamp every target would pass.
    // On false, out is left unset.
    if (offPitch(target)) return false;
    out[0] = target[0], out[1] = target[1], out[2] = target[2];
    PASSEVAL_keepInField(&out[0], &out[2], 96);
    return true;
}

PLAYER *nearestWithOpponents(PLAYER *passer, const int32_t *target, int64_t opponentBias) {
    int32_t at[3];
    if (!prepare(target, at)) return nullptr;
    const int32_t own = passer ? passer->team : 0;
    // The passer's side is searched first with no bias, and the strict comparison in side() lets
    // it keep a tie after the opponents' bias is added.
    Search s(at);
    s.side(own, 0, [&](const PLAYER *p) { return p != passer && !busy(p); });
    s.side(1 - own, opponentBias, [&](const PLAYER *p) { return p->role != 0 && !busy(p); });
    return s.choice;
}

}  // namespace

PLAYER *EVALBALL_findBestReceiver(PLAYER *passer, const int32_t *target) {
    return nearestWithOpponents(passer, target, OPPONENT_BIAS);
}

PLAYER *EVALBALL_findBestReceiverForLob(PLAYER *passer, const int32_t *target, int32_t, int32_t force) {
    // This handicap is also in squared units: a setting of 100 adds 4800, which only offsets a
    // distance of about 69 units.
    return nearestWithOpponents(passer, target, force ? 48 * static_cast<int64_t>(VAR_getInt("FORCE_TEAMMATE_ADVANTAGE")) : 0);
}

PLAYER *EVALBALL_findBestReceiverForCrossClear(PLAYER *passer, const int32_t *target, int32_t, int32_t team) {
    int32_t at[3];
    // The side indexes the Team array, so values other than 0 and 1 are refused. A null passer is
    // allowed and excludes nobody.
    if (team < 0 || team > 1 || !prepare(target, at)) return nullptr;
    Search s(at);
    s.side(team, 0, [&](const PLAYER *p) { return p != passer && !busy(p); });
    return s.choice;
}

PLAYER *EVALBALL_findBestReceiverForCross(PLAYER *passer, const int32_t *target) {
    if (!passer) return nullptr;
    // The raw target goes straight in, so a cross aimed beyond the lines still finds a receiver.
    // Stunned and sliding team-mates stay eligible here.
    Search s(target);
    s.side(passer->team, 0, [&](const PLAYER *p) { return p != passer && p->task != TASK_WALL; });
    return s.choice;
}

PLAYER *EVALBALL_findBestReceiverForTackle(PLAYER *tackler, PLAYER *excluded, const int32_t *target) {
    int32_t at[3];
    if (!tackler || !prepare(target, at)) return nullptr;
    Search s(at);
    // There is no task filter or handicap, and goalkeepers count too. The tackler himself can be
    // chosen unless he is the excluded player.
    s.side(tackler->team, 0, [&](const PLAYER *p) { return p != excluded; });
    s.side(1 - tackler->team, 0, [&](const PLAYER *p) { return p != excluded; });
    return s.choice;
}
