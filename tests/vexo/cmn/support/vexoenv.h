// Test environment of the graphics and animation library: checking
// allocation hooks and a print handler that keeps the messages.
#pragma once
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "vexo/include/cmn/vexo/device.h"
#include "vexo/include/cmn/vexo/dynamicloader.h"
#include "vexo/include/cmn/vexo/print.h"

namespace vexoenv {
struct Block {
    unsigned int size;
    std::string tag;
};
inline std::map<void *, Block> &live() {
    static std::map<void *, Block> blocks;
    return blocks;
}
inline std::string &printed() {
    static std::string text;
    return text;
}
inline int &badFrees() {
    static int count;
    return count;
}

inline void *checkedMalloc(unsigned int size, const char *tag) {
    void *block = malloc(size ? size : 1);
    live()[block] = Block{size, tag};
    return block;
}
// A block freed with another size than it was allocated with, or never
// allocated here, counts as a bad free.
inline void checkedFree(void *block, unsigned int size) {
    auto it = live().find(block);
    if (it == live().end() || it->second.size != size) {
        ++badFrees();
    } else {
        live().erase(it);
    }
    free(block);
}
inline int keep(const char *format, va_list arguments) {
    char text[2048];
    int n = vsnprintf(text, sizeof text, format, arguments);
    printed() += text;
    return n;
}
// A device made and initialised with the hooks installed now; delete it.
inline VEXO::Device *makeDevice() {
    VEXO::Device *device = new VEXO::Device;
    device->Init();
    return device;
}
}  // namespace vexoenv

// Every block the library allocates during a test must be freed, with its
// size, by the test's end.  The global pools' slot tables are made before
// the hooks are installed, so they outlive the test.
class VexoTest : public testing::Test {
protected:
    void SetUp() override {
        VEXO::DynamicLoader::gSymbolPool.AddSymbol("", nullptr);
        VEXO::DynamicLoader::gSymbolPool.RemoveSymbol("");
        delete vexoenv::makeDevice();
        vexoenv::live().clear();
        vexoenv::badFrees() = 0;
        vexoenv::printed().clear();
        VEXO::Device::SetNewOverride(vexoenv::checkedMalloc);
        VEXO::Device::SetDeleteOverride(vexoenv::checkedFree);
        VEXO::SetPrintHandler(vexoenv::keep);
    }
    void TearDown() override {
        VEXO::SetPrintHandler(nullptr);
        VEXO::SetPrintVerboseness(10);
        EXPECT_EQ(vexoenv::badFrees(), 0);
        for (const auto &[block, info] : vexoenv::live())
            ADD_FAILURE() << "not freed: " << info.size << " bytes, " << info.tag;
        EXPECT_EQ(VEXO::hashhead, nullptr);
        VEXO::Device::SetNewOverride(previousMalloc);
        VEXO::Device::SetDeleteOverride(previousFree);
    }
    const std::string &printed() const { return vexoenv::printed(); }
    void clearPrinted() { vexoenv::printed().clear(); }

private:
    VEXOInternal::MallocHook previousMalloc = VEXOInternal::VEXOMalloc;
    VEXOInternal::FreeHook previousFree = VEXOInternal::VEXOFree;
};
