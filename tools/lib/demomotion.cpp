// The demo's body animations: the bind pose, locomotion cycles, turns, side
// steps, ball skills, falls, goalkeeping and officials' signals.  Bones swing
// about their x axes from simple sine tracks; the root carries the motion.
#include "tools/lib/demomotion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr int32_t BONES = 26;
constexpr int16_t HIP = 36 * 32;  // root height in 1/32 world unit

// Per-key description handed to a track: x angles (turns) of the bones,
// the root's position (world units), its turns about y and about z (the
// latter toward the figure's left, +x, when positive), the facing (1024 a
// turn), phase, AI flags and the ball.
struct KEY {
    double bend[BONES] = {};
    // Further turns of a bone (turns) inside its bend, which swings the bone
    // so turned: about its own length (y) and across (z).
    double twist[BONES] = {}, splay[BONES] = {};
    double root[3] = {0, HIP / 32.0, 0};
    double yaw = 0, roll = 0;
    int32_t facing = 0, phase = 0, flags = 0;
    double ball[3] = {0, 0, 0};
};

int16_t s16(double v) { return static_cast<int16_t>(std::lround(v)); }

// A rotation as x, y, z, w; times(a, b) turns by b, then by a.
using QUAT = std::array<double, 4>;
QUAT times(const QUAT &a, const QUAT &b) {
    return {a[3] * b[0] + b[3] * a[0] + a[1] * b[2] - a[2] * b[1],
            a[3] * b[1] + b[3] * a[1] + a[2] * b[0] - a[0] * b[2],
            a[3] * b[2] + b[3] * a[2] + a[0] * b[1] - a[1] * b[0],
            a[3] * b[3] - a[0] * b[0] - a[1] * b[1] - a[2] * b[2]};
}

MOTIONANIM build(const char *name, int32_t keys, const std::function<void(int32_t, KEY &)> &track) {
    MOTIONANIM a;
    a.name = name;
    a.transMask = 0x1;
    a.rotMask = (1u << BONES) - 1;
    for (int32_t i = 0; i < keys; i++) {
        KEY k;
        track(i, k);
        MOTIONFRAME f;
        f.aiFlags = static_cast<int16_t>(k.flags);
        f.facing = static_cast<int16_t>(k.facing);
        f.phase = static_cast<int16_t>(k.phase);
        for (int c = 0; c < 3; c++) f.root[c] = s16(k.root[c] * 32), f.ball[c] = s16(k.ball[c] * 32);
        // The pose's root stands at the state's place, which the root
        // track's travel has already moved: the pose keeps its height only.
        // (With the travel in it too a running figure stood up to a whole
        // stride ahead of his place, hands, feet and the body the ball meets
        // with him, and sprang back at every stride.)
        f.values = {0, f.root[1], 0};
        for (int32_t b = 0; b < BONES; b++) {
            // Root: bend about x, then roll about z, then turn about y;
            // others: about x.
            QUAT q = {std::sin(k.bend[b] * PI), 0, 0, std::cos(k.bend[b] * PI)};
            if (k.splay[b] != 0) q = times({0, 0, std::sin(k.splay[b] * PI), std::cos(k.splay[b] * PI)}, q);
            if (k.twist[b] != 0) q = times({0, std::sin(k.twist[b] * PI), 0, std::cos(k.twist[b] * PI)}, q);
            if (b == 0) {
                q = times({0, 0, std::sin(k.roll * PI), std::cos(k.roll * PI)}, q);
                q = times({0, std::sin(k.yaw * PI), 0, std::cos(k.yaw * PI)}, q);
            }
            for (double c : q) f.values.push_back(s16(c * 16384));
        }
        a.frames.push_back(f);
    }
    return a;
}

// How far below the hip joint a leg's ankle hangs with the thigh turned
// `thigh` forward and the shin `knee` further (turns; the thigh 16 long,
// the shin 15).
double ankleDrop(double thigh, double knee) {
    return 16 * std::cos(2 * PI * thigh) + 15 * std::cos(2 * PI * (thigh + knee));
}

