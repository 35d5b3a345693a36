// DMA controller stand-in, channels 1 and 2: the source-chain walker, IRQ
// tags and their interrupts, the scheduler's two orders, stalls and the
// reset sequence, costed transfers, and bad chains.
#include <gtest/gtest.h>
#include <sanitizer/asan_interface.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/dmac/dmac.h"
#include "platform/gs/gsbus.h"
#include "platform/kernel/kernel.h"
#include "platform/memory/eemap.h"
#include "tests/support/gspacket.h"
#include "tests/support/kernelenv.h"
#include "tests/support/ramclass.h"

namespace {

uint32_t at(int32_t channel, uint32_t offset) { return DMAC_BLOCK[channel] + offset; }
uint32_t chcr(int32_t channel) { return KREG_read32(at(channel, DMAC_CHCR)); }
uint32_t tagId(int32_t channel) { return (chcr(channel) >> 28) & 7u; }
bool running(int32_t channel) { return (chcr(channel) & DMAC_START) != 0; }

// Chain kicks as the graphics library makes them.
constexpr uint32_t KICK_VIF1 = 0x185, KICK_GIF = 0x184;
uint32_t kickOf(int32_t channel) { return channel == DMAC_VIF1 ? KICK_VIF1 : KICK_GIF; }

void kick(int32_t channel, uint32_t tadr) {
    KREG_write32(at(channel, DMAC_TADR), tadr);
    KREG_write32(at(channel, DMAC_CHCR), kickOf(channel));
}

// Lets the kernel run what is due: scheduler passes and interrupt handlers.
void settle(int32_t passes = 8) {
    for (int32_t i = 0; i < passes; i++) KERNEL_spin();
}

struct Block {
    uint32_t madr, qwc;
    bool operator==(const Block &o) const { return madr == o.madr && qwc == o.qwc; }
};

// What the units and the sink saw.
std::vector<Block> unitBlocks[2], sinkBlocks[2];

uint32_t takeVif(const void *, uint32_t madr, uint32_t qwc) {
    unitBlocks[0].push_back({madr, qwc});
    return qwc;
}
uint32_t takeGif(const void *, uint32_t madr, uint32_t qwc) {
    unitBlocks[1].push_back({madr, qwc});
    return qwc;
}
const GSBUSUNIT recordingVif{takeVif, nullptr, nullptr, nullptr};
const GSBUSUNIT recordingGif{takeGif, nullptr, nullptr, nullptr};

void sink(int32_t channel, uint32_t, uint32_t madr, uint32_t qwc, uint32_t) {
    if (channel == DMAC_VIF1 || channel == DMAC_GIF) sinkBlocks[channel - 1].push_back({madr, qwc});
}

int32_t dmacInterrupts[3];
int32_t countDmac(int32_t channel) {
    if (channel >= 0 && channel < 3) dmacInterrupts[channel]++;
    return 0;
}

class DmaChain : public testing::Test {
protected:
    static void SetUpTestSuite() {
        KERNELENV_start();
        TESTRAM_init();
        DMAC_install();
    }
    void SetUp() override {
        fresh();
        for (int32_t c : {DMAC_VIF1, DMAC_GIF}) {
            handlers[c] = AddDmacHandler(c, countDmac, -1);
            EnableDmac(c);
        }
    }
    void TearDown() override {
        for (int32_t c : {DMAC_VIF1, DMAC_GIF}) RemoveDmacHandler(c, handlers[c]);
        fresh();
    }
    // A case of a table starts from here: no units, no records, no state.
    static void fresh() {
        for (int32_t p = 0; p < GSBUS_PLACES; p++) GSBUS_reset(p), GSBUS_attach(p, nullptr);
        DMAC_reset();
        for (auto *v : {unitBlocks, sinkBlocks})
            for (int i = 0; i < 2; i++) v[i].clear();
        std::memset(dmacInterrupts, 0, sizeof dmacInterrupts);
    }
    int32_t handlers[3] = {};
};

// A chain of hand-assembled tags, walked on either channel.
struct ChainCase {
    const char *name;
    // Builds the chain in main (walked from quadword 0) with data elsewhere
    // in far; returns the blocks expected, in order.
    std::function<std::vector<Block>(GsPacket &main, GsPacket &far)> build;
    uint32_t finalTadr;  // quadword index in main
    uint32_t id, asp;
    bool error;
};

TEST_F(DmaChain, TablesOfChainsDeliverEachBlockOnceInOrder) {
    const ChainCase cases[] = {
        {"CNT then END",
         [](GsPacket &m, GsPacket &) {
             m.cnt(2), m.quad(1, 1), m.quad(2, 2), m.end();
             return std::vector<Block>{{m.at(1), 2}};
         },
         4, DMAC_TAG_END, 0, false},
        {"NEXT jumping back",
         [](GsPacket &m, GsPacket &) {
             m.next(m.at(3), 1), m.quad(1, 1);  // 0: on to 3
             m.end();                             // 2: the end
             m.cnt(1), m.quad(2, 2);              // 3
             m.next(m.at(2));                     // 5: back to 2
             return std::vector<Block>{{m.at(1), 1}, {m.at(4), 1}};
         },
         3, DMAC_TAG_END, 0, false},
        {"REF and REFS",
         [](GsPacket &m, GsPacket &f) {
             f.quad(1, 1), f.quad(2, 2), f.quad(3, 3);
             m.ref(f.at(0), 2), m.refs(f.at(2), 1), m.end();
             return std::vector<Block>{{f.at(0), 2}, {f.at(2), 1}};
         },
         3, DMAC_TAG_END, 0, false},
        {"REFE stops after its data",
         [](GsPacket &m, GsPacket &f) {
             f.quad(1, 1), f.quad(2, 2);
             m.cnt(1), m.quad(5, 5), m.refe(f.at(0), 2), m.cnt(1), m.quad(6, 6);
             return std::vector<Block>{{m.at(1), 1}, {f.at(0), 2}};
         },
         3, DMAC_TAG_REFE, 0, false},
        {"CALL nested twice, RET twice",
         [](GsPacket &m, GsPacket &f) {
             m.call(f.at(0), 1), m.quad(1, 1), m.end(1), m.quad(9, 9);
             f.call(f.at(3), 1), f.quad(2, 2);  // 0: into 3, back at 2
             f.ret(0);                           // 2
             f.ret(1), f.quad(3, 3);             // 3
             return std::vector<Block>{{m.at(1), 1}, {f.at(1), 1}, {f.at(4), 1}, {m.at(3), 1}};
         },
         4, DMAC_TAG_END, 0, false},
        {"a third CALL is refused",
         [](GsPacket &m, GsPacket &f) {
             m.call(f.at(0)), m.end();
             f.call(f.at(1)), f.call(f.at(2)), f.end();
             return std::vector<Block>{};
         },
         UINT32_MAX, DMAC_TAG_CALL, 2, true},
        {"END with data",
         [](GsPacket &m, GsPacket &) {
             m.end(2), m.quad(1, 1), m.quad(2, 2), m.cnt(1), m.quad(3, 3);
             return std::vector<Block>{{m.at(1), 2}};
         },
         3, DMAC_TAG_END, 0, false},
    };
    for (int32_t channel : {DMAC_VIF1, DMAC_GIF}) {
        for (const ChainCase &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (channel == DMAC_VIF1 ? " on VIF1" : " on GIF"));
            fresh();
            GSBUS_attach(GSBUS_VIF1, &recordingVif);
            GSBUS_attach(GSBUS_GIF, &recordingGif);
            DMAC_setsink(sink);
            // A channel that has never run reads idle.
            EXPECT_EQ(chcr(channel), 0u);
            GsPacket m(16), f(16);
            std::vector<Block> expected = c.build(m, f);
            kick(channel, m.at(0));
            settle();
            const int32_t i = channel - 1;
            EXPECT_EQ(unitBlocks[i], expected);
            EXPECT_EQ(sinkBlocks[i], expected);  // the sink sees what the unit took
            EXPECT_TRUE(unitBlocks[1 - i].empty());
            EXPECT_FALSE(running(channel));
            EXPECT_EQ(tagId(channel), c.id);
            EXPECT_EQ((chcr(channel) & DMAC_CHCR_ASP) >> 4, c.asp);
            EXPECT_EQ(DMAC_error(channel), c.error ? 1 : 0);
            if (c.error) {
                EXPECT_NE(std::string(DMAC_message()).find("CALL"), std::string::npos) << DMAC_message();
                EXPECT_NE(KREG_read32(DMAC_STAT) & DMAC_STAT_BUSERROR, 0u);
                EXPECT_EQ(dmacInterrupts[channel], 0);
            } else {
                EXPECT_EQ(KREG_read32(at(channel, DMAC_TADR)), m.at(c.finalTadr));
                EXPECT_EQ(KREG_read32(at(channel, DMAC_QWC)), 0u);
                EXPECT_EQ(dmacInterrupts[channel], 1);
            }
        }
    }
}

