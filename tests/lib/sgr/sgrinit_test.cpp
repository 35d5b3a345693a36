#include "lib/sgr/sgrinit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/font.h"
#include "core/mem.h"
#include "lib/sgr/sgrd.h"
#include "tests/support/ramclass.h"
#include "vexo/include/ps2/vexo/fontvexo.h"

namespace {

TEST(SgrInit, StandardFontDrawsThroughTheGraphicsLibrary) {
    TESTRAM_init();
    SGR_init();
    ASSERT_NE(FONTstand, nullptr);
    EXPECT_EQ(FONTcurrentdriver, &FONTVEXOdriver);
    EXPECT_EQ(FONTcurrentdriverext.drawcached, FONTVEXO_drawcached);
    EXPECT_NE(FONTstand->driver, nullptr);  // its texture object
    EXPECT_EQ(FONTstand->setting, 16777215.0f);  // 2^24 - 1 of the 24-bit depth buffer

    FONTVEXO_clearrecords();
    FONT_drawtexta(FONTstand, "Hi", 4.0f, 6.0f);
    const int32_t kinds[] = {FONTVEXO_START, FONTVEXO_BATCH, FONTVEXO_GLYPH, FONTVEXO_GLYPH, FONTVEXO_END};
    ASSERT_EQ(FONTVEXO_recordcount(), 5);
    for (int32_t i = 0; i < 5; i++) EXPECT_EQ(FONTVEXO_record(i).kind, kinds[i]) << i;
    EXPECT_EQ(FONTVEXO_record(1).count, 2);
    EXPECT_EQ(FONTVEXO_record(3).code, uint32_t{'i'});
    EXPECT_EQ(FONTVEXO_record(3).x, 12.0f);

    // A display list sized by getsize keeps its glyphs for a later draw.
    ASSERT_EQ(FONTDL_getsizea("ab"), 64 * 2 + 176);
    std::vector<uint8_t> list(static_cast<size_t>(FONTDL_getsizea("ab")));
    FONTDL_builda(FONTstand, list.data(), "ab");
    FONTVEXO_clearrecords();
    FONTDL_draw(list.data(), 100.0f, 50.0f);
    ASSERT_EQ(FONTVEXO_recordcount(), 3);
    EXPECT_EQ(FONTVEXO_record(0).kind, FONTVEXO_CACHED);
    EXPECT_EQ(FONTVEXO_record(2).code, uint32_t{'b'});
    EXPECT_EQ(FONTVEXO_record(2).x, 108.0f);
    EXPECT_EQ(FONTVEXO_record(2).y, 50.0f);
    EXPECT_EQ(FONTDL_setstate(list.data(), 1, 2), 0);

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
    FONTVEXO_clearrecords();
    FONT_destroy(reinterpret_cast<FONT *>(copy));
    EXPECT_EQ(FONTVEXO_record(0).kind, FONTVEXO_DESTROY);
}

TEST(SgrDebugText, KeepsTheNewestTexts) {
    SGRD_cleartexts();
    SGRD_text(200.0f, 30.0f, "p:%.2f", 1.5);
    ASSERT_EQ(SGRD_textcount(), 1);
    EXPECT_STREQ(SGRD_gettext(0)->text, "p:1.50");
    EXPECT_EQ(SGRD_gettext(0)->y, 30.0f);
    for (int32_t i = 0; i < SGRD_KEPT + 3; i++) SGRD_text(0, 0, "%d", i);
    EXPECT_EQ(SGRD_textcount(), SGRD_KEPT);
    EXPECT_STREQ(SGRD_gettext(0)->text, "3");
    EXPECT_STREQ(SGRD_gettext(SGRD_KEPT - 1)->text, std::to_string(SGRD_KEPT + 2).c_str());
    EXPECT_EQ(SGRD_gettext(SGRD_KEPT), nullptr);
    std::string longer(400, 'x');
    SGRD_text(0, 0, "%s", longer.c_str());
    EXPECT_EQ(std::strlen(SGRD_gettext(SGRD_KEPT - 1)->text), size_t{SGRD_TEXTBYTES - 1});
}

}  // namespace
