// Frame-buffer read-back on the graphics stand-ins: chunking, the queue
// order, the in-frame path through the channel-1 handler, the limits of the
// queues and empty rectangles.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/mem.h"
#include "platform/dmac/dmac.h"
#include "platform/gs/gsmem.h"
#include "platform/memory/eemap.h"
#include "platform/gs/gstest.h"
#include "tests/support/vexodevice.h"
#include "vexo/include/cmn/vexo/device.h"
#include "vexo/include/ps2/vexo/dmamgr.h"
#include "vexo/include/ps2/vexo/rendercontext.h"

namespace {
using VEXOInternal::DmaMgr;

// Shared steps for the read-back tests: bring up a screen, plant a known pattern in GS memory,
// hand out a guarded destination, run a frame and pick the read transfers out of the DMA log.
class ReadBackTest : public VEXODEVICETEST {
protected:
    // Sizes and depths have to be set before SetupFrameBuffers. Only the front depth varies; a
    // 16-bit front buffer of 640x448 takes 10 x 7 = 70 pages, which is where the back buffer then
    // starts.
    VEXO::RenderContext *screen(int32_t front) {
        VEXO::RenderContext *rc = makeDevice(8192, 4096)->NewRenderContext();
        rc->SetSize(640, 448);
        rc->SetFrontBufferDepth(front);
        rc->SetBackBufferDepth(32);
        rc->SetZBufferDepth(24);
        rc->SetSyncToVBL(false);
        EXPECT_EQ(rc->SetupFrameBuffers(), 1);
        // The hardware set-up, so later frames only read.
        rc->BeginFrame();
        rc->EndFrame();
        VEXOInternal::DevicePrivate::gpDmaMgr->WaitForDMACompletion();
        return rc;
    }
    // A pattern in a buffer, and the bytes a read of it gives.
    static std::vector<uint8_t> fill(uint32_t psm, uint32_t block, int32_t w, int32_t h, uint32_t seed) {
        // Every format but PSMCT32 is taken as two bytes a pixel, so a new format of another size
        // needs a case here.
        const int32_t bpp = psm == GSMEM_PSMCT32 ? 4 : 2;
        std::vector<uint8_t> bytes;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                // Mixing x and y into the value makes a shifted row or a swapped chunk show up in
                // the comparison.
                uint32_t v = (static_cast<uint32_t>(x) * 2654435761u) ^ (static_cast<uint32_t>(y) * 40503u) ^ seed;
                if (bpp == 2) v &= 0xFFFF;
                GSTEST_writepixel(psm, block, 10, static_cast<uint32_t>(x), static_cast<uint32_t>(y), v);
                // Low byte first and rows packed without padding, the layout the reads are
                // expected to leave in main memory. The buffer width of 10 above stands for 640
                // pixels.
                for (int32_t b = 0; b < bpp; ++b) bytes.push_back(static_cast<uint8_t>(v >> (8 * b)));
            }
        return bytes;
    }
    // The 16 extra bytes act as a guard: all is preset to 0xEE, so a write past the rectangle can
    // be seen. The 16-byte alignment is what DMA addresses need. The caller frees the result.
    static char *buffer(size_t bytes) {
        char *p = static_cast<char *>(MEM_allocalign("read-back", static_cast<int32_t>(bytes + 16), 16, 0, 0));
        std::memset(p, 0xEE, bytes + 16);
        return p;
    }
    // Normal (not chained) channel-1 transfers towards memory since index.
    static std::vector<DMACTRANSFER> reads(int32_t from) {
        std::vector<DMACTRANSFER> out;
        for (int32_t i = from; i < DMAC_transfercount(); ++i) {
            const DMACTRANSFER t = DMAC_transfer(i);
            // Bit 0 of chcr is the direction, clear for transfers towards memory; this drops the
            // frame's own display lists on the same channel.
            if (t.channel == DMAC_VIF1 && (t.chcr & 1) == 0) out.push_back(t);
        }
        return out;
    }
    // Runs an otherwise empty frame so that queued reads are carried out. The wait has to come
    // before a destination is compared or freed.
    void endFrame(VEXO::RenderContext *rc) {
        rc->BeginFrame();
        rc->EndFrame();
        VEXOInternal::DevicePrivate::gpDmaMgr->WaitForDMACompletion();
    }
};

