// Asset objects: any bytes are linked in place, in one block or cut into two
// at a point the input chooses, with the graphics device's types registered
// (texture records become textures over images of the object); every symbol
// is then read and looked up, and the loader is destroyed.
// Every block the library allocated must come back with its size.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

#include "vexo/include/cmn/vexo/device.h"
#include "vexo/include/cmn/vexo/dynamicloader.h"
#include "vexo/include/cmn/vexo/print.h"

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

void *resolver(const char *name, bool &found) {
    found = name[0] == 'r';
    return found ? reinterpret_cast<void *>(0x00123450) : nullptr;
}

// An exact heap copy, so the sanitizer sees any access past its end.
std::unique_ptr<uint8_t[]> copy(const uint8_t *data, size_t size) {
    std::unique_ptr<uint8_t[]> out(new uint8_t[size ? size : 1]);
    if (size) memcpy(out.get(), data, size);
    return out;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 2 || size > (1u << 20)) return 0;
    static bool started = [] {
        VEXO::Device::SetNewOverride(checkedMalloc);
        VEXO::Device::SetDeleteOverride(checkedFree);
        VEXO::SetPrintHandler(quiet);
        (new VEXO::Device)->Init();  // kept for the whole run
        return true;
    }();
    (void)started;
    size_t before = blocks.size();
    // The first two bytes: the cut (0 = one block), in 1/256ths of the size.
    size_t cut = data[0] ? (size - 2) * data[0] / 256 : size - 2;
    bool noResolve = data[1] & 1;
    const uint8_t *object = data + 2;
    auto first = copy(object, cut);
    auto second = copy(object + cut, size - 2 - cut);
    {
        VEXO::DynamicLoader loader(first.get(), static_cast<unsigned int>(cut), second.get(),
                                   static_cast<unsigned int>(size - 2 - cut), noResolve, resolver);
        if (noResolve) loader.Resolve();
        VEXO::DynamicLoader::Symbol symbol;
        for (int i = 0; loader.GetNextSymbol("Model", i, symbol);) {
        }
        for (int i = 0; i < loader.GetCount(); ++i) {
            VEXO::DynamicLoader::Symbol s = loader.GetSymbol(i);
            void *at;
            loader.GetAddr(s.name, s.type, at);
            loader.GetIndex(s.name);
        }
        if (data[1] & 2) loader.Release();
    }
    if (blocks.size() != before || VEXO::hashhead) {
        fprintf(stderr, "the loader left blocks or its record behind\n");
        abort();
    }
    return 0;
}
