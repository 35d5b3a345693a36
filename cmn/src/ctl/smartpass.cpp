// The receiver of a human's assisted pass: the team-mates inside a cone
// about the stick and a distance band, the cone and band widened by half
// again while nobody qualifies, the best of them by openness, angle and
// distance.
#include <cstdlib>
#include <cstring>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/ptact/optionzone.h"
#include "cmn/src/ai/ptact/tactic.h"
#include "cmn/src/ai/ptask/attack/passeval.h"
#include "cmn/src/ctl/assist.h"
#include "cmn/src/mathematics/planar.h"
#include "cmn/src/util/var.h"

namespace {

// Picks one receiver in three steps: collect the team-mates in range, widening the search until
// there is at least one, let PASSEVAL_considerOptions fill in their targets, then keep the highest
// score. The option is written only on success; on a return of 0 it is left untouched.
constexpr int32_t MAX_WIDENINGS = 16;
constexpr int32_t NEVER = -10000000;

int32_t feet(const char *key) { return static_cast<int32_t>(16.0f * VAR_getFloat(key)); }

// The side-mates in pass range, in roster order; returns how many.
int32_t candidates(PLAYER *player, int32_t angle, int32_t cone, int32_t distance, PASSOPTION *out) {
    const int32_t minDist = feet("SMART_PASS_ASSISTED_DISTANCE_MIN");
    int32_t n = 0;
    for (uint32_t i = 0; i < OPTION_count(player->side); ++i) {
        PLAYER *mate = player->side->roster[i];
        if (mate == player || !PASSEVAL_playerInPassRange(player, mate, distance, minDist, angle, cone)) continue;
        // Cleared first because the caller's array is uninitialised; it needs room for every
        // side-mate.
        out[n] = PASSOPTION{};
        out[n++].receiver = mate;
    }
    return n;
}

int32_t score(const PASSOPTION &o, const int32_t *ref, int32_t angle, int32_t mode, int32_t distance) {
    const int32_t target[3] = {o.targetX, 0, o.targetZ};
    DISTANGLE rec;
    const int32_t b = GetRoughDistAngle(ref, target, &rec);
    const int32_t d = rec.dist;
    // With mode 0, a target 600 away loses 200 * 200 / 400 = 100; with a positive mode and a
    // wanted distance of 500 it loses 50. Being 10 angle units off costs another 50.
    const int32_t penalty = mode > 0 ? std::abs(d - distance) / 2 : (d - 400) * (d - 400) / 400;
    return o.open * 100 - 5 * std::abs(AIPAD_fold(b - angle)) - penalty;
}

}  // namespace

int32_t AICNTRL_GetBestSmartPassReceiver(PLAYER *player, TACTICOPTION *option, int32_t angle, int32_t cone,
                                         int32_t mode, int32_t distance, int32_t shortPass) {
    const int32_t maxDist =
        feet(shortPass ? "SMART_SHORT_PASS_ASSISTED_DISTANCE_MAX" : "SMART_PASS_ASSISTED_DISTANCE_MAX");
    const int32_t cmax = (VAR_getInt("SMART_PASS_ASSISTED_ANGLE_MAX") * 1024 + 180) / 360;
    TACTIC_initFindOption(player);
    const int32_t *ref = OPTION_refPoint(player);
    // A start of nothing would never widen.
    if (cone <= 0) cone = cmax;
    if (distance <= 0) distance = maxDist;

    PASSOPTION options[TEAM_PLAYERS];
    int32_t count = 0;
    for (int32_t tries = 0; (count = candidates(player, angle, cone, distance, options)) == 0; ++tries) {
        const int32_t c = cone * 3 / 2, e = distance * 3 / 2;
        // The search gives up once both next steps reach their limits. The count of tries is
        // needed as well, since a cone of 1 stays 1 in whole numbers and would never get there.
        if ((c >= cmax && e >= maxDist) || tries == MAX_WIDENINGS) return 0;
        // At the limit the cone settles just about cmax: for 128 it becomes 85 * 3 / 2 = 127. The
        // distance instead settles at one and a half times its limit, 1200 for 800.
        cone = c < cmax ? c : (cmax * 2 / 3) * 3 / 2;
        distance = e < maxDist ? e : maxDist * 3 / 2;
    }

    const int32_t n = PASSEVAL_considerOptions(player, options, count);
    const int32_t *at = PLAYER_position(player);
    const PASSOPTION *best = nullptr;
    int32_t bestScore = NEVER;
    for (int32_t i = 0; i < n && i < count; ++i) {
        const PASSOPTION &o = options[i];
        if (o.targetX == at[0] && o.targetZ == at[2]) continue;
        // The distance is the widened one, so with a positive mode a search grown from 400 to 600
        // favours targets about 600 away.
        const int32_t s = score(o, ref, angle, mode, distance);
        // On equal scores the later option wins.
        if (s >= bestScore) {
            bestScore = s;
            best = &o;
        }
    }
    if (!best) return 0;
    std::memset(option, 0, sizeof *option);
    option->receiver = best->receiver;
    option->target[0] = best->targetX;
    option->target[2] = best->targetZ;
    option->ticks = best->runTime;
    return 1;
}
