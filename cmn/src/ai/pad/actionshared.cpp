// Routines the human's actions share with the computer player: the stick
// angle, pass, lob and header targets, pass speeds, shot elevation and the
// shot bar's red limit.
#include <cmath>
#include <cstdlib>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/attrib/attrib.h"
#include "cmn/src/ai/ball/ballkick.h"
#include "cmn/src/ai/ball/balltables.h"
#include "cmn/src/ai/pad/action.h"
#include "cmn/src/ai/pad/aictl.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/ptask/attack/kickreq.h"
#include "cmn/src/ai/tact/position/aitools.h"
#include "cmn/src/mathematics/planar.h"
#include "cmn/src/options/options.h"
#include "cmn/src/util/var.h"

namespace {

// Indexed by the shooting rating after it is limited to 0 to 6: each better rating moves the red
// limit further up the bar, from 0.48 to 0.93.
const float RED_LIMITS[7] = {0.48f, 0.55f, 0.65f, 0.72f, 0.79f, 0.86f, 0.93f};

// A player without an actor counts as facing angle 0, so callers need no null check for it.
int32_t facing(const PLAYER *p) { return p->actor ? p->actor->facing : 0; }

// The distance of a configuration pair in feet: min + max x f, each term
// made world units and truncated.
int32_t feet(const char *minKey, const char *maxKey, float f) {
    // The second key is the range added to the first, not an upper limit: with 10 and 40 feet, f =
    // 0.5 gives 160 + 320 = 480 units and f = 1 gives 800, which is 50 feet. Truncating each term
    // before the sum can leave the result one unit below truncating the whole.
    return static_cast<int32_t>(16.0f * VAR_getFloat(minKey)) +
           static_cast<int32_t>(16.0f * VAR_getFloat(maxKey) * f);
}

// Lays a target dist units from the player in the given direction. The height is forced to 0
// afterwards, so the target lies on the ground whatever the player's own height. The target needs
// room for three coordinates.
void along(const PLAYER *player, int32_t dist, int32_t angle, int32_t *target) {
    addpolarcoordxz(PLAYER_position(player), dist, angle, target);
    target[1] = 0;
}

}  // namespace

int32_t AICNTRL_stickAngle(PLAYER *player) {
    AIPAD *pad = player->pad;
    // A pad whose left stick is not analog answers with its smoothed digital angle at once, so
    // neither an angle lock nor the facing fallback applies to it. Without a pad, AIPAD_getAngle
    // returns 0 and the facing is used.
    if (pad && !CONTROL_isAnalog(pad, AIPADW_LX)) return AIPAD_getDigitalAngle(pad);
    int32_t angle;
    return AIPAD_getAngle(pad, &angle) ? angle : facing(player);
}

bool AICNTRL_attacksWing(const PLAYER *player) {
    const int32_t *p = PLAYER_position(player);
    // The strip starts 160 units inside the side edge of the penalty area (|x| over 896) and 384
    // units upfield of its front edge. Both tests use absolute values and so match at either end;
    // the opponents' half test picks the right one.
    return Game.state == GAMESTATE_INPLAY && std::abs(p[0]) > 1056 - 160 &&
           std::abs(p[2]) > Field.halfLength - 864 - 384 && AICNTRL_inOpponentsHalf(player) &&
           OPTIONS_getCrossingModel(OPTIONS_getCurrActiveOptions()) == 1;
}

bool AICNTRL_inOpponentsHalf(const PLAYER *player) {
    const int32_t z = PLAYER_position(player)[2];
    // End 1 attacks towards negative z. A player exactly on the halfway line (z = 0) is in the
    // opponents' half for the other end but not for end 1, and a player without a side is treated
    // like the other end.
    return player->side && player->side->end == 1 ? z < 0 : z >= 0;
}

int32_t AICNTRL_attackedGoalZ(const PLAYER *player) {
    // The sign must agree with AICNTRL_inOpponentsHalf, or crosses would be aimed at the wrong
    // goal.
    return player->side && player->side->end == 1 ? -Field.halfLength : Field.halfLength;
}

