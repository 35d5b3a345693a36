#include "lib/sgr/sgr.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/calllog.h"
#include "core/mem.h"
#include "platform/memory/eemap.h"
#include "tests/support/printlines.h"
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

#include <cmath>

#include "core/cpu.h"
#include "core/font.h"
#include "lib/sgr/sgr_light.h"
#include "lib/sgr/sgrstate.h"
#include "platform/kernel/kernel.h"
#include "tests/lib/sgr/sgrfixture.h"
#include "vexo/include/cmn/vexo/viewport.h"
#include "vexo/include/ps2/vexo/dmamgr.h"
#include "vexo/include/ps2/vexo/rendercontext.h"

namespace {
using SgrLayer = SgrFixture;

TEST_F(SgrLayer, StartUpBringsUpTheScreenAndItsSettings) {
    SGR_purge();
    SGRD_clearconsole();
    SGR_init();
    EXPECT_STREQ(SGRD_getconsole(SGRD_consolecount() - 1), "SGR: Initialized");
    ASSERT_NE(gpDevice, nullptr);
    EXPECT_EQ(gpDevice->Extension().GetDMABufferLength(), 220160);
    EXPECT_EQ(gpDevice->Extension().GetTextureBufferLength(), 0x14000);
    EXPECT_EQ(gpRenderContext->GetFrontBufferDepth(), 16);
    EXPECT_EQ(gpRenderContext->GetBackBufferDepth(), 32);
    EXPECT_EQ(gpRenderContext->GetZBufferDepth(), 24);
    EXPECT_EQ(guiClearFlags, 7);
    float x, y, w, h, zmin, zmax;
    gpViewPort->GetShape(x, y, w, h, zmin, zmax);
    EXPECT_EQ(w, 640.0f);
    EXPECT_EQ(h, 448.0f);
    EXPECT_EQ(zmin, 1048576.0f);
    EXPECT_EQ(FONTstand->setting, 16777215.0f);
    // The projection is applied: the perspective of the stored settings.
    float fov, aspect, nearZ, farZ;
    gpViewPort->GetFrustum(fov, aspect, nearZ, farZ);
    EXPECT_EQ(fov, gfFov);
    EXPECT_EQ(aspect, 1.3333334f);
    EXPECT_EQ(nearZ, gfNear);
    // The published blocks hold their colours; the default lights are set.
    bool found = false;
    const auto *specular = static_cast<const float *>(VEXO::DynamicLoader::GetRegisteredVar("SpecularColour", found));
    ASSERT_TRUE(found);
    EXPECT_EQ(specular[3], 20.0f);
    const auto *detail = static_cast<const float *>(VEXO::DynamicLoader::GetRegisteredVar("DetailConstants", found));
    EXPECT_EQ(detail[0], 0.3f);
    EXPECT_EQ(gLightModel.directional[1].ambient[0], 0.2f);
    EXPECT_FLOAT_EQ(gLightModel.irradiance[1].mRows[9][2], 0.539098f);

    // Background colours: each channel x 127.5 + 0.5, truncated.
    SGR_setBackgroundColour(1.0f, 0.5f, 0.0f);
    EXPECT_EQ(gpViewPort->GetBackgroundColour(), 0x80004080u);
    // The same resolution changes nothing; another lays the buffers out again.
    SGR_setResolution(16, 32, 24, 0, 640.0f, 448.0f);
    EXPECT_EQ(gpRenderContext->mPrivate.mVideo.height, 448);
    SGR_setResolution(16, 32, 24, 0, 640.0f, 224.0f);
    EXPECT_EQ(gpRenderContext->mPrivate.mVideo.height, 224);
    EXPECT_EQ(SGR_getWindowHeight(), 224.0f);
    EXPECT_EQ(SGR_getWindowAspect(), 1.3333334f);  // the device's, whatever the buffer
    SGR_setResolution(16, 32, 24, 0, 640.0f, 448.0f);
}

// The frame register's write mask through a frame begin: all bits writable
// for the clear, then the alpha byte kept.
TEST_F(SgrLayer, FramesBeginWithTheRenderMaskSequence) {
    SGR_beginFrame(0);
    SGR_endFrame();
    const uint64_t *before = VEXOInternal::DmaMgr::gpCurVifAcc->mpWrite;
    SGR_beginFrame(1);
    const uint64_t *after = VEXOInternal::DmaMgr::gpCurVifAcc->mpWrite;
    std::vector<uint32_t> masks;
    for (const uint64_t *w = before + 1; w < after; ++w)
        if (*w == VEXOInternal::GSREG_FRAME_1 && (w - before) % 2 == 1) masks.push_back(static_cast<uint32_t>(w[-1] >> 32));
    ASSERT_GE(masks.size(), 2u);
    EXPECT_EQ(masks[masks.size() - 2], 0u);
    EXPECT_EQ(masks.back(), 0xFF000000u);
    EXPECT_EQ(gbInsideBeginEndViewPair, 1);
    SGR_endFrame();
    EXPECT_EQ(gbInsideBeginEndViewPair, 0);
    // Performance stats: two lines through the console's texts.
    SGRD_enablePerformanceStats(1);
    SGRD_cleartexts();
    SGR_beginFrame(0);
    SGR_endFrame();
    SGRD_enablePerformanceStats(0);
    ASSERT_EQ(SGRD_textcount(), 2);
    EXPECT_EQ(std::strncmp(SGRD_gettext(0)->text, "fps:", 4), 0);
    EXPECT_EQ(std::strncmp(SGRD_gettext(1)->text, "free:", 5), 0);
    EXPECT_EQ(SGRD_gettext(0)->x, 485.0f);
    EXPECT_EQ(SGRD_gettext(1)->y, 45.0f);
    SGRD_clearconsole();
    MATRIX4 p;
    SGR_getPerspectiveMatrix(&p);
    EXPECT_TRUE(warned("warning: attempting to read perspective matrix outside begin/end frame pair"));
    EXPECT_EQ(p[11], -1.0f);
}

TEST_F(SgrLayer, PerspectiveMatrixElementsAndScreenScale) {
    struct Case {
        float fov;
        int32_t wide;
        float nearZ, farZ;
        float storedFov;  // after widening
    };
    const Case cases[] = {{22.5f, 0, 20.0f, 17500.0f, 22.5f},
                          {22.5f, 1, 35.0f, 17500.0f, 29.7076f},
                          {90.0f, 0, 1.0f, 100.0f, 90.0f},
                          {60.0f, 1, 10.0f, 5000.0f, 75.1782f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fov);
        SCOPED_TRACE(c.wide);
        SGR_enableWidescreen(c.wide);
        SGR_setPerspectiveMatrix(c.fov, c.nearZ, c.farZ);
        float fov, nearZ, farZ;
        SGR_getPerspectiveSettings(&fov, &nearZ, &farZ);
        EXPECT_NEAR(fov, c.storedFov, 2e-3);
        EXPECT_EQ(nearZ, c.nearZ);
        EXPECT_EQ(farZ, c.farZ);
        const double th = std::tan(fov * 3.14159265358979 / 360.0);
        const double aspect = c.wide ? 16.0 / 9.0 : 4.0 / 3.0;
        MATRIX4 p;
        SGR_beginFrame(0);
        SGR_getPerspectiveMatrix(&p);
        SGR_endFrame();
        const double n = c.nearZ, f = c.farZ;
        const double expected[16] = {1 / th, 0, 0, 0, 0, aspect / th, 0, 0, 0, 0, -(f + n) / (f - n), -1,
                                     0, 0, -2 * f * n / (f - n), 0};
        for (int32_t i = 0; i < 16; ++i) EXPECT_NEAR(p[i], expected[i], 1e-5 * (1 + std::fabs(expected[i]))) << i;
        EXPECT_NEAR(SGR_getLODxScale(), 320.0 / th, 1e-3 * 320.0 / th);
        // The batch culling's side data: tangents and cosines of the sides.
        EXPECT_NEAR(sCullData.tangent[1], th, 1e-5);
        EXPECT_NEAR(sCullData.tangent[3], -th / aspect, 1e-5);
        EXPECT_NEAR(sCullData.cosine[0], 1 / std::sqrt(1 + th * th), 1e-5);
    }
    // Screen space and back: the perspective returns from the stored values.
    SGR_enableScreenSpaceMatrix(1);
    EXPECT_EQ(gpViewPort->GetProjectionType(), 1);
    SGR_enableScreenSpaceMatrix(1);
    SGR_enableScreenSpaceMatrix(0);
    EXPECT_EQ(gpViewPort->GetProjectionType(), 0);
    float fov, aspect, nearZ, farZ;
    gpViewPort->GetFrustum(fov, aspect, nearZ, farZ);
    EXPECT_NEAR(fov, 75.1782f, 2e-3);
    EXPECT_EQ(aspect, 1.7777778f);
    SGR_enableWidescreen(0);
}

// Frame timing over the virtual clock, without a screen: the average is the
// reciprocal of the frame time measured one frame earlier; the counter's
// wrap is a normal step, a difference of half its range or more reads as a
// counter that went back (0.0).
TEST(SgrFrameTime, TheRingFollowsThePreviousFrameAcrossAWrap) {
    KERNELENV_start();
    SGR_setSyncToVBL(0);
    // Frames of under half the counter's range each, until it reads target.
    auto reach = [](uint32_t target) {
        for (uint32_t d = target - CpuGetCycleCount(); d; d = target - CpuGetCycleCount()) {
            VCLOCK_step(d < 0x40000000u ? d : 0x40000000u);
            SGR_endFrame();
        }
    };
    const uint32_t hz = CPUhz;
    reach(0x70000000u);
    VCLOCK_step(hz / 50);
    SGR_endFrame();
    EXPECT_FLOAT_EQ(SGR_getFrameTime(), 0.02f);
    VCLOCK_step(hz / 25);
    SGR_endFrame();
    EXPECT_FLOAT_EQ(SGR_getFrameTime(), 0.04f);
    EXPECT_FLOAT_EQ(SGR_getAvgFPS(), 50.0f);
    // Across 2^31: as signed values the counter would seem to have gone
    // back; the difference is the time that passed.
    VCLOCK_step(0x20000000u);
    SGR_endFrame();
    EXPECT_FLOAT_EQ(SGR_getFrameTime(), static_cast<float>(0x20000000u) / static_cast<float>(hz));
    // Across the wrap.
    reach(0u - hz / 100);
    VCLOCK_step(hz / 50);
    SGR_endFrame();
    EXPECT_LT(CpuGetCycleCount(), hz);
    EXPECT_FLOAT_EQ(SGR_getFrameTime(), 0.02f);
    VCLOCK_step(hz / 10);
    SGR_endFrame();
    EXPECT_FLOAT_EQ(SGR_getAvgFPS(), 50.0f);
    // A difference of half the range or more: the counter went back.
    VCLOCK_step(0x90000000ull);
    SGR_endFrame();
    EXPECT_EQ(SGR_getFrameTime(), 0.0f);
    EXPECT_FLOAT_EQ(SGR_getAvgFPS(), 10.0f);
    VCLOCK_step(hz / 20);
    SGR_endFrame();
    EXPECT_TRUE(std::isinf(SGR_getAvgFPS()));  // after a 0.0 frame time, as stated
    SGR_setSyncToVBL(-1);
}
}  // namespace

