// The credits: "credits.txt" as the writer makes it (and as other editors
// may leave it: byte-swapped, overlong fields, cut off), the pages the
// screen shows and how long they stay, and the program's end from it.
#include "cmn/src/fescrn/fecredits.h"

#include <gtest/gtest.h>

#include "cmn/src/feeng/objects/feobjects.h"
#include "tests/support/fe/fewidgets.h"
#include "tools/lib/creditswriter.h"

namespace {

// Checks the credits at two levels: the parser on byte buffers built in memory, and the screen's
// message procedure on two text objects with a fake file loader. The parser test compares the
// blocks with a table of expected headers and lines. The screen tests put the file in the loader
// first, send the message that loads it, then tick the procedure by hand and watch the body text's
// fade state. Parsed blocks are global state, so they are released explicitly, and the loader's
// size callback is reset after each screen test.
std::u16string text(const uint16_t *t) { return t ? std::u16string(reinterpret_cast<const char16_t *>(t)) : u""; }

// Encodes the text as 16-bit units, low byte first unless swapped: "A" gives 41 00, or 00 41 when
// swapped. The mark goes through the same path, so it comes out as FF FE or FE FF and tells the
// parser the order.
std::vector<uint8_t> bytes(const std::u16string &s, bool bom = true, bool swapped = false) {
    std::vector<uint8_t> out;
    auto put = [&](char16_t c) {
        out.push_back(static_cast<uint8_t>(swapped ? c >> 8 : c & 0xFF));
        out.push_back(static_cast<uint8_t>(swapped ? c & 0xFF : c >> 8));
    };
    if (bom) put(0xFEFF);
    for (char16_t c : s) put(c);
    return out;
}

// A field triple is a number, a field the parser ignores and the line's text. A nonzero number
// opens a block and 0 adds to the current one, or opens a block with header 0 when there is none
// yet. In "12, -, A\rB, 0, x, C" the carriage return becomes a space and the last field ends with
// the data, giving block 12 with "A B" and "C". A triple without its third field is dropped.
TEST(Credits, TriplesMakeBlocksOfLines) {
    TESTRAM_init();
    const std::u16string longField(1000, u'x');
    const struct {
        const char *name;
        std::vector<uint8_t> file;
        std::vector<std::pair<int32_t, std::vector<std::u16string>>> blocks;
    } rows[] = {
        {"writer", CREDITSWRITER_build({{7055, u"One"}, {0, u"Two"}, {7056, u"Three"}}),
         {{7055, {u"One ", u"Two "}}, {7056, {u"Three "}}}},
        {"no mark, carriage returns inside", bytes(u"12\t-\tA\rB\t0\tx\tC", false), {{12, {u"A B", u"C"}}}},
        {"byte-swapped", bytes(u"5\t\tSwapped\t", true, true), {{5, {u"Swapped"}}}},
        {"lines before a header", bytes(u"0\t\tFirst\t9\t\tSecond\t"), {{0, {u"First"}}, {9, {u"Second"}}}},
        {"overlong field cut", bytes(u"3\t\t" + longField + u"\t"), {{3, {std::u16string(890, u'x')}}}},
        {"a triple cut off", bytes(u"4\t\tKept\t0\tgone"), {{4, {u"Kept"}}}},
        {"empty", bytes(u""), {}},
        {"one byte", {0x41}, {}},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        // Each row parses over the previous row's result without freeing it first, so this also
        // checks that a new parse replaces the old blocks, down to none for the empty inputs.
        EXPECT_EQ(FECREDITS_parse(r.file.data(), static_cast<int32_t>(r.file.size())),
                  static_cast<int32_t>(r.blocks.size()));
        int32_t count = 0;
        const FECREDITBLOCK *blocks = FECREDITS_getBlocks(&count);
        ASSERT_EQ(count, static_cast<int32_t>(r.blocks.size()));
        for (int32_t i = 0; i < count; ++i) {
            EXPECT_EQ(blocks[i].header, r.blocks[i].first);
            std::vector<std::u16string> lines;
            for (int32_t k = 0; k < blocks[i].count; ++k) lines.push_back(text(blocks[i].lines[k]));
            EXPECT_EQ(lines, r.blocks[i].second);
        }
    }
    FECREDITS_free();
}

class CreditsScreen : public testing::Test {
protected:
    FESCREENREC *screen = nullptr;
    FEOBJ_FADETEXT *header = nullptr, *body = nullptr;
    // Answers 0 for a name the loader lacks, which is how the test without a file presents it as
    // missing.
    static int32_t size(const char *name) {
        auto it = FAKELOADER_files().find(name);
        return it == FAKELOADER_files().end() ? 0 : static_cast<int32_t>(it->second.size());
    }
    void SetUp() override {
        screen = FEWT_start();
        FERES_setSizefunc(size);
        header = FEWT_add<FEOBJ_FADETEXT>(screen, 22, FE_ID("FAD1"), 0, 0, 600, 40);
        body = FEWT_add<FEOBJ_FADETEXT>(screen, 22, FE_ID("FAD2"), 0, 50, 600, 300);
    }
    void TearDown() override {
        FERES_setSizefunc(nullptr);
        FEWT_stop();
    }
};

// A block of 25 lines shows as pages of 10, 10 and 5, each staying 400
// ticks; the last block (one line) has no header and stays 100.
TEST_F(CreditsScreen, PagesOfTenLinesStayByTheBlocksLength) {
    const struct {
        int32_t lines, ticks;
    } lengths[] = {{0, 100}, {1, 100}, {2, 200}, {4, 300}, {7, 450}, {8, 400}, {25, 400}};
    // The time does not simply grow with the length: 7 lines stay 450 ticks but 8 stay 400. It is
    // taken from the whole block, so the 5-line last page of the 25-line block also stays 400.
    for (const auto &l : lengths) EXPECT_EQ(FECREDITS_pageTicks(l.lines), l.ticks) << l.lines;

    std::vector<CREDITSLINE> lines;
    // Only the first line carries 7055; the 24 zeros after it join the same block, and 7056 then
    // opens the second.
    for (int32_t i = 0; i < 25; ++i) lines.push_back({static_cast<uint16_t>(i == 0 ? 7055 : 0), u"Line"});
    lines.push_back({7056, u"Last"});
    FAKELOADER_files()["data\\feart\\credits.txt"] = CREDITSWRITER_build(lines);
    FESCREEN_CREDITS_messageProc(screen, FESMSG_MODESPECIFICS, 0, 0);
    struct Page {
        int32_t lines, headerLines, ticks;
        bool operator==(const Page &o) const { return lines == o.lines && headerLines == o.headerLines && ticks == o.ticks; }
    };
    std::vector<Page> pages;
    int32_t since = 0;
    // Four pages need about 1,500 ticks, so the long run also shows that no fifth page follows and
    // the credits do not start again.
    for (int32_t t = 0; t < 5000; ++t) {
        const uint8_t before = body->state;
        FESCREEN_CREDITS_messageProc(screen, FESMSG_TICK, 0, 0);
        ++since;
        // Comparing the state before and after the tick catches a page once, on the tick its
        // fade-in begins, when both line counts are already those of the new page.
        if (body->state == FEOFADE_IN && before != FEOFADE_IN) {
            // The time runs from one fade-in's start to the next, so it is known only when the
            // following page appears: 400 + 62 = 462 for the first.
            if (!pages.empty()) pages.back().ticks = since;
            pages.push_back({body->lineCount, header->lineCount, 0});
            since = 0;
        }
    }
    // A page's time: its stay, one tick to fade out and 61 ticks of fading.
    const std::vector<Page> expected = {{10, 1, 400 + 62}, {10, 1, 400 + 62}, {5, 1, 400 + 62}, {1, 0, 0}};
    ASSERT_EQ(pages.size(), expected.size());
    for (size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pages[i].lines, expected[i].lines) << i;
        EXPECT_EQ(pages[i].headerLines, expected[i].headerLines) << i;
        // The last page has no successor to end its count, so its ticks stay 0 and are not
        // compared.
        if (i + 1 < pages.size()) { EXPECT_EQ(pages[i].ticks, expected[i].ticks) << i; }
    }
    FESCREEN_CREDITS_messageProc(screen, FESMSG_REMOVING, 0, 0);
}

