// A recording font driver for the text tests of the render modules: every
// drawn run of glyphs, and every built text replayed, becomes one entry with
// its text, position, colour and font.  Built texts keep their characters
// in the caller's list memory.  Installed for the object's life; the
// previous driver comes back after.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/font.h"

struct TEXTDRAWN {
    std::string text;  // the glyph codes (8-bit) of the run
    bool cached;       // a built text replayed
    float x, y;        // the run's origin: the first glyph's pen, or the replay position
    uint32_t colour;   // the font's colour when drawn
    const FONT *font;
};

class TextRecorder {
public:
    TextRecorder() {
        previous_ = FONTcurrentdriver;
        previousExt_ = FONTcurrentdriverext;
        drawn().clear();
        static FONTDRIVER driver = {nullptr, nullptr, nullptr, nullptr, nullptr};
        static const FONTDRIVEREXT ext = {sizeof(FONTDRIVEREXT), drawarray, getsize, build, nullptr, nullptr,
                                          drawcached};
        FONT_installdriver(&driver);
        FONT_installdriverextensions(&ext);
    }
    ~TextRecorder() {
        FONT_installdriver(previous_);
        FONT_installdriverextensions(&previousExt_);
    }
    static std::vector<TEXTDRAWN> &drawn() {
        static std::vector<TEXTDRAWN> list;
        return list;
    }

private:
    // A built text: its font, its length, then its codes.
    struct BUILT {
        const FONT *font;
        int32_t count;
        uint32_t codes[1];
    };
    static void drawarray(FONT *font, FONTCHARBUF *buffer, int32_t count) {
        TEXTDRAWN d{"", false, count > 0 ? buffer[0].x : 0, count > 0 ? buffer[0].y : 0,
                    font->colour, font};
        for (int32_t i = 0; i < count; ++i) d.text += static_cast<char>(buffer[i].glyph->code);
        drawn().push_back(d);
    }
    static int32_t getsize(int32_t count) { return 16 + 4 * count; }
    static void build(FONT *font, FONTCHARBUF *buffer, int32_t count, void *list, int32_t first) {
        BUILT *b = static_cast<BUILT *>(list);
        if (first) b->count = 0;
        b->font = font;
        for (int32_t i = 0; i < count; ++i) b->codes[b->count++] = buffer[i].glyph->code;
    }
    static void drawcached(void *list, float x, float y) {
        const BUILT *b = static_cast<const BUILT *>(list);
        TEXTDRAWN d{"", true, x, y, b->font->colour, b->font};
        for (int32_t i = 0; i < b->count; ++i) d.text += static_cast<char>(b->codes[i]);
        drawn().push_back(d);
    }
    FONTDRIVER *previous_;
    FONTDRIVEREXT previousExt_;
};
