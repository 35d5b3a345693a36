// The graphics device: resources built and returned through the hooks in
// order, with their tags and sizes; the context lists; the set-up values.
#include "vexo/include/cmn/vexo/device.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/kova.h"
#include "platform/dmac/dmac.h"
#include "platform/gs/vif1/vif1.h"
#include "platform/kernel/kernel.h"
#include "tests/support/abortlog.h"
#include "tests/vexo/cmn/support/vexoenv.h"
#include "vexo/include/cmn/vexo/viewport.h"
#include "vexo/include/ps2/vexo/dmamgr.h"
#include "vexo/include/ps2/vexo/rendercontext.h"
#include "vexo/include/ps2/vexo/texalloc.h"
#include "vexo/include/ps2/vexo/texturerendercontext.h"
#include "vexo/include/ps2/vexo/vualloc.h"

namespace {
using VEXOInternal::DevicePrivate;
using VEXOInternal::DmaMgr;

// One call to an allocation hook. Allocations and frees share one list, which keeps the order they
// came in.
struct Call {
    bool alloc;
    std::string tag;  // allocations only
    unsigned int size;
    unsigned int alignment;  // of the block handed out
    void *block;
};
// Global because the hooks are plain functions that cannot reach the fixture; SetUp empties it for
// each test.
std::vector<Call> calls;

void *recordMalloc(unsigned int size, const char *tag) {
    void *block = vexoenv::checkedMalloc(size, tag);
    // Finds the lowest set bit of the address, which is its alignment, and stops at 64: an address
    // ending in 0x30 gives 16.
    unsigned int alignment = 1;
    while (alignment < 64 && (reinterpret_cast<uintptr_t>(block) & alignment) == 0) alignment <<= 1;
    calls.push_back({true, tag, size, alignment, block});
    return block;
}
void recordFree(void *block, unsigned int size) {
    std::string tag;
    // A free brings no tag, so the tag of the live allocation is looked up, and this has to happen
    // before checkedFree takes the block back. An unknown block leaves the tag empty and still
    // goes on to checkedFree.
    auto it = vexoenv::live().find(block);
    if (it != vexoenv::live().end()) tag = it->second.tag;
    calls.push_back({false, tag, size, 0, block});
    vexoenv::checkedFree(block, size);
}

// The device's own tags, in the order they come (the loader pools' and
// symbol entries are the loader's business).
std::vector<std::string> sequence(bool allocs) {
    // Tag and size are joined into one string, such as "allocator 160", so that one comparison of
    // vectors covers order, tags and sizes.
    std::vector<std::string> out;
    for (const Call &c : calls)
        if (c.alloc == allocs && c.tag.find("Symbol") == std::string::npos)
            out.push_back(c.tag + " " + std::to_string(c.size));
    return out;
}

class DeviceTest : public VexoTest {
protected:
    void SetUp() override {
        VexoTest::SetUp();
        calls.clear();
        // Both recorders pass the call on to the checked functions, so the bookkeeping of vexoenv
        // still sees every block.
        VEXO::Device::SetNewOverride(recordMalloc);
        VEXO::Device::SetDeleteOverride(recordFree);
    }
};

TEST_F(DeviceTest, InitBuildsInOrderAndTheDeviceReturnsEveryBlockWithItsSize) {
    // Other handlers may be installed already, so only the change in the count is checked, here
    // and after the delete.
    const int32_t vifHandlers = KERNEL_intcHandlers(INTC_VIF1);
    // Cleared so that the 2 read below must have been set by Init.
    KREG_write32(VIF1_ERR, 0);
    VEXO::Device *device = new VEXO::Device;
    EXPECT_EQ(VEXO::Device::Get(), device);
    EXPECT_EQ(static_cast<void *>(&device->Extension()), static_cast<void *>(device));
    // The one call is the device's own allocation of 20 bytes.
    EXPECT_EQ(calls.size(), 1u);  // the constructor allocates nothing
    ASSERT_EQ(device->Init(), 1);

    // DMA controller on, VIF1 tag mismatches masked, the VIF1 handler added.
    EXPECT_EQ(KREG_read32(DMAC_CTRL) & 1u, 1u);
    // Bits 16 to 25 of this register are the enable bits of the ten DMA channels.
    EXPECT_EQ(KREG_read32(DMAC_PCR) & 0x03FF0000u, 0x03FF0000u);
    EXPECT_EQ(KREG_read32(VIF1_ERR), 2u);
    EXPECT_EQ(KERNEL_intcHandlers(INTC_VIF1), vifHandlers + 1);

    const std::string list = "VifListAccumulator::VifListAccumulator ";
    // List lengths count units of four bytes, so a length of 204800 takes 819200 bytes. There are
    // two lists of each default length, every one an object followed by its buffer. The 1600 bytes
    // of a DMAPerf buffer are 8 for each of the default 200 entries.
    const std::vector<std::string> built = {
        "VEXO::Device new 20",
        "VEXOInternal::VUmuAlloc new 32",
        "allocator 160",
        "VEXOInternal::TexAlloc new 128",
        "allocator 1024",
        "VEXOInternal::DmaMgr new 36",
        "VEXOInternal::VifListAccumulator new 32",
        list + std::to_string(204800 * 4),
        "VEXOInternal::VifListAccumulator new 32",
        list + std::to_string(102400 * 4),
        "VEXOInternal::VifListAccumulator new 32",
        list + std::to_string(204800 * 4),
        "VEXOInternal::VifListAccumulator new 32",
        list + std::to_string(102400 * 4),
        "VEXOInternal::DMAPerf new 32",
        "VEXO::DMAPerf Buffer 1600",
        "VEXO::DMAPerf Buffer 1600",
        "failed_shape 16784",
    };
    EXPECT_EQ(sequence(true), built);
    // DMA on this platform moves 16-byte quadwords, so a list must start on such a boundary.
    for (const Call &c : calls)
        if (c.tag == "VifListAccumulator::VifListAccumulator") { EXPECT_GE(c.alignment, 16u); }
    EXPECT_NE(DevicePrivate::gpDmaMgr, nullptr);
    EXPECT_EQ(DmaMgr::gInstalled, 1);
    EXPECT_EQ(DmaMgr::gpCurVifAcc, DevicePrivate::gpDmaMgr->mpVifAcc[0]);
    EXPECT_EQ(DmaMgr::gpKickVifAcc, nullptr);

    // The loader types and the published matrices.
    EXPECT_NE(VEXO::DynamicLoader::gConsPool.FindConstructor("VEXO::TAR"), nullptr);
    EXPECT_NE(VEXO::DynamicLoader::gConsPool.FindConstructor("Model"), nullptr);
    EXPECT_NE(VEXO::DynamicLoader::gRuntimeAllocConsPool.FindConstructor("VEXO::GeoPrimState"), nullptr);
    EXPECT_NE(VEXO::DynamicLoader::gRuntimeAllocConsPool.FindConstructor("VEXO::TAR"), nullptr);
    const struct {
        const char *name;
        const VEXOInternal::GlobalMatrix *matrix;
    } published[] = {
        {"VEXO::ViewPort::gpProjectionMatrix", &VEXOInternal::gGlobalProjectionMatrix},
        {"VEXO::ViewPort::gpViewMatrix", &VEXOInternal::gGlobalViewMatrix},
        {"VEXO::ViewPort::gpModelMatrix", &VEXOInternal::gGlobalModelMatrix},
        {"VEXO::ViewPort::gpModelViewMatrix", &VEXOInternal::gGlobalModelViewMatrix},
        {"VEXO::ViewPort::gpViewProjectionMatrix", &VEXOInternal::gGlobalViewProjectionMatrix},
        {"VEXO::ViewPort::gpModelViewProjectionMatrix", &VEXOInternal::gGlobalModelViewProjectionMatrix},
    };
    for (const auto &p : published) {
        bool found = false;
        void *at = VEXO::DynamicLoader::GetRegisteredVar(p.name, found);
        ASSERT_TRUE(found) << p.name;
        // The registered address is the matrix itself and not a copy, so what is written there
        // later reaches whoever resolved the name.
        EXPECT_EQ(at, p.matrix->m) << p.name;  // the storage itself
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p.matrix) % 16, 0u);
    }

    // Both contexts are left for the destructor to delete; the log is emptied so that only the
    // teardown is in it.
    device->NewRenderContext();
    device->Extension().NewTextureRenderContext();
    calls.clear();
    delete device;
    // Contexts, the built-in image, then the DMA manager, the texture and
    // micro-memory allocators, then the device itself.
    const std::vector<std::string> freed = {
        "RenderContext new " + std::to_string(sizeof(VEXO::RenderContext)),
        "TextureRenderContext new " + std::to_string(sizeof(VEXO::TextureRenderContext)),
        "failed_shape 16784",
        list + std::to_string(204800 * 4),
        "VEXOInternal::VifListAccumulator new 32",
        list + std::to_string(102400 * 4),
        "VEXOInternal::VifListAccumulator new 32",
        list + std::to_string(204800 * 4),
        "VEXOInternal::VifListAccumulator new 32",
        list + std::to_string(102400 * 4),
        "VEXOInternal::VifListAccumulator new 32",
        "VEXO::DMAPerf Buffer 1600",
        "VEXO::DMAPerf Buffer 1600",
        "VEXOInternal::DMAPerf new 32",
        "VEXOInternal::DmaMgr new 36",
        "allocator 1024",
        "VEXOInternal::TexAlloc new 128",
        "allocator 160",
        "VEXOInternal::VUmuAlloc new 32",
        "VEXO::Device new 20",
    };
    EXPECT_EQ(sequence(false), freed);
    // The destructor also undoes what is no allocation: the interrupt handler, the loader's
    // constructors, the current device and the registered variables.
    EXPECT_EQ(KERNEL_intcHandlers(INTC_VIF1), vifHandlers);
    EXPECT_EQ(VEXO::DynamicLoader::gConsPool.FindConstructor("Model"), nullptr);
    EXPECT_EQ(VEXO::Device::Get(), nullptr);
    EXPECT_EQ(DmaMgr::gInstalled, 0);
    // Starts as true, so the lookup itself has to report the miss.
    bool found = true;
    VEXO::DynamicLoader::GetRegisteredVar("VEXO::ViewPort::gpViewMatrix", found);
    EXPECT_FALSE(found);
}

