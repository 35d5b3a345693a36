// Platform effects: the sound processor's reverb modes and their sound-RAM
// reserve, the balance words, the descriptors the driver receives, the
// mixer's reverb, and filters on mixer voices only.
#include <gtest/gtest.h>

#include <vector>

#include "platform/snddrv/snddrv.h"
#include "sound/cmn/sndctrl.h"
#include "sound/cmn/sndmath.h"
#include "sound/cmn/sndpktplay.h"
#include "sound/mix/sndfx.h"
#include "sound/mix/sndmix.h"
#include "sound/ps2/snddrvlink.h"
#include "sound/ps2/snddrvmem.h"
#include "sound/ps2/sndplatform.h"
#include "tests/sound/cmn/sndfixture.h"
#include "tools/lib/sndpatchwriter.h"
#include "tools/lib/zivozwriter.h"

namespace {

// Holds the critical section for the whole of each test, so the driver thread runs no frame
// between a call and the checks on the voice block, the mixer or the filter chains. The base class
// starts first, and TearDown leaves the section before the base class finishes, which keeps the
// enter and leave calls paired.
class SndPlatFx : public sndtest::Running {
  protected:
    void SetUp() override {
        sndtest::Running::SetUp();
        SNDSYS_entercritical();
    }
    void TearDown() override {
        SNDstopall();
        SNDfxinitbus(0, 0, 0, 0, 0);
        SNDSYS_leavecritical();
        sndtest::Running::TearDown();
    }
    // Puts the signed 16-bit word together from its two bytes, low byte first.
    int16_t balance(int32_t k) const {
        const uint8_t *b = snddrv.voiceblock + SNDVB_BALANCE + 2 * k;
        return static_cast<int16_t>(b[0] | b[1] << 8);
    }
};

// Follows the next links from the given node to the end; a null chain counts as 0.
int32_t countpri(SFILTERNODE *n, uint16_t priority) {
    int32_t count = 0;
    for (; n; n = n->next) count += n->priority == priority;
    return count;
}

int32_t created = 0;
// Sets up no state; the count shows how many voices were given a node.
void makefilter(SFILTERNODE *, uint32_t, uint32_t) { created++; }
// Hands the buffers on unchanged and returns the next node's result. It needs a node after it in
// the chain, and passes its own port along as the next one's input port.
int32_t passfilter(SFILTERNODE *n, int32_t frames, float *in, float *out, int32_t) {
    return n->next->process(n->next, frames, in, out, n->port);
}

}  // namespace

// Types are not mode numbers: 20 and 3 both give mode 3, 120 and 7 both give mode 7. Type 1 and
// the unknown 11, 200 and -3 fall back to mode 0, which still reserves 16 bytes.
TEST_F(SndPlatFx, EffectTypesSelectModesAndReserveSoundRam) {
    struct Case {
        int32_t type, mode;
        uint32_t reserved;
    } cases[] = {{0, 0, 16},      {1, 0, 16},       {5, 1, 0x226C0},   {10, 2, 0x21F40}, {20, 3, 0x24840},
                 {3, 3, 0x24840}, {40, 5, 0x2ADE0}, {50, 6, 0x2F6C0},  {120, 7, 0x38040}, {110, 8, 0x38040},
                 {100, 9, 0x23C00}, {7, 7, 0x38040}, {11, 0, 16},     {200, 0, 16},     {-3, 0, 16}};
    for (const Case &c : cases) {
        SNDfxinitbus(0x40, 100, c.type, 33, 44);
        EXPECT_EQ(snddrv.voiceblock[SNDVB_FXMODE], c.mode) << c.type;
        EXPECT_EQ(SNDDRV_spufxsize(c.mode), c.reserved) << c.type;
        // The limit counts 64-byte units below the reserve, rounded down. Type 5 leaves 0x200000 -
        // 0x226C0 = 1956160 bytes, or 30565 units; mode 0 leaves 32767.
        EXPECT_EQ(snddrvmem.fxlimit, (0x200000u - c.reserved) / 64) << c.type;
        EXPECT_EQ(snddrv.voiceblock[SNDVB_FXDEPTH], 33);
        EXPECT_EQ(snddrv.voiceblock[SNDVB_FXDELAY], 44);
    }
    // After the hall reverb every allocation stays below its work area.
    SNDfxinitbus(0x40, 100, 40, 0, 0);
    std::vector<uint32_t> got;
    // Allocates until the memory runs out, which a returned 0 signals, so the highest possible
    // block is among those checked. Each block's end must stay at or below 0x1D5220.
    for (uint32_t a; (a = SNDPLATFORM_memalloc(0, 0x10000)) != 0;) got.push_back(a);
    ASSERT_FALSE(got.empty());
    for (uint32_t a : got) EXPECT_LE(a + 0x10000, 0x200000u - 0x2ADE0u) << std::hex << a;
    for (uint32_t a : got) SNDPLATFORM_memfree(0, a);
}

