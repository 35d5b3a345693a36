// Shared set-up of the render-layer tests: one console heap for the suite
// (the loader's pools keep tables made through the render layer's hooks),
// the render layer started per test with the render methods linked, and
// model files built by the model-asset writer into console memory.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/mem.h"
#include "lib/sgr/sgr.h"
#include "lib/sgr/sgr_obj.h"
#include "lib/sgr/sgrd.h"
#include "platform/dmac/dmac.h"
#include "platform/gs/display/display.h"
#include "platform/gs/gs.h"
#include "platform/gs/gsregs.h"
#include "platform/gs/vu1/vu1.h"
#include "tests/support/kernelenv.h"
#include "tests/support/ramclass.h"
#include "tools/lib/elfwriter.h"
#include "tools/lib/modelasset.h"
#include "vexo/include/cmn/vexo/device.h"
#include "vexo/include/cmn/vexo/dynamicloader.h"
#include "vexo/include/cmn/vexo/vexomem.h"

class SgrFixture : public testing::Test {
protected:
    static void SetUpTestSuite() {
        previousMalloc = VEXOInternal::VEXOMalloc;
        previousFree = VEXOInternal::VEXOFree;
        VEXO::DynamicLoader::RegisterVar("", nullptr);
        VEXO::DynamicLoader::UnRegisterVar("");
        VEXO::Device *device = new VEXO::Device;
        device->Init();
        delete device;
        KERNELENV_start();
        TESTRAM_init();
        DMAC_install();
        GS_install();
    }
    // The published variables (registered through the render layer's hooks)
    // are withdrawn, and the library's own hooks are back for the tables it
    // made on the C heap and frees at exit.
    static void TearDownTestSuite() {
        for (const char *name : {"SpecularColour", "SpecularmapColour", "SpecularConstants", "DetailConstants",
                                 "EnvmapColour", "gShadowColour", "VEXOAnimationBuffer"}) {
            bool found = true;  // one entry per start-up
            while (VEXO::DynamicLoader::GetRegisteredVar(name, found), found) VEXO::DynamicLoader::UnRegisterVar(name);
        }
        VEXOInternal::VEXOMalloc = previousMalloc;
        VEXOInternal::VEXOFree = previousFree;
    }
    static inline VEXOInternal::MallocHook previousMalloc;
    static inline VEXOInternal::FreeHook previousFree;
    void SetUp() override {
        GS_setPaced(0);
        SGR_init();
        // The static settings a test may have changed.
        const MATRIX4 identity = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
        SGR_setModelViewMatrix(&identity);
        SGR_enableWidescreen(0);
        SGR_enableScreenSpaceMatrix(0);
        SGR_setPerspectiveMatrix(22.5f, 20.0f, 17500.0f);
        methods = image(MODELASSET_renderMethods(), &methodsSize);
        ASSERT_NE(_dynamicLoad(methods, methodsSize, nullptr, 0, 0), nullptr);
        gpRenderMethodLoader = &gaLoaderPool[0];
        SGRD_clearconsole();
    }
    void TearDown() override {
        SGR_purge();
        GS_setPaced(1);
        for (void *f : files) MEM_free(f);
        files.clear();
    }
    // The object's image in console memory (kept until the test ends).
    void *image(const ELFOBJECT &o, int32_t *size) {
        std::vector<uint8_t> bytes;
        EXPECT_EQ(ELFWRITER_build(o, bytes), 1);
        void *at = MEM_allocalign("sgr test file", static_cast<int32_t>(bytes.size()), 16, 0, 0);
        std::memcpy(at, bytes.data(), bytes.size());
        *size = static_cast<int32_t>(bytes.size());
        files.push_back(at);
        return at;
    }
    struct File {
        void *data;
        int32_t size;
    };
    File file(const MODELASSET &a) {
        File f;
        f.data = image(MODELASSET_object(a), &f.size);
        return f;
    }
    // The objects drawn at their first level of detail over a green
    // background for four frames, and the display's picture read back
    // (written to QURO_FRAMES under the name given, when set).
    static GSFRAME drawnFrame(std::initializer_list<SGR_Obj *> objects, const char *png = nullptr) {
        SGR_setBackgroundColour(0.0f, 0.53f, 0.0f);
        SGR_setPerspectiveMatrix(45.0f, 20.0f, 5000.0f);
        for (int32_t i = 0; i < 4; ++i) {
            SGR_beginFrame(1);
            for (SGR_Obj *o : objects) {
                EXPECT_EQ(SGR_calcObjectLOD(o), 1);
                SGR_renderObject(o, 0);
            }
            SGR_endFrame();
        }
        EXPECT_EQ(VU1_error(), 0) << VU1_message();
        GSFRAME frame;
        EXPECT_EQ(GSDISPLAY_readout(&frame), 1);
        if (const char *dir = std::getenv("QURO_FRAMES"); dir && png)
            GSPNG_write((std::string(dir) + "/" + png).c_str(), frame);
        return frame;
    }
    // A pixel of a read-back picture as 0xRRGGBB.
    static uint32_t pixelOf(const GSFRAME &frame, int32_t x, int32_t y) {
        const uint8_t *p = &frame.rgb[3 * (static_cast<size_t>(y) * frame.width + x)];
        return static_cast<uint32_t>(p[0]) << 16 | p[1] << 8 | p[2];
    }
    // Whether some console line since the last clear contains text.
    static bool warned(const char *text) {
        for (int32_t i = 0; i < SGRD_consolecount(); ++i)
            if (std::strstr(SGRD_getconsole(i), text)) return true;
        return false;
    }
    void *methods = nullptr;
    int32_t methodsSize = 0;
    std::vector<void *> files;
};
