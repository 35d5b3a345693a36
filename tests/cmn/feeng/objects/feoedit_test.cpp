// The edit descriptor's character sets and editing rules, and the edit
// widget's messages and drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "cmn/src/feeng/objects/feolist.h"
#include "cmn/src/lang/vzstr.h"
#include "tests/support/fe/fewidgets.h"

namespace {

// Checks the text edit at two levels: the functions that step through the selectable characters
// and add or delete them, and the widget that reaches them through messages. The fixture builds a
// widget, loads it with 259 and gives it a text with 1601; message 279 then switches editing on
// and off. The descriptor holds the text, the cursor index and the selected character, and the
// tests set these directly to reach a given situation. The character set depends on the text
// language option and on the installed language, both of which outlive a single widget, so tests
// that change them set or purge them again as they go.
std::u16string str(const uint16_t *t) { return t ? std::u16string(reinterpret_cast<const char16_t *>(t)) : u""; }

class Edit : public testing::Test {
protected:
    FESCREENREC *screen = nullptr;
    void SetUp() override {
        screen = FEWT_start();
        VZSTR_initVKeyConversionTables(0);
    }
    void TearDown() override { FEWT_stop(); }

    // The limits must be set before the text is sent, because 1601 cuts the text to them. The
    // defaults leave room for short texts, so a test passes a small maxLength or width only when
    // it wants the cut.
    FEOBJ_EDIT *make(const char16_t *text, int16_t maxLength = 256, float width = 400) {
        auto *e = FEWT_add<FEOBJ_EDIT>(screen, 14, FE_ID("EDIT"), 100, 50, 200, 20);
        e->edit.maxLength = maxLength;
        e->edit.width = width;
        e->edit.lines = 1;
        e->edit.lineHeight = 16;
        e->edit.blinkPeriod = 30;
        e->edit.selected = 32;
        FEOBJ_sendMessage(&e->h, 259, 0, 0);
        FEOBJ_sendMessage(&e->h, 1601, FE_WORD(text), 0);
        return e;
    }
    static void language(int32_t text) { OPTIONS_getCurrActiveOptions()->TextLanguage = static_cast<int8_t>(text); }
    static std::vector<std::string> sounds() { return CALLLOGVIEW_calls("FEOSND_play"); }
};

TEST_F(Edit, CharacterSetsStepAsTheTablesSay) {
    // The order is space, 0-9, A-Z, a-z and then, outside languages 9 and 10, the codes 192 to 255
    // without 247. That is why 246 steps to 248, and why space steps back to 255 in language 0 but
    // to 'z' (122) in language 10. Codes outside the set, such as 300, just move by one.
    const struct {
        int32_t textLanguage;
        uint32_t from, forward, back;
    } cases[] = {
        {0, 'z', 192, 'y'},  {9, 'z', 32, 'y'},   {0, '9', 'A', '8'},  {0, 'A', 'B', '9'},   {0, 32, 48, 255},
        {10, 32, 48, 122},   {0, 246, 248, 245},  {0, 248, 249, 246},  {0, 255, 32, 254},    {0, 192, 193, 'z'},
        {0, 'Z', 'a', 'Y'},  {0, 'a', 'b', 'Z'},  {0, '0', '1', 32},   {0, 60, 61, 58},      {0, 57, 'A', 56},
        {0, 300, 301, 299},
    };
    for (const auto &c : cases) {
        language(c.textLanguage);
        EXPECT_EQ(FEOEDIT_stepForward(c.from), c.forward) << c.from << " language " << c.textLanguage;
        EXPECT_EQ(FEOEDIT_stepBack(c.from), c.back) << c.from << " language " << c.textLanguage;
    }
}

TEST_F(Edit, EveryCharacterSetIsACycle) {
    struct SET {
        int32_t textLanguage, installed;
        size_t size;
    };
    // Extended (95 + 63 codes with the space), 9 to 12 without the extended
    // codes, and the installed language 11 with its 84 + 1 extra codes.
    for (const SET &set : {SET{0, 0, 126}, SET{9, 0, 63}, SET{12, 0, 63}, SET{0, 11, 63 + 85}}) {
        language(set.textLanguage);
        if (set.installed) FEWT_strings({u"x"}, set.installed);
        std::vector<uint32_t> forward{32};
        // The limit of 1000 ends the walk if a step never comes back to the space; the size check
        // then fails instead of the test hanging.
        for (uint32_t c = FEOEDIT_stepForward(32); c != 32 && forward.size() < 1000; c = FEOEDIT_stepForward(c))
            forward.push_back(c);
        EXPECT_EQ(forward.size(), set.size) << set.textLanguage << "/" << set.installed;
        // Backwards visits the same codes in the reverse order.
        std::vector<uint32_t> back{32};
        for (uint32_t c = FEOEDIT_stepBack(32); c != 32 && back.size() < 1000; c = FEOEDIT_stepBack(c))
            back.push_back(c);
        // Both walks start with the space, so only the rest is reversed: 32, 255, ..., 48 becomes
        // 32, 48, ..., 255.
        std::reverse(back.begin() + 1, back.end());
        EXPECT_EQ(back, forward) << set.textLanguage << "/" << set.installed;
        if (set.installed) {
            EXPECT_EQ(FEOEDIT_stepForward('z'), 12449u);
            EXPECT_EQ(FEOEDIT_stepForward(12532), 12540u);
            EXPECT_EQ(FEOEDIT_stepBack(12449), static_cast<uint32_t>('z'));
            // 5000 is in no part of the set; stepping back from it lands on the set's last code.
            EXPECT_EQ(FEOEDIT_stepBack(5000), 12540u);
        }
        // The installed language is global, so it is removed before the next set is walked.
        LANGUAGE_Purge();
    }
}

TEST_F(Edit, SteppingPlaysTheMoveSoundAndKeepsTheWidth) {
    auto *e = make(u"");
    e->edit.selected = 'z';
    CALLLOG_clear();
    // Message 1604 steps the selected character forward and 1603 steps it back.
    FEOBJ_sendMessage(&e->h, 1604, 0, 0);
    EXPECT_EQ(e->edit.selected, 192u);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"FEOSND_play(" + std::to_string(FE_ID("EDIT")) + ",7,2)"}));
    FEOBJ_sendMessage(&e->h, 1603, 0, 0);
    EXPECT_EQ(e->edit.selected, static_cast<uint32_t>('z'));
    // A text that the selected character would push past the width loses its end.
    e->edit.width = FEWT_width(u"abc") + 1;
    FEOBJ_sendMessage(&e->h, 1601, FE_WORD(u"abc"), 0);
    e->edit.cursor = 3;
    FEOBJ_sendMessage(&e->h, 1604, 0, 0);
    EXPECT_EQ(str(e->edit.text), u"ab");
    EXPECT_EQ(e->edit.cursor, 2);
}

