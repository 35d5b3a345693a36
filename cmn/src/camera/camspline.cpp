// The spline player of camera scripts (a natural cubic spline per channel,
// with a blend cubic from the current camera) and the hand-held shake.
#include <cmath>
#include <cstring>

#include "cmn/src/camera/camera.h"
#include "cmn/src/camera/camtools.h"
#include "cmn/src/mathematics/ftrig.h"
#include "core/mem.h"
#include "core/print.h"

namespace {

constexpr int32_t KEYS = CAMSCRIPT_MAXKEYS + 1;  // the lead-in key and at most nine
// Time between a channel's lead-in key and script time zero. The first key is stored twice, and
// the copy at index 0 sits this far before the start, so a key at time 0 still counts as later in
// addKey and no interval has zero length.
constexpr float LEAD_IN = 0.00013967f;
constexpr float SHAKE_RAMP = 0.3f;

// State of the one script that is playing; loading another overwrites it. Segment k of a channel
// starts at t[k] and has the value a + u * (b + u * (c + u * d)), with u the time since t[k].
// intervals is both the number of segments and the index of the last key, and 0 marks a channel
// without keys.
struct SPLINE {
    int32_t intervals[CAMSCRIPT_CHANNELS];
    float t[CAMSCRIPT_CHANNELS][KEYS];
    float a[CAMSCRIPT_CHANNELS][KEYS + 1];
    float b[CAMSCRIPT_CHANNELS][KEYS], c[CAMSCRIPT_CHANNELS][KEYS + 1], d[CAMSCRIPT_CHANNELS][KEYS];
    int32_t blends[CAMSCRIPT_CHANNELS];
    float blendTime[CAMSCRIPT_CHANNELS], blendStart[CAMSCRIPT_CHANNELS];
    float blendB[CAMSCRIPT_CHANNELS], blendC[CAMSCRIPT_CHANNELS], blendD[CAMSCRIPT_CHANNELS];
    float heading;
    CAM_VIEW view;
    float startTime, endTime;
    float originCopy[3];
    // The caller's pointer, read again at each evaluation unless the origin is frozen, so a script
    // can follow a moving point. The floats behind it must outlive the script.
    const float *origin;
    int32_t originFrozen, shake;
    int32_t blendActive;
    float shakeRamp;
};

SPLINE spline;

// Solves for a natural cubic spline: the forward pass reduces the tridiagonal system to mu and z,
// the backward pass yields c, and b and d follow from c. Key times must rise strictly because h is
// a divisor, which addKey ensures. With a single interval the forward loop is skipped: values 0
// and 10 over h = 2 give c = 0, b = 5, d = 0, a straight line.
void buildChannel(int ch) {
    const int32_t n = spline.intervals[ch];
    if (n < 1) return;
    const float *t = spline.t[ch], *a = spline.a[ch];
    float h[KEYS], alpha[KEYS], l[KEYS + 1], mu[KEYS + 1], z[KEYS + 1];
    for (int32_t i = 0; i < n; ++i) h[i] = t[i + 1] - t[i];
    l[0] = 1.0f;
    mu[0] = z[0] = 0.0f;
    for (int32_t i = 1; i < n; ++i) {
        alpha[i] = 3.0f * ((a[i + 1] - a[i]) / h[i] - (a[i] - a[i - 1]) / h[i - 1]);
        l[i] = 2.0f * (t[i + 1] - t[i - 1]) - h[i - 1] * mu[i - 1];
        mu[i] = h[i] / l[i];
        z[i] = (alpha[i] - h[i - 1] * z[i - 1]) / l[i];
    }
    float *b = spline.b[ch], *c = spline.c[ch], *d = spline.d[ch];
    c[n] = 0.0f;
    // Runs from the last segment to the first because c[j] needs c[j + 1]. The zero in c[n] and
    // the zeros in mu[0] and z[0] make the curvature vanish at both ends.
    for (int32_t j = n - 1; j >= 0; --j) {
        c[j] = z[j] - mu[j] * c[j + 1];
        b[j] = (a[j + 1] - a[j]) / h[j] - h[j] * (c[j + 1] + 2.0f * c[j]) / 3.0f;
        d[j] = (c[j + 1] - c[j]) / (3.0f * h[j]);
    }
}

// The last segment that starts at or before t. Times before the first key use segment 0 and times
// past the last key use the final one, so the cubic is extended there and the value is not held.
int32_t segment(int ch, float t) {
    int32_t k = 0;
    for (int32_t i = 1; i < spline.intervals[ch]; ++i)
        if (spline.t[ch][i] <= t) k = i;
    return k;
}

// The spline's value (and slope) of a channel at t; 0 for a channel
// without keys.
float splineValue(int ch, float t, float *slope = nullptr) {
    if (spline.intervals[ch] < 1) {
        if (slope) *slope = 0.0f;
        return 0.0f;
    }
    const int32_t k = segment(ch, t);
    const float u = t - spline.t[ch][k];
    const float b = spline.b[ch][k], c = spline.c[ch][k], d = spline.d[ch][k];
    if (slope) *slope = b + u * (2.0f * c + 3.0f * d * u);
    return spline.a[ch][k] + u * (b + u * (c + u * d));
}

// Builds a cubic that leaves the camera's value A with slope 0 and meets the spline at time T with
// the spline's own value and slope, so the handover shows no jump or kink. A = 0, S = 1, T = 1 and
// slope 0 give B = 0, C = 3, D = -2. It evaluates the spline, so buildChannel must have run for
// the channel first.
void buildBlend(int ch) {
    const float T = spline.blendTime[ch], A = spline.blendStart[ch];
    float slope;
    const float S = splineValue(ch, T, &slope);
    const float alpha0 = 3.0f * (S - A) / T, alpha1 = 3.0f * slope - alpha0;
    const float z0 = alpha0 / (2.0f * T), z1 = (alpha1 - T * z0) / (1.5f * T);
    const float c1 = z1, c0 = z0 - 0.5f * c1;
    spline.blendB[ch] = (S - A) / T - T * (c1 + 2.0f * c0) / 3.0f;
    spline.blendC[ch] = c0;
    spline.blendD[ch] = (c1 - c0) / (3.0f * T);
}

const float *origin() {
    static const float zero[3] = {0, 0, 0};
    if (spline.originFrozen || !spline.origin) return spline.originFrozen ? spline.originCopy : zero;
    return spline.origin;
}

// Adds a key; false (with a warning) when the channel is full or the time
// does not follow the previous key's.
void addKey(int ch, float time, float value, const char *name) {
    int32_t &n = spline.intervals[ch];
    // n is the index of the last key, so index KEYS - 1 is the last that may be filled.
    if (n + 1 >= KEYS) {
        PRINT_alert("CAMERA: script \"%s\": channel %d has more than %d keys; the rest are ignored\n", name, ch,
                    CAMSCRIPT_MAXKEYS);
        return;
    }
    // Written as a negated comparison so that a time that is not a number is dropped too.
    if (!(time > spline.t[ch][n])) {
        PRINT_alert("CAMERA: script \"%s\": channel %d has a key at %.4f not after the one before; it is dropped\n",
                    name, ch, static_cast<double>(time));
        return;
    }
    ++n;
    spline.t[ch][n] = time;
    spline.a[ch][n] = value;
}

// Turns the current camera into channel values by inverting the rotation in
// CAMTOOLS_getScriptPosition; the two must change together. The heading and origin have to be set
// before this runs.
void blendFromCamera() {
    const CAM_VIEW &cam = camData.positionView;
    const float *o = origin();
    const float s = fsin(spline.heading), c = fcos(spline.heading);
    for (int part = 0; part < 2; ++part) {
        const float *p = part ? cam.target : cam.pos;
        const float X = o[0] - p[0], Z = o[2] - p[2];
        spline.blendStart[3 * part + 0] = s * X + c * Z;
        spline.blendStart[3 * part + 1] = p[1] - o[1];
        spline.blendStart[3 * part + 2] = c * X - s * Z;
    }
    spline.blendStart[6] = cam.fov;
    spline.blendStart[7] = cam.roll;
    spline.blendStart[8] = 1.0f;
    // The target channels 3 to 5 blend in half the time of the others, so the view settles on the
    // script's subject before the camera reaches its path. Channel 8, the rate, is not blended and
    // follows the script from the start.
    static const float durations[CAMSCRIPT_CHANNELS] = {0.3f, 0.3f, 0.3f, 0.15f, 0.15f, 0.15f, 0.3f, 0.3f, 0.3f};
    for (int ch = 0; ch < CAMSCRIPT_CHANNELS; ++ch) {
        spline.blendTime[ch] = durations[ch];
        spline.blends[ch] = ch < 8;
    }
    spline.blendActive = 1;
    spline.shakeRamp = SHAKE_RAMP;
}

}  // namespace