// Key i of n of a locomotion cycle's legs: the root `speed` forward and
// `side` sideways a key, the thighs swinging `swing` either way (a tenth of
// a turn at most: further, a straight leg ahead lifts its foot off the
// pitch), and each knee bending back, the heel toward the buttock, as its
// thigh swings behind the hip, straight as it comes through ahead of it.
// The feet are kept level.  The hips stand as high as puts the lower ankle
// at its standing height, so that a foot always bears the weight, and rise
// clear of it at the stride's ends in the faster cycles, a short flight of
// up to 3 units (swings beyond 0.08).  The foot that bears the weight is
// flagged; returns the stride's sine, which the arms follow.
double cycleLegs(KEY &k, int32_t i, int32_t n, double speed, double swing, double side) {
    const double p = static_cast<double>(i) / n, s = std::sin(2 * PI * p), thigh = std::min(swing, 0.1);
    k.root[2] = speed * i;
    k.root[0] = side * i;
    k.phase = (i * 1024 / n) & 1023;
    k.bend[14] = thigh * s, k.bend[18] = -thigh * s;                            // thighs
    k.bend[15] = -swing * 0.5 * (1 - s), k.bend[19] = -swing * 0.5 * (1 + s);  // knees
    k.bend[16] = -(k.bend[14] + k.bend[15]), k.bend[20] = -(k.bend[18] + k.bend[19]);
    const double drop = std::max(ankleDrop(k.bend[14], k.bend[15]), ankleDrop(k.bend[18], k.bend[19]));
    const double flight = 25 * std::max(0.0, swing - 0.08) * s * s;
    k.root[1] = HIP / 32.0 - (31 - drop) + flight;
    k.flags = s >= 0 ? 0x2 : 0x4;  // the foot that bears the weight
    return s;
}

// A locomotion cycle of n keys moving `speed` world units a key forward
// (backward when negative, sideways with side): legs and arms swing in
// opposition, phase runs 0 to 1023 over the cycle.
MOTIONANIM cycle(const char *name, int32_t n, double speed, double swing, double side = 0) {
    return build(name, n + 1, [=](int32_t i, KEY &k) {
        const double s = cycleLegs(k, i, n, speed, swing, side);
        k.bend[5] = -0.5 * swing * s, k.bend[9] = 0.5 * swing * s;  // upper arms
    });
}

// The arms holding the ball in both hands before the body, its middle 16
// ahead of the hips' line and 14 over the hips (a ball 11 across): the upper
// arms hanging, turned in a little about their length, the forearms bent up
// level and so toward the ball, the middle of each fist 6.9 to its side, the
// palms just clear of it.
void holdBallArms(KEY &k) {
    k.bend[5] = k.bend[9] = 0.01;
    k.twist[6] = -0.025, k.twist[10] = 0.025;
    k.bend[7] = k.bend[11] = 0.235;
}

// The ball held so, as the stand with the ball holds it: 16 ahead of the
// body along the key's facing, rising and falling with the hips.
void holdTheBall(KEY &k) {
    holdBallArms(k);
    const double a = 2 * PI * k.facing / 1024;
    k.ball[0] = k.root[0] + 16 * std::sin(a);
    k.ball[1] = 51 + (k.root[1] - HIP / 32.0);
    k.ball[2] = k.root[2] + 16 * std::cos(a);
}

// A body bent over at the root (the trunk one way, the straight legs the
// other) as its height drops: the thighs swing on the way the legs lean as
// far as keeps the ankles 2 units over the pitch (the hips 3 below the
// root, 31 from the ankles) and the feet turn level, so that a falling or
// rising player's feet come up off the grass instead of going through it.
void feetOffThePitch(KEY &k) {
    const double lean = 2 * PI * std::fabs(k.bend[0]);  // radians
    const double hips = k.root[1] - 3 * std::cos(lean);
    const double reach = std::acos(std::clamp((hips - 2) / 31, -1.0, 1.0));
    const double thigh = std::copysign(std::max(0.0, reach - lean) / (2 * PI), k.bend[0]);
    k.bend[14] += thigh, k.bend[18] += thigh;
    // The feet turned back level, soles down.
    k.bend[16] = k.bend[20] = -(k.bend[0] + k.bend[14]);
}

// A locomotion cycle with the ball held: the legs of cycle() at `speed`
// forward (backward when negative) and `side` sideways a key, the arms and
// the ball held still before the chest.
MOTIONANIM holdingCycle(const char *name, int32_t n, double speed, double swing, double side) {
    return build(name, n + 1, [=](int32_t i, KEY &k) {
        cycleLegs(k, i, n, speed, swing, side);
        holdTheBall(k);
    });
}

