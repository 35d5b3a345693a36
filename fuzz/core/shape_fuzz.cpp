// Fuzz target of the shape-file reader: any bytes are checked as a shape
// file; an accepted one is walked (lookups, sizes, attached records) and
// every shape in it is decoded, converted to 32-bit and copied.  Seeds: files
// made with the shape writer (tools/lib/shapewriter.h), e.g. those of the
// demo data set.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/shape.h"

namespace {

// Shapes are allocated on the host heap here.
void *hostalloc(const char *, int32_t size, uint32_t) { return size > 0 ? std::malloc(size_t(size)) : nullptr; }
void *hostallocalign(const char *, int32_t size, int32_t, int32_t, uint32_t) { return hostalloc(nullptr, size, 0); }
int32_t hostfree(void *block) {
    std::free(block);
    return 1;
}

// Decoding allocates the unpacked size a stream announces: keep it small.
constexpr int32_t MAXDECODED = 1 << 22;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size > (1u << 24)) return 0;
    SHAPE_setmemcallbacks(hostalloc, hostallocalign, hostfree);
    std::vector<uint32_t> words(size / 4 + 1);
    std::memcpy(words.data(), data, size);
    void *file = words.data();
    if (!SHAPE_validate(file, static_cast<int32_t>(size))) return 0;
    SHAPE_version(file);
    for (int32_t i = 0; i < SHAPE_count(file); i++) {
        SHAPE *s = SHAPE_pointer(file, i);
        char name[5] = {};
        SHAPE_name(file, i, name);
        SHAPE_locate(file, name);
        SHAPE_comment(s);
        SHAPE_hotspots(s);
        SHAPE_metalbin(s);
        if (const char *longName = SHAPE_longname(s)) SHAPE_locate(file, longName);
        if (SHAPE_size(s) > MAXDECODED || SHAPE_clonesize(s) > MAXDECODED) continue;
        SHAPE_getpixeladr(s, s->w / 2, s->h / 2, 0);
        if (SHAPE *copy = SHAPE_clone(s)) hostfree(copy);
        SHAPE *plain = SHAPE_unpack(s);
        if (!plain) continue;
        if (SHAPE_size(plain) <= MAXDECODED)
            if (SHAPE *deep = SHAPE_converttypex(plain, SHAPE_TYPE32, 1, 0, 0)) hostfree(deep);
        hostfree(plain);
    }
    return 0;
}
