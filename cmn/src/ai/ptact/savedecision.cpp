// The tactics' word on the goalkeeper's save (see savedecision.h).
#include "cmn/src/ai/ptact/savedecision.h"

#include <algorithm>
#include <cstdlib>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/attrib/difficulty.h"
#include "cmn/src/ai/ptact/shot.h"
#include "cmn/src/ai/ptask/player/playergeom.h"
#include "core/intmath.h"
#include "core/print.h"

namespace {

// Decides whether the goalkeeper can reach a shot in time, and whether a player should run at a
// slow ball. The save scans the ball forecast for the point nearest the keeper's feet, estimates
// the ticks he needs to get there from his skill, and compares them with the ball's arrival tick.
// Either outcome is passed to TACTIC_updateShotQuality before returning. Distances are compared as
// 64-bit squares, with the keeper taken at ground level.
int64_t squaredTo(const int32_t *f, const int32_t *k) {
    const int64_t dx = f[0] - k[0], dy = f[1], dz = f[2] - k[2];
    return dx * dx + dy * dy + dz * dz;
}

// The skill of the side's goalkeeper, 0..100 (the difficulty data may hold
// anything).
int32_t skillOf(const PLAYER *goalie) {
    // One human on the side is enough for the human setting to apply.
    const bool human = goalie->side && goalie->side->humanCount != 0;
    const int32_t s = human ? DIFFICULTY_getParameter(DIFF_HUMAN_GOALIE_SKILL)
                            : DIFFICULTY_getParameterTeamSimRank(DIFF_CPU_GOALIE_SKILL, goalie->team);
    PRINT_alert("Goalie Skill %d \n", static_cast<int>(s));
    return std::clamp(s, 0, 100);
}

}  // namespace

int32_t TACTIC_goalieShouldSave(PLAYER *goalie, const int32_t *point, int32_t *difficulty) {
    const int32_t s = skillOf(goalie);
    // Skill 0 gives k 0.5, q 2.5 and vmax 9; skill 100 gives k 2.5, q about 0.42 and vmax about
    // 12.3. The clamp in skillOf keeps the divisors positive.
    const float k = static_cast<float>(s + 25) / 50.0f, q = 50.0f / static_cast<float>(s + 20);
    const float vmax = static_cast<float>(s) / 30.0f + 9.0f;
    const int32_t *gp = PLAYER_position(goalie);
    const int32_t K[3] = {gp[0], 0, gp[2]};
    const int32_t zmax = std::abs(K[2]) + 128;
    int64_t best = static_cast<int64_t>(Field.length) * Field.length;
    int32_t C[3] = {Ball.pos[0], Ball.pos[1], Ball.pos[2]}, tc = 0, lastZ = Ball.pos[2];
    // The scan ends 128 units past the keeper's depth or at the goal line, whichever comes first.
    for (int32_t t = 1; t < 1200 && std::abs(lastZ) < zmax && std::abs(lastZ) < Field.halfLength; ++t) {
        int32_t F[3];
        BALL_forecastPosition(t, 1, F);
        lastZ = F[2];
        const int64_t e = squaredTo(F, K);
        if (e < best) {
            best = e;
            std::copy(F, F + 3, C);
            tc = t;
        }
        // Once the ball is clearly receding, the first closest point stands.
        if (e > best + zmax) break;
    }
    // No forecast point examined: the ball is already past him.
    if (tc == 0) {
        *difficulty = 100;
        TACTIC_updateShotQuality(point, 100, 0);
        return 0;
    }
    const int32_t h = C[1], dxz = inthypot(C[0] - K[0], C[2] - K[2]);
    const int32_t dist = fixedsqrt(static_cast<int32_t>(std::min<int64_t>(best, INT32_MAX))) >> 8;
    const float ftc = static_cast<float>(tc);
    // Average speed when gaining 1 unit a tick up to vmax: with vmax 10 and 20 ticks, 10 - 100 /
    // 40 = 7.5.
    const float avg = ftc <= vmax ? ftc / 2.0f : vmax - vmax * vmax / (2.0f * ftc);
    float effort = 0.0f;
    if (dxz > 24 || h > 80) {
        // Folds the turn to -512..511, so 1000 against 10 counts as -34, not 990.
        const int32_t turn = ((PLAYER_getAngleToBall(goalie) - (goalie->actor ? goalie->actor->facing : 0) + 512) & 1023) - 512;
        effort = 8.0f * q + static_cast<float>(std::abs(turn)) / 85.0f;
    }
    if (h < 144) {
        // From 129 units on, a run and a dive replace the turning cost: dist 302 at avg 7.5 and k
        // 1 takes 20 + 12.8 ticks.
        if (dist >= 129) effort = static_cast<float>(dist - 152) / avg + 128.0f / (10.0f * k);
        else if (dxz > 24) effort += static_cast<float>(dxz - 24) / (10.0f * k);
        if (h > 40) effort += static_cast<float>(h - 40) / (8.0f * k);
        else if (h < 40) effort += static_cast<float>(40 - h) / (12.0f * k);
    } else {
        // Too high at its closest point, the ball is met where it first drops to 144; if it does
        // not, the closest point stays.
        int32_t D[3] = {C[0], C[1], C[2]};
        for (int32_t t = tc + 1; t < 1200; ++t) {
            int32_t F[3];
            BALL_forecastPosition(t, 1, F);
            if (F[1] <= 144) {
                std::copy(F, F + 3, D);
                break;
            }
        }
        effort = static_cast<float>(inthypot(D[0] - K[0], D[2] - K[2])) / avg + static_cast<float>(D[1] - 80) / (8.0f * k);
    }
    // Grows with the square of the speed needed: 40000 over 20 ticks gives 33, so difficulty 66.
    // The early return above rules out tc 0.
    const int64_t per = best / tc / tc / 3;
    *difficulty = static_cast<int32_t>(std::clamp<int64_t>(2 * per, 0, 100));
    const int32_t save = effort > ftc ? 0 : 1;
    TACTIC_updateShotQuality(point, *difficulty, save);
    return save;
}

int32_t TACTIC_shouldRunTowardBall(const PLAYER *player, int32_t *angle, int32_t speed) {
    // The ball's speed is 16.16 fixed point, so the limit is scaled up in 64 bits. On 0 the angle
    // is left unset.
    if (static_cast<int64_t>(Ball.speedXZ) > static_cast<int64_t>(speed) * 65536) return 0;
    *angle = PLAYER_getAngleToBall(player);
    return 1;
}
