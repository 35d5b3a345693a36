/*
 * Checks the fixed-point pose code against the same arithmetic done in doubles, and against itself
 * where two routes must agree to the bit. A small two-key animation is registered and decoded
 * through a cache; its keys are then loaded, added, mirrored, normalised and blended into poses,
 * and poses are turned into global matrices. Poses start from recognisable filler, so bones that
 * should be left alone can be checked as well. Tolerances are given where rounding is expected,
 * and exact comparison is used where both sides run the same steps.
 */
#include <cmath>
#include <cstring>
#include <random>

#include "cmn/src/mo/moanimpose.h"
#include "cmn/src/mo/mofloat.h"
#include "cmn/src/mo/mopose.h"
#include "core/intmath.h"
#include "tests/cmn/mo/mofixture.h"

namespace {

// Rotations and translations in a pose are 16.16 fixed point, so this is 1.0.
constexpr double ONE = 65536.0;

// Two keys: translations of the root and bone 5, rotations of the root,
// bone 5 and bone 14 (whose partner is 18).
MOTIONANIM twoKeys() {
    MOTIONANIM a;
    a.name = "POSE";
    a.transMask = (1u << 0) | (1u << 5);
    a.rotMask = (1u << 0) | (1u << 5) | (1u << 14);
    MOTIONFRAME f0, f1;
    // The order is translations by rising bone number, then rotations by rising bone number: root
    // and bone 5 with three values each, then root, 5 and 14 with four each, 18 in all. A
    // translation counts 1/32 units (1152 is a height of 36) and a rotation counts 1/16384 (11585
    // is about 0.7071).
    f0.values = {300, 1152, -200, 40, -8, 16, 1000, 9000, -3000, 12000, 0, 0, 11585, 11585, -5000, 2000, 300, 15000};
    f1.values = {350, 1100, -120, 41, -10, 30, 1400, 8000, -2500, 12500, 100, 0, 12000, 11000, -4000, 2500, 500, 14500};
    a.frames = {f0, f1};
    return a;
}

MOPOSE_BUFFER sentinelPose() {
    MOPOSE_BUFFER p;
    // The numbers differ from bone to bone, so an overwritten or misplaced bone shows. They are
    // also tiny beside 65536, which leaves each rotation close to no turn.
    for (int32_t b = 0; b < MO_BONES; b++) p.bone[b] = MOBONE{{b * 7, b * 11, b * 13}, 0, {b, 2 * b, 3 * b, 0x10000 - b}};
    return p;
}

struct Ref {
    double t[MO_BONES][3];
    double q[MO_BONES][4];
    // A bone's numbers are filled in only where its flag is set; the rest of t and q is
    // uninitialised and must not be read.
    bool hasT[MO_BONES] = {}, hasQ[MO_BONES] = {};
};

// The loaded key pair worked out in doubles (the sines are the table's).
Ref reference(const MOTIONANIM &a, int32_t mirrored, int32_t angle, int32_t fraction) {
    Ref r;
    const double f = fraction / ONE;
    const double c = intcos(-angle) / ONE, s = intsin(-angle) / ONE;
    // The half angle is shifted as an integer, as precision matters here: 517 gives -517 >> 1 =
    // -259, not -258.5, and the reference has to round the same way to stay within tolerance.
    const double ch = intcos((-angle) >> 1) / ONE, sh = intsin((-angle) >> 1) / ONE;
    size_t at = 0;
    // Each call takes the next stored value and tweens it between the keys, so the calls below
    // must be made in stored order, for driven bones only.
    auto value = [&](double scale) {
        const double va = a.frames[0].values[at], vb = a.frames[1].values[at];
        at++;
        return (va + (vb - va) * f) * scale;
    };
    for (int32_t b = 0; b < MO_BONES; b++) {
        if (!(a.transMask >> b & 1)) continue;
        // Separate declarators are evaluated left to right, which keeps x, y and z in stored
        // order; function arguments would give no such promise.
        double x = value(2048), y = value(2048), z = value(2048);
        const int32_t d = mirrored ? MO_skelMirror[b] : b;
        if (b == 0) {
            // The root is mirrored before it is turned by the angle; the other way round would
            // turn it to the wrong side.
            if (mirrored) x = -x;
            r.t[d][0] = x * c - z * s, r.t[d][1] = y, r.t[d][2] = x * s + z * c;
        } else {
            // Bones other than the root are mirrored by negating z and moving to their partner, so
            // bone 5's translation lands on bone 9.
            r.t[d][0] = x, r.t[d][1] = y, r.t[d][2] = mirrored ? -z : z;
        }
        r.hasT[d] = true;
    }
    for (int32_t b = 0; b < MO_BONES; b++) {
        if (!(a.rotMask >> b & 1)) continue;
        double q[4];
        for (double &v : q) v = value(4);
        const int32_t d = mirrored ? MO_skelMirror[b] : b;
        if (b == 0) {
            if (mirrored) {
                // The root has no partner to change with, so its own rotation is rebuilt: (x, y,
                // z, w) becomes (-z, w, -x, y).
                const double m[4] = {-q[2], q[3], -q[0], q[1]};
                for (int k = 0; k < 4; k++) q[k] = m[k];
            }
            // q x (0, sh, 0, ch)
            const double o[4] = {q[0] * ch - q[2] * sh, q[3] * sh + q[1] * ch, q[2] * ch + q[0] * sh, q[3] * ch - q[1] * sh};
            for (int k = 0; k < 4; k++) r.q[d][k] = o[k];
        } else {
            // For the others the mirror negates x and y of the rotation, again under the partner's
            // number.
            r.q[d][0] = mirrored ? -q[0] : q[0], r.q[d][1] = mirrored ? -q[1] : q[1];
            r.q[d][2] = q[2], r.q[d][3] = q[3];
        }
        r.hasQ[d] = true;
    }
    return r;
}

// Gives the pose tests a world with the two-key animation and both of its keys decoded. The cache
// is a member because k0 and k1 come out of it and must stay usable for the whole test.
class MoPose : public MotionWorld {
protected:
    MOANIM *row = nullptr;
    MOTIONANIM anim = twoKeys();
    MOFRAME k0 = nullptr, k1 = nullptr;
    MOCONTXT cache{};
    void SetUp() override {
        // The base set-up makes the memory and the world that add needs, so it goes first.
        MotionWorld::SetUp();
        row = add(anim);
        ASSERT_TRUE(MOANIM_isLoaded(row));
        // Key 1 is packed: both keys come decoded through a cache.
        MOCONTXT_clear(&cache);
        MOCONTXT_setAnim(&cache, row);
        k0 = MOCONTXT_locateFrame(&cache, 0);
        k1 = MOCONTXT_locateFrame(&cache, 1);
    }
};

TEST_F(MoPose, LoadedKeysMatchTheDoubleReferenceWithinOneUnit) {
    // The cases cover both signs of angle, odd angles and one beyond the half turn of 512, with
    // fractions from a key itself up to 0xFFFF, just short of the next key.
    const struct {
        int32_t mirrored, angle, fraction;
    } cases[] = {{0, 0, 0}, {0, 100, 0x8000}, {0, -300, 0xC000}, {1, 0, 0x4000}, {1, 517, 0x8000}, {1, -1, 0xFFFF}};
    for (const auto &c : cases) {
        MOPOSE_BUFFER pose = sentinelPose();
        const MOPOSE_BUFFER before = pose;
        MOPOSE_loadFrameTween(&pose, row, k0, k1, c.mirrored, c.angle, c.fraction);
        const Ref r = reference(anim, c.mirrored, c.angle, c.fraction);
        for (int32_t b = 0; b < MO_BONES; b++) {
            for (int k = 0; k < 3; k++) {
                // The tolerance of 1.5 is in the last place of 16.16. Bones the animation doesn't
                // drive must keep the filler exactly.
                if (r.hasT[b]) { EXPECT_NEAR(pose.bone[b].t[k], r.t[b][k], 1.5) << b << " " << c.angle; }
                else EXPECT_EQ(pose.bone[b].t[k], before.bone[b].t[k]) << b;
            }
            for (int k = 0; k < 4; k++) {
                if (r.hasQ[b]) { EXPECT_NEAR(pose.bone[b].q[k], r.q[b][k], 1.5) << b << " " << c.angle; }
                else EXPECT_EQ(pose.bone[b].q[k], before.bone[b].q[k]) << b;
            }
        }
    }
}

TEST_F(MoPose, MirroredLoadIsTheMirrorOfThePlainLoadAndMirroringTwiceIsExact) {
    MOPOSE_BUFFER plain = sentinelPose(), mirrored = sentinelPose(), m = sentinelPose(), back = sentinelPose();
    MOPOSE_loadFrameTween(&plain, row, k0, k1, 0, 0, 0x6000);
    MOPOSE_loadFrameTween(&mirrored, row, k0, k1, 1, 0, 0x6000);
    MOPOSE_mirror(&m, &plain);
    // These are the root and the partners of bones 5 and 14, the bones a mirrored load writes.
    // Elsewhere that load leaves its filler in place while mirroring a pose moves the filler too,
    // so the rest isn't compared.
    for (int32_t b : {0, 9, 18}) {
        EXPECT_EQ(0, std::memcmp(&m.bone[b].q, &mirrored.bone[b].q, 16)) << b;
    }
    EXPECT_EQ(0, std::memcmp(m.bone[0].t, mirrored.bone[0].t, 12));
    EXPECT_EQ(0, std::memcmp(m.bone[9].t, mirrored.bone[9].t, 12));
    MOPOSE_mirror(&back, &m);
    // Mirroring only swaps and negates, with nothing rounded, so doing it twice must give back the
    // same bytes.
    EXPECT_EQ(0, std::memcmp(&back, &plain, sizeof plain));
}

TEST_F(MoPose, AddingMovesTowardTheKeysTheShortWay) {
    MOPOSE_BUFFER pose = sentinelPose();
    MOPOSE_loadFrame(&pose, row, k0, 0, 0);
    MOPOSE_BUFFER loaded = pose;
    // Bone 5's rotation starts on the far side: the key is negated first.
    for (int32_t &v : pose.bone[5].q) v = -v;
    // A small offset keeps the start from being the exact negative of key 0.
    pose.bone[5].q[3] += 100;
    const MOPOSE_BUFFER start = pose;
    const int32_t weight = 0x4000;
    // The weight moves the pose a quarter of the way to the tweened key. The root's height is
    // stored as 1152 and 1100, so the tween is 1126 and the pose goes to 1152 - 26 / 4 = 1145.5.
    MOPOSE_addFrameTween(&pose, row, k0, k1, 0, 0, 0x8000, weight);
    const Ref r = reference(anim, 0, 0, 0x8000);
    for (int32_t b : {0, 5}) {
        for (int k = 0; k < 3; k++)
            EXPECT_NEAR(pose.bone[b].t[k], start.bone[b].t[k] + (r.t[b][k] - start.bone[b].t[k]) * 0.25, 1.5) << b;
        // A rotation and its negative are the same turn. Bone 5 starts on the negative side, so
        // the key is expected negated; otherwise the quarter step would lead through a much
        // shorter quaternion.
        const double sign = b == 5 ? -1 : 1;
        for (int k = 0; k < 4; k++)
            EXPECT_NEAR(pose.bone[b].q[k], start.bone[b].q[k] + (sign * r.q[b][k] - start.bone[b].q[k]) * 0.25, 1.5) << b;
    }
    // Full weight lands on the keys exactly.
    MOPOSE_BUFFER full = loaded;
    MOPOSE_addFrame(&full, row, k1, 0, 0, 0x10000);
    MOPOSE_BUFFER direct = loaded;
    MOPOSE_loadFrame(&direct, row, k1, 0, 0);
    EXPECT_EQ(0, std::memcmp(&full, &direct, sizeof full));
}

double length(const int32_t *q) {
    double s = 0;
    for (int k = 0; k < 4; k++) s += (q[k] / ONE) * (q[k] / ONE);
    return std::sqrt(s);
}

TEST_F(MoPose, NormBringsRotationsToUnitLength) {
    MOPOSE_BUFFER pose = sentinelPose();
    std::mt19937 rng(5);
    for (int32_t b = 0; b < MO_BONES; b++) {
        double v[4], n = 0;
        for (double &x : v) x = std::uniform_real_distribution<double>(-1, 1)(rng), n += x * x;
        // Lengths from 0.9 to 1.1 around the unit sphere; bone 0 exactly 0.9.
        const double want = b == 0 ? 0.9 : 0.9 + 0.2 * b / double{MO_BONES};
        // The random vector is first brought to length 1 and then to the wanted length, so
        // direction and length are chosen separately.
        for (int k = 0; k < 4; k++) pose.bone[b].q[k] = static_cast<int32_t>(v[k] / std::sqrt(n) * want * ONE);
    }
    const MOPOSE_BUFFER before = pose;
    MOPOSE_norm(&pose);
    for (int32_t b = 0; b < MO_BONES; b++) {
        // The allowed error is 4 / 16384, about 0.00024, far smaller than the 0.1 that bone 0 has
        // to be corrected by.
        EXPECT_NEAR(length(pose.bone[b].q), 1.0, 4.0 / 16384) << b;
        // The direction is kept.
        for (int k = 0; k < 4; k++)
            EXPECT_NEAR(pose.bone[b].q[k] / ONE / length(pose.bone[b].q), before.bone[b].q[k] / ONE / length(before.bone[b].q),
                        1e-3);
    }
}

TEST_F(MoPose, BlendingOppositeRotationsKeepsTheFirst) {
    MOPOSE_BUFFER a = sentinelPose(), b, out;
    MOPOSE_loadFrame(&a, row, k0, 0, 0);
    // The stored rotations are not quite of unit length (the root's is about 0.936), so they are
    // normalised before being compared with the blend.
    MOPOSE_norm(&a);
    b = a;
    for (MOBONE &bone : b.bone)
        for (int32_t &v : bone.q) v = -v;
    // Added as they are, a and its negative would cancel to zero at the halfway weight. The blend
    // avoids that by flipping the second pose, so a caller's b may come back changed.
    MOPOSE_blend(&out, &a, &b, 0x8000);
    for (int32_t i : {0, 5, 14})
        for (int k = 0; k < 4; k++) EXPECT_NEAR(out.bone[i].q[k], a.bone[i].q[k], 8) << i;
    // b was turned to a's side in place.
    EXPECT_EQ(b.bone[5].q[3], a.bone[5].q[3]);
}

// r x q in doubles.
void qmul(const double *r, const double *q, double *o) {
    // Components are x, y, z, w with w last, and r is the left factor; changing the order of the
    // factors gives another turn.
    o[0] = r[3] * q[0] + r[0] * q[3] + r[1] * q[2] - r[2] * q[1];
    o[1] = r[3] * q[1] - r[0] * q[2] + r[1] * q[3] + r[2] * q[0];
    o[2] = r[3] * q[2] + r[0] * q[1] - r[1] * q[0] + r[2] * q[3];
    o[3] = r[3] * q[3] - r[0] * q[0] - r[1] * q[1] - r[2] * q[2];
}

// The head turns drop 8 bits of each factor: within 3/256 of 1.0.
TEST_F(MoPose, HeadYawAndTiltTurnBonesTwoAndFour) {
    for (int32_t angle : {40, -200, 333}) {
        for (bool tilt : {false, true}) {
            MOPOSE_BUFFER pose = sentinelPose();
            pose.bone[2] = MOBONE{{}, 0, {9000, -12000, 20000, 58000}};
            pose.bone[4] = MOBONE{{}, 0, {-3000, 30000, 1000, 57000}};
            const MOPOSE_BUFFER before = pose;
            if (tilt) MOPOSE_addHeadTilt(&pose, angle);
            else MOPOSE_addHeadAngle(&pose, angle);
            for (int32_t b : {2, 4}) {
                // This is half of the turn, as quaternions need. A yaw turns bone 2 by half of the
                // angle and bone 4 by all of it; a tilt turns both by half. For a yaw of 40, about
                // 14 degrees, bone 2's turn is about 7 degrees and half is about -3.5.
                const double half = 2 * M_PI / 1024 * (-angle) / (tilt || b == 2 ? 4 : 2);
                // Yaw turns about x and tilt about z in the bone's own axes.
                const double r[4] = {tilt ? 0 : std::sin(half), 0, tilt ? std::sin(half) : 0, std::cos(half)};
                double q[4], o[4];
                for (int k = 0; k < 4; k++) q[k] = before.bone[b].q[k] / ONE;
                qmul(r, q, o);
                for (int k = 0; k < 4; k++) EXPECT_NEAR(pose.bone[b].q[k] / ONE, o[k], 3.0 / 256) << b << " " << angle;
            }
            // Bone 3 lies between the two in number and must stay untouched.
            EXPECT_EQ(0, std::memcmp(&pose.bone[3], &before.bone[3], sizeof(MOBONE)));
        }
    }
}

// Global matrices of a random pose against the same chain in doubles: a few
// units in the last place per level of the skeleton.
TEST_F(MoPose, GlobalMatricesFollowTheSkeleton) {
    std::mt19937 rng(11);
    MOPOSE_BUFFER pose;
    double R[MO_BONES][9], T[MO_BONES][3];
    for (int32_t b = 0; b < MO_BONES; b++) {
        double v[4], n = 0;
        for (double &x : v) x = std::uniform_real_distribution<double>(-1, 1)(rng), n += x * x;
        for (int k = 0; k < 4; k++) pose.bone[b].q[k] = static_cast<int32_t>(v[k] / std::sqrt(n) * ONE);
        // Offsets stay under a sixth of a unit, so errors in the rotations are hardly magnified
        // down the chain.
        for (int k = 0; k < 3; k++) pose.bone[b].t[k] = static_cast<int32_t>(rng() % 20000) - 10000;
        pose.bone[b].spare = 0;
    }
    const int32_t root[3] = {5 << 16, 3 << 16, -(7 << 16)};
    MOMATRIX out[MO_BONES];
    MOPOSE_toGlobal(out, &pose, root);
    int depth[MO_BONES];
    for (int32_t b = 0; b < MO_BONES; b++) {
        double x = pose.bone[b].q[0] / ONE, y = pose.bone[b].q[1] / ONE, z = pose.bone[b].q[2] / ONE,
               w = pose.bone[b].q[3] / ONE;
        const double L[9] = {1 - 2 * y * y - 2 * z * z, 2 * x * y - 2 * w * z, 2 * x * z + 2 * w * y,
                             2 * x * y + 2 * w * z, 1 - 2 * x * x - 2 * z * z, 2 * y * z - 2 * w * x,
                             2 * x * z - 2 * w * y, 2 * y * z + 2 * w * x, 1 - 2 * x * x - 2 * y * y};
        // A negative parent marks a root, which takes the identity and the given place. Parents
        // are read from results already worked out, so a bone's parent must have a lower number
        // than the bone.
        const int32_t p = MO_skelParent[b];
        const double I[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        const double *PR = p < 0 ? I : R[p];
        const double PT[3] = {p < 0 ? root[0] / ONE : T[p][0], p < 0 ? root[1] / ONE : T[p][1],
                              p < 0 ? root[2] / ONE : T[p][2]};
        depth[b] = p < 0 ? 1 : depth[p] + 1;
        for (int i = 0; i < 3; i++) {
            // Vectors are rows here: the bone's own matrix stands on the left and its parent's on
            // the right.
            for (int j = 0; j < 3; j++) R[b][i * 3 + j] = L[i * 3] * PR[j] + L[i * 3 + 1] * PR[3 + j] + L[i * 3 + 2] * PR[6 + j];
            T[b][i] = PT[i];
            // The offset is turned by the parent's matrix only, so a bone's own rotation moves its
            // children and not itself.
            for (int k = 0; k < 3; k++) T[b][i] += pose.bone[b].t[k] / ONE * PR[k * 3 + i];
        }
        // Rounding adds up along the chain, so the tolerance grows by 4 in the last place per
        // level, starting at 4 for a root.
        for (int k = 0; k < 9; k++) EXPECT_NEAR(out[b].r[k], R[b][k] * ONE, 4.0 * depth[b]) << b;
        for (int k = 0; k < 3; k++) EXPECT_NEAR(out[b].t[k], T[b][k] * ONE, 4.0 * depth[b]) << b;
    }
}

// Placing some joints gives them, and the bones they hang from, exactly the
// whole skeleton's values, and leaves every other entry alone: a leaf alone,
// the legs' and arms' ends (whose chains share the pelvis and the chest),
// and every bone.
TEST_F(MoPose, SomeJointsArePlacedAsTheWholeSkeletonPlacesThem) {
    std::mt19937 rng(5);
    MOPOSE_BUFFER pose;
    for (MOBONE &bone : pose.bone) {
        // The rotations need not be of unit length: both calls run on the same input and are
        // compared exactly with each other, not with a reference.
        for (int32_t &q : bone.q) q = static_cast<int32_t>(rng() % 0x20000) - 0x10000;
        for (int32_t &t : bone.t) t = static_cast<int32_t>(rng() % 40000) - 20000;
        bone.spare = 0;
    }
    const int32_t root[3] = {-(9 << 16), 1 << 16, 4 << 16};
    MOMATRIX whole[MO_BONES];
    MOPOSE_toGlobal(whole, &pose, root);
    const uint32_t all = (1u << MO_BONES) - 1;
    for (uint32_t joints : {1u << 20, (1u << 16) | (1u << 20) | (1u << 8) | (1u << 12), 1u << 0, all}) {
        // Collects the ancestors of the wanted joints by walking up the parents. These need a full
        // matrix; a wanted joint that is nobody's ancestor gets only its place, and its rotation
        // entry is left alone. Asking for bone 0 alone therefore leaves its rotation unwritten.
        uint32_t frames = 0;
        for (int32_t b = 0; b < MO_BONES; b++)
            if (joints >> b & 1)
                for (int32_t p = MO_skelParent[b]; p >= 0; p = MO_skelParent[p]) frames |= 1u << p;
        MOMATRIX some[MO_BONES];
        // A byte pattern in the whole array makes stray writes visible, since untouched entries
        // must still read 0x5A5A5A5A.
        std::memset(some, 0x5A, sizeof some);
        MOPOSE_toGlobalJoints(some, &pose, root, joints);
        for (int32_t b = 0; b < MO_BONES; b++) {
            const bool placed = (joints | frames) >> b & 1, framed = frames >> b & 1;
            for (int k = 0; k < 3; k++) EXPECT_EQ(some[b].t[k], placed ? whole[b].t[k] : 0x5A5A5A5A) << joints << " " << b;
            for (int k = 0; k < 9; k++) EXPECT_EQ(some[b].r[k], framed ? whole[b].r[k] : 0x5A5A5A5A) << joints << " " << b;
        }
    }
}

TEST_F(MoPose, FloatTwinAgreesWithTheFixedForm) {
    for (int32_t mirrored : {0, 1}) {
        MOPOSE_BUFFER fixed = sentinelPose();
        MOFLOAT_BUFFER fl;
        MOFLOAT_resetPose(&fl);
        MOPOSE_loadFrameTween(&fixed, row, k0, k1, mirrored, 100, 0x8000);
        // 0.0061359233 is 2 pi / 1024, from the fixed form's angle steps to radians; the fractions
        // and weights match as well, 0x6000 being 0.375.
        MOFLOAT_loadFrameTween(&fl, row, k0, k1, mirrored, 100 * 0.0061359233f, 0.5f);
        MOPOSE_addFrameTween(&fixed, row, k1, k0, mirrored, -50, 0x4000, 0x6000);
        MOFLOAT_addFrameTween(&fl, row, k1, k0, mirrored, -50 * 0.0061359233f, 0.25f, 0.375f);
        MOPOSE_norm(&fixed);
        MOFLOAT_norm(&fl);
        MOPOSE_addHeadAngle(&fixed, 64);
        MOFLOAT_addHeadAngle(&fl, 64 * 0.0061359233f);
        // Bones that the animation leaves alone can be compared too, because the filler differs
        // from no turn and no offset by less than 0.01.
        for (int32_t b : {0, 2, 4, 9, 18}) {
            for (int k = 0; k < 4; k++) EXPECT_NEAR(fixed.bone[b].q[k] / ONE, fl.bone[b].q[k], 0.01) << b;
            for (int k = 0; k < 3; k++) EXPECT_NEAR(fixed.bone[b].t[k] / ONE, fl.bone[b].t[k], 0.01) << b;
        }
    }
}

TEST_F(MoPose, ResetPoseLoadsTheBindPose) {
    MOTIONANIM bind = MOFIXTURE_walk("AAAAAA", 1, 0);
    // Value 1 is the y of the root's translation, which sets the pose's height; the frame's
    // separate root field holds 32 and doesn't count here.
    bind.frames[0].values[1] = 1152;  // the root's height
    add(bind);
    MOPOSE_BUFFER pose = sentinelPose();
    MO_resetPose(&pose);
    EXPECT_EQ(pose.bone[0].t[1], 1152 << 11);
    EXPECT_EQ(pose.bone[1].q[0], 0);  // frame 0's values are all 0
    EXPECT_EQ(pMo->pose.bone[0].t[1], 1152 << 11);
    // The same height in floats: 1152 / 32 = 36.
    EXPECT_FLOAT_EQ(pMo->floatPose.bone[0].t[1], 36.0f);
    // The bind animation has no rotation for bone 7, so it keeps the identity.
    EXPECT_FLOAT_EQ(pMo->floatPose.bone[7].q[3], 1.0f);
    EXPECT_FLOAT_EQ(MOFLOAT_getDefaultFloatPose()->bone[3].scale[2], 1.0f);
}

TEST_F(MoPose, ConstraintAndHeightHelpers) {
    MOPOSE_BUFFER in = sentinelPose(), out;
    // With no turn in any bone, what the helper puts into its extra bones comes from its constants
    // alone.
    for (MOBONE &b : in.bone) b.q[0] = b.q[1] = b.q[2] = 0, b.q[3] = 0x10000;
    MOPOSE_calcConstraintBones(&in, &out);
    EXPECT_EQ(out.bone[22].t[0], static_cast<int32_t>(3.3134429f * 65536.0f));
    EXPECT_NEAR(length(out.bone[22].q), 1.0, 1e-4);
    EXPECT_EQ(out.bone[24].q[3], -0x10000);  // no forearm turn: the wrist's fixed half turn
    EXPECT_EQ(0, std::memcmp(&out.bone[6], &in.bone[6], sizeof(MOBONE)));
    // Bone 6's offset is scaled from the world's bind pose, not from the pose passed in: 2.0 here
    // gives 1.0 at half height, though the filler held 42.
    pMo->pose.bone[6].t[0] = 0x20000;
    MOPOSE_scaleHeight(&in, 0x8000);
    EXPECT_EQ(in.bone[6].t[0], 0x10000);
    // Bone 1 is scaled from the pose's own value instead, the filler's 11, with a further constant
    // factor on the height.
    EXPECT_EQ(in.bone[1].t[1], fixmul(11, fixmul(0x8000, 0x107AE)));
}

}  // namespace
