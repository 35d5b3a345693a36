// Fuzz target of the stadium collision file reader: the input is the file
// image; every kept object's triangles are followed into its arrays, as the
// ball's collision test does.  Seeds: files made by the collision writer.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "cmn/src/ai/rules/field.h"
#include "core/mem.h"
#include "fuzz/support/fuzzenv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    [[maybe_unused]] static const bool ready = FUZZ_setup(MEM_initsize(8 << 20) > 0, "memory class 0");
    if (size > (1u << 20)) return 0;
    std::vector<uint8_t> image(data, data + size);  // a block of its own, as a loaded file
    Field = FIELD{};
    FIELD_loadCollisionImage(image.data(), static_cast<int32_t>(image.size()));
    volatile float sum = 0;
    for (int32_t i = 0; i < Field.collisionCount; ++i) {
        const COLLISION_OBJECT &o = Field.collisionObjects[i];
        for (int32_t t = 0; t < o.countC; ++t) {
            const uint16_t *tri = o.triangles + 4 * t;
            sum = sum + o.normals[3 * tri[0]] + o.vertices[3 * tri[1]] + o.vertices[3 * tri[2] + 1] +
                  o.vertices[3 * tri[3] + 2];
        }
    }
    FIELD_purgeField();
    return 0;
}
