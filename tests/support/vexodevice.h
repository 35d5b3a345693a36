// Test support (header only: it links the graphics library, which the shared
// test library does not): a graphics device over the console memory and the
// graphics stand-ins.  The library's allocation hooks take 16-byte aligned
// blocks of console memory, so its lists are reachable by DMA, and record the
// size of every free; the DMA controller, GS and VIF1 stand-ins start clean
// for each test.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/mem.h"
#include "platform/dmac/dmac.h"
#include "platform/gs/gsmem.h"
#include "platform/gs/gsregs.h"
#include "platform/gs/vif1/vif1.h"
#include "tests/support/kernelenv.h"
#include "tests/support/ramclass.h"
#include "vexo/include/cmn/vexo/device.h"
#include "vexo/include/cmn/vexo/vexomem.h"
#include "vexo/include/ps2/vexo/deviceext.h"

class VEXODEVICETEST : public testing::Test {
protected:
    static void SetUpTestSuite() {
        KERNELENV_start();
        // The loader pools' slot tables are made on the C heap, before the
        // hooks change: a device made and deleted registers in every pool.
        VEXO::Device *warm = new VEXO::Device;
        warm->Init();
        delete warm;
    }
    void SetUp() override {
        TESTRAM_init();
        freedSizes().clear();
        previousMalloc = VEXOInternal::VEXOMalloc;
        previousFree = VEXOInternal::VEXOFree;
        VEXO::Device::SetNewOverride(ramMalloc);
        VEXO::Device::SetDeleteOverride(ramFree);
        DMAC_install();
        GS_install();
        DMAC_reset();
        GS_reset();
        GSMEM_clear();
        VIF1_reset();
    }
    void TearDown() override {
        delete device;
        device = nullptr;
        VEXO::Device::SetNewOverride(previousMalloc);
        VEXO::Device::SetDeleteOverride(previousFree);
    }
    // The test's device, with lists of the given lengths (32-bit words; 0
    // keeps the default length).
    VEXO::Device *makeDevice(int32_t vifWords = 0, int32_t texWords = 0) {
        device = new VEXO::Device;
        if (vifWords) device->Extension().SetDMABufferLength(vifWords);
        if (texWords) device->Extension().SetTextureBufferLength(texWords);
        device->Init();
        return device;
    }
    static void *ramMalloc(unsigned int size, const char *tag) {
        return MEM_allocalign(tag, static_cast<int32_t>(size), 16, 0, 0);
    }
    static void ramFree(void *block, unsigned int size) {
        freedSizes().push_back(size);
        MEM_free(block);
    }
    // The sizes passed with each free since the test began.
    static std::vector<unsigned int> &freedSizes() {
        static std::vector<unsigned int> sizes;
        return sizes;
    }

    VEXO::Device *device = nullptr;

private:
    VEXOInternal::MallocHook previousMalloc = nullptr;
    VEXOInternal::FreeHook previousFree = nullptr;
};