// Replaces the playing script. timeOffset skips into it: with an offset of 2, a key at 5 lands at
// 3 and the end moves 2 earlier. The return value is still the full duration, without the offset
// taken off. A null script returns 0 and leaves the previous spline in place.
float CAMTOOLS_loadScriptStruct(const CAMSCRIPT_HEAD *script, const float *org, int32_t mirrored, int32_t blend,
                                float startTime, float timeOffset, float heading, float heightScale) {
    if (!script) return 0.0f;
    std::memset(&spline, 0, sizeof spline);
    spline.heading = heading;
    spline.origin = org;
    for (int ch = 0; ch < CAMSCRIPT_CHANNELS; ++ch) {
        // Mirroring negates channels 2 and 5, the sideways part of position and target; the height
        // scale applies to channels 1 and 4.
        const float scale = (ch == 2 || ch == 5) && mirrored ? -1.0f : ((ch == 1 || ch == 4) ? heightScale : 1.0f);
        bool first = true;
        for (uint32_t i = 0; i < script->stepCount; ++i) {
            const CAMSCRIPT_STEP step = CAMTOOLS_getStep(script, i);
            if (!(step.mask & (1u << ch))) continue;
            const float value = step.value[ch] * scale;
            if (first) {
                spline.t[ch][0] = -timeOffset - LEAD_IN;
                spline.a[ch][0] = value;
                first = false;
            }
            addKey(ch, step.time - timeOffset, value, script->name);
        }
    }
    if (blend) blendFromCamera();
    spline.startTime = startTime;
    spline.endTime = script->duration - timeOffset;
    // Taken at every load with an origin, but origin() uses it only when the script freezes its
    // origin.
    if (org) std::memcpy(spline.originCopy, org, sizeof spline.originCopy);
    spline.originFrozen = script->originFrozen != 0;
    spline.shake = script->shake;
    for (int ch = 0; ch < CAMSCRIPT_CHANNELS; ++ch) {
        buildChannel(ch);
        if (spline.blends[ch]) buildBlend(ch);
    }
    return script->duration;
}