// The assembler's words, as the lists of the graphics library hold them.
TEST_F(DmaChain, PacketAssemblerWritesTheHardwareLayouts) {
    struct Case {
        const char *name;
        std::function<void(GsPacket &)> build;
        std::vector<uint32_t> words;
    };
    const Case cases[] = {
        {"END tag", [](GsPacket &p) { p.end(); }, {0x70000000u, 0, 0, 0}},
        {"barrier CNT with IRQ", [](GsPacket &p) { p.cnt(0, true); }, {0x90000000u, 0, 0, 0}},
        {"NEXT with its address", [](GsPacket &p) { p.next(0x00123450u, 3); }, {0x20000003u, 0x00123450u, 0, 0}},
        {"DIRECT ends its quadword", [](GsPacket &p) { p.vif(GSPACKET_FLUSH), p.direct(9); },
         {0x11000000u, 0, 0, 0x50000009u}},
        {"UNPACK V4-32 unsigned, TOPS-relative",
         [](GsPacket &p) { p.unpack(GSPACKET_V4_32, 2, 0x10, GSPACKET_USN | GSPACKET_FLG); }, {0x6C02C010u}},
        {"UNPACK V4-16 masked", [](GsPacket &p) { p.unpack(GSPACKET_V4_16, 1, 0x3FF, GSPACKET_MASKED); },
         {0x7D0103FFu}},
        {"GIF tag of 5 A+D writes", [](GsPacket &p) { p.gifPacked(5, {GSPACKET_AD}); },
         {0x8005u, 0x10000000u, 0xEu, 0}},
        {"A+D write", [](GsPacket &p) { p.ad(0x3F, 0x123456789ull); }, {0x23456789u, 0x1u, 0x3Fu, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GsPacket p(2);
        c.build(p);
        EXPECT_EQ(std::vector<uint32_t>(p.words(), p.words() + c.words.size()), c.words);
        EXPECT_EQ(p.at(0) % 16, 0u);
    }
    // close() counts the quadwords after the tag.
    GsPacket p(4);
    uint32_t t = p.cnt();
    p.quad(1, 1), p.quad(2, 2);
    p.close(t);
    EXPECT_EQ(p.words()[0], 0x10000002u);
}

// A chain with an IRQ tag between two blocks.
struct IrqChain {
    GsPacket p{8};
    IrqChain() { p.cnt(1), p.quad(1, 1), p.cnt(0, true), p.cnt(1), p.quad(2, 2), p.end(); }
};

TEST_F(DmaChain, IrqTagStopsAfterItsDataAndResumes) {
    GSBUS_attach(GSBUS_GIF, &recordingGif);
    IrqChain c;
    kick(DMAC_GIF, c.p.at(0));
    settle();
    // Stopped after the IRQ tag: STR clear, the tag in CHCR, the line once.
    EXPECT_EQ(unitBlocks[1], (std::vector<Block>{{c.p.at(1), 1}}));
    EXPECT_FALSE(running(DMAC_GIF));
    EXPECT_EQ(chcr(DMAC_GIF) >> 28, 0x9u);  // IRQ, CNT
    EXPECT_EQ(KREG_read32(at(DMAC_GIF, DMAC_TADR)), c.p.at(3));
    EXPECT_EQ(dmacInterrupts[DMAC_GIF], 1);
    // D_STAT: the channel bit clears when written with 1; mask bits toggle.
    EXPECT_EQ(KREG_read32(DMAC_STAT) & 4u, 4u);
    KREG_write32(DMAC_STAT, 4u | 0x40000u);
    EXPECT_EQ(KREG_read32(DMAC_STAT), 0x40000u);
    KREG_write32(DMAC_STAT, 0x40000u);
    EXPECT_EQ(KREG_read32(DMAC_STAT), 0u);

    // Writing STR again goes on with the next tag.
    KREG_write32(at(DMAC_GIF, DMAC_CHCR), KICK_GIF);
    settle();
    EXPECT_EQ(unitBlocks[1], (std::vector<Block>{{c.p.at(1), 1}, {c.p.at(4), 1}}));
    EXPECT_EQ(tagId(DMAC_GIF), DMAC_TAG_END);
    EXPECT_EQ(dmacInterrupts[DMAC_GIF], 2);

    // Without the tag interrupt enable the IRQ bit does not stop the chain.
    unitBlocks[1].clear();
    KREG_write32(at(DMAC_GIF, DMAC_TADR), c.p.at(0));
    KREG_write32(at(DMAC_GIF, DMAC_CHCR), KICK_GIF & ~DMAC_CHCR_TIE);
    settle();
    EXPECT_EQ(unitBlocks[1].size(), 2u);
    EXPECT_EQ(dmacInterrupts[DMAC_GIF], 3);
}

// The read-back source: a rectangle of known bytes.
uint32_t readbackGiven;
uint32_t giveReadback(void *data, uint32_t qwc) {
    auto *w = static_cast<uint32_t *>(data);
    for (uint32_t i = 0; i < qwc * 4; i++) w[i] = 0xA0000000u + readbackGiven * 4 + i;
    readbackGiven += qwc;
    return qwc;
}
const GSBUSUNIT readback{nullptr, giveReadback, nullptr, nullptr};

// The in-frame read-back, as the channel-1 handler does it: towards memory
// while the drawing list waits at its IRQ tag, then the list goes on.
uint32_t readbackDestination;
int32_t readbackRequest(int32_t) {
    if (!(chcr(DMAC_VIF1) & 0x80000000u)) return 0;
    KREG_write32(at(DMAC_VIF1, DMAC_MADR), readbackDestination);
    KREG_write32(at(DMAC_VIF1, DMAC_QWC), 2);
    KREG_write32(at(DMAC_VIF1, DMAC_CHCR), 0x184);
    EXPECT_FALSE(running(DMAC_VIF1));  // done at once, even in a handler
    KREG_write32(at(DMAC_VIF1, DMAC_CHCR), KICK_VIF1);
    return 0;
}

TEST_F(DmaChain, IrqTagOnChannelOneWhileChannelTwoIsStopped) {
    GSBUS_attach(GSBUS_VIF1, &recordingVif);
    GSBUS_attach(GSBUS_GIF, &recordingGif);
    GSBUS_attach(GSBUS_READBACK, &readback);
    readbackGiven = 0;
    int32_t id = AddDmacHandler(DMAC_VIF1, readbackRequest, 0);
    IrqChain texture, drawing;
    GsPacket destination(4);
    std::memset(destination.words(), 0, 64);
    readbackDestination = destination.at(0);

    kick(DMAC_GIF, texture.p.at(0));
    settle();
    ASSERT_EQ(dmacInterrupts[DMAC_GIF], 1);
    kick(DMAC_VIF1, drawing.p.at(0));
    settle();
    RemoveDmacHandler(DMAC_VIF1, id);
    // Channel 1 stopped at its IRQ tag, read back and went on to its END;
    // channel 2 stayed where its own IRQ tag left it.
    EXPECT_EQ(unitBlocks[0], (std::vector<Block>{{drawing.p.at(1), 1}, {drawing.p.at(4), 1}}));
    EXPECT_EQ(tagId(DMAC_VIF1), DMAC_TAG_END);
    EXPECT_EQ(destination.words()[0], 0xA0000000u);
    EXPECT_EQ(destination.words()[7], 0xA0000007u);
    EXPECT_EQ(destination.words()[8], 0u);
    EXPECT_EQ(unitBlocks[1].size(), 1u);
    EXPECT_FALSE(running(DMAC_GIF));
    EXPECT_EQ(KREG_read32(at(DMAC_GIF, DMAC_TADR)), texture.p.at(3));
    EXPECT_EQ(dmacInterrupts[DMAC_GIF], 1);
    // The IRQ stop, the read-back's end, the END.
    EXPECT_EQ(dmacInterrupts[DMAC_VIF1], 3);
}

// A toy frame: the GIF unit keeps the texture the last TEX0 write uploaded;
// each MARK code the VIF unit meets is a draw that samples it.  A code with
// the interrupt bit stalls VIF1 and raises its interrupt.
struct Frame {
    uint32_t texture = 0;
    bool vifStalled = false;
    std::vector<std::pair<uint32_t, uint32_t>> draws;  // (mark, texture seen)
    int32_t vifCount = 0, gifCount = 0, atBarrier = 0;
    uint32_t gifLoop = 0;
} frame;

constexpr uint32_t TEX0 = 0x06, TEXFLUSH = 0x3F;

uint32_t frameVifTake(const void *data, uint32_t, uint32_t qwc) {
    const auto *w = static_cast<const uint32_t *>(data);
    for (uint32_t q = 0; q < qwc; q++) {
        for (uint32_t i = 0; i < 4; i++) {
            uint32_t code = w[q * 4 + i];
            if ((code & 0x7F000000u) == GSPACKET_MARK) frame.draws.push_back({code & 0xFFFFu, frame.texture});
            if (code & GSPACKET_IRQ) {
                frame.vifStalled = true;
                KERNEL_raiseIntc(INTC_VIF1);
                return q + 1;
            }
        }
    }
    return qwc;
}
int32_t frameVifStalled() { return frame.vifStalled ? 1 : 0; }
void frameVifReset() { frame.vifStalled = false; }
uint32_t frameGifTake(const void *data, uint32_t, uint32_t qwc) {
    const auto *w = static_cast<const uint32_t *>(data);
    for (uint32_t q = 0; q < qwc; q++, w += 4) {
        if (frame.gifLoop == 0) {
            frame.gifLoop = w[0] & 0x7FFFu;  // a GIF tag of A+D writes
        } else {
            if ((w[2] & 0xFFu) == TEX0) frame.texture = w[0];
            frame.gifLoop--;
        }
    }
    return qwc;
}
const GSBUSUNIT frameVif{frameVifTake, nullptr, frameVifStalled, frameVifReset};
const GSBUSUNIT frameGif{frameGifTake, nullptr, nullptr, nullptr};

// The barrier protocol: the second side to arrive releases both.
void arrive() {
    if (++frame.atBarrier < 2) return;
    frame.atBarrier = 0;
    KREG_write32(at(DMAC_GIF, DMAC_CHCR), KICK_GIF);
    frame.vifStalled = false;  // VIF1_FBRST STC
    GSBUS_wake();
}
int32_t gifBarrier(int32_t) {
    if (tagId(DMAC_GIF) == DMAC_TAG_CNT) frame.gifCount++, arrive();
    return 0;
}
int32_t vifBarrier(int32_t) {
    frame.vifCount++;
    arrive();
    return 0;
}

// Uploads textures 1 and 2 to the same place and draws with each; with
// barriers, the drawing waits for each upload and the second upload waits
// for the first drawing.
struct TwoListFrame {
    GsPacket gif{32}, vif{32};
    explicit TwoListFrame(bool barriers) {
        auto upload = [&](uint32_t texture) {
            uint32_t t = gif.cnt();
            gif.gifPacked(1, {GSPACKET_AD}), gif.ad(TEX0, texture);
            gif.close(t);
        };
        auto gifBarrierPacket = [&] {
            uint32_t t = gif.cnt();
            gif.gifPacked(1, {GSPACKET_AD}), gif.ad(TEXFLUSH, 0);
            gif.close(t);
            gif.cnt(0, true);
        };
        auto vifBarrierPacket = [&] {
            vif.cnt(1), vif.vif(GSPACKET_FLUSHA), vif.vif(0), vif.vif(0), vif.vif(GSPACKET_NOP | GSPACKET_IRQ);
        };
        auto draw = [&](uint32_t mark) {
            vif.cnt(1), vif.vif(GSPACKET_MARK | mark), vif.vif(GSPACKET_MARK | (mark + 1));
        };
        upload(1);
        if (barriers) gifBarrierPacket(), vifBarrierPacket();
        draw(10);
        if (barriers) gifBarrierPacket(), vifBarrierPacket();
        upload(2);
        if (barriers) gifBarrierPacket(), vifBarrierPacket();
        draw(20);
        gif.end(), vif.end();
    }
};

TEST_F(DmaChain, BothOrdersAgreeWhenTheListsUseBarriers) {
    GSBUS_attach(GSBUS_VIF1, &frameVif);
    GSBUS_attach(GSBUS_GIF, &frameGif);
    int32_t gifId = AddDmacHandler(DMAC_GIF, gifBarrier, -1);
    int32_t vifId = AddIntcHandler(INTC_VIF1, vifBarrier, -1);
    EnableIntc(INTC_VIF1);
    auto run = [](bool barriers, bool channel1First) {
        DMAC_setchannel1first(channel1First);
        frame = Frame{};
        TwoListFrame lists(barriers);
        kick(DMAC_GIF, lists.gif.at(0));  // the texture list first, as the library kicks
        kick(DMAC_VIF1, lists.vif.at(0));
        settle(16);
        EXPECT_EQ(tagId(DMAC_GIF), DMAC_TAG_END);
        EXPECT_EQ(tagId(DMAC_VIF1), DMAC_TAG_END);
        EXPECT_EQ(frame.vifCount, frame.gifCount);
        return frame.draws;
    };
    using Draws = std::vector<std::pair<uint32_t, uint32_t>>;
    const Draws right{{10, 1}, {11, 1}, {20, 2}, {21, 2}};
    EXPECT_EQ(run(true, false), right);
    EXPECT_EQ(frame.vifCount, 3);
    EXPECT_EQ(run(true, true), right);
    // Without barriers the order decides what the drawing samples.
    EXPECT_NE(run(false, false), run(false, true));
    RemoveDmacHandler(DMAC_GIF, gifId);
    DisableIntc(INTC_VIF1);
    RemoveIntcHandler(INTC_VIF1, vifId);
}

// The drawing-path reset after a time-out: afterwards both channels are
// idle and the next frame runs.
void resetDrawingPath() {
    KREG_write32(DMAC_STAT, 2);
    KREG_write32(DMAC_PCR, KREG_read32(DMAC_PCR) & ~2u);
    KREG_write32(DMAC_ENABLEW, DMAC_ENABLE_HOLD);
    for (uint32_t r : {DMAC_CHCR, DMAC_MADR, DMAC_TADR, DMAC_QWC}) KREG_write32(at(DMAC_VIF1, r), 0);
    KREG_write32(DMAC_ENABLEW, 0);
    GSBUS_reset(GSBUS_VIF1);  // the VIF1 reset (VIF1_FBRST RST) of its unit
}

TEST_F(DmaChain, StalledFramesTimeOutAndTheResetLeavesBothChannelsUsable) {
    struct Case {
        const char *name;
        bool injectVifStall;  // else the drawing list loops on a NEXT tag
    };
    for (const Case &c : {Case{"VIF1 never leaves its stall", true}, Case{"a NEXT tag to itself", false}}) {
        SCOPED_TRACE(c.name);
        fresh();
        GSBUS_attach(GSBUS_VIF1, &recordingVif);
        GSBUS_attach(GSBUS_GIF, &recordingGif);
        DMAC_settaglimit(1000);
        IrqChain texture;
        GsPacket drawing(8);
        if (c.injectVifStall) {
            GSBUS_injectstall(GSBUS_VIF1, 1);
            drawing.cnt(1), drawing.quad(1, 1), drawing.end();
        } else {
            drawing.next(drawing.at(0));
        }
        kick(DMAC_GIF, texture.p.at(0));
        kick(DMAC_VIF1, drawing.at(0));
        // The wait for the END tag gives up after its polls.
        int32_t polls = 0;
        while (tagId(DMAC_VIF1) != DMAC_TAG_END && polls < 50) KERNEL_spin(), polls++;
        EXPECT_EQ(polls, 50);
        EXPECT_TRUE(unitBlocks[0].empty());
        resetDrawingPath();
        settle();
        EXPECT_FALSE(running(DMAC_VIF1));
        EXPECT_FALSE(running(DMAC_GIF));
        EXPECT_EQ(KREG_read32(DMAC_ENABLER), 0u);

        // The next frame runs normally.
        IrqChain next;
        unitBlocks[0].clear();
        kick(DMAC_GIF, next.p.at(0));
        kick(DMAC_VIF1, next.p.at(0));
        settle();
        EXPECT_EQ(unitBlocks[0].size(), 1u);  // up to its IRQ tag
        KREG_write32(at(DMAC_VIF1, DMAC_CHCR), KICK_VIF1);
        settle();
        EXPECT_EQ(unitBlocks[0].size(), 2u);
        EXPECT_EQ(tagId(DMAC_VIF1), DMAC_TAG_END);
        EXPECT_EQ(DMAC_error(DMAC_VIF1), 0);
    }
}

TEST_F(DmaChain, HoldStopsBothChannelsUntilReleased) {
    GSBUS_attach(GSBUS_GIF, &recordingGif);
    GsPacket p(4);
    p.cnt(1), p.quad(1, 1), p.end();
    KREG_write32(DMAC_ENABLEW, DMAC_ENABLE_HOLD);
    EXPECT_EQ(KREG_read32(DMAC_ENABLER), DMAC_ENABLE_HOLD);
    kick(DMAC_GIF, p.at(0));
    settle();
    EXPECT_TRUE(running(DMAC_GIF));
    EXPECT_TRUE(unitBlocks[1].empty());
    KREG_write32(DMAC_ENABLEW, 0);
    settle();
    EXPECT_EQ(tagId(DMAC_GIF), DMAC_TAG_END);
    EXPECT_EQ(unitBlocks[1].size(), 1u);
}

// Virtual time of each block's delivery.
std::vector<uint32_t> deliveredAt;
uint32_t takeTimed(const void *, uint32_t, uint32_t qwc) {
    deliveredAt.push_back(CpuGetCycleCount());
    return qwc;
}
const GSBUSUNIT timedGif{takeTimed, nullptr, nullptr, nullptr};

TEST_F(DmaChain, CostedTransfersLetTimePassRepeatably) {
    GSBUS_attach(GSBUS_GIF, &timedGif);
    GsPacket p(8);
    p.cnt(3), p.quad(1, 1), p.quad(2, 2), p.quad(3, 3), p.cnt(1), p.quad(4, 4), p.end();
    DMAC_setcost(100, 10);
    for (int32_t round = 0; round < 2; round++) {
        deliveredAt.clear();
        const uint32_t start = CpuGetCycleCount();
        kick(DMAC_GIF, p.at(0));
        EXPECT_TRUE(running(DMAC_GIF));
        while (running(DMAC_GIF)) KERNEL_spin();
        // 100 to start; then each tag and quadword 10: 4, 2 and 1 quadwords.
        ASSERT_EQ(deliveredAt.size(), 2u);
        EXPECT_EQ(deliveredAt[0] - start, 100u);
        EXPECT_EQ(deliveredAt[1] - start, 140u);
        EXPECT_EQ(CpuGetCycleCount() - start, 170u);
    }
    // A normal transfer costs the start and its quadwords.
    alignas(16) static uint8_t block[64];
    const uint32_t start = CpuGetCycleCount();
    KREG_write32(at(DMAC_GIF, DMAC_MADR), EEMAP_addr(block));
    KREG_write32(at(DMAC_GIF, DMAC_QWC), 4);
    KREG_write32(at(DMAC_GIF, DMAC_CHCR), 0x101);
    while (running(DMAC_GIF)) KERNEL_spin();
    EXPECT_EQ(CpuGetCycleCount() - start, 140u);
    EXPECT_EQ(KREG_read32(at(DMAC_GIF, DMAC_MADR)), EEMAP_addr(block) + 64);
}

// A list may point between the allocator's blocks, whose headers a
// sanitizer build poisons: the controller reads there as the hardware does.
TEST_F(DmaChain, TagsAreReadEvenWhereTheSanitizerPoisons) {
    GSBUS_attach(GSBUS_GIF, &recordingGif);
    GsPacket p(4);
    p.next(p.at(2)), p.quad(0, 0), p.end();
    ASAN_POISON_MEMORY_REGION(p.words() + 8, 16);
    kick(DMAC_GIF, p.at(0));
    settle();
    ASAN_UNPOISON_MEMORY_REGION(p.words() + 8, 16);
    EXPECT_EQ(tagId(DMAC_GIF), DMAC_TAG_END);
}

// Blocks in the program's own image are checked page by page once and the
// pages found mapped remembered: blocks on either side of a hole are taken
// in any order, and one across the hole is still refused.
TEST_F(DmaChain, BlocksInTheProgramImageAreRefusedAcrossAnUnmappedPage) {
    const uint32_t page = static_cast<uint32_t>(sysconf(_SC_PAGESIZE));
    alignas(65536) static uint8_t image[3 * 65536];
    ASSERT_LE(page, 65536u);
    ASSERT_LT(EEMAP_addr(image) + sizeof image, EEMAP_ramBase());
    ASSERT_EQ(munmap(image + page, page), 0);
    const uint32_t low = EEMAP_addr(image), high = EEMAP_addr(image + 2 * page);
    struct Step {
        uint32_t madr, qwc;
        bool taken;
    };
    const Step steps[] = {
        {low, 2, true}, {high, 2, true}, {low + 16, 1, true}, {high + 32, 4, true},
        {low + page - 32, 4, false}, {low, page / 8, false}, {high - 16, 2, false}, {high, 1, true},
    };
    for (const Step &st : steps) {
        SCOPED_TRACE(testing::Message() << std::hex << st.madr << " " << std::dec << st.qwc);
        fresh();
        GSBUS_attach(GSBUS_GIF, &recordingGif);
        GsPacket p(4);
        p.ref(st.madr, st.qwc), p.end();
        kick(DMAC_GIF, p.at(0));
        settle();
        EXPECT_EQ(DMAC_error(DMAC_GIF), st.taken ? 0 : 1);
        const std::vector<Block> expected = st.taken ? std::vector<Block>{{st.madr, st.qwc}} : std::vector<Block>{};
        EXPECT_EQ(unitBlocks[1], expected);
    }
}

// A unit that stalls before taking anything: the program may point the
// channel elsewhere meanwhile, and the block then comes from there.
bool refusing, refused;
std::vector<uint32_t> firstWords;
uint32_t takeOrRefuse(const void *data, uint32_t madr, uint32_t qwc) {
    refused = refusing;
    if (refusing) return 0;
    uint32_t w;
    std::memcpy(&w, data, 4);
    firstWords.push_back(w);
    unitBlocks[1].push_back({madr, qwc});
    return qwc;
}
int32_t refusingStalled() { return refused && refusing ? 1 : 0; }
const GSBUSUNIT refusingGif{takeOrRefuse, nullptr, refusingStalled, nullptr};

TEST_F(DmaChain, ABlockRepointedDuringAStallComesFromItsNewAddress) {
    alignas(16) static uint32_t first[8] = {0x11111111u}, second[8] = {0x22222222u};
    GSBUS_attach(GSBUS_GIF, &refusingGif);
    firstWords.clear();
    refusing = true, refused = false;
    KREG_write32(at(DMAC_GIF, DMAC_MADR), EEMAP_addr(first));
    KREG_write32(at(DMAC_GIF, DMAC_QWC), 2);
    KREG_write32(at(DMAC_GIF, DMAC_CHCR), 0x101);
    settle();
    ASSERT_TRUE(running(DMAC_GIF));
    ASSERT_TRUE(refused);
    KREG_write32(at(DMAC_GIF, DMAC_MADR), EEMAP_addr(second));
    refusing = false;
    GSBUS_wake();
    settle();
    EXPECT_FALSE(running(DMAC_GIF));
    EXPECT_EQ(unitBlocks[1], (std::vector<Block>{{EEMAP_addr(second), 2}}));
    EXPECT_EQ(firstWords, std::vector<uint32_t>{0x22222222u});
}

TEST_F(DmaChain, BadChainsStopWithTheBusErrorAndAMessage) {
    struct Case {
        const char *name;
        std::function<uint32_t(GsPacket &)> build;  // returns TADR
        const char *message;
    };
    const uint32_t end = EEMAP_ramEnd();
    const Case cases[] = {
        {"tag address outside memory", [&](GsPacket &p) { return p.next(0x0F000000u), p.at(0); }, "outside memory"},
        {"block outside memory", [&](GsPacket &p) { return p.ref(0x0F000000u, 1), p.at(0); }, "outside memory"},
        {"block past the end of memory", [&](GsPacket &p) { return p.ref(end - 16, 2), p.at(0); }, "outside memory"},
        {"block past the scratchpad", [&](GsPacket &p) { return p.ref(0x80003FF0u, 2), p.at(0); }, "outside memory"},
        {"tag past the top of the address space",
         [&](GsPacket &p) { return p.next(0xFFFFFFF0u), p.at(0); }, "outside memory"},
        {"misaligned tag", [&](GsPacket &p) { return p.next(p.at(1) + 4), p.at(0); }, "quadword"},
        {"a NEXT tag to itself", [&](GsPacket &p) { return p.next(p.at(0)), p.at(0); }, "without reaching an END"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        GSBUS_attach(GSBUS_GIF, &recordingGif);
        GsPacket p(4);
        kick(DMAC_GIF, c.build(p));
        settle();
        EXPECT_FALSE(running(DMAC_GIF));
        EXPECT_EQ(DMAC_error(DMAC_GIF), 1);
        EXPECT_NE(KREG_read32(DMAC_STAT) & DMAC_STAT_BUSERROR, 0u);
        EXPECT_NE(std::string(DMAC_message()).find(c.message), std::string::npos) << DMAC_message();
        EXPECT_EQ(dmacInterrupts[DMAC_GIF], 0);
        EXPECT_TRUE(unitBlocks[1].empty());
    }
}

}  // namespace
