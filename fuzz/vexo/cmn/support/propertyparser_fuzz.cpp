// Property texts of on-demand asset objects: any text is parsed, and built
// into a texture block and a render state (the texture's image name found
// nowhere, so over failed_shape), which are then destroyed.  Every block the
// library allocated must come back with its size.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "vexo/include/cmn/vexo/device.h"
#include "vexo/include/cmn/vexo/dynamicloader.h"
#include "vexo/include/cmn/vexo/print.h"
#include "vexo/include/cmn/vexo/runtimealloc.h"
#include "vexo/include/cmn/vexo/tar.h"

namespace {
std::map<void *, unsigned int> blocks;

void *checkedMalloc(unsigned int size, const char *) {
    void *p = malloc(size ? size : 1);
    blocks[p] = size;
    return p;
}
void checkedFree(void *p, unsigned int size) {
    auto it = blocks.find(p);
    if (it == blocks.end() || it->second != size) {
        fprintf(stderr, "a block freed with a wrong size or twice\n");
        abort();
    }
    blocks.erase(it);
    free(p);
}
int quiet(const char *, va_list) { return 0; }

// One word of data and no symbols: the loader the constructors look in.
const uint8_t EMPTY_OBJECT[] = {
    0x7F, 'E', 'L', 'F', 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size > (1u << 16)) return 0;
    static VEXO::DynamicLoader *loader = [] {
        VEXO::Device::SetNewOverride(checkedMalloc);
        VEXO::Device::SetDeleteOverride(checkedFree);
        VEXO::SetPrintHandler(quiet);
        (new VEXO::Device)->Init();  // kept for the whole run
        static uint8_t object[sizeof EMPTY_OBJECT];
        memcpy(object, EMPTY_OBJECT, sizeof object);
        return new VEXO::DynamicLoader(object, sizeof object, nullptr);
    }();
    const size_t before = blocks.size();
    const std::string text(reinterpret_cast<const char *>(data), size);  // stops at a NUL, as a symbol name
    {
        VEXOInternal::PropertyParser parser(text.c_str());
        for (int32_t i = 0; i < parser.Count(); ++i)
            for (int32_t v = 0; v < parser[i].mCount; ++v)
                if (strlen(parser[i].mpValues[v].mpText) > size) abort();
    }
    int count = 0;
    bool destroy = false;
    void *textures = VEXOInternal::RuntimeAllocTARConstructor(text.c_str(), *loader, count, destroy);
    if (textures) VEXOInternal::RuntimeAllocTARDestructor(textures, count);
    void *state = VEXOInternal::RuntimeAllocGeoPrimStateConstructor(text.c_str(), *loader, count, destroy);
    VEXOInternal::RuntimeAllocGeoPrimStateDestructor(state, count);
    if (blocks.size() != before) {
        fprintf(stderr, "blocks left allocated\n");
        abort();
    }
    return 0;
}
