// The demo's standing and falling animations as the motion system poses
// them: in every key of a stance each foot stays on the pitch, and a player
// going down or getting up keeps his feet out of it.
#include <gtest/gtest.h>

#include <string>

#include "cmn/src/mo/moanim.h"
#include "cmn/src/mo/moanimpose.h"
#include "cmn/src/mo/mocontxt.h"
#include "cmn/src/mo/mopose.h"
#include "tests/cmn/mo/mofixture.h"
#include "tools/lib/demomotion.h"

namespace {

using DemoFeet = MotionWorld;

constexpr float UNIT = 65536.0f;  // a world unit in the poses' fixed point

// The ankles stand 2 units above the pitch on the standing figure, the soles
// of the boots 2 below them, the toes on the pitch.  In a stance, breathing
// and sinking a little as it may, no ankle drops under 1.5 (a sole half a
// unit into the pitch) or rises over 3 (a foot off it), and each foot lies
// flat, its toes within a unit of the pitch; a fall and the getting up from
// it keep the ankles and toes as far out of the pitch, wherever they go.
TEST_F(DemoFeet, NoFootGoesThroughThePitch) {
    MO_addAnimList(image(DEMOMOTION_anims()));
    const struct {
        const char *name;
        bool stance;
    } anims[] = {{"STAND", true}, {"GKSTAND", true}, {"HOLDSTAND", true}, {"FALL", false}, {"GETUP", false}};
    for (const auto &a : anims) {
        MOANIM *row = MO_locateAnim(a.name);
        ASSERT_TRUE(MOANIM_isLoaded(row)) << a.name;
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
                const std::string at = std::string(a.name) + " key " + std::to_string(key) + ": the foot of bone " +
                                       std::to_string(ankle);
                EXPECT_GE(y, 1.5f) << at << " in the pitch";
                EXPECT_GE(toes, -1.0f) << at << ", its toes in the pitch";
                if (!a.stance) continue;
                EXPECT_LE(y, 3.0f) << at << " off the pitch";
                EXPECT_LE(toes, 1.0f) << at << " not flat";
            }
        }
    }
}

}  // namespace
