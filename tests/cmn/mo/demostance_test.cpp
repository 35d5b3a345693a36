// The demo's standing animations as the motion system poses them: in every
// key of a stance each foot stays on the pitch.
#include <gtest/gtest.h>

#include <string>

#include "cmn/src/mo/moanim.h"
#include "cmn/src/mo/moanimpose.h"
#include "cmn/src/mo/mocontxt.h"
#include "cmn/src/mo/mopose.h"
#include "tests/cmn/mo/mofixture.h"
#include "tools/lib/demomotion.h"

namespace {

using DemoStance = MotionWorld;

constexpr float UNIT = 65536.0f;  // a world unit in the poses' fixed point

// The ankles stand 2 units above the pitch on the standing figure, the soles
// of the boots 2 below them, the toes on the pitch: in a stance, breathing
// and sinking a little as it may, no ankle drops under 1.5 (a sole half a
// unit into the pitch) or rises over 3 (a foot off it), and each foot lies
// flat, its toes within a unit of the pitch.
TEST_F(DemoStance, EveryStanceKeepsBothFeetOnThePitch) {
    MO_addAnimList(image(DEMOMOTION_anims()));
    for (const char *name : {"STAND", "GKSTAND", "HOLDSTAND"}) {
        MOANIM *row = MO_locateAnim(name);
        ASSERT_TRUE(MOANIM_isLoaded(row)) << name;
        for (int32_t key = 0; key < MOANIM_getFrameCount(row); ++key) {
            MOPOSE_BUFFER pose;
            MO_resetPose(&pose);
            MOCONTXT cache;
            MOCONTXT_clear(&cache);
            MOANIM_loadPose(row, key * MOANIM_keyLength(row), 0, 0, &pose, &cache);
            const int32_t root[3] = {0, 0, 0};
            MOMATRIX global[MO_BONES];
            MOPOSE_toGlobal(global, &pose, root);
            for (int32_t ankle : {16, 20}) {
                const float y = static_cast<float>(global[ankle].t[1]) / UNIT;
                const float toes = static_cast<float>(global[ankle + 1].t[1]) / UNIT;
                EXPECT_GE(y, 1.5f) << name << " key " << key << ": the foot of bone " << ankle << " in the pitch";
                EXPECT_LE(y, 3.0f) << name << " key " << key << ": the foot of bone " << ankle << " off the pitch";
                EXPECT_NEAR(toes, 0.0f, 1.0f) << name << " key " << key << ": the foot of bone " << ankle << " not flat";
            }
        }
    }
}

}  // namespace