TEST_F(Edit, EnteringAndLeavingEditing) {
    auto *e = make(u"abc", 2);
    EXPECT_EQ(str(e->edit.text), u"ab");  // the text is bounded by the maximum length
    FEOBJ_sendMessage(&e->h, 1601, FE_WORD(u"abc"), 0);
    CALLLOG_clear();
    // Entering puts the cursor on the last character, index 1 of "ab", selects that character and
    // locks the hilite, so that it stays on this widget while editing.
    FEOBJ_sendMessage(&e->h, 279, 0, 0);
    EXPECT_EQ(e->h.state, 1);
    EXPECT_EQ(e->edit.cursor, 1);
    EXPECT_EQ(e->edit.selected, static_cast<uint32_t>('b'));
    EXPECT_TRUE(FESCREEN_isHiliteLocked());
    FEOBJ_sendMessage(&e->h, 1601, FE_WORD(u"x  "), 0);
    // The second 279 leaves editing: it releases the lock and strips the trailing spaces, so only
    // "x" remains.
    FEOBJ_sendMessage(&e->h, 279, 0, 0);
    EXPECT_EQ(e->h.state, 0);
    EXPECT_FALSE(FESCREEN_isHiliteLocked());
    EXPECT_EQ(str(e->edit.text), u"x");
    const std::string two = "FEOSND_play(" + std::to_string(FE_ID("EDIT")) + ",2,2)";
    EXPECT_EQ(sounds(), (std::vector<std::string>{two, two}));

    // An empty text selects "A".
    auto *empty = make(u"");
    FEOBJ_sendMessage(&empty->h, 279, 0, 0);
    EXPECT_EQ(empty->edit.cursor, 0);
    EXPECT_EQ(empty->edit.selected, static_cast<uint32_t>('A'));
    // Editing is ended again so that the hilite lock does not stay on after the test.
    FEOBJ_sendMessage(&empty->h, 279, 0, 0);
}

