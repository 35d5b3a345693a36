// Fuzz target of the camera-library and camera-script readers: the first
// byte picks the file (even: "camera.dat", odd: "camscrpt.dat"), the rest is
// its image.  Every camera the reader keeps is evaluated at focus points on
// and off its grid, every script is loaded and played, as the pipe does.
// Seeds: files made by the camera writer.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "cmn/src/camera/camera.h"
#include "cmn/src/camera/camtools.h"
#include "core/mem.h"
#include "fuzz/support/fuzzenv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    [[maybe_unused]] static const bool ready = FUZZ_setup(MEM_initsize(8 << 20) > 0, "memory class 0");
    if (size < 1 || size > (1u << 20)) return 0;
    std::vector<uint8_t> image(data + 1, data + size);
    volatile float sum = 0;
    if ((data[0] & 1) == 0) {
        if (CAMTOOLS_setLibraryImage(image.data(), static_cast<int32_t>(image.size()))) {
            static const float points[][3] = {{0, 0, 0}, {-5000, 300, 9000}, {123.5f, 40, -77}};
            for (int32_t i = 0; i < CAMTOOLS_getLibraryCount(); ++i)
                for (const float *p : points) sum = sum + CAMTOOLS_getLibraryPosition(i, p)->pos[0];
        }
        CAMTOOLS_cleanLibrary();
    } else {
        if (CAMTOOLS_setScriptImage(image.data(), static_cast<int32_t>(image.size()))) {
            static const float origin[3] = {10, 0, -10};
            for (int32_t i = 0; i < CAMTOOLS_getScriptCount(); ++i) {
                CAMTOOLS_loadScriptStruct(CAMTOOLS_getScript(i), origin, i & 1, i & 2, 0, 0, 0.5f, 1);
                for (float t : {-1.0f, 0.0f, 0.1f, 1.0f, 100.0f}) sum = sum + CAMTOOLS_getScriptPosition(nullptr, nullptr, nullptr, t)->pos[1];
            }
        }
        CAMTOOLS_cleanScripts();
    }
    return 0;
}
