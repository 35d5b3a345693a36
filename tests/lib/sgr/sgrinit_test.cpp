#include "lib/sgr/sgrinit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/font.h"
#include "core/mem.h"
#include "lib/sgr/sgrd.h"
#include "tests/support/ramclass.h"
#include "platform/memory/eemap.h"
#include "vexo/include/cmn/vexo/device.h"
#include "vexo/include/ps2/vexo/dmamgr.h"
#include "vexo/include/ps2/vexo/fontvexo.h"
#include "vexo/include/ps2/vexo/rendercontext.h"

namespace {

TEST(SgrStandardFont, DrawsThroughTheGraphicsLibrary) {
    TESTRAM_init();
    SGR_init();
    ASSERT_NE(FONTstand, nullptr);
    EXPECT_EQ(FONTcurrentdriver, &FONTVEXOdriver);
    EXPECT_EQ(FONTcurrentdriverext.drawcached, FONTVEXO_drawcached);
    EXPECT_NE(FONTstand->driver, nullptr);  // its texture object
    EXPECT_EQ(FONTstand->setting, 16777215.0f);  // 2^24 - 1 of the 24-bit depth buffer

    // A text run is one packet of glyph sprites in the drawing list: 14
    // state writes, four per glyph, two closing ones.
    using VEXOInternal::DmaMgr;
    ASSERT_NE(DmaMgr::gpCurVifAcc, nullptr);
    const uint64_t *before = DmaMgr::gpCurVifAcc->mpWrite;
    FONT_drawtexta(FONTstand, "Hi", 4.0f, 6.0f);
    const uint64_t *packet = before;
    while (packet < DmaMgr::gpCurVifAcc->mpWrite && (packet[0] & 0xFFFFu) != 1u + 1u + 24u)
        packet += 2 * ((packet[0] & 0xFFFFu) + 1);  // past the texture's barrier
    ASSERT_LT(packet, DmaMgr::gpCurVifAcc->mpWrite);
    EXPECT_EQ(packet[4] & 0x7FFFu, 24u);  // the GIF tag's loop count
    const uint64_t *second = packet + 6 + 2 * 14 + 8;  // the sprite of 'i'
    const FONTCHAR *i = FONT_getcharacter(FONTstand, 'i');
    ASSERT_NE(i, nullptr);
    VEXO::RenderContext *rc = VEXOInternal::DevicePrivate::gpCurrentRenderContext;
    ASSERT_NE(rc, nullptr);
    EXPECT_EQ(second[3], 0x0Du);  // XYZ3
    EXPECT_EQ(second[2] & 0xFFFFu, static_cast<uint64_t>(rc->mPrivate.mScreen.xOffset + 16 * (12 + i->xoff)) & 0xFFFFu);
    EXPECT_EQ(second[6] & 0xFFFFu,
              static_cast<uint64_t>(rc->mPrivate.mScreen.xOffset + 16 * (12 + i->xoff + i->w)) & 0xFFFFu);

    // A display list sized by getsize is replayed by one DMA call into it.
    ASSERT_EQ(FONTDL_getsizea("ab"), 64 * 2 + 176);
    uint64_t *list = static_cast<uint64_t *>(MEM_allocalign("text", FONTDL_getsizea("ab"), 16, 0, 0));
    FONTDL_builda(FONTstand, list, "ab");
    EXPECT_EQ((list[2] >> 28) & 7u, 6u);     // RET
    EXPECT_EQ(list[2] & 0xFFFFu, 4u * 2 + 8);
    const uint64_t *call = DmaMgr::gpCurVifAcc->mpWrite;
    FONTDL_draw(list, 100.0f, 50.0f);
    EXPECT_EQ((call[0] >> 28) & 7u, 5u);     // CALL
    EXPECT_EQ(call[0] >> 32, EEMAP_addr(list + 2));
    EXPECT_EQ(FONTDL_setstate(list, 1, 2), 0);
    MEM_free(list);

    SGR_purge();
    EXPECT_EQ(FONTstand, nullptr);
    // The standard font's texture object is given back with the font (the
    // published variables stay for the program's life).
    const int32_t without = MEM_totalunused(0);
    FONT_init();
    EXPECT_LT(MEM_totalunused(0), without);
    FONT_restore();
    EXPECT_EQ(MEM_totalunused(0), without);

    // A font without a texture object is only warned about.
    alignas(16) static uint8_t copy[sizeof FONTstandfile];
    std::memcpy(copy, FONTstandfile, sizeof copy);
    FONT *bare = reinterpret_cast<FONT *>(copy);
    FONT_destroy(bare);
    EXPECT_EQ(bare->driver, nullptr);
}

}  // namespace
