// The heap print: its exact text for a class over the scratchpad (a fixed
// address, so the addresses in the text are known).
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/mem.h"
#include "core/print.h"
#include "platform/memory/eemap.h"
#include "tests/core/mem_walk.h"

namespace {

constexpr uint32_t kId = 9;
// The %lx and %lu fields take unsigned long arguments. line() rebuilds this layout by hand, so a
// change to a width here must be made there too.
const char kLineFormat[] = "%-34.34s %08lx %11lu %11lu %04x %04x %3s %s";
const std::string kDashes(86, '-');

// capture() only appends, so this must be emptied before a print whose whole text is compared.
std::string g_text;
void capture(const char *format, ...) {
    // vsnprintf cuts a single piece of output at 1023 characters; the pieces are joined in g_text,
    // so the limit does not apply to the whole print.
    char buf[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    g_text += buf;
}

// Like a printf width, this pads but does not cut: a longer string comes back whole.
std::string padLeft(const std::string &s, size_t w) { return s.size() >= w ? s : std::string(w - s.size(), ' ') + s; }
std::string hex(uint32_t v, int digits) {
    static const char d[] = "0123456789abcdef";
    std::string s;
    // Works from the highest digit down and keeps leading zeros: hex(0x809, 4) gives "0809". Bits
    // above the requested digits are dropped.
    for (int i = digits - 1; i >= 0; i--) s += d[(v >> (4 * i)) & 15];
    return s;
}
// One block line as the heap print lays it out, and its separate newline.
std::string line(const std::string &name, uint32_t payload, uint32_t size, uint32_t span, uint32_t flags,
                 uint32_t crc, const std::string &state, const std::string &text) {
    // Cutting to 34 first keeps the subtraction below from wrapping around, as size() is unsigned.
    std::string n = name.substr(0, 34);
    n += std::string(34 - n.size(), ' ');
    return n + " " + hex(payload, 8) + " " + padLeft(std::to_string(size), 11) + " " +
           padLeft(std::to_string(span), 11) + " " + hex(flags, 4) + " " + hex(crc, 4) + " " + padLeft(state, 3) +
           " " + text + "\n";
}

// The CRC of bytes that may be poisoned.
uint32_t rawCrc(uint32_t address, int n, uint32_t seed) {
    // n must not exceed 0x4000 (16384); the largest request in these tests is 15728 bytes. The CRC
    // is taken from this copy, so MEM_crc16 does not touch the block itself.
    static uint8_t copy[0x4000];
    memtest_write(copy, EEMAP_ptr(address), n);
    return MEM_crc16(copy, n, seed);
}

// The comment is handed to MEM_setcomment as an address, so the text has static storage and is
// still there when the print runs.
const char kComment[] = "TEAMS";

class MemPrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the class is created, or it would wipe the new headers. The fresh-class
        // test also relies on the free bytes being zero.
        std::memset(EEMAP_scratchpad(), 0, EEMAP_SCRATCHPAD_SIZE);
        // The result is the size of the single free block, which runs from offset 240 to the high
        // sentinel at 16328: 16328 - 240 = 16088.
        ASSERT_EQ(MEMCLASS_create(kId, "PRINT", EEMAP_scratchpad(), EEMAP_SCRATCHPAD_SIZE, 64, 128, 8, 1, 1, 0),
                  16088);
        g_text.clear();
    }
    void TearDown() override { MEMCLASS_remove(kId); }
};

TEST_F(MemPrintTest, ExactText) {
    uint8_t *a = static_cast<uint8_t *>(MEM_alloc("a", 100, kId | MEMF_COMMENT));
    void *b = MEM_alloc("b", 0, kId);
    uint8_t *c = static_cast<uint8_t *>(MEM_alloc("c", 40, kId | MEMF_GUARD));
    uint8_t *d = static_cast<uint8_t *>(MEM_alloc("d", 32, kId | MEMF_GUARD));
    uint8_t *e = static_cast<uint8_t *>(MEM_alloc("e", 64, kId | MEMF_TOP));
    // Payload bytes are set explicitly because the CRC column is computed from them.
    MEM_fill(a, 0x01020304u, 100);
    MEM_setcomment(a, EEMAP_addr(kComment));
    MEM_fill(c, 0xA5A5A5A5u, 40);  // no guard word: the line says BAD
    MEM_fill(d, 0x5A5A5A5Au, 32);
    // The guard word sits directly behind the 32 payload bytes, in the block's tail. It makes this
    // line say ok where c's says BAD.
    std::memcpy(d + 32, "BEND", 4);
    MEM_fill(e, 0xDEADBEEFu, 64);
    // b lies between two live blocks, so freeing it leaves a separate SPACE line instead of
    // joining the large free block.
    MEM_free(b);
    // The offsets in the expected text rest on this layout. The Actual column is the distance to
    // the next block, so a's is 368 - 240 = 128.
    ASSERT_EQ(memtest_layout(kId), "S0 A240+100 F368:192 A560+40 A688+32 F768:15472 A16240+64 S16328");

    MEM_printclassf(kId, kLineFormat, capture);

    const uint32_t s = EEMAP_SCRATCHPAD_BASE;
    std::string want = "Name                                Address        Size      Actual Type  CRC Sentinel\n";
    want += kDashes + "\n";
    want += line("", s + 16, 80, 240, 0xB009, 0, "ok", "");
    want += line("", s + 256, 100, 128, 0x0809, MEM_crc16(a, 100, 0), "ok", "TEAMS");
    // A free block's CRC skips its 24-byte header and starts from seed 0xFBEA. Here it covers 168
    // bytes from offset 392, although the address printed is offset 384.
    want += line("   SPACE ", s + 384, 192, 192, 0x4009, rawCrc(s + 368 + 24, 192 - 24, 0xFBEA), "ok", "");
    want += line("", s + 576, 40, 128, 0x2009, MEM_crc16(c, 40, 0), "BAD", "");
    want += line("", s + 704, 32, 80, 0x2009, MEM_crc16(d, 32, 0), "ok", "");
    want += line("   SPACE ", s + 784, 15472, 15472, 0x4000, rawCrc(s + 768 + 24, 15472 - 24, 0xFBEA), "ok", "");
    want += line("", s + 16256, 64, 88, 0x0109, MEM_crc16(e, 64, 0), "ok", "");
    // The high sentinel's span runs to its null next link.
    want += line("", s + 16344, 0, 0u - (s + 16328), 0xB109, 0, "ok", "");
    // The total is the sum of both free blocks: 192 + 15472 = 15664.
    want += "\nTOTAL FREE MEMORY: 15664 ($00003d30)\n";
    want += kDashes + "\n";
    EXPECT_EQ(g_text, want);
}