TEST_F(SndPlatFx, TypeOneZeroesTheBalanceWords) {
    const float half[2] = {0.5f, 0.25f};
    SNDfxinitbus(0x40, 100, 40, 0, 0);
    SNDCTRL_fxoutputbalance(0, SNDCLASS_HARDWARE, 0, half);
    // The fraction is scaled by 32767 and cut, not rounded: 0.5 gives 16383 and 0.25 gives 8191.
    EXPECT_EQ(balance(0), 16383);
    EXPECT_EQ(balance(1), 8191);
    SNDfxinitbus(0x40, 100, 1, 0, 0);
    // The same non-zero balance is sent again after the type change, so the zeros below come from
    // the type and not from a balance that was never set.
    SNDCTRL_fxoutputbalance(0, SNDCLASS_HARDWARE, 0, half);
    EXPECT_EQ(snddrv.voiceblock[SNDVB_FXMODE], 0);
    EXPECT_EQ(balance(0), 0);
    EXPECT_EQ(balance(1), 0);
}

TEST_F(SndPlatFx, TheDriverReceivesDescriptorsOfTheirLength) {
    // Four taps in all, two in the first list and one in each of the others, which is where the
    // expected 4 * 4 + 8 bytes come from.
    const std::vector<uint8_t> taps = fxdesc::reverb({{30, 100, 64}, {55, 80, 20}}, {{80, 40, 0}}, {{10, 0, 0}});
    std::array<fxdesc::Config, 6> g;
    g[1].modules = {{0, 1, {}}};
    const std::vector<uint8_t> graph = fxdesc::graph(g);
    std::vector<uint8_t> odd = {'F', 'X', 5, 0, 1, 1, 1, 0};
    std::vector<uint8_t> huge = graph;
    huge[4] = 0x7F;  // a length the send area cannot hold
    struct Case {
        const char *name;
        int32_t selection;
        const std::vector<uint8_t> *d;
        int32_t type, length;
    } cases[] = {
        {"default", 2, nullptr, 0, 24},
        {"none", 0, nullptr, -1, 0},
        {"caller's taps", 1, &taps, 0, 4 * 4 + 8},
        {"caller's graph", 1, &graph, 10, static_cast<int32_t>(graph.size())},
        {"another type", 1, &odd, -1, 0},
        {"too long", 1, &huge, -1, 0},
    };
    for (const Case &c : cases) {
        // For this bus the fourth argument carries the descriptor's address as 32 bits, where the
        // hardware bus takes its depth. Selections without a descriptor pass 0. A descriptor that
        // is refused reads back like no effect at all: type -1, length 0.
        const uint32_t at = c.d ? static_cast<uint32_t>(reinterpret_cast<uintptr_t>(c.d->data())) : 0;
        SNDfxinitbus(0x20, 100, c.selection, static_cast<int32_t>(at), 0);
        EXPECT_EQ(SNDDRV_fxtype(), c.type) << c.name;
        EXPECT_EQ(SNDDRV_fxlength(), c.length) << c.name;
    }
}

