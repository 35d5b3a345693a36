// Paper streamers; see rmstreamer.h.
#include "cmn/src/rm/rmstreamer.h"

#include <cmath>
#include <cstring>

#include "cmn/src/rm/rmeffectsmath.h"
#include "cmn/src/rm/rmstreamergroup.h"
#include "core/random.h"

// Simulates paper streamers, each a ring of sections strung out behind a thrown head. Starting one
// picks its throw, wave and spiral at random; updates then fly the head, dropping sections at the
// tail and adding new ones behind the head, until it meets the floor and the rest is drawn down
// after it. Rendering moves the waves on by the time gathered since the last draw, marks sections
// that touched the floor and builds the vertices. The offset and vertex arrays are shared by all
// streamers, and the normal table must be filled before the first render.
float RMSTREAMER_START_MIN_SPEED = 18.5f, RMSTREAMER_START_MAX_SPEED = 19.2f;
float RMSTREAMER_START_VERTICAL_ANGLE_MIN = 35.0f, RMSTREAMER_START_VERTICAL_ANGLE_MAX = 50.0f;
float RMSTREAMER_START_HORIZONTAL_ROTATION = 15.0f;
float RMSTREAMER_START_LENGTH_MIN = 400.0f, RMSTREAMER_START_LENGTH_MAX = 700.0f;
float RMSTREAMER_MIN_WIDTH = 13.0f, RMSTREAMER_MAX_WIDTH = 13.1f;
float RMSTREAMER_WEIGHT_MIN = 100.0f, RMSTREAMER_WEIGHT_MAX = 180.0f;
float RMSTREAMER_HEAD_GRAVITY = -15.0f, RMSTREAMER_HORIZONTAL_HEAD_DRAG = 0.0001f,
      RMSTREAMER_VERTICAL_HEAD_DRAG = 0.0042f;
float RMSTREAMER_MINIMUM_UNROLL_SPEED = 1.5f, RMSTREAMER_FLOOR_LEVEL = 0.0f;
float RMSTREAMER_MIN_TIME_ON_GROUND = 120.0f, RMSTREAMER_MAX_TIME_ON_GROUND = 140.0f;
int32_t RMSTREAMER_HEAD_SPEED_EFFECT = 100;
int32_t RMSTREAMER_nDontRender = 0;
int32_t gnForceStreamerQuality = 0;

COORD3 RMSTREAMER_vLightDirection = {0.0f, -1.0f, 0.0f};
float RMSTREAMER_vCurrentLightColour[3] = {1.0f, 1.0f, 1.0f};
float RMSTREAMER_vCurrentLightAmbient[3] = {40.0f, 40.0f, 40.0f};
float RMSTREAMER_normalTable[256][2];
RMSTREAMERVERTEX xVertex[2 * RMSTREAMER_SECTIONS];
// Indexed by draw order, not by section number: updateOffset and RMSTREAMER_render walk the
// sections with the same step, so their entries match.
COORD3 vPositionOffset[RMSTREAMER_SECTIONS];