TEST_F(Edit, DeleteAndCursorMoves) {
    // Language 10 deletes the character under the cursor, others the one before it.
    for (int32_t lang : {0, 10}) {
        language(lang);
        auto *e = make(u"abc");
        e->edit.cursor = 1;
        FEOBJ_sendMessage(&e->h, 1606, 0, 0);
        EXPECT_EQ(str(e->edit.text), lang == 10 ? u"ac" : u"bc") << lang;
        EXPECT_EQ(e->edit.cursor, lang == 10 ? 1 : 0) << lang;
        CALLLOG_clear();
        e->edit.cursor = 0;
        if (lang == 0) {
            FEOBJ_sendMessage(&e->h, 1606, 0, 0);  // nothing before the cursor
            EXPECT_EQ(str(e->edit.text), u"bc");
        }
    }
    language(0);
    // Cursor right on the last of two letters appends a copy and stands on it.
    auto *e = make(u"ab");
    // Setting a text already places the cursor on its last character and selects it, before
    // editing is entered.
    EXPECT_EQ(e->edit.cursor, 1);
    EXPECT_EQ(e->edit.selected, static_cast<uint32_t>('b'));
    FEOBJ_sendMessage(&e->h, 1608, 0, 0);
    EXPECT_EQ(str(e->edit.text), u"abb");
    EXPECT_EQ(e->edit.cursor, 2);
    // Left with a selected space on the last character ends the text there.
    e->edit.selected = 32;
    FEOBJ_sendMessage(&e->h, 1607, 0, 0);
    EXPECT_EQ(str(e->edit.text), u"ab");
    EXPECT_EQ(e->edit.cursor, 1);
    EXPECT_EQ(e->edit.selected, static_cast<uint32_t>('b'));
}

// Counts how often either callback below was asked; the tests set it to 0 before each check.
int32_t gOffered = 0;
// A return of 0 rejects the character, so the text stays as it is and the key goes back to the
// caller.
int32_t refuse(uint32_t, FEOEDITDESC *) {
    ++gOffered;
    return 0;
}
int32_t accept(uint32_t, FEOEDITDESC *) {
    ++gOffered;
    return 1;
}

TEST_F(Edit, AddingCharacters) {
    auto *e = make(u"", 3);
    FEOEDITDESC &d = e->edit;
    // The text builds up over the cases. The key only triggers the adding; what is added is the
    // selected character, so 'k' with 'A' selected gives "A". An answer of 0 means the key needs
    // no more handling, while any other answer is the key itself: 13 is never taken, 'x' is
    // refused, and 'z' meets a text already at its maximum of 3.
    const struct {
        uint32_t key, selected;
        FEOEDITCALLBACK callback;
        uint32_t answer;
        std::u16string text;
        int32_t offered;
    } cases[] = {
        {'k', 'A', nullptr, 0, u"A", 0},   {0, 'B', nullptr, 0, u"A", 0},    {7, 'B', nullptr, 0, u"A", 0},
        {13, 'B', nullptr, 13, u"A", 0},  {13, 'B', accept, 13, u"A", 0},   {'x', 'B', refuse, 'x', u"A", 1},
        {'y', 'B', accept, 0, u"AB", 1},  {';', 'C', nullptr, 0, u"ABC", 0}, {'z', 'D', nullptr, 'z', u"ABC", 0},
    };
    for (const auto &c : cases) {
        d.selected = c.selected;
        gOffered = 0;
        EXPECT_EQ(static_cast<uint32_t>(FEOEDIT_addCharacter(&e->h, &d, c.key, c.callback)), c.answer) << c.key;
        EXPECT_EQ(str(d.text), c.text) << c.key;
        EXPECT_EQ(gOffered, c.offered) << c.key;
    }
    // Delete is never offered to the callback.
    gOffered = 0;
    // The refusing callback would have blocked the delete had it been asked.
    EXPECT_EQ(FEOEDIT_addCharacter(&e->h, &d, 8, refuse), 0);
    EXPECT_EQ(str(d.text), u"AB");  // the cursor stands at the end: the last one goes
    EXPECT_EQ(gOffered, 0);
    // A narrow width cuts what does not fit.
    auto *narrow = make(u"", 10, 20);
    narrow->edit.selected = 'W';
    // The width stops this before the maximum of 10 does. Two letters and the selected one take 18
    // of the 20 pixels; a third letter would need 24, so the length stays 2 through five tries.
    for (int i = 0; i < 5; ++i) FEOEDIT_addCharacter(&narrow->h, &narrow->edit, 'k', nullptr);
    EXPECT_LT(FEWT_width(reinterpret_cast<const char16_t *>(narrow->edit.text)), 20.0f);
    EXPECT_EQ(FEOBJ_sendMessage(&narrow->h, 1610, 0, 0), 2);  // the built-in font's glyphs advance 6 pixels
}

