// Font slots and deferred text: the built-in font, loading by name hash,
// marks and removal, and the deferred pass's order, limits and cut.
#include "cmn/src/rm/rmfont.h"

#include <cstring>
#include <string>

#include "core/font.h"
#include "core/mem.h"
#include "tests/cmn/rm/rmfixture.h"
#include "tests/cmn/rm/rmtextrec.h"
#include "tests/support/printlines.h"
#include "tools/lib/fontwriter.h"

namespace {

const uint16_t *u16(const char16_t *s) { return reinterpret_cast<const uint16_t *>(s); }

// The font bytes travel in a std::string, which may hold zero bytes, so callers go by its size and
// never treat it as a C string.
std::string bytesOf(const FONTDESC &d) {
    std::vector<uint8_t> out;
    EXPECT_EQ(FONTWRITER_build(d, out), 1);
    return std::string(out.begin(), out.end());
}

class RmFont : public rmtest::Fixture {
protected:
    void SetUp() override {
        rmtest::Fixture::SetUp();
        RMFONT_init();
        RMFONTBUFFER_init();
    }
    void TearDown() override {
        // The deferred store is reset before the fonts are purged, and the text lists go last, so
        // no stored entry is left that refers to something already released.
        RMFONTBUFFER_init();
        RMFONT_purge();
        for (void *l : lists) MEM_free(l);
    }
    // A built text of the built-in font.
    void *list(const char *text) {
        // The size is measured on the same text that is then built into the block. The fixture
        // owns the block until TearDown, so a stored list is still there when the deferred pass
        // draws it.
        void *l = MEM_alloc("test list", FONTDL_getsizea(text), MEMF_ALTALIGN);
        FONTDL_builda(RMFONT_getFontHandle(RMFONT_EMBEDDED), l, text);
        lists.push_back(l);
        return l;
    }
    static std::vector<std::string> texts() {
        std::vector<std::string> out;
        for (const TEXTDRAWN &d : TextRecorder::drawn()) out.push_back(d.text);
        return out;
    }
    std::vector<void *> lists;
};

TEST_F(RmFont, TheBuiltInFontIsTheWritersOverlayFont) {
    // The font compiled into the program must match the writer's output byte for byte, so a change
    // to either one has to be carried over to the other.
    const std::string image = bytesOf(FONTWRITER_overlay());
    const uint8_t *font0 = RMFONT_font0();
    ASSERT_EQ(image.size(), size_t{RMFONT_FONT0BYTES});
    EXPECT_EQ(std::memcmp(image.data(), font0, RMFONT_FONT0BYTES), 0);
    EXPECT_EQ(std::memcmp(font0, "FNTSPF", 6), 0);
    EXPECT_EQ(FONT_validate(font0, RMFONT_FONT0BYTES), 1);
    // Every digit advances 6 pixels, which the clock's offsets are made for.
    FONT *f = RMFONT_getFontHandle(RMFONT_EMBEDDED);
    ASSERT_NE(f, nullptr);
    // Four characters at 6 pixels make 24, so the colon is as wide as a digit; six characters make
    // 36.
    EXPECT_EQ(RMFONT_getWidthA(RMFONT_EMBEDDED, "0:00"), 24);
    EXPECT_EQ(RMFONT_getWidthA(RMFONT_EMBEDDED, "100:00"), 36);
    EXPECT_EQ(RMFONT_getHeight(RMFONT_EMBEDDED), 10);
    EXPECT_EQ(f->colour, 0xFFFFFFFFu);
    EXPECT_EQ(f->setting, 16777215.0f);
}

TEST_F(RmFont, SlotsLoadByNameOnceAndFollowTheirMarks) {
    rmtest::writeFile("data/std.sfn", bytesOf(FONTWRITER_standard()));
    std::string damaged = bytesOf(FONTWRITER_standard());
    // Cut short, the file can still be opened but fails as a font, which is a different path from
    // a file that is missing.
    damaged.resize(200);
    rmtest::writeFile("data/bad.sfn", damaged);
    FONT *builtIn = RMFONT_getFontHandle(RMFONT_EMBEDDED);
    EXPECT_EQ(RMFONT_getFont(), RMFONT_EMBEDDED);
    RMFONT_setFont(2);
    EXPECT_EQ(RMFONT_getFont(), RMFONT_EMBEDDED) << "slot 2 is not marked";

    // Emptied here so that the log check below counts only the two loads of this name.
    CALLLOG_clear();
    RMFONT_loadFont("data\\std.sfn", 1);
    FONT *file = RMFONT_getFontHandle(1);
    ASSERT_NE(file, nullptr);
    EXPECT_NE(file, builtIn);
    EXPECT_EQ(RMFONT_getFont(), 1);
    // The same name again keeps the font, but the settings come back and the
    // slot is current again.
    file->uoffset = file->voffset = 0.0f;
    file->filter = 0;
    RMFONT_setFont(RMFONT_EMBEDDED);
    RMFONT_loadFont("data\\std.sfn", 1);
    EXPECT_EQ(RMFONT_getFontHandle(1), file);
    // Two calls but one entry: the second found the name already in the slot and did not load the
    // file again.
    EXPECT_EQ(rmtest::entriesOf({"RMFONT_loadFont"}), std::vector<std::string>{"RMFONT_loadFont(data\\std.sfn,1)"});
    EXPECT_EQ(file->uoffset, 0.5f);
    EXPECT_EQ(file->voffset, 0.5f);
    EXPECT_EQ(file->filter, 1);
    EXPECT_EQ(RMFONT_getFont(), 1);

    // No name, a missing file and a damaged one all show the built-in font.
    PRINTLINES_start();
    RMFONT_loadFont(nullptr, 2);
    RMFONT_loadFont("data\\missing.sfn", 3);
    RMFONT_loadFont("data\\bad.sfn", 0);
    // A slot that fell back to the built-in font still counts as loaded, so callers can draw with
    // it without checking for failure.
    for (int32_t slot : {0, 2, 3}) {
        EXPECT_EQ(RMFONT_getFontHandle(slot), builtIn) << slot;
        EXPECT_EQ(RMFONT_isFontLoaded(slot), 1) << slot;
    }
    EXPECT_EQ(PRINTLINES_starting("RMFONT: data\\bad.sfn is not a usable font").size(), 1u);

    // Marks: only the slots loaded since the mark survive.
    RMFONT_markFontsUnused();
    // The repeated name does not reload the font, but it must still mark the slot, or the removal
    // below would take a font that is in use.
    RMFONT_loadFont("data\\std.sfn", 1);
    RMFONT_removeUnusedFonts();
    EXPECT_EQ(RMFONT_getFontHandle(1), file);
    // Slots 0, 2 and 3 are emptied, yet the built-in font they shared lives on in its own slot, as
    // the check after the removal of all fonts shows.
    for (int32_t slot : {0, 2, 3}) EXPECT_EQ(RMFONT_getFontHandle(slot), nullptr) << slot;
    // Slot 1 was the last one loaded. Asking for an emptied slot ends at the built-in font, not at
    // a slot without a font.
    RMFONT_setFont(2);
    EXPECT_EQ(RMFONT_getFont(), RMFONT_EMBEDDED);
    RMFONT_removeAllFonts();
    EXPECT_EQ(RMFONT_getFontHandle(1), nullptr);
    EXPECT_EQ(RMFONT_getFontHandle(RMFONT_EMBEDDED), builtIn);
    EXPECT_EQ(RMFONT_getFont(), RMFONT_EMBEDDED);
}

TEST_F(RmFont, SlotZeroTextIsDrawnAfterTheSceneWideStringsFirst) {
    TextRecorder rec;
    // Without a name the slot gets the built-in font, the same one the test's lists are built
    // with.
    RMFONT_loadFont(nullptr, 0);
    void *score = list("2");
    RMFONTBUFFER_startBuffering();
    // Two modules of the scene draw in slot 0.
    RMFONT_setFont(0);
    RMFONT_drawTextA(10, 20, 0xFF0000FFu, "alpha");
    RMFONT_drawTextW(30, 40, 0xFF00FF00u, u16(u"one"));
    // Returns 1 when the list was taken for the deferred pass. The colour comes before the
    // position here, unlike in the draw calls.
    EXPECT_EQ(RMFONTBUFFER_StoreDrawList(score, 0xFF000000u, 50, 60), 1);
    RMFONT_drawTextW(70, 80, 0xFFFF0000u, u16(u"two"));
    RMFONT_drawTextA(90, 100, 0xFFFFFFFFu, "beta");
    // Another slot is drawn at once.
    RMFONT_loadFont(nullptr, 1);
    // Loading slot 1 also made it current, and only text in slot 0 is deferred.
    RMFONT_drawTextA(1, 2, 0xFFFFFFFFu, "now");
    EXPECT_EQ(texts(), std::vector<std::string>{"now"});
    TextRecorder::drawn().clear();

    RMFONTBUFFER_render();
    const std::vector<TEXTDRAWN> &d = TextRecorder::drawn();
    ASSERT_EQ(texts(), (std::vector<std::string>{"one", "two", "alpha", "beta", "2"}));
    // The rows follow the drawing order, not the order of the calls: wide strings, then 8-bit
    // strings, then built lists, each group in the order it was stored. "one" was the second call
    // but comes first, and the built list, third to be stored, comes last.
    const struct {
        float x, y;
        uint32_t colour;
        bool cached;
    } want[] = {{30, 40, 0xFF00FF00u, false}, {70, 80, 0xFFFF0000u, false}, {10, 20, 0xFF0000FFu, false},
                {90, 100, 0xFFFFFFFFu, false}, {50, 60, 0xFF000000u, true}};
    for (size_t i = 0; i < d.size(); ++i) {
        EXPECT_EQ(d[i].x, want[i].x) << i;
        EXPECT_EQ(d[i].y, want[i].y) << i;
        EXPECT_EQ(d[i].colour, want[i].colour) << i;
        EXPECT_EQ(d[i].cached, want[i].cached) << i;
        EXPECT_EQ(d[i].font, RMFONT_getFontHandle(0)) << i;
    }
    // The pass ends the deferring: slot-0 text is drawn at once again.
    TextRecorder::drawn().clear();
    RMFONT_setFont(0);
    RMFONT_drawTextA(0, 0, 0xFFFFFFFFu, "late");
    EXPECT_EQ(texts(), std::vector<std::string>{"late"});
    // Outside the deferring a list is refused with 0, and the caller has to draw it itself.
    EXPECT_EQ(RMFONTBUFFER_StoreDrawList(score, 0, 0, 0), 0);
}

TEST_F(RmFont, AFullStoreDrawsAtOnceAndLongStringsAreCut) {
    TextRecorder rec;
    RMFONT_loadFont(nullptr, 0);
    RMFONTBUFFER_startBuffering();
    for (int32_t i = 0; i < RMFONT_MAXASCII; ++i) RMFONT_drawTextA(i, 0, 0xFFFFFFFFu, "a");
    // One short of the limit, which leaves a place for the long string below.
    for (int32_t i = 0; i < RMFONT_MAXUNICODE - 1; ++i) RMFONT_drawTextW(i, 0, 0xFFFFFFFFu, u16(u"w"));
    EXPECT_TRUE(TextRecorder::drawn().empty());
    // With the 8-bit store full the text is not lost: it is drawn at once, and so ahead of the
    // text deferred before it.
    RMFONT_drawTextA(0, 0, 0xFFFFFFFFu, "41st");
    EXPECT_EQ(texts(), std::vector<std::string>{"41st"});
    // The fortieth wide string: sixty characters, of which fifty are kept.
    std::u16string sixty;
    for (int32_t i = 0; i < 60; ++i) sixty += static_cast<char16_t>('A' + i % 26);
    RMFONT_drawTextW(0, 0, 0xFFFFFFFFu, reinterpret_cast<const uint16_t *>(sixty.c_str()));
    // Still only "41st": the long wide string took the last place and was stored, not drawn.
    EXPECT_EQ(TextRecorder::drawn().size(), 1u);
    void *l = list("x");
    for (int32_t i = 0; i < RMFONT_MAXDRAWLIST; ++i) EXPECT_EQ(RMFONTBUFFER_StoreDrawList(l, 0, i, 0), 1) << i;
    // A full list store, unlike a full string store, draws nothing itself and only reports 0.
    EXPECT_EQ(RMFONTBUFFER_StoreDrawList(l, 0, 0, 0), 0);
    TextRecorder::drawn().clear();
    RMFONTBUFFER_render();
    const std::vector<std::string> t = texts();
    // All three stores come out full. "41st" is not among them, as it was drawn earlier and
    // cleared from the record.
    ASSERT_EQ(t.size(), static_cast<size_t>(RMFONT_MAXUNICODE + RMFONT_MAXASCII + RMFONT_MAXDRAWLIST));
    std::string fifty;
    for (int32_t i = 0; i < 50; ++i) fifty += static_cast<char>('A' + i % 26);
    // Wide strings are drawn first, so the fortieth of them is at index 39. The running letters
    // show that the first fifty characters are kept: the last one is 'A' + 49 % 26, an X.
    EXPECT_EQ(t[RMFONT_MAXUNICODE - 1], fifty);

    // An 8-bit string is cut the same way.
    RMFONTBUFFER_startBuffering();
    const std::string long8(60, 'q');
    RMFONT_setFont(0);
    RMFONT_drawTextA(0, 0, 0xFFFFFFFFu, long8.c_str());
    TextRecorder::drawn().clear();
    RMFONTBUFFER_render();
    EXPECT_EQ(texts(), std::vector<std::string>{std::string(50, 'q')});
}

TEST_F(RmFont, StoredTextIsDroppedWhenSlotZeroLostItsFont) {
    TextRecorder rec;
    RMFONT_loadFont(nullptr, 0);
    RMFONTBUFFER_startBuffering();
    RMFONT_drawTextA(0, 0, 0xFFFFFFFFu, "gone");
    EXPECT_EQ(RMFONTBUFFER_StoreDrawList(list("l"), 0, 0, 0), 1);
    // The font goes between storing and drawing. The pass looks at slot 0 when it runs, so it
    // finds no font and skips the string and the built list alike.
    RMFONT_removeFont(0);
    RMFONTBUFFER_render();
    EXPECT_TRUE(TextRecorder::drawn().empty());
    // With a font back in the slot, anything kept from the failed pass could be drawn now and
    // would show up in the record.
    RMFONT_loadFont(nullptr, 0);
    RMFONTBUFFER_startBuffering();
    RMFONTBUFFER_render();
    EXPECT_TRUE(TextRecorder::drawn().empty()) << "nothing is left over for the next pass";
}

}  // namespace