void AICNTRL_dribblePass(PLAYER *player, int32_t angle, float f) {
    if (!player || player->task == 60) return;
    int32_t target[3];
    along(player, feet("MIN_USER_PASS_DIST", "MAX_USER_PASS_DIST", f), angle, target);
    // The same f drives distance and time, so a longer pass also gets more time. The time is built
    // as minimum plus share of the range too, but without the factor 16, which only turns feet
    // into world units.
    const int32_t time = static_cast<int32_t>(VAR_getFloat("MIN_USER_PASS_TIME")) +
                         static_cast<int32_t>(VAR_getFloat("MAX_USER_PASS_TIME") * f);
    DRIBBLE_setupPassTargetTime(player, target, time, 0, nullptr);
}

int32_t AICNTRL_getLobTargetTime(PLAYER *player, int32_t angle, int32_t *target, int32_t *cross, float f) {
    const bool crossing = AICNTRL_attacksWing(player);
    if (crossing) {
        const int32_t goalZ = AICNTRL_attackedGoalZ(player);
        // A cross ignores the stick direction and aims at the centre line, 576 units in front of
        // the goal: with the goal at z = -2400 the spot is z = -1824. Only the angle comes from
        // the spot; the length still follows f, so the ball need not land there.
        const int32_t spot[3] = {0, 0, goalZ > 0 ? goalZ - 576 : goalZ + 576};
        DISTANGLE rec;
        angle = GetRoughDistAngle(PLAYER_position(player), spot, &rec);
    }
    along(player, feet("MIN_USER_LOB_DIST", "MAX_USER_LOB_DIST", f), angle, target);
    const int32_t peak = feet("MIN_USER_LOB_HEIGHT", "MAX_USER_LOB_HEIGHT", f);
    if (cross) *cross = crossing ? 1 : 0;
    // The target is laid out from the player, but the flight time is worked out from where the
    // ball is now.
    return BALL_getTimeFromTargetPeak(Ball.pos, target, peak);
}

int32_t AICNTRL_getHeaderTargetTime(PLAYER *player, int32_t angle, int32_t *target) {
    // Headers have no power input, so a fixed 0.3 takes the place of f in both distance and time.
    along(player, feet("MIN_USER_PASS_DIST", "MAX_USER_PASS_DIST", 0.3f), angle, target);
    return static_cast<int32_t>(VAR_getFloat("MIN_USER_PASS_TIME")) +
           static_cast<int32_t>(VAR_getFloat("MAX_USER_PASS_TIME") * 0.3f);
}

int32_t AICNTRL_getPassTargetTimeFromSpeed(PLAYER *player, const int32_t *target, int32_t t) {
    const int32_t d = AITOOLS_GetIntDistanceBetweenPoints(PLAYER_position(player), target);
    // The nearer the target, the lower the allowed speed band: at distance 1200 a t of 50 becomes
    // 30, and at 2000 a t of 10 becomes 25. Distances of exactly 1000 and 1800 belong to the
    // nearer band.
    const int32_t low = d <= 1000 ? 15 : d <= 1800 ? 20 : 25, high = d <= 1000 ? 25 : d <= 1800 ? 30 : 40;
    t = t < low ? low : t > high ? high : t;
    return BALL_calcTargetTime(d * 65536, t * 65536);
}

int32_t AICNTRL_calcShotElevationFromPowerDist(PLAYER *player, int32_t distance, float f) {
    // From the own half the elevation is fixed, whatever the power. Otherwise power up to 0.3
    // stays flat and only the excess counts: f = 0.8 at distance 2000 gives 0.5 x 57, truncated to
    // 28.
    if (!AICNTRL_inOpponentsHalf(player)) return 85;
    if (f <= 0.3f) return 0;
    const float k = distance < 1500 ? 43.0f : distance < 2500 ? 57.0f : 85.0f;
    return static_cast<int32_t>((f - 0.3f) * k);
}

float AICNTRL_calcShotBarRedLimit(const PLAYER *player) {
    // A missing player or missing ratings fall back to rating 0, the lowest limit; a rating of 9
    // would read the last entry.
    const int32_t rating = player && player->ratings ? player->ratings[AIATTR_SHOOTING] : 0;
    return RED_LIMITS[rating < 0 ? 0 : rating > 6 ? 6 : rating];
}
