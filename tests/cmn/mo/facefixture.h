// Test support for the face and hand layers: the animation library started
// as the game starts it, over console memory, and banks written with the
// face writer.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "cmn/src/mo/mox.h"
#include "tests/support/ramclass.h"
#include "tests/vexo/cmn/support/vexoenv.h"
#include "tools/lib/demofaces.h"

class FaceTest : public VexoTest {
protected:
    void SetUp() override {
        VexoTest::SetUp();
        TESTRAM_init();
        MOX_sysInitVEXO();
    }
    void TearDown() override {
        MOX_sysPurgeVEXO();
        VexoTest::TearDown();
    }
    // A rotation about x by angle, as the face writer stores it.
    static void expectTurn(const float *bone, float angle, float tolerance = 1e-6f) {
        EXPECT_NEAR(bone[4], std::sin(angle / 2), tolerance);
        EXPECT_NEAR(bone[7], std::cos(angle / 2), tolerance);
    }
};

// Animation 0: bone 30 turning 0.1 a frame over 10 frames; 1: bone 30 at
// 1.0 rad for 4 frames; 2: bones 41 and 42 turning 0.2 a frame over 5.
inline std::vector<FACEANIM> FACEFIXTURE_anims() {
    return {{"a", {30}, {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f}},
            {"b", {30}, {1, 1, 1, 1}},
            {"c", {41, 42}, {0, 0.2f, 0.4f, 0.6f, 0.8f}}};
}