// Evaluates every channel at now and rotates position and target about the origin by the heading.
// Time is held at the script's end but not at its start. The view returned is shared and changes
// with the next call.
const CAM_VIEW *CAMTOOLS_getScriptPosition(float *outRate, int32_t *outShake, float *outBlend, float now) {
    float t = now - spline.startTime;
    if (t > spline.endTime) t = spline.endTime;
    float v[CAMSCRIPT_CHANNELS];
    bool blending = false;
    for (int ch = 0; ch < CAMSCRIPT_CHANNELS; ++ch) {
        if (spline.blends[ch] && t < spline.blendTime[ch]) {
            v[ch] = spline.blendStart[ch] + t * (spline.blendB[ch] + t * (spline.blendC[ch] + t * spline.blendD[ch]));
        } else {
            v[ch] = splineValue(ch, t);
        }
        blending = blending || spline.blends[ch];
    }
    const float *o = origin();
    const float s = fsin(spline.heading), c = fcos(spline.heading);
    CAM_VIEW &view = spline.view;
    for (int part = 0; part < 2; ++part) {
        float *p = part ? view.target : view.pos;
        const float *ch = v + 3 * part;
        p[0] = o[0] - (s * ch[0] + c * ch[2]);
        p[1] = o[1] + ch[1];
        p[2] = o[2] - (c * ch[0] - s * ch[2]);
    }
    view.fov = v[6];
    view.roll = v[7];
    if (outRate) *outRate = v[8];
    // Rises from 0 to 1 over SHAKE_RAMP after a blended start; without a blend it is 1 at once.
    if (outBlend) *outBlend = !blending ? 1.0f : (t / SHAKE_RAMP < 1.0f ? t / SHAKE_RAMP : 1.0f);
    if (outShake) {
        *outShake = spline.blendActive && t < spline.shakeRamp
                        ? static_cast<int32_t>(t / spline.shakeRamp * static_cast<float>(spline.shake))
                        : spline.shake;
    }
    CAMTOOLS_fillHeadingPitch(&view);
    return &view;
}

