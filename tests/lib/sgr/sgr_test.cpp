#include "lib/sgr/sgr.h"

#include <gtest/gtest.h>

#include <cstring>

#include "cmn/src/arch/calllog.h"
#include "core/mem.h"
#include "platform/memory/eemap.h"
#include "tests/support/ramclass.h"
#include "vexo/include/cmn/vexo/device.h"
#include "vexo/include/cmn/vexo/dynamicloader.h"
#include "vexo/include/cmn/vexo/vexomem.h"

namespace {
struct SgrInit : testing::Test {
    void SetUp() override {
        // The pools' slot tables are made on the C heap, before the hooks
        // change: a device made and deleted registers in every pool.
        VEXO::DynamicLoader::RegisterVar("", nullptr);
        VEXO::DynamicLoader::UnRegisterVar("");
        VEXO::Device *device = new VEXO::Device;
        device->Init();
        delete device;
        TESTRAM_init();
    }
    void TearDown() override {
        VEXOInternal::VEXOMalloc = previousMalloc;
        VEXOInternal::VEXOFree = previousFree;
    }
    VEXOInternal::MallocHook previousMalloc = VEXOInternal::VEXOMalloc;
    VEXOInternal::FreeHook previousFree = VEXOInternal::VEXOFree;
};

TEST_F(SgrInit, LibraryAllocatesFromTheCoreAllocatorAndFindsThePublishedVariables) {
    CALLLOG_clear();
    SGR_init();
    EXPECT_EQ(CALLLOG_countOf("SGR_init"), 1);
    int32_t before = MEM_totalunused(0);
    void *block = VEXOInternal::VEXOMalloc(24, "VEXO::HashPointer new");
    ASSERT_NE(block, nullptr);
    uint32_t at = EEMAP_addr(block);
    EXPECT_GE(at, EEMAP_ramBase());
    EXPECT_LT(at, EEMAP_ramEnd());
    EXPECT_GE(MEM_size(block), 24);
    EXPECT_LT(MEM_totalunused(0), before);
    VEXOInternal::VEXOFree(block, 24);
    EXPECT_GE(MEM_totalunused(0), before);

    const char *names[] = {"SpecularColour", "SpecularmapColour", "SpecularConstants", "DetailConstants",
                           "EnvmapColour",   "gShadowColour",     "VEXOAnimationBuffer"};
    for (const char *name : names) {
        bool found = false;
        void *address = VEXO::DynamicLoader::GetRegisteredVar(name, found);
        EXPECT_TRUE(found) << name;
        EXPECT_NE(address, nullptr) << name;
        VEXO::DynamicLoader::UnRegisterVar(name);
    }
    bool found = false;
    EXPECT_EQ(VEXO::DynamicLoader::GetRegisteredVar("VEXOAnimationBuffer", found), nullptr);
    VEXO::DynamicLoader::RegisterVar("probe", nullptr);
    EXPECT_EQ(VEXO::DynamicLoader::GetRegisteredVar("probe", found), nullptr);
    VEXO::DynamicLoader::UnRegisterVar("probe");
    SGR_init();
    EXPECT_EQ(VEXO::DynamicLoader::GetRegisteredVar("VEXOAnimationBuffer", found), EEMAP_scratchpad());
    SGR_purge();
    for (const char *name : names) VEXO::DynamicLoader::UnRegisterVar(name);
}
}  // namespace