// A missing file shows nothing and back still leaves.
TEST_F(CreditsScreen, WithoutTheFileBackStillLeaves) {
    FESCREEN_CREDITS_messageProc(screen, FESMSG_MODESPECIFICS, 0, 0);
    for (int32_t t = 0; t < 100; ++t) FESCREEN_CREDITS_messageProc(screen, FESMSG_TICK, 0, 0);
    EXPECT_EQ(body->lineCount, 0);
    // Clearing the log after the ticks leaves just the calls made by back, so the exact comparison
    // also rules out a second message.
    CALLLOG_clear();
    FESCREEN_CREDITS_messageProc(screen, FESMSG_BACK, 0, 0);
    EXPECT_EQ(CALLLOGVIEW_calls("FEMESSAGE_sendMessage"), (std::vector<std::string>{"FEMESSAGE_sendMessage(0,10015)"}));
    FESCREEN_CREDITS_messageProc(screen, FESMSG_REMOVING, 0, 0);
}

// Message 12 with 1 ends the program through the launcher.
TEST_F(CreditsScreen, MessageTwelveEndsTheProgram) {
    // In this style the child process runs the test again from the start, fixture setup included,
    // instead of continuing from a fork in the middle of it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Requires a normal exit with code 0; the empty pattern accepts whatever is written to the
    // error stream.
    EXPECT_EXIT(FESCREEN_CREDITS_messageProc(screen, 12, 0, 1), testing::ExitedWithCode(0), "");
}

}  // namespace
