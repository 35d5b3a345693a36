// The free-kick power meters.
#include "cmn/src/ctl/accumeter.h"

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ptask/kickhooks.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/mathematics/aimath.h"
#include "cmn/src/util/var.h"
#include "core/calllog.h"

ACCUMETER aAccumeters[2];

namespace {

// Past the wedge a press scores OVERHIT, which lies above the 1.0 of a perfect press.
constexpr float SPEED_MIN = 0.03f, SPEED_MAX = 0.1f, OVERHIT = 1.4f;
enum { HIDE_AFTER = 21, KICK_LOB = 2, TYPE_TWOPRESS = 1 };
// Bytes 30 and 34 of the database record: the attributes setting the pace.
enum { PACE_A = 1, PACE_B = 5 };

// Null for an index other than 0 or 1; the setters then do nothing and the getters answer 0.
ACCUMETER *meter(int32_t n) { return n == 0 || n == 1 ? &aAccumeters[n] : nullptr; }

float clampSpeed(float s) { return s < SPEED_MIN ? SPEED_MIN : s > SPEED_MAX ? SPEED_MAX : s; }

void clearPresses(ACCUMETER &m) {
    for (float &v : m.recorded) v = 0.0f;
    m.pressCount = 0;
}

// Moves the value by the ticks elapsed since lastTick, so a gap between calls is caught up.
// Overshoot at either end is cut off, not reflected: at speed 0.1 and limit 1.0, one tick takes
// 0.95 to 1.0 and turns it, and the next gives 0.9.
void advance(ACCUMETER &m, int32_t now) {
    const float delta = m.speed * static_cast<float>(now - m.lastTick);
    if (m.direction == 1) {
        m.value += delta;
        if (m.value >= m.reverseLimit) {
            m.value = m.reverseLimit;
            m.direction = -1;
        }
    } else {
        m.value -= delta;
        if (m.value <= 0.0f) {
            m.value = 0.0f;
            m.direction = 1;
        }
    }
    m.lastTick = now;
}

}  // namespace

void ACCUMETER_init() {
    const CALLLOGSCOPE scope("ACCUMETER_init");
    const float limit = VAR_getFloat("METER_REVERSE_LIMIT");
    for (ACCUMETER &m : aAccumeters) {
        // Direction becomes 0 here, which advance treats as draining; ACCUMETER_start sets it to 1
        // before the meter runs.
        m = ACCUMETER{};
        m.repeat = 1;
        m.type = TYPE_TWOPRESS;
        m.reverseLimit = limit;
    }
}

// A computer side's meter is never shown, but once started it fills all
// the same: the advance follows the running flag.
void ACCUMETER_update() {
    CALLLOG_tally("ACCUMETER_update");
    const int32_t now = GAMETIME_getTimer();
    for (ACCUMETER &m : aAccumeters) {
        // In play a running meter stands still. If play began at tick 100, a shown one is hidden
        // at 121.
        if (Game.state == GAMESTATE_INPLAY) {
            if (m.visible && now - Game.stateTick >= HIDE_AFTER) m.visible = 0;
        } else if (m.running) {
            advance(m, now);
        }
    }
}

void ACCUMETER_setupForMeteredKick(const PLAYER *taker) {
    if (!taker) return;
    const int32_t n = taker->team & 1;
    ACCUMETER &m = aAccumeters[n];
    // Must come before ACCUMETER_setWedge, which appends: the new wedge has to land in slot 0, the
    // one that gets scored.
    m.wedgeCount = 0;
    const float size = VAR_getFloat("FK_MAX_WEDGE_SIZE");
    const float r = static_cast<float>(simrand() % 70);
    // The wedge's centre falls between 0.15 and 0.84. With size 0.2 and r 35 the centre is 0.5, so
    // the wedge spans 0.4 to 0.6.
    ACCUMETER_setWedge(n, 1, size, r / 100.0f + 0.15f - size / 2.0f, 0.1f, 0.9f);
    m.value = 0.0f;
    clearPresses(m);
    const VZDBPLAYER *db = taker->dbPlayer;
    const int32_t a = db ? db->attributes[PACE_A] : 0;
    const int32_t b = db ? db->attributes[PACE_B] : 0;
    // Higher attributes slow the meter: 5 and 5 give 0.08, a sum of 20 or more gives the minimum
    // 0.03. Without a database record the sum is 0 and 0.13 is clamped to 0.1, the fastest.
    m.speed = clampSpeed(0.03f + 0.005f * static_cast<float>(20 - a - b));
    ACCUMETER_start(n);
}

// Restarts the fill from 0 and forgets earlier presses, but keeps speed, wedges, type and reverse
// limit, so those may be set beforehand.
void ACCUMETER_start(int32_t n) {
    ACCUMETER *m = meter(n);
    if (!m) return;
    const int32_t now = GAMETIME_getTimer();
    m->value = 0.0f;
    m->startTick = static_cast<float>(now);
    // Without this the first advance would also count the ticks before the start.
    m->lastTick = now;
    m->running = 1;
    ACCUMETER_setVisibleStatus(n, 1);
    m->repeat = 1;
    clearPresses(*m);
    m->direction = 1;
}