TEST_F(SndPlatFx, TheMixerBusChoosesTheReverbOrAGraph) {
    SNDfxinitbus(0x10, 100, 2, 0, 0);
    EXPECT_EQ(SNDMIX_wetbustype(), 2);
    EXPECT_EQ(SNDMIXI_line(0)->length, SNDI_findprime(static_cast<int32_t>(MIXI_rate()), 100));
    std::array<fxdesc::Config, 6> g;
    g[0].modules = {{0, 1, {}}};
    const std::vector<uint8_t> graph = fxdesc::graph(g);
    SNDfxinitbus(0x10, 100, 1, static_cast<int32_t>(reinterpret_cast<uintptr_t>(graph.data())), 0);
    EXPECT_EQ(SNDMIX_wetbustype(), 1);
    EXPECT_EQ(MIXI_wethook(), SNDMIXI_modlapifxadd);
    // Comes after the graph on purpose: the null hook shows that switching the bus off also takes
    // the graph's hook away.
    SNDfxinitbus(0x10, 0, 0, 0, 0);
    EXPECT_EQ(SNDMIX_wetbustype(), 0);
    EXPECT_EQ(MIXI_wethook(), nullptr);
}

TEST_F(SndPlatFx, FiltersGoOnMixerVoicesOnly) {
    // The state size includes the node itself, here with 8 bytes of the filter's own behind it.
    // The 90 is the priority, by which the filter is later counted and removed.
    SNDFILTERDEF def = {5, sizeof(SFILTERNODE) + 8, 90, makefilter, passfilter, nullptr};
    created = 0;
    // A patch on the hardware class: -7 and nothing changes.
    SNDPLAYOPTS o;
    SNDplaysetdef(&o);
    const std::vector<uint8_t> p = SNDPW_splitpatch();
    const int32_t hw = SNDBANKI_playpatch(nullptr, static_cast<uint32_t>(p.size()), p.data(), 0, 0, &o);
    ASSERT_GE(hw, 0);
    EXPECT_EQ(SNDCTRL_filteradd(hw, &def), SNDERR_NOESTIMATE);
    EXPECT_EQ(created, 0);
    // Removing a filter that was never added is no error; the call still returns the voice's
    // index.
    EXPECT_EQ(SNDCTRL_filterremove(hw, 90), SNDVOICEI_get(hw));
    // A stereo sound on the mixer: each of its two voices gets one.
    alignas(16) static uint8_t area[SNDPKT_HEADERBYTES + 8 * SNDPKT_SLOTBYTES];
    const int32_t player = SNDPKTPLAY_create(nullptr, nullptr, 0, area, sizeof(area));
    ASSERT_GE(player, 0);
    const SNDSAMPLEFORMAT f = {48000, 2, 8};
    SNDSAMPLEATTR a;
    SND_attrsetdef(&a);
    a.voiceclass = SNDCLASS_MIXER | SNDCLASS_PLAIN;
    const int32_t h = SNDPKTPLAY_start(player, &f, &a, &o);
    ASSERT_GE(h, 0);
    const int32_t head = SNDVOICEI_get(h);
    const int32_t base = sndgs.opts.set.hwvoices + sndgs.opts.set.iopvoices;
    // Library voice indices run through the hardware and IOP voices before the mixer's, while
    // MIXI_voice counts from the first mixer voice, so the base is subtracted. The second
    // channel's voice is looked up through the head, not assumed to be its neighbour.
    const int32_t voices[2] = {head - base, sndgs.voices[head].channelvoice[1] - base};
    EXPECT_EQ(SNDCTRL_filteradd(h, &def), head);
    EXPECT_EQ(created, 2);
    for (int32_t v : voices) EXPECT_EQ(countpri(MIXI_voice(v)->chain, 90), 1) << v;
    // Refused definitions add nothing.
    SNDFILTERDEF small = def;
    // Four bytes cannot hold even the node, so the definition is refused and the filter already on
    // each voice stays the only one.
    small.statebytes = 4;
    EXPECT_EQ(SNDCTRL_filteradd(h, &small), SNDERR_FAIL);
    for (int32_t v : voices) EXPECT_EQ(countpri(MIXI_voice(v)->chain, 90), 1) << v;
    // One removal through the sound's handle clears both channel voices, just as one add reached
    // both.
    EXPECT_EQ(SNDCTRL_filterremove(h, 90), head);
    for (int32_t v : voices) EXPECT_EQ(countpri(MIXI_voice(v)->chain, 90), 0) << v;
    SNDPKTPLAY_stop(player);
    SNDPKTPLAY_destroy(player);
}