TEST_F(MemPrintTest, FreshClassFreeBlockCrcCoversItsZeroBytes) {
    MEM_printclassf(kId, kLineFormat, capture);
    // The free block's bytes after its 24-byte header are all zero here.
    static const uint8_t zeros[16088] = {};
    // The nonzero seed matters: from seed 0, zero bytes would give a CRC of 0 at any length.
    const std::string space = line("   SPACE ", EEMAP_SCRATCHPAD_BASE + 256, 16088, 16088, 0x7009,
                                   MEM_crc16(zeros, 16088 - 24, 0xFBEA), "ok", "");
    EXPECT_NE(g_text.find(space), std::string::npos) << g_text;
    EXPECT_NE(g_text.find("\nTOTAL FREE MEMORY: 16088 ($00003ed8)\n"), std::string::npos);
}

// A damaged heap is printed, not followed: a size that runs past its block
// gets no CRC and a note, and a next link out of the class ends the walk
// with a note.
TEST_F(MemPrintTest, DamageIsPrintedNotFollowed) {
    uint8_t *a = static_cast<uint8_t *>(MEM_alloc("a", 100, kId));
    uint8_t *b = static_cast<uint8_t *>(MEM_alloc("b", 100, kId));
    ASSERT_EQ(memtest_layout(kId), "S0 A240+100 A432+100 F576:15752 S16328");
    const uint32_t s = EEMAP_SCRATCHPAD_BASE;
    // The table, with its expected CRCs, is built before any damage is done.
    const struct {
        const char *what;
        // Headers begin 16 bytes before the payload, so a - 12 is a's size word and b - 8 is b's
        // next link.
        void *field;
        uint32_t value;
        std::string note;      // the line that says what could not be followed
        std::string missing;   // a line that must no longer appear
    } cases[] = {
        {"huge size", a - 12, 0x7FFFFFF0u, "   size 2147483632 runs past the block\n",
         line("", s + 256, 100, 128, 0x0009, MEM_crc16(a, 100, 0), "ok", "")},
        {"next link into unmapped memory", b - 8, 0x0A000000u, "   next link 0a000000 cannot be followed\n",
         line("   SPACE ", s + 592, 15752, 15752, 0x4000, rawCrc(s + 576 + 24, 15752 - 24, 0xFBEA), "ok", "")},
        {"next link backwards", b - 8, s, "   next link 70000000 cannot be followed\n", "   SPACE "},
    };
    for (const auto &t : cases) {
        SCOPED_TRACE(t.what);
        const uint32_t saved = memtest_read32(t.field);
        memtest_write32(t.field, t.value);
        g_text.clear();
        MEM_printclassf(kId, kLineFormat, capture);
        // The word is put back before the checks, so each case starts from an intact heap and
        // TearDown removes an undamaged class.
        memtest_write32(t.field, saved);
        EXPECT_NE(g_text.find(t.note), std::string::npos) << g_text;
        EXPECT_EQ(g_text.find(t.missing), std::string::npos) << g_text;
        // The footer must still appear, which shows that the walk ended and the print ran to its
        // end.
        EXPECT_NE(g_text.find("\nTOTAL FREE MEMORY: "), std::string::npos) << g_text;
    }
    EXPECT_EQ(MEM_validate(), 1);
}

TEST(MemPrint, MissingClassSaysNotInitialized) {
    // This test has no fixture, so SetUp does not empty the text for it.
    g_text.clear();
    MEM_printclassf(33, kLineFormat, capture);
    EXPECT_EQ(g_text, "Name                                Address        Size      Actual Type  CRC Sentinel\n" + kDashes +
                          "\nNot initialized\n");
}

std::string g_device;
void recordDevice(int32_t channel, const char *text) {
    // Text sent to other channels is ignored, so the final comparison covers channel 2 alone.
    if (channel == 2) g_device += text;
}

TEST_F(MemPrintTest, PrintClassGoesToTheAlertChannel) {
    MEM_alloc("a", 10, kId);
    MEM_printclassf(kId, kLineFormat, capture);
    // Device 2 is silenced during the print and gets its saved state back afterwards.
    const int32_t debugger = PRINT_getdevicestate(2);
    PRINT_setdevicestate(2, 0);
    PRINT_setdevicename(5, "memtest", recordDevice);
    PRINT_setdevicestate(5, 1);
    // Emptied once the device is on, so that only the output of MEM_printclass is compared.
    g_device.clear();
    MEM_printclass(kId);
    PRINT_setdevicestate(5, 0);
    PRINT_setdevicename(5, nullptr, nullptr);
    PRINT_setdevicestate(2, debugger);
    // The heap does not change between the two prints, so the built-in line format must give the
    // same text as kLineFormat.
    EXPECT_EQ(g_device, g_text);
}

}  // namespace
