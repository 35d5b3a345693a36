// Shot angle assistance for a human: the rough aim of the stick and the
// power bar turned into a direction on goal, a near miss beside a post, a
// wide full-power shot, or a lob or pass instead of a shot.
#include <cmath>
#include <cstdlib>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/attrib/attrib.h"
#include "cmn/src/ai/pad/action.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/ptact/optionzone.h"
#include "cmn/src/ai/ptask/attack/kickreq.h"
#include "cmn/src/ctl/assist.h"
#include "cmn/src/mathematics/planar.h"
#include "cmn/src/util/var.h"
#include "core/intmath.h"

namespace {

constexpr int32_t AIM_X = 168;  // the posts (192) taken 24 inside
constexpr int32_t ASSIST_WINDOW = 64;
constexpr float PI = 3.14159265f;

int32_t fold(int32_t a) { return AIPAD_fold(a); }
int32_t sign(int32_t v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }
// A configured cone in degrees, in angle units.
int32_t degrees(const char *key) { return (VAR_getInt(key) * 1024 + 180) / 360; }
// A cone used as a divisor: 0 or less counts as 1.
int32_t divisor(int32_t v) { return v > 0 ? v : 1; }

int32_t exactDist(const int32_t *from, int32_t x, int32_t z) { return inthypot(x - from[0], z - from[2]); }

// The aim mapped onto the mouth: the middle stays, a post ends two thirds of
// the way out, the assist-cone edge ends on the post.
int32_t ontoMouth(int32_t C, int32_t H, int32_t off, int32_t s, int32_t assist) {
    const int32_t a = std::abs(off);
    if (a > H) return fold(C + s * (2 * H / 3) + ((off * H) / divisor(assist)) / 3);
    if (a <= H / 6) return fold(C + 2 * off);
    return fold(C + s * (H / 3 + ((a - H / 6) * 6) / 15));
}

// Moved away from the keeper by m x f x f, m drawn from the turn toward him
// and limited by the distance to goal.
int32_t awayFromKeeper(const PLAYER *player, int32_t T, int32_t H, float f, int32_t goalZ) {
    const PLAYER *keeper = TEAM_findgoalie(1 - player->team);
    if (!keeper) return T;
    DISTANGLE rec;
    const int32_t K = GetRoughDistAngle(PLAYER_position(player), PLAYER_position(keeper), &rec);
    int32_t d = fold(T - K);
    int32_t m = std::abs(d);
    const int32_t limit = static_cast<int32_t>(1.5f * static_cast<float>(H));
    d = d > limit ? limit : d < -limit ? -limit : d;
    if ((H >> 4) < std::abs(d) && std::abs(d) < (H >> 2)) d = sign(d) * (H >> 2);
    if (exactDist(PLAYER_position(player), 0, goalZ) < 1000) {
        if (m < H / 5) m = H / 5;
        else if (m > H / 3) m = H / 3;
    } else {
        const float low = 0.6f * static_cast<float>(H / 4), high = 1.5f * static_cast<float>(H) * 0.6f;
        if (static_cast<float>(m) < low) m = static_cast<int32_t>(low);
        else if (static_cast<float>(m) > high) m = static_cast<int32_t>(high);
    }
    return fold(T + static_cast<int32_t>(static_cast<float>(sign(d)) * static_cast<float>(m) * f * f));
}

// At full power from far enough out the shot passes at least half a mouth
// wide of a post.
int32_t fullPowerPush(const PLAYER *player, int32_t T, int32_t C, int32_t H, float f, int32_t goalZ) {
    const int32_t *p = PLAYER_position(player);
    if (f != 1.0f || roughhypot(-AIM_X - p[0], goalZ - p[2]) * 8 / 10 < 501) return T;
    int32_t e = fold(T - C);
    const int32_t L = static_cast<int32_t>(1.5f * static_cast<float>(H));
    if (e >= 0 && e <= L - 1) e = L;
    else if (e >= -L + 1 && e <= -1) e = -L;
    return fold(C + e);
}

}  // namespace

int32_t calcAngleAssistanceMirvo(PLAYER *player, int32_t angle, int32_t, int32_t, float f) {
    const int32_t A = fold(angle);
    const int32_t assist = degrees("SHOT_ASSISTED_ANGLE"), nearMiss = degrees("SHOT_NEARMISS_ANGLE");
    const int32_t *p = PLAYER_position(player);
    const int32_t goalZ = AICNTRL_attackedGoalZ(player);
    const int32_t dz = goalZ - p[2];
    const int32_t P1 = fold(intatan(AIM_X - p[0], dz)), P2 = fold(intatan(-AIM_X - p[0], dz));
    const int32_t half = fold(P1 - P2) / 2;
    const int32_t C = fold(P2 + half), H = std::abs(half);
    const int32_t off = fold(A - C), s = sign(off), a = std::abs(off);
    const int32_t facing = player->actor ? player->actor->facing : 0;

    int32_t T;
    if (a > assist && a > nearMiss && std::abs(fold(facing - A)) < 128) {
        int32_t target[3];
        const int32_t t = AICNTRL_getLobTargetTime(player, A, target, nullptr, f);
        if (f > 0.6f) DRIBBLE_setupLobTargetTime(player, target, t, 0, 0, 0);
        else AICNTRL_dribblePass(player, A, f + (1.0f - f) * 0.5f);
        return ASSIST_PLAYED;
    }
    if (a > assist && a <= nearMiss) {
        const float wide = static_cast<float>(C) + static_cast<float>(s * H) * 1.5f +
                           static_cast<float>((off * H) / divisor(nearMiss));
        T = fold(static_cast<int32_t>(wide));
    } else {
        T = ontoMouth(C, H, off, s, assist);
        T = awayFromKeeper(player, T, H, f, goalZ);
        T = fullPowerPush(player, T, C, H, f, goalZ);
    }
    if (f < 0.6f) {
        const int32_t D = exactDist(p, 0, goalZ);
        if ((f < 0.25f && D >= 1001) || (f < 0.4f && D >= 1501) || D >= 2001) {
            AICNTRL_dribblePass(player, T, f + (1.0f - f) * 0.5f);
            return ASSIST_PLAYED;
        }
    }
    return T;
}

int32_t AICNTRL_calcShotAngleAssistance(PLAYER *player, int32_t current, int32_t fallback, float f) {
    int32_t stick;
    if (!player->pad || !AIPAD_getAngle(player->pad, &stick)) return fold(fallback);
    const int32_t rating = player->ratings ? player->ratings[AIATTR_SHOOTING] : 0;
    const int32_t a = calcAngleAssistanceMirvo(player, stick, rating, 0, f);
    // A lob or pass played in the shot's place has no direction to give.
    if (a == ASSIST_PLAYED) return fold(fallback);
    const int32_t d = fold(current - a);
    return fold(d > -ASSIST_WINDOW && d < ASSIST_WINDOW ? a : fallback);
}

float AICNTRL_getPlayerOpenFactor(const PLAYER *player, int32_t) {
    const int32_t *p = PLAYER_position(player);
    const TEAM *other = player->side->opponent;
    for (uint32_t i = 0; i < OPTION_count(other); ++i) {
        const int32_t *q = PLAYER_position(other->roster[i]);
        if (roughhypot(q[0] - p[0], q[2] - p[2]) < 800) return 0.0f;
    }
    return 1.0f;
}

float bisectangle(float a, float b) {
    auto wrap = [](float r) {
        while (r > PI) r -= 2.0f * PI;
        while (r < -PI) r += 2.0f * PI;
        return r;
    };
    return wrap(a + wrap(b - a) * 0.5f);
}