int32_t ACCUMETER_processInput(int32_t n) {
    ACCUMETER *m = meter(n);
    if (!m || !m->running) return 0;
    if (m->pressCount < ACCUMETER_PRESSES) m->recorded[m->pressCount] = m->value;
    ++m->pressCount;
    // With a single wedge, as ACCUMETER_setupForMeteredKick leaves it, the first press already
    // stops the meter. Otherwise a lob stops at the first press and other kicks at the second.
    if (m->wedgeCount == 1 || g_FreeKickData.kickType == KICK_LOB || m->pressCount >= 2) {
        m->running = 0;
        return 0;
    }
    // Here 0 is returned with the meter still running in its current direction.
    if (m->type != TYPE_TWOPRESS) return 0;
    m->direction = -1;
    return 1;
}

void ACCUMETER_end(int32_t n) {
    if (ACCUMETER *m = meter(n)) m->running = m->visible = 0;
}

void ACCUMETER_makeItSlightlyFaster(int32_t n) {
    // The step is tiny: going from 0.03 to 0.1 takes about 9000 calls.
    if (ACCUMETER *m = meter(n)) m->speed = clampSpeed(m->speed + 7.777e-6f);
}

void ACCUMETER_setSpeed(int32_t n, float speed) {
    if (ACCUMETER *m = meter(n)) m->speed = clampSpeed(speed);
}

// A request to show a side without humans leaves the flag as it was.
void ACCUMETER_setVisibleStatus(int32_t n, int32_t visible) {
    ACCUMETER *m = meter(n);
    if (!m) return;
    if (!visible) m->visible = 0;
    else if (Team[n].humanCount > 0) m->visible = visible;
}

int32_t ACCUMETER_getVisibleStatus(int32_t n) { return meter(n) ? meter(n)->visible : 0; }

float ACCUMETER_pressQuality(float v, const ACCUMETERWEDGE &w) {
    if (!(v > 0.0f)) v = 1e-9f;
    const float s = w.start, z = w.size, a = w.lower;
    if (v < s) return (1.0f - a) * v / (s + z);
    if (v <= s + z) return z > 0.0f ? (1.0f - a) + a * (v - s) / z : 1.0f - a;
    return OVERHIT;
}

int32_t ACCUMETER_GetCurrentStatus(int32_t n, ACCUMETERSTATUS *status) {
    ACCUMETER *m = meter(n);
    if (!m || !status) return 0;
    // Before a press, marker and reportedKind keep their earlier values, so callers must look at
    // the count first.
    if (m->pressCount > 0) {
        m->marker = ACCUMETER_pressQuality(m->recorded[0], m->wedges[0]);
        m->reportedKind = m->wedges[0].kind;
    }
    *status = ACCUMETERSTATUS{m->value, m->recorded, &m->marker, &m->reportedKind, m->pressCount};
    return m->pressCount;
}

void ACCUMETER_GetWedgeInfo(int32_t n, int32_t *count, const ACCUMETERWEDGE **wedges) {
    const ACCUMETER *m = meter(n);
    const int32_t c = m ? m->wedgeCount : 0;
    if (count) *count = c;
    // Points into the meter itself, so a later setup changes what the caller sees.
    if (wedges) *wedges = c > 0 ? m->wedges : nullptr;
}

void ACCUMETER_setRepeat(int32_t n, int32_t repeat) {
    if (ACCUMETER *m = meter(n)) m->repeat = repeat;
}
void ACCUMETER_setType(int32_t n, int32_t type) {
    if (ACCUMETER *m = meter(n)) m->type = type;
}
int32_t ACCUMETER_getType(int32_t n) { return meter(n) ? meter(n)->type : 0; }
void ACCUMETER_setDirection(int32_t n, int32_t direction) {
    if (ACCUMETER *m = meter(n)) m->direction = direction;
}
int32_t ACCUMETER_getDirection(int32_t n) { return meter(n) ? meter(n)->direction : 0; }
void ACCUMETER_setReverseLimit(int32_t n, float limit) {
    if (ACCUMETER *m = meter(n)) m->reverseLimit = limit;
}
float ACCUMETER_getReverseLimit(int32_t n) { return meter(n) ? meter(n)->reverseLimit : 0.0f; }

void ACCUMETER_setWedge(int32_t n, uint32_t kind, float size, float start, float lower, float upper) {
    ACCUMETER *m = meter(n);
    if (!m || m->wedgeCount >= ACCUMETER_WEDGES) return;
    // The struct holds upper before lower, the reverse of the parameter order.
    m->wedges[m->wedgeCount++] = ACCUMETERWEDGE{kind, size, start, upper, lower};
    // Replaces the limit read in ACCUMETER_init; a caller wanting another must set it after the
    // wedge.
    m->reverseLimit = 1.0f;
}