// Plays a list of views as a script. With heading 0 and origin 0 the evaluation yields x =
// -channel 2 and z = -channel 0, hence the swapped and negated values: a position of (3, 2, 7) is
// stored as -7, 2, -3 and comes back unchanged.
void CAMTOOLS_makeSpline(const CAM_VIEW *views, const int32_t *times, int32_t n) {
    if (!views || !times || n < 1) return;
    auto *steps = static_cast<CAMSCRIPT_STEP *>(MEM_alloc("tempSteps", static_cast<int32_t>(sizeof(CAMSCRIPT_STEP) * n), 0));
    if (!steps) return;
    for (int32_t i = 0; i < n; ++i) {
        const CAM_VIEW &v = views[i];
        const float values[CAMSCRIPT_CHANNELS] = {-v.pos[2],    v.pos[1],    -v.pos[0], -v.target[2], v.target[1],
                                                  -v.target[0], v.fov,       v.roll,    0.0f};
        steps[i].time = static_cast<float>(times[i]);
        // Keys channels 0 to 7 only; the rate channel has no keys and evaluates to 0.
        steps[i].mask = 255;
        std::memcpy(steps[i].value, values, sizeof values);
    }
    CAMSCRIPT_HEAD head{};
    head.name = "ReplayEditCam";
    head.stepCount = static_cast<uint32_t>(n);
    head.steps = reinterpret_cast<const uint8_t *>(steps);
    head.duration = static_cast<float>(times[n - 1] - times[0]);
    // Static because the spline keeps this pointer after the function returns.
    static const float zero[3] = {0, 0, 0};
    CAMTOOLS_loadScriptStruct(&head, zero, 0, 0, 0.0f, 0.0f, 0.0f, 1.0f);
    // The keys have been copied into the spline, so the steps can go.
    MEM_free(steps);
}

const CAM_VIEW *CAMTOOLS_getPointOnSpline(float t) { return CAMTOOLS_getScriptPosition(nullptr, nullptr, nullptr, t); }

// Advances the wobble by one step per call and adds it to the heading and pitch. Each angle runs
// through spans of random length, over which rate and magnitude change linearly; the state lives
// in camData.shake between calls.
void CAMTOOLS_applyDrunkenFactor(CAM_VIEW *view, int32_t restart, int32_t percent) {
    if (!view) return;
    CAMSHAKE *shake = camData.shake;
    if (restart) {
        for (int i = 0; i < 2; ++i) {
            shake[i].magEnd = static_cast<float>(CAM_random() % 2000) / 1000.0f - 1.0f;
            // Forces a new span for both angles in this same call; the phase runs on.
            shake[i].framesLeft = -1;
        }
    }
    const float amplitude = camData.positionView.fov * 0.5f * static_cast<float>(percent) / 100.0f;
    const float dx = view->target[0] - view->pos[0], dy = view->target[1] - view->pos[1],
                dz = view->target[2] - view->pos[2];
    // Measured before the angles change, so the target can be placed again at the same distance
    // along the new direction.
    const float distance = fsqrt(dx * dx + dy * dy + dz * dz);
    float *angle[2] = {&view->heading, &view->pitch};
    for (int i = 0; i < 2; ++i) {
        CAMSHAKE &s = shake[i];
        if (s.framesLeft <= 0) {
            s.length = s.framesLeft = static_cast<int32_t>(CAM_random() % 100) + 10;
            s.rateStart = static_cast<float>(CAM_random() % 1000) * 0.15f / 1000.0f;
            s.rateEnd = s.rateStart * static_cast<float>(CAM_random() % 1000) / 1000.0f;
            // The new span starts at the magnitude where the last one ended, which keeps the
            // wobble continuous.
            s.magStart = s.magEnd;
            s.magEnd = static_cast<float>(CAM_random() % 2000) / 1000.0f - 1.0f;
        } else {
            --s.framesLeft;
        }
        // 0 on the first call of a span and 1 when framesLeft reaches 0; the call after that
        // starts the next span.
        const float f = static_cast<float>(s.length - s.framesLeft) / static_cast<float>(s.length);
        s.phase += s.rateStart + f * (s.rateEnd - s.rateStart);
        const float magnitude = s.magStart + f * (s.magEnd - s.magStart);
        if (std::isfinite(amplitude)) *angle[i] += amplitude * fsin(s.phase) * magnitude;
    }
    CAMTOOLS_fillFocus(view, distance);
}