TEST_F(ReadBackTest, SnapshotsInChunksEqualTheBuffer) {
    const struct {
        int32_t front;
        uint32_t psm;
        size_t bytes;
        std::vector<uint32_t> qwcs;
    } rows[] = {
        {32, GSMEM_PSMCT32, 1146880, {409 * 2560 / 16, 39 * 2560 / 16}},
        {16, GSMEM_PSMCT16S, 573440, {573440 / 16}},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.front);
        VEXO::RenderContext *rc = screen(r.front);
        const std::vector<uint8_t> want = fill(r.psm, 0, 640, 448, 0x1234);
        char *dest = buffer(r.bytes);
        EXPECT_EQ(rc->Extension().TakeSnapShot(dest), 1);
        // Taken before the frame, so the set-up transfers from screen() are not counted.
        const int32_t from = DMAC_transfercount();
        endFrame(rc);
        const std::vector<DMACTRANSFER> t = reads(from);
        ASSERT_EQ(t.size(), r.qwcs.size());
        for (size_t i = 0; i < t.size(); ++i) {
            EXPECT_EQ(t[i].qwc, r.qwcs[i]);
            // The second chunk lands right behind the first: 409 rows * 2560 bytes = 1047040.
            EXPECT_EQ(t[i].madr, EEMAP_addr(dest) + (i ? 1047040u : 0u));
        }
        EXPECT_EQ(std::memcmp(dest, want.data(), r.bytes), 0);
        EXPECT_EQ(static_cast<uint8_t>(dest[r.bytes]), 0xEE);  // nothing past the rectangle
        EXPECT_EQ(rc->Extension().mReadCount, 0);
        MEM_free(dest);
        // Each row builds its own device in screen(), so the old one goes first and no stale
        // pointer stays in the fixture.
        delete device;
        device = nullptr;
    }
}

TEST_F(ReadBackTest, QueuedReadsRunLastFirstAndTheQueueHoldsTen) {
    VEXO::RenderContext *rc = screen(16);
    fill(GSMEM_PSMCT16S, 0, 64, 8, 7);
    std::vector<char *> dests;
    for (int32_t i = 0; i < 10; ++i) {
        dests.push_back(buffer(64 * 8 * 2));
        EXPECT_EQ(rc->Extension().ReadRectAtEndOfFrame(dests.back(), 0, 10, 0, 0, 64, 8, 0x0A), 1);
    }
    char *extra = buffer(16);
    // The eleventh read is refused. Were it taken, its 1024 bytes would overrun this small buffer.
    EXPECT_EQ(rc->Extension().ReadRectAtEndOfFrame(extra, 0, 10, 0, 0, 64, 8, 0x0A), -1);
    // Empty rectangles are ignored rather than divided by.
    EXPECT_EQ(rc->Extension().ReadRectAtEndOfFrame(extra, 0, 10, 0, 0, 0, 8, 0x0A), 0);
    // Both empty reads return 0 and not -1 although the queue is full.
    EXPECT_EQ(rc->Extension().ReadRectAtEndOfFrame(extra, 0, 10, 0, 0, 64, 0, 0x0A), 0);
    const int32_t from = DMAC_transfercount();
    endFrame(rc);
    const std::vector<DMACTRANSFER> t = reads(from);
    ASSERT_EQ(t.size(), 10u);
    // Transfer 0 goes to dests[9], the last one queued, and transfer 9 to dests[0].
    for (size_t i = 0; i < t.size(); ++i) EXPECT_EQ(t[i].madr, EEMAP_addr(dests[9 - i]));
    for (char *d : dests) EXPECT_EQ(std::memcmp(d, dests[0], 64 * 8 * 2), 0);
    EXPECT_EQ(static_cast<uint8_t>(extra[0]), 0xEE);
    // The next frame has room again.
    EXPECT_EQ(rc->Extension().ReadRectAtEndOfFrame(extra, 0, 10, 0, 0, 8, 1, 0x0A), 1);
    for (char *d : dests) MEM_free(d);
    // This frame still writes 8 * 1 * 2 = 16 bytes to extra, so extra is freed after it, while the
    // reads into dests are already done.
    endFrame(rc);
    MEM_free(extra);
}

// The in-frame reads below read the back buffer (page 70 behind a 16-bit
// front buffer), which the frame's filtered copy only reads (it writes the
// front buffer before them).
constexpr int32_t BACK_PAGE = 70;