TEST_F(Edit, TextInAndOut) {
    auto *e = make(u"hello   ");
    uint16_t out[300] = {};
    // Message 1600 copies the text without its trailing spaces and returns the destination
    // address. The widget's own text keeps its spaces.
    EXPECT_EQ(FEOBJ_sendMessage(&e->h, 1600, FE_WORD(out), 0), static_cast<int32_t>(FE_WORD(out)));
    EXPECT_EQ(str(out), u"hello");
    EXPECT_EQ(str(e->edit.text), u"hello   ");
    FEOBJ_sendMessage(&e->h, 1611, 0, 256);
    EXPECT_EQ(e->edit.maxLength, 256);
    FEOBJ_sendMessage(&e->h, 1611, 0, 5);
    EXPECT_EQ(e->edit.maxLength, 5);
    // A text longer than the buffer is bounded by it.
    e->edit.maxLength = 1000;
    const std::u16string longText(400, u'q');
    FEOBJ_sendMessage(&e->h, 1601, FE_WORD(longText.c_str()), 0);
    EXPECT_EQ(FEOBJ_sendMessage(&e->h, 1610, 0, 0), FEOEDIT_BUFFERCHARS - 1);
    // Clearing only while editing.
    FEOBJ_sendMessage(&e->h, 1602, 0, 0);
    EXPECT_EQ(FEOBJ_sendMessage(&e->h, 1610, 0, 0), FEOEDIT_BUFFERCHARS - 1);
    e->edit.maxLength = 10;
    // Message 1602 was ignored above because the widget was not being edited; after this 279 it
    // empties the text.
    FEOBJ_sendMessage(&e->h, 279, 0, 0);
    FEOBJ_sendMessage(&e->h, 1602, 0, 0);
    EXPECT_EQ(FEOBJ_sendMessage(&e->h, 1610, 0, 0), 0);
    FEOBJ_sendMessage(&e->h, 279, 0, 0);
}

TEST_F(Edit, BlinkAndDrawWithTheCursorImage) {
    auto *e = FEWT_add<FEOBJ_EDIT>(screen, 14, FE_ID("EDIT"), 100, 50, 200, 20);
    std::snprintf(e->cursorFile, sizeof e->cursorFile, "art\\btn.xsh");  // fetched as "btn.ssh"
    e->cursorShape = FE_ID("BTNP");
    e->edit.maxLength = 20;
    e->edit.width = 200;
    e->edit.lines = 1;
    e->edit.lineHeight = 16;
    e->edit.blinkPeriod = 30;
    FEOBJ_sendMessage(&e->h, 259, 0, 0);
    ASSERT_NE(e->edit.cursorTexture, nullptr);
    FEOBJ_sendMessage(&e->h, 1601, FE_WORD(u"ab "), 0);
    FEOBJ_sendMessage(&e->h, 279, 0, 0);
    // The blink period is 30 ticks: after 29 the cursor is still hidden, and the next one shows
    // it.
    FEOBJ_sendMessage(&e->h, 263, 0, 29);
    EXPECT_EQ(e->edit.cursorVisible, 0u);
    FEOBJ_sendMessage(&e->h, 263, 0, 1);
    EXPECT_EQ(e->edit.cursorVisible, 1u);
    CALLLOG_clear();
    FEOBJ_sendMessage(&e->h, 262, 0, 0);
    // The cursor stands on index 2: after "ab", trailing space included.
    const int width = static_cast<int>(FEWT_width(u"ab"));
    // The image starts 2 pixels left of the cursor position and 4 above the widget. With "ab" 12
    // pixels wide that is x 110, y 46, and 42 by 20 is the size of the pressed look.
    EXPECT_EQ(FEWT_quads(), (std::vector<FEWTQUAD>{{100 + width - 2, 50 - 4, 42, 20}}));
    ASSERT_EQ(FEWT_texts().size(), 1u);
    EXPECT_EQ(FEWT_texts()[0].text, "ab ");
    FEOBJ_sendMessage(&e->h, 279, 0, 0);

    // Wrapped text: one line per split, each a line height lower.
    e->edit.lines = 4;
    // The line holds four letters, 24 pixels, so a second word never fits beside the first and
    // each of the three gets its own line.
    e->edit.width = FEWT_width(u"aaaa");
    FEOBJ_sendMessage(&e->h, 1601, FE_WORD(u"aaa bbb ccc"), 0);
    CALLLOG_clear();
    FEOBJ_sendMessage(&e->h, 262, 0, 0);
    const std::vector<FEWTTEXT> lines = FEWT_texts();
    ASSERT_EQ(lines.size(), 3u);
    // The third line is two line heights of 16 below the first.
    EXPECT_EQ(lines[2].y - lines[0].y, 32);
}

}  // namespace