// The bind pose: every bone's offset from its parent (world units) on a
// figure standing straight, facing +z, its right side toward -x: spine,
// neck and head up from the hips, the arms hanging from the shoulders, the
// legs down from the hips to the ankles and the toes forward.
MOTIONANIM bindPose() {
    static const double offsets[BONES][3] = {
        {0, 0, 0},    {0, 5, 0},    {0, 13, 0},   {0, 11, 0},   {0, 7, 0},   {-5, 9, 0},  {-5, 0, 0},
        {0, -13, 0},  {0, -11, 0},  {5, 9, 0},    {5, 0, 0},    {0, -13, 0}, {0, -11, 0}, {0, 0, 0},
        {-4, -3, 0},  {0, -16, 0},  {0, -15, 0},  {0, -2, 5},   {4, -3, 0},  {0, -16, 0}, {0, -15, 0},
        {0, -2, 5},   {0, 0, 0},    {0, 0, 0},    {0, 0, 0},    {0, 0, 0},
    };
    MOTIONANIM a = build("AAAAAA", 1, [](int32_t, KEY &) {});
    a.transMask = (1u << BONES) - 1;
    MOTIONFRAME &f = a.frames[0];
    std::vector<int16_t> values(f.values.begin(), f.values.begin() + 3);
    for (int32_t b = 1; b < BONES; b++)
        for (int c = 0; c < 3; c++) values.push_back(s16(offsets[b][c] * 32));
    values.insert(values.end(), f.values.begin() + 3, f.values.end());
    f.values = values;
    return a;
}

}  // namespace

