// The ball's spin and rotation, and the quaternion helpers (see ball.h).
#include <cmath>
#include <cstring>

#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/util/var.h"
#include "core/intmath.h"
#include "core/matrix.h"

namespace {

// Turns the ball by keeping two quaternions, stored x, y, z, w: spinQuat, the rotation of one
// update, and orientation, the sum of them so far. BALL_makeKickSpin sets the spin from a kick's
// velocity. BALL_updateRotation then bends it toward rolling on the ground or in a net, and
// multiplies it into the orientation last, so each update turns by the spin just chosen. Angles
// passed to MATH_makeQuaternion are in whole turns, while headings use 1024 steps a turn.
constexpr float TWO_PI = 6.2831855f;

// Unit direction of (vx, 0, vz) and the roll axis (0, 1, 0) x d.
void rollAxis(int32_t vx, int32_t vz, bool still, float *d, float *axis, float *length) {
    const float x = static_cast<float>(vx), z = static_cast<float>(vz);
    const float l = std::sqrt(x * x + z * z);
    // Without a direction, +x is used, which avoids dividing by zero and still gives a unit axis.
    if (still || l == 0.0f) {
        d[0] = 1.0f, d[1] = 0.0f, d[2] = 0.0f;
    } else {
        d[0] = x / l, d[1] = 0.0f, d[2] = z / l;
    }
    axis[0] = d[2], axis[1] = 0.0f, axis[2] = -d[0];
    if (length) *length = l;
}

float rollRate(const BALL &b) {
    // Radians per update, halved until no more than 2: a speed of 42 gives 4.8, then 2.4, then
    // 1.2.
    float r = static_cast<float>(fixmul(b.speedXZ, BallInverseRadius)) / 65536.0f;
    while (r > 2.0f) r *= 0.5f;
    return r;
}

void blendToward(float *q, const float *target, float t) {
    float out[4];
    MATH_quaternionFastBlend(q, target, out, t);
    std::memcpy(q, out, sizeof out);
}

void multiplyInto(float *q, const float *by) {
    float out[4];
    MATH_quaternionProduct(q, by, out);
    // Rounding would otherwise change the length a little with each product, and the orientation
    // is multiplied again and again.
    MATH_quaternionNormalize(out);
    std::memcpy(q, out, sizeof out);
}

}  // namespace

// The axis must have unit length. A quarter turn gives a half angle of 45 degrees and w of about
// 0.707; zero turns give the unit quaternion.
void MATH_makeQuaternion(const float *axis, float *out, float turns) {
    const float half = turns * 0.5f * TWO_PI;
    const float s = std::sin(half);
    out[0] = axis[0] * s, out[1] = axis[1] * s, out[2] = axis[2] * s;
    out[3] = std::cos(half);
}

// The order of a and b matters. The results wait in locals, so out may be one of the inputs.
void MATH_quaternionProduct(const float *a, const float *b, float *out) {
    const float x = a[3] * b[0] + a[0] * b[3] + a[1] * b[2] - a[2] * b[1];
    const float y = a[3] * b[1] - a[0] * b[2] + a[1] * b[3] + a[2] * b[0];
    const float z = a[3] * b[2] + a[0] * b[1] - a[1] * b[0] + a[2] * b[3];
    const float w = a[3] * b[3] - a[0] * b[0] - a[1] * b[1] - a[2] * b[2];
    out[0] = x, out[1] = y, out[2] = z, out[3] = w;
}

void MATH_quaternionNormalize(float *q) {
    const float l = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    // A zero quaternion has no direction and is left as it is.
    if (l != 0.0f)
        for (int32_t i = 0; i < 4; ++i) q[i] /= l;
}

void MATH_quaternionMakeUnit(float *q) { q[0] = q[1] = q[2] = 0.0f, q[3] = 1.0f; }

void MATH_quaternionFastBlend(const float *a, const float *b, float *out, float t) {
    float minus = 0.0f, plus = 0.0f;
    for (int32_t i = 0; i < 4; ++i) {
        minus += (a[i] - b[i]) * (a[i] - b[i]);
        plus += (a[i] + b[i]) * (a[i] + b[i]);
    }
    // A quaternion and its negative are the same rotation, so the blend goes toward whichever of b
    // and -b is nearer to a.
    for (int32_t i = 0; i < 4; ++i) out[i] = minus <= plus ? a[i] + t * (b[i] - a[i]) : a[i] - t * (b[i] + a[i]);
    MATH_quaternionNormalize(out);
}

// Needs a unit quaternion. Each of the first three rows holds the image of one axis: a quarter
// turn about z makes the first row 0, 1, 0.
void MATH_makeQuaternionMatrixRQUAT(float *m, const float *q) {
    const float x = q[0], y = q[1], z = q[2], w = q[3];
    for (int32_t i = 0; i < 16; ++i) m[i] = 0.0f;
    m[15] = 1.0f;
    m[0] = 1.0f - 2.0f * y * y - 2.0f * z * z;
    m[1] = 2.0f * x * y + 2.0f * w * z;
    m[2] = 2.0f * x * z - 2.0f * w * y;
    m[4] = 2.0f * x * y - 2.0f * w * z;
    m[5] = 1.0f - 2.0f * x * x - 2.0f * z * z;
    m[6] = 2.0f * y * z + 2.0f * w * x;
    m[8] = 2.0f * x * z + 2.0f * w * y;
    m[9] = 2.0f * y * z - 2.0f * w * x;
    m[10] = 1.0f - 2.0f * x * x - 2.0f * y * y;
}

