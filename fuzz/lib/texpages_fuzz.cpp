// Texture pages from shape files as the scene manager hands them over: the
// input is a little-endian length, a shape file of that many bytes and a
// second shape file.  The first makes a texture set (its "TXLY" comments
// read, pages composited, copied or used in place, mipmapped, shared), the
// second updates it; every page is then looked up, measured and asked for a
// named sub-image, and everything is deleted.  Each file's header states its
// own size, as a whole loaded file does: the target writes the true one.
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/mem.h"
#include "core/shape.h"
#include "fuzz/support/fuzzenv.h"
#include "lib/sgr/sgr.h"
#include "lib/sgr/sgr_obj.h"
#include "lib/sgr/sgr_tex.h"

namespace {
// A shape file of the bytes in console memory (null when too short to be
// one), its header's size set to what it holds.
void *file(const uint8_t *data, size_t size) {
    if (size < 16) return nullptr;
    auto *at = static_cast<uint8_t *>(MEM_allocalign("texture file", static_cast<int32_t>(size), 16, 0, 0));
    FUZZ_check(at != nullptr, "the texture file could not be held");
    std::memcpy(at, data, size);
    const uint32_t n = static_cast<uint32_t>(size);
    std::memcpy(at + 4, &n, 4);
    return at;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    FUZZENV_start();
    SGR_init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 4 || size > (1u << 20)) return 0;
    uint32_t first;
    std::memcpy(&first, data, 4);
    data += 4;
    size -= 4;
    if (first > size) first = static_cast<uint32_t>(size);
    void *files[2] = {file(data, first), file(data + first, size - first)};
    SGR_TexObj *set = SGRTEX_createObject("fuz", 1, &files[0]);
    if (set) {
        SGRTEX_updateObject(set, 1, &files[1]);
        for (int32_t i = 0; i < set->count; ++i) {
            SGR_Texture *page = SGRTEX_getTexture(set, set->pages[i] ? set->pages[i]->pageId : 0);
            int32_t w = 0, h = 0, x = 0, y = 0;
            SGRTEX_getTextureSize(page, &w, &h);
            SGRTEX_getShapeInfo(page, 0x61626364u, &x, &y, &w, &h);
        }
    }
    SGR_deleteAllObjects();
    for (void *f : files) MEM_free(f);
    // The comment reader alone, on the raw bytes.
    SGR_ShapeComment c;
    SGRTEX_readComment(reinterpret_cast<const char *>(data), static_cast<int32_t>(size < 256 ? size : 256), &c);
    return 0;
}