namespace {

constexpr float WAVE_HEAD_MIN = 0.0f, WAVE_HEAD_MAX = 0.0f, WAVE_TAIL_MIN = 10.0f, WAVE_TAIL_MAX = 10.1f;
constexpr float WAVE_FREQ_MIN = 24.7f, WAVE_FREQ_MAX = 24.7f, WAVE_VEL_MIN = 2.5f, WAVE_VEL_MAX = 3.64f;
constexpr float SPIRAL_HEAD_MIN = 0.02f, SPIRAL_HEAD_MAX = 0.04f, SPIRAL_TAIL_MIN = 6.32f, SPIRAL_TAIL_MAX = 10.2f;
constexpr float SPIRAL_FREQ_MIN = 10.7f, SPIRAL_FREQ_MAX = 20.7f, SPIRAL_VEL_MIN = 1.08f, SPIRAL_VEL_MAX = 1.88f;
constexpr float DRIFT_MIN = 25.0f, DRIFT_MAX = 50.0f;
constexpr float DRIFT_FORWARD_HEIGHT = 100.0f, DRIFT_SIDE_HEIGHT = 100.0f;
constexpr float SLOW_DOWN = 0.98f, MIN_LANDING_SPEED = 0.001f;
constexpr float DEG = 0.017453f;

const struct {
    float colour, ambient;
} lightSets[3] = {{1.0f, 40.0f}, {0.85f, 50.0f}, {0.8f, 30.0f}};

float length(const COORD3 &v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
COORD3 scale(const COORD3 &v, float s) { return {v.x * s, v.y * s, v.z * s}; }
COORD3 add(const COORD3 &a, const COORD3 &b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
COORD3 sub(const COORD3 &a, const COORD3 &b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
COORD3 cross(const COORD3 &a, const COORD3 &b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float dot(const COORD3 &a, const COORD3 &b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// A zero vector comes back unchanged, which avoids a division by zero.
COORD3 unit(const COORD3 &v) {
    const float l = length(v);
    return l > 0.0f ? scale(v, 1.0f / l) : v;
}

// Index 0 is the tail, the oldest section, and sectionCount - 1 the one nearest the head. Counting
// from ringStart lets the tail be dropped without moving data.
RMSTREAMERSECTION &section(RMSTREAMER *s, int32_t i) { return s->sections[RMSTREAMER_getSectionIndex(s, i)]; }

// The offset direction of a normal code: (c / 128 of the throw in x and z,
// the rest up).
COORD3 normalOf(const RMSTREAMER *s, int8_t code) {
    // Codes run from -128 to 127, so adding 128 gives rows 0 to 255; code 0 reads row 128,
    // straight up.
    const float *n = RMSTREAMER_normalTable[code + 128];
    return {n[0] * s->initialDirection.x, n[1], n[0] * s->initialDirection.z};
}

// Appends at the head end. The caller must leave a free slot, since a full ring would overwrite
// the tail, and must have set side, headVelocity and initialDirection, from which the normal code
// is derived.
void addSection(RMSTREAMER *s, const COORD3 &p) {
    RMSTREAMERSECTION &n = s->sections[(s->ringStart + s->sectionCount) % RMSTREAMER_SECTIONS];
    n.position = p;
    n.onGround = 0;
    const float c = dot(unit(cross(s->headVelocity, s->side)), s->initialDirection);
    // Level flight gives 0; climbing at 45 degrees along initialDirection gives -0.7071 * 127 =
    // -89.8, truncated to -89. The clamp keeps rounding errors inside the int8_t range.
    n.normal = static_cast<int8_t>(static_cast<int32_t>(127.0f * (c > 1.0f ? 1.0f : c < -1.0f ? -1.0f : c)));
    ++s->sectionCount;
}

void startFlight(RMSTREAMER *s, const COORD3 *position, const COORD3 *direction) {
    COORD3 d = {direction->x, 0.0f, direction->z};
    if (std::fabs(d.x) < 0.0001f && std::fabs(d.z) < 0.0001f) d = {RMSTREAMER_fRand() + 0.5f, 0.0f, RMSTREAMER_fRand() + 0.5f};
    d = unit(d);
    // Stored before the random turn, so waves and drift follow the requested heading, not the
    // exact flight line.
    s->initialDirection = d;
    // About the vertical by up to the horizontal rotation either way...
    const float turn = RMSTREAMER_getRandomMinMax(-RMSTREAMER_START_HORIZONTAL_ROTATION,
                                                  RMSTREAMER_START_HORIZONTAL_ROTATION) * DEG;
    const float c = RMEFFECTSMATH_fCos(turn), sn = RMEFFECTSMATH_fSin(turn);
    d = {d.x * c + d.z * sn, 0.0f, -d.x * sn + d.z * c};
    // ...then up about direction x up by the vertical angle.
    const COORD3 up = {0.0f, 1.0f, 0.0f};
    const COORD3 axis = cross(d, up);
    const float lift = RMSTREAMER_getRandomMinMax(RMSTREAMER_START_VERTICAL_ANGLE_MIN,
                                                  RMSTREAMER_START_VERTICAL_ANGLE_MAX) * DEG;
    // d and up are perpendicular unit vectors, so the sum has length 1 and the speed drawn below
    // is the launch speed.
    const COORD3 thrown = add(scale(d, RMEFFECTSMATH_fCos(lift)), scale(up, RMEFFECTSMATH_fSin(lift)));
    s->side = unit(scale(axis, -1.0f));
    s->headVelocity = scale(thrown, RMSTREAMER_getRandomMinMax(RMSTREAMER_START_MIN_SPEED, RMSTREAMER_START_MAX_SPEED));
    s->width = RMSTREAMER_getRandomMinMax(RMSTREAMER_MIN_WIDTH, RMSTREAMER_MAX_WIDTH);
    s->alive = 1;
    s->sectionLength = 700.0f * 0.0625f;
    s->totalLength = RMSTREAMER_getRandomMinMax(RMSTREAMER_START_LENGTH_MIN, RMSTREAMER_START_LENGTH_MAX);
    s->weight = RMSTREAMER_getRandomMinMax(RMSTREAMER_WEIGHT_MIN, RMSTREAMER_WEIGHT_MAX);
    s->headPosition = *position;
    s->ringStart = 0;
    s->sectionCount = 0;
    // fly measures from the newest section, so one must exist from the start.
    addSection(s, s->headPosition);
    s->waveTailAmplitude = RMSTREAMER_getRandomMinMax(WAVE_TAIL_MIN, WAVE_TAIL_MAX);
    s->waveHeadAmplitude = RMSTREAMER_getRandomMinMax(WAVE_HEAD_MIN, WAVE_HEAD_MAX);
    s->waveFrequency = RMSTREAMER_getRandomMinMax(WAVE_FREQ_MIN, WAVE_FREQ_MAX);
    s->waveVelocity = RMSTREAMER_getRandomMinMax(WAVE_VEL_MIN, WAVE_VEL_MAX);
    s->spiralTailAmplitude = RMSTREAMER_getRandomMinMax(SPIRAL_TAIL_MIN, SPIRAL_TAIL_MAX);
    s->spiralHeadAmplitude = RMSTREAMER_getRandomMinMax(SPIRAL_HEAD_MIN, SPIRAL_HEAD_MAX);
    s->spiralFrequency = RMSTREAMER_getRandomMinMax(SPIRAL_FREQ_MIN, SPIRAL_FREQ_MAX);
    s->spiralVelocity = RMSTREAMER_getRandomMinMax(SPIRAL_VEL_MIN, SPIRAL_VEL_MAX);
    if (random() & 1) s->spiralVelocity = -s->spiralVelocity;
}

// Draws a landed streamer down by letting each section take the place of one nearer the head.
// landingSpeed counts sections per unit of dt and the accumulator carries the fraction: 0.7 plus 2
// * 0.4 gives 1.5, so sections move one place and 0.5 is kept. The onGround flags tested here are
// set by updateOffset or RMSTREAMER_nonVisibleUpdateOffset.
void moveEndDown(RMSTREAMER *s, float dt) {
    s->landingAccumulator += dt * s->landingSpeed;
    const float p = RMSTREAMER_powf(SLOW_DOWN, dt);
    // Decays towards MIN_LANDING_SPEED, not zero, so the tail keeps coming: 0.4 with dt 2 gives
    // 0.4 * 0.9604 + 0.001 * 0.0396, about 0.384.
    s->landingSpeed = s->landingSpeed * p + MIN_LANDING_SPEED * (1.0f - p);
    const int32_t last = s->sectionCount - 1;
    if (last < 0) return;
    section(s, last).position = s->headPosition;
    const int32_t n = static_cast<int32_t>(s->landingAccumulator);
    s->landingAccumulator -= static_cast<float>(n);
    const COORD3 ground = {s->landingPoint[0], 0.0f, s->landingPoint[1]};
    bool moved = false;
    if (n > 0) {
        // Going up from the tail, the source i + n has not yet been rewritten by this loop.
        for (int32_t i = 0; i < last; ++i) {
            RMSTREAMERSECTION &here = section(s, i);
            if (here.onGround) break;
            const RMSTREAMERSECTION &to = section(s, i + n < last ? i + n : last);
            // A grounded section's position already includes its offset, so the raw landing point
            // is used; otherwise the offset would be added again when this section touches down.
            here.position = to.onGround ? ground : to.position;
            moved = true;
        }
    } else {
        moved = !section(s, 0).onGround;
    }
    // Either the tail is down or a whole step found no section behind the end one. The lying time
    // is drawn once, because update stops calling this when grounded is set.
    if (!moved) {
        s->grounded = 1;
        s->groundTimeTotal = s->groundTimeLeft =
            RMSTREAMER_getRandomMinMax(RMSTREAMER_MIN_TIME_ON_GROUND, RMSTREAMER_MAX_TIME_ON_GROUND);
    }
}

// Advances the head, then rebuilds the ribbon behind it. Drag grows with the cube of the speed,
// and its vertical factor is 42 times the horizontal one, so falling is braked far more than
// forward flight.
void fly(RMSTREAMER *s, float dt) {
    COORD3 &v = s->headVelocity;
    const float q = dot(v, v) / 60.0f;
    const COORD3 acc = {-q * RMSTREAMER_HORIZONTAL_HEAD_DRAG * v.x,
                        RMSTREAMER_HEAD_GRAVITY / 60.0f * s->weight / 80.0f - q * RMSTREAMER_VERTICAL_HEAD_DRAG * v.y,
                        -q * RMSTREAMER_HORIZONTAL_HEAD_DRAG * v.z};
    v = add(v, scale(acc, dt));
    s->headPosition = add(s->headPosition, scale(v, dt));
    if (s->headPosition.y <= RMSTREAMER_FLOOR_LEVEL) {
        s->landed = 1;
        // Just under the floor level of 0, so the next offset pass sets down the end section, to
        // which moveEndDown copies this point.
        s->headPosition.y = -0.1f;
        s->landingSpeed = length(v) / s->sectionLength;
        s->driftSide = RMSTREAMER_getRandomMinMax(DRIFT_MIN, DRIFT_MAX);
        s->driftForward = RMSTREAMER_getRandomMinMax(DRIFT_MIN, DRIFT_MAX);
        s->landingAccumulator = 0.0f;
    }
    s->headSpeed = length(v);
    s->unrolled += s->headSpeed * dt;
    if (s->headPosition.y > 100000.0f) {
        s->alive = 0;
        return;
    }
    const float L = s->sectionLength;
    // Pull in the tail.
    const float rolled = static_cast<float>(RMSTREAMER_SECTIONS - s->sectionCount) * L;
    const float d = length(sub(s->headPosition, section(s, s->sectionCount - 1).position));
    // When the gap to the head exceeds the free slots plus one section, enough tail is dropped to
    // make room. Otherwise the gap is scaled down; with rolled above totalLength the factor turns
    // negative and the minimum below takes over.
    float pull = rolled + L < d ? d - rolled + L : d * (1.0f - rolled / s->totalLength);
    if (pull < RMSTREAMER_MINIMUM_UNROLL_SPEED) pull = RMSTREAMER_MINIMUM_UNROLL_SPEED;
    // With L at 43.75, a pull of 20 drops no section and one of 66 drops two.
    int32_t k = static_cast<int32_t>(std::lround(pull / L));
    // The section nearest the head stays: the extension starts from it.
    if (k > s->sectionCount - 1) k = s->sectionCount - 1;
    if (k > 0) {
        s->ringStart = (s->ringStart + k) % RMSTREAMER_SECTIONS;
        s->sectionCount -= k;
    }
    s->unrolled -= pull;
    // Extend at the head.
    if (d < L) return;
    const COORD3 last = section(s, s->sectionCount - 1).position;
    const COORD3 step = scale(sub(s->headPosition, last), L / d);
    COORD3 p = last;
    // When the gap outgrows the free slots, points near the old end are skipped so that those
    // nearest the head fit. For a gap of 200 and three free slots, e is 68.75, two points are
    // skipped, and sections go in at 131.25 and 175.
    float e = d - static_cast<float>(RMSTREAMER_SECTIONS - s->sectionCount) * L, t = L;
    while (e > 0.0f) {
        p = add(p, step);
        e -= L;
        t += L;
    }
    int32_t additions = 0;
    while (t < d) {
        p = add(p, step);
        // A single step that asks for 18 sections ends the streamer.
        if (++additions >= 18) {
            s->alive = 0;
            return;
        }
        if (s->sectionCount < RMSTREAMER_SECTIONS) addSection(s, p);
        t += L;
    }
}

// Computes the offsets of the sections to be drawn and sets down those that reached the floor.
// After landing the phases slow as more sections lie down; once all do, settled skips the work
// until a restart clears it.
void updateOffset(int32_t step, RMSTREAMER *s, float dt) {
    if (s->settled || s->sectionCount <= 0) return;
    int32_t down = 0;
    for (int32_t i = 0; i < s->sectionCount; ++i) down += section(s, i).onGround != 0;
    if (down == s->sectionCount) {
        s->settled = 1;
        return;
    }
    const float count = static_cast<float>(s->sectionCount);
    const float f = s->landed ? static_cast<float>(down) / count : 0.0f;
    const float e = static_cast<float>(RMSTREAMER_HEAD_SPEED_EFFECT) / 100.0f;
    // fly alone updates headSpeed, so a landed streamer keeps its touchdown speed here. With the
    // effect at 100, a head speed of 19 gives 0.19; at 0 the factor is 1.
    const float speed = e * s->headSpeed / 100.0f + (1.0f - e);
    s->wavePhase -= (1.0f - f) * s->waveVelocity * dt * speed;
    s->spiralPhase -= (1.0f - f) * s->spiralVelocity * dt * speed;
    if (step < 1) step = 1;
    int32_t drawn = 0;
    // Ten sections with a step of 4 give 0, 4 and 9.
    for (int32_t i = 0; i < s->sectionCount && drawn < RMSTREAMER_SECTIONS; i += step) {
        // The last drawn one is always the last section.
        if (i + step >= s->sectionCount) i = s->sectionCount - 1;
        RMSTREAMERSECTION &sec = section(s, i);
        COORD3 &off = vPositionOffset[drawn++];
        // The offset slot is used up all the same, to stay in line with the drawing loop.
        if (sec.onGround) continue;
        // 1 at the tail and 1 / count at the head end, so the swing widens towards the tail.
        const float t = 1.0f - static_cast<float>(i) / count;
        const float waveAngle = s->waveFrequency * t + s->wavePhase;
        const float spiralAngle = s->spiralFrequency * t + s->spiralPhase;
        float spiralAmp = s->spiralHeadAmplitude + (s->spiralTailAmplitude - s->spiralHeadAmplitude) * t;
        const float waveAmp = s->waveHeadAmplitude + (s->waveTailAmplitude - s->waveHeadAmplitude) * t;
        float drift = 0.0f;
        if (s->landed) {
            const float y = sec.position.y;
            // Low paper swings wider as more of it lies down: half down at height 50 adds 0.5 *
            // 0.75 * 0.5 = 0.1875 of driftSide.
            spiralAmp += f * 0.75f * std::fmax(0.0f, 1.0f - y / DRIFT_FORWARD_HEIGHT) * s->driftSide;
            drift = f * 0.75f * std::fmax(0.0f, 1.0f - y / DRIFT_SIDE_HEIGHT) * s->driftForward *
                    RMEFFECTSMATH_fCos(waveAngle);
        }
        const COORD3 n = normalOf(s, sec.normal);
        // Sine along the normal and cosine along the side trace the spiral; the wave acts along
        // the normal alone.
        off = add(add(scale(n, waveAmp * RMEFFECTSMATH_fCos(waveAngle) + spiralAmp * RMEFFECTSMATH_fSin(spiralAngle)),
                      scale(s->side, spiralAmp * RMEFFECTSMATH_fCos(spiralAngle))),
                  scale(s->initialDirection, drift));
        if (sec.position.y <= RMSTREAMER_FLOOR_LEVEL) {
            // The raw point is saved for moveEndDown before the offset goes into the position.
            // Grounded sections are drawn without an offset, so adding it here keeps them from
            // jumping.
            s->landingPoint[0] = sec.position.x;
            s->landingPoint[1] = sec.position.z;
            sec.position.x += off.x;
            sec.position.z += off.z;
            sec.position.y = 0.0f;
            sec.onGround = 1;
        }
    }
}

uint32_t lit(const COORD3 &n, uint32_t alpha) {
    const float l = std::fabs(dot(n, RMSTREAMER_vLightDirection));
    uint32_t out = alpha << 24;
    for (int32_t k = 0; k < 3; ++k) {
        const float c = 254.0f;
        float v = c * l * 0.5f * RMSTREAMER_vCurrentLightColour[k] + RMSTREAMER_vCurrentLightAmbient[k];
        v = std::fmin(c, std::fmax(0.0f, v));
        out |= static_cast<uint32_t>(std::lround(v)) << (16 - 8 * k);
    }
    return out;
}

}  // namespace

// The second value completes a unit vector: row 0 is (-1, 0) and row 128 is (0, 1).
void RMSTREAMER_initNormalTable() {
    for (int32_t i = 0; i < 256; ++i) {
        const float x = static_cast<float>(i - 128) / 128.0f;
        RMSTREAMER_normalTable[i][0] = x;
        RMSTREAMER_normalTable[i][1] = std::sqrt(1.0f - x * x);
    }
}

void RMSTREAMER_chooseLightSet(int32_t set) {
    if (set < 0 || set > 2) set = 0;
    for (int32_t k = 0; k < 3; ++k) {
        RMSTREAMER_vCurrentLightColour[k] = lightSets[set].colour;
        RMSTREAMER_vCurrentLightAmbient[k] = lightSets[set].ambient;
    }
}

void RMSTREAMER_init(RMSTREAMER *s, int32_t index) {
    *s = RMSTREAMER{};
    RMSTREAMER_reset(s);
    s->index = index;
}

void RMSTREAMER_reset(RMSTREAMER *s) {
    // Saved first, because the assignment below wipes it.
    const int32_t index = s->index;
    *s = RMSTREAMER{};
    s->index = index;
    s->totalLength = 1000.0f;
    s->sectionLength = 700.0f * 0.0625f;
}

void RMSTREAMER_start(RMSTREAMER *s, const COORD3 *position, const COORD3 *direction) {
    // Clears landed, grounded and settled from an earlier throw; with landed still set, update
    // would not fly the head.
    RMSTREAMER_reset(s);
    startFlight(s, position, direction);
}

// frozen holds back only the countdown on the ground; flight and landing go on.
void RMSTREAMER_update(RMSTREAMER *s, int32_t frozen, float dt) {
    if (!s->alive) return;
    if (!frozen && s->grounded) {
        s->groundTimeLeft -= dt;
        if (s->groundTimeLeft <= 0.0f) {
            s->alive = 0;
            return;
        }
    }
    if (s->landed) {
        if (!s->grounded) moveEndDown(s, dt);
    } else {
        fly(s, dt);
        if (!s->alive) return;
    }
    s->timeSinceDrawn += dt;
}

void RMSTREAMER_render(RMSTREAMER *s) {
    if (!s->alive || s->sectionCount <= 0) return;
    // Runs even when drawing is switched off below, so the waves and touchdowns keep up.
    updateOffset(gnForceStreamerQuality, s, s->timeSinceDrawn);
    s->timeSinceDrawn = 0.0f;
    if (RMSTREAMER_nDontRender == 1) return;
    uint32_t alpha = 250;
    if (s->grounded && s->groundTimeTotal > 0.0f) {
        // With 60 of 120 left, alpha is 125.
        const float a = 250.0f * s->groundTimeLeft / s->groundTimeTotal;
        alpha = static_cast<uint32_t>(std::lround(std::fmin(250.0f, std::fmax(0.0f, a))));
    }
    const int32_t step = gnForceStreamerQuality > 0 ? gnForceStreamerQuality : 1;
    const COORD3 across = scale(s->side, s->width);
    int32_t pairs = 0;
    for (int32_t i = 0; i < s->sectionCount && pairs < RMSTREAMER_SECTIONS; i += step) {
        if (i + step >= s->sectionCount) i = s->sectionCount - 1;
        const RMSTREAMERSECTION &sec = section(s, i);
        const COORD3 a = sec.onGround ? sec.position : add(sec.position, vPositionOffset[pairs]);
        RMSTREAMERVERTEX &va = xVertex[2 * pairs], &vb = xVertex[2 * pairs + 1];
        va.position = a;
        vb.position = add(a, across);
        COORD3 n = {0.0f, 1.0f, 0.0f};
        if (pairs > 0) {
            const COORD3 e = sub(a, xVertex[2 * pairs - 2].position);
            if (!sec.onGround && e.y != 0.0f) {
                n = cross(across, e);
                if (!(n.x > 0.000001f)) n.x = 0.001f;
                n = unit(n);
            }
        }
        va.normal = vb.normal = n;
        va.colour = vb.colour = lit(n, alpha);
        ++pairs;
    }
    // The first pair has no predecessor to take an edge from, so it borrows the second pair's
    // normal and colour.
    if (pairs >= 2) {
        xVertex[0].normal = xVertex[1].normal = xVertex[2].normal;
        xVertex[0].colour = xVertex[1].colour = xVertex[2].colour;
    }
    RMSTREAMERGROUP_renderStreamerSections(s->index, pairs - 1);
}

int32_t RMSTREAMER_isAlive(const RMSTREAMER *s) { return s->alive; }

RMSTREAMERSECTION *RMSTREAMER_getSectionPointer(RMSTREAMER *s, int32_t i) {
    return &s->sections[RMSTREAMER_getSectionIndex(s, i)];
}

// One subtraction is enough for i below the ring size, as ringStart stays under it too; a slot
// still out of range becomes 0, so the result can index the array.
int32_t RMSTREAMER_getSectionIndex(const RMSTREAMER *s, int32_t i) {
    int32_t slot = s->ringStart + i;
    if (slot >= RMSTREAMER_SECTIONS) slot -= RMSTREAMER_SECTIONS;
    return slot < 0 || slot >= RMSTREAMER_SECTIONS ? 0 : slot;
}

// Sets down sections at the floor using whatever vPositionOffset holds, without moving the phases,
// so moveEndDown can find them grounded when nothing is rendered.
void RMSTREAMER_nonVisibleUpdateOffset(RMSTREAMER *s) {
    for (int32_t i = 0; i < s->sectionCount && i < RMSTREAMER_SECTIONS; ++i) {
        RMSTREAMERSECTION &sec = section(s, i);
        if (sec.onGround || sec.position.y > RMSTREAMER_FLOOR_LEVEL) continue;
        s->landingPoint[0] = sec.position.x;
        s->landingPoint[1] = sec.position.z;
        sec.position.x += vPositionOffset[i].x;
        sec.position.z += vPositionOffset[i].z;
        sec.position.y = 0.0f;
        sec.onGround = 1;
    }
}

void RMSTREAMER_purge() {}

float RMSTREAMER_fRand() { return static_cast<float>(random() >> 8) * (1.0f / 16777216.0f); }

// Limits may come in either order. Equal limits still use up a random draw, so the sequence does
// not depend on the settings.
float RMSTREAMER_getRandomMinMax(float a, float b) {
    const float lo = a < b ? a : b, hi = a < b ? b : a;
    return lo + (hi - lo) * RMSTREAMER_fRand();
}

// A y of 2.5 gives x cubed, and 0.5 gives x itself. The zero base is tested first, so 0 to the
// power 0 is 0 here.
float RMSTREAMER_powf(float x, float y) {
    if (x == 0.0f) return 0.0f;
    if (!(y > 0.0f)) return 1.0f;
    // The exponent counts whole multiplications, rounded up; a huge one
    // gives up once the value stops changing.
    float r = x;
    for (float k = 1.0f; k < y && k < 1.0e6f; k += 1.0f) {
        const float next = r * x;
        if (next == r) break;
        r = next;
    }
    return r;
}