void BALL_makeKickSpin(BALL *ball, int32_t vx, int32_t vy, int32_t vz, int32_t spin, int32_t facing) {
    float d[3], a[3], length;
    rollAxis(vx, vz, false, d, a, &length);
    // A kick that does not rise starts without spin, since zero turns give the unit quaternion.
    if (vy <= 0) {
        MATH_makeQuaternion(a, ball->spinQuat, 0.0f);
        return;
    }
    float c = static_cast<float>(spin) / 9000.0f;
    if (c == 0.0f && facing != -1025) {
        int32_t diff = intatan(vx, vz) - facing;
        while (diff < -512) diff += 1024;
        while (diff > 511) diff -= 1024;
        // Without explicit spin, the angle between kick and facing supplies it, at 1/32 per step:
        // a difference of 16 gives -0.5, and 32 or more reaches the limit below.
        c = static_cast<float>(diff) * -0.00390625f * 8.0f;
    }
    if (c != 0.0f) {
        if (c > 1.0f) c = 1.0f;
        if (c < -1.0f) c = -1.0f;
        float tilt[4], m[16];
        // Leans the spin axis about the direction of travel by up to an eighth of a turn; c of 0.5
        // gives 22.5 degrees. The axis stays at right angles to the travel.
        MATH_makeQuaternion(d, tilt, c * 0.125f);
        MATH_makeQuaternionMatrixRQUAT(m, tilt);
        MATRIX4 matrix;
        std::memcpy(&matrix, m, sizeof matrix);
        const COORD3 in = {a[0], a[1], a[2]};
        COORD3 out;
        MATRIX4_vect3mult3(&in, &matrix, &out);
        a[0] = out.x, a[1] = out.y, a[2] = out.z;
    }
    const float k = VAR_getFloat("BALL_ROTATION_MAX_KICK_STRENGTH");
    if (length > k) length = k;
    // Positive turns run against the forward roll, which BALL_updateRotation builds with a
    // negative angle. At full strength both additions count; a k of zero skips the division.
    const float turns = k != 0.0f ? VAR_getFloat("BALL_ROTATION_BACKSPIN_ADDITION_ON_MAX_KICK") * length / k +
                                        VAR_getFloat("BALL_ROTATION_BACKSPIN_ADDITION_ON_MIN_KICK")
                                  : VAR_getFloat("BALL_ROTATION_BACKSPIN_ADDITION_ON_MIN_KICK");
    MATH_makeQuaternion(a, ball->spinQuat, turns);
}

void BALL_updateRotation(BALL *ball, int32_t) {
    BALL &b = *ball;
    if (b.flags & BALLFLAG_IN_HANDS) {
        MATH_quaternionMakeUnit(b.spinQuat);
        return;
    }
    float d[3], a[3];
    rollAxis(b.vel[0], b.vel[2], b.speedXZ == 0, d, a, nullptr);
    if (b.curFlags & BALLREC_BUMP) {
        const int32_t divisor = VAR_getIntFixed("BUMPY_GROUND_MAX_VEL_UP") + 1;
        if (divisor != 0) {
            float twice[4];
            // The spin times itself is twice the rotation, so blending toward it speeds the ball
            // up.
            MATH_quaternionProduct(b.spinQuat, b.spinQuat, twice);
            MATH_quaternionNormalize(twice);
            blendToward(b.spinQuat, twice, static_cast<float>(b.vel[1] / divisor) * 0.5f);
        }
    }
    if (b.speedXZ == 0) {
        MATH_quaternionMakeUnit(b.spinQuat);
    } else if (b.pos[1] < 4) {
        if (b.vel[0] != 0 || b.vel[2] != 0) b.heading = intatan(b.vel[0], b.vel[2]) & 1023;
        float roll[4];
        // The factor is 1 / (2 pi), from radians to turns: a rate of 1.2 becomes about -0.19.
        MATH_makeQuaternion(a, roll, -rollRate(b) * 0.15915494f);
        blendToward(b.spinQuat, roll, VAR_getFloat("BALL_ROTATION_BLENDRATE_WITH_GROUND"));
    } else {
        // In the air, a w this near 1 means less than about 4 degrees per update, so a slight
        // forward turn is added to keep the ball from looking frozen.
        if (b.spinQuat[3] > 0.9994f) {
            float drift[4];
            MATH_makeQuaternion(a, drift, -0.0003f);
            multiplyInto(b.spinQuat, drift);
        }
        if (b.curFlags & BALLREC_IN_NET) {
            float roll[4];
            MATH_makeQuaternion(a, roll, -rollRate(b) * 0.15915494f);
            blendToward(b.spinQuat, roll, 0.2f);
        }
    }
    multiplyInto(b.orientation, b.spinQuat);
}
