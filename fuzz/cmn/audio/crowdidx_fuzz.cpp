// The crowd events' index ("crowd.inf") and the rain image ("rain.crd")
// over any bytes, each held in a block of exactly its size: every variant
// the index gives lies inside the catalogue, and every rain curve inside
// the image.
#include <cstdint>

#include "cmn/src/audio/audcrd.h"
#include "fuzz/support/fuzzenv.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    FUZZENV_start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size > (1u << 16) || size < 2) return 0;
    // The first two bytes give the catalogue's size.
    const uint32_t catBytes = data[0] | (data[1] << 8);
    FuzzBytes image(data + 2, data + size);
    const uint32_t bytes = static_cast<uint32_t>(image.size());
    const uint32_t ids = AUDCRD_indexIds(image.data(), bytes);
    for (uint32_t id = 0; id < ids + 2 && id < 64; ++id)
        for (uint32_t pick = 0; pick < 4; ++pick) {
            uint32_t offset = 0;
            if (AUDCRD_variantOffset(image.data(), bytes, catBytes, id, pick * 7919u, &offset))
                FUZZ_check(offset < catBytes, "a variant outside the catalogue");
        }
    const int8_t *curves[AUDCRD_RAINTRACKS] = {};
    if (AUDCRD_rainCurves(image.data(), bytes, curves)) {
        for (const int8_t *c : curves) {
            const uint8_t *p = reinterpret_cast<const uint8_t *>(c);
            FUZZ_check(p >= image.data() && p + 512 <= image.data() + bytes, "a rain curve outside the image");
        }
    }
    return 0;
}
