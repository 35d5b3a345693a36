/*
 * Checks the simulated I/O processor as its callers see it: loading modules by name, calling the
 * USB keyboard server, waiting for the vertical blank and allocating from the processor's heap.
 * The processor and the simulated keyboards are global state, so the fixture resets both before
 * each test. A remote call needs its steps in order: load the module, bind the client, then call.
 * Binding looks the server up at that moment, so a client bound too early has to be bound again.
 * The USBKBSIM calls set what the server then puts in the receive buffer.
 */
#include "platform/iop/iop.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/iop/usbkb.h"
#include "platform/kernel/kernel.h"

namespace {

class Iop : public testing::Test {
protected:
    void SetUp() override {
        IOP_reset();
        USBKBSIM_reset();
    }
    void TearDown() override { IOP_reset(); }
};

// The start and stop handlers capture nothing, so they count in these. The test zeroes them first
// and can be repeated in one process.
int32_t starts = 0, stops = 0;

TEST_F(Iop, ModulesByFileName) {
    // Only the part after the last slash or backslash counts, without regard to case and without
    // the ;1 suffix: the second path loads MTAPMAN.IRX.
    EXPECT_GT(sceSifLoadModule("host0:/usr/local/iop/modules/padman.irx", 0, nullptr), 0);
    EXPECT_GT(sceSifLoadModule("cdrom0:\\GAME\\IOP\\MTAPMAN.IRX;1", 0, nullptr), 0);
    EXPECT_EQ(IOP_moduleloaded("padman.irx"), 1);
    EXPECT_EQ(IOP_moduleloaded("MTAPMAN.IRX"), 1);
    EXPECT_EQ(sceSifLoadModule("host0:/modules/nothere.irx", 0, nullptr), IOP_ERR_NOMODULE);
    // A path that ends in a slash has an empty file name, and padman.irx.bak shows that the whole
    // name must match, not just its beginning.
    EXPECT_EQ(sceSifLoadModule("host0:/modules/", 0, nullptr), IOP_ERR_NOMODULE);
    EXPECT_EQ(sceSifLoadModule("host0:/modules/padman.irx.bak", 0, nullptr), IOP_ERR_NOMODULE);
    EXPECT_EQ(sceSifLoadModule(nullptr, 0, nullptr), IOP_ERR_NOMODULE);
    EXPECT_EQ(sceSifUnloadModule(999), IOP_ERR_BADID);
    EXPECT_EQ(sceSifUnloadModule(0), IOP_ERR_BADID);
}

TEST_F(Iop, StartAndStopOncePerModule) {
    starts = stops = 0;
    ASSERT_EQ(IOP_addmodule("counted.irx", [] { starts++; }, [] { stops++; }), 1);
    int32_t a = sceSifLoadModule("host0:counted.irx", 0, nullptr);
    int32_t b = sceSifLoadModule("host0:COUNTED.IRX", 0, nullptr);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    // Each load gives its own id, but the module starts with the first load and stops with the
    // last unload. An id is spent once unloaded, even while the other one keeps the module
    // running.
    EXPECT_NE(a, b);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(sceSifUnloadModule(a), 0);
    EXPECT_EQ(sceSifUnloadModule(a), IOP_ERR_BADID);
    EXPECT_EQ(stops, 0);
    EXPECT_EQ(sceSifUnloadModule(b), 0);
    EXPECT_EQ(stops, 1);
}

TEST_F(Iop, KeyboardServerWhileLoaded) {
    SIFRPCCLIENT client = {};
    // Binding succeeds even with no server there, so the result says nothing: callers have to look
    // at client.serve.
    EXPECT_EQ(sceSifBindRpc(&client, USBKB_SERVERID, 0), 0);
    EXPECT_EQ(client.serve, nullptr);  // not loaded: no answer yet
    uint8_t send[USBKB_BUFFER] = {}, recv[USBKB_BUFFER] = {};
    EXPECT_EQ(sceSifCallRpc(&client, 1, 0, send, 128, recv, 128, nullptr, nullptr), IOP_ERR_NOSERVER);

    int32_t usbd = sceSifLoadModule("host0:usbd.irx", 0, nullptr);
    int32_t kb = sceSifLoadModule("host0:usbkb.irx", 0, nullptr);
    ASSERT_GT(usbd, 0);
    ASSERT_GT(kb, 0);
    sceSifBindRpc(&client, USBKB_SERVERID, 0);
    ASSERT_NE(client.serve, nullptr);

    USBKBSIM_connect(2, 1);
    const uint8_t keys[] = {4, 5};
    USBKBSIM_setkeys(2, 0x22, keys, 2);
    USBKBSIM_setlights(2, USBKB_LED_CAPS);
    int32_t done = 0;
    // The end function gets the address of done and has already run once when the call returns.
    ASSERT_EQ(sceSifCallRpc(&client, 1, 0, send, 128, recv, 128, [](void *p) { ++*static_cast<int32_t *>(p); },
                            &done),
              0);
    EXPECT_EQ(done, 1);
    // The reply to call 1 holds the slot count in byte 0 and one state byte per slot from byte 2
    // on, so slot 2 is recv[4].
    EXPECT_EQ(recv[0], USBKB_SLOTS);
    EXPECT_NE(recv[1], 0);
    EXPECT_EQ(recv[2 + 0], 0);
    EXPECT_NE(recv[2 + 2], 0);

    // Call 2 reads the slot number from the first four bytes of the send buffer.
    int32_t slot = 2;
    std::memcpy(send, &slot, 4);
    ASSERT_EQ(sceSifCallRpc(&client, 2, 0, send, 128, recv, 128, nullptr, nullptr), 0);
    // Lights, the length 8, the modifiers 0x22 and a zero, then the keys 4 and 5 with zeros in the
    // unused places. For an empty slot the length is 0.
    const uint8_t report[] = {USBKB_LED_CAPS, 8, 0x22, 0, 4, 5, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(recv, report, sizeof report), 0);
    slot = 1;
    std::memcpy(send, &slot, 4);
    sceSifCallRpc(&client, 2, 0, send, 128, recv, 128, nullptr, nullptr);
    EXPECT_EQ(recv[1], 0);  // no keyboard there

    // The server never writes past the receive size it is given.
    uint8_t small[8];
    std::memset(small, 0xAA, sizeof small);
    sceSifCallRpc(&client, 1, 0, send, 128, small, 4, nullptr, nullptr);
    EXPECT_EQ(small[0], USBKB_SLOTS);
    EXPECT_EQ(small[4], 0xAA);

    EXPECT_EQ(sceSifUnloadModule(kb), 0);
    // The client still holds its old binding, yet the call fails once the module is gone. Binding
    // again clears serve.
    EXPECT_EQ(sceSifCallRpc(&client, 1, 0, send, 128, recv, 128, nullptr, nullptr), IOP_ERR_NOSERVER);
    sceSifBindRpc(&client, USBKB_SERVERID, 0);
    EXPECT_EQ(client.serve, nullptr);
}

TEST_F(Iop, RawReplies) {
    ASSERT_GT(sceSifLoadModule("usbkb.irx", 0, nullptr), 0);
    SIFRPCCLIENT client = {};
    sceSifBindRpc(&client, USBKB_SERVERID, 0);
    USBKBSIM_connect(0, 1);
    uint8_t raw[200];
    // The values run from 1 to 200 and are never zero, so a byte written past the buffer would
    // show in the four zeroed bytes behind it. USBKB_BUFFER must not exceed 200, as the comparison
    // reads that much of raw.
    for (int32_t i = 0; i < 200; i++) raw[i] = static_cast<uint8_t>(i + 1);
    USBKBSIM_setrawreply(0, raw, 200);  // kept to the buffer size
    uint8_t send[USBKB_BUFFER] = {}, recv[USBKB_BUFFER + 4];
    std::memset(recv, 0, sizeof recv);
    sceSifCallRpc(&client, 2, 0, send, USBKB_BUFFER, recv, USBKB_BUFFER, nullptr, nullptr);
    EXPECT_EQ(std::memcmp(recv, raw, USBKB_BUFFER), 0);
    EXPECT_EQ(recv[USBKB_BUFFER], 0);
    USBKBSIM_setrawreply(0, nullptr, 0);
    sceSifCallRpc(&client, 2, 0, send, USBKB_BUFFER, recv, USBKB_BUFFER, nullptr, nullptr);
    EXPECT_EQ(recv[1], 8);
}

TEST_F(Iop, VerticalBlankWait) {
    constexpr uint64_t period = KERNEL_CPU_HZ / 60;
    VCLOCK_step(period / 3);
    uint64_t before = VCLOCK_now();
    IOP_waitvblank();
    uint64_t after = VCLOCK_now();
    EXPECT_EQ(after % period, 0u);
    EXPECT_GT(after, before);
    EXPECT_LE(after - before, period);
    // This wait starts exactly on a blank and must last a whole period instead of returning at
    // once.
    IOP_waitvblank();
    EXPECT_EQ(VCLOCK_now(), after + period);
}

// The processor heap: first fit in its own arena, 64-byte blocks, arena
// addresses; a freed gap is reused by the next block that fits in it.
TEST_F(Iop, HeapIsFirstFitInTheArena) {
    // Sizes are rounded up to 64: 100 takes 128 bytes, while 4096 fits exactly. Later, 4000
    // becomes 4032 and goes into the gap that b left.
    const uint32_t a = sceSifAllocIopHeap(100), b = sceSifAllocIopHeap(4096), c = sceSifAllocIopHeap(64);
    EXPECT_EQ(a, IOP_HEAP_BASE);
    EXPECT_EQ(b, IOP_HEAP_BASE + 128);
    EXPECT_EQ(c, IOP_HEAP_BASE + 128 + 4096);
    EXPECT_EQ(sceSifFreeIopHeap(b), 0);
    EXPECT_EQ(sceSifFreeIopHeap(b), -1);
    EXPECT_EQ(sceSifAllocIopHeap(5000), c + 64);  // too big for the gap
    EXPECT_EQ(sceSifAllocIopHeap(4000), b);
    EXPECT_EQ(sceSifAllocIopHeap(0), 0u);
    EXPECT_EQ(sceSifAllocIopHeap(static_cast<int32_t>(IOP_ARENA_SIZE)), 0u);
    EXPECT_NE(IOP_mem(IOP_ARENA_SIZE - 16, 16), nullptr);
    EXPECT_EQ(IOP_mem(IOP_ARENA_SIZE - 16, 17), nullptr);
    // The end of this range wraps round to 0x10 in 32 bits, so comparing the sum with the arena
    // size would let it through.
    EXPECT_EQ(IOP_mem(0xFFFFFFF0u, 32), nullptr);
    IOP_reset();  // a restarted processor has an empty heap
    EXPECT_EQ(sceSifAllocIopHeap(64), IOP_HEAP_BASE);
}

}  // namespace