TEST_F(ReadBackTest, InFrameReadsGiveTheSameBytesThroughTheChannelHandler) {
    VEXO::RenderContext *rc = screen(16);
    // Stops the test if the layout moves, since the pattern would then be written to some other
    // place than the back buffer.
    ASSERT_EQ(rc->mPrivate.mFrameBuffer.page1, BACK_PAGE);
    const std::vector<uint8_t> want = fill(GSMEM_PSMCT32, BACK_PAGE * 32, 640, 448, 99);
    char *atEnd = buffer(want.size()), *inFrame = buffer(want.size());
    int32_t done = 0;
    rc->BeginFrame();
    // The record takes a block address, 32 blocks to a page, while ReadRectAtEndOfFrame below
    // takes the page itself.
    VEXO::ReadRectRec rec = {inFrame, BACK_PAGE * 32, 10, 0, 0, 640, 448, 0x00};
    EXPECT_EQ(rc->Extension().ReadRectDuringFrame(rec, &done), 1);
    // The call uses up the record as it cuts chunks, leaving no rows over. A record therefore
    // can't be passed twice.
    EXPECT_EQ(rec.mH, 0);
    EXPECT_EQ(rc->Extension().mInFrameWritten, 2);  // two chunks
    EXPECT_EQ(rc->Extension().ReadRectAtEndOfFrame(atEnd, BACK_PAGE, 10, 0, 0, 640, 448, 0x00), 1);
    rc->EndFrame();
    EXPECT_EQ(done, 0);  // the list has not run yet
    // Counted from after EndFrame, so only transfers made while the list runs are checked below.
    const int32_t from = DMAC_transfercount();
    VEXOInternal::DevicePrivate::gpDmaMgr->WaitForDMACompletion();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(rc->Extension().mInFrameServed, 2);
    // The pulls were made with tag interrupts on, and the list went on to its end.
    const std::vector<DMACTRANSFER> t = reads(from);
    ASSERT_EQ(t.size(), 2u);
    // 0x184 sets bits 8, 7 and 2; bit 7 is the tag interrupt enable, and bit 0 stays clear for the
    // direction to memory.
    for (const DMACTRANSFER &x : t) EXPECT_EQ(x.chcr & 0x1FF, 0x184u);
    EXPECT_EQ(DMAC_error(DMAC_VIF1), 0);
    EXPECT_EQ(std::memcmp(inFrame, want.data(), want.size()), 0);
    EXPECT_EQ(std::memcmp(atEnd, want.data(), want.size()), 0);
    MEM_free(atEnd);
    MEM_free(inFrame);
}

TEST_F(ReadBackTest, InFrameLimitsAndEmptyRectangles) {
    VEXO::RenderContext *rc = screen(16);
    const std::vector<uint8_t> want = fill(GSMEM_PSMCT32, BACK_PAGE * 32, 16, 1, 5);
    char *dest = buffer(64 * 64);
    rc->BeginFrame();
    // Fills all 64 places with one-chunk reads of 16 * 1 * 4 = 64 bytes, each into its own slot of
    // dest. No done flag is asked for.
    for (int32_t i = 0; i < 64; ++i) {
        VEXO::ReadRectRec rec = {dest + 64 * i, BACK_PAGE * 32, 10, 0, 0, 16, 1, 0x00};
        EXPECT_EQ(rc->Extension().ReadRectDuringFrame(rec, nullptr), 1);
    }
    VEXO::ReadRectRec over = {dest, BACK_PAGE * 32, 10, 0, 0, 16, 1, 0x00};
    EXPECT_EQ(rc->Extension().ReadRectDuringFrame(over, nullptr), -1);
    EXPECT_EQ(over.mH, 1);  // untouched
    int32_t done = 0;
    VEXO::ReadRectRec empty = {dest, 0, 10, 0, 0, 0, 16, 0x0A};
    // Returns 0 even with the 64 places taken, and sets the flag at once because no transfer will
    // come to set it.
    EXPECT_EQ(rc->Extension().ReadRectDuringFrame(empty, &done), 0);
    EXPECT_EQ(done, 1);  // nothing to wait for
    rc->EndFrame();
    VEXOInternal::DevicePrivate::gpDmaMgr->WaitForDMACompletion();
    // Neither the refused read nor the empty one is counted.
    EXPECT_EQ(rc->Extension().mInFrameServed, 64);
    EXPECT_EQ(DMAC_error(DMAC_VIF1), 0);
    for (int32_t i = 0; i < 64; ++i) EXPECT_EQ(std::memcmp(dest + 64 * i, want.data(), 64), 0) << i;
    MEM_free(dest);
}

}  // namespace