std::vector<MOTIONANIM> DEMOMOTION_anims() {
    std::vector<MOTIONANIM> v;
    v.push_back(bindPose());
    v.push_back(build("STAND", 17, [](int32_t i, KEY &k) {
        k.bend[3] = 0.01 * std::sin(2 * PI * i / 16);  // breathing
        k.phase = i * 64;
    }));
    v.push_back(cycle("WALK", 16, 1.5, 0.08));
    v.push_back(cycle("JOG", 12, 3.0, 0.12));
    v.push_back(cycle("RUN", 10, 4.5, 0.16));
    v.push_back(cycle("SPRINT", 8, 6.0, 0.2));
    // The stride a player's normal running speed is measured on: 3.2 a
    // tick over its 20 ticks, inside the movement's jog band (3.0 up to
    // 5.0) for every speed rating and below the sprint's top speed, so a
    // player asked for his normal speed jogs instead of walking.
    v.push_back(cycle("STRIDE", 10, 6.4, 0.16));
    // The cycles of a player without the ball, one for each of the
    // movement's speed bands, each inside the band it serves (above 1, 3, 5
    // and 7 units a tick): 2, 4, 6 and 7.5 a tick.  A cycle slower than its
    // band leaves a player asked to hurry short of where the planners send
    // him: a goalkeeper charging at 7 a tick covered 1.5, and a dribbler
    // sprinting at 3 went past him and carried the ball into the net.
    v.push_back(cycle("OWALK", 16, 4.0, 0.08));
    v.push_back(cycle("OJOG", 12, 8.0, 0.12));
    v.push_back(cycle("ORUN", 10, 12.0, 0.16));
    v.push_back(cycle("OSPRINT", 8, 15.0, 0.2));
    v.push_back(cycle("SIDEL", 12, 0, 0.05, -1.2));
    v.push_back(cycle("SIDER", 12, 0, 0.05, 1.2));
    v.push_back(cycle("BACKPED", 12, -1.5, 0.08));
    for (int dir : {-1, 1})
        v.push_back(build(dir < 0 ? "TURNL90" : "TURNR90", 9, [=](int32_t i, KEY &k) {
            k.facing = dir * 256 * i / 8;
            k.yaw = dir * 0.25 * i / 8;
            k.bend[14 + (dir < 0 ? 0 : 4)] = 0.05 * std::sin(PI * i / 8);
        }));
    // A quarter turn with the ball, stepping round it: 2 units a key along
    // the turning facing, so that a turn taken from the jog still carries
    // its player somewhere (a turn on the spot leaves the dribble's path
    // with no length to bend toward the coming touch).
    for (int dir : {-1, 1})
        v.push_back(build(dir < 0 ? "DRTURNL" : "DRTURNR", 9, [=](int32_t i, KEY &k) {
            k.facing = dir * 256 * i / 8;
            k.yaw = dir * 0.25 * i / 8;
            for (int32_t j = 0; j < i; j++) {
                const double a = 2 * PI * dir * 256 * (j + 0.5) / 8 / 1024;
                k.root[0] += 2 * std::sin(a), k.root[2] += 2 * std::cos(a);
            }
            k.bend[14 + (dir < 0 ? 0 : 4)] = 0.05 * std::sin(PI * i / 8);
        }));
    // Kick: back-swing, contact at tick 10, release at tick 12; the ball sits
    // at the foot until contact and then leaves forward and up.
    MOTIONANIM kick = build("KICK", 13, [](int32_t i, KEY &k) {
        const double t = 2.0 * i;
        k.bend[14] = t < 10 ? -0.15 * t / 10 : -0.15 + 0.4 * (t - 10) / 14;
        k.root[2] = 0.5 * i;
        k.ball[2] = t <= 10 ? 12 : 12 + 8 * (t - 10);
        k.ball[1] = t <= 10 ? 1 : 1 + 2 * (t - 10);
        k.flags = t >= 10 && t <= 12 ? 0x1 : 0;
    });
    kick.contactTick = 10, kick.releaseTick = 12;
    v.push_back(kick);
    MOTIONANIM receive = build("RECEIVE", 9, [](int32_t i, KEY &k) {
        k.bend[14] = 0.06 * std::sin(PI * i / 8);
        k.ball[2] = 14 - i, k.ball[1] = 1;
    });
    receive.contactTick = 6;
    v.push_back(receive);
    // Slide: a lunge along the ground that covers 115 units over 36 ticks
    // (6.4 a tick at first, slowing to rest), so that its feet reach a ball
    // 100 to 150 units ahead, where the computer's defenders start their
    // slides.  The body leans back by 72 degrees over the first 12 ticks
    // while the hips sink, both legs stretched ahead with the feet skimming
    // the grass (the leading one a little raised).
    MOTIONANIM slide = build("SLIDE", 19, [](int32_t i, KEY &k) {
        const double lean = std::min(i, 6) / 6.0;
        k.root[2] = 115.0 / 324.0 * (36.0 * i - i * i);
        k.root[1] = 36.0 * std::cos(0.4 * PI * lean) + 2.0;
        k.bend[0] = 0.2 * lean, k.bend[14] = 0.03 * lean;  // leaning back, the legs ahead
    });
    slide.hitTick = 20;
    v.push_back(slide);
    v.push_back(build("FALL", 13, [](int32_t i, KEY &k) {
        k.bend[0] = -0.25 * i / 12;
        k.root[1] = HIP / 32.0 * (1 - 0.8 * i / 12);
        k.root[2] = 0.8 * i;
        feetOffThePitch(k);
    }));
    v.push_back(build("GETUP", 17, [](int32_t i, KEY &k) {
        k.bend[0] = -0.25 * (16 - i) / 16;
        k.root[1] = HIP / 32.0 * (0.2 + 0.8 * i / 16);
        feetOffThePitch(k);
    }));
    // A keeper's ready stance, a little lower than standing: the knees bent
    // (the thighs 27 degrees forward, the shins 29 back, the feet turned
    // level again) so that his feet stay flat on the pitch under his hips
    // as the hips sink.
    v.push_back(build("GKSTAND", 17, [](int32_t i, KEY &k) {
        k.bend[5] = k.bend[9] = -0.1, k.bend[14] = k.bend[18] = 0.075;
        k.bend[15] = k.bend[19] = -0.155, k.bend[16] = k.bend[20] = 0.08;
        k.root[1] = HIP / 32.0 * 0.9 + 0.3 * std::sin(2 * PI * i / 16);
        k.phase = i * 64;
    }));
    // The dive: the keeper springs 25 units toward his left (+x) over 20
    // ticks, rolling a quarter turn onto that side as he goes, and lies on
    // it with the shoulder he fell on 2 units over the pitch (the root 12
    // up).  His arms reach for the ball over the first 14 ticks: at the
    // contact (its place 12.5 beyond his hips and 19 up, beside his waist)
    // the lower hand is on the ball from behind and below, the upper one
    // comes across his chest over it from in front; the lower arm then
    // drops to his side as he lands on it.
    MOTIONANIM dive = build("GKDIVE", 17, [](int32_t i, KEY &k) {
        const double t = std::min(i, 10) / 10.0;
        k.root[0] = 25 * t;
        k.root[1] = HIP / 32.0 + 8 * std::sin(PI * t) - (HIP / 32.0 - 12) * t;
        k.roll = 0.25 * t;
        const double reach = std::min(i, 7) / 7.0, lower = i <= 7 ? reach : std::max(0.0, 1 - (i - 7) / 3.0);
        k.bend[9] = -0.15 * lower, k.twist[10] = -0.05 * lower, k.bend[11] = 0.2 * lower;
        k.bend[5] = 0.08 * reach, k.twist[6] = -0.24 * reach, k.splay[6] = -0.04 * reach, k.bend[7] = 0.16 * reach;
        k.ball[0] = 30, k.ball[1] = 20;
    });
    dive.contactTick = 14;
    v.push_back(dive);
    // The officials' signals raise the right arm: the referee's, and the
    // linesman's with the flag in it: its right-hand state (the AI flags'
    // bits 6 to 8) is 5 while the arm is off his side, and the world view
    // puts his flag in that hand, whichever hand he carries it in.
    const auto raiseRightArm = [](int32_t i, KEY &k) { k.bend[5] = -0.5 * std::sin(PI * i / 12); };
    v.push_back(build("REFSIG", 13, raiseRightArm));
    v.push_back(build("LINESIG", 13, [=](int32_t i, KEY &k) {
        raiseRightArm(i, k);
        if (i > 0 && i < 12) k.flags = 5 << 6;
    }));
    // Throw-in: the ball held above the head from the start, released at 16.
    MOTIONANIM throwin = build("THROWIN", 11, [](int32_t i, KEY &k) {
        const double t = 2.0 * i;
        k.bend[5] = k.bend[9] = -0.45 + 0.3 * t / 20;
        k.ball[1] = t <= 16 ? 76 : 76 - 2 * (t - 16);
        k.ball[2] = t <= 16 ? -4 + t : 12 + 10 * (t - 16);
    });
    throwin.contactTick = 0, throwin.releaseTick = 16;
    v.push_back(throwin);
    // Standing with the ball held in both hands before the body, the hands
    // either side of it (the ball's track gives its middle, one unit above
    // its height, as every track here does).
    v.push_back(build("HOLDSTAND", 17, [](int32_t i, KEY &k) {
        k.bend[3] = 0.01 * std::sin(2 * PI * i / 16);
        holdBallArms(k);
        k.ball[1] = 51, k.ball[2] = 16;
        k.phase = i * 64;
    }));
    // Jogging with the ball held in both hands before the chest (a keeper
    // going out with it after his catch): the legs and the speed of the
    // jog without the ball, the arms and the ball as the stand with the
    // ball holds them, the ball riding along with the body.
    v.push_back(holdingCycle("HOLDJOG", 12, 8.0, 0.12, 0));
    // Shuffling sideways and back-pedalling with the ball held (a keeper
    // moving across or back in his area after his catch): 3.5 units a tick,
    // inside the jog's speed band, the only one a keeper moves in with the
    // ball (he never walks).
    v.push_back(holdingCycle("HOLDSIDEL", 12, 0, 0.06, -7.0));
    v.push_back(holdingCycle("HOLDSIDER", 12, 0, 0.06, 7.0));
    v.push_back(holdingCycle("HOLDBACK", 12, -7.0, 0.08, 0));
    // A quarter and an eighth of a turn on the spot with the ball held, the
    // ball going round with the body.
    for (int dir : {-1, 1})
        for (int32_t eighths : {2, 1}) {
            const int32_t keys = 4 * eighths;
            const char *name = eighths == 2 ? (dir < 0 ? "HOLDTL90" : "HOLDTR90") : (dir < 0 ? "HOLDTL45" : "HOLDTR45");
            v.push_back(build(name, keys + 1, [=](int32_t i, KEY &k) {
                k.facing = dir * 128 * eighths * i / keys;
                k.yaw = dir * 0.125 * eighths * i / keys;
                k.bend[14 + (dir < 0 ? 0 : 4)] = 0.05 * std::sin(PI * i / keys);
                holdTheBall(k);
            }));
        }
    // Right round on the spot in one movement of 24 ticks (a standing
    // dribbler turning back with the ball; two quarter turns take 32).
    v.push_back(build("TURNR180", 13, [](int32_t i, KEY &k) {
        k.facing = 512 * i / 12;
        k.yaw = 0.5 * i / 12;
        k.bend[18] = 0.05 * std::sin(PI * i / 12);
    }));
    return v;
}

std::vector<MOTIONANIM> DEMOMOTION_frontEndAnims() {
    const std::vector<MOTIONANIM> body = DEMOMOTION_anims();
    auto find = [&](const char *name) {
        for (const MOTIONANIM &a : body)
            if (a.name == name) return a;
        return body.front();
    };
    const char *const from[][2] = {{"AAAAAA", "AAAAAA"}, {"QSEDIZ", "STAND"},   {"QSEDZZ2", "RECEIVE"},
                                   {"TRIDLZ4", "KICK"},  {"TRIDLB17", "SLIDE"}, {"TRIDLA2", "STAND"},
                                   {"QSEDIB4", "RECEIVE"}};
    std::vector<MOTIONANIM> out;
    for (const auto &f : from) {
        MOTIONANIM a = find(f[1]);
        a.name = f[0];
        out.push_back(a);
    }
    return out;
}
