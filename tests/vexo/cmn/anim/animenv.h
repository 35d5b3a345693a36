// The animation system started in a small pool for each test, and objects
// made by its factory.
#pragma once
#include <gtest/gtest.h>

#include "tests/vexo/cmn/support/vexoenv.h"
#include "vexo/include/cmn/vexo/anim/animsystem.h"

struct AnimTest : VexoTest {
    void SetUp() override {
        VexoTest::SetUp();
        VEXOAnim::Initializer::InitInternal(8192, true);
    }
    void TearDown() override {
        VEXOAnim::ShutDown();
        VexoTest::TearDown();
    }
    // A pool object of type t, bound to record when one is given.
    template <typename T>
    static T *make(VEXOAnim::AnimTypeId::Type t, VEXOAnim::AnimMemoryMap *record = nullptr) {
        VEXOAnim::FnAnim *a = VEXOAnim::MemoryPoolManager::NewFnAnim(t);
        EXPECT_NE(a, nullptr);
        if (a) {
            EXPECT_EQ(a->GetType(), t);
        }
        if (record) static_cast<VEXOAnim::FnAnimMemoryMap *>(a)->SetAnimMemoryMap(record);
        return static_cast<T *>(a);
    }
};
