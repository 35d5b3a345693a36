// The free-kick ball target: curl, height and the cursor's movement.
#include "cmn/src/ctl/balltarget.h"

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/ptask/kickhooks.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/mathematics/ftrig.h"
#include "cmn/src/mathematics/planar.h"
#include "core/calllog.h"

BALLKICKTARGET g_BallKickTarget;

namespace {

constexpr float RADIUS = 0.8f, GOAL_RATE = 0.08f, GROUND_RATE = 0.175f, MIN_STICK = 0.01f;
// RIGHT_STICK_MIN is compared with a squared length: a deflection of (10, 0) gives 100 and is
// ignored, (10, 1) gives 101 and counts.
enum { DEAD_BAND = 9, RIGHT_STICK_MIN = 101, ANALOG_LIMIT = 32767 };

float absf(float v) { return v < 0.0f ? -v : v; }
int32_t absi(int32_t v) { return v < 0 ? -v : v; }

// The main direction (h, v) and its rate.
float mainDirection(const PLAYER *taker, int32_t *h, int32_t *v) {
    const AIPAD *pad = taker->pad;
    // With aim[1] above 0 the stick axes are used directly; otherwise the stick's angle is turned
    // into x and z components.
    if (g_FreeKickData.aim[1] > 0) {
        int32_t y = 0, x = 0;
        AIPAD_findMainDirectionalControlValues(pad, &y, &x);
        *h = -x;
        *v = y;
        return GOAL_RATE;
    }
    int32_t angle = 0;
    int32_t vec[3] = {0, 0, 0};
    const int32_t origin[3] = {0, 0, 0};
    // Without a stick angle vec stays zero and the cursor rests. The 64-bit products below avoid
    // overflow while 65535 is scaled to 128.
    if (AIPAD_getAngleNoLock(pad, &angle)) addpolarcoordxz(origin, AIPAD_getMagnitude(pad), angle, vec);
    *h = static_cast<int32_t>(static_cast<int64_t>(vec[0]) * 128 / 65535);
    *v = static_cast<int32_t>(static_cast<int64_t>(vec[2]) * 128 / 65535);
    // For end 1 both axes are negated, a half turn.
    const int32_t end = taker->side ? taker->side->end : Team[taker->team & 1].end;
    if (end == 1) {
        *h = -*h;
        *v = -*v;
    }
    return GROUND_RATE;
}

// Adds stick fraction * ticks * rate to curl and height; a full push at rate 0.08 moves 0.8 in ten
// ticks.
void steerCurl(const AIPAD *pad, float t, float r) {
    int32_t y = 0, x = 0, scale = 128;
    AIPAD_findSecondaryDirectionalControlValues(pad, &y, &x, &scale);
    // Also guards the divisions below, and leaves curlUntouched set for a resting stick.
    if (x * x + y * y < RIGHT_STICK_MIN || scale == 0) return;
    float c = static_cast<float>(x) / static_cast<float>(scale);
    float k = static_cast<float>(-y) / static_cast<float>(scale);
    if (absf(c) < MIN_STICK) c = 0.0f;
    if (absf(k) < MIN_STICK) k = 0.0f;
    BALLKICKTARGET &b = g_BallKickTarget;
    const float curl = b.curl + c * t * r;
    const float height = b.height + k * t * r;
    if (curl * curl + height * height <= RADIUS * RADIUS) {
        b.curl = curl;
        b.height = height;
    } else {
        // Outside the circle the point is pulled back to its edge in the same direction: (0.9,
        // 1.2) becomes (0.48, 0.64). The angle is measured from the height axis, hence sine for
        // curl and cosine for height.
        const float angle = fatan2(curl, height);
        b.curl = RADIUS * fsin(angle);
        b.height = RADIUS * fcos(angle);
    }
    b.curlUntouched = 0;
}

}  // namespace

void BALLTARGET_init() {
    const CALLLOGSCOPE scope("BALLTARGET_init");
    g_BallKickTarget = BALLKICKTARGET{0.0f, 0.0f, 0.0f, 0.0f, 1, 1};
}

void BALLTARGET_reset(const PLAYER *) {
    BALLKICKTARGET &b = g_BallKickTarget;
    // The two untouched flags stay as they are; only BALLTARGET_init raises them again.
    b.curl = b.height = b.cursorDx = b.cursorDy = 0.0f;
}

void BALLTARGET_setForNewFacingAngle() { g_BallKickTarget.curl = g_BallKickTarget.height = 0.0f; }

void BALLTARGET_processInput(const PLAYER *taker) {
    if (!taker || !taker->pad) return;
    BALLKICKTARGET &b = g_BallKickTarget;
    const float t = static_cast<float>(GameTime.frameTicks);
    int32_t h = 0, v = 0;
    const float r = mainDirection(taker, &h, &v);
    // One axis beyond ANALOG_LIMIT switches both to the 65535 scale; otherwise 64 means half a
    // push.
    const bool wide = absi(h) > ANALOG_LIMIT || absi(v) > ANALOG_LIMIT;
    const float div = wide ? 65535.0f : 128.0f;
    const float fh = static_cast<float>(h) / div, fv = static_cast<float>(v) / div;
    // The steps are replaced on each call, not accumulated, and drop to 0 inside the dead band.
    b.cursorDx = absi(h) > DEAD_BAND ? fh * t * r : 0.0f;
    b.cursorDy = absi(v) > DEAD_BAND ? fv * t * r : 0.0f;
    if (absi(h) > DEAD_BAND || absi(v) > DEAD_BAND) b.cursorUntouched = 0;
    steerCurl(taker->pad, t, r);
    // Has to follow steerCurl, which can take height below 0.
    if (b.height < 0.0f) b.height = 0.0f;
}

int32_t BALLTARGET_getSpinValue(const PLAYER *taker) {
    const float c = g_BallKickTarget.curl;
    const float s = static_cast<float>(g_FreeKickData.spin);
    const bool footed = taker && taker->dbPlayer && taker->dbPlayer->foot != 0;
    // The foot decides which curl side is halved: with spin 100 and a nonzero foot, curl 0.4 gives
    // 50 and -0.4 gives 25; with foot 0 or no record the two swap.
    if (footed) {
        const int32_t v = static_cast<int32_t>(c / RADIUS * s);
        return c < 0.0f ? -v / 2 : v;
    }
    const int32_t v = static_cast<int32_t>(c / RADIUS * -s);
    return c > 0.0f ? -v / 2 : v;
}

// Hands out the live aim array, not a copy.
const int32_t *BALLTARGET_getGoalTargetPosition() { return g_FreeKickData.aim; }

int32_t BALLTARGET_visible() { return g_FreeKickData.targetVisible; }

// Outside the free-kick state both hints read 0; either pointer may be null.
void BALLTARGET_getHelpBarStatus(int32_t *cursorHint, int32_t *curlHint) {
    const bool freeKick = Game.state == GAMESTATE_FREEKICK;
    if (cursorHint) *cursorHint = freeKick ? g_BallKickTarget.cursorUntouched : 0;
    if (curlHint) *curlHint = freeKick ? g_BallKickTarget.curlUntouched : 0;
}