TEST_F(DeviceTest, DeletingContextsKeepsTheRightOneCurrent) {
    // Contexts can be made on a device that has not been through Init.
    VEXO::Device device;
    struct Case {
        const char *name;
        int32_t made;                  // screen contexts made: a, b, c (c is current and the head)
        std::vector<int32_t> deleted;  // in this order
        int32_t current;               // index of the current one after, -1 none
        std::vector<int32_t> left;     // the list from its head
    };
    const Case cases[] = {
        {"current (the head) goes: the next head", 3, {2}, 1, {1, 0}},
        {"one behind the head: current stays", 3, {1}, 2, {2, 0}},
        {"the last one: none current", 1, {0}, -1, {}},
        {"every one from the tail", 3, {0, 1, 2}, -1, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<VEXO::RenderContext *> made;
        for (int32_t i = 0; i < c.made; ++i) {
            // A new context becomes current and goes to the head, so three of them give the list
            // 2, 1, 0.
            made.push_back(device.NewRenderContext());
            EXPECT_EQ(device.GetCurrentRenderContext(), made.back());
        }
        for (int32_t d : c.deleted) device.DeleteRenderContext(made[static_cast<size_t>(d)]);
        EXPECT_EQ(device.GetCurrentRenderContext(), c.current < 0 ? nullptr : made[static_cast<size_t>(c.current)]);
        std::vector<int32_t> left;
        // Turns the linked list back into indices, so that a lost context or a wrong order shows
        // in the comparison.
        for (VEXO::RenderContext *r = device.mPrivate.mpRenderContexts; r; r = r->mpNext)
            for (size_t i = 0; i < made.size(); ++i)
                if (made[i] == r) left.push_back(static_cast<int32_t>(i));
        EXPECT_EQ(left, c.left);
        while (device.mPrivate.mpRenderContexts) device.DeleteRenderContext(device.mPrivate.mpRenderContexts);
    }

    // A render-to-texture context never becomes the screen's current one,
    // and deleting it (even while it is the current render-to-texture
    // context) leaves the screen context current.
    VEXO::RenderContext *screen = device.NewRenderContext();
    VEXO::TextureRenderContext *first = device.Extension().NewTextureRenderContext();
    VEXO::TextureRenderContext *second = device.Extension().NewTextureRenderContext();
    EXPECT_EQ(device.mPrivate.mpTextureContexts, second);
    // Unlike a screen context, a new texture context does not become current by being made.
    EXPECT_EQ(device.GetCurrentTextureRenderContext(), nullptr);
    // Made current by hand, so that the delete has to clear it.
    DevicePrivate::SetCurrentTextureRenderContext(second);
    device.Extension().DeleteTextureRenderContext(second);
    EXPECT_EQ(device.GetCurrentRenderContext(), screen);
    EXPECT_EQ(device.GetCurrentTextureRenderContext(), nullptr);
    EXPECT_EQ(device.mPrivate.mpTextureContexts, first);
    // Left to the device's destructor: it deletes both lists.
}

TEST_F(DeviceTest, ListLengthsTakeEffectAtTheNextInit) {
    VEXO::Device *device = new VEXO::Device;
    VEXO::DeviceExtension &ext = device->Extension();
    const struct {
        int32_t vif, tex, perf;
        uint32_t timeout;
    } defaults{ext.GetDMABufferLength(), ext.GetTextureBufferLength(), ext.GetDMAPerfLength(),
               ext.GetDMATimeoutValue()};
    EXPECT_EQ(defaults.vif, 204800);
    EXPECT_EQ(defaults.tex, 102400);
    EXPECT_EQ(defaults.perf, 200);
    EXPECT_EQ(defaults.timeout, 300000000u);
    // Init takes the lengths in force when it runs. The later calls change what the getter returns
    // at once, while the lists already built keep 1024 and 512.
    ext.SetDMABufferLength(1024);
    ext.SetTextureBufferLength(512);
    device->Init();
    ext.SetDMABufferLength(4096);
    ext.SetTextureBufferLength(8);
    EXPECT_EQ(ext.GetDMABufferLength(), 4096);
    EXPECT_EQ(DmaMgr::gpCurVifAcc->mLength, 1024);
    EXPECT_EQ(DmaMgr::gpCurGifAcc->mLength, 512);
    delete device;
    ext.SetDMABufferLength(defaults.vif);
    ext.SetTextureBufferLength(defaults.tex);
}

// The default hooks ignore the tag and the size; an allocation that fails
// stops the program with a message instead of handing the library null.
TEST(DeviceHooks, DefaultsIgnoreTagAndSizeAndFailuresStop) {
    // The recorders of the fixture above must be out again, or the defaults would not be what is
    // tested.
    ASSERT_NE(VEXOInternal::VEXOMalloc, recordMalloc);
    void *a = VEXOInternal::VEXOMalloc(40, nullptr);
    void *b = VEXOInternal::VEXOMalloc(40, "anything at all");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % 16, 0u);
    // Wrong sizes on purpose: 40 bytes were asked for each time.
    VEXOInternal::VEXOFree(a, 0);
    VEXOInternal::VEXOFree(b, 123456);

    // The recorder returns instead of stopping, so the test can go on past the failure and read
    // the message.
    ABORTHOOK previous = KOVAabortmessage;
    KOVAabortmessage = ABORTLOG_record;
    ABORTLOG_text.clear();
    VEXOInternal::MallocHook hook = VEXOInternal::VEXOMalloc;
    VEXOInternal::VEXOMalloc = [](unsigned int, const char *) -> void * { return nullptr; };
    EXPECT_EQ(VEXOInternal::Allocate(96, "VEXO::TAR new"), nullptr);  // only because the hook returned
    // Both hooks go back before the text is checked, so that nothing after this runs with an
    // allocator that hands out null.
    VEXOInternal::VEXOMalloc = hook;
    KOVAabortmessage = previous;
    EXPECT_EQ(ABORTLOG_text, "VEXOMalloc: out of memory allocating 96 bytes for 'VEXO::TAR new'");
}

}  // namespace