#include <sys/stat.h>

#include <cstdio>
#include <fstream>

#include "core/filesys.h"
#include "platform/host/host.h"

namespace {
// The render-method file from the data root: linked as the first loader
// and kept until the purge; a missing file or method is reported.
TEST_F(SgrLayer, RenderMethodsLoadFromTheDataRootAsTheFirstLoader) {
    SGR_deleteAllObjects();
    gnNumLoaders = 0;
    sgr_destroyLoader(&gaLoaderPool[0]);  // the fixture's own link
    gpRenderMethodLoader = nullptr;
    char root[] = "/tmp/sgrtestXXXXXX";
    ASSERT_NE(mkdtemp(root), nullptr);
    HOST_setroot(root);
    FILESYS_setmemcallbacks(MEM_alloc, MEM_free);
    ASSERT_GT(FILESYS_init(20, 1200, 30), 0);
    ASSERT_EQ(FILESYS_setcurrentpath("host0:"), 1);
    SGRD_clearconsole();
    SGR_loadRenderMethods();
    EXPECT_TRUE(warned("warning: couldn't load data\\vexorm.o"));
    EXPECT_EQ(gpRenderMethodLoader, nullptr);

    ELFOBJECT o = MODELASSET_renderMethods();
    o.symbols.pop_back();  // the last method is missing
    std::vector<uint8_t> bytes;
    ASSERT_EQ(ELFWRITER_build(o, bytes), 1);
    ASSERT_EQ(mkdir((std::string(root) + "/data").c_str(), 0777), 0);
    std::ofstream((std::string(root) + "/data/vexorm.o").c_str(), std::ios::binary)
        .write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    PRINTLINES_start();
    SGR_loadRenderMethods();
    ASSERT_EQ(gpRenderMethodLoader, &gaLoaderPool[0]);
    EXPECT_TRUE(warned("warning: data\\vexorm.o holds no XFadeScrollTexture__VEXORenderMethod"));
    EXPECT_FALSE(warned("holds no SingleDrawGouraud"));
    // Without a screen, one line tells it.
    ASSERT_EQ(PRINTLINES_get().size(), 1u);
    EXPECT_EQ(PRINTLINES_get()[0].rfind("warning: data\\vexorm.o is damaged: 1 of its ", 0), 0u) << PRINTLINES_get()[0];
    // Models link to it; deleting everything keeps it.
    MODELASSETMODEL quad;
    quad.name = "q";
    const File f = file({{quad}});
    ASSERT_NE(SGR_createModel(SGR_createObject("q"), 0, 0, f.data, f.size, nullptr, "q", 0), nullptr);
    SGR_deleteAllObjects();
    EXPECT_EQ(gnNumLoaders, 1);
    SGR_purge();
    EXPECT_EQ(gpRenderMethodLoader, nullptr);
    EXPECT_EQ(gnNumLoaders, 0);
    SGR_init();  // for the fixture's purge
    std::remove((std::string(root) + "/data/vexorm.o").c_str());
    std::remove((std::string(root) + "/data").c_str());
    std::remove(root);
}
}  // namespace
