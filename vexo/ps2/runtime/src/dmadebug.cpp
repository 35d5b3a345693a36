// The DMA diagnosis: register dump, channel states, chain walk and the VIF
// code decoder it steps over the data with.
#include "vexo/include/ps2/vexo/dmadebug.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include <sys/mman.h>
#include <unistd.h>

#include "platform/dmac/dmac.h"
#include "platform/gs/gsregs.h"
#include "platform/gs/vif1/vif1.h"
#include "platform/kernel/kernel.h"
#include "platform/memory/eemap.h"
#include "vexo/include/cmn/vexo/print.h"
#include "vexo/include/ps2/vexo/dmamgr.h"

namespace VEXO {
CorruptDMACallback VEXOCorruptDMACallback = nullptr;
void SetVEXOCorruptDMACallback(CorruptDMACallback callback) { VEXOCorruptDMACallback = callback; }
}  // namespace VEXO

namespace VEXOInternal {

// Indexed by the 3-bit ID field of a DMA tag, so the order is fixed by the hardware.
const char *const tagnames[8] = {"REFE", "CNT", "NEXT", "REF", "REFS", "CALL", "RET", "END"};

namespace {

// Controller registers beyond those the stand-in names.
constexpr uint32_t D_SQWC = 0x1000E030u, D_RBSR = 0x1000E040u, D_RBOR = 0x1000E050u, D_STADR = 0x1000E060u;
constexpr uint32_t GIF_TAG0 = 0x10003040u, GIF_CNT = 0x10003080u, GIF_P3CNT = 0x10003090u,
                   GIF_P3TAG = 0x100030A0u;
constexpr uint32_t GIF_CTRL_PSE = 8u;
constexpr uint32_t CHCR_STR = 0x100u, CHCR_IRQ = 0x80000000u;
constexpr uint32_t PROGRAM_BASE = 0x00100000u;  // the load address

uint32_t rd(uint32_t address) { return KREG_read32(address); }
void show(const char *name, uint32_t address) { std::printf("%-10s = 0x%08x\n", name, rd(address)); }

// The upper half of CHCR keeps the top bits of the last tag read, which is where the tag name and
// irq come from; the low bits are the channel's own control fields.
void channelState(const char *title, uint32_t chcr) {
    std::printf("%s\n   TAG = %s, irq = %d, str = %x, tie = %x, tte = %x, asp = %x, mod = %x, dir = %x\n", title,
                tagnames[(chcr >> 28) & 7u], static_cast<int>(chcr >> 31), (chcr >> 8) & 1u, (chcr >> 7) & 1u,
                (chcr >> 6) & 1u, (chcr >> 4) & 3u, (chcr >> 2) & 3u, chcr & 1u);
}

// The decoder's state.
struct Sim {
    int32_t pending = 0;  // data words still to come
    uint32_t code = 0;    // the last code
    int32_t column = 0;   // items on the printed line
};
// Shared by calls of VIFSim, so a payload may run on from one block of data into the next; a reset
// call must come before a new walk.
Sim sim;

void item(const char *text) {
    if (sim.column == 0) std::printf("    ");
    std::printf("%s", text);
    if (++sim.column == 8) {
        std::printf("\n");
        sim.column = 0;
    }
}

// Null means the code is not in this table, which holds for the UNPACK range from 0x60 up as well
// as for undefined codes; callers must sort out UNPACK themselves.
const char *codeName(uint32_t cmd) {
    switch (cmd) {
        case 0x00: return "NOP";
        case 0x01: return "STCYCL";
        case 0x02: return "OFFSET";
        case 0x03: return "BASE";
        case 0x04: return "ITOP";
        case 0x05: return "STMOD";
        case 0x06: return "MSKPATH3";
        case 0x07: return "MARK";
        case 0x10: return "FLUSHE";
        case 0x11: return "FLUSH";
        case 0x13: return "FLUSHA";
        case 0x14: return "MSCAL";
        case 0x15: return "MSCALF";
        case 0x17: return "MSCNT";
        case 0x20: return "STMASK";
        case 0x30: return "STROW";
        case 0x31: return "STCOL";
        case 0x4A: return "MPG";
        case 0x50: return "DIRECT";
        case 0x51: return "DIRECTHL";
        default: return nullptr;
    }
}

// 1 when words [p, p + count) may be read: main memory, or the program's
// own image below it (built-in lists and methods are static data).
bool readable(const unsigned *p, uint64_t count) {
    if (count > 0x40000000u) return false;
    const uint32_t address = EEMAP_addr(p), bytes = static_cast<uint32_t>(count * 4);
    if (EEMAP_isMapped(address, bytes)) return true;
    const uint64_t end = static_cast<uint64_t>(address) + bytes;
    if (address < PROGRAM_BASE || end > EEMAP_ramBase()) return false;
    const uint32_t page = static_cast<uint32_t>(sysconf(_SC_PAGESIZE));
    unsigned char resident;
    // mincore serves as a probe: it fails for a page that is not mapped, and the residency it
    // reports is not used. The start is rounded down, so with 4096-byte pages 16 bytes at
    // 0x00100FF8 test the pages at 0x00100000 and 0x00101000.
    for (uint64_t at = address & ~(page - 1); at < end; at += page)
        if (mincore(EEMAP_ptr(static_cast<uint32_t>(at)), page, &resident) != 0) return false;
    return true;
}

}  // namespace

// Returns how many 32-bit words follow the code, or -1 when the code is undefined. The interrupt
// bit, bit 31, is masked off first because it does not change the length.
int32_t VIFSimDataWords(unsigned code) {
    const uint32_t cmd = (code >> 24) & 0x7Fu, num = (code >> 16) & 0xFFu, imm = code & 0xFFFFu;
    switch (cmd) {
        case 0x20: return 1;
        case 0x30:
        case 0x31: return 4;
        // Microinstructions are 64 bits, two words each; NUM 0 stands for 256 of them, or 512
        // words.
        case 0x4A: return static_cast<int32_t>((num ? num : 256u) * 2);
        case 0x50:
        // The immediate counts quadwords, and 0 means 65536 of them, or 262144 words.
        case 0x51: return static_cast<int32_t>((imm ? imm : 65536u) * 4);
        default: break;
    }
    // The other named codes carry no data. This test must precede the range test, which rejects
    // what is left below 0x60.
    if (codeName(cmd)) return 0;
    if (cmd < 0x60) return -1;
    // vn + 1 is the number of components and vl selects 32, 16 or 8 bits for each; the mask bit,
    // 0x10, is left out as it does not affect the size.
    const uint32_t vn = (cmd >> 2) & 3u, vl = cmd & 3u;
    // NUM 0 stands for 256 elements, as it does for the unit.
    const uint32_t n = num ? num : 256u;
    // An odd count is padded to a whole word: 3 elements take 2 words.
    if (vn == 3 && vl == 3) return static_cast<int32_t>((n + 1) / 2);  // V4-5: 16 bits an element
    if (vl == 3) return -1;
    const uint32_t bytes = 4u >> vl;
    // Rounds the bytes up to whole words: three elements of three 16-bit components are 18 bytes,
    // so 5 words.
    return static_cast<int32_t>(((vn + 1) * n * bytes + 3) / 4);
}

// Takes one word of the stream per call, either as payload of the code before it or as a new code.
// Returns 1 for an undefined code and 0 otherwise, a reset included.
int32_t VIFSim(unsigned word, bool reset, bool print) {
    if (reset) {
        sim = Sim{};
        return 0;
    }
    char text[64];
    // Payload is counted off before any decoding, so data that happen to look like a code are not
    // taken for one.
    if (sim.pending > 0) {
        --sim.pending;
        if (print) {
            std::snprintf(text, sizeof text, "%08x ", word);
            item(text);
        }
        return 0;
    }
    const uint32_t cmd = (word >> 24) & 0x7Fu, irq = word >> 31, num = (word >> 16) & 0xFFu, imm = word & 0xFFFFu;
    const int32_t data = VIFSimDataWords(word);
    // pending stays 0 after a bad code, so the next word is again tried as a code.
    if (data < 0) {
        if (print) {
            std::snprintf(text, sizeof text, "BAD CODE %08x  ", word);
            item(text);
        }
        return 1;
    }
    sim.code = word;
    sim.pending = data;
    if (print) {
        if (cmd >= 0x60) {
            std::snprintf(text, sizeof text, "UNPACK%1x %d %d %02x    ", irq, (cmd >> 2) & 3u, cmd & 3u, num);
            item(text);
            std::snprintf(text, sizeof text, "unpack %4d words ", data);
            item(text);
        } else {
            // The name, then the fields, in columns of 22 characters.
            const int n = std::snprintf(text, sizeof text, "%s%1x %02x %04x", codeName(cmd), irq, num, imm);
            // codeName cannot be null here, since VIFSimDataWords has returned -1 for unnamed
            // codes below 0x60. A NOP with its fields has 12 characters and gets 10 spaces; a text
            // of 22 or more would still get one.
            std::snprintf(text + n, sizeof text - static_cast<size_t>(n), "%*s", n < 22 ? 22 - n : 1, "");
            item(text);
        }
    }
    return 0;
}

// Follows the source chain in software from start, with end just past the last word written, and
// returns the last tag position reached, or null when there is no list. tadr is printed only; the
// walk does not start from it.
const unsigned *DumpDMA(unsigned *start, unsigned *end, unsigned *tadr) {
    std::printf("DumpDMA (%p,%p,%p)\n", static_cast<void *>(start), static_cast<void *>(end),
                static_cast<void *>(tadr));
    VIFSim(0, true, false);
    if (!start || !end || end < start + 4) {
        std::printf("DMA CHAIN: no list to walk.\n");
        return nullptr;
    }
    // Two entries, like the channel's two address stack registers ASR0 and ASR1.
    const unsigned *stack[2];
    int32_t depth = 0;
    const unsigned *tag = start;
    const unsigned *stopped = nullptr;
    // One tag per quadword of the list, plus 4096 for called blocks outside it; going over is
    // taken as a loop. A list of 64 words allows 16 + 4096 = 4112 tags.
    const uint64_t limit = (end > start ? static_cast<uint64_t>(end - start) / 4 : 0) + 4096;
    uint64_t walked = 0;
    while (tag) {
        // Inside the list the walk ends at its end; a called block lies
        // anywhere in mapped memory.
        const bool inList = tag >= start && tag + 4 <= end;
        // At depth 0 a tag has to lie in the list, even after a NEXT. Alignment and mapping are
        // tested at any depth, before the tag is read.
        if ((depth == 0 && !inList) || (reinterpret_cast<uintptr_t>(tag) & 15u) || !readable(tag, 4)) {
            // Running just past the end is not reported as a bad address; recording the position
            // makes the summary below show where the chain went on.
            if (depth == 0 && tag >= end && tag <= end + 4) {
                stopped = tag;
            } else {
                std::printf("DMA CHAIN: tag address %p is outside the list or memory.\n",
                            static_cast<const void *>(tag));
            }
            break;
        }
        if (++walked > limit) {
            std::printf("DMA CHAIN: more than %llu tags: the chain loops.\n", static_cast<unsigned long long>(limit));
            break;
        }
        stopped = tag;
        const uint32_t qwc = tag[0] & 0xFFFFu, id = (tag[0] >> 28) & 7u;
        // Drops bit 31, the scratchpad flag, and the low four bits, since transfers work on whole
        // quadwords.
        const unsigned *addr = static_cast<const unsigned *>(EEMAP_ptr(tag[1] & 0x7FFFFFF0u));
        // REFE, REF and REFS point at their data; for the other IDs the data follow the tag, which
        // leaves ADDR free to name the next tag.
        const unsigned *data = (id == 0 || id == 3 || id == 4) ? addr : tag + 4;
        // Data that follow a tag of the list lie inside the list too.
        const bool inPlace = data == tag + 4 && depth == 0;
        // Both sides are in 32-bit words. A tag accepted at depth 0 ends at or before end, so the
        // difference is not negative when it counts.
        const bool fits = !inPlace || static_cast<uint64_t>(end - data) >= qwc * 4ull;
        // Data in scratchpad are neither decoded nor reported, and the walk goes on past them.
        if (qwc && (tag[1] & 0x80000000u) == 0 && fits && readable(data, qwc * 4ull)) {
            for (uint32_t i = 0; i < qwc * 4; ++i) VIFSim(data[i], false, false);
        } else if (qwc && (tag[1] & 0x80000000u) == 0) {
            std::printf("DMA CHAIN: data of the tag at %p lie outside memory.\n", static_cast<const void *>(tag));
            break;
        }
        // A reference tag is followed directly by the next tag, the others by their data first: a
        // CNT with 3 quadwords leads to tag + 16 words.
        const unsigned *after = tag + 4 + 4 * ((id == 0 || id == 3 || id == 4) ? 0 : qwc);
        if (id == 0 || id == 7) break;  // REFE, END
        if (id == 1 || id == 3 || id == 4) {
            tag = after;
        } else if (id == 2) {
            tag = addr;
        } else if (id == 5) {
            if (depth == 2) {
                std::printf("CALL STACK OVERFLOW! DMA CRASH\n");
                break;
            }
            // The return address lies behind the CALL tag's own data, not directly behind the tag.
            stack[depth++] = after;
            tag = addr;
        } else {
            if (depth == 0) {
                std::printf("CALL STACK UNDERFLOW! DMA END\n");
                break;
            }
            tag = stack[--depth];
        }
    }
    // AppendEnd writes the END tag as the last quadword, so it starts four words before end.
    const unsigned *finalTag = end - 4;
    if (stopped == finalTag) {
        std::printf("DMA CHAIN: DMA chain ended at final tag output by VEXO.\n");
        std::printf("           The chain appears to be intact.\n");
    } else {
        std::printf("DMA CHAIN: DMA chain ended without hitting designated END tag.\n");
        std::printf("           Chain ended at address %p.\n", static_cast<const void *>(stopped));
        std::printf("           Chain should have ended at address %p\n", static_cast<const void *>(finalTag));
    }
    return stopped;
}

// The list's end comes before its start here, the reverse of DumpDMA; waitForEnd passes the write
// position, then the base.
void dump_registers(const char *message, unsigned *listEnd, unsigned *listStart) {
    VEXO::PrintMessage(0, "%s", message ? message : "");
    const struct {
        const char *name;
        uint32_t address;
    } dmac[] = {{"D_CTRL", DMAC_CTRL},   {"D_STAT", DMAC_STAT},   {"D_PCR", DMAC_PCR},
                {"D_SQWC", D_SQWC},      {"D_RBOR", D_RBOR},      {"D_RBSR", D_RBSR},
                {"D_STADR", D_STADR},    {"D_ENABLER", DMAC_ENABLER}};
    for (const auto &r : dmac) show(r.name, r.address);
    const char *channelRegs[] = {"CHCR", "MADR", "TADR", "ASR0", "ASR1", "QWC"};
    const uint32_t channelOffsets[] = {DMAC_CHCR, DMAC_MADR, DMAC_TADR, DMAC_ASR0, DMAC_ASR1, DMAC_QWC};
    for (int32_t channel : {DMAC_VIF1, DMAC_GIF}) {
        for (int32_t i = 0; i < 6; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "D%d_%s", channel, channelRegs[i]);
            show(name, DMAC_BLOCK[channel] + channelOffsets[i]);
        }
    }
    // PATH3 paused while its registers are read, resumed afterwards so the
    // texture path is not left stopped by the diagnosis.
    KREG_write32(GIF_CTRL, GIF_CTRL_PSE);
    show("GIF_STAT", GIF_STAT);
    for (int32_t i = 0; i < 4; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "GIF_TAG%d", i);
        show(name, GIF_TAG0 + 0x10u * static_cast<uint32_t>(i));
    }
    show("GIF_CNT", GIF_CNT);
    show("GIF_P3CNT", GIF_P3CNT);
    show("GIF_P3TAG", GIF_P3TAG);
    for (int32_t i = 0; i < 4; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "VIF1_R%d", i);
        show(name, VIF1_R0 + 0x10u * static_cast<uint32_t>(i));
    }
    for (int32_t i = 0; i < 4; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "VIF1_C%d", i);
        show(name, VIF1_C0 + 0x10u * static_cast<uint32_t>(i));
    }
    const struct {
        const char *name;
        uint32_t address;
    } vif[] = {{"VIF1_CYCLE", VIF1_CYCLE}, {"VIF1_MASK", VIF1_MASK}, {"VIF1_MODE", VIF1_MODE},
               {"VIF1_ITOP", VIF1_ITOP},   {"VIF1_ITOPS", VIF1_ITOPS}, {"VIF1_BASE", VIF1_BASE},
               {"VIF1_OFST", VIF1_OFST},   {"VIF1_TOP", VIF1_TOP},   {"VIF1_TOPS", VIF1_TOPS},
               {"VIF1_MARK", VIF1_MARK},   {"VIF1_NUM", VIF1_NUM},   {"VIF1_CODE", VIF1_CODE},
               {"VIF1_STAT", VIF1_STAT},   {"VIF1_ERR", VIF1_ERR}};
    for (const auto &r : vif) show(r.name, r.address);
    std::printf("Last Gif Tag: %08x %08x %08x %08x\n", rd(GIF_TAG0 + 0x30), rd(GIF_TAG0 + 0x20), rd(GIF_TAG0 + 0x10),
                rd(GIF_TAG0));
    std::printf("countInterVIF = %d, countInterGIF = %d\n", static_cast<int>(DmaMgr::gCountInterVIF),
                static_cast<int>(DmaMgr::gCountInterGIF));
    const uint32_t chcr1 = rd(DMAC_BLOCK[DMAC_VIF1] + DMAC_CHCR), chcr2 = rd(DMAC_BLOCK[DMAC_GIF] + DMAC_CHCR);
    channelState("VIF UPLOADS: DMA CHANNEL 1 STATE:", chcr1);
    channelState("TEXTURE UPLOADS: DMA CHANNEL 2 STATE:", chcr2);

    if (chcr1 & CHCR_STR) {
        std::printf("Channel 1 DMA is running\n");
        DumpDMA(listStart, listEnd,
                static_cast<unsigned *>(EEMAP_ptr(rd(DMAC_BLOCK[DMAC_VIF1] + DMAC_TADR))));
    } else {
        std::printf("Channel 1 DMA is stopped: ");
        if (chcr1 & CHCR_IRQ) std::printf("Last DMA tag has IRQ bit set. Memory stomp, or VEXO bug?\n");
        if (((chcr1 >> 28) & 7u) == DMATAG_END) {
            std::printf("reached END tag.\n");
        } else {
            std::printf("stalled ");
            // Each side counts its arrivals at barriers. With 3 for VIF and 2 for GIF the drawing
            // waits for a texture upload; with equal counts that upload has already arrived.
            std::printf(DmaMgr::gCountInterGIF < DmaMgr::gCountInterVIF
                            ? "waiting for texture upload to complete.\n"
                            : "waiting for texture upload that already happened.\n");
        }
    }
    if (chcr2 & CHCR_STR) {
        std::printf("Channel 2 DMA is running\n");
    } else {
        std::printf("Channel 2 DMA is stopped ");
        if (chcr2 & CHCR_IRQ) std::printf("with IRQ bit set ");
        if (((chcr2 >> 28) & 7u) == DMATAG_END) {
            std::printf("and reached END tag.\n");
        } else {
            std::printf("and is stalled \n");
            // The same test seen from the texture side: fewer VIF than GIF arrivals mean the
            // drawing is behind.
            std::printf(DmaMgr::gCountInterVIF < DmaMgr::gCountInterGIF ? "waiting for drawing to complete.\n"
                                                                         : "waiting for Draw that is already finished.\n");
        }
    }

    const uint32_t vstat = rd(VIF1_STAT);
    const struct {
        uint32_t bit;
        const char *text;
    } vifBits[] = {{VIF1_STAT_ER1, "VIF1: crashed on undefined VIF code\n"},
                   {VIF1_STAT_ER0, "VIF1: crashed on DMA tag detected in VIF stream\n"},
                   {VIF1_STAT_INT, "VIF1: interrupted\n"},
                   {VIF1_STAT_VIS, "VIF1: interrupt stall in effect\n"},
                   {VIF1_STAT_VFS, "VIF1: force break stall in effect\n"},
                   {VIF1_STAT_VSS, "VIF1: stop stall in effect\n"},
                   {0x8u, "VIF1: waiting for end of GIF transfer\n"},
                   {0x4u, "VIF1: waiting for end of VU code\n"}};
    for (const auto &b : vifBits)
        if (vstat & b.bit) std::printf("%s", b.text);
    const char *pipeline[4] = {"VIF1: IDLE\n", "VIF1: waiting for data from DMA engine\n", "VIF1: decoding VIF data\n",
                               "VIF1: decompressing/transfering data.\n"};
    // The low two bits are one state number from 0 to 3, not separate flags.
    std::printf("%s", pipeline[vstat & 3u]);
    std::printf("VIF1: LAST VIF code was %x\n", rd(VIF1_CODE));

    const uint32_t gstat = rd(GIF_STAT);
    const struct {
        uint32_t bit;
        const char *text;
    } gifBits[] = {{1u << 0, "GIF: path 3 masked\n"},
                   {1u << 1, "GIF: VIF path 3 masked\n"},
                   {1u << 2, "GIF: Intermittent mode\n"},
                   {1u << 3, "GIF: temporary stop\n"},
                   {1u << 5, "GIF: interrupted by PATH3 transfer\n"},
                   {1u << 6, "GIF: PATH3 transfer waiting for turn\n"},
                   {1u << 7, "GIF: PATH2 transfer waiting for turn\n"},
                   {1u << 8, "GIF: PATH1 transfer waiting for turn\n"},
                   {1u << 9, "GIF: Outputting data\n"}};
    for (const auto &b : gifBits)
        if (gstat & b.bit) std::printf("%s", b.text);
    const char *paths[4] = {"GIF: IDLE STATE\n", "GIF: Transfering on PATH 1\n", "GIF: Transfering on PATH 2\n",
                            "GIF: Transfering on PATH 3\n"};
    std::printf("%s", paths[(gstat >> 10) & 3u]);
    std::printf((gstat >> 12) & 1u ? "GIF: transfering from GS to EE\n" : "GIF: transfering from EE to GS\n");
    const uint32_t cnt = rd(GIF_CNT);
    // A value of 0x01230005 prints address 0x12, REGS 0x3 and Loopcount 5.
    std::printf("GIF: transfering from VU address 0x%x REGS 0x%x Loopcount %x\n", (cnt >> 20) & 0x3FFu,
                (cnt >> 16) & 0xFu, cnt & 0x7FFFu);
    // Ends the pause set before the GIF registers were read; an early return added in between
    // would leave PATH3 stopped.
    KREG_write32(GIF_CTRL, 0);
    std::fflush(stdout);
}

}  // namespace VEXOInternal
